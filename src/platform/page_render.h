#pragma once
// One painter for the recorded pages: the preview at any zoom, a printer and a PDF file.
#include "platform/page_canvas.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;
class QPagedPaintDevice;

namespace platform {

struct RenderOptions {
    // Device pixels per millimetre.
    double dotsPerMm = 1.0;
    // The dotted margin guides belong to the preview only.
    bool marginGuides = false;
    // Paint the paper white first (the preview; printers and PDF files start blank).
    bool paintPaper = false;
};

// Lets Qt's PDF engine reuse the memory it compresses each page in, for the rest of the
// process; renderDocument does it itself.
void keepPageBuffers();

// Paints page `index` of `canvas` with `painter`, whose origin is the paper's top left corner.
void renderPage(QPainter& painter, const PageCanvas& canvas, int index, const RenderOptions& options);

// The part of page `index` that painting it inks (texts, rules, boxes, pictures, the footer), in
// millimetres from the paper's corner; nullopt for a blank page.
std::optional<QRectF> inkedArea(const PageCanvas& canvas, int index);

// Whether two papers in millimetres are the same (up to the rounding of a named size).
bool samePaper(const QSizeF& a, const QSizeF& b);
// A paper (millimetres, portrait) as the user knows it: its size in millimetres, after its
// name where it has one ("A5 (148,0 x 210,0 mm)").
QString paperName(const QSizeF& paper);

// Sets the device (printer or PDF writer) to `paper` (millimetres, portrait) with the smallest
// margins it allows; false when it does not then have that paper.
bool takesPaper(QPagedPaintDevice& device, const QSizeF& paper);

// Sends every page, first to last, to a paged device (printer or PDF writer) whose painter
// origin is the paper's corner, on the canvas's paper (takesPaper). False, and nothing sent, when
// the device does not take that paper; false too when it cannot be painted on.
bool renderDocument(QPagedPaintDevice& device, const PageCanvas& canvas);

// Writes the document as a PDF file; false (and `error`) when the file cannot be written.
bool writePdf(const PageCanvas& canvas, const QString& path, QString* error = nullptr);

} // namespace platform

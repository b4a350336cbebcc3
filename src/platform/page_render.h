#pragma once
// One painter for the recorded pages: the preview at any zoom, a printer and a PDF file.
#include "platform/page_canvas.h"

#include <QRectF>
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
// What the pages ink, every page from the first to the last, united; nullopt for blank pages.
std::optional<QRectF> inkedArea(const PageCanvas& canvas);

// Sends every page, first to last, to a paged device (printer or PDF writer) whose painter
// origin is the paper's corner, on the canvas's paper, with the smallest margins the device allows.
// False, and nothing sent, when the device does not take that paper; false too when it cannot be
// painted on.
bool renderDocument(QPagedPaintDevice& device, const PageCanvas& canvas);

// Writes the document as a PDF file; false (and `error`) when the file cannot be written.
bool writePdf(const PageCanvas& canvas, const QString& path, QString* error = nullptr);

} // namespace platform

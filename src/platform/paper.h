#pragma once
// The paper's geometry, said once: when two papers are one, a paper as the print system gives it,
// the sheet in whole millimetres, and how the pages keep off the border a printer cannot print.
#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace platform {

// A paper as the print system gives it differs from its size in millimetres by the rounding of
// its units (a printer description's whole points, hundredths of a millimetre): up to half a
// millimetre.
inline constexpr double kPaperRounding = 0.5;

// The paper of a printer and the smallest margins (millimetres) it keeps on it: where it prints
// nothing. No margins where they are not known.
struct PrinterPaper {
    // Portrait, as the printer has it (a paper of a standard name at that standard's size); A4
    // where nothing else is known.
    QSizeF paper{210, 297};
    QMarginsF margins;
};

// Whether two papers in millimetres are the same, up to the rounding of a paper's size.
bool samePaper(const QSizeF& a, const QSizeF& b);

// `paper` (millimetres, portrait) as Qt's page size: the standard size it is, up to the rounding
// of a paper's size, else its own. (Qt alone takes any paper within three points of a standard one
// for that one: a paper 211 mm wide for A4.)
QPageSize pageSizeOf(const QSizeF& paper);

// A paper (millimetres, portrait) as the user knows it: its size in millimetres, after its name
// where it has one ("A5 (148,0 x 210,0 mm)").
QString paperName(const QSizeF& paper);

// A paper as the print system gives it: the sheet and the printer's margins on it in millimetres,
// fed either way, and the size of the standard its name stands for, where it has one. The result
// is portrait, at the standard's own size where it is that paper, with the margins only where
// they tell of the printer: none where the description gives an area no paper meets (none at
// all, which reads as an empty area in the corner, one reaching beyond the sheet, or one inverted
// or empty across or down it); the settings' margins apply there, as for the PDF file.
PrinterPaper readPaper(QSizeF sheet, QMarginsF margins, const std::optional<QSizeF>& standard);

// The sheet's side in whole millimetres: to the nearest, a half to the even one.
int wholeMillimetres(double side);

// The smallest margin (whole millimetres) the pages keep beside a printer's border of `border`
// millimetres: the border, rounded up.
int marginBeside(double border);
// The same on the right-hand side, where the sheet, set in whole millimetres, may be up to the
// rounding of a paper's size wider than the paper as the printer has it: half a millimetre more,
// so that nothing standing at the margin reaches the border. None beside no border.
int rightMarginBeside(double border);

// Whether what the pages ink (`inked`, millimetres from the paper's corner; none for blank pages)
// keeps off the border the printer cannot print (`border`) on `paper`, up to the rounding of the
// printer's margins to its own units.
bool keepsOffBorder(const std::optional<QRectF>& inked, const QSizeF& paper, const QMarginsF& border);

} // namespace platform

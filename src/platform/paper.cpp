#include "platform/paper.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A printer's margins arrive in its own units (hundredths of a millimetre from whole points):
// within this, ink at the border counts as off it.
constexpr double kBorderRounding = 0.05;

// What counts as no more than the border: a margin set from it is never a fraction of a
// millimetre too narrow by the arithmetic of floating point.
constexpr double kArithmetic = 1e-6;

} // namespace

bool samePaper(const QSizeF& a, const QSizeF& b)
{
    return std::abs(a.width() - b.width()) <= kPaperRounding && std::abs(a.height() - b.height()) <= kPaperRounding;
}

QPageSize pageSizeOf(const QSizeF& paper)
{
    const QPageSize named(paper, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    if (samePaper(named.size(QPageSize::Millimeter), paper))
        return named;
    return QPageSize(paper, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

QString paperName(const QSizeF& paper)
{
    const QPageSize size = pageSizeOf(paper);
    const QString format =
        QStringLiteral("%1 x %2 mm").arg(QLocale().toString(paper.width(), 'f', 1), QLocale().toString(paper.height(), 'f', 1));
    return size.id() != QPageSize::Custom ? QStringLiteral("%1 (%2)").arg(size.name(), format) : format;
}

PrinterPaper readPaper(QSizeF sheet, QMarginsF margins, const std::optional<QSizeF>& standard)
{
    if (sheet.width() > sheet.height()) {
        // A paper fed long edge first: its sides as the portrait sheet has them.
        sheet.transpose();
        margins = QMarginsF(margins.bottom(), margins.left(), margins.top(), margins.right());
    }
    PrinterPaper result{sheet, {}};
    const bool beyond = std::min({margins.left(), margins.top(), margins.right(), margins.bottom()}) < -kPaperRounding;
    const bool empty = sheet.width() - margins.left() - margins.right() <= kPaperRounding
                       || sheet.height() - margins.top() - margins.bottom() <= kPaperRounding;
    if (!beyond && !empty)
        result.margins = QMarginsF(std::max(margins.left(), 0.0), std::max(margins.top(), 0.0),
                                   std::max(margins.right(), 0.0), std::max(margins.bottom(), 0.0));
    if (standard) {
        // The print system gives a standard paper as its description has it, A4 to a point
        // (209.9 x 297.04 mm): it is the standard's own size.
        const QSizeF portrait(std::min(standard->width(), standard->height()),
                              std::max(standard->width(), standard->height()));
        if (samePaper(portrait, sheet))
            result.paper = portrait;
    }
    return result;
}

int wholeMillimetres(double side)
{
    return int(std::nearbyint(side)); // the default rounding mode goes to the even neighbour
}

int marginBeside(double border)
{
    return int(std::ceil(border - kArithmetic));
}

int rightMarginBeside(double border)
{
    return border > 0 ? marginBeside(border + kPaperRounding) : 0;
}

bool keepsOffBorder(const std::optional<QRectF>& inked, const QSizeF& paper, const QMarginsF& border)
{
    const QRectF printable =
        QRectF(QPointF(0, 0), paper)
            .marginsRemoved(border - QMarginsF(kBorderRounding, kBorderRounding, kBorderRounding, kBorderRounding));
    return !inked
           || (inked->left() >= printable.left() && inked->top() >= printable.top() && inked->right() <= printable.right()
               && inked->bottom() <= printable.bottom());
}

} // namespace platform

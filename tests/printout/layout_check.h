#pragma once
// The composed pages read as the customer reads them, on the recorded operations: no two texts
// overlap, no text lies beyond the margins or under a filled rectangle drawn after it, the texts
// above the project bar keep 2 mm from it, no band head stands on another page than its table's
// headings and first line, no band total on another page than its band's last line, and the
// price summary's totals not without its last band row.
#include "platform/page_canvas.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace testsupport {

// The ink box of a text op in millimetres: leading and trailing blanks are not ink.
inline QRectF textBox(const platform::PageCanvas& c, const platform::PageOp& op)
{
    const platform::TextMetrics& m = c.metrics();
    const QString& t = op.text;
    qsizetype first = 0;
    while (first < t.size() && t.at(first) == u' ')
        ++first;
    qsizetype last = t.size();
    while (last > first && t.at(last - 1) == u' ')
        --last;
    if (first == last)
        return {};
    const double full = m.textWidth(op.font, t);
    const double x0 = op.kind == platform::PageOp::TextRight ? op.x1 - full : op.x1;
    const double left = x0 + m.textWidth(op.font, t.left(first));
    const double right = x0 + m.textWidth(op.font, t.left(last));
    return QRectF(QPointF(left, op.y1), QPointF(right, op.y1 + m.lineHeight(op.font)));
}

inline bool isText(const platform::PageOp& op)
{
    return op.kind == platform::PageOp::Text || op.kind == platform::PageOp::TextRight;
}

// A text op with the page it stands on.
struct PlacedText {
    int page;
    const platform::PageOp* op;
};

// Every text of every page, in the order drawn.
inline std::vector<PlacedText> placedTexts(const platform::PageCanvas& c)
{
    std::vector<PlacedText> all;
    for (int p = 0; p < c.pageCount(); ++p)
        for (const platform::PageOp& op : c.page(p).ops)
            if (isText(op))
                all.push_back({p, &op});
    return all;
}

// The price summary's totals: walking back from the net amount along the amount column, the
// nearest entry is the last band row's amount (or the previous currency's total) on the same
// page. A column heading there is right only below the summary's title (a summary without
// bands); below the page header it is the repeated heading above the totals alone.
// `netLabel` is the net total's caption as printed.
inline QStringList summaryProblems(const platform::PageCanvas& c, const QString& netLabel = QStringLiteral("Nettosumme:"))
{
    constexpr double eps = 0.1;
    QStringList problems;
    const std::vector<PlacedText> all = placedTexts(c);
    for (std::size_t s = 0; s + 1 < all.size(); ++s) {
        if (all[s].op->text != netLabel)
            continue;
        const PlacedText amount = all[s + 1];
        std::size_t k = s;
        while (k > 0
               && !(all[k - 1].op->kind == platform::PageOp::TextRight && std::abs(all[k - 1].op->x1 - amount.op->x1) < eps))
            --k;
        if (k == 0)
            continue;
        const PlacedText before = all[k - 1];
        if (before.op->font.pointSize == amount.op->font.pointSize) {
            if (before.page != amount.page)
                problems << QStringLiteral("page %1: the net total %2 stands apart from the summary's last band row on page %3")
                                .arg(amount.page + 1)
                                .arg(amount.op->text)
                                .arg(before.page + 1);
            continue;
        }
        // Back over the column headings to what stands above them.
        std::size_t h = k - 1;
        while (h > 0 && all[h - 1].page == before.page && all[h - 1].op->font.pointSize == before.op->font.pointSize)
            --h;
        const bool belowTitle =
            h > 0 && all[h - 1].page == before.page && all[h - 1].op->font.pointSize == 14 && all[h - 1].op->font.bold;
        if (!belowTitle)
            problems << QStringLiteral("page %1: the net total %2 stands under repeated headings without a band row")
                            .arg(amount.page + 1)
                            .arg(amount.op->text);
    }
    return problems;
}

// Everything found wrong, one line each ("page 2: ..."); empty when the pages read well.
// `totalLabel` is the band total's caption as printed, `netLabel` the summary's net total's.
inline QStringList layoutProblems(const platform::PageCanvas& c, const QString& totalLabel = QStringLiteral("Summe:"),
                                  const QString& netLabel = QStringLiteral("Nettosumme:"))
{
    // A tenth of a millimetre is not seen; whole-millimetre measures round by less.
    constexpr double eps = 0.1;
    QStringList problems;
    const QMarginsF m = c.margins();
    const QRectF frame(QPointF(m.left(), m.top()), QPointF(c.pageWidth() - m.right(), c.pageHeight() - m.bottom()));
    auto where = [](int page, const platform::PageOp& op) {
        return QStringLiteral("page %1: \"%2\" at (%3, %4)").arg(page + 1).arg(op.text).arg(op.x1).arg(op.y1);
    };

    for (int p = 0; p < c.pageCount(); ++p) {
        const auto& ops = c.page(p).ops;
        std::vector<QRectF> boxes(ops.size());
        for (std::size_t i = 0; i < ops.size(); ++i)
            if (isText(ops[i]))
                boxes[i] = textBox(c, ops[i]);
        for (std::size_t i = 0; i < ops.size(); ++i) {
            const QRectF& box = boxes[i];
            if (box.isNull())
                continue;
            if (box.left() < frame.left() - eps || box.right() > frame.right() + eps || box.top() < frame.top() - eps
                || box.bottom() > frame.bottom() + eps)
                problems << where(p, ops[i]) + QStringLiteral(" lies beyond the margins");
            const QRectF inner = box.adjusted(eps, eps, -eps, -eps);
            for (std::size_t j = i + 1; j < ops.size(); ++j) {
                const platform::PageOp& o = ops[j];
                if (!boxes[j].isNull() && inner.intersects(boxes[j]))
                    problems << where(p, ops[i]) + QStringLiteral(" overlaps \"%1\"").arg(o.text);
                if (o.kind == platform::PageOp::Rectangle && o.brush.solid
                    && inner.intersects(QRectF(QPointF(o.x1, o.y1), QPointF(o.x2, o.y2)).normalized()))
                    problems << where(p, ops[i]) + QStringLiteral(" lies under a filled rectangle");
            }
        }
    }

    // The project bar (the filled rectangle of the page header): 2 mm clear below the texts above it.
    constexpr double barClearance = 2;
    std::vector<QRectF> bars(std::size_t(c.pageCount()));
    for (int p = 0; p < c.pageCount(); ++p) {
        for (const platform::PageOp& op : c.page(p).ops)
            if (op.kind == platform::PageOp::Rectangle && op.brush.solid)
                bars[std::size_t(p)] = QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)).normalized();
        const QRectF& bar = bars[std::size_t(p)];
        if (bar.isNull())
            continue;
        for (const platform::PageOp& op : c.page(p).ops) {
            const QRectF box = isText(op) ? textBox(c, op) : QRectF();
            if (!box.isNull() && box.top() < bar.top() && box.bottom() > bar.top() - barClearance + eps)
                problems << where(p, op)
                                + QStringLiteral(" ends %1 mm above the project bar").arg(bar.top() - box.bottom(), 0, 'f', 2);
        }
    }

    // A band head: a heading of 14 pt bold, not underlined, below the bar, whose next texts of
    // another size than its rows (before any further heading) are its table's column headings.
    // It stands on the page of those headings and of the table's first line, unless it stands
    // first on its page (a head that with the first line does not fit on any page).
    {
        struct Body {
            int page;
            const platform::PageOp* op;
        };
        std::vector<Body> body;
        for (int p = 0; p < c.pageCount(); ++p)
            for (const platform::PageOp& op : c.page(p).ops)
                if (isText(op) && (bars[std::size_t(p)].isNull() || op.y1 >= bars[std::size_t(p)].bottom() - eps))
                    body.push_back({p, &op});
        auto isHeading = [](const platform::PageOp& op) {
            return op.font.pointSize == 14 && op.font.bold && !op.font.underline;
        };
        for (std::size_t h = 0; h < body.size(); ++h) {
            if (!isHeading(*body[h].op))
                continue;
            const double rowSize = h + 1 < body.size() ? body[h + 1].op->font.pointSize : 0;
            std::size_t t = h + 1;
            while (t < body.size() && !isHeading(*body[t].op) && body[t].op->font.pointSize == rowSize)
                ++t;
            if (t >= body.size() || isHeading(*body[t].op) || body[t].op->font.underline)
                continue; // the project data, or a head without a table after it
            std::size_t first = t;
            while (first < body.size() && body[first].op->font.pointSize == body[t].op->font.pointSize)
                ++first;
            const int page = body[h].page;
            const bool firstOnPage = h == 0 || body[h - 1].page != page;
            if (!firstOnPage && (body[t].page != page || (first < body.size() && body[first].page != page)))
                problems << QStringLiteral("page %1: the band head \"%2\" stands apart from its table's headings and "
                                           "first line (page %3)")
                                .arg(page + 1)
                                .arg(body[h].op->text)
                                .arg(first < body.size() ? body[first].page + 1 : body[t].page + 1);
        }
    }

    // The band total: walking back from its amount along the amount column, the nearest entry
    // is the last line's total. A column heading there means the table had no lines, unless
    // lines stand before that heading (a heading repeated above the total alone).
    using At = PlacedText;
    const std::vector<At> all = placedTexts(c);
    for (std::size_t s = 0; s + 1 < all.size(); ++s) {
        if (all[s].op->text != totalLabel)
            continue;
        const At amount = all[s + 1];
        const double x = amount.op->x1;
        const double rowSize = amount.op->font.pointSize;
        auto inColumn = [&](std::size_t k) {
            return all[k].op->kind == platform::PageOp::TextRight && std::abs(all[k].op->x1 - x) < eps;
        };
        std::size_t k = s;
        while (k > 0 && !inColumn(k - 1))
            --k;
        if (k == 0)
            continue;
        const At last = all[k - 1];
        if (last.op->font.pointSize == rowSize) {
            if (last.page != amount.page)
                problems << QStringLiteral("page %1: the total %2 stands apart from its band's last line on page %3")
                                .arg(amount.page + 1)
                                .arg(amount.op->text)
                                .arg(last.page + 1);
            continue;
        }
        // Past the headings: the previous band's total or nothing means a table without lines.
        std::size_t h = k - 1;
        while (h > 0 && (!inColumn(h - 1) || all[h - 1].op->font.pointSize != rowSize))
            --h;
        if (h > 1 && all[h - 2].op->text != totalLabel && all[h - 1].op->font.pointSize == rowSize)
            problems << QStringLiteral("page %1: the total %2 stands under repeated headings without a line")
                            .arg(amount.page + 1)
                            .arg(amount.op->text);
    }
    problems << summaryProblems(c, netLabel);
    return problems;
}

} // namespace testsupport

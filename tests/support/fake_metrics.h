#pragma once
// Fixed text measures for layout tests: the line height is a fixed figure per point size and a
// text is `widthPerChar` millimetres per character, whatever the style.
#include "platform/page_canvas.h"

#include <map>

namespace testsupport {

class FakeMetrics : public platform::TextMetrics {
public:
    explicit FakeMetrics(double widthPerChar = 2.0)
        : widthPerChar_(widthPerChar)
    {
    }

    // The heights of the printing font at its usual sizes (4 mm at 8 to 10 pt, 5 at 12, 6 at 14
    // and 15), a little under the whole millimetre as the real font is.
    double lineHeight(const platform::PageFont& font) const override
    {
        static const std::map<double, double> heights{{8, 3.2}, {9, 3.6}, {10, 3.95}, {12, 4.74}, {14, 5.52}, {15, 5.9}};
        const auto it = heights.find(font.pointSize);
        return it != heights.end() ? it->second : font.pointSize * 0.394;
    }
    double ascent(const platform::PageFont& font) const override { return lineHeight(font) * 0.8; }
    double textWidth(const platform::PageFont&, const QString& text) const override
    {
        return double(text.size()) * widthPerChar_;
    }

private:
    double widthPerChar_;
};

} // namespace testsupport

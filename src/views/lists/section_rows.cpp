// section_rows.cpp: a section's span, and the row transforms, triangle and scrolling that need no
// model.
#include "views/lists/section_rows.h"

namespace vorl::views {

// The pointer is into spans_, so use it before the next update(), which may replace the placement.
const SectionRows::Span *SectionRows::spanOf(void *section) const
{
    for (const Span &span : spans_)
        if (span.section == section)
            return &span;
    return nullptr;
}

void transform_rows(const SectionRows &rows, const juce::SparseSet<int> &flat, void **section,
                    juce::SparseSet<int> &out)
{
    // Cleared before flat is read, so out must not be the same set as flat.
    out.clear();
    *section = nullptr;
    for (int i = 0; i < flat.getNumRanges(); ++i) {
        const juce::Range<int> range = flat.getRange(i);
        const SectionRow place = rows.at(range.getStart());
        // A header counts as row -1: with it at flat row 0, flat rows 0 to 2 become rows -1 to 1.
        out.addRange({place.row, std::max(place.row, place.row + range.getLength())});
        *section = place.section;
    }
}

juce::Path disclosure_triangle(int height, bool open)
{
    const float m = static_cast<float>(height) / 2;
    juce::Path triangle;
    if (open)
        triangle.addTriangle(9, m - 4, 13.5f, m + 4, 18, m - 4);
    else
        triangle.addTriangle(10, m - 4.5f, 17, m, 10, m + 4.5f);
    return triangle;
}

void scroll_to_section(juce::ListBox &list, const SectionRows &rows, void *section)
{
    const int n = rows.total();
    const int k = list.getNumRowsOnScreen();
    // Returning here also keeps the division below from a zero divisor when k equals n.
    if (k >= n) {
        list.setVerticalPosition(0);
        return;
    }
    const SectionRows::Span *span = rows.spanOf(section);
    const int target = span ? span->first : 0;
    // The list takes a proportion of its scrollable length: with 50 rows, 10 on screen and the
    // section at row 20, it is 20 / 40 = 0.5.
    list.setVerticalPosition(static_cast<double>(target) / static_cast<double>(n - k));
}

}  // namespace vorl::views

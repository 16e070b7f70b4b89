// section_rows.cpp: finding a flat row's section by its place among the sections' spans, a section's
// span, and the row transforms and scrolling that need no model.
#include "views/lists/section_rows.h"

namespace vorl::views {

void SectionRows::rowToSectionAndRow(int row, void **section, int &rowInSection, bool &isHeader) const
{
    *section = nullptr;
    isHeader = false;
    if (row < 0 || row >= total_)
        return;
    // The last span starting at or before the row; empty spans before it share its first row.
    auto after = std::upper_bound(spans_.begin(), spans_.end(), row,
                                  [](int r, const Span &span) { return r < span.first; });
    const Span &span = *(after - 1);
    if (row >= span.first + span.h + span.shown)
        return;
    *section = span.section;
    isHeader = span.h == 1 && row == span.first;
    rowInSection = row - span.first - span.h;
}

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
    out.clear();
    *section = nullptr;
    for (int i = 0; i < flat.getNumRanges(); ++i) {
        const juce::Range<int> range = flat.getRange(i);
        void *s = nullptr;
        int r = 0;
        bool isHeader = false;
        rows.rowToSectionAndRow(range.getStart(), &s, r, isHeader);
        out.addRange({r, std::max(r, r + range.getLength())});
        *section = s;
    }
}

void scroll_to_section(juce::ListBox &list, const SectionRows &rows, void *section)
{
    const int n = rows.total();
    const int k = list.getNumRowsOnScreen();
    if (k >= n) {
        list.setVerticalPosition(0);
        return;
    }
    const SectionRows::Span *span = rows.spanOf(section);
    const int target = span ? span->first : 0;
    list.setVerticalPosition(static_cast<double>(target) / static_cast<double>(n - k));
}

}  // namespace vorl::views

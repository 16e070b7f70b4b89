// section_rows.h: where the sections of a hierarchical list box or table list box lie among the
// toolkit's flat rows, and the selection walks and row transforms built on that. Each section spans
// its header row (when visible) and the item rows it shows: none while closed, else all of them or
// only the first few until the user asks for all. The placement is read from the model each time the
// box's content is updated (when the toolkit asks for the number of rows), with each flat row's span,
// so a lookup between two updates costs two reads, not a walk asking the model about each section.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vorl::views {

// A flat row's place: its section (null when no section spans it), the row within the section (-1 for
// the header) and whether it is the header.
struct SectionRow {
    void *section = nullptr;
    int row = 0;
    bool isHeader = false;
    bool isItem() const { return section && !isHeader; }
};

class SectionRows {
public:
    struct Span {
        void *section;
        int first;  // the section's first flat row: its header's when the header shows
        int items;  // the flat row of its first item row
    };

    // Reads the placement from the model again: its sections' headers, openness, show-all and default
    // showing counts. Answers the number of flat rows.
    template <class Model>
    int update(Model &model);
    // Reads it when it was never read.
    template <class Model>
    void ensure(Model &model)
    {
        if (!read_)
            update(model);
    }
    int total() const { return total_; }
    // A flat row's place, the placement read first when it never was.
    template <class Model>
    SectionRow place(Model &model, int row)
    {
        ensure(model);
        return at(row);
    }
    // The flat row of a row within the section (-1: its header), whether or not the section is open;
    // false when the section is not one of the model's.
    template <class Model>
    bool flatRow(Model &model, void *section, int rowInSection, int &row)
    {
        ensure(model);
        const Span *span = spanOf(section);
        if (span)
            row = span->items + rowInSection;
        return span != nullptr;
    }
    // The section of the flat row, the row within it (-1 for the header) and whether it is the header;
    // section null and rowInSection untouched when no section spans the row.
    void rowToSectionAndRow(int row, void **section, int &rowInSection, bool &isHeader) const
    {
        *section = nullptr;
        isHeader = false;
        if (static_cast<unsigned>(row) >= static_cast<unsigned>(total_))
            return;
        const Span &span = spans_[static_cast<size_t>(spanOfRow_[static_cast<size_t>(row)])];
        *section = span.section;
        isHeader = row < span.items;
        rowInSection = row - span.items;
    }
    SectionRow at(int row) const
    {
        SectionRow place;
        rowToSectionAndRow(row, &place.section, place.row, place.isHeader);
        return place;
    }
    // The section's span, null when it is not one of the model's sections.
    const Span *spanOf(void *section) const;

private:
    std::vector<Span> spans_;
    std::vector<Span> fresh_;  // the placement being read, kept for its room
    std::vector<int32_t> spanOfRow_;  // the index in spans_ of each flat row's section
    int total_ = 0;
    bool read_ = false;
};

template <class Model>
int SectionRows::update(Model &model)
{
    // The toolkit asks for the number of rows at every row it refreshes, not only when the content is
    // updated: the flat rows' sections are filled anew only when the placement changed.
    fresh_.clear();
    int first = 0;
    const int count = model.getNumSections();
    for (int i = 0; i < count; ++i) {
        void *section = model.getSectionAtIndex(i);
        const int h = model.isSectionHeaderVisible(section) ? 1 : 0;
        int shown = 0;
        if (model.isSectionOpen(section)) {
            const int n = model.getNumRowsForSection(section);
            const int d = model.getSectionDefaultShowingItemCount(section);
            shown = d == 0 || model.sectionShowsAll(section) ? n : std::min(d, n);
        }
        fresh_.push_back({section, first, first + h});
        first += h + shown;
    }
    const auto same = [](const Span &a, const Span &b) {
        return a.section == b.section && a.first == b.first && a.items == b.items;
    };
    if (read_ && first == total_ && std::equal(fresh_.begin(), fresh_.end(), spans_.begin(), spans_.end(), same))
        return total_;
    spans_.swap(fresh_);
    total_ = first;
    spanOfRow_.resize(static_cast<size_t>(total_));
    for (size_t i = 0; i < spans_.size(); ++i) {
        const int end = i + 1 < spans_.size() ? spans_[i + 1].first : total_;
        std::fill(spanOfRow_.begin() + spans_[i].first, spanOfRow_.begin() + end, static_cast<int32_t>(i));
    }
    read_ = true;
    return total_;
}

// Whether a flat row can take the selection: an item row, or a header the model lets be selected.
template <class Model>
bool row_selectable(const SectionRows &rows, Model &model, int row)
{
    const SectionRow place = rows.at(row);
    return place.isItem() || (place.section && model.sectionHeaderIsSelectable(place.section));
}

// Moves the list's selection to the next selectable row: past the end it wraps once to the top when
// the selection is circular, or selects "the top" (nothing, telling the model) when the top is
// selectable.
template <class Model>
void select_next(juce::ListBox &list, const SectionRows &rows, Model &model, bool circular, bool topSelectable)
{
    const int current = list.getSelectedRow(0);
    const int count = rows.total();
    if (count == 0)
        return;
    bool wrapped = false;
    for (int i = current + 1;; ++i) {
        if (i >= count) {
            if (!circular)
                return;
            if (topSelectable) {
                list.deselectAllRows();
                model.topWasSelected();
                return;
            }
            if (wrapped)
                return;
            wrapped = true;
            i = 0;
        }
        if (row_selectable(rows, model, i)) {
            list.selectRow(i, false, true);
            return;
        }
        if (i == current)
            return;
    }
}

// The mirror of select_next: from nothing selected it starts at the last row when circular; stepping
// onto row 0 under the first section's header that cannot be selected counts as reaching the top.
template <class Model>
void select_previous(juce::ListBox &list, const SectionRows &rows, Model &model, bool circular, bool topSelectable)
{
    const int current = list.getSelectedRow(0);
    const int count = rows.total();
    if (count == 0)
        return;
    const int last = count - 1;
    bool wrapped = false;
    int i = current;
    for (;;) {
        bool atTop = false;
        if (i < 0) {
            if (!circular)
                return;
            i = last;
        } else if (i == 0) {
            atTop = true;
        } else if (--i == 0 && model.getNumSections() > 0) {
            void *first = model.getSectionAtIndex(0);
            atTop = model.isSectionHeaderVisible(first) && !model.sectionHeaderIsSelectable(first);
        }
        if (atTop) {
            if (topSelectable) {
                list.deselectAllRows();
                model.topWasSelected();
                return;
            }
            if (!circular || wrapped)
                return;
            wrapped = true;
            i = last;
        }
        if (row_selectable(rows, model, i)) {
            list.selectRow(i, false, true);
            return;
        }
        if (i == current)
            return;
    }
}

// The flat rows as rows within a section, into out: each range mapped from its first row; the section
// is that of the last range's first row (null for no rows).
void transform_rows(const SectionRows &rows, const juce::SparseSet<int> &flat, void **section,
                    juce::SparseSet<int> &out);

// A header row's disclosure triangle for its height: pointing down when open, right when closed.
juce::Path disclosure_triangle(int height, bool open);

// Sets the list's vertical position so that the section's header (its first item row when the header
// is hidden) is the top row, or to the top when every row fits.
void scroll_to_section(juce::ListBox &list, const SectionRows &rows, void *section);

}  // namespace vorl::views

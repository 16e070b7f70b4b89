// table_model.h: a model of the sectioned table list box for the views' tests, as the table widget's
// view is one: every question answered from plain sections the test fills, what it is told recorded
// as lines ("cell a 1 2", "entered a 0 1", ...).
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

#include "views/lists/hierarchical_table_listbox.h"

namespace vorl::test {

// Answers a table list box's questions from a vector of plain sections and logs the events it is
// told about as text lines. Each section is passed around as an untyped pointer to its
// TableSection, which the callbacks cast back to read or change it. Opening a section or showing
// all its rows is written into the section itself, so the next question sees the change and a test
// can read it there. Painting is left empty, and most appearance questions get fixed answers.
struct TableSection {
    std::string name;
    int rows = 0;
    bool open = true;
    int showing = 0;  // 0: all rows, as the table widget's view answers
    bool showsAll = false;
    int autoWidth = 0;
};

struct TableModel : views::HierarchicalTableListBoxModel {
    // The list box is given addresses of these elements, so adding or removing sections can leave
    // it holding dangling pointers. Fill the vector before the list box asks for a section.
    std::vector<TableSection> sections;
    std::vector<std::string> heard;

    // Needs a non-null pointer that came from getSectionAtIndex; the cast checks nothing.
    TableSection &of(void *s) { return *static_cast<TableSection *>(s); }
    // Accepts null, unlike of(), so an event without a section can still be logged, for example as
    // "selected none -1".
    std::string name(void *s) { return s ? of(s).name : "none"; }
    void hear(const std::string &what) { heard.push_back(what); }

    int getNumSections() override { return static_cast<int>(sections.size()); }
    // The index is not checked and must lie in 0 to getNumSections() - 1.
    void *getSectionAtIndex(int i) override { return &sections[static_cast<size_t>(i)]; }
    bool isSectionOpen(void *s) override { return of(s).open; }
    // Changes the section without logging, so tests check the open flag and not the heard lines.
    void sectionSetOpen(void *s, bool open) override { of(s).open = open; }
    bool sectionShowsAll(void *s) override { return of(s).showsAll; }
    void sectionSetShowsAll(void *s, bool all) override { of(s).showsAll = all; }
    // Holds for empty sections too: a section with 0 rows still has a header.
    bool isSectionHeaderVisible(void *) override { return true; }
    bool sectionHeaderDrawsGradient(void *) override { return false; }
    int getNumRowsForSection(void *s) override { return of(s).rows; }
    juce::String getSectionHeaderName(void *s) override { return of(s).name; }
    int getSectionDefaultShowingItemCount(void *s) override { return of(s).showing; }
    juce::Image getSectionHeaderIcon(void *) override { return {}; }
    juce::Font getSectionHeaderFont(void *) override { return juce::Font(15.0f); }
    void paintSectionCell(juce::Graphics &, void *, int, int, int, int, bool) override {}
    void paintSectionRowBackground(juce::Graphics &, void *, int, int, int, bool) override {}
    juce::Component *refreshComponentForSectionCell(void *, int, int, bool, juce::Component *existing) override
    {
        // Returns what it was given, so null stays null and the model itself never creates a cell
        // component.
        return existing;
    }
    void sectionCellClicked(void *s, int row, int column, const juce::MouseEvent &) override
    {
        hear("cell " + name(s) + " " + std::to_string(row) + " " + std::to_string(column));
    }
    void sectionCellDoubleClicked(void *, int, int, const juce::MouseEvent &) override {}
    void backgroundClicked(const juce::MouseEvent &) override { hear("background"); }
    void sortOrderChanged(int, bool) override {}
    // The column is left out, so all cells of row 3 in section "a" share the tooltip "a 3".
    juce::String getSectionCellTooltip(void *s, int row, int) override { return juce::String(name(s) + " " + std::to_string(row)); }
    juce::String getBackgroundTooltip() override { return "background"; }
    juce::String getSectionDragSourceDescription(void *, const juce::SparseSet<int> &) override { return {}; }
    void mouseEnteredSectionCell(void *s, int row, int column, const juce::MouseEvent &) override
    {
        hear("entered " + name(s) + " " + std::to_string(row) + " " + std::to_string(column));
    }
    void mouseExitedSectionCell(void *s, int row, int column, const juce::MouseEvent &) override
    {
        hear("exited " + name(s) + " " + std::to_string(row) + " " + std::to_string(column));
    }
    void mouseMovedInSectionCell(void *s, int row, int column, const juce::MouseEvent &) override
    {
        hear("moved " + name(s) + " " + std::to_string(row) + " " + std::to_string(column));
    }
    void paintBackground(juce::Graphics &, int, int, int, int) override {}
    void returnKeyPressedInSection(void *s, int row) override { hear("return " + name(s) + " " + std::to_string(row)); }
    void deleteKeyPressedInSection(void *s, int row) override { hear("delete " + name(s) + " " + std::to_string(row)); }
    bool otherKeyPressedInSection(const juce::KeyPress &, void *s, int row) override
    {
        hear("other " + name(s) + " " + std::to_string(row));
        // Reports the key as handled, whichever key it was; the line above does not record which.
        return true;
    }
    bool keyPressedWhenNothingSelected(const juce::KeyPress &key) override
    {
        // Only the key code is compared, so modifiers make no difference. Backspace has a
        // different code from delete and is logged as "other".
        hear(key.isKeyCode(juce::KeyPress::deleteKey) ? "nothing selected: delete" : "nothing selected: other");
        return true;
    }
    bool ignoreAllKeyPresses() override { return false; }
    juce::Colour getSectionHeaderBackgroundColour(void *, bool) override { return juce::Colours::grey; }
    juce::Colour getSectionHeaderTextColour(void *, bool) override { return juce::Colours::black; }
    juce::Colour getSectionItemBackgroundColour(void *, int, bool) override { return juce::Colours::white; }
    // Leaves both flags as the caller set them.
    void getSectionHeaderOutline(bool &, bool &) override {}
    juce::Colour getSectionHeaderOutlineColour(void *, bool) override { return juce::Colours::black; }
    void selectedRowsChangedInSection(void *s, int row) override { hear("selected " + name(s) + " " + std::to_string(row)); }
    void allRowsUnselected() override { hear("unselected"); }
    // One width serves all columns of a section, and it is 0 unless the test sets it.
    int getColumnAutoSizeWidthForSection(void *s, int) override { return of(s).autoWidth; }
};

}  // namespace vorl::test

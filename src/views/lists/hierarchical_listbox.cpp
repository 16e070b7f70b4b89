// hierarchical_listbox.cpp: sections of rows flattened onto the toolkit's list box; a header row opens
// and closes its section when clicked, item rows are what the selection moves over.
#include "views/lists/hierarchical_listbox.h"

#include <algorithm>

namespace vorl::views {

HierarchicalListBox::HierarchicalListBox(HierarchicalListBoxModel &m) : juce::ListBox({}, nullptr), model(m)
{
    setModel(this);
    setRowHeight(model.getRowHeight());
    refresh();
}

void HierarchicalListBox::refresh()
{
    rows.clear();
    for (int s = 0; s < model.getNumSections(); ++s) {
        symbol *section = model.getSectionAtIndex(s);
        if (model.isSectionHeaderVisible(section))
            rows.push_back({section, -1});
        if (!model.isSectionOpen(section))
            continue;
        for (int i = 0; i < model.getNumRowsForSection(section); ++i)
            rows.push_back({section, i});
    }
    updateContent();
    repaint();
}

int HierarchicalListBox::getNumRows() { return static_cast<int>(rows.size()); }

void HierarchicalListBox::paintListBoxItem(int row, juce::Graphics &g, int width, int height, bool isSelected)
{
    if (row < 0 || row >= getNumRows())
        return;
    const Row &r = rows[static_cast<size_t>(row)];
    if (r.item < 0) {
        model.paintSectionHeader(r.section, g, width, height, model.isSectionOpen(r.section));
        return;
    }
    g.fillAll(model.getSectionItemBackgroundColour(r.section, r.item, row, isSelected));
    g.setColour(model.getSectionItemTextColour(r.section, r.item, isSelected));
    g.setFont(12.0f);
    g.drawText(model.getSectionItem(r.section, r.item), 6, 0, width - 8, height, juce::Justification::centredLeft,
               true);
}

void HierarchicalListBox::paintOverChildren(juce::Graphics &g)
{
    if (rows.empty())
        model.paintBackground(g, getWidth(), getHeight());
    juce::ListBox::paintOverChildren(g);
}

void HierarchicalListBox::listBoxItemClicked(int row, const juce::MouseEvent &)
{
    if (row < 0 || row >= getNumRows())
        return;
    const Row r = rows[static_cast<size_t>(row)];
    if (r.item < 0) {
        model.sectionSetOpen(r.section, !model.isSectionOpen(r.section));
        refresh();
        return;
    }
    model.sectionItemClicked(r.section, r.item);
}

void HierarchicalListBox::listBoxItemDoubleClicked(int row, const juce::MouseEvent &)
{
    if (row >= 0 && row < getNumRows() && rows[static_cast<size_t>(row)].item >= 0)
        model.sectionItemDoubleClicked(rows[static_cast<size_t>(row)].section, rows[static_cast<size_t>(row)].item);
}

std::vector<int> HierarchicalListBox::itemRows() const
{
    std::vector<int> out;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].item >= 0)
            out.push_back(static_cast<int>(i));
    return out;
}

bool HierarchicalListBox::getSelectedItem(symbol *&section, int &item) const
{
    const int row = getSelectedRow();
    if (row < 0 || row >= static_cast<int>(rows.size()) || rows[static_cast<size_t>(row)].item < 0)
        return false;
    section = rows[static_cast<size_t>(row)].section;
    item = rows[static_cast<size_t>(row)].item;
    return true;
}

void HierarchicalListBox::selectSectionItem(symbol *section, int item)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].section == section && rows[i].item == item) {
            selectRow(static_cast<int>(i));
            return;
        }
    deselectAllRows();
}

void HierarchicalListBox::selectNextItem(bool backwards)
{
    const std::vector<int> items = itemRows();
    if (items.empty())
        return;
    const auto at = std::find(items.begin(), items.end(), getSelectedRow());
    if (at == items.end()) {
        selectRow(backwards ? items.back() : items.front());
        return;
    }
    const auto position = static_cast<long>(at - items.begin());
    const long count = static_cast<long>(items.size());
    long next = position + (backwards ? -1 : 1);
    if (next < 0 || next >= count) {
        if (!model.getSelectionIsCircular())
            return;
        next = (next + count) % count;
    }
    selectRow(items[static_cast<size_t>(next)]);
}

bool HierarchicalListBox::isFirstItemSelected() const
{
    const std::vector<int> items = itemRows();
    return !items.empty() && getSelectedRow() == items.front();
}

void HierarchicalListBox::scrollToSection(symbol *section)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].section == section) {
            if (juce::Viewport *v = getViewport())
                v->setViewPosition(0, static_cast<int>(i) * getRowHeight());
            return;
        }
}

}  // namespace vorl::views

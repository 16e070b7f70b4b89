// hierarchical_table_header.cpp: the two header parts of the sectioned table list box: a section's
// header row (painted across the whole table, toggling openness and show-all when clicked) and the
// column header's menu with its auto-size entries.
#include "views/lists/hierarchical_table_listbox.h"
#include "views/widgets/clearable_text_editor.h"

namespace vorl::views {

// Stands in for a whole header row of the table. The table makes a new one in
// refreshComponentForCell at each refresh of the row, so row, section and selection are fixed here
// and never updated. The owner and model pointers are borrowed.
HTLBSectionHeaderComponent::HTLBSectionHeaderComponent(int r, HierarchicalTableListBox *o,
                                                       HierarchicalTableListBoxModel *m, void *s, bool selected)
    : row(r), owner(o), model(m), section(s), isSelected(selected)
{
}

void HTLBSectionHeaderComponent::resized()
{
    // setSize below calls resized again when the size changes; the flag ends that inner call. The
    // toolkit sizes the component to the first column's cell, say 120 pixels, and this widens it
    // to the table's width, say 400, so that the header spans the columns.
    if (resizing)
        return;
    resizing = true;
    setSize(owner->getWidth(), getHeight());
    resizing = false;
}

void HTLBSectionHeaderComponent::drawDisclosureTriangle(void *s, juce::Graphics &g, int, int height, bool open,
                                                        bool selected)
{
    g.setColour(model->getSectionHeaderTextColour(s, selected));
    g.fillPath(disclosure_triangle(height, open));
}

void HTLBSectionHeaderComponent::paint(juce::Graphics &g)
{
    const int w = getWidth();
    const int h = getHeight();
    const bool sel = model->sectionHeaderIsSelectable(section) && isSelected;
    if (model->sectionHeaderDrawsGradient(section)) {
        // The gradient borrows the colours of item rows 1 and 2, so a model is asked for them even
        // when the section has fewer rows.
        g.setGradientFill(juce::ColourGradient::vertical(
            model->getSectionItemBackgroundColour(section, 1, false).brighter(0.1f), 0,
            model->getSectionItemBackgroundColour(section, 2, false).darker(0.1f), static_cast<float>(h)));
        g.fillAll();
    } else {
        g.fillAll(model->getSectionHeaderBackgroundColour(section, sel));
    }
    // Both start false, so a model that leaves them untouched gets no outline.
    bool top = false, bottom = false;
    model->getSectionHeaderOutline(top, bottom);
    g.setColour(model->getSectionHeaderOutlineColour(section, sel));
    if (top)
        g.fillRect(0, 0, w, 1);
    if (bottom)
        g.fillRect(0, h - 1, w, 1);
    const bool open = model->isSectionOpen(section);
    drawDisclosureTriangle(section, g, w, h, open, isSelected);
    g.setFont(system_font(15, juce::Font::bold));
    g.setColour(model->getSectionHeaderTextColour(section, isSelected));
    int textX = 26;
    const juce::Image icon = model->getSectionHeaderIcon(section);
    if (icon.isValid()) {
        g.drawImage(icon, juce::Rectangle<float>(26, 2, static_cast<float>(h - 4), static_cast<float>(h - 4)));
        // Places the name clear of the square icon. At a height of 20 the icon is 16 pixels wide
        // and covers 26 to 42, and the name starts at 52.
        textX = h + 32;
    }
    // A table narrower than the text's start would give a zero or negative width, so the name is
    // then skipped.
    if (textX < w)
        g.drawText(model->getSectionHeaderName(section), textX, 0, w - textX, h - 1, juce::Justification::centredLeft,
                   true);
    if (!open || !model->sectionShowsMoreOrLess(section))
        return;
    const juce::String more = model->getSectionHeaderShowMoreText(section);
    // Kept in the component because mouseDown compares clicks with it: the clickable area follows
    // the text as last painted. With a width of 400 and a text of 90 pixels it is 305. The font
    // measured is the bold one set above.
    showMoreX = w - 5 - g.getCurrentFont().getStringWidth(more);
    g.drawText(more, showMoreX, 0, w - showMoreX, h, juce::Justification::centredLeft, true);
}

void HTLBSectionHeaderComponent::mouseDown(const juce::MouseEvent &e)
{
    if (e.x <= 17) {
        model->sectionSetOpen(section, !model->isSectionOpen(section));
        model->sectionOpeningChanged(section);
    } else if (model->sectionShowsMoreOrLess(section) && e.x > showMoreX) {
        model->sectionSetShowsAll(section, !model->sectionShowsAll(section));
        model->sectionShowsAllChanged(section);
    } else {
        // Clicks elsewhere on the header change nothing, so the refresh is skipped and this
        // component stays.
        return;
    }
    // The refresh deletes this component: nothing of it is touched after.
    HierarchicalTableListBox *box = owner;
    box->updateContent();
    box->repaint();
}

// Toggles from anywhere on the header, with no test of x as in mouseDown.
void HTLBSectionHeaderComponent::mouseDoubleClick(const juce::MouseEvent &)
{
    model->sectionSetOpen(section, !model->isSectionOpen(section));
    model->sectionOpeningChanged(section);
    HierarchicalTableListBox *box = owner;
    box->updateContent();
    box->repaint();
}

void HierarchicalTableHeaderComponent::addMenuItems(juce::PopupMenu &menu, int columnIdClicked)
{
    if (owner->isAutoSizeMenuOptionShown()) {
        // A column id of 0 means that the click hit no column, so there is nothing to size and the
        // entry is greyed out.
        menu.addItem(autoSizeColumnId, TRANS("Auto-size this column"), columnIdClicked != 0);
        menu.addItem(autoSizeAllId, TRANS("Auto-size all columns"), getNumColumns(true) > 0);
        menu.addSeparator();
    }
    // The toolkit's own entries use the column ids as their item ids, so autoSizeColumnId and
    // autoSizeAllId must differ from every column id.
    juce::TableHeaderComponent::addMenuItems(menu, columnIdClicked);
}

void HierarchicalTableHeaderComponent::reactToMenuItem(int menuReturnId, int columnIdClicked)
{
    if (menuReturnId == autoSizeColumnId) {
        owner->autoSizeColumn(columnIdClicked);
    } else if (menuReturnId == autoSizeAllId) {
        owner->autoSizeAllColumns();
        // Auto-sizing gives each column the width it needs, which may not add up to the table's
        // width; this then stretches or shrinks them to fill it.
        resizeAllColumnsToFit(owner->getWidth());
    } else {
        juce::TableHeaderComponent::reactToMenuItem(menuReturnId, columnIdClicked);
    }
}

}  // namespace vorl::views

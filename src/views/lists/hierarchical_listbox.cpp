// hierarchical_listbox.cpp: the hierarchical list box: the toolkit's list box asking it, as its own
// list-box model, for flat rows, which it maps to sections and rows within them before it asks or
// tells its model; and the model's defaults, painting included.
#include "desktop/string_tr.h"
#include "views/lists/hierarchical_listbox.h"

#include "prefs/translation/translation.h"
#include "views/widgets/clearable_text_editor.h"

namespace vorl::views {

namespace {

// The model is asked first: when paintSectionHeader returns true it has painted the whole row and
// nothing here runs. Otherwise the default look is built in layers, with the background first so
// that the triangle and the texts land on top of it.
void paint_header(HierarchicalListBoxModel &model, void *section, const juce::String &text, juce::Graphics &g,
                  int width, int height, bool rowSelected)
{
    if (model.paintSectionHeader(section, g, width, height, rowSelected))
        return;
    // The background hears of the selection just for headers that the model lets be selected, so
    // another header keeps its plain background even when its row is selected. The triangle and
    // the text colours get rowSelected as it is.
    g.fillAll(model.getSectionHeaderBackgroundColour(section, rowSelected && model.sectionHeaderIsSelectable(section)));
    const bool open = model.isSectionOpen(section);
    model.drawDisclosureTriangle(section, g, width, height, open, rowSelected, false);
    // Set after the triangle, so that a model's own drawDisclosureTriangle may change the graphics
    // state freely. This font and the colour below stay current for drawMoreOrLess, which sets
    // neither.
    g.setFont(model.getSectionHeaderFont(section));
    g.setColour(model.getSectionHeaderTextColour(section, rowSelected));
    g.drawText(text, 26, 0, width - 26, height, juce::Justification::centredLeft, true);
    if (!open || !model.sectionShowsMoreOrLess(section))
        return;
    const juce::Font font = g.getCurrentFont();
    // The show-more text is left out when it would run into the title. With a width of 200 and a
    // title of 100 pixels, 200 - 26 - 100 leaves 74, so a text of 73 pixels is drawn and one of 74
    // is not.
    if (font.getStringWidth(model.getSectionHeaderShowMoreText(section)) < width - 26 - font.getStringWidth(text))
        model.drawMoreOrLess(section, g, width, height);
}

// Works as paint_header does for a row within a section: true from paintSectionRowItem means that
// the model has painted it all.
void paint_item(HierarchicalListBoxModel &model, void *section, int row, juce::Graphics &g, int width, int height,
                bool rowSelected)
{
    if (model.paintSectionRowItem(section, row, g, width, height, rowSelected))
        return;
    g.fillAll(model.getSectionItemBackgroundColour(section, row, rowSelected));
    const juce::Font font = model.getSectionItemFont(section, row);
    g.setColour(model.getSectionItemTextColour(section, row, rowSelected));
    juce::Image icon;
    juce::String name, detail;
    // The second icon is passed as null, because this look has room for one; a model's
    // getSectionItem must therefore check that pointer before writing through it.
    model.getSectionItem(section, row, icon, nullptr, name, detail);
    if (icon.isValid())
        g.drawImageAt(icon, 16, 4);
    const juce::Font bold = font.boldened();
    g.setFont(bold);
    // The name starts at 36 with or without an icon, so names line up down the section.
    g.drawText(name, 36, 0, width - 36, height, juce::Justification::centredLeft, true);
    if (detail.isEmpty())
        return;
    // Measured with the bold font, as the name was drawn in it; the plain font would give too
    // small an offset and the detail could overlap the name. A name 50 pixels wide puts the detail
    // at 86, and its leading space makes the gap.
    const int w = bold.getStringWidth(name);
    g.setFont(font);
    g.drawText(" " + detail, 36 + w, 0, width - 36 - w, height, juce::Justification::centredLeft, true);
}

}  // namespace

// Compares the default count with all rows of the section, whatever is showing now. With a default
// of 20, 25 rows give 1 and 20 rows give 0; a default of 0 means no limit and gives 0. As show-all
// plays no part, the text remains after expanding and can offer the way back.
int HierarchicalListBoxModel::sectionShowsMoreOrLess(void *section)
{
    const int d = getSectionDefaultShowingItemCount(section);
    return d != 0 && d < getNumRowsForSection(section) ? 1 : 0;
}

juce::String HierarchicalListBoxModel::getSectionHeaderShowMoreText(void *section)
{
    return String_tr(sectionShowsAll(section) ? "Show Less" : "Show More");
}

juce::Font HierarchicalListBoxModel::getSectionHeaderFont(void *) { return system_font(13, juce::Font::bold); }

void HierarchicalListBoxModel::getSectionItem(void *, int, juce::Image &icon, juce::Image *, juce::String &name,
                                              juce::String &detail)
{
    // The caller's variables are cleared, so a model that does not override this gets blank rows.
    // The second icon is left alone, since it may be null.
    icon = {};
    name = {};
    detail = {};
}

juce::Font HierarchicalListBoxModel::getSectionItemFont(void *, int) { return system_font(13); }

void HierarchicalListBoxModel::drawDisclosureTriangle(void *section, juce::Graphics &g, int, int height, bool open,
                                                      bool rowSelected, bool)
{
    g.setColour(getSectionHeaderTextColour(section, rowSelected));
    g.fillPath(disclosure_triangle(height, open));
}

// Right-aligns the text by measuring it in the font the caller left current. With a width of 200
// and a text of 60 pixels it starts at 135, which leaves 5 pixels free at the right edge.
void HierarchicalListBoxModel::drawMoreOrLess(void *section, juce::Graphics &g, int width, int height)
{
    const juce::String text = getSectionHeaderShowMoreText(section);
    const int w = g.getCurrentFont().getStringWidth(text);
    g.drawText(text, width - w - 5, 0, w + 5, height, juce::Justification::centredLeft, true);
}

// The existing component belongs to whoever answers this call: an override must return it for
// reuse or delete it. The default has no use for one, so it deletes it, and the row is just
// painted.
juce::Component *HierarchicalListBoxModel::refreshComponentForSectionRow(void *, int, bool, juce::Component *existing)
{
    delete existing;
    return nullptr;
}

// The row counts within its section, so the stripes start afresh under each header, row 0 taking
// the grey one.
juce::Colour HierarchicalListBoxModel::getSectionItemBackgroundColour(void *, int row, bool rowSelected)
{
    if (rowSelected)
        return juce::Colour(0xffadd8e6);
    return row % 2 == 0 ? juce::Colour(0xfff5f5f5) : juce::Colour(0xffffffff);
}

// The list box is built without a model and gets this object as one in the body, when the model
// pointer and the row map exist; getNumRows reads both and may be called as soon as a model is
// set.
HierarchicalListBox::HierarchicalListBox(const juce::String &name, HierarchicalListBoxModel *m)
    : juce::ListBox(name, nullptr), model(m)
{
    setModel(this);
    if (model)
        setRowHeight(model->getRowHeight());
}

// Detaches the list box from this object before the row map is destroyed, so that nothing asks for
// rows during teardown.
HierarchicalListBox::~HierarchicalListBox() { setModel(nullptr); }

// The toolkit's question for the row count is also what brings the row map up to date with the
// model. Code that changes the model's sections or rows must therefore call updateContent, which
// asks it. Without a model there are no rows.
int HierarchicalListBox::getNumRows() { return model ? rows.update(*model) : 0; }

// A place that has no flat row gives 0, so a result of 0 does not prove that the section was
// found.
void HierarchicalListBox::sectionAndRowToRow(void *section, int rowInSection, int &row)
{
    if (!rows.flatRow(*model, section, rowInSection, row))
        row = 0;
}

void HierarchicalListBox::paintListBoxItem(int row, juce::Graphics &g, int width, int height, bool rowIsSelected)
{
    const SectionRow place = rows.place(*model, row);
    if (!place.section)
        return;
    if (place.isHeader)
        paint_header(*model, place.section, headerText(place.section), g, width, height, rowIsSelected);
    else
        paint_item(*model, place.section, place.row, g, width, height, rowIsSelected);
}

juce::Component *HierarchicalListBox::refreshComponentForRow(int row, bool rowSelected, juce::Component *existing)
{
    const SectionRow place = rows.place(*model, row);
    if (place.isItem())
        return model->refreshComponentForSectionRow(place.section, place.row, rowSelected, existing);
    // Headers and rows outside the sections carry no component. The toolkit hands over the old
    // one, so it has to be deleted here.
    delete existing;
    return nullptr;
}

// The order matters: the model stores the new state, then hears of the change and can already read
// that state, and after that updateContent counts the rows again. The repaint is needed because
// rows that keep their number may now show something else.
void HierarchicalListBox::toggleOpen(void *section)
{
    model->sectionSetOpen(section, !model->isSectionOpen(section));
    model->sectionOpeningChanged(section);
    updateContent();
    repaint();
}

void HierarchicalListBox::toggleShowsAll(void *section)
{
    model->sectionSetShowsAll(section, !model->sectionShowsAll(section));
    model->sectionShowingAllChanged(section);
    updateContent();
    repaint();
}

void HierarchicalListBox::listBoxItemClicked(int row, const juce::MouseEvent &e)
{
    const SectionRow place = rows.place(*model, row);
    if (!place.section)
        return;
    if (!place.isHeader) {
        model->sectionItemClicked(place.section, place.row, e);
        return;
    }
    // The model may take over a header click by returning true; the triangle and the show-more
    // text then do not react.
    if (model->sectionHeaderClicked(place.section, e))
        return;
    // The first 17 pixels belong to the triangle. With showMoreMinimumX at 0, a click anywhere
    // right of them toggles show-all in a section with more rows than its default, the title
    // included; owners narrow that area by raising the value.
    if (e.x <= 17)
        toggleOpen(place.section);
    else if (model->sectionShowsMoreOrLess(place.section) && e.x > showMoreMinimumX)
        toggleShowsAll(place.section);
}

void HierarchicalListBox::listBoxItemDoubleClicked(int row, const juce::MouseEvent &e)
{
    const SectionRow place = rows.place(*model, row);
    if (!place.section)
        return;
    if (place.isHeader)
        toggleOpen(place.section);
    else
        model->sectionItemDoubleClicked(place.section, place.row, e);
}

void HierarchicalListBox::selectedRowsChanged(int lastRow)
{
    const SectionRow place = rows.place(*model, lastRow);
    if (place.isItem())
        model->selectedRowsChangedInSection(place.section, place.row);
}

// The place is passed on unfiltered, here and in returnKeyPressed, so a model must expect a
// header's row -1 and also a null section.
void HierarchicalListBox::deleteKeyPressed(int lastRow)
{
    const SectionRow place = rows.place(*model, lastRow);
    model->deleteKeyPressed(place.section, place.row);
}

void HierarchicalListBox::returnKeyPressed(int lastRow)
{
    const SectionRow place = rows.place(*model, lastRow);
    model->returnKeyPressed(place.section, place.row);
}

const juce::SparseSet<int> &HierarchicalListBox::transformRows(const juce::SparseSet<int> &flat, void **section)
{
    // One set shared by all boxes of this class: the next call, from whichever box, overwrites the
    // result.
    static juce::SparseSet<int> transformed;
    rows.ensure(*model);
    transform_rows(rows, flat, section, transformed);
    return transformed;
}

juce::var HierarchicalListBox::getDragSourceDescription(const juce::SparseSet<int> &chosen)
{
    void *section = nullptr;
    // Copied, because the model might cause another transformRows call while it builds the
    // description.
    const juce::SparseSet<int> inSection = transformRows(chosen, &section);
    return model->getSectionDragSourceDescription(section, inSection);
}

bool HierarchicalListBox::otherKeyPressed(const juce::KeyPress &key, int lastRow)
{
    // Up and down count as used even if the selection cannot move, so the model is not told of
    // them. For other keys it gets the flat row, not a section and a row within it.
    if (key.isKeyCode(juce::KeyPress::upKey)) {
        selectPrevious();
        return true;
    }
    if (key.isKeyCode(juce::KeyPress::downKey)) {
        selectNext();
        return true;
    }
    return model->otherKeyPressed(key, lastRow);
}

void HierarchicalListBox::selectNext()
{
    rows.ensure(*model);
    select_next(*this, rows, *model, model->getSelectionIsCircular(), model->getTopIsSelectable());
}

void HierarchicalListBox::selectPrevious()
{
    rows.ensure(*model);
    select_previous(*this, rows, *model, model->getSelectionIsCircular(), model->getTopIsSelectable());
}

juce::String HierarchicalListBox::headerText(void *section)
{
    // The count comes from the model's full number of rows, so it stays the same when the section
    // is closed or shows just its first rows.
    juce::String text = model->getSectionHeaderName(section);
    if (model->getSectionHeaderShowItemCount(section))
        text << " (" << model->getNumRowsForSection(section) << ")";
    return text;
}

// Does not compare with the current state, so sectionOpeningChanged is sent even when the section
// was already as asked.
void HierarchicalListBox::setHeaderOpen(void *section, bool open)
{
    model->sectionSetOpen(section, open);
    model->sectionOpeningChanged(section);
    updateContent();
    repaint();
}

void HierarchicalListBox::scrollToSectionHeader(void *section)
{
    rows.ensure(*model);
    scroll_to_section(*this, rows, section);
}

}  // namespace vorl::views

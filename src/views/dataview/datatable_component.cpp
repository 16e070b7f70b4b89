// datatable_component.cpp: the base of the table's cell components.
#include "views/dataview/datatable_component.h"

#include "views/dataview/dataview_component.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/atom.h"

namespace vorl::views {

// The event may come from a child, in which case its coordinates are relative to that child and
// not to the cell.
void DataTableMouseListener::mouseEnter(const juce::MouseEvent &e) { cell.mouseEnter(e); }

void DataTableMouseListener::mouseExit(const juce::MouseEvent &e) { cell.mouseExit(e); }

DataTableComponent::DataTableComponent(DataViewComponent &owningView, long options, symbol *optionsSym)
    : owner(&owningView),
      flags(static_cast<int>(options)),
      mouseListener(std::make_unique<DataTableMouseListener>(*this)),
      creationTime(juce::Time::getApproximateMillisecondCounter()),
      optionsSymbol(optionsSym)
{
    // The true argument extends the listening to nested children at any depth.
    addMouseListener(mouseListener.get(), true);
}

// Members are destroyed after this body, so the listener is still alive while it is being removed.
DataTableComponent::~DataTableComponent() { removeMouseListener(mouseListener.get()); }

// Looked up at each call from the column id, so nothing cached here can go stale when the column
// changes.
symbol *DataTableComponent::columnName() const { return owner->columnName(columnId); }

void *DataTableComponent::rowIdentifier() const { return owner->rowId(section, row); }

bool DataTableComponent::getValue(long &count, atom *values) const
{
    return readValue(jdataview_getcellvalue, count, values);
}

bool DataTableComponent::getDefaultValue(long &count, atom *values) const
{
    return readValue(jdataview_getcelldefaultvalue, count, values);
}

// Both public getters come here with a different question. The array must have room for
// valueCapacity atoms, since all of them are cleared first. An answer of 0 means success. A client
// that sets count to 4 and fills four atoms gives true and 4; one that answers 0 but writes
// nothing leaves count at 16 with an AT_NONE first atom, which becomes 0 and false.
bool DataTableComponent::readValue(ValueQuestion question, long &count, atom *values) const
{
    // A client that leaves the count and the atoms untouched has given no value.
    count = valueCapacity;
    for (long i = 0; i < valueCapacity; ++i)
        values[i] = atom{};
    if (!owner->dataview || question(owner->dataview, columnName(), rowIdentifier(), &count, values) != 0 ||
        atom_gettype(values) == AT_NONE)
        count = 0;
    return count > 0;
}

void DataTableComponent::notifyClicked() { owner->notifySectionCellClicked(section, row, columnId); }

void DataTableComponent::notifyContextualClicked()
{
    // The clicked row becomes the sole selection before the dataview hears of the click.
    if (HierarchicalTableListBox *box = owner->getListBox())
        box->selectRowInSection(section, row, false, true);
    owner->makeActive();
    jdataview_contextualclick(owner->dataview, columnName(), rowIdentifier());
}

void DataTableComponent::mouseEnter(const juce::MouseEvent &e)
{
    owner->mouseEnteredSectionCell(section, row, columnId, e);
}

void DataTableComponent::mouseExit(const juce::MouseEvent &e)
{
    owner->mouseExitedSectionCell(section, row, columnId, e);
}

void DataTableComponent::paint(juce::Graphics &g) { paintSeparator(g); }

// Fills the bottom pixel row in whatever colour the graphics context holds, so the caller sets the
// colour first.
void DataTableComponent::paintSeparator(juce::Graphics &g)
{
    if (owner->dataview && jdataview_getpaintcellseparator(owner->dataview))
        g.fillRect(0, getHeight() - 1, getWidth(), 1);
}

// All sizes scale with the cell's height. At a height of 20 the mark is 5.2 wide; the upper
// triangle runs from y 8 to its tip at 4, the lower from 12 to 16.
void DataTableComponent::drawArrows(juce::Graphics &g, float x)
{
    const float h = static_cast<float>(getHeight()), cy = h / 2;
    juce::Path arrows;
    arrows.addTriangle(x, cy - 0.1f * h, x + 0.26f * h, cy - 0.1f * h, x + 0.13f * h, cy - 0.3f * h);
    arrows.addTriangle(x, cy + 0.1f * h, x + 0.26f * h, cy + 0.1f * h, x + 0.13f * h, cy + 0.3f * h);
    g.setColour(theme_colour("vorlwindow_posttext"));
    g.fillPath(arrows);
}

DataTableComponent::Bracket DataTableComponent::beginChange()
{
    // The view, column and row are copied before the report runs, because the report may delete
    // this cell. endChange() is static for the same reason and works from the copy alone.
    Bracket bracket{owner, owner->dataview, columnName(), rowIdentifier()};
    owner->makeActive();
    jdataview_begincellchange(bracket.dataview, bracket.column, bracket.rowid);
    return bracket;
}

bool DataTableComponent::endChange(const Bracket &bracket)
{
    // The safe pointer turns null when the view is deleted, and the cast then gives null as well.
    auto *view = dynamic_cast<DataViewComponent *>(bracket.view.getComponent());
    if (!view)
        return false;
    // A dataview freed during the report (its view let go of it) has no change to end.
    if (!view->freePending && view->dataview) {
        view->makeActive();
        jdataview_endcellchange(bracket.dataview, bracket.column, bracket.rowid);
    }
    // True means that the view still exists, even where the end of the change was skipped above.
    return true;
}

}  // namespace vorl::views

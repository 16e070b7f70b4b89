// header_caption.cpp: the column-header caption and the tracker that shows it.
#include "views/dataview/header_caption.h"

#include "views/dataview/dataview_component.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {

namespace {

// Follows the pointer over a table's column header and floats the hovered column's clue in a small
// temporary window. Mouse events are turned into a column id, where 0 stands for no column, and a
// change of id drops the old caption before showCaption decides whether the new column gets one.
// The tracker owns the caption, so at most one exists at a time, and it is destroyed rather than
// hidden.
constexpr int kCaptionHeight = 26;
// The room left of the text, and as much again right of it.
constexpr int kTextMargin = 7;

juce::Font caption_font() { return juce::Font(systemfontname(), 12.0f, juce::Font::bold); }

}  // namespace

void TableHeaderCaptionComponent::paint(juce::Graphics &g)
{
    g.fillAll(theme_colour("toolbar_background_active"));
    g.setColour(theme_colour("toolbar_enabled_off"));
    g.setFont(caption_font());
    g.drawText(text, kTextMargin, 0, getWidth() - kTextMargin, getHeight(), juce::Justification::centredLeft, false);
}

TableHeaderCaptionTracker::TableHeaderCaptionTracker(DataViewComponent *owningView) : view(owningView)
{
    // With no list box the header pointer stays null; columnIdAt then gives 0 and showCaption
    // returns early.
    if (HierarchicalTableListBox *box = view->getListBox()) {
        header = &box->getHeader();
        header->addMouseListener(this, true);
        header->addComponentListener(this);
    }
}

TableHeaderCaptionTracker::~TableHeaderCaptionTracker()
{
    // The header may be deleted before the tracker. The SafePointer is null by then, so no
    // listener is removed from a dead component.
    if (header) {
        header->removeMouseListener(this);
        header->removeComponentListener(this);
    }
}

int TableHeaderCaptionTracker::columnIdAt(const juce::MouseEvent &e) const
{
    // The event may come from a child of the header, in the child's own coordinates.
    return header ? header->getColumnIdAtX(e.getEventRelativeTo(header.getComponent()).x) : 0;
}

void TableHeaderCaptionTracker::mouseEnter(const juce::MouseEvent &e)
{
    columnId = columnIdAt(e);
    showCaption();
}

void TableHeaderCaptionTracker::mouseMove(const juce::MouseEvent &e)
{
    const int now = columnIdAt(e);
    if (now == columnId)
        return;
    // showCaption can return without touching the caption, so the old column's caption has to go
    // first or it would stay up over the new column.
    if (columnId != 0)
        removeCaption();
    columnId = now;
    showCaption();
}

void TableHeaderCaptionTracker::mouseExit(const juce::MouseEvent &)
{
    if (columnId == 0)
        return;
    columnId = 0;
    removeCaption();
}

void TableHeaderCaptionTracker::componentBeingDeleted(juce::Component &) { removeCaption(); }

void TableHeaderCaptionTracker::showCaption()
{
    t_jdataview *dv = view->dataview;
    if (columnId == 0 || !header || !dv || !jdataview_getshowcolumnheadercaptions(dv))
        return;
    t_jcolumn *column = jdataview_id2column(dv, columnId);
    if (!column)
        return;
    char *text = nullptr, *extra = nullptr;
    view->makeActive();
    jdataview_getcolumnheaderclue(dv, column, &text, &extra);
    if (!text || !*text)
        return;
    const juce::String clue = juce::String::fromUTF8(text);
    // A clue equal to the visible column name would add nothing, so no window is made.
    if (clue == header->getColumnName(columnId))
        return;
    juce::Rectangle<int> bounds;
    determineCaptionPosition(bounds, clue);
    caption = std::make_unique<TableHeaderCaptionComponent>(clue);
    caption->setBounds(bounds);
    caption->setVisible(true);
    caption->addToDesktop(juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowIgnoresMouseClicks |
                          juce::ComponentPeer::windowIgnoresKeyPresses);
}

void TableHeaderCaptionTracker::determineCaptionPosition(juce::Rectangle<int> &result, juce::String text)
{
    // getColumnPosition counts visible columns only, hence the true passed to getIndexOfColumnId.
    const juce::Rectangle<int> column =
        header->localAreaToGlobal(header->getColumnPosition(header->getIndexOfColumnId(columnId, true)));
    const int textWidth = caption_font().getStringWidth(text);
    // A column at x 100 and 80 wide with a 60 wide text gives x = 100 + 40 - 30 - 7 = 103 and
    // width 74, so both are centred on 140.
    result = {column.getX() + column.getWidth() / 2 - textWidth / 2 - kTextMargin, column.getY() - kCaptionHeight,
              textWidth + 2 * kTextMargin, kCaptionHeight};
}

}  // namespace vorl::views

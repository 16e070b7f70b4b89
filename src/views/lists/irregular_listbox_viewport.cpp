// irregular_listbox_viewport.cpp: the irregular list box's scrolling area. It places one row component
// for each row on screen, reused in turn as the list scrolls, and decides where to scroll when a row is
// selected or asked to show.
#include "views/lists/irregular_listbox_internal.h"

#include <algorithm>

#include "views/glue/ui_event_scope.h"

namespace juce {

IrregularListBox::ListViewport::ListViewport(IrregularListBox &owner) : owner_(owner)
{
    setWantsKeyboardFocus(false);
    auto content = std::make_unique<Component>();
    content->setWantsKeyboardFocus(false);
    setViewedComponent(content.release());
}

IrregularListBox::ListViewport::~ListViewport() = default;

void IrregularListBox::ListViewport::visibleAreaChanged(const Rectangle<int> &)
{
    updateVisibleArea(true);
    if (IrregularListBoxModel *m = owner_.getModel())
        m->listWasScrolled();
}

void IrregularListBox::ListViewport::updateVisibleArea(bool makeSureItUpdatesContent)
{
    hasUpdated_ = false;
    Component &content = *getViewedComponent();
    const int width = std::max(owner_.minimumRowWidth_, getMaximumVisibleWidth());
    const int height = owner_.getRowBottom(owner_.totalItems_ - 1);
    const int visible = getMaximumVisibleHeight();
    int y = content.getY();
    // A list that shrank while scrolled to its end stays filled to the bottom.
    if (y + height < visible && height > visible)
        y = visible - height;
    content.setBounds(content.getX(), y, width, height);
    if (makeSureItUpdatesContent && !hasUpdated_)
        updateContents();
}

void IrregularListBox::ListViewport::updateContents()
{
    hasUpdated_ = true;
    const int lineHeight = owner_.lineHeight_;
    if (lineHeight > 0) {
        const int y = getViewPositionY();
        firstIndex_ = owner_.getRowReaching(y);
        firstWholeIndex_ = owner_.getRowReaching(y + lineHeight - 1);
        lastWholeIndex_ = owner_.getRowReaching(y + getMaximumVisibleHeight() - 1);

        const size_t needed = static_cast<size_t>(lastWholeIndex_ - firstIndex_ + 1);
        Component &content = *getViewedComponent();
        rows_.resize(std::min(needed, rows_.size()));
        while (rows_.size() < needed) {
            rows_.push_back(std::make_unique<RowComponent>(owner_));
            content.addAndMakeVisible(*rows_.back());
        }
        const int width = content.getWidth();
        for (int row = firstIndex_; row <= lastWholeIndex_; ++row) {
            RowComponent &component = *rows_[static_cast<size_t>(row) % rows_.size()];
            component.setBounds(0, owner_.getRowTop(row), width, owner_.getRowHeight(row));
            component.update(row, owner_.isRowSelected(row));
        }
    }
    repaint();
}

void IrregularListBox::ListViewport::selectRow(int row, bool dontScroll, int lastSelectedRow, int totalRows,
                                               bool isMouseClick)
{
    hasUpdated_ = false;
    // A click on a row taller than one pixel that is already partly in view leaves the view where it is:
    // scrolling a tall row's top or bottom into view would move it away from the pointer.
    const bool keepClicked = isMouseClick && owner_.getRowHeight(row) > 1;
    if (row <= firstWholeIndex_ && !dontScroll) {
        if (!(keepClicked && row == firstWholeIndex_))
            scrollTo(row <= 0 ? 0 : owner_.getRowTop(row));
    } else if (row >= lastWholeIndex_ && !dontScroll) {
        const int onScreen = lastWholeIndex_ - firstWholeIndex_;
        if (row >= lastSelectedRow + onScreen && onScreen < totalRows - 1 && !isMouseClick)
            scrollTo(row < 0 ? 0 : owner_.getRowTop(std::clamp(row, 0, std::max(0, totalRows - onScreen))));
        else if (!(keepClicked && row == lastWholeIndex_))
            scrollTo(row < 0 ? 0 : std::max(0, owner_.getRowBottom(row) - getMaximumVisibleHeight()));
    }
    if (!hasUpdated_)
        updateContents();
}

void IrregularListBox::ListViewport::scrollToEnsureRowIsOnscreen(int row)
{
    if (row < firstWholeIndex_)
        scrollTo(owner_.getRowTop(row));
    else if (row >= lastWholeIndex_)
        scrollTo(std::max(0, owner_.getRowBottom(row) - getMaximumVisibleHeight()));
}

int IrregularListBox::ListViewport::calculateVisibleRows() const
{
    const int total = owner_.totalItems_;
    const int visible = getMaximumVisibleHeight();
    int count = 0;
    int64 height = 0;
    for (int row = owner_.getRowReaching(getViewPositionY()); row >= 0 && row < total; ++row) {
        ++count;
        height += owner_.getRowHeight(row);
        if (height >= visible)
            break;
    }
    return count + 1;
}

IrregularListBox::RowComponent *IrregularListBox::ListViewport::getComponentForRowIfOnscreen(int row) const
{
    if (rows_.empty() || row < firstIndex_ || row >= firstIndex_ + static_cast<int>(rows_.size()))
        return nullptr;
    return rows_[static_cast<size_t>(row) % rows_.size()].get();
}

void IrregularListBox::ListViewport::paint(Graphics &g)
{
    vorl::views::UiEventScope scope(vorl::views::UiEventKind::paint);
    if (!isOpaque())
        return;
    g.fillAll(owner_.findColour(backgroundColourId));
    if (IrregularListBoxModel *m = owner_.getModel()) {
        const Rectangle<int> area = owner_.getLocalBounds();
        m->paintBackground(g, area.getX(), area.getY(), area.getWidth(), area.getHeight());
    }
}

bool IrregularListBox::ListViewport::keyPressed(const KeyPress &key)
{
    // Keys that would scroll the viewport select rows instead: they go up to the list.
    const int allowed = owner_.multipleSelection_ ? ModifierKeys::shiftModifier : 0;
    if (respondsToKey(key) && (key.getModifiers().getRawFlags() & ~allowed) == 0)
        return false;
    return Viewport::keyPressed(key);
}

}  // namespace juce

// irregular_listbox.cpp: the irregular list box itself: its content and row geometry, selection,
// keyboard, the mouse outside the rows, painting and the dragging of rows.
#include "views/lists/irregular_listbox_internal.h"

#include <algorithm>
#include <limits>

#include "views/glue/ui_event_scope.h"

namespace juce {

// Making the list asks the model nothing: the row count stays 0 until updateContent runs. The
// viewport has to exist before the body, because colourChanged at the end writes to it.
IrregularListBox::IrregularListBox(const String &name, IrregularListBoxModel *model)
    : Component(name), model_(model), viewport_(std::make_unique<ListViewport>(*this))
{
    addAndMakeVisible(*viewport_);
    setWantsKeyboardFocus(true);
    setFocusContainerType(FocusContainerType::focusContainer);
    colourChanged();
}

// Defined here because the public header only declares ListViewport, and the unique_ptr needs the
// complete class to delete it.
IrregularListBox::~IrregularListBox() = default;

Viewport *IrregularListBox::getViewport() const noexcept { return viewport_.get(); }

// Takes in a new row count. Selected rows past the new end are dropped, and the model hears of
// that once, after the layout. With rows 2, 3 and 8 selected and the count falling from 10 to 5,
// rows 2 and 3 stay and 2 becomes the last selected row. A null model counts as no rows, which
// empties the selection.
void IrregularListBox::updateContent()
{
    hasDoneInitialUpdate_ = true;
    const int before = totalItems_;
    totalItems_ = model_ ? model_->getNumRows() : 0;
    // The last row may have grown since it was measured (the console appends to its last row).
    heights_.update(totalItems_, before - 1, [this](int row) { return model_->getLinesForRow(row); });

    bool selectionChanged = false;
    // A SparseSet is kept in ascending order, so its last element is the highest selected row and
    // one test is enough.
    if (!selected_.isEmpty() && selected_[selected_.size() - 1] >= totalItems_) {
        selected_.removeRange({totalItems_, std::numeric_limits<int>::max()});
        lastRowSelected_ = selected_.isEmpty() ? -1 : selected_[0];
        selectionChanged = true;
    }
    viewport_->updateVisibleArea(isVisible());
    viewport_->resized();
    // The model is told last, so that a model which queries the list from this callback finds the
    // new count and geometry.
    if (selectionChanged && model_)
        model_->selectedRowsChanged(lastRowSelected_);
}

void IrregularListBox::rowHeightsChanged()
{
    // Without the clear, updateContent would keep the line counts of the rows below the previous
    // last.
    heights_.clear();
    updateContent();
}

// Geometry is held in lines and scaled to pixels on demand. With 22-pixel lines, a row below one
// of 1 line and one of 3 lines has its top at 88.
int IrregularListBox::getRowTop(int row) const { return static_cast<int>(heights_.top(row) * lineHeight_); }
int IrregularListBox::getRowBottom(int row) const { return static_cast<int>(heights_.bottom(row) * lineHeight_); }
int IrregularListBox::getRowHeight(int row) const { return static_cast<int>(heights_.lines(row) * lineHeight_); }
int IrregularListBox::getRowReaching(int y) const { return heights_.firstReaching(y, lineHeight_); }

void IrregularListBox::setLineHeight(int height)
{
    // At least one pixel, so that a line has some height whatever is asked for. The stored line
    // counts don't depend on this value and survive the change.
    lineHeight_ = std::max(1, height);
    viewport_->setSingleStepSizes(20, lineHeight_);
    updateContent();
}

int IrregularListBox::getVisibleRowWidth() const noexcept { return viewport_->getViewWidth(); }

void IrregularListBox::scrollToEnsureRowIsOnscreen(int row) { viewport_->scrollToEnsureRowIsOnscreen(row); }

void IrregularListBox::repaintRow(int row)
{
    // Row tops are in the scrolled content's coordinates, while repaint wants the box's. A row at
    // 220 with the view scrolled to 200 is repainted 20 pixels below the viewport's top.
    repaint(viewport_->getX(), viewport_->getY() + getRowTop(row) - viewport_->getViewPositionY(),
            viewport_->getViewedComponent()->getWidth(), getRowHeight(row));
}

// Selection.

void IrregularListBox::selectRowInternal(int row, bool dontScroll, bool deselectOthersFirst, bool isMouseClick)
{
    // Nothing to do when the row is already selected and no other row has to go. The model then
    // hears nothing, so clicking the sole selected row again is silent.
    if (selected_.contains(row) && !((deselectOthersFirst || !multipleSelection_) && selected_.size() > 1))
        return;
    // A row outside the list isn't clamped: it clears the selection when the others were to be
    // deselected, and otherwise changes nothing.
    if (row < 0 || row >= totalItems_) {
        if (deselectOthersFirst)
            deselectAllRows();
        return;
    }
    if (deselectOthersFirst || !multipleSelection_)
        selected_.clear();
    selected_.addRange({row, row + 1});
    // A list with no size yet cannot scroll.
    if (getWidth() == 0 || getHeight() == 0)
        dontScroll = true;
    // The viewport is handed the previously selected row, so lastRowSelected_ may change only
    // after this call.
    viewport_->selectRow(row, dontScroll, lastRowSelected_, totalItems_, isMouseClick);
    lastRowSelected_ = row;
    if (model_)
        model_->selectedRowsChanged(row);
}

void IrregularListBox::deselectAllRows()
{
    if (selected_.isEmpty())
        return;
    selected_.clear();
    lastRowSelected_ = -1;
    viewport_->updateContents();
    if (model_)
        model_->selectedRowsChanged(-1);
}

void IrregularListBox::deselectRow(int row)
{
    // Returning here keeps the model from being told of a change that did not happen.
    if (!selected_.contains(row))
        return;
    selected_.removeRange({row, row + 1});
    if (row == lastRowSelected_)
        lastRowSelected_ = selected_.isEmpty() ? -1 : selected_[0];
    viewport_->updateContents();
    if (model_)
        model_->selectedRowsChanged(lastRowSelected_);
}

// Adds the rows from first to last, in either direction, to what is selected already; rows outside
// the range stay selected. The last row becomes the anchor for the next range.
void IrregularListBox::selectRangeOfRows(int first, int last, bool dontScroll)
{
    if (multipleSelection_ && first != last) {
        const int end = std::max(0, totalItems_ - 1);
        first = std::clamp(first, 0, end);
        last = std::clamp(last, 0, end);
        selected_.addRange({std::min(first, last), std::max(first, last) + 1});
        // The last row is taken out again so that selectRowInternal doesn't return early on it:
        // that call adds it back, scrolls to it and notifies the model once. For 2 to 5, rows 2 to
        // 4 are set here and row 5 there.
        selected_.removeRange({last, last + 1});
    }
    selectRowInternal(last, dontScroll, false, true);
}

void IrregularListBox::selectRowsBasedOnModifierKeys(int row, ModifierKeys mods, bool isMouseUpEvent)
{
    // Command flips one row and shift extends from the last selected row. A popup click on a
    // selected row leaves the selection alone, so a menu can act on all of it. Shift with no last
    // row falls through to a plain selection.
    if (multipleSelection_ && (mods.isCommandDown() || alwaysFlipSelection_)) {
        if (isRowSelected(row))
            deselectRow(row);
        else
            selectRowInternal(row, false, false, true);
    } else if (multipleSelection_ && mods.isShiftDown() && lastRowSelected_ >= 0) {
        selectRangeOfRows(lastRowSelected_, row, false);
    } else if (!(mods.isPopupMenu() && isRowSelected(row))) {
        // A press on a row of a multiple selection keeps the others, so that they can be dragged
        // together; its release selects it alone.
        const bool keepOthers = multipleSelection_ && !isMouseUpEvent && isRowSelected(row);
        selectRowInternal(row, false, !keepOthers, true);
    }
}

// Keys.

bool IrregularListBox::keyPressed(const KeyPress &key)
{
    vorl::views::UiEventScope scope(vorl::views::UiEventKind::keyboard);
    const int pageRows = viewport_->calculateVisibleRows();
    const int last = lastRowSelected_;
    const bool multiple = multipleSelection_ && last >= 0 && key.getModifiers().isShiftDown();
    // Takes two targets because the range end may lie outside the list, as selectRangeOfRows
    // clamps it, while the single row must be clamped by the caller: selectRowInternal would
    // answer row -1 by deselecting everything.
    const auto go = [&](int rangeEnd, int single) {
        if (multiple)
            selectRangeOfRows(last, rangeEnd, false);
        else
            selectRowInternal(single, false, true, false);
    };
    const int code = key.getKeyCode();
    if (code == KeyPress::upKey)
        go(last - 1, std::max(0, last - 1));
    else if (code == KeyPress::downKey)
        go(last + 1, std::min(totalItems_ - 1, std::max(0, last) + 1));
    else if (code == KeyPress::pageUpKey)
        go(last - pageRows, std::max(0, std::max(0, last) - pageRows));
    else if (code == KeyPress::pageDownKey)
        go(last + pageRows, std::min(totalItems_ - 1, std::max(0, last) + pageRows));
    else if (code == KeyPress::homeKey)
        go(0, 0);
    else if (code == KeyPress::endKey)
        go(totalItems_ - 1, totalItems_ - 1);
    else if (key == KeyPress::returnKey) {
        // With nothing selected last is -1, which is not a selected row, so the model isn't
        // called; the key still counts as used.
        if (isRowSelected(last) && model_)
            model_->returnKeyPressed(last);
    } else if (key.isKeyCode(KeyPress::deleteKey) || key.isKeyCode(KeyPress::backspaceKey)) {
        // isKeyCode ignores modifiers, so shift with delete counts too, whereas return above must
        // come without any.
        if (isRowSelected(last) && model_)
            model_->deleteKeyPressed(last);
    } else if (key == KeyPress('a', ModifierKeys::commandModifier, 0)) {
        if (multipleSelection_)
            selectRangeOfRows(0, std::numeric_limits<int>::max(), false);
    } else {
        return false;
    }
    return true;
}

bool IrregularListBox::keyStateChanged(bool isKeyDown)
{
    if (!isKeyDown)
        return false;
    // Claims the keys handled in keyPressed while they are held, so that their state changes don't
    // travel on to the parent component.
    for (int code : {KeyPress::upKey, KeyPress::downKey, KeyPress::pageUpKey, KeyPress::pageDownKey,
                     KeyPress::homeKey, KeyPress::endKey, KeyPress::returnKey})
        if (KeyPress::isKeyCurrentlyDown(code))
            return true;
    return false;
}

// The mouse outside the rows.

void IrregularListBox::mouseMove(const MouseEvent &e)
{
    vorl::views::UiEventScope scope(vorl::views::UiEventKind::mouse);
    // Row -1 stands for "over no row"; mouseExit reports the same way.
    if (model_)
        model_->listBoxItemMouseMoved(-1, e);
}

void IrregularListBox::mouseExit(const MouseEvent &e) { mouseMove(e); }

void IrregularListBox::mouseUp(const MouseEvent &e)
{
    vorl::views::UiEventScope scope(vorl::views::UiEventKind::mouse);
    // mouseWasClicked is false after a real drag, so letting go of one isn't taken for a
    // background click.
    if (e.mouseWasClicked() && model_)
        model_->backgroundClicked(e);
}

void IrregularListBox::mouseWheelMove(const MouseEvent &e, const MouseWheelDetails &wheel)
{
    vorl::views::UiEventScope scope(vorl::views::UiEventKind::mouse);
    bool used = false;
    if (wheel.deltaX != 0.0f && viewport_->getHorizontalScrollBar().isVisible()) {
        used = true;
        viewport_->getHorizontalScrollBar().mouseWheelMove(e, wheel);
    }
    if (wheel.deltaY != 0.0f && viewport_->getVerticalScrollBar().isVisible()) {
        used = true;
        viewport_->getVerticalScrollBar().mouseWheelMove(e, wheel);
    }
    // A wheel move that neither bar could take goes to the parent, so a list too short to scroll
    // doesn't block a scrolling parent.
    if (!used)
        Component::mouseWheelMove(e, wheel);
}

// Layout and painting.

void IrregularListBox::resized()
{
    viewport_->setBounds(getLocalBounds().reduced(outlineThickness_));
    viewport_->setSingleStepSizes(20, lineHeight_);
    viewport_->updateVisibleArea(false);
}

void IrregularListBox::visibilityChanged() { viewport_->updateVisibleArea(true); }

void IrregularListBox::colourChanged()
{
    // An opaque component promises to fill its bounds, so a translucent background colour must
    // turn the flag off for what lies behind to show.
    setOpaque(findColour(backgroundColourId).isOpaque());
    viewport_->setOpaque(isOpaque());
    repaint();
}

// Colours can be inherited through the parents, so a new parent may change them.
void IrregularListBox::parentHierarchyChanged() { colourChanged(); }

void IrregularListBox::paint(Graphics &)
{
    // The first content update waits for the first paint unless someone has called updateContent
    // before.
    if (!hasDoneInitialUpdate_)
        updateContent();
}

void IrregularListBox::paintOverChildren(Graphics &g)
{
    if (outlineThickness_ <= 0)
        return;
    g.setColour(findColour(outlineColourId));
    g.drawRect(getLocalBounds(), outlineThickness_);
}

// Dragging rows.

void IrregularListBox::startDragAndDrop(const MouseEvent &e, const SparseSet<int> &rows, const var &description,
                                        bool allowDraggingToOtherWindows)
{
    DragAndDropContainer *container = DragAndDropContainer::findParentDragContainerFor(this);
    if (!container)
        return;
    int x = 0;
    int y = 0;
    const ScaledImage image = createSnapshotOfRows(rows, x, y);
    // The image's corner relative to the mouse, so the rows stay where they were grabbed: a corner
    // at (0, 40) and a mouse at (30, 50) give (-30, -10).
    const Point<int> offset = Point<int>(x, y) - e.getEventRelativeTo(this).position.toInt();
    container->startDragging(description, this, image, allowDraggingToOtherWindows, &offset, &e.source);
}

ScaledImage IrregularListBox::createSnapshotOfRows(const SparseSet<int> &rows, int &x, int &y)
{
    // The row whose band holds the top of the view; none past the last row.
    const int viewY = viewport_->getViewPositionY();
    // One pixel further, so that a row ending exactly at the view's top is passed over: scrolled
    // to 44 with 22-pixel rows, row 1 ends at 44 and row 2 is found.
    int first = getRowReaching(viewY + 1);
    if (getWidth() == 0 || first < 0 || getRowBottom(first) <= viewY)
        first = -1;

    std::vector<Component *> shown;
    Rectangle<int> area;
    if (first >= 0) {
        for (int i = viewport_->calculateVisibleRows() + 1; i >= 0; --i) {
            if (!rows.contains(first + i))
                continue;
            if (Component *c = viewport_->getComponentForRowIfOnscreen(first + i)) {
                shown.push_back(c);
                // getUnion ignores an empty rectangle, so the initial empty area doesn't pull the
                // origin in.
                area = area.getUnion(getLocalArea(c, c->getLocalBounds()));
            }
        }
    }
    area = area.getIntersection(getLocalBounds());
    x = area.getX();
    y = area.getY();
    if (area.isEmpty())
        return {};
    // Starts out transparent, so unselected rows between the dragged ones leave gaps.
    Image snapshot(Image::ARGB, area.getWidth(), area.getHeight(), true);
    for (Component *c : shown) {
        // A fresh Graphics for each row, so that origin and clip don't carry over from the one
        // before.
        Graphics g(snapshot);
        g.setOrigin(getLocalPoint(c, Point<int>()) - area.getPosition());
        if (g.reduceClipRegion(c->getLocalBounds())) {
            // The layer fades the row and its children as one picture, instead of each overlapping
            // part separately.
            g.beginTransparencyLayer(0.6f);
            c->paintEntireComponent(g, false);
            g.endTransparencyLayer();
        }
    }
    return {snapshot, 1.0f};
}

}  // namespace juce

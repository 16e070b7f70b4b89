// irregular_listbox_row.cpp: one row on screen of an irregular list box: it paints its row through the
// model, hosts the model's custom component for it, and turns presses, releases and drags on it into
// selection, clicks and the dragging of rows.
#include "views/lists/irregular_listbox_internal.h"

#include "views/glue/ui_event_scope.h"

namespace juce {

IrregularListBox::RowComponent::~RowComponent() = default;

void IrregularListBox::RowComponent::update(int row, bool selected)
{
    // The repaint is asked for only when the row or its selection changed, but the steps below run
    // on every call: the model may want another cursor or component for the same row.
    if (row != row_ || selected != selected_) {
        repaint();
        row_ = row;
        selected_ = selected;
    }
    IrregularListBoxModel *m = owner_.getModel();
    // Without a model the new row and selection are already stored, while the cursor and custom
    // component stay as they were.
    if (!m)
        return;
    setMouseCursor(m->getMouseCursorForRow(row_));
    // The row still owns the component it passes here. The model keeps it by returning the same
    // pointer; for any other answer the row deletes the old one itself and owns the new one.
    Component *kept = m->refreshComponentForRow(row_, selected_, custom_.get());
    if (kept != custom_.get()) {
        custom_.reset(kept);  // the model gave another component or none: the old one goes
    }
    if (custom_) {
        addAndMakeVisible(*custom_);
        custom_->setBounds(getLocalBounds());
    }
}

void IrregularListBox::RowComponent::performSelection(const MouseEvent &e, bool isMouseUp)
{
    // The selection changes before the model hears of the click, so its handler finds the list's
    // new selection.
    owner_.selectRowsBasedOnModifierKeys(row_, e.mods, isMouseUp);
    if (IrregularListBoxModel *m = owner_.getModel())
        m->listBoxItemClicked(row_, e);
}

void IrregularListBox::RowComponent::mouseMove(const MouseEvent &e)
{
    vorl::views::UiEventScope scope(vorl::views::UiEventKind::mouse);
    if (IrregularListBoxModel *m = owner_.getModel(); m && isEnabled())
        m->listBoxItemMouseMoved(row_, e);
}

void IrregularListBox::RowComponent::mouseExit(const MouseEvent &e)
{
    vorl::views::UiEventScope scope(vorl::views::UiEventKind::mouse);
    // Row -1 tells the model that the pointer is on this row no longer.
    if (IrregularListBoxModel *m = owner_.getModel(); m && isEnabled())
        m->listBoxItemMouseMoved(-1, e);
}

void IrregularListBox::RowComponent::mouseDown(const MouseEvent &e)
{
    vorl::views::UiEventScope scope(vorl::views::UiEventKind::mouse);
    // Cleared before the enabled check, so a press on a disabled row leaves nothing for the
    // release to act on.
    isDragging_ = isDraggingToScroll_ = selectRowOnMouseUp_ = false;
    if (!isEnabled())
        return;
    // While the viewport scrolls with a drag from any source, a press may start a scroll rather than a
    // selection: the release decides.
    const Viewport &vp = *owner_.getViewport();
    const bool wouldScroll = vp.getScrollOnDragMode() == Viewport::ScrollOnDragMode::all &&
                             (vp.canScrollVertically() || vp.canScrollHorizontally());
    // A press on a selected row waits for the release, so that several rows can be dragged
    // together: with rows 2 to 4 selected, a press on 3 keeps all three for mouseDrag, and only a
    // release without a drag selects by row 3.
    if (owner_.selectOnMouseDown_ && !selected_ && !wouldScroll)
        performSelection(e, false);
    else
        selectRowOnMouseUp_ = true;
}

void IrregularListBox::RowComponent::mouseDrag(const MouseEvent &e)
{
    vorl::views::UiEventScope scope(vorl::views::UiEventKind::mouse);
    IrregularListBoxModel *m = owner_.getModel();
    if (m && isEnabled() && e.mouseWasDraggedSinceMouseDown() && !isDragging_) {
        SparseSet<int> rows;
        // When selection waits for the release, the pressed row may not be selected yet; it is
        // then dragged alone, as the half-open range from row_ to row_ + 1.
        if (owner_.selectOnMouseDown_ || owner_.isRowSelected(row_))
            rows = owner_.getSelectedRows();
        else
            rows.addRange({row_, row_ + 1});
        if (!rows.isEmpty()) {
            const var description = m->getDragSourceDescription(rows);
            // A void or empty string description means the rows can't be dragged. isDragging_ then
            // stays false, so the release can still select and the next drag event asks the model
            // again.
            if (!(description.isVoid() || (description.isString() && description.toString().isEmpty()))) {
                isDragging_ = true;
                owner_.startDragAndDrop(e, rows, description, true);
            }
        }
    }
    // Once seen, scrolling is remembered until the next press, so a release after the scroll does
    // not select the row.
    if (!isDraggingToScroll_)
        isDraggingToScroll_ = owner_.getViewport()->isCurrentlyScrollingOnDrag();
}

void IrregularListBox::RowComponent::mouseUp(const MouseEvent &e)
{
    vorl::views::UiEventScope scope(vorl::views::UiEventKind::mouse);
    if (isEnabled() && selectRowOnMouseUp_ && !(isDragging_ || isDraggingToScroll_))
        performSelection(e, true);
}

void IrregularListBox::RowComponent::mouseDoubleClick(const MouseEvent &e)
{
    vorl::views::UiEventScope scope(vorl::views::UiEventKind::mouse);
    if (IrregularListBoxModel *m = owner_.getModel(); m && isEnabled())
        m->listBoxItemDoubleClicked(row_, e);
}

void IrregularListBox::RowComponent::paint(Graphics &g)
{
    vorl::views::UiEventScope scope(vorl::views::UiEventKind::paint);
    if (IrregularListBoxModel *m = owner_.getModel())
        m->paintListBoxItem(row_, g, getWidth(), getHeight(), selected_);
}

void IrregularListBox::RowComponent::resized()
{
    // A row can change size without an update() call, so the custom component is fitted here too.
    if (custom_)
        custom_->setBounds(getLocalBounds());
}

String IrregularListBox::RowComponent::getTooltip()
{
    IrregularListBoxModel *m = owner_.getModel();
    return m ? m->getTooltipForRow(row_) : String();
}

}  // namespace juce

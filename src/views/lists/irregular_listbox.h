// irregular_listbox.h: a scrolling list whose rows are each a whole number of lines high, asked row by
// row of its model: the console's list, where a one-line post sits next to a long dump. It keeps the
// toolkit list box's selection, keyboard, mouse and drag rules; only the row geometry differs.
#pragma once

#include <memory>

#include "views/lists/irregular_listbox_model.h"
#include "views/lists/row_heights.h"

namespace juce {

class IrregularListBox : public Component, public SettableTooltipClient {
public:
    // The toolkit list box's colour ids, so that a look-and-feel colours both alike.
    enum ColourIds { backgroundColourId = 0x1002800, outlineColourId = 0x1002810 };

    IrregularListBox(const String &name, IrregularListBoxModel *model);
    ~IrregularListBox() override;

    IrregularListBoxModel *getModel() const noexcept { return model_; }

    // Asks the model for its row count again. Rows below the previous last keep their line counts;
    // the previous last row (which may have grown) and any new ones are asked theirs.
    void updateContent();
    // The model's line counts changed other than by appending rows (a rebuild, a new font or width):
    // every row is asked again.
    void rowHeightsChanged();

    void setMultipleSelectionEnabled(bool enabled) noexcept { multipleSelection_ = enabled; }

    void selectRowInternal(int row, bool dontScroll, bool deselectOthersFirst, bool isMouseClick);
    void deselectAllRows();
    void deselectRow(int row);
    void selectRangeOfRows(int first, int last, bool dontScroll);
    void selectRowsBasedOnModifierKeys(int row, ModifierKeys mods, bool isMouseUpEvent);
    SparseSet<int> getSelectedRows() const { return selected_; }
    bool isRowSelected(int row) const { return selected_.contains(row); }
    int getLastRowSelected() const noexcept { return lastRowSelected_; }

    int getVisibleRowWidth() const noexcept;
    void scrollToEnsureRowIsOnscreen(int row);
    void setLineHeight(int height);
    int getLineHeight() const noexcept { return lineHeight_; }
    void repaintRow(int row);
    Viewport *getViewport() const noexcept;

    // Row geometry in the viewed component's pixels: top, height, and the first row whose bottom
    // reaches y (the last row when none does, -1 without rows).
    int getRowTop(int row) const;
    int getRowBottom(int row) const;
    int getRowHeight(int row) const;
    int getRowReaching(int y) const;

    void startDragAndDrop(const MouseEvent &e, const SparseSet<int> &rows, const var &description,
                          bool allowDraggingToOtherWindows);
    virtual ScaledImage createSnapshotOfRows(const SparseSet<int> &rows, int &x, int &y);

    void mouseMove(const MouseEvent &) override;
    void mouseExit(const MouseEvent &) override;
    void mouseUp(const MouseEvent &) override;
    void mouseWheelMove(const MouseEvent &, const MouseWheelDetails &) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void paint(Graphics &) override;
    void paintOverChildren(Graphics &) override;
    bool keyPressed(const KeyPress &) override;
    bool keyStateChanged(bool isKeyDown) override;
    void resized() override;
    void colourChanged() override;

    class ListViewport;
    class RowComponent;

private:
    friend class ListViewport;
    friend class RowComponent;

    IrregularListBoxModel *model_;
    std::unique_ptr<ListViewport> viewport_;
    SparseSet<int> selected_;
    vorl::views::RowHeights heights_;
    int totalItems_ = 0;
    int lineHeight_ = 22;
    int lastRowSelected_ = -1;
    bool multipleSelection_ = false;
    bool hasDoneInitialUpdate_ = false;
    // As the toolkit's list box has them by default; nothing here changes them.
    const int minimumRowWidth_ = 0;
    const int outlineThickness_ = 0;
    const bool alwaysFlipSelection_ = false;
    const bool selectOnMouseDown_ = true;

    JUCE_DECLARE_NON_COPYABLE(IrregularListBox)
};

}  // namespace juce

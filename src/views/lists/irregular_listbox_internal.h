// irregular_listbox_internal.h: the two parts of the irregular list box: the viewport that lays out a
// pool of row components over the rows on screen, and the row component that paints one row and
// turns the mouse on it into selection, clicks and drags.
#pragma once

#include <memory>
#include <vector>

#include "views/lists/irregular_listbox.h"

namespace juce {

class IrregularListBox::ListViewport : public Viewport {
public:
    explicit ListViewport(IrregularListBox &owner);
    ~ListViewport() override;

    void visibleAreaChanged(const Rectangle<int> &) override;
    void paint(Graphics &) override;
    bool keyPressed(const KeyPress &) override;

    void updateVisibleArea(bool makeSureItUpdatesContent);
    void updateContents();
    void selectRow(int row, bool dontScroll, int lastSelectedRow, int totalRows, bool isMouseClick);
    void scrollToEnsureRowIsOnscreen(int row);
    int calculateVisibleRows() const;

    RowComponent *getComponentForRowIfOnscreen(int row) const;
    int getFirstIndex() const noexcept { return firstIndex_; }

private:
    void scrollTo(int y) { setViewPosition(getViewPositionX(), y); }

    IrregularListBox &owner_;
    std::vector<std::unique_ptr<RowComponent>> rows_;
    int firstIndex_ = 0;
    int firstWholeIndex_ = 0;
    int lastWholeIndex_ = 0;
    bool hasUpdated_ = false;
};

class IrregularListBox::RowComponent : public Component, public TooltipClient {
public:
    explicit RowComponent(IrregularListBox &owner) : owner_(owner) {}
    ~RowComponent() override;

    void update(int row, bool selected);
    int getRow() const noexcept { return row_; }

    void mouseMove(const MouseEvent &) override;
    void mouseExit(const MouseEvent &) override;
    void mouseDown(const MouseEvent &) override;
    void mouseDrag(const MouseEvent &) override;
    void mouseUp(const MouseEvent &) override;
    void mouseDoubleClick(const MouseEvent &) override;
    void paint(Graphics &) override;
    void resized() override;
    String getTooltip() override;

private:
    void performSelection(const MouseEvent &, bool isMouseUp);

    IrregularListBox &owner_;
    std::unique_ptr<Component> custom_;
    int row_ = -1;
    bool selected_ = false;
    bool isDragging_ = false;
    bool isDraggingToScroll_ = false;
    bool selectRowOnMouseUp_ = false;
};

}  // namespace juce

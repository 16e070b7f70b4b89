// irregular_listbox_model.h: what an irregular list box asks of the rows it shows. Beside the toolkit
// list box model's questions it asks how many lines each row takes, tells where the mouse moves and
// lets the model paint the area below the last row.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce {

class IrregularListBoxModel {
public:
    virtual ~IrregularListBoxModel() = default;

    virtual int getNumRows() = 0;
    // Also asked for indexes outside the rows (-1 for an empty list, the row after the last when
    // scrolling to the end), which take no lines.
    virtual int getLinesForRow(int /*row*/) { return 1; }
    virtual void paintListBoxItem(int row, Graphics &g, int width, int height, bool selected) = 0;
    virtual Component *refreshComponentForRow(int /*row*/, bool /*selected*/, Component * /*existing*/)
    {
        return nullptr;
    }
    virtual void listBoxItemClicked(int /*row*/, const MouseEvent &) {}
    virtual void listBoxItemDoubleClicked(int /*row*/, const MouseEvent &) {}
    virtual void listBoxItemMouseMoved(int /*row*/, const MouseEvent &) {}
    virtual void backgroundClicked(const MouseEvent &) {}
    virtual void selectedRowsChanged(int /*lastRowSelected*/) {}
    virtual void deleteKeyPressed(int /*lastRowSelected*/) {}
    virtual void returnKeyPressed(int /*lastRowSelected*/) {}
    virtual void listWasScrolled() {}
    virtual var getDragSourceDescription(const SparseSet<int> & /*rows*/) { return {}; }
    virtual String getTooltipForRow(int /*row*/) { return {}; }
    virtual MouseCursor getMouseCursorForRow(int /*row*/) { return MouseCursor::NormalCursor; }
    virtual void paintBackground(Graphics &, int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
};

}  // namespace juce

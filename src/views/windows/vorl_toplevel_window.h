// vorl_toplevel_window.h: the toolkit window behind a window object ("jwind"): a document window that
// shows its owner's component, titled after the owner and placed at the owner's window rectangle. On
// this platform the toolkit draws the title bar and border itself, so that windows look the same with
// any window manager or none. It is made hidden; the window object shows and hides it.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/object.h"

struct _jwind;

namespace vorl::views {

class VorlTopLevelWindow final : public juce::DocumentWindow {
public:
    // Placed, titled and put on the desktop, not shown.
    VorlTopLevelWindow(_jwind *window, object *owner);
    ~VorlTopLevelWindow() override;

    // Shows the owner's component ("getcomponent") at the window's size, in front and active.
    void makeVisible();
    // Hides the window and lets go of its content.
    void makeInvisible();
    // The window's name follows the owner's "title".
    void updateTitle();
    // The window bounds that give the content these bounds.
    juce::Rectangle<int> getBoundsForContentComponentBounds(juce::Rectangle<int> content) const;
    // The content's bounds on the screen for window bounds; the inverse of the above.
    juce::Rectangle<int> getContentBoundsForWindowBounds(juce::Rectangle<int> window) const;
    _jwind *getWindowObject() const { return window; }

    // The close button runs the window object's close after the click has been handled, since the
    // close may delete this window.
    void closeButtonPressed() override;
    void moved() override;
    void paint(juce::Graphics &) override {}
    // A key press that nothing inside the window took is the shortcut of a menu command, when the
    // application's bar has one for it.
    bool keyPressed(const juce::KeyPress &key) override;

    // How many of these windows are visible now.
    static int visibleCount();

private:
    void place();
    void releaseCascadeSlot();

    _jwind *window;
    object *owner;
    juce::ComponentBoundsConstrainer constrainer;
    int cascadeSlot = -1;
};

}  // namespace vorl::views

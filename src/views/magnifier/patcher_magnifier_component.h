// patcher_magnifier_component.h: the magnifier's round floating window. It holds a second view of the
// patcher under the mouse (the floating view) inside a circular lens and keeps it centred, at twice the
// size, on the canvas point under the pointer while the pointer moves over patcher windows; the corner
// button's menu chooses whether it follows always or only while Option is held.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "graphics/context/kept_coverage.h"
#include "vorl/object.h"

namespace vorl::views {

class ClippedToPathComponent;
class PatcherComponent;

class SettingsButtonListener {
public:
    virtual ~SettingsButtonListener() = default;
    virtual void settingsButtonClicked() = 0;
};

// The corner button: a small triangle that opens the magnifier's menu.
class SettingsButtonComponent : public juce::Component {
public:
    explicit SettingsButtonComponent(SettingsButtonListener &l) : listener(l) {}
    void mouseDown(const juce::MouseEvent &) override { listener.settingsButtonClicked(); }
    void paint(juce::Graphics &g) override;

private:
    SettingsButtonListener &listener;
};

class PatcherMagnifierComponent : public juce::Component, public SettingsButtonListener, private juce::Timer {
public:
    // The modes of the settings menu.
    enum Mode { underCursor = 1, underCursorWithOption = 2 };

    explicit PatcherMagnifierComponent(object *magnifier);
    ~PatcherMagnifierComponent() override;

    // Shows the magnifier where it was last (centred on the main display the first time) and follows
    // the pointer, or hides it and lets the floating view go.
    void toggle();
    // Magnifies the patcher under the screen point, centred on it.
    void updateWithScreenPosition(juce::Point<int> screen);
    // Lets the floating view go and empties the lens.
    void releaseFloatingView();
    // A view that goes: the floating one frees itself and is only forgotten; when the source view goes,
    // the floating view is let go on the next pass of the message loop, by when a patcher freed with
    // both views has freed the floating view as well.
    void viewFreed(object *view);
    // Copies the attribute between the two views, from the source view or to it.
    void synchronizeAttr(symbol *name, bool fromSource);

    void setMode(Mode m) { mode = m; }
    Mode getMode() const { return mode; }
    object *getSourceView() const { return sourceView; }
    object *getFloatingView() const { return floatingView; }
    // Where the window was when last hidden; (0, 0) before.
    static juce::Point<int> getLastPosition();

    void mouseMove(const juce::MouseEvent &e) override;
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;
    void resized() override;
    void settingsButtonClicked() override;

private:
    // The outermost patcher component holding the deepest component under the screen point in the
    // desktop's windows from the front, passing over the magnifier and what it shows; null when that
    // component lies in none.
    PatcherComponent *findPatcherAt(juce::Point<int> screen) const;
    // Whether the view may be magnified: not the floating view, an owner that allows it, a toolbar.
    bool mayMagnify(object *view) const;
    void createPatcherview();
    void centerMagnifierOnPosition(juce::Point<int> screen);
    bool follows(const juce::MouseEvent &e) const;
    // Hides the window while the application is not the front one, and shows it again after.
    void timerCallback() override;

    object *magnifier;
    Mode mode = underCursor;
    std::unique_ptr<SettingsButtonComponent> settingsButton;
    std::unique_ptr<ClippedToPathComponent> contentHolder;
    static constexpr int borderWidth = 5;
    graphics::KeptOutline cornerShape;
    juce::Path lens;
    graphics::KeptOutline cornerOutline;  // the corner stroked with the border
    juce::Point<int> positionAtDragStart;
    PatcherComponent *magnified = nullptr;
    object *sourceView = nullptr;
    object *floatingView = nullptr;
    bool menuOpen = false;
    bool ignoreDrag = false;
};

}  // namespace vorl::views

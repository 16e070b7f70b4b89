// patcher_toolbar_listeners.h: the two mouse listeners of a toolbar: one over the whole frame that slides
// an unpinned toolbar in 150 ms after the mouse comes near its edge and out 400 ms after it leaves, and
// one over the toolbar and its items that opens the edit menu on a right-click or Control-click.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

class PatcherToolbarComponent;

class PatcherToolbarPatcherComponentMouseListener : public juce::MouseListener,
                                                    public juce::ComponentListener,
                                                    private juce::Timer {
public:
    static constexpr int kShowMilliseconds = 150;
    static constexpr int kHideMilliseconds = 400;

    // Listens to the toolbar's frame (and everything in it) until deleted.
    explicit PatcherToolbarPatcherComponentMouseListener(PatcherToolbarComponent &toolbar);
    ~PatcherToolbarPatcherComponentMouseListener() override;

    void mouseMove(const juce::MouseEvent &e) override;
    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void componentMovedOrResized(juce::Component &component, bool wasMoved, bool wasResized) override;
    void timerCallback() override;

private:
    void track(const juce::MouseEvent &e);
    void noteMouseOver(const juce::MouseEvent &e);

    PatcherToolbarComponent &toolbar;
    bool showPending = false;
};

class PatcherToolbarEditorMouseListener : public juce::MouseListener {
public:
    explicit PatcherToolbarEditorMouseListener(PatcherToolbarComponent &owner) : toolbar(owner) {}
    void mouseDown(const juce::MouseEvent &e) override;

private:
    PatcherToolbarComponent &toolbar;
};

}  // namespace vorl::views

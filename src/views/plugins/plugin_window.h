// plugin_window.h: the window in which a plug-in host object shows its plug-in's editor: a document
// window on a light-blue ground with a native title bar, minimise and close buttons, first 400 by 300
// at (100, 100) and then the editor's size, resizable when the editor is. A floating one is a
// floating panel kept above the other windows. Becoming the active window it tells the global object
// "vorl"; its close button tells the host ("notifyclose") and deletes the window with its editor.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "vorl/object.h"

namespace vorl::views {

class PluginWindow final : public juce::DocumentWindow {
public:
    PluginWindow(juce::AudioProcessorEditor *editor, object *owner, const juce::String &title, bool floating);
    ~PluginWindow() override;

    // Set before the window is hidden and deleted, so that it no longer claims to be active.
    void markClosing() { closing_ = true; }
    bool isFloating() const { return floating_; }

    void activeWindowStatusChanged() override;
    int getDesktopWindowStyleFlags() const override;
    void closeButtonPressed() override;

private:
    // Bounds of the window are those its editor accepts, with the window's border and frame around it
    // (the toolkit here has no bordered constrainer of its own: checking and resizing are passed on).
    class DecoratorConstrainer final : public juce::ComponentBoundsConstrainer {
    public:
        explicit DecoratorConstrainer(PluginWindow &window) : window_(window) {}
        void checkBounds(juce::Rectangle<int> &bounds, const juce::Rectangle<int> &previous,
                         const juce::Rectangle<int> &limits, bool top, bool left, bool bottom, bool right) override;
        void resizeStart() override;
        void resizeEnd() override;
        juce::ComponentBoundsConstrainer *getWrappedConstrainer() const;
        juce::BorderSize<int> getAdditionalBorder() const;

    private:
        PluginWindow &window_;
    };

    // Gives each native window the toolkit makes the floating kind when the window floats.
    class PeerStyleWatcher final : public juce::ComponentMovementWatcher {
    public:
        explicit PeerStyleWatcher(PluginWindow &window) : juce::ComponentMovementWatcher(&window), window_(window) {}
        void componentPeerChanged() override;
        void componentMovedOrResized(bool, bool) override {}
        void componentVisibilityChanged() override {}

    private:
        PluginWindow &window_;
    };

    object *owner_;
    bool closing_ = false;
    bool floating_;
    DecoratorConstrainer constrainer_{*this};
    PeerStyleWatcher watcher_{*this};
};

}  // namespace vorl::views

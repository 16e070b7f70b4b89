// toolbar_debug_menu.h: the debugging button of the toolbar ("toolbardebug"): its icon is lit while the
// patcher's message debugger or illustration mode is on, and breathes in illustration mode; its menu
// switches the two modes and, while the debugger holds a message, steps, continues, pauses, aborts or
// drops the held events.
#pragma once

#include <memory>

#include "views/controls/toolbar_menu_component.h"

namespace vorl::views {

class ToolbarDebugMenuComponent : public ToolbarMenuComponent, private juce::Timer {
public:
    static constexpr int kBreathMilliseconds = 200;
    static constexpr int kBreathSteps = 16;
    // The icon's opacity at each step of a breath.
    static const float illustrationCycle[kBreathSteps];

    // What the menu built last offers.
    enum MenuKind { plainMenu = 0, debuggingMenu = 1, illustrationMenu = 2 };

    ToolbarDebugMenuComponent(PatcherToolbarItemComponent *item, object *owner, t_jcontrol *control,
                              object *debuggedView);
    ~ToolbarDebugMenuComponent() override;

    // The patcher's "tracing": 0 none, 1 the message debugger, 2 illustration mode.
    long getTracing() const;
    // The list for the mode, by whether the debugger holds a message now.
    void buildMenu(long tracing);
    int getMenuKind() const { return menuKind; }
    float getAlpha() const { return alpha; }
    bool isBreathing() const { return isTimerRunning(); }
    // The patcher's mode changed: illustration mode starts the breathing, any other stops it.
    void tracingChanged();

    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void mouseDown(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;
    void itemSelected() override;
    // One step of the breath.
    void timerCallback() override;

private:
    void addPendingEventsItem();

    std::unique_ptr<juce::Drawable> traceIcon;
    object *patcher;
    object *patcherView;
    float alpha = 1.0f;
    int step = 0;
    int menuKind = plainMenu;
};

}  // namespace vorl::views

// Registers the control class in the "nobox" namespace.
void toolbardebug_initclass();

// window_bar.h: what each top-level window holds of the menus: a bar showing the application's menu
// model while there is one, and a key listener that runs the command whose shortcut was typed (Ctrl
// standing for Command). The toolkit's bar does not say when a menu closed or whether an item was
// chosen; this bar tells the model both before the chosen item is run.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "desktop/menus/menubar_model.h"

namespace vorl::desktop::menus {

class WindowMenuBar final : public juce::MenuBarComponent {
public:
    WindowMenuBar();
    void handleCommandMessage(int id) override;

private:
    BarWatch watch_;
};

class ShortcutKeys final : public juce::KeyListener {
public:
    // Runs the command of a typed shortcut of the application's bar: whether there was one.
    bool keyPressed(const juce::KeyPress &press, juce::Component *origin) override;
};

}  // namespace vorl::desktop::menus

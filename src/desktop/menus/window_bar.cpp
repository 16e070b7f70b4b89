// window_bar.cpp: the window's menu bar and shortcut listener over the application's one model.
#include "desktop/menus/window_bar.h"

namespace vorl::desktop::menus {

// Keeps a window's bar on the application's current menu model and turns typed shortcuts into item
// selections on that same model.
WindowMenuBar::WindowMenuBar()
    : juce::MenuBarComponent(main_bar()), watch_([this](VorlMenuModel *shown) { setModel(shown); })
{
}

void WindowMenuBar::handleCommandMessage(int id)
{
    // With no model to tell, the toolkit's own handling below still runs.
    if (auto *shown = dynamic_cast<VorlMenuModel *>(getModel())) {
        shown->menuClosed();
        shown->menuItemChosenAsynchronously(id != 0);
    }
    juce::MenuBarComponent::handleCommandMessage(id);
}

bool ShortcutKeys::keyPressed(const juce::KeyPress &press, juce::Component *)
{
    VorlMenuModel *model = main_bar();
    const long id = model ? model->command_for(press) : 0;
    // Returning false leaves the key press to other handlers.
    if (!id)
        return false;
    model->menuItemSelected(static_cast<int>(id), -1);
    return true;
}

}  // namespace vorl::desktop::menus

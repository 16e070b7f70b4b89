// menubar_model.h: the menu bar of the application as the toolkit sees it: one model shows the
// top-level native menus (the application menu first, as "Vorl"), turns a native menu into a toolkit
// popup menu each time it opens, keeps the key presses of command ids and hands chosen items to the
// command dispatch. Windows show the model that is the application's bar; context menus use the same
// conversion without command items.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <unordered_set>
#include <memory>
#include <vector>

#include "vorl/menu.h"

namespace vorl::desktop::menus {

// The most top-level menus a bar holds; more are refused with a log line.
inline constexpr size_t max_bar_menus = 100;
// The ids given to items without an id as they are shown; never dispatched as commands.
inline constexpr int first_placeholder_id = 3000;

class VorlMenuModel final : public juce::MenuBarModel,
                            public juce::ApplicationCommandTarget,
                            public juce::FocusChangeListener,
                            public juce::DeletedAtShutdown {
public:
    VorlMenuModel();
    ~VorlMenuModel() override;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex(int index, const juce::String &name) override;
    void menuItemSelected(int id, int top_level_index) override;
    void menuBarActivated(bool) override {}
    // What the toolkit's bar does not tell: our bar component calls these.
    void menuItemHighlighted(int id);
    void menuClosed();
    void menuItemChosenAsynchronously(bool chosen);
    void handleAsyncUpdate() override;

    juce::ApplicationCommandTarget *getNextCommandTarget() override { return nullptr; }
    void getAllCommands(juce::Array<juce::CommandID> &commands) override;
    void getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo &info) override;
    // Chosen commands run through menuItemSelected, so the toolkit's own invocation has nothing to do.
    bool perform(const InvocationInfo &) override { return true; }
    void globalFocusChanged(juce::Component *) override {}

    // A top-level menu; "<apple>" becomes the application menu.
    void insert(t_jm *menu);
    void defineKeyPress(long id, long kind, long key, long modifiers, long fkey);
    // The key press of a command id, or null.
    const juce::KeyPress *key_press(long id) const;
    // The id whose key press this is, or 0.
    long command_for(const juce::KeyPress &press) const;
    // The native menu as a toolkit menu; for a popup no item becomes a command item. Submenus deeper
    // than the nesting limit, and items past the shown-item limit, are left out.
    juce::PopupMenu convert(const t_jm &menu, bool for_popup);
    void register_commands();
    // The toolkit's command manager, made on first use (a menu converted for the bar, its commands
    // registered or asked for): making it makes the toolkit's desktop, which a start without windows
    // does without.
    juce::ApplicationCommandManager &command_manager();
    // Tells the bar that command states changed; nothing to tell before the manager exists.
    void command_status_changed();
    t_jm *application_menu() const { return application_menu_; }
    const std::vector<t_jm *> &menus() const { return menus_; }

private:
    // The menu shown at a bar index: the application menu first when there is one.
    t_jm *menu_at(int index) const;
    void add_ids(const t_jm &menu);
    juce::PopupMenu convert(const t_jm &menu, bool for_popup, int depth, size_t &left);

    std::vector<juce::CommandID> ids_;
    std::unordered_set<juce::CommandID> id_set_;
    std::vector<t_jm *> menus_;
    t_jm *application_menu_ = nullptr;
    const void *current_item_ = nullptr;
    bool current_enabled_ = true, current_checked_ = false;
    std::map<long, juce::KeyPress> key_presses_;
    std::unique_ptr<juce::ApplicationCommandManager> manager_;
};

// The model the windows show (the application's bar), else null.
VorlMenuModel *main_bar();
// Hears, while it exists, which model becomes the application's bar (null: none); each window's bar
// component holds one.
class BarWatch {
public:
    explicit BarWatch(std::function<void(VorlMenuModel *)> changed);
    ~BarWatch();
    BarWatch(const BarWatch &) = delete;
    BarWatch &operator=(const BarWatch &) = delete;

private:
    friend void tell_bar_changed();
    std::function<void(VorlMenuModel *)> changed_;
};
void tell_bar_changed();

}  // namespace vorl::desktop::menus

// The native menu layer under the system menu functions.
using t_vorlmenumodel = vorl::desktop::menus::VorlMenuModel;
t_vorlmenumodel *jm_getbar();
void jm_setbar(t_vorlmenumodel *model);
void jm_insertmenu(t_jm *menu, long position);
void jm_destroybar(t_vorlmenumodel *model);
void jm_shutdown();
void jm_update();
void jm_setshortcut(t_jm *menu, long id, long kind, long key, long modifiers, long fkey);
long jm_popup(t_jm *menu, void *view, long x, long y, long index);
void jm_setmainmacmenu(t_vorlmenumodel *model);

// The application's side of the system menu layer.
void sysmenu_init();
void sysmenu_shutdown();
t_vorlmenumodel *sysmenu_getbar();
void sysmenu_setbar(t_vorlmenumodel *bar);
void sysmenu_clearbar();
void sysmenu_destroybar(t_vorlmenumodel *bar);

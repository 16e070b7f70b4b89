// menubar_model.cpp: the application's menu bar model, the conversion of native menus into toolkit
// menus as they open, the key presses of command ids, and the native layer's bar functions over them.
#include "desktop/menus/menubar_model.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "desktop/desktop.h"
#include "desktop/menus/jm.h"
#include "logging/vorllog.h"
#include "vorl/attribute.h"
#include "vorl/eventcontext.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::desktop::menus {

namespace {

// The model that menus and shortcuts are added to, made on demand by current(). s_main is the one
// the windows show; jm_setbar makes both the same.
VorlMenuModel *s_current = nullptr;
VorlMenuModel *s_main = nullptr;
// Set while the global object prepares a menu: its state changes then need no refresh of the bar.
bool s_updating = false;
int s_next_placeholder = first_placeholder_id;
// Borrowed pointers: a BarWatch enters itself when constructed and leaves when destroyed.
std::vector<BarWatch *> s_watches;

constexpr const char *application_menu_title = "<apple>";
constexpr const char *application_menu_shown = "Vorl";

// The user-interface event context a menu choice and a bar update run in.
class CommandScope {
public:
    explicit CommandScope(int64_t variant) { eventcontext_begin(2, variant, 0, nullptr); }
    ~CommandScope() { eventcontext_end_checked(); }
    CommandScope(const CommandScope &) = delete;
    CommandScope &operator=(const CommandScope &) = delete;
};

object *global_object() { return static_cast<object *>(gensym("vorl")->thing); }

object *active_window()
{
    object *vorl = global_object();
    return vorl ? object_attr_getobj(vorl, gensym("activewindow")) : nullptr;
}

// The global object enables and updates the commands of the menu for the front window.
void prepare(t_jm *menu)
{
    if (object *vorl = global_object()) {
        // The old value is put back rather than false, so a menu prepared while another is being
        // prepared does not end the outer suppression early.
        const bool was = std::exchange(s_updating, true);
        object_method(vorl, gensym("updatemenu"), menu);
        s_updating = was;
    }
}

VorlMenuModel &current()
{
    // The pointer is cleared by the model's destructor, so a later call after a shutdown makes a
    // new model.
    if (!s_current)
        s_current = new VorlMenuModel();
    return *s_current;
}

}  // namespace

BarWatch::BarWatch(std::function<void(VorlMenuModel *)> changed) : changed_(std::move(changed))
{
    s_watches.push_back(this);
}

BarWatch::~BarWatch() { std::erase(s_watches, this); }

// A watch may take others away as it hears (a window dropping its bar component): those gone meanwhile
// are not told.
void tell_bar_changed()
{
    // Iterates over a copy, so watches may come and go during the round; one added meanwhile waits
    // for the next change. s_main is read again for each call, so if a watch changes the bar,
    // those after it hear the newer model.
    for (BarWatch *watch : std::vector<BarWatch *>(s_watches))
        if (std::find(s_watches.begin(), s_watches.end(), watch) != s_watches.end())
            watch->changed_(s_main);
}

VorlMenuModel::VorlMenuModel() = default;

VorlMenuModel::~VorlMenuModel()
{
    // The manager is a member and is destroyed before the MenuBarModel base, which listens to it.
    // The base must let go here, while the manager still exists.
    if (manager_)
        setApplicationCommandManagerToWatch(nullptr);
    if (s_current == this)
        s_current = nullptr;
    if (s_main == this) {
        // Cleared before the watches are told, so they hear null and not the model being
        // destroyed.
        s_main = nullptr;
        tell_bar_changed();
    }
}

// Maps a bar index to a menu in the order getMenuBarNames lists them. With an application menu,
// index 0 is that menu and index 1 is menus_[0]; without one, index 0 is menus_[0]. An index out
// of range gives null.
t_jm *VorlMenuModel::menu_at(int index) const
{
    if (application_menu_) {
        if (index == 0)
            return application_menu_;
        --index;
    }
    return index >= 0 && index < static_cast<int>(menus_.size()) ? menus_[static_cast<size_t>(index)] : nullptr;
}

juce::StringArray VorlMenuModel::getMenuBarNames()
{
    juce::StringArray names;
    if (application_menu_)
        names.add(application_menu_shown);
    for (const t_jm *menu : menus_)
        names.add(juce::String::fromUTF8(menu->title.c_str()));
    return names;
}

juce::PopupMenu VorlMenuModel::getMenuForIndex(int index, const juce::String &)
{
    t_jm *menu = menu_at(index);
    if (!menu)
        return {};
    // Must come before the conversion, which copies the enabled and checked states that the global
    // object sets here.
    prepare(menu);
    return convert(*menu, false);
}

void VorlMenuModel::menuItemSelected(int id, int)
{
    const CommandScope scope(256);
    jmenu_process(id, active_window());
    // The command may have changed the state of others, so the bar is refreshed after the
    // dispatch, within the same event context.
    jm_update();
}

void VorlMenuModel::menuItemHighlighted(int id) { jmenu_showcmdclue(id); }

// There is no clue window to clear yet.
void VorlMenuModel::menuClosed() {}

void VorlMenuModel::menuItemChosenAsynchronously(bool chosen)
{
    const CommandScope scope(256);
    jmenu_inhibitupdates(chosen);
}

void VorlMenuModel::handleAsyncUpdate()
{
    const CommandScope scope(257);
    juce::MenuBarModel::handleAsyncUpdate();
}

void VorlMenuModel::getAllCommands(juce::Array<juce::CommandID> &commands)
{
    for (const juce::CommandID id : ids_)
        commands.add(id);
}

void VorlMenuModel::getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo &info)
{
    info.setInfo("a command", "useful", "action", 0);
    if (const juce::KeyPress *press = key_press(id))
        info.addDefaultKeypress(press->getKeyCode(), press->getModifiers());
    // The state is known only while convert adds an item. At other times, such as bulk
    // registration, a command is reported as active and unticked.
    info.setActive(!current_item_ || current_enabled_);
    info.setTicked(current_item_ && current_checked_);
}

void VorlMenuModel::insert(t_jm *menu)
{
    // The application menu is held apart from menus_ and does not count toward the limit. The
    // menus are borrowed, not owned.
    if (std::string_view(menu->title) == application_menu_title) {
        application_menu_ = menu;
    } else if (menus_.size() >= max_bar_menus) {
        vorllogger_log(nullptr, VORLLOG_WARN, "menu bar: more than %zu menus, \"%s\" left out", max_bar_menus,
                       menu->title.c_str());
        // A menu that is left out also contributes no command ids, since add_ids is not reached.
        return;
    } else {
        menus_.push_back(menu);
    }
    add_ids(*menu);
}

// Each menu once, however many places show it.
void VorlMenuModel::add_ids(const t_jm &menu)
{
    // An explicit stack replaces recursion, and the set of seen menus ends the walk even if a
    // submenu leads back to a menu above it.
    std::vector<const t_jm *> left{&menu};
    std::unordered_set<const t_jm *> seen;
    while (!left.empty()) {
        const t_jm *at = left.back();
        left.pop_back();
        if (!seen.insert(at).second)
            continue;
        for (const t_jm::Item &item : at->items) {
            // An item with an id counts as a command, and its submenu, if it has one, is not
            // searched. The id set keeps an id used in several menus from being listed twice.
            if (item.id != 0) {
                const auto id = static_cast<juce::CommandID>(item.id);
                if (id_set_.insert(id).second)
                    ids_.push_back(id);
            } else if (item.submenu) {
                left.push_back(item.submenu);
            }
        }
    }
}

void VorlMenuModel::defineKeyPress(long id, long kind, long key, long modifiers, long fkey)
{
    // The first key press defined for an id stays; later definitions are ignored.
    if (key_presses_.count(id))
        return;
    // Letters are folded to lower case so that command_for can match them. The range test is
    // needed because isalpha is defined only for unsigned char values and EOF. Kind 1, key 'S' and
    // modifiers 1 end up as 's' with shift and command.
    if (kind == 1 && key >= 0 && key < 256 && std::isalpha(static_cast<int>(key)))
        key = std::tolower(static_cast<int>(key));
    int flags = 0;
    if (modifiers & 1)
        flags |= juce::ModifierKeys::shiftModifier;
    if (modifiers & 2)
        flags |= juce::ModifierKeys::altModifier;
    if (modifiers & 4)
        flags |= juce::ModifierKeys::ctrlModifier;
    if (kind == 1)
        flags |= juce::ModifierKeys::commandModifier;
    // The shortcut record's "del" (key 9, shown with the delete-left glyph) is the key that deletes to the
    // left, not the tab key that shares its code.
    constexpr long kDeleteLeft = 9;
    // Kind 2 is a function key and ignores key: fkey 5 gives F1Key + 4, which is F5, so fkey
    // counts from 1.
    const int code = kind == 2          ? juce::KeyPress::F1Key + static_cast<int>(fkey) - 1
                     : key == kDeleteLeft ? juce::KeyPress::backspaceKey
                                          : static_cast<int>(key);
    key_presses_.emplace(id, juce::KeyPress(code, juce::ModifierKeys(flags), static_cast<juce::juce_wchar>(code)));
}

const juce::KeyPress *VorlMenuModel::key_press(long id) const
{
    const auto found = key_presses_.find(id);
    return found == key_presses_.end() ? nullptr : &found->second;
}

// Letters are kept lower case; the toolkit may report them in either case.
long VorlMenuModel::command_for(const juce::KeyPress &press) const
{
    int code = press.getKeyCode();
    if (code >= 0 && code < 256 && std::isalpha(code))
        code = std::tolower(code);
    // The map is ordered by id, so when two commands share a key press the lower id answers. Mouse
    // buttons are masked out so that a button held during the key press does not prevent a match.
    for (const auto &[id, defined] : key_presses_)
        if (defined.getKeyCode() == code &&
            defined.getModifiers().withoutMouseButtons() == press.getModifiers().withoutMouseButtons())
            return id;
    return 0;
}

juce::ApplicationCommandManager &VorlMenuModel::command_manager()
{
    if (!manager_) {
        manager_ = std::make_unique<juce::ApplicationCommandManager>();
        // Makes this model the place where the manager looks for commands; the next line makes the
        // menu bar model react when the manager reports a status change.
        manager_->setFirstCommandTarget(this);
        setApplicationCommandManagerToWatch(manager_.get());
    }
    return *manager_;
}

void VorlMenuModel::command_status_changed()
{
    if (manager_)
        manager_->commandStatusChanged();
}

// The manager calls back into getAllCommands for the ids and getCommandInfo for their key presses,
// so menus and shortcuts should be in place first. Commands that come later are registered one by
// one in convert.
void VorlMenuModel::register_commands() { command_manager().registerAllCommandsForTarget(this); }

juce::PopupMenu VorlMenuModel::convert(const t_jm &menu, bool for_popup)
{
    // One budget for the whole tree, passed by reference through the nested calls. If 3 are left
    // at a submenu with two items, the submenu and its items use them up and nothing after it is
    // shown.
    size_t left = kShownItemLimit;
    return convert(menu, for_popup, 0, left);
}

juce::PopupMenu VorlMenuModel::convert(const t_jm &menu, bool for_popup, int depth, size_t &left)
{
    juce::PopupMenu shown;
    for (const t_jm::Item &item : menu.items) {
        if (left == 0)
            break;
        --left;
        const juce::String text = juce::String::fromUTF8(item.text.c_str());
        if (item.submenu) {
            // At the nesting limit the entry is still added, but with an empty popup behind it.
            // This also bounds the recursion for menus that contain themselves.
            const juce::PopupMenu inner =
                depth < kSubmenuNestingLimit ? convert(*item.submenu, for_popup, depth + 1, left) : juce::PopupMenu();
            shown.addSubMenu(text, inner, item.enabled, nullptr, item.checked);
        } else if (item.is_separator()) {
            shown.addSeparator();
        } else if (item.header) {
            shown.addSectionHeader(text);
        } else if (!for_popup && item.id != 0 && key_press(item.id)) {
            const auto id = static_cast<juce::CommandID>(item.id);
            // The toolkit asks for the command's state while the item is added.
            current_item_ = &item;
            current_enabled_ = item.enabled;
            current_checked_ = item.checked;
            juce::ApplicationCommandManager &commands = command_manager();
            // addCommandItem adds nothing for an id the manager does not know, so a command that
            // came after the last bulk registration is registered now. getCommandInfo reads the
            // current item's state, which is why that is set first.
            if (!commands.getCommandForID(id)) {
                juce::ApplicationCommandInfo info(id);
                getCommandInfo(id, info);
                commands.registerCommand(info);
            }
            shown.addCommandItem(&commands, id, text);
            // Ends the span in which getCommandInfo answers for this item; later queries get the
            // default state again.
            current_item_ = nullptr;
        } else {
            // The toolkit reserves id 0 for a menu closed without a choice, so an item without an
            // id gets the next number from a counter that runs on across conversions.
            const int id = item.id != 0 ? static_cast<int>(item.id) : s_next_placeholder++;
            shown.addItem(id, text, item.enabled, item.checked);
        }
    }
    return shown;
}

VorlMenuModel *main_bar() { return s_main; }


}  // namespace vorl::desktop::menus

using vorl::desktop::menus::VorlMenuModel;

// Gives the shown bar if there is one, else the model under construction, which is made if needed,
// so the result is not null.
VorlMenuModel *jm_getbar()
{
    using namespace vorl::desktop::menus;
    return s_main ? s_main : &current();
}

void jm_setmainmacmenu(VorlMenuModel *model)
{
    using namespace vorl::desktop::menus;
    s_main = model;
    tell_bar_changed();
}

void jm_setbar(VorlMenuModel *model)
{
    using namespace vorl::desktop::menus;
    if (!model) {
        jm_setmainmacmenu(nullptr);
        // The model is let go but not deleted; jm_destroybar does that.
        s_current = nullptr;
        return;
    }
    // When the bar changes from one model to another, the watches first hear null for the old one
    // and then the new model.
    if (s_current && s_current != model && s_main == s_current)
        jm_setmainmacmenu(nullptr);
    // Registered before the watches hear of the model, so a window that shows it at once finds its
    // commands known.
    model->register_commands();
    jm_setmainmacmenu(model);
    s_current = model;
}

void jm_insertmenu(t_jm *menu, long position)
{
    // A position of -1 keeps the menu out of the bar. Other positions are not used: menus appear
    // in the order of insertion.
    if (menu && position != -1)
        vorl::desktop::menus::current().insert(menu);
}

void jm_destroybar(VorlMenuModel *model)
{
    using namespace vorl::desktop::menus;
    if (!model)
        return;
    // The watches let go of the model before it is deleted. The destructor then finds s_main
    // already cleared and does not tell them a second time.
    if (s_main == model)
        jm_setmainmacmenu(nullptr);
    delete model;
}

// Reads s_current directly, because current() would make a model just to destroy it; with none,
// jm_destroybar returns at once.
void jm_shutdown() { jm_destroybar(vorl::desktop::menus::s_current); }

void jm_update()
{
    using namespace vorl::desktop::menus;
    // Does nothing while prepare runs, and does not create a model merely to refresh it.
    if (!s_updating && s_current)
        s_current->command_status_changed();
}

void jm_setshortcut(t_jm *, long id, long kind, long key, long modifiers, long fkey)
{
    vorl::desktop::menus::current().defineKeyPress(id, kind, key, modifiers, fkey);
}

// Returns the chosen id, or 0 for no menu or no choice. As in getMenuForIndex, the menu is
// prepared before it is converted; here its items do not become command items, so the caller gets
// the id back and dispatches it.
long jm_popup(t_jm *menu, void *view, long, long, long)
{
    using namespace vorl::desktop::menus;
    if (!menu)
        return 0;
    VorlMenuModel &model = current();
    prepare(menu);
    model.register_commands();
    juce::PopupMenu shown = model.convert(*menu, true);
    long chosen = 0;
    cocoa_utils_popup(&shown, view, &chosen);
    return chosen;
}

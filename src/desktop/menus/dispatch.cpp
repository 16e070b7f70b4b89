// dispatch.cpp: running a chosen command item: finding its receiver (the global object, the window, the
// window's owner or whatever is bound to the target's name) and sending the command's message, and the
// "updatecommand" protocol through which receivers enable the items of their commands.
#include <string>

#include "desktop/bounded_text.h"
#include "desktop/menus/jm.h"
#include "desktop/menus/menus_internal.h"
#include "kernel/base/method_cast.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

using namespace vorl::desktop;
using namespace vorl::desktop::menus;

namespace {

// The kind and code of the event context around a dispatched menu command.
constexpr int64_t menu_command_context = 2;
constexpr int64_t menu_command_code = 256;

// What the window's "getassoc" answers: its patcher view or owner.
object *window_owner(object *window)
{
    method fn = window ? zgetfn(window, _common_symbols->s_getassoc) : nullptr;
    return fn ? static_cast<object *>(vorl::as_fn<void *(*)(object *)>(fn)(window)) : nullptr;
}

object *receiver_for(t_jcommand *command, object *window)
{
    if (command->d.target == _common_symbols->s_window)
        return window;
    if (command->d.target == _common_symbols->s_owner && window)
        return window_owner(window);
    return bound(command->d.target);
}

// The receiver's commands (`class_addcommand`) take the whole message with a place for their answer,
// and the messaging layer calls them only when that place is given; the answer itself is not used.
void send(object *receiver, symbol *message, std::initializer_list<atom> args)
{
    atom answer{};
    object_method_typed(receiver, message, static_cast<long>(args.size()), const_cast<atom *>(args.begin()),
                        &answer);
}

// A receiver's method declared without arguments ("size", "paths", "clearvorlwindow") would refuse the
// item's id as extra arguments: it gets the command alone.
bool takes_nothing(object *receiver, symbol *message)
{
    const messlist *m = typedmess_lookup_quiet(receiver, message, 0);
    return m && m->type[0] == AT_NONE;
}

atom long_atom(long value)
{
    atom a;
    atom_setlong(&a, value);
    return a;
}

atom sym_atom(symbol *value)
{
    atom a;
    atom_setsym(&a, value);
    return a;
}

// The receiver's answer to "updatecommand", -1 when it has none.
long ask(object *receiver, symbol *name)
{
    static symbol *const updatecommand = gensym("updatecommand");
    method fn = receiver ? zgetfn(receiver, updatecommand) : nullptr;
    long check = 0;
    return fn ? vorl::as_fn<long (*)(object *, symbol *, long *)>(fn)(receiver, name, &check) : -1;
}

// Scoped target window of a dispatch.
class TargetWindow {
public:
    explicit TargetWindow(object *window) { state().target_window = window; }
    ~TargetWindow() { state().target_window = nullptr; }
    TargetWindow(const TargetWindow &) = delete;
    TargetWindow &operator=(const TargetWindow &) = delete;
};

}  // namespace

long jmenu_process(long id, object *window)
{
    const auto &ids = registries().command_ids;
    const auto found = ids.find(id);
    if (found == ids.end())
        return -1;
    const auto item = registries().items.find(id);
    eventcontext_begin(menu_command_context, menu_command_code, 0, window);
    const long result =
        jmenuitem_process(found->second, item == registries().items.end() ? nullptr : item->second, id, window);
    eventcontext_end();
    return result;
}

long jmenu_command_process(t_jcommand *command, long id, object *window)
{
    const auto item = registries().items.find(id);
    return jmenuitem_process(command, item == registries().items.end() ? nullptr : item->second, id, window);
}

long jmenuitem_process(t_jcommand *command, t_jmenuitem *item, long id, object *window)
{
    if (!command)
        return -1;
    char text[item_text_bytes] = "";
    if (item && item->d.menu)
        sysmenu_gettext(item->d.menu->d.native, item->d.index, text);
    object *receiver = receiver_for(command, window);
    if (!receiver)
        return -1;
    const CommandData &d = command->d;
    TargetWindow target(window);
    if (d.flags & JCOMMAND_FLAG_TOGGLE) {
        if (!item)
            return 0;
        short checked = 0;
        if (item->d.menu)
            sysmenu_getcheck(item->d.menu->d.native, item->d.index, &checked);
        send(receiver, d.name, {long_atom(checked ? 0 : 1)});
        if (!(d.flags & JCOMMAND_FLAG_NO_OPTIONSDIRTY))
            if (object *vorl = bound(_common_symbols->s_vorl))
                send(vorl, gensym("optionsdirty"), {});
    } else if (!d.enumerated()) {
        const bool inverse = d.inverse_message->name[0] && d.inverse_label->name[0] &&
                             std::string(text) == d.inverse_label->name;
        symbol *message = inverse ? d.inverse_message : d.name;
        if (takes_nothing(receiver, message))
            send(receiver, message, {});
        else
            send(receiver, message, {long_atom(id)});
    } else {
        const atom value = long_atom(item ? item->d.value : 0);
        if (d.extra)
            send(receiver, d.name, {sym_atom(gensym(text)), long_atom(id), sym_atom(d.extra), value});
        else
            send(receiver, d.name, {sym_atom(gensym(text)), long_atom(id), value});
    }
    return 0;
}

object *jmenu_gettargetwind(void) { return state().target_window; }

void jmenu_cleartargetwind(object *window)
{
    if (state().target_window == window)
        state().target_window = nullptr;
}

void jmenu_inhibitupdates(long flag) { state().held = flag != 0; }

// Command clues have no window here.
void jmenu_showcmdclue(long) {}

long jcommand_getenable(t_jcommand *command, object *owner)
{
    if (!command)
        return -1;
    object *receiver = command->d.target == _common_symbols->s_owner ? owner : bound(command->d.target);
    return ask(receiver, command->d.name);
}

void jmenu_updatecommand(t_jmenuitem *item, object *owner)
{
    t_jmenu *menu = item ? item->d.menu : nullptr;
    if (!menu || (menu->d.flags & JMENU_FLAG_GENERATED))
        return;
    ItemData &d = item->d;
    t_jcommand *command = d.command;
    const bool modal = any_modal_window();
    if (d.kind == JMENUITEM_COMMAND && command) {
        if (d.text_overridden) {
            sysmenu_settext(menu->d.native, d.index, command->d.label->name);
            d.text_overridden = 0;
        }
        const long answer = jcommand_getenable(command, owner);
        if (answer != -1)
            d.enabled = answer != 0;
        sysmenu_setitem(menu->d.native, d.index, !modal && d.enabled);
    } else if (d.kind == JMENUITEM_SUBMENU) {
        t_jmenu *submenu = d.submenu;
        if (command && command->d.target == _common_symbols->s_owner && owner) {
            d.enabled = ask(owner, command->d.name) != 0;
            sysmenu_setitem(menu->d.native, d.index, !modal && d.enabled);
        } else if (submenu && !submenu->d.enabler->name[0]) {
            if (!state().held)
                jmenu_update(submenu, state().popup_target ? state().popup_target : owner);
        } else if (t_jcommand *enabler = submenu ? jcommand_lookup(submenu->d.enabler) : nullptr) {
            if (enabler->d.target == _common_symbols->s_owner) {
                d.enabled = ask(owner, enabler->d.name) != 0;
                sysmenu_setitem(menu->d.native, d.index, !modal && d.enabled);
            }
        }
    }
}

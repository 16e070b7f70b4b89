// command.cpp: named commands: creation into the name registry (a newer command of a name wins),
// shortcut texts parsed into key records, and the check, text, enable and id state of every item of a
// command.
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <string_view>

#include "desktop/menus/jm.h"
#include "desktop/menus/menus_internal.h"
#include "desktop/menus/toolbar.h"
#include "graphics/context/jgraphics_juce.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

using namespace vorl::desktop::menus;

namespace vorl::desktop::menus {

// The registries live until the process ends, never destroyed: records are objects the kernel may
// still free at its own shut-down, after static destructors would have emptied the maps.
Registries &registries()
{
    static Registries &r = *new Registries;
    return r;
}

ModuleState &state()
{
    static ModuleState s;
    return s;
}

std::string in_description()
{
    const std::string &file = state().description;
    return file.empty() ? std::string() : "interface description " + file + ": ";
}

long next_item_id(t_jcommand *command)
{
    if (const long standard = command ? jmenu_jucecommandid(command->d.name) : 0)
        return standard;
    return ++state().counter;
}

bool any_modal_window()
{
    auto *modal = juce::ModalComponentManager::getInstanceWithoutCreating();
    return modal && modal->getNumModalComponents() > 0;
}

object *bound(symbol *name) { return name ? static_cast<object *>(name->thing) : nullptr; }

}  // namespace vorl::desktop::menus

namespace {

// Calls fn on every command item of the command in the command's menus.
template <class Fn>
void for_each_item(t_jcommand *command, Fn fn)
{
    for (t_jmenu *menu : command->d.menus)
        for (t_jmenuitem *item : menu->d.items)
            if (item->d.command == command && item->d.kind == JMENUITEM_COMMAND)
                fn(menu, item);
}

void apply_enable(t_jmenu *menu, t_jmenuitem *item, long enable)
{
    if (enable != -1)
        item->d.enabled = enable != 0;
    sysmenu_setitem(menu->d.native, item->d.index, item->d.enabled && !any_modal_window());
}

}  // namespace

t_jcommand *jcommand_new(symbol *name, symbol *label, symbol *target, symbol *enumtarget, symbol *enummessage,
                         symbol *inversemessage, symbol *inverselabel, symbol *shortcut, long flags, long navkey,
                         symbol *icon, symbol *downicon, symbol *caption, symbol *downcaption, symbol *cluename,
                         symbol *colour, long topiccount, atom *topics, long, atom *)
{
    jmenu_init();
    auto *x = make_record<t_jcommand>(classes().command);
    if (!x || !name)
        return x;
    CommandData &d = x->d;
    d.name = name;
    d.label = or_empty(label);
    d.target = target && target->name[0] ? target : gensym("vorl");
    d.enum_target = or_empty(enumtarget);
    d.enum_message = or_empty(enummessage);
    d.inverse_message = or_empty(inversemessage);
    d.inverse_label = or_empty(inverselabel);
    d.icon = or_empty(icon);
    d.down_icon = or_empty(downicon);
    d.caption = or_empty(caption);
    d.down_caption = or_empty(downcaption);
    d.clue_name = or_empty(cluename);
    d.colour = or_empty(colour);
    d.flags = flags;
    d.check = (flags & JCOMMAND_FLAG_CHECKED) ? 1 : 0;
    d.navkey = navkey;
    if (topics && topiccount > 0)
        d.topics.assign(topics, topics + topiccount);
    jcommand_setshortcut(x, shortcut);

    // One lookup serves both the duplicate check and the entry: a description holds hundreds.
    const auto [entry, added] = registries().commands.try_emplace(name, x);
    if (!added) {
        cpost("jcommand_new: duplicate command for %s\n", name->name);
        entry->second = x;
    }
    return x;
}

t_jcommand *jcommand_lookup(symbol *name)
{
    const auto &commands = registries().commands;
    const auto found = commands.find(name);
    return found == commands.end() ? nullptr : found->second;
}

void jcommand_setshortcut(t_jcommand *command, symbol *text)
{
    if (!command)
        return;
    command->d.shortcut = {};
    if (text && text->name[0])
        jmenu_parseshortcut(text, &command->d.shortcut);
}

void jmenu_parseshortcut(symbol *text, t_jshortcut *shortcut)
{
    if (!shortcut)
        return;
    *shortcut = {};
    const std::string_view t = text ? text->name : "";
    const auto has = [&](std::string_view part) { return t.find(part) != std::string_view::npos; };
    const short modifiers = static_cast<short>((has("shift") ? 1 : 0) | (has("alt") || has("opt") ? 2 : 0) |
                                               (has("ctrl") ? 4 : 0));
    const size_t f = t.find('F');
    if (f != std::string_view::npos && f + 1 < t.size()) {
        const long number = std::strtol(std::string(t.substr(f + 1)).c_str(), nullptr, 10);
        if (number > 0 && number <= 0x7fff)
            *shortcut = {16, 2, static_cast<short>(number), modifiers, 0};
        return;
    }
    shortcut->kind = 1;
    shortcut->modifiers = modifiers;
    if (has("del")) {
        shortcut->key = 9;
        shortcut->glyph = 23;
    } else if (!t.empty()) {
        shortcut->key = static_cast<unsigned char>(t.back());
    }
}

symbol *jcommand_getname(t_jcommand *command) { return command ? command->d.name : nullptr; }
symbol *jcommand_getlabel(t_jcommand *command) { return command ? command->d.label : nullptr; }
long jcommand_getflags(t_jcommand *command) { return command ? command->d.flags : 0; }
long jcommand_getid(t_jcommand *command) { return command ? command->d.id : 0; }
symbol *jcommand_gettarget(t_jcommand *command) { return command ? or_empty(command->d.target) : nullptr; }
const std::vector<atom> &jcommand_gettopics(t_jcommand *command)
{
    static const std::vector<atom> none;
    return command ? command->d.topics : none;
}

symbol *jcommand_getenummessage(t_jcommand *command) { return command ? or_empty(command->d.enum_message) : nullptr; }

void jcommand_getshortcut(t_jcommand *command, t_jshortcut *shortcut)
{
    if (command && shortcut)
        *shortcut = command->d.shortcut;
}

void jcommand_setextra(t_jcommand *command, symbol *extra)
{
    if (command)
        command->d.extra = extra;
}

long jmenu_command_setstate(symbol *name, long value)
{
    t_jcommand *command = jcommand_lookup(name);
    if (!command || state().held)
        return -1;
    const bool changed = command->d.check != value;
    command->d.check = value;
    if (changed && !command->d.menus.empty())
        sysmenu_update();
    for_each_item(command, [&](t_jmenu *menu, t_jmenuitem *item) {
        sysmenu_checkitem(menu->d.native, item->d.index, value);
    });
    return 0;
}

long jmenu_command_getstate(symbol *name, long *value)
{
    t_jcommand *command = jcommand_lookup(name);
    if (!command)
        return -1;
    if (value)
        *value = command->d.check;
    return 0;
}

long jmenu_command_settext(symbol *name, symbol *text)
{
    t_jcommand *command = jcommand_lookup(name);
    if (!command)
        return -1;
    for_each_item(command, [&](t_jmenu *menu, t_jmenuitem *item) {
        sysmenu_settext(menu->d.native, item->d.index, text ? text->name : "");
        item->d.text_overridden = 1;
    });
    return 0;
}

long jmenu_command_invert(symbol *name, long inverted)
{
    t_jcommand *command = jcommand_lookup(name);
    if (!command)
        return -1;
    return jmenu_command_settext(name, inverted ? command->d.inverse_label : command->d.label);
}

long jmenu_command_enable(symbol *name, long enable)
{
    t_jcommand *command = jcommand_lookup(name);
    if (!command)
        return -1;
    jcommand_enable(command, enable);
    return 0;
}

void jcommand_enable(t_jcommand *command, long enable)
{
    if (command)
        for_each_item(command, [&](t_jmenu *menu, t_jmenuitem *item) { apply_enable(menu, item, enable); });
}

long jmenu_command_enableall_fortarget(symbol *target, long enable)
{
    for (const auto &[name, command] : registries().commands)
        if (command->d.target == target)
            jcommand_enable(command, enable);
    return 0;
}

long jmenu_command_setid(symbol *name, long id)
{
    t_jcommand *command = jcommand_lookup(name);
    if (!command)
        return -1;
    registries().command_ids.try_emplace(id, command);
    command->d.id = id;
    return 0;
}

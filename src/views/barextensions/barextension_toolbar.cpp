// barextension_toolbar.cpp: the toolbar button of a bar extension. The toolbar definitions are shared by
// every window: the button goes into the definition but into the command groups that hide it by default
// and for the kinds of patcher that never show it, and the extension's patcher includes it, so that only
// that patcher's windows show it. Opening and closing go through the button's command.
#include <cstdio>

#include "desktop/menus/toolbar.h"
#include "views/barextensions/barextension.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"

namespace {

symbol *spacer() { return gensym(" "); }

bool named(symbol *s) { return s && s->name[0]; }

bool icon_found(symbol *icon)
{
    char name[VORL_PATH_CHARS] = {};
    short path = 0;
    return barextension_locate(icon, name, &path);
}

// The command as the interface description would define it, its target the window's view.
void make_command(symbol *command, symbol *icon, symbol *label, symbol *colour)
{
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("message"), command);
    dictionary_appendsym(d, gensym("label"), label);
    dictionary_appendsym(d, gensym("target"), gensym("owner"));
    dictionary_appendsym(d, gensym("icon"), icon);
    dictionary_appendsym(d, gensym("caption"), label);
    if (named(colour))
        dictionary_appendsym(d, gensym("color"), colour);
    jcommand_fromdictionary(d);
    object_free(d);
}

// The patcher's windows rebuild their toolbars.
void refresh_windows(object *patcher)
{
    if (object *view = jpatcher_get_firstview(patcher))
        object_method(view, gensym("refreshtoolbars"));
}

}  // namespace

bool barextension_maketoolbaritem(_barextension *x, object *patcher, symbol *command, symbol *icon, symbol *label,
                                  symbol *toolbar, symbol *before, symbol *colour, bool spaceafter)
{
    if (!icon_found(icon)) {
        object_post(x ? &x->ob : nullptr, "%s: can't find toolbar icon %s", command ? command->name : "",
                    icon ? icon->name : "");
        return false;
    }
    if (!jcommand_lookup(command))
        make_command(command, icon, label, colour);
    bool spacerinserted = false;
    t_jtoolbar *definition = jtoolbar_lookup(toolbar);
    if (definition && jtoolbar_indexof(definition, command) < 0) {
        const long at = jtoolbar_indexof(definition, before);
        if (at < 0) {
            jtoolbar_appendcommand(definition, command);
        } else {
            // Inserted at the same index one after the other: button, spacer, "before".
            if (spaceafter)
                spacerinserted = jtoolbar_insertcommand(definition, spacer(), at) == 0;
            jtoolbar_insertcommand(definition, command, at);
        }
        for (const char *group :
             {"default_excluded", "noltpatcher_hidden", "joxaeditor_hidden", "readonlypatcher_hidden"})
            jcommandgroup_append(gensym(group), command);
    }
    object_method(patcher, gensym("includetoolbaritem"), command);
    refresh_windows(patcher);
    return spacerinserted;
}

void barextension_deletefromtoolbar(object *patcher, symbol *toolbar, symbol *command, bool spacerinserted)
{
    t_jtoolbar *definition = jtoolbar_lookup(toolbar);
    if (const long at = jtoolbar_indexof(definition, command); at >= 0) {
        // Only the spacer the button brought goes with it, not an entry put there since.
        if (spacerinserted && jtoolbaritem_getentryname(jtoolbar_getitem(definition, at + 1)) == spacer())
            jtoolbar_deleteitem(definition, at + 1);
        jtoolbar_deleteitem(definition, at);
    }
    object_method(patcher, gensym("excludetoolbaritem"), command);
    refresh_windows(patcher);
}

void barextension_setopen(object *patcher, object *view, symbol *command, long open)
{
    if (!named(command))
        return;
    long state = 0;
    jmenu_command_getstate(command, &state);
    const bool on = state > 0;
    if ((open != 0) == on)
        return;
    object *target = view ? view : jpatcher_get_firstview(patcher);
    if (!target)
        return;
    atom result{};
    object_method_typed(target, command, 0, nullptr, &result);
}

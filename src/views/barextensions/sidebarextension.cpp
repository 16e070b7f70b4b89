// sidebarextension.cpp: the side-bar extension box. "bang" registers it with its patcher under its
// command, adds the command to the patcher views and its button to the right toolbar; the drawer
// controller asks it to "open" a view of its patcher file for the drawer. Freed, it closes its panel,
// takes its button and registration back and frees its extension patcher with its views.
#include "views/barextensions/sidebarextension.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "views/barextensions/barextension_box.h"
#include "views/patcherview/patcherview_extensions.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/post.h"

namespace {

using vorl::as_method;
namespace views = vorl::views;

vorlclass *g_class = nullptr;

constexpr t_rect kPanelRect{0, 0, 400, 400};

symbol *toolbar() { return gensym("right_patcher"); }

bool named(symbol *s) { return s && s->name[0]; }

void *sidebarextension_new(symbol *, long argc, atom *argv) { return views::barextension_box_new(g_class, argc, argv); }

void sidebarextension_free(_barextension *x)
{
    static symbol *const closepatcherdrawer = gensym("closepatcherdrawer");
    barextension_freeattrs(&x->attrcount, &x->attrs);
    object *owner = x->owner;
    views::barextension_box_detach(x);
    if (owner)
        object_method(owner, closepatcherdrawer, x->cmd);
    // A box that did not install (its command was taken) has no button of its own to take back.
    if (x->installed)
        barextension_deletefromtoolbar(x->parentpatcher, toolbar(), x->cmd, x->spacerinserted != 0);
    // The extension patcher goes with the extension, and its views with it.
    barextension_delete(x->parentpatcher, x->cmd, &x->ob, x->patcher);
    x->patcher = nullptr;
}

void sidebarextension_bang(_barextension *x)
{
    if (!named(x->cmd)) {
        object_error(&x->ob, "no command name (\"cmd\")");
        return;
    }
    if (!barextension_store(x->parentpatcher, x->cmd, &x->ob))
        return;
    views::patcherview_addcommand_dynamic(as_method(views::patcherview_extensionsidebar),
                                          as_method(views::patcherview_extensionsidebar_enable), x->cmd);
    symbol *before = named(x->before) ? x->before : gensym("showsidebarsearch");
    x->spacerinserted = barextension_maketoolbaritem(x, x->parentpatcher, x->cmd, x->toolbaricon, x->label, toolbar(),
                                                     before, gensym("sidebarblues"), x->spaceafter != 0)
                            ? 1
                            : 0;
    x->installed = 1;
}

// "open" (owner view, command name): the extension's view for the owner's drawer, made on first need.
object *sidebarextension_createview(_barextension *x, object *owner, symbol *)
{
    static symbol *const drawerwidth = gensym("drawerwidth");
    if (x->patcherview)
        return x->patcherview;
    if (!owner)
        return nullptr;
    views::barextension_box_setowner(x, owner);
    views::barextension_box_makepatcher(x, kPanelRect, x->attrcount, x->attrs);
    object *view = views::barextension_box_makeview(x);
    if (!view)
        return nullptr;
    if (x->width != 0)
        object_attr_setlong(owner, drawerwidth, static_cast<long>(x->width));
    patcherview_set_visible(view, 1);
    return view;
}

void sidebarextension_close(_barextension *) {}

long get_attrs(_barextension *x, void *, long *ac, atom **av)
{
    return barextension_getattrs(x->attrcount, x->attrs, ac, av);
}

long set_attrs(_barextension *x, void *, long ac, atom *av)
{
    barextension_setattrs(&x->attrcount, &x->attrs, ac, av);
    return 0;
}

}  // namespace

void sidebarextension_initclass()
{
    if (g_class)
        return;
    vorlclass *c = views::barextension_class_new({"sidebarextension", as_method(sidebarextension_new),
                                                  as_method(sidebarextension_free), "width",
                                                  offsetof(_barextension, width), as_method(get_attrs),
                                                  as_method(set_attrs)});
    class_addmethod(c, as_method(sidebarextension_bang), "bang", 0);
    class_addmethod(c, as_method(sidebarextension_createview), "open", AT_DIRECT, 0);
    class_addmethod(c, as_method(sidebarextension_close), "close", 0);
    class_register(_common_symbols->s_box, c);
    g_class = c;
}

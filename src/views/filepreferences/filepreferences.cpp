// filepreferences.cpp: the "filepreferences" object: its owner and attributes, its window made at its
// place with the viewer over it, and "wclose" told to its clients when the window goes.
#include "views/filepreferences/filepreferences.h"

#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "prefs/translation/translation.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

// Gives each object at most one window, made the first time it is shown and made again after it
// has been closed. Showing runs in a fixed order: register the box class, make the patcher and its
// viewer box, hand the viewer its owner, show the window, then fill the rows. The window and
// viewer pointers are shared by all of this. They are cleared together on the two ways a window
// can end, by its own freeing, heard through the notify method, or by the freeing of this object.
void fpviewer_initclass();

namespace {

using vorl::as_method;

struct t_filepreferences {
    object ob;
    // Kept as a bare pointer: it is neither attached to nor freed here. The viewer reads it
    // through the "owner" attribute to find whose slots to show.
    object *owner;
    object *window;
    // Null whenever window is null, and also when the window was made but its box could not be, so
    // test it separately.
    object *viewer;
    symbol *title;
    long showincludeincollective;
};

vorlclass *g_filepreferences_class = nullptr;

void *filepreferences_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_filepreferences *>(object_alloc(g_filepreferences_class));
    if (!x)
        return nullptr;
    // The owner may come as the first argument; with no argument, or one that is not an object, it
    // starts null and can be set later through the "owner" attribute.
    x->owner = argc > 0 && atom_gettype(argv) == AT_OBJECT ? static_cast<object *>(atom_getobj(argv)) : nullptr;
    x->window = x->viewer = nullptr;
    x->title = gensym(str_tr("File Preferences"));
    x->showincludeincollective = 0;
    return x;
}

// Frees the window along with the object. With no window open there is nothing to undo.
void filepreferences_free(t_filepreferences *x)
{
    if (!x->window)
        return;
    object *window = x->window;
    // Detach before freeing, so that the window's own "free" message does not come back to an
    // object that is itself going away.
    object_detach_byptr(&x->ob, window);
    x->window = x->viewer = nullptr;
    object_free(window);
}

// Leaves x->window null when the patcher cannot be made, which the caller tests. When just the box
// fails, the window stays and the error is posted.
void makewindow(t_filepreferences *x)
{
    // Left, top, width and height: the last two, 585 by 380, are repeated in the box's
    // patching_rect below so that the table covers the whole window. Change both together.
    const double rect[4] = {200, 100, 585, 380};
    _jpatcher *p = jpatcher_new_lockedwindow(rect, x->title ? x->title->name : "", "filepreferenceswindow");
    if (!p)
        return;
    x->window = &p->p_ob;
    // Attaching is what brings the window's "free" to filepreferences_notify; without it x->window
    // would dangle after the user closes the window.
    object_attach_byptr_register(&x->ob, x->window, _common_symbols->s_nobox);
    t_jbox *box = newobject_sprintf(p, "@vorlclass fpviewer @patching_rect 0 0 585 380 @fontname \"%s\" \t\t@fontsize 14. @rowheight 22.",
                                    systemfontname());
    x->viewer = box ? jbox_get_object(box) : nullptr;
    if (!x->viewer) {
        object_error(&x->ob, "could not make fpviewer");
        return;
    }
    // Setting the owner makes the viewer build its table and columns, so title and
    // showincludeincollective must have their values by now. A later change of
    // showincludeincollective shows in the next window made.
    object_attr_setobj(x->viewer, gensym("owner"), &x->ob);
}

void filepreferences_vis(t_filepreferences *x) { filepreferences_doshow(&x->ob); }

// The window's patcher freed: the clients hear the window closed.
void filepreferences_notify(t_filepreferences *x, symbol *, symbol *message, void *sender, void *)
{
    if (message != _common_symbols->s_free || sender != x->window)
        return;
    // The pointers are cleared before the clients are told, so a client that shows the object
    // again from its "wclose" handler gets a new window.
    object_detach_byptr(&x->ob, x->window);
    x->window = x->viewer = nullptr;
    object_notify(&x->ob, _common_symbols->s_wclose, nullptr);
}

long filepreferences_updatecommand(t_filepreferences *x, symbol *command, long *exists)
{
    if (exists)
        *exists = 1;
    return object_commandenabled(&x->ob, command);
}

}  // namespace

void filepreferences_initclass()
{
    if (g_filepreferences_class)
        return;
    vorlclass *c = class_new("filepreferences", as_method(filepreferences_new), as_method(filepreferences_free),
                             sizeof(t_filepreferences), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(filepreferences_vis), "vis", 0);
    class_addmethod(c, as_method(filepreferences_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(filepreferences_updatecommand), "updatecommand", AT_DIRECT, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("owner", _common_symbols->s_object, 0, nullptr, nullptr,
                                                           offsetof(t_filepreferences, owner))));
    class_addattr(c, static_cast<object *>(attr_offset_new("title", _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                           offsetof(t_filepreferences, title))));
    class_addattr(c, static_cast<object *>(attr_offset_new("showincludeincollective", _common_symbols->s_long, 0,
                                                           nullptr, nullptr,
                                                           offsetof(t_filepreferences, showincludeincollective))));
    class_register(_common_symbols->s_nobox, c);
    g_filepreferences_class = c;
}

void filepreferences_doshow(object *o)
{
    auto *x = reinterpret_cast<t_filepreferences *>(o);
    if (!x)
        return;
    // The window's box class is registered when a window is first made.
    fpviewer_initclass();
    // A window that is already open is reused, and just shown and refreshed again.
    if (!x->window)
        makewindow(x);
    if (!x->window)
        return;
    object_method(x->window, _common_symbols->s_vis);
    // The view exists once the window is shown, so its owner is set after "vis" and not in
    // makewindow.
    if (object *view = jpatcher_get_firstview(x->window))
        object_attr_setobj(view, _common_symbols->s_owner, &x->ob);
    if (x->viewer)
        vorl::views::filepreferences::refresh_rows(x->viewer);
}

namespace vorl::views::filepreferences {

// The cast is unchecked: x must be null or a "filepreferences" object.
object *window_of(object *x) { return x ? reinterpret_cast<t_filepreferences *>(x)->window : nullptr; }
object *viewer_of(object *x) { return x ? reinterpret_cast<t_filepreferences *>(x)->viewer : nullptr; }

}  // namespace vorl::views::filepreferences

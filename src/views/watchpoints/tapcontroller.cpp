// tapcontroller.cpp: the Watchpoints window: its locked patcher at the remembered place with a viewer
// box filling it, shown with the controller as its view's owner; the column widths saved when the view
// goes and restored into the next window; the place kept when the window's patcher is freed, and
// offered as the preference "tapwindow_rect".
#include "views/watchpoints/tapcontroller.h"

#include <algorithm>
#include <array>

#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "prefs/preferences/preferences.h"
#include "prefs/preferences/preferences_dictionary.h"
#include "prefs/translation/translation.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_geometry.h"
#include "views/watchpoints/tapviewer.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/post.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

constexpr const char *widths_file = "tapwindow.vorlpref";

vorlclass *g_class = nullptr;
t_tapcontroller *g_controller = nullptr;
std::array<double, 4> g_rect{300, 100, 380, 400};

object *first_view(t_tapcontroller *x) { return x->patcher ? jpatcher_get_firstview(x->patcher) : nullptr; }

// The window's place as its view saves it in the patcher when it goes, bars and all.
void remember_rect(object *patcher)
{
    t_rect r{};
    if (patcher && jpatcher_get_defrect(patcher, &r) == 0 && r.width > 0 && r.height > 0)
        g_rect = {r.x, r.y, r.width, r.height};
}

// The window's patcher: locked, without scroll bars or toolbar, titled "Watchpoints", at the
// remembered place; the controller listens to it.
void makepatcher(t_tapcontroller *x)
{
    _jpatcher *p = jpatcher_new_lockedwindow(g_rect.data(), str_tr("Watchpoints"), "");
    if (!p)
        return;
    x->patcher = &p->p_ob;
    if (object_attach_byptr(&x->ob, x->patcher) != VORL_ERR_NONE)
        object_attach_byptr_register(&x->ob, x->patcher, _common_symbols->s_nobox);
}

// The viewer box over the whole patcher, in the system font.
void maketapviewer(t_tapcontroller *x)
{
    if (!x->patcher)
        return;
    t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(x->patcher),
                                    "@vorlclass tapviewer @patching_rect 0 0 %.6f %.6f @fontname \"%s\" "
                                    "@fontsize 14. @rowheight 21. @frgba .97 .97 .89 1.0 @brgba 1.0 1.0 1.0 1.0",
                                    g_rect[2], g_rect[3], systemfontname());
    x->viewerbox = box ? jbox_get_object(box) : nullptr;
    if (!x->viewerbox) {
        object_error(&x->ob, "could not make tapviewer");
        return;
    }
    object_attach_byptr_register(&x->ob, x->viewerbox, _common_symbols->s_nobox);
}

void *tapcontroller_new(symbol *, long, atom *)
{
    auto *x = static_cast<t_tapcontroller *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->viewerbox = nullptr;
    x->patcher = nullptr;
    x->columnwidths = nullptr;
    makepatcher(x);
    if (preferences_readdictionary(widths_file, &x->columnwidths) != 0)
        x->columnwidths = nullptr;
    maketapviewer(x);
    return x;
}

void tapcontroller_free(t_tapcontroller *x)
{
    if (g_controller == x)
        g_controller = nullptr;
    if (x->viewerbox)
        object_detach_byptr(&x->ob, x->viewerbox);
    if (x->patcher)
        object_detach_byptr(&x->ob, x->patcher);
    if (x->columnwidths)
        object_free(x->columnwidths);
    x->columnwidths = nullptr;
}

// The column widths of the window's table, kept for the next window and in the preferences file.
void save_columnwidths(t_tapcontroller *x)
{
    t_tapviewer *viewer = vorl::views::tapcontroller_viewer(x);
    if (!viewer)
        return;
    _dictionary *widths = nullptr;
    jdataview_savecolumnwidths(viewer->dv, &widths);
    if (!widths)
        return;
    preferences_writedictionary(widths, widths_file);
    if (x->columnwidths)
        object_free(x->columnwidths);
    x->columnwidths = widths;
}

// The window's view goes: its place and the table's column widths are kept for the next window.
void tapcontroller_patcherview_invis(t_tapcontroller *x, object *)
{
    remember_rect(x->patcher);
    save_columnwidths(x);
}

// A patcher freed while a view still shows it frees the view afterwards: the controller keeps the
// window's place and widths as that view would have it kept, and is no longer the view's owner.
void release_views(t_tapcontroller *x)
{
    for (object *view = first_view(x); view; view = patcherview_get_nextview(view)) {
        if (object_attr_getobj(view, _common_symbols->s_owner) != &x->ob)
            continue;
        if (object_attr_getlong(view, _common_symbols->s_visible)) {
            t_rect r{};
            vorl::views::patcherview_getsaverect(reinterpret_cast<_patcherview *>(view), &r);
            if (r.width > 0 && r.height > 0)
                g_rect = {r.x, r.y, r.width, r.height};
            save_columnwidths(x);
        }
        object_attr_setobj(view, _common_symbols->s_owner, nullptr);
    }
}

void tapcontroller_notify(t_tapcontroller *x, symbol *, symbol *message, void *sender, void *)
{
    if (message != _common_symbols->s_free)
        return;
    if (sender == x->viewerbox) {
        x->viewerbox = nullptr;
        return;
    }
    if (sender != x->patcher)
        return;
    remember_rect(x->patcher);
    release_views(x);
    x->patcher = nullptr;
    if (x->viewerbox)
        object_detach_byptr(&x->ob, x->viewerbox);
    x->viewerbox = nullptr;
    object_free(&x->ob);
}

long tapcontroller_updatecommand(t_tapcontroller *x, symbol *command, long *)
{
    return object_commandenabled(&x->ob, command);
}

long get_rect_pref(object *, void *, long *argc, atom **argv)
{
    std::array<double, 4> rect = g_rect;
    if (g_controller) {
        t_rect r{};
        if (object *view = first_view(g_controller)) {
            vorl::views::patcherview_getsaverect(reinterpret_cast<_patcherview *>(view), &r);
            rect = {r.x, r.y, r.width, r.height};
        }
    }
    char alloc = 0;
    if (atom_alloc_array(4, argc, argv, &alloc) != 0)
        return -1;
    *argc = 4;
    for (size_t i = 0; i < 4; ++i)
        atom_setfloat(*argv + i, rect[i]);
    return 0;
}

long set_rect_pref(object *, void *, long argc, atom *argv)
{
    if (argc < 4 || !argv)
        return -1;
    for (size_t i = 0; i < 4; ++i)
        g_rect[i] = atom_getfloat(argv + i);
    return 0;
}

}  // namespace

void tapcontroller_initclass()
{
    if (g_class)
        return;
    tapviewer_initclass();
    vorlclass *c = class_new("tapcontroller", as_method(tapcontroller_new), as_method(tapcontroller_free),
                             sizeof(t_tapcontroller), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(tapcontroller_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(tapcontroller_patcherview_invis), "patcherview_invis", AT_DIRECT, 0);
    class_addmethod(c, as_method(tapcontroller_updatecommand), "updatecommand", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    g_class = c;
    preferences_define("tapwindow_rect", "atom", "Wiretap Window Location", "rect", "Windows", 0,
                       as_method(get_rect_pref), as_method(set_rect_pref), 0);
    gensym("##tapcontroller_show##")->thing = reinterpret_cast<void *>(tapcontroller_show);
}

void tapcontroller_show()
{
    tapcontroller_initclass();
    if (!g_controller) {
        g_controller = static_cast<t_tapcontroller *>(object_new(_common_symbols->s_nobox, gensym("tapcontroller")));
        if (!g_controller)
            return;
    }
    t_tapcontroller *x = g_controller;
    if (!x->patcher)
        return;
    t_tapviewer *viewer = vorl::views::tapcontroller_viewer(x);
    if (!first_view(x) && x->columnwidths && viewer)
        jdataview_restorecolumnwidths(viewer->dv, x->columnwidths);
    object_method(x->patcher, _common_symbols->s_vis);
    if (object *view = first_view(x))
        object_attr_setobj(view, _common_symbols->s_owner, &x->ob);
}

namespace vorl::views {

t_tapcontroller *tapcontroller_current() { return g_controller; }

t_tapviewer *tapcontroller_viewer(t_tapcontroller *x)
{
    return x && x->viewerbox ? reinterpret_cast<t_tapviewer *>(x->viewerbox) : nullptr;
}

void tapcontroller_rect(double rect[4]) { std::copy(g_rect.begin(), g_rect.end(), rect); }

}  // namespace vorl::views

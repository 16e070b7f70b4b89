// drawercontroller.cpp: the drawer controller's class, its attributes and preferences, and the opening
// of the drawer's tools. The controller stays attached to its view and to the tool view it shows, and
// forgets either when it goes.
#include "views/windows/drawercontroller.h"

#include <array>
#include <cstddef>

#include "kernel/base/method_cast.h"
#include "patcher/model/attribute_answers.h"
#include "parameters/mappings/parameter_map.h"
#include "prefs/preferences/preferences.h"
#include "views/settings/views_settings.h"
#include "views/windows/barextension_registry.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;

// Null until drawercontroller_initclass() has run; drawercontroller_new() calls that first,
// because it allocates from this class.
vorlclass *g_class = nullptr;

// A null object stays null, which the public functions test for after the cast.
_drawercontroller *as_controller(object *x) { return reinterpret_cast<_drawercontroller *>(x); }

// The tab names of the built-in tools, translated once, in the sidebar's order.
const std::array<symbol *, 7> &builtin_tabs()
{
    // The positions matter: other functions pick tabs by index, such as 0 for the inspector, 1 for
    // the reference, 4 for snapshots and 5 for mappings. A new or moved entry means changing those
    // indexes too. Tabs are recognised by comparing symbol pointers, so callers must pass these
    // same translated symbols.
    static const std::array<symbol *, 7> tabs = {gensym_tr("Inspector"), gensym_tr("Reference"), gensym_tr("Vorl"),
                                                 gensym_tr("Lessons"),   gensym_tr("Snapshots"), gensym_tr("Mappings"),
                                                 gensym_tr("Search")};
    return tabs;
}

// The object the view's patcher is associated with, or null.
object *patcher_assoc(object *view)
{
    static symbol *const patcher = gensym("patcher");
    static symbol *const getassoc = gensym("getassoc");
    object *p = view ? object_attr_getobj(view, patcher) : nullptr;
    // zgetfn() checks that the patcher answers the message before it is sent; without a view, a
    // patcher or that method the result is null.
    return p && zgetfn(p, getassoc) ? static_cast<object *>(object_method(p, getassoc)) : nullptr;
}

// Falls back to the controller's own view when that view does not know the message or names no
// tab, so the result is null only once the view itself is gone.
object *current_tab_view(_drawercontroller *x)
{
    static symbol *const currenttabpatcherview = gensym("currenttabpatcherview");
    if (!x->patcherview || !zgetfn(x->patcherview, currenttabpatcherview))
        return x->patcherview;
    void *tab = nullptr;
    object_method(x->patcherview, currenttabpatcherview, &tab);
    return tab ? static_cast<object *>(tab) : x->patcherview;
}

// A view without the message is passed over silently, and the caller is not told whether the tool
// was shown.
void show_in_drawer(_drawercontroller *x, object *toolview)
{
    static symbol *const opendrawerwithpatcherview = gensym("opendrawerwithpatcherview");
    if (x->patcherview && zgetfn(x->patcherview, opendrawerwithpatcherview))
        object_method(x->patcherview, opendrawerwithpatcherview, toolview);
}

void close_tool(object *&view)
{
    static symbol *const close = gensym("close");
    if (object *v = view) {
        // The field is emptied before the message goes out, so a notification that arrives during
        // the close no longer matches it.
        view = nullptr;
        object_method(v, close);
    }
}

// Attributes.

long set_activeview(_drawercontroller *x, void *, long ac, atom *av)
{
    // Anything but an object as the first atom counts as null and just lets go of the present
    // view. The old view is detached before the new one is attached, so the controller does not
    // keep hearing from a view it has dropped.
    object *view = ac > 0 && av && atom_gettype(av) == AT_OBJECT ? static_cast<object *>(atom_getobj(av)) : nullptr;
    if (x->activeview)
        object_detach_byptr(&x->ob, x->activeview);
    x->activeview = view;
    if (view)
        object_attach_byptr(&x->ob, view);
    return 0;
}

long get_tabs(_drawercontroller *x, void *, long *ac, atom **av)
{
    static symbol *const drawertabs = gensym("drawertabs");
    object *assoc = patcher_assoc(x->patcherview);
    // Tab names supplied by the patcher's association replace the built-in ones entirely. If the
    // attribute exists but is empty, count stays 0 and no tabs are listed; the built-in names are
    // not a fallback for that.
    if (assoc && object_attr_get(assoc, drawertabs)) {
        long count = 0;
        atom *names = nullptr;
        object_attr_getvalueof(assoc, drawertabs, &count, &names);
        const long err = vorl::patcher::out_atoms(count, ac, av);
        for (long i = 0; err == 0 && i < count; ++i)
            (*av)[i] = names[i];
        // The list handed over by object_attr_getvalueof() is released here on both paths, also
        // when out_atoms() failed and nothing was copied.
        sysmem_freeptr(names);
        return err;
    }
    const auto &tabs = builtin_tabs();
    if (long err = vorl::patcher::out_atoms(static_cast<long>(tabs.size()), ac, av))
        return err;
    for (size_t i = 0; i < tabs.size(); ++i)
        atom_setsym(*av + i, tabs[i]);
    return 0;
}

// Zero means that the view has no width of its own, or that there is no view any more; both
// callers then turn to the preference.
long view_own_width(_drawercontroller *x)
{
    static symbol *const drawerwidth = gensym("drawerwidth");
    return x->patcherview ? object_attr_getlong(x->patcherview, drawerwidth) : 0;
}

long get_drawerwidth(_drawercontroller *x, void *, long *ac, atom **av)
{
    const long own = view_own_width(x);
    // The view's own width wins: with 320 on the view and 250 in the preference the answer is 320,
    // and with 0 on the view it is 250. The controller's drawerwidth field is not read.
    return vorl::patcher::out_long(own != 0 ? own : vorl::views::views_settings().drawerwidth, ac, av);
}

// A view with a drawer width of its own leaves the preference alone.
long set_drawerwidth(_drawercontroller *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    if (view_own_width(x) == 0)
        preferences_setlong("drawerwidth", atom_getlong(av));
    return 0;
}

// The view or the tool shown going away is forgotten.
void drawercontroller_notify(_drawercontroller *x, symbol *, symbol *message, object *sender, void *)
{
    if (message != _common_symbols->s_free)
        return;
    // Separate tests rather than a chain of else branches, because one object may stand in several
    // fields and each must be cleared. An emptied snapshotwindow or referenceview is made anew
    // when its tab is next opened, while without patcherview there is no drawer left to show
    // anything in.
    if (sender == x->activeview) {
        object_detach_byptr(&x->ob, sender);
        x->activeview = nullptr;
    }
    if (sender == x->patcherview) {
        object_detach_byptr(&x->ob, sender);
        x->patcherview = nullptr;
    }
    if (sender == x->snapshotwindow) {
        object_detach_byptr(&x->ob, sender);
        x->snapshotwindow = nullptr;
    }
    if (sender == x->referenceview) {
        object_detach_byptr(&x->ob, sender);
        x->referenceview = nullptr;
    }
}

// What the snapshot window asks of its sidebar host.
void *host_getholder(_drawercontroller *x)
{
    // Passes the question on to the patcher view and answers null when there is no view or it has
    // no such method.
    static symbol *const getholder = gensym("getholder");
    return x->patcherview && zgetfn(x->patcherview, getholder) ? object_method(x->patcherview, getholder) : nullptr;
}

void host_currenttabpatcherview(_drawercontroller *x, void **out)
{
    // Answers through the pointer, in the same form as the patcher view's own message of this
    // name.
    if (out)
        *out = current_tab_view(x);
}

void host_setdocwindowview(_drawercontroller *x, object *view)
{
    // A null view is ignored, so show_snapshots() can pass on whatever the window's attribute
    // gives.
    if (view)
        show_in_drawer(x, view);
}

// The mappings window of the current tab's view in its sidebar form, made once per view.
void show_mappings(_drawercontroller *x)
{
    static symbol *const key = gensym("##mappingswindow##"), *const getpatcherview = gensym("getpatcherview"),
                         *const makepatcherview = gensym("makepatcherview"), *const updatewindow = gensym("updatewindow");
    // The window belongs to the current tab's view, not to the controller: it is kept in that
    // view's object extension under the key, so tabs with different views get different mappings
    // windows.
    object *view = current_tab_view(x);
    object *p = view ? object_attr_getobj(view, gensym("patcher")) : nullptr;
    _parameter_map *table = p ? parameter_map_getormake(p) : nullptr;
    if (!table)
        return;
    object *window = nullptr;
    if (object_obex_lookup(view, key, &window) != 0 || !window) {
        window = parameter_map_showwindow(table);
        if (!window)
            return;
        // Stored after the null test, so a failed attempt leaves no entry and the next click tries
        // again.
        object_obex_store(view, key, window);
    }
    // An existing patcher view is reused. When there is none yet, one is made and the map is then
    // asked to update the window, which happens once per view made.
    auto *toolview = static_cast<object *>(object_method(window, getpatcherview));
    if (!toolview) {
        toolview = static_cast<object *>(object_method(window, makepatcherview, reinterpret_cast<void *>(1L)));
        object_method(&table->ob, updatewindow, window);
    }
    if (toolview)
        show_in_drawer(x, toolview);
}

// The drawer's snapshot window, which shows itself through the controller.
void show_snapshots(_drawercontroller *x)
{
    static symbol *const patcherview = gensym("patcherview");
    // A window made earlier is shown again through its patcher view instead of being made twice.
    if (x->snapshotwindow) {
        host_setdocwindowview(x, object_attr_getobj(x->snapshotwindow, patcherview));
        return;
    }
    // The controller passes itself as the last argument, so the window can send it the host
    // messages registered in make_class(). Those handlers work from patcherview alone and do not
    // need snapshotwindow, which is still null while the window is being made.
    x->snapshotwindow =
        static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("snapshotwindow"), nullptr, &x->ob));
    // The attachment brings the window's free message to drawercontroller_notify(), which then
    // empties the field.
    if (x->snapshotwindow)
        object_attach_byptr_register(&x->ob, x->snapshotwindow, _common_symbols->s_nobox);
}

void drawercontroller_free(_drawercontroller *x)
{
    // The active view and the patcher view are merely detached, as they live on without the
    // controller; the tools are closed or freed.
    if (x->activeview)
        object_detach_byptr(&x->ob, x->activeview);
    x->activeview = nullptr;
    if (x->patcherview)
        object_detach_byptr(&x->ob, x->patcherview);
    close_tool(x->consoleview);
    close_tool(x->referenceview);
    close_tool(x->mappingsview);
    close_tool(x->searchview);
    if (object *window = x->snapshotwindow) {
        // Detached and forgotten before it is freed, so that its free message does not come back
        // to a controller that is itself being taken down.
        object_detach_byptr(&x->ob, window);
        x->snapshotwindow = nullptr;
        object_free(window);
    }
}

// Preferences.

template <long vorl::views::Settings::*Value>
long get_preference(object *, void *, long *ac, atom **av)
{
    // The member pointer is a template argument, so each setting gets a plain function of its own
    // that can be registered as a getter.
    return vorl::patcher::out_long(vorl::views::views_settings().*Value, ac, av);
}

template <long vorl::views::Settings::*Value, bool Flag>
long set_preference(object *, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    // Changes one field in a copy of the settings and hands the whole set back, so the other
    // settings keep their values.
    vorl::views::Settings settings = vorl::views::views_settings();
    // Flag settings are reduced to 0 or 1, so 5 is stored as 1; a width such as 250 is stored as
    // given.
    settings.*Value = Flag ? atom_getlong(av) != 0 : atom_getlong(av);
    vorl::views::views_set_settings(settings);
    return 0;
}

void define_preferences()
{
    preferences_define("newpatchershowsdrawer", "char", "New Patcher Shows Sidebar", "onoff", "Interface", 0,
                       as_method(get_preference<&vorl::views::Settings::newpatchershowsdrawer>),
                       as_method(set_preference<&vorl::views::Settings::newpatchershowsdrawer, true>), 0);
    preferences_define("helppatchershowsdrawer", "char", "Help Patcher Shows Sidebar", "onoff", "Interface", 0,
                       as_method(get_preference<&vorl::views::Settings::helppatchershowsdrawer>),
                       as_method(set_preference<&vorl::views::Settings::helppatchershowsdrawer, true>), 0);
    preferences_define("drawerwidth", "long", "Patcher Drawer Width", nullptr, "Drawer", 0,
                       as_method(get_preference<&vorl::views::Settings::drawerwidth>),
                       as_method(set_preference<&vorl::views::Settings::drawerwidth, false>), 0);
    // Marks the width as invisible, unlike the two on/off preferences above. It is changed through
    // the controller's drawerwidth attribute instead.
    class_attr_addattr_parse(preferences_class(), "drawerwidth", "invisible", _common_symbols->s_long, 0, "1");
}

vorlclass *make_class()
{
    using C = _drawercontroller;
    // Only a free method is given and no constructor: instances come from drawercontroller_new(),
    // which allocates them directly.
    vorlclass *c = class_new("drawercontroller", nullptr, as_method(drawercontroller_free), sizeof(C), nullptr, 0);
    class_obexoffset_set(c, offsetof(C, obex));
    // Needed for every attachment the controller makes: the free messages of its views and tools
    // arrive here.
    class_addmethod(c, as_method(drawercontroller_notify), "notify", AT_DIRECT, 0);
    // These three names are what a hosted window sends to its sidebar host, so they must stay as
    // they are.
    class_addmethod(c, as_method(host_getholder), "getholder", AT_DIRECT, 0);
    class_addmethod(c, as_method(host_currenttabpatcherview), "currenttabpatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(host_setdocwindowview), "setdocwindowview", AT_DIRECT, 0);
    symbol *const o = _common_symbols->s_object;
    class_addattr(c, static_cast<object *>(attr_offset_new("activeview", o, 0, nullptr, as_method(set_activeview),
                                                           offsetof(C, activeview))));
    class_addattr(c, static_cast<object *>(attr_offset_new("activeviewname", _common_symbols->s_symbol, 0, nullptr,
                                                           nullptr, offsetof(C, activeviewname))));
    // Has no field behind it; get_tabs() works the list out on each read, and neither users nor
    // code can set it.
    class_addattr(c, static_cast<object *>(attribute_new("tabs", _common_symbols->s_symbol,
                                                         ATTR_NOSET_USER | ATTR_NOSET_CODE, as_method(get_tabs),
                                                         nullptr)));
    class_addattr(c, static_cast<object *>(attr_offset_new("drawerwidth", _common_symbols->s_long, 0,
                                                           as_method(get_drawerwidth), as_method(set_drawerwidth),
                                                           offsetof(C, drawerwidth))));
    // Read-only as an attribute: drawercontroller_new() sets the field and
    // drawercontroller_notify() clears it.
    class_addattr(c, static_cast<object *>(attr_offset_new("patcherview", o, ATTR_NOSET_USER | ATTR_NOSET_CODE,
                                                           nullptr, nullptr, offsetof(C, patcherview))));
    class_register(_common_symbols->s_nobox, c);
    define_preferences();
    return c;
}

}  // namespace

void drawercontroller_initclass()
{
    // The static local runs make_class() on the first call alone, so repeated calls neither
    // register the class nor define the preferences twice.
    static vorlclass *const made = make_class();
    g_class = made;
}

object *drawercontroller_new(object *patcherview)
{
    drawercontroller_initclass();
    // Without a view nothing is allocated and the answer is null.
    auto *x = patcherview ? static_cast<_drawercontroller *>(object_alloc(g_class)) : nullptr;
    if (!x)
        return nullptr;
    x->patcherview = patcherview;
    x->activeviewname = _common_symbols->s_empty;
    // The view is watched, not owned; its free message clears patcherview, and later calls find it
    // null.
    object_attach_byptr(&x->ob, patcherview);
    return &x->ob;
}

symbol *drawercontroller_defaulttab(object *controller)
{
    static symbol *const dialog = gensym("dialog");
    _drawercontroller *x = as_controller(controller);
    // The inspector is the default where the view has its "dialog" command enabled; otherwise, and
    // for a null controller, it is the third built-in tab.
    const bool inspects = x && x->patcherview && object_commandenabled(x->patcherview, dialog);
    return inspects ? builtin_tabs()[0] : builtin_tabs()[2];
}

void drawercontroller_clicked(object *controller, symbol *tabname)
{
    static symbol *const drawertabclicked = gensym("drawertabclicked");
    _drawercontroller *x = as_controller(controller);
    if (!x || !tabname)
        return;
    object *view = current_tab_view(x);
    // The patcher of the current tab gets the first say. Its association may deal with the click
    // and set handled, which ends the matter; otherwise the built-in handling below goes on. The
    // tab name is recorded before the association is asked, so it holds in both cases.
    if (object *assoc = patcher_assoc(view)) {
        x->activeviewname = tabname;
        // Starts as null because the method may leave it untouched.
        void *handled = nullptr;
        if (zgetfn(assoc, drawertabclicked)) {
            object_method(assoc, drawertabclicked, view, tabname, &handled);
            if (handled)
                return;
        }
    }
    // The inspector and the console make their drawer views in their own subsystems; the other tabs,
    // built in or made by patchers, are sidebar extensions.
    const auto &tabs = builtin_tabs();
    if (tabname == tabs[1]) {
        drawercontroller_reference(controller, _common_symbols->s_empty, nullptr);
        return;
    }
    if (tabname == tabs[0] || tabname == tabs[2])
        return;
    object *p = x->patcherview ? object_attr_getobj(x->patcherview, gensym("patcher")) : nullptr;
    // An extension registered under the name of the snapshots or mappings tab takes precedence
    // over the built-in tool. Without a patcher the lookup gives null, and the built-in tool is
    // chosen.
    if ((tabname == tabs[4] || tabname == tabs[5]) && !barextension_lookup(p, tabname)) {
        if (tabname == tabs[5])
            show_mappings(x);
        else
            show_snapshots(x);
        x->activeviewname = tabname;
        return;
    }
    // The search tab ends up here too, so it opens when an extension is stored under its name.
    drawercontroller_extension(controller, tabname);
}

void drawercontroller_reference(object *controller, symbol *name, symbol *refname)
{
    static symbol *const makepatcherview = gensym("makepatcherview");
    _drawercontroller *x = as_controller(controller);
    if (!x || !x->patcherview)
        return;
    // The names are used while the window is being made; later calls show the view already kept.
    if (!x->referenceview) {
        // The reference window, made by name in "nobox" with its owner view.
        auto *window = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("refbarwindow"),
                                                        name ? name : _common_symbols->s_empty, refname, nullptr,
                                                        x->patcherview));
        auto *view = window ? static_cast<object *>(object_method(window, makepatcherview, 1L)) : nullptr;
        if (!view)
            return;
        x->referenceview = view;
        object_attach_byptr(&x->ob, view);
    }
    show_in_drawer(x, x->referenceview);
    // Set here because the reference can also be opened without a click on its tab.
    x->activeviewname = builtin_tabs()[1];
}

void drawercontroller_extension(object *controller, symbol *tabname)
{
    static symbol *const patcher = gensym("patcher");
    static symbol *const open = gensym("open");
    _drawercontroller *x = as_controller(controller);
    object *p = x && x->patcherview ? object_attr_getobj(x->patcherview, patcher) : nullptr;
    // The lookup accepts a null patcher or tab name and answers null, so both cases end at the
    // next test.
    object *extension = barextension_lookup(p, tabname);
    if (!extension)
        return;
    // The extension supplies the view to show. If it gives none, the drawer and the recorded tab
    // name stay as they were.
    auto *toolview = static_cast<object *>(object_method(extension, open, x->patcherview, tabname));
    if (!toolview)
        return;
    show_in_drawer(x, toolview);
    x->activeviewname = tabname;
}

// Goes through the click handling, so the patcher's association and a registered extension can
// still step in.
void drawercontroller_mappings(object *controller) { drawercontroller_clicked(controller, builtin_tabs()[5]); }

void drawercontroller_search(object *controller) { drawercontroller_clicked(controller, builtin_tabs()[6]); }

// The preference alone; a view's own width, which the drawerwidth attribute puts first, is not
// considered.
long drawercontroller_preferredwidth() { return vorl::views::views_settings().drawerwidth; }

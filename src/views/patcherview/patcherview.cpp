// patcherview.cpp: making and freeing patcher views, and their class. A view copies its starting state
// from its patcher and the preferences, makes its patcher component and, when it is a window's view, its
// frame and its own window object; freeing undoes that in order. The patcher drops its view list
// without freeing the views, so a view that goes takes itself out of it.
#include "views/patcherview/patcherview.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>

#include "kernel/base/method_cast.h"
#include "kernel/debug/vorldebug.h"
#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_identity.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview_activation.h"
#include "views/patcherview/patcherview_aspect.h"
#include "views/patcherview/patcherview_attributes.h"
#include "views/patcherview/patcherview_badges.h"
#include "views/patcherview/patcherview_boxlayers.h"
#include "views/patcherview/patcherview_closing.h"
#include "views/patcherview/patcherview_commands.h"
#include "views/patcherview/patcherview_document.h"
#include "views/patcherview/patcherview_drawer.h"
#include "views/patcherview/patcherview_find.h"
#include "views/patcherview/patcherview_mappings.h"
#include "views/patcherview/patcherview_geometry.h"
#include "views/patcherview/patcherview_boxprototype.h"
#include "views/patcherview/patcherview_images.h"
#include "views/patcherview/patcherview_insert.h"
#include "views/patcherview/patcherview_keymenus.h"
#include "views/patcherview/patcherview_model.h"
#include "views/patcherview/patcherview_mouselisteners.h"
#include "views/patcherview/patcherview_notify.h"
#include "views/patcherview/patcherview_rects.h"
#include "views/patcherview/patcherview_popupmenu.h"
#include "views/patcherview/patcherview_services.h"
#include "views/patcherview/patcherview_services_canvas.h"
#include "views/patcherview/patcherview_services_window.h"
#include "views/patcherview/patcherview_refresh.h"
#include "views/patcherview/patcherview_tempwindows.h"
#include "views/patcherview/patcherview_visibility.h"
#include "views/patcherview/patcherview_settings.h"
#include "views/toolbars/toolbar_caption.h"
#include "views/patcherview/patcherview_show.h"
#include "views/patcherview/patcherview_viewcommands.h"
#include "views/windows/drawercontroller.h"
#include "views/windows/jwind.h"
#include "views/frame/patcherframecomponent.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::views::PatcherComponent;
using vorl::views::PatcherFrameComponent;

// Creation runs in a fixed order: the view copies its patcher's flags, builds the canvas component
// from them, places it, then gets a frame and a holder where the arguments call for them. Only
// then is it linked to the patcher and initialised. Later steps read what earlier ones stored in
// the view, so their order matters. Freeing marks the view first, takes down what hangs on it, and
// frees the holder only if the view made it. The class built here ties these functions, and those
// declared by the sibling sources, to message names, and one counter follows both ends of a view's
// life.
vorl::debug::InstanceCounter g_view_count{"patcherview_instances", nullptr};

// Key under which both the view and a holder it makes store the patcher in their obex. Being a
// local static, the symbol is made on the first call and not during static initialisation.
symbol *sym_pound_p()
{
    static symbol *const s = gensym("#P");
    return s;
}

// Symbols are compared by pointer in this code, so the default class and a class named by the
// caller match when both come from the same gensym entry.
symbol *sym_jwind()
{
    static symbol *const s = gensym("jwind");
    return s;
}

// Halfway values round up, as the saved rectangle's places are taken to whole pixels.
int nearest(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// Needs x->patcher set, and must run before the PatcherComponent is made, because its constructor
// takes locked and presentation from the view. Each comparison with 0 turns whatever the patcher
// answers into a plain 0 or 1 for the char fields.
void copy_patcher_state(_patcherview *x)
{
    object *p = x->patcher;
    x->locked = jpatcher_get_locked(p) != 0;
    x->presentation = jpatcher_get_presentation(p) != 0;
    x->enablehscroll = object_attr_getchar(p, gensym("enablehscroll")) != 0;
    x->enablevscroll = object_attr_getchar(p, gensym("enablevscroll")) != 0;
    // The one value here that does not come from the patcher: a new view starts out listed.
    x->listwindow = 1;
    // The patcher's "on open" settings only seed the view's own flags. Changing the view's grid
    // later writes the view's field and leaves the patcher's setting as it was.
    x->grid = object_attr_getchar(p, gensym("gridonopen")) != 0;
    x->gridsnap = object_attr_getchar(p, gensym("gridsnaponopen")) != 0;
    x->snaptoobjects = object_attr_getchar(p, gensym("objectsnaponopen")) != 0;
    x->toolbarvisible = object_attr_getchar(p, gensym("toolbarvisible")) != 0;
    x->toolbarid = object_attr_getsym(p, gensym("toolbarid"));
}

// An unlocked view of a patcher whose associated object wants it locked starts locked.
void ask_assoc_for_lock(_patcherview *x)
{
    static symbol *const adjustlocked = gensym("adjustlocked");
    // The associated object can only add a lock: a view that is already locked returns before it
    // is asked, so an answer of 0 never unlocks anything.
    if (x->locked)
        return;
    object *assoc = jpatcher_getassoc(reinterpret_cast<_jpatcher *>(x->patcher));
    if (!assoc)
        return;
    // The method is looked up first, so an associated object without "adjustlocked" is passed over
    // and the view keeps its state. The cast must match the signature that method really has,
    // since the lookup gives an untyped pointer.
    if (method m = zgetfn(assoc, adjustlocked))
        x->locked = vorl::as_fn<long (*)(object *, long, long)>(m)(assoc, 0, 0) != 0;
}

// A help file is pulled towards the top left, but never pushed away from it: one saved at 640, 480
// opens at 100, 100, and one saved at 40, 700 opens at 40, 100. Position and size are rounded
// separately, so 100.5 becomes 101 and -0.5 becomes 0. The frame is later sized from these bounds,
// so this has to come before patcherview_makeframe.
void place_patcher_component(_patcherview *x)
{
    t_rect r{};
    jpatcher_get_defrect(x->patcher, &r);
    if (object_attr_getchar(x->patcher, gensym("ishelpfile"))) {
        r.x = std::min(r.x, 100.0);
        r.y = std::min(r.y, 100.0);
    }
    x->patchercomponent->setBounds(nearest(r.x), nearest(r.y), nearest(r.width), nearest(r.height));
}

// The holder class's constructor gets the view and the atoms after the class name; a "jwind" named with
// a window after it takes that window as it is, and the view does not own it.
void make_holder(_patcherview *x, symbol *holderclass, long argc, atom *argv)
{
    // argv holds the patcher, the class name and then the window, so a window is present only from
    // three atoms on. ownsholder is not set on this path, and that is what keeps patcherview_free
    // from freeing a window that belongs to someone else.
    if (holderclass == sym_jwind() && argc > 2) {
        x->holder = static_cast<object *>(atom_getobj(argv + 2));
        return;
    }
    if (holderclass == _common_symbols->s_empty)
        return;
    // The patcher and the class name drop out and the view comes in, so the count is one less than
    // argc. With the patcher alone, argc - 1 would be 0, and the floor of 1 keeps room for the
    // view.
    const long count = std::max(argc - 1, 1L);
    auto *args = static_cast<atom *>(sysmem_newptr(sizeof(atom) * count));
    if (!args)
        return;
    atom_setobj(args, &x->ob);
    // The shift by one skips the class name: for patcher, class, a, b the count is 3 and the
    // holder is made with view, a, b.
    for (long i = 1; i < count; ++i)
        args[i] = argv[i + 1];
    object *holder = object_new_typed(_common_symbols->s_nobox, holderclass, count, args);
    sysmem_freeptr(args);
    if (!holder)
        return;
    // Set only once the holder exists, so a failed creation leaves the view with no holder and
    // nothing to free.
    x->ownsholder = 1;
    // Only the holder of a patcher that has a parent is sent "retain"; the holder of a top-level
    // patcher is not.
    if (jpatcher_get_parentpatcher(x->patcher))
        object_method(holder, gensym("retain"));
    object_obex_storeflags(holder, sym_pound_p(), x->patcher, 1);
    x->holder = holder;
}

// The patcher; then either an owner object, or a symbol naming the holder class ("jwind" when none is
// named; the empty symbol for a view shown inside another component, with neither frame nor holder)
// followed by what the holder is made with.
void *patcherview_new(symbol *, long argc, atom *argv)
{
    static vorlclass *const c = class_getifloaded(_common_symbols->s_nobox, gensym("patcherview"));
    // The arguments are checked before anything is allocated or attached, so a refused call has
    // nothing to undo.
    if (!c || argc < 1 || !argv || atom_gettype(argv) != AT_OBJECT || !atom_getobj(argv))
        return nullptr;
    auto *patcher = static_cast<object *>(atom_getobj(argv));
    symbol *holderclass = sym_jwind();
    // Counts the class name and what follows it. Patcher and "jwind" give 1, so a frame is made;
    // patcher, "jwind" and a window give 2, so none is. An owner object, or no second atom, leaves
    // it at 1.
    long holdercount = 1;
    object *owner = nullptr;
    if (argc > 1 && atom_gettype(argv + 1) == AT_OBJECT) {
        owner = static_cast<object *>(atom_getobj(argv + 1));
    } else if (argc > 1 && atom_gettype(argv + 1) == AT_SYMBOL) {
        holderclass = atom_getsym(argv + 1);
        holdercount = argc - 1;
    }
    auto *x = static_cast<_patcherview *>(object_alloc(c));
    if (!x)
        return nullptr;
    object_register_unique(_common_symbols->s_nobox, symbol_unique(), &x->ob);
    // With the listener named first, as in the attachment to the patcher below, this makes the
    // patcher hear the view's notifications, and the next line makes the view hear its own through
    // its "notify" method.
    object_attach_byptr(patcher, &x->ob);
    object_attach_byptr(&x->ob, &x->ob);
    // The view hears its patcher's "free" and goes with it.
    object_attach_byptr_register(&x->ob, patcher, _common_symbols->s_nobox);
    x->patcher = patcher;
    object_obex_storeflags(&x->ob, sym_pound_p(), patcher, 1);
    x->owner = owner;

    copy_patcher_state(x);
    // The component is built from the flags just copied, and most of the remaining steps work on
    // it, so it comes ahead of the placing, the frame and the initialisation.
    x->patchercomponent = new PatcherComponent(patcher, &x->ob, x->locked, x->presentation);
    x->findindex = -1;
    // patcherview_aspect compares an incoming command with this field, so starting from
    // "aspect_none" makes that command a no-op on a fresh view.
    x->aspectcmd = gensym("aspect_none");
    vorl::views::patcherview_makerefreshes(x);
    ask_assoc_for_lock(x);
    vorl::views::read_view_preferences(x);
    vorl::views::apply_default_toolbarmods(x);
    place_patcher_component(x);

    // The frame comes before the holder, so a holder whose constructor asks the view for its frame
    // component already finds one. A "zarnwind" gets a frame however many atoms follow its name.
    if ((holderclass == sym_jwind() && holdercount < 2) || holderclass == gensym("zarnwind"))
        vorl::views::patcherview_makeframe(x);
    make_holder(x, holderclass, argc, argv);
    jpatcher_linkview(reinterpret_cast<_jpatcher *>(patcher), &x->ob);
    {
        // The object lives until the closing brace, so initialisation, layout and the visibility
        // pass all run within its lifetime. The scroll bars and the frame's tabs are dealt with
        // after it has gone.
        const vorl::views::PatcherComponent::HeldRepaints held(*x->patchercomponent);
        vorl::views::patcherview_init(x);
        x->patchercomponent->resized();
        x->patchercomponent->updateVisibilityOfContent(false, true);
    }
    x->patchercomponent->patcherviewnotify_enablescrollbars();
    jboxgroup_attach_patcherview(&x->ob);
    if (x->framecomponent)
        x->framecomponent->updateTabs();
    // The size reported here is read from the block itself, and patcherview_free reports it the
    // same way, so the two entries cancel out.
    g_view_count.made(static_cast<long>(sysmem_ptrsize(x)));
    return x;
}

// The order carries the safety of this function: each step may still use what the later ones
// remove, so a new step belongs before whatever it reads.
void patcherview_free(_patcherview *x)
{
    // Set before anything else because hiding can deactivate the view, and patcherview_activate
    // checks this flag before telling the patcher's "active" objects.
    x->freeing = 1;
    vorl::views::patcherview_invis(x);
    vorl::views::patcherview_releasedrawer(x);
    if (x->drawercontroller)
        object_free(x->drawercontroller);
    // Pointers are cleared as their targets go, because other methods of the view test them for
    // null: get_zoomfactor, for one, answers 1.0 once the patcher component is gone.
    x->drawercontroller = nullptr;
    vorl::views::patcherview_freerefreshes(x);
    vorl::views::patcherview_freemouselisteners(x);
    // The canvas goes before the frame around it. A JUCE component takes itself out of its parent
    // when destroyed, so the frame is not left with a dangling child.
    delete x->patchercomponent;
    x->patchercomponent = nullptr;
    delete x->framecomponent;
    x->framecomponent = nullptr;
    // A view may be going because its patcher is being freed, so the patcher is tested before its
    // view list is touched.
    if (x->patcher && !object_isnogood(x->patcher))
        jpatcher_unlinkview(reinterpret_cast<_jpatcher *>(x->patcher), &x->ob);
    // A window passed in by the caller is only forgotten here; one made by make_holder is freed.
    if (x->holder && x->ownsholder)
        object_free(x->holder);
    x->holder = nullptr;
    g_view_count.freed(static_cast<long>(sysmem_ptrsize(x)));
    vorl::views::patcherview_freetempwindows(x);
}

object *patcherview_getholder(_patcherview *x) { return x->holder; }

// Handed out as the PatcherComponent pointer itself, with no conversion to a base class, so a
// caller must cast it back to exactly that type.
void *patcherview_patchercomponent(_patcherview *x) { return x->patchercomponent; }

// Answered as a toolkit component, which is how the window and the canvas read it back.
void *patcherview_getframecomponent_nosearch(_patcherview *x)
{
    // Converting to the base class before the type is lost matters, since a base may sit at
    // another address than the whole object. Null stays null, for a view without a frame.
    return static_cast<juce::Component *>(x->framecomponent);
}

// Converting with as_method drops each function's signature, so the argument types named in a
// registration have to be kept in step with the function by hand: "activate" takes a long and is
// declared AT_LONG, and the constructor takes a count and atoms and is declared AT_VARARGS.
vorlclass *make_class()
{
    vorlclass *c = class_new("patcherview", vorl::as_method(patcherview_new), vorl::as_method(patcherview_free),
                             sizeof(_patcherview), nullptr, AT_VARARGS, 0);
    // Tells the class where the obex pointer lies in the struct; the patcher stored under "#P" at
    // creation goes through it.
    class_obexoffset_set(c, offsetof(_patcherview, obex));
    vorl::views::declare_patcherview_attributes(c);
    vorl::views::declare_patcherview_boxlayer_messages(c);
    vorl::views::declare_patcherview_image_messages(c);
    vorl::views::declare_patcherview_boxprototype_message(c);
    vorl::views::declare_patcherview_aspect_message(c);
    vorl::views::declare_patcherview_geometry_messages(c);
    vorl::views::declare_patcherview_document_messages(c);
    vorl::views::declare_patcherview_rect_messages(c);
    vorl::views::declare_patcherview_show_messages(c);
    vorl::views::declare_patcherview_insert_messages(c);
    vorl::views::declare_patcherview_service_messages(c);
    vorl::views::declare_patcherview_window_services(c);
    vorl::views::declare_patcherview_canvas_services(c);
    vorl::views::declare_patcherview_commands(c);
    vorl::views::declare_patcherview_mode_commands(c);
    vorl::views::declare_patcherview_find_messages(c);
    vorl::views::declare_patcherview_mapping_messages(c);
    vorl::views::declare_patcherview_drawer_messages(c);
    vorl::views::declare_patcherview_viewcommands(c);
    vorl::views::declare_patcherview_keymenus(c);
    vorl::views::declare_patcherview_badge_messages(c);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_patchernotify), "patchernotify", AT_VARARGS, 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_linenotify), "linenotify", AT_VARARGS, 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_boxnotify), "boxnotify", AT_VARARGS, 0);
    class_addmethod(c, vorl::as_method(patcherview_getholder), "getholder", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_invis), "invis", 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_okclose), "okclose", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_forbidclose), "forbidclose", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_close_canceled), "close_canceled", 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_close), "close", 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_hidewindow), "hidewindow", 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_activate), "activate", AT_LONG, 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_moveifoffdisplay), "moveifoffdisplay", 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_isboxshowing), "isboxshowing", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_showtab), "showtab", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_getvisiblecanvasrect), "getvisiblecanvasrect",
                    AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_getsaverect), "getsaverect", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_canvastoscreen), "canvastoscreen", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_updatefind), "updatefind", 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_commandupdate), "commandupdate", 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_addtempwindow), "addtempwindow", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_removetempwindow), "removetempwindow", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_processactive), "processactive", AT_LONG, 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_addmouselistener), "addmouselistener", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_removemouselistener), "removemouselistener",
                    AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_patchercomponent), "patchercomponent", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_getframecomponent_nosearch), "getframecomponent_nosearch",
                    AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_invalidatetoolbar), "invalidatetoolbar", 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_popupmenu), "popupmenu", AT_DIRECT, 0);
    // Registration comes last, when the attributes and messages are in place, and in the same name
    // space where patcherview_new looks the class up.
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void patcherview_initclass()
{
    // The static's initialiser runs on the first call only, so later calls register nothing twice.
    // The window, drawer controller and caption classes come first because views create or use
    // objects of them.
    static vorlclass *const made = [] {
        jwind_initclass();
        drawercontroller_initclass();
        caption_initclass();
        return make_class();
    }();
    (void)made;
}

// Keeps the pointer without taking ownership, and a null g clears it. The view is cast without a
// class check, so the caller must pass a real patcher view.
long patcherview_set_jgraphics(object *view, t_jgraphics *g)
{
    if (!view)
        return -1;
    reinterpret_cast<_patcherview *>(view)->jgraphics = g;
    return 0;
}

namespace vorl::views {

// The patcher component must already be placed, as the frame's bounds are worked out from its own.
void patcherview_makeframe(_patcherview *x)
{
    x->drawercontroller = drawercontroller_new(&x->ob);
    x->framecomponent = new PatcherFrameComponent(&x->ob);
    const juce::Rectangle<int> inner = x->patchercomponent->getBounds();
    const juce::Rectangle<int> outer = x->framecomponent->getBoundsForPatcherComponentBounds(inner);
    // A canvas at exactly 0, 0 gets its frame at 0, 0 too, so whatever the frame adds above or to
    // the left does not push it off the corner. If it added 30 above, the frame would otherwise
    // start at -30. For any other position the canvas stays put and the frame grows around it.
    x->framecomponent->setBounds(inner.getPosition().isOrigin() ? outer.withPosition(0, 0) : outer);
}

long patcherview_instances() { return g_view_count.count(); }

}  // namespace vorl::views

// midisetup.cpp: the "MIDI Setup" window: one setup object at a time holding a locked patcher with the
// "deviceviewer" box over its whole area, shown at the place the last window was closed at; the rows
// made again when the manager's drivers change their ports.
#include "views/midisetup/midisetup.h"

#include <array>

#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "prefs/translation/translation.h"
#include "views/midisetup/deviceviewer.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_geometry.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmidi.h"

namespace {

using vorl::as_method;

// Opens the setup window and keeps it to a single one. midisetup_show makes the setup object,
// whose constructor creates the patcher, attaches to the MIDI manager and then puts the table box
// into the patcher. The object attaches itself to all three, so midisetup_notify hears when one is
// freed: a lost viewer or manager only clears its pointer, while a lost patcher ends the setup
// object. g_rect outlives the window and carries its place to the next one.
struct t_midisetup {
    object ob;
    object *viewer;   // the "deviceviewer" box of the window's patcher
    object *patcher;  // the window's patcher
    object *manager;  // the MIDI manager, attached to while the window exists
};

vorlclass *g_setup_class = nullptr;
// Set by midisetup_show only once the object has a patcher, and cleared by midisetup_free.
t_midisetup *g_window = nullptr;
// Left, top, width and height, with the values for the first opening.
std::array<double, 4> g_rect{300, 100, 386, 400};

t_deviceviewer *viewer_of(t_midisetup *x) { return reinterpret_cast<t_deviceviewer *>(x->viewer); }

// The window's place as its first view has it, else as the patcher keeps it.
void remember_rect(t_midisetup *x)
{
    // Starts as zeros, so if no place can be read the size test below fails and the former
    // rectangle stays.
    t_rect r{};
    if (object *view = x->patcher ? jpatcher_get_firstview(x->patcher) : nullptr)
        vorl::views::patcherview_getsaverect(reinterpret_cast<_patcherview *>(view), &r);
    else if (x->patcher)
        jpatcher_get_defrect(x->patcher, &r);
    if (r.width > 0 && r.height > 0)
        g_rect = {r.x, r.y, r.width, r.height};
}

void makepatcher(t_midisetup *x)
{
    _jpatcher *p = jpatcher_new_lockedwindow(g_rect.data(), str_tr("MIDI Setup"), "");
    // The patcher stays null, so midisetup_new skips the viewer and midisetup_show discards the
    // object.
    if (!p)
        return;
    x->patcher = &p->p_ob;
    object_attach_byptr_register(&x->ob, x->patcher, _common_symbols->s_nobox);
    if ((x->manager = static_cast<object *>(sysmidi_getinstance())))
        object_attach_byptr_register(&x->ob, x->manager, _common_symbols->s_nobox);
}

void makeviewer(t_midisetup *x)
{
    // The box starts at the patcher's origin and takes only the size from g_rect: at first 0, 0,
    // 386, 400. The rowheight given here replaces the class default of 18.
    t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(x->patcher),
                                    "@vorlclass deviceviewer @patching_rect %.6f %.6f %.6f %.6f @fontname \"%s\" "
                                    "\t\t@fontsize 14. @rowheight 21. @frgba .87 .97 .89 1.0 @brgba 1.0 1.0 1.0 1.0",
                                    0.0, 0.0, g_rect[2], g_rect[3], systemfontname());
    x->viewer = box ? jbox_get_object(box) : nullptr;
    // The setup object survives this failure: the window opens without a table, and later code
    // tests viewer for null.
    if (!x->viewer) {
        object_error(&x->ob, "could not make deviceviewer");
        return;
    }
    object_attach_byptr_register(&x->ob, x->viewer, _common_symbols->s_nobox);
}

void *midisetup_new(symbol *, long, atom *)
{
    auto *x = static_cast<t_midisetup *>(object_alloc(g_setup_class));
    if (!x)
        return nullptr;
    x->viewer = x->patcher = x->manager = nullptr;
    makepatcher(x);
    if (x->patcher)
        makeviewer(x);
    return x;
}

// The patcher that started the closing owns the viewer box and frees it; the setup object only lets go.
void midisetup_free(t_midisetup *x)
{
    if (g_window == x)
        g_window = nullptr;
    if (x->viewer)
        object_detach_byptr(&x->ob, x->viewer);
    if (x->manager)
        object_detach_byptr(&x->ob, x->manager);
    if (x->patcher) {
        // Detaching comes before the freeing; otherwise the patcher's free message would reach
        // midisetup_notify, which would free this object a second time.
        object_detach_byptr(&x->ob, x->patcher);
        object *patcher = x->patcher;
        x->patcher = nullptr;
        object_free(patcher);
    }
}

void midisetup_notify(t_midisetup *x, symbol *, symbol *message, void *sender, void *)
{
    if (message == _common_symbols->s_free) {
        if (sender == x->viewer) {
            x->viewer = nullptr;
        } else if (sender == x->manager) {
            x->manager = nullptr;
        } else if (sender == x->patcher) {
            // Has to run while x->patcher is still set, because the place is read through it.
            remember_rect(x);
            object_detach_byptr(&x->ob, x->patcher);
            // With both pointers null, midisetup_free does not touch the patcher, which is already
            // being freed, or its box. It still detaches from the manager. After object_free x is
            // gone, so nothing may use it.
            x->patcher = nullptr;
            x->viewer = nullptr;
            object_free(&x->ob);
        }
        return;
    }
    if (message == gensym("sysmidi_changed") && sender == x->manager && x->viewer) {
        // Clearing has to come first, since deviceviewer_fill only adds rows and would otherwise
        // show each port twice.
        vorl::views::midisetup::deviceviewer_clear(viewer_of(x));
        vorl::views::midisetup::deviceviewer_fill(viewer_of(x));
    }
}

}  // namespace

void midisetup_initclass()
{
    if (g_setup_class)
        return;
    // The box class has to exist before makeviewer asks for it by name.
    deviceviewer_initclass();
    vorlclass *c = class_new("midisetup", as_method(midisetup_new), as_method(midisetup_free), sizeof(t_midisetup),
                             nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(midisetup_notify), "notify", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    g_setup_class = c;
}

void sysmidi_setup() { midisetup_show(); }

void midisetup_show()
{
    if (!g_window) {
        midisetup_initclass();
        auto *x = static_cast<t_midisetup *>(object_new(_common_symbols->s_nobox, gensym("midisetup")));
        if (!x)
            return;
        // midisetup_new returns an object even when no window could be made, so the patcher is
        // tested here and g_window stays null.
        if (!x->patcher) {
            object_free(&x->ob);
            return;
        }
        g_window = x;
    }
    // Runs for a new window and for one already open, which is simply brought forward.
    object_method(g_window->patcher, gensym("front"));
}

void midisetup_invalidate()
{
    if (g_window && g_window->viewer)
        jbox_redraw(reinterpret_cast<t_jbox *>(g_window->viewer));
}

namespace vorl::views::midisetup {

object *current_setup() { return g_window ? &g_window->ob : nullptr; }
object *setup_viewer(object *setup) { return setup ? reinterpret_cast<t_midisetup *>(setup)->viewer : nullptr; }
object *setup_patcher(object *setup) { return setup ? reinterpret_cast<t_midisetup *>(setup)->patcher : nullptr; }
// While a window is open this is still the place from the last closing, as moves are picked up
// only when the patcher is freed.
void remembered_rect(double rect[4]) { std::copy(g_rect.begin(), g_rect.end(), rect); }

}  // namespace vorl::views::midisetup

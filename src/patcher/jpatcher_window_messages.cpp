// jpatcher_window_messages.cpp: the patcher's messages about its windows, its files and its editing:
// the collective it belongs to, its folder, the first view's window settings, showing it and its
// relatives, scaling its boxes and fonts, locking it down, sending its boxes "dump" and "enable", and
// finding its files again on the search path.
#include <algorithm>
#include <atomic>
#include <string>

#include "patcher/boxes/jpatcher_boxnotify.h"
#include "patcher/controller/jpatcher_editlock.h"
#include "patcher/document/jpatcher_collect.h"
#include "patcher/document/jpatcher_save.h"
#include "patcher/editing/jpatcher_makers.h"
#include "kernel/base/method_cast.h"
#include "patcher/jpatcher_messages.h"
#include "patcher/lifecycle/loadbang_queue.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_identity.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/path.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"

namespace {

// Function that supplies the outlet jpatcher_path replies through, or null while none is set. The
// exchange in set_path_outlet and the acquiring load in jpatcher_path pair up, so a thread that
// reads the pointer also sees what was written before it was set.
std::atomic<vorl::patcher::ReplyOutlet> g_path_outlet{nullptr};

// Callers must test the result, since a patcher may have no view.
object *first_view(_jpatcher *p) { return static_cast<object *>(linklist_getindex(p->views, 0)); }

// Null is accepted because jpatcher_openparent passes on the parent of a patcher, and an outermost
// patcher has none.
void show(_jpatcher *p)
{
    if (p)
        object_method(p, _common_symbols->s_vis);
}

// Without a view the message is dropped and nothing is kept for a view made later. The argument
// travels as an untyped pointer, so callers with a number cast it to void * first.
void to_first_view(_jpatcher *p, const char *message, void *argument)
{
    if (object *view = first_view(p))
        object_method(view, gensym(message), argument);
}

// Copies the box pointers before the caller starts its walk, so a box method that adds or removes
// boxes does not change the sequence being iterated. The vector does not own the boxes.
std::vector<t_jbox *> boxes_of(_jpatcher *p)
{
    std::vector<t_jbox *> boxes;
    for (void *box : jpatcher_listitems(p->boxes))
        boxes.push_back(static_cast<t_jbox *>(box));
    return boxes;
}

// The ratio from the previous factor to the new one (limited to 1 ... 10), which becomes the previous.
double rescale(double &previous, double factor)
{
    // The previous factor is a divisor, so it must be non-zero before the first call; the clamp
    // keeps it at 1 or more afterwards. With a previous factor of 1, asking for 20 stores 10 and
    // returns 10; asking for 5 next stores 5 and returns 0.5.
    factor = std::clamp(factor, 1.0, 10.0);
    const double ratio = factor / previous;
    previous = factor;
    return ratio;
}

// A patcher loaded from a file looks the file up again; a moved file is reloaded later and its boxes are
// left alone, otherwise the boxes' objects update their own paths.
long update_path_ids(_jpatcher *x, void *)
{
    static symbol *const filechanged = gensym("filechanged");
    static symbol *const updatepathids = gensym("updatepathids");
    // A patcher without a path id or file name, such as an embedded subpatcher, skips the lookup
    // and goes straight to its boxes.
    if (x->vol && x->filename && x->filename->name[0]) {
        char name[VORL_PATH_CHARS];
        strncpy_zero(name, x->filename->name, sizeof name);
        short path = 0;
        uint32_t type = 0;
        // Zero means the file was found. On failure the patcher keeps its old name and path id,
        // and its boxes are still asked below.
        if (locatefile_extended(name, &path, &type, nullptr, 0) == 0) {
            // Compared before jpatcher_filename is given the new path, because the test needs the
            // old id. The cast brings vol to the width of the path id that the lookup returns.
            const bool moved = path != static_cast<short>(x->vol);
            jpatcher_filename(x, gensym(name), path);
            if (moved) {
                // The lambda captures nothing, which the conversion to a plain function pointer
                // requires; filechanged can be used inside it only because it is static.
                defer(x, vorl::as_method(+[](_jpatcher *target, symbol *, long, atom *) {
                          object_method(target, filechanged);
                      }),
                      nullptr, 0, nullptr);
                // Non-zero is the answer meant for JPATCHER_TRAVERSE_SKIPSUBTREE, passed by
                // jpatcher_updatepathids: the subpatchers of a file about to be reloaded need no
                // update of their own.
                return 1;
            }
        }
    }
    // The walk reaches the subpatchers themselves; here only the other objects are asked.
    for (t_jbox *box : boxes_of(x))
        if (object *o = jbox_getobject(box); o && !jpatcher_is_patcher(o) && zgetfn(o, updatepathids))
            object_method(o, updatepathids);
    return 0;
}

}  // namespace

namespace vorl::patcher {

// Returns the function that was set before, so a caller can put it back. Passing null makes
// jpatcher_path do nothing.
ReplyOutlet set_path_outlet(ReplyOutlet outlet) { return g_path_outlet.exchange(outlet, std::memory_order_acq_rel); }

}  // namespace vorl::patcher

void jpatcher_setcoll(_jpatcher *p, object *collective)
{
    static symbol *const collective_attr = gensym("collective");
    object_attr_setobj(p, collective_attr, collective);
}

void jpatcher_frontcoll(_jpatcher *p, object *collective, long flag)
{
    static symbol *const window = gensym("window");
    jpatcher_setcoll(p, collective);
    // The window settings go to the patcher before it is shown: first the flags, then "exec" as a
    // message of its own. With a zero flag the window settings are left alone, but the patcher is
    // still shown and marked as not editable.
    if (flag) {
        atom noclose[2];
        atom_setsym(noclose, gensym("flags"));
        atom_setsym(noclose + 1, gensym("noclose"));
        object_method_typed(p, window, 2, noclose, nullptr);
        atom exec;
        atom_setsym(&exec, gensym("exec"));
        object_method_typed(p, window, 1, &exec, nullptr);
    }
    show(p);
    object_attr_setlong(p, _common_symbols->s_noedit, 1);
}

void jpatcher_path(_jpatcher *p)
{
    const vorl::patcher::ReplyOutlet reply = g_path_outlet.load(std::memory_order_acquire);
    outlet *out = reply ? reply() : nullptr;
    // A subpatcher has no folder of its own, so the enclosing patcher that has the file is asked.
    // If that one was never saved, nothing is sent.
    _jpatcher *top = jpatcher_gettopfilepatcher(p);
    if (!out || !top->filename || !top->filename->name[0])
        return;
    std::string folder = jpatcher_getpathname(top)->name;
    // The reply always ends in one slash: "/a/b" becomes "/a/b/", "/a/b/" stays as it is, and an
    // empty name becomes "/".
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    // The folder is sent as the message selector with no arguments, so a path containing spaces
    // stays one symbol.
    outlet_anything(out, gensym(folder.c_str()), 0, nullptr);
}

void jpatcher_fullscreen(_jpatcher *p, long on) { to_first_view(p, "fullscreen", reinterpret_cast<void *>(on)); }

void jpatcher_topmost(_jpatcher *p, long on) { to_first_view(p, "topmost", reinterpret_cast<void *>(on)); }

void jpatcher_savewindow(_jpatcher *p, void *data) { to_first_view(p, "savewindow", data); }

void jpatcher_reinitialize(_jpatcher *p)
{
    static symbol *const backtodefault = gensym("backtodefault");
    // Bangs the patcher's whole tree without taking any patcher out of the waiting chain. The hub
    // goes back to its defaults only afterwards, so the order decides which values remain.
    loadbang_patcher(&p->p_ob);
    if (object *hub = jpatcher_gethub(jpatcher_gettoppatcher(p), 0))
        object_method(hub, backtodefault);
}

void jpatcher_grabfocus(_jpatcher *p, symbol *, long argc, atom *argv)
{
    static symbol *const grabfocus = gensym("grabfocus");
    // Only the first atom is used to find the box; with no arguments, or when no box matches,
    // nothing happens.
    if (t_jbox *box = argc > 0 && argv ? jpatcher_boxfromatom(p, argv) : nullptr)
        jpatcher_boxnotify(p, box, grabfocus);
}

void jpatcher_mousedoubleclick(_jpatcher *p) { show(p); }

void jpatcher_editobject(_jpatcher *p)
{
    static symbol *const editobject = gensym("editobject");
    // The box that holds this patcher, null for an outermost one. If the box has its own
    // "editobject" method it decides what opens; otherwise the patcher itself is shown.
    object *holder = p->box ? &p->box->b_ob : nullptr;
    if (holder && zgetfn(holder, editobject))
        object_method(holder, editobject);
    else
        show(p);
}

void jpatcher_scale(_jpatcher *p, double factor)
{
    // The factor is absolute, while the boxes are scaled relative to their present size. Starting
    // from 1, a scale of 2 and then 3 multiplies them by 2 and then by 1.5, which ends at three
    // times the first size.
    const double ratio = rescale(p->scale, factor);
    for (t_jbox *box : boxes_of(p))
        jpatcher_scalebox(box, &ratio);
}

void jpatcher_scalefonts(_jpatcher *p, double factor)
{
    // Fonts keep a previous factor separate from that of the boxes, so neither message disturbs
    // the other's ratio.
    const double ratio = rescale(p->fontscale, factor);
    for (t_jbox *box : boxes_of(p))
        jpatcher_scaleboxfont(box, &ratio);
}

void jpatcher_dumpboxes(_jpatcher *p)
{
    // The box's object: the box itself for a user-interface box, what an object box holds otherwise.
    static symbol *const dump = gensym("dump");
    for (t_jbox *box : boxes_of(p))
        if (object *o = jbox_getobject(box))
            object_method(o, dump);
}

// Step for jpatcher_iterate: value is the on/off number itself carried in a pointer, not an
// address. Objects without an "enable" method are passed over.
long jpatcher_setenable_iterfun(void *value, object *x)
{
    static symbol *const enable = gensym("enable");
    if (zgetfn(x, enable))
        object_method(x, enable, value);
    return 0;
}

// A non-zero deep also reaches the objects inside subpatchers.
void jpatcher_setrock(_jpatcher *p, long on, long deep)
{
    jpatcher_iterate(p, jpatcher_setenable_iterfun, reinterpret_cast<void *>(on),
                     JPATCHER_ITERATE_SKIPNOOBJECT | (deep ? JPATCHER_ITERATE_DESCEND : 0));
}

void jpatcher_lockdown(_jpatcher *p)
{
    if (!(vorl_target_flags_get() & VORL_TARGET_RUNTIME)) {
        // With views, only the views are locked here; the patcher's own "locked" attribute follows
        // from their notifications in jpatcher_viewnotify. Without views there is nobody to
        // notify, so the field is set directly.
        if (linklist_getsize(p->views) > 0) {
            for (void *view : jpatcher_listitems(p->views))
                object_attr_setlong(view, _common_symbols->s_locked, 1);
        } else {
            p->locked = 1;
        }
    }
    // Runs in the runtime target too, where the locking above is skipped.
    jpatcher_noedit(p);
}

void jpatcher_updatepathids(_jpatcher *p) { jpatcher_traverse(p, update_path_ids, nullptr, JPATCHER_TRAVERSE_SKIPSUBTREE); }

long jpatcher_openoriginal(_jpatcher *p)
{
    // The current file name wins over the original one, and both are opened with the same path id.
    // The result is -1 only when neither name is usable; 0 does not report whether the load
    // succeeded.
    symbol *name = p->filename && p->filename->name[0] ? p->filename : p->originalfilename;
    if (!name || !name->name[0])
        return -1;
    fileload(name->name, static_cast<short>(p->vol));
    return 0;
}

void jpatcher_openparent(_jpatcher *p) { show(jpatcher_getparentpatcher(p)); }

void jpatcher_opentoppatcher(_jpatcher *p) { show(jpatcher_gettoppatcher(p)); }

void jpatcher_releaseresources(_jpatcher *p) { jpatcher_freefilewatcher(p); }

// Needs the patcher still linked to its parents, since the hub is found through the top patcher.
void jpatcher_preparetofree(_jpatcher *p)
{
    static symbol *const bogusify = gensym("bogusify");
    if (object *hub = jpatcher_gethub(jpatcher_gettoppatcher(p), 0))
        object_method(hub, bogusify, p);
}

void jpatcher_window_addmethods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(jpatcher_frontcoll), "frontcoll", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_setcoll), "setcoll", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_path), "path", 0);
    class_addmethod(c, as_method(jpatcher_fullscreen), "fullscreen", AT_LONG, 0);
    class_addmethod(c, as_method(jpatcher_topmost), "topmost", AT_LONG, 0);
    class_addmethod(c, as_method(jpatcher_savewindow), "savewindow", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_reinitialize), "reinitialize", 0);
    class_addmethod(c, as_method(jpatcher_grabfocus), "grabfocus", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_mousedoubleclick), "mousedoubleclick", AT_DIRECT, 0);
    // A second name for the same method.
    class_addmethod(c, as_method(jpatcher_mousedoubleclick), "dblclick", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_editobject), "editobject", AT_DIRECT, 0);
    // Registered typed, so that "scale 20" sent to a patcher by thispatcher reaches it with its factor.
    class_addmethod(c, as_method(jpatcher_scale), "scale", AT_FLOAT, 0);
    class_addmethod(c, as_method(jpatcher_scalefonts), "scalefonts", AT_FLOAT, 0);
    class_addmethod(c, as_method(jpatcher_dumpboxes), "dumpboxes", 0);
    class_addmethod(c, as_method(jpatcher_setrock), "setrock", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_openoriginal), "openoriginal", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_openparent), "openparent", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_opentoppatcher), "opentoppatcher", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_updatepathids), "updatepathids", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_releaseresources), "releaseresources", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_lockdown), "lockdown", 0);
    class_addmethod(c, as_method(jpatcher_preparetofree), "preparetofree", AT_DIRECT, 0);
    if (!(vorl_target_flags_get() & VORL_TARGET_RUNTIME))
        class_addmethod(c, as_method(jpatcher_collectfiles), "collectfiles", 0);
}

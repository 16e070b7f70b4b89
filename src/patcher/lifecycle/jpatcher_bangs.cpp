// jpatcher_bangs.cpp: load, close and free bangs. A patcher's load bang runs in phases so that what
// restores state ("preset") comes first and what starts the patcher running ("loadbang" objects) comes
// last; free bangs reach a whole tree once, from its outermost patcher being freed.
#include "patcher/lifecycle/jpatcher_bangs.h"

#include "patcher/boxes/jbox_busy.h"

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_identity.h"
#include "patcher/model/jpatcher_lookup.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/retired.h"
#include "vorl/symbol.h"

namespace {

constexpr int64_t load_context = 8;

symbol *sym(const char *name) { return gensym(name); }

// The notifications of a load bang, made once.
struct LoadbangNotices {
    symbol *start = sym("loadbang_start");
    symbol *pattr = sym("loadbang_pattr");
    symbol *internal = sym("loadbang_internal");
    symbol *loadbang = sym("loadbang_loadbang");
    symbol *end = sym("loadbang_end");
    symbol *parameter = sym("loadbang_parameter");
};

const LoadbangNotices &notices()
{
    static const LoadbangNotices made;
    return made;
}

bool holds_subpatcher(object *x)
{
    long index = 0;
    return x && object_subpatcher(x, &index, nullptr);
}

enum class Phase { preset, internal, loadbang };

bool takes(Phase phase, symbol *class_name)
{
    static symbol *const preset = sym("preset");
    static symbol *const loadmess = sym("loadmess");
    static symbol *const patcherargs = sym("patcherargs");
    const bool is_preset = class_name == preset;
    const bool is_starter =
        class_name == _common_symbols->s_loadbang || class_name == loadmess || class_name == patcherargs;
    switch (phase) {
    case Phase::preset:
        return is_preset;
    case Phase::internal:
        return !is_preset && !is_starter;
    case Phase::loadbang:
        return is_starter;
    }
    return false;
}

// Calls the box's own method for the selector with the box alone, else its object's with the object
// alone; false when neither has one.
bool call_box_or_object(t_jbox *box, symbol *selector)
{
    if (method m = zgetfn(box, selector)) {
        m(box);
        return true;
    }
    object *x = jbox_getobject(box);
    if (x && x != &box->b_ob) {
        if (method m = zgetfn(x, selector)) {
            m(x);
            return true;
        }
    }
    return false;
}

// Calls f(box) on every box of the patcher in list order; the boxes are taken first, so boxes a bang
// adds are not visited by the same pass.
template <class F>
void each_box(_jpatcher *p, F f)
{
    for (void *box : jpatcher_listitems(p->boxes))
        if (box)
            f(static_cast<t_jbox *>(box));
}

void run_phase(_jpatcher *p, Phase phase)
{
    each_box(p, [&](t_jbox *box) {
        // The class is asked first: most boxes sit out a phase, and only those it would bang are asked
        // whether they hold a patcher.
        object *x = jbox_getobject(box);
        if (!takes(phase, object_classname(x)) || holds_subpatcher(x))
            return;
        // A load bang that edits its patcher may remove its own box: the box waits for the event's end.
        const vorl::patcher::BoxMethodScope running(box);
        call_box_or_object(box, _common_symbols->s_loadbang);
    });
}

// The snapshot list's initial restore; true when a snapshot was restored.
bool initial_restore(_jpatcher *p)
{
    static symbol *const selector = sym("initial_restore");
    if (!p->snapshots)
        return false;
    method m = zgetfn(p->snapshots, selector);
    return m && m(p->snapshots) != nullptr;
}

void after_snapshot_restore(_jpatcher *p)
{
    static symbol *const selector = sym("aftersnapshotrestore");
    if (initial_restore(p))
        return;
    object_notify(p, selector, nullptr);
    each_box(p, jpatcher_aftersnapshotrestorefun);
}

}  // namespace

void jpatcher_aftersnapshotrestorefun(t_jbox *box)
{
    static symbol *const selector = sym("aftersnapshotrestore");
    call_box_or_object(box, selector);
}

namespace {

// Calls the object's method for the selector with the object alone, when it has one.
long bang_objects(_jpatcher *p, void *selector)
{
    each_box(p, [&](t_jbox *box) {
        object *x = jbox_getobject(box);
        if (method m = x ? zgetfn(x, static_cast<symbol *>(selector)) : nullptr)
            m(x);
    });
    return 0;
}

bool ancestor_being_freed(_jpatcher *p)
{
    for (_jpatcher *at = jpatcher_getparentpatcher(p); at; at = jpatcher_getparentpatcher(at))
        if (at->freed)
            return true;
    return false;
}

void getnextloadbang_method(_jpatcher *p, object **next)
{
    if (next)
        *next = jpatcher_getnextloadbang(p);
}

}  // namespace

void jpatcher_loadbang(_jpatcher *p)
{
    if (!p)
        return;
    const long serial = serialno();
    if (p->loadbangserial == serial)
        return;
    p->loadbangserial = serial;
    const LoadbangNotices &n = notices();
    object_notify(p, n.start, nullptr);
    object_notify(p, n.pattr, nullptr);
    run_phase(p, Phase::preset);
    object_notify(p, n.internal, nullptr);
    run_phase(p, Phase::internal);
    object_notify(p, n.loadbang, nullptr);
    run_phase(p, Phase::loadbang);
    object_notify(p, n.end, nullptr);
    after_snapshot_restore(p);
}

void jpatcher_loadbang_parameter(_jpatcher *p)
{
    jpatcher_traverse_flags(p, [](_jpatcher *x, void *) -> long {
        object_notify(x, notices().parameter, nullptr);
        return 0;
    }, nullptr, JPATCHER_TRAVERSE_POSTORDER);
    // A hub that has not gathered yet sets up now; a hosting device sets up its hub itself.
    static symbol *const has_gathered = sym("has_gathered");
    static symbol *const quicksetup = sym("quicksetup");
    object *hub = jpatcher_gethub(p, 0);
    if (!hub || object_method(hub, has_gathered))
        return;
    object *device = jpatcher_getplugdevice(p);
    for (const char *hosting : {"vorltilde_plugdevice", "zarnowner", "kvz_device"})
        if (device && object_classname(device) == sym(hosting))
            return;
    object_method(hub, quicksetup);
}

void jpatcher_closebang(_jpatcher *p)
{
    if (!p)
        return;
    each_box(p, [](t_jbox *box) {
        object *x = jbox_getobject(box);
        if (method m = x ? zgetfn(x, _common_symbols->s_closebang) : nullptr)
            m(x, _common_symbols->s_closebang);
    });
}

void jpatcher_freebang(_jpatcher *p)
{
    if (!p || ancestor_being_freed(p))
        return;
    jpatcher_traverse_flags(p, bang_objects, _common_symbols->s_freebang, JPATCHER_TRAVERSE_POSTORDER);
}

object *jpatcher_getnextloadbang(_jpatcher *p) { return p ? p->nextloadbang : nullptr; }

void jpatcher_setnextloadbang(_jpatcher *p, object *next)
{
    if (p)
        p->nextloadbang = next;
}

long jpatcher_in_toplevel_load(_jpatcher *p)
{
    _jpatcher *top = jpatcher_gettoppatcher(p);
    for (eventcontext *c = eventcontext_get(); c && top; c = c->previous)
        if (c->kind == load_context && c->object == top)
            return 1;
    return 0;
}

long jpatcher_loading_eventcontext() { return eventcontext_insideclass(load_context); }

void jpatcher_bangs_addmethods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(jpatcher_loadbang), "loadbang", 0);
    class_addmethod(c, as_method(jpatcher_closebang), "closebang", 0);
    class_addmethod(c, as_method(getnextloadbang_method), "getnextloadbang", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_setnextloadbang), "setnextloadbang", AT_DIRECT, 0);
}

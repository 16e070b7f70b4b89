// paraminfo_class.cpp: the "paraminfo" object of a hub holder: made with the holder, attached to it, to
// its hub and to an info provider; it follows the hub's parameters as they come, change and go, and
// passes what changed on to its clients (the holder sends each change out). The hosted edition has no
// OSC face: there the class has no messages.
#include <atomic>
#include <deque>

#include "kernel/base/method_cast.h"
#include "parameters/hub/param_hub.h"
#include "parameters/osc/paraminfo.h"
#include "parameters/symbols/parameter_symbols.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace {

// Ties each object to its holder patcher, the hub and an info provider, and turns their
// notifications into cache work. Creation attaches to the holder and takes a hub if one exists;
// otherwise the hub arrives later by message. Parameter changes from the hub drop or flag the
// value bundles and invalidate the cache, and some are passed on to clients. The first flagging of
// all parameters waits until both a hub and the start of the load bang are known, in whichever
// order they come.
vorlclass *g_paraminfo_class = nullptr;

// One flag for every paraminfo object: a re-notification that would start while another runs is
// skipped, so that clients answering one cannot start the next.
std::atomic<bool> g_renotifying{false};

// Claims the flag by atomic exchange, so one caller wins even across threads. A notification that
// finds it taken is dropped, not queued; the cache flags set by the callers beforehand remain, so
// the change itself is not forgotten.
void renotify(t_paraminfo *x, symbol *message, void *data)
{
    bool idle = false;
    if (!g_renotifying.compare_exchange_strong(idle, true))
        return;
    object_notify(x, message, data);
    g_renotifying.store(false);
}

// Called from creation, the load bang, the hub's arrival and the "init" message. The calls that
// come too early return without effect, and inited makes the first complete one the last.
void flag_all_once(t_paraminfo *x)
{
    if (!x->hub || !x->loaded || x->inited)
        return;
    paraminfo_flagallparamsforupdate(x);
    x->inited = true;
}

// The one place where x->hub changes, so the attachment and the pointer stay in step. Null only
// detaches, and the hub already held is left alone, which avoids attaching twice.
void take_hub(t_paraminfo *x, object *hub)
{
    if (x->hub == hub)
        return;
    if (x->hub)
        object_detach_byptr(&x->ob, x->hub);
    x->hub = hub;
    if (hub)
        object_attach_byptr_register(&x->ob, hub, _common_symbols->s_nobox);
}

// Takes the patcher object as first argument and an optional second one, nonzero when the load
// bang has already begun. Without an object in first place nothing is allocated and null is
// returned.
void *paraminfo_new(object *, long argc, atom *argv)
{
    auto *patcher = argc > 0 && atom_gettype(argv) == AT_OBJECT ? reinterpret_cast<_jpatcher *>(atom_getobj(argv)) : nullptr;
    if (!patcher)
        return nullptr;
    auto *x = static_cast<t_paraminfo *>(object_alloc(g_paraminfo_class));
    if (!x)
        return nullptr;
    // Registered, so that the holder can attach to it and hear what changed.
    object_register(_common_symbols->s_nobox, symbol_unique(), &x->ob);
    // A patcher inside another resolves to the one that holds the hub; if none is found, the given
    // patcher serves as holder, so holder is not null from here on.
    _jpatcher *holder = jpatcher_get_hubholder(patcher);
    x->holder = holder ? holder : patcher;
    x->loaded = argc > 1 && atom_getlong(argv + 1) != 0;
    // The locks and containers are held by pointer and made with new, because the cast of the
    // allocated memory runs no C++ constructors.
    x->queue_lock = new std::mutex;
    x->queue = new std::deque<_udpdatagram *>;
    x->queue_limit = 2048;
    x->cache_lock = new std::mutex;
    x->stale = new std::unordered_set<symbol *>;
    x->bundles = new std::unordered_map<symbol *, osc_packet *>;
    x->known = new std::unordered_set<symbol *>;
    x->addresses = new std::shared_ptr<const std::vector<paraminfo_address_entry>>;
    x->queue_clock = clock_new(x, vorl::as_method(paraminfo_clock_tick));
    object_attach_byptr(&x->ob, &x->holder->p_ob);
    x->infoprovider = static_cast<object *>(
        object_new(_common_symbols->s_nobox, gensym("paraminfoprovider"), &x->holder->p_ob));
    if (x->infoprovider)
        object_attach_byptr(&x->ob, x->infoprovider);
    // A hub made before this object sends no later arrival message for it to hear, so it is looked
    // up here.
    object *hub = nullptr;
    if (object_obex_lookup(x->holder, g_parameter_symbols.u_parameter_hub, &hub) == 0 && hub)
        take_hub(x, hub);
    flag_all_once(x);
    return x;
}

// Detaches first, so that no notification reaches state already torn down, then frees the clock
// before the queue that its tick drains.
void paraminfo_free(t_paraminfo *x)
{
    take_hub(x, nullptr);
    if (x->infoprovider) {
        object_detach_byptr(&x->ob, x->infoprovider);
        object_free(x->infoprovider);
    }
    object_detach_byptr(&x->ob, &x->holder->p_ob);
    object_free(x->queue_clock);
    // Each waiting datagram was retained when queued, and that reference is given back here.
    for (_udpdatagram *datagram : *x->queue)
        object_release(&datagram->ob);
    delete x->queue;
    delete x->queue_lock;
    // The map owns its bundles by pointer, so they are freed whole; the two packets embedded in
    // the object give up only their contents.
    for (auto &[name, bundle] : *x->bundles)
        osc_packet_deepfree(bundle);
    delete x->bundles;
    delete x->stale;
    delete x->known;
    delete x->addresses;
    osc_packet_freecontents(&x->all_values);
    osc_packet_freecontents(&x->full_bundle);
    delete x->cache_lock;
}

// A change of the hub's parameters: what must be sent or rebuilt, and who must hear of it.
void from_hub(t_paraminfo *x, symbol *message, void *data)
{
    static symbol *const willfree = gensym("willfree");
    const auto &s = g_parameter_symbols;
    if (message == s.param_modify && data) {
        const auto *change = static_cast<const param_modify_change *>(data);
        auto *r = reinterpret_cast<_param_object *>(change->parameter);
        symbol *name = r ? r->parameter_longname : nullptr;
        // Everything kept here is keyed by long name, so a parameter without one has nothing to
        // update.
        if (!name)
            return;
        // A parameter's own OSC settings change the addresses it is matched by.
        if (change->name == s.parameter_osc_enabled || change->name == s.parameter_osc_name ||
            change->name == s.parameter_osc_valuemode) {
            std::lock_guard hold(*x->cache_lock);
            paraminfo_addresses_changed_nolock(x);
        }
        if (change->name == s.parameter_bogus) {
            paraminfo_removeparam(x, name);
            paraminfo_invalidatecache(x);
            renotify(x, message, data);
        } else if (change->name == s.parameter_osc_enabled) {
            // The record already carries the new setting, and the answer may still come from the
            // holder or the preference when the record's own value is 0.
            if (!paraminfo_osc_enabled(x, r)) {
                {
                    std::lock_guard hold(*x->cache_lock);
                    // The most recent name is cleared too, so that a request for the latest change
                    // does not answer with a parameter that no longer takes part.
                    if (x->most_recent == name)
                        x->most_recent = nullptr;
                }
                paraminfo_removeparam(x, name);
            }
            paraminfo_invalidatecache(x);
            paraminfo_flagparamforupdate(x, name);
        } else if (change->name == s.parameter_osc_name) {
            paraminfo_invalidatecache(x);
            paraminfo_flagparamforupdate(x, name);
        } else if (change->name == s.parameter_osc_valuemode) {
            // The old bundle holds values in the former mode. Removal also takes the name out of
            // stale, so flagging has to come after it.
            paraminfo_removeparam(x, name);
            paraminfo_flagparamforupdate(x, name);
            paraminfo_invalidatecache(x);
        }
    } else if (message == s.parameter_valuemodified) {
        // Here data is the long name itself, not a record. A null name gives no record and the
        // message ends there, as it does for a parameter with OSC off.
        auto *name = static_cast<symbol *>(data);
        if (_param_object *r = paraminfo_record(x, name); r && paraminfo_osc_enabled(x, r)) {
            paraminfo_invalidatecache(x);
            paraminfo_flagparamforupdate(x, name);
            renotify(x, message, data);
        }
    } else if (message == s.param_add && data) {
        paraminfo_flagparamforupdate(x, static_cast<_param_object *>(data)->parameter_longname);
        paraminfo_invalidatecache(x);
        renotify(x, message, data);
    } else if (message == s.param_remove && data) {
        auto *r = static_cast<_param_object *>(data);
        paraminfo_removeparam(x, r->parameter_longname);
        // A renamed parameter may still have entries under its former long name, so those are
        // removed as well.
        symbol *old = nullptr;
        if (object_obex_lookupsym(r, s.old_longname, &old) == 0 && old)
            paraminfo_removeparam(x, old);
        paraminfo_invalidatecache(x);
        renotify(x, message, data);
    } else if (message == willfree) {
        // The hub is going away; letting go of it now keeps x->hub from pointing at a freed
        // object, and later record lookups answer null.
        take_hub(x, nullptr);
        if (x->infoprovider) {
            object_detach_byptr(&x->ob, x->infoprovider);
            x->infoprovider = nullptr;
        }
    }
}

// The load bang is recognised by message alone, whoever sends it; the other messages count only
// from the holder or the current hub.
long paraminfo_notify(t_paraminfo *x, symbol *, symbol *message, void *sender, void *data)
{
    static symbol *const loadbang_start = gensym("loadbang_start");
    static symbol *const aftersnapshotrestore = gensym("aftersnapshotrestore");
    static symbol *const oscprefixmode = gensym("oscprefixmode");
    static symbol *const oscvaluemode = gensym("oscvaluemode");
    static symbol *const oscuseparamprefix = gensym("oscuseparamprefix");
    if (message == loadbang_start) {
        x->loaded = true;
        flag_all_once(x);
    }
    if (sender == &x->holder->p_ob) {
        if (message == _common_symbols->s_attr_modified && data) {
            symbol *attribute = attr_getname(static_cast<_attr *>(data));
            // These holder attributes apply to parameters without a setting of their own, so one
            // change can alter many bundles and all are flagged.
            if (attribute == oscprefixmode || attribute == oscvaluemode || attribute == oscuseparamprefix) {
                paraminfo_flagallparamsforupdate(x);
                paraminfo_invalidatecache(x);
            }
        } else if (message == aftersnapshotrestore) {
            // A restored snapshot can change many values at once, so everything is flagged before
            // clients are told.
            paraminfo_flagallparamsforupdate(x);
            paraminfo_invalidatecache(x);
            renotify(x, message, data);
        }
        return 0;
    }
    // The test for a null sender matters while x->hub is null, when the two would otherwise
    // compare equal.
    if (sender && sender == x->hub)
        from_hub(x, message, data);
    return 0;
}

// Covers a holder that gets its hub after this object was made; if the load bang has already
// begun, the first flagging happens here.
void paraminfo_hub_added(t_paraminfo *x, object *, object *hub)
{
    take_hub(x, hub);
    flag_all_once(x);
}

void add_messages(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(paraminfo_fullpacket), "FullPacket", AT_DIRECT, 0);
    class_addmethod(c, as_method(paraminfo_dispatchvorlmsg), "dispatchvorlmsg", AT_DIRECT, 0);
    class_addmethod(c, as_method(paraminfo_getoscvaluesforallparams), "getoscvaluesforallparams", AT_DIRECT, 0);
    class_addmethod(c, as_method(paraminfo_getoscvaluesformostrecentparam), "getoscvaluesformostrecentparam",
                    AT_DIRECT, 0);
    class_addmethod(c, as_method(paraminfo_getoscvaluesforparams), "getoscvaluesforparams", AT_DIRECT, 0);
    class_addmethod(c, as_method(paraminfo_getparamoscbundle), "getparamoscbundle", AT_DIRECT, 0);
    class_addmethod(c, as_method(paraminfo_getparamoscdictionary), "getparamoscdictionary", AT_DIRECT, 0);
    class_addmethod(c, as_method(paraminfo_oscquery), "oscquery", AT_DIRECT, 0);
    class_addmethod(c, as_method(flag_all_once), "init", AT_DIRECT, 0);
    class_addmethod(c, as_method(paraminfo_hub_added), "parameter_hub_added", AT_DIRECT, 0);
    class_addmethod(c, as_method(paraminfo_enqueuedgram), "enqueuedgram", AT_DIRECT, 0);
    class_addmethod(c, as_method(paraminfo_notify), "notify", AT_DIRECT, 0);
}

}  // namespace

// Repeated calls return at once, since the class pointer is set at the end of the first.
void paraminfo_initclass()
{
    if (g_paraminfo_class)
        return;
    vorlclass *c = class_new("paraminfo", vorl::as_method(paraminfo_new), vorl::as_method(paraminfo_free),
                             sizeof(t_paraminfo), nullptr, AT_DIRECT, 0);
    // Without these messages a hosted object also has no "notify" method, so the attachments made
    // at creation bring it no changes.
    if ((vorl_target_flags_get() & VORL_TARGET_HOSTED) == 0)
        add_messages(c);
    class_register(_common_symbols->s_nobox, c);
    for (const char *key : {"FULL_PATH", "CONTENTS", "TYPE", "ACCESS", "VALUE"})
        gensym(key);
    g_paraminfo_class = c;
}

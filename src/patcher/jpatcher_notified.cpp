// jpatcher_notified.cpp: the patcher as a client. Its own attribute changes, the application's OSC
// settings, its views' selection and drags, the end of its project or plug-in device and parameter
// value changes each reach it as a notification; what it does with each is here. A setting "set again
// to its own value" makes the setter run once more, so that what depends on it follows.
#include "patcher/jpatcher_notified.h"

#include "patcher/interface/interface_preferences.h"
#include "patcher/jpatcher_class.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatcher_notify.h"
#include "patcher/views/jpatcher_views.h"
#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_vorlcore.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/osc_packet.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

symbol *sym(const char *text) { return gensym(text); }

// Runs the attribute's setter again with its own value; nothing when the patcher lacks the attribute.
void set_again(_jpatcher *p, symbol *name)
{
    long ac = 0;
    atom *av = nullptr;
    if (object_attr_getvalueof(p, name, &ac, &av) == 0 && ac > 0 && av)
        object_attr_setvalueof(p, name, ac, av);
    sysmem_freeptr(av);
}

// The name of the attribute an "attr_modified" is about (the data is the attribute object).
symbol *modified_name(void *data)
{
    auto *attr = static_cast<object *>(data);
    return attr && !object_isnogood(attr) ? attr_getname(reinterpret_cast<_attr *>(attr)) : nullptr;
}

void from_itself(_jpatcher *p, symbol *message, void *data)
{
    static symbol *const patcherattrchange = sym("patcherattrchange");
    static symbol *const transparent = sym("enabletransparentbgwithtitlebar");
    static symbol *const commandupdate = sym("commandupdate");
    static symbol *const oscprefixmode = sym("oscprefixmode");
    static symbol *const is_mpe = sym("is_mpe");
    static symbol *const mpe_tuning = sym("external_mpe_tuning_enabled");
    if (message == patcherattrchange) {
        if (static_cast<symbol *>(data) == transparent)
            jpatcher_patchernotify(p, _common_symbols->s_bgcolor);
        vorlcore_tell_style_attr_changed(&p->p_ob, static_cast<symbol *>(data));
        jpatcher_redraw(p);
        return;
    }
    if (message != _common_symbols->s_attr_modified)
        return;
    symbol *name = modified_name(data);
    if (name == _common_symbols->s_title) {
        if (object *first = jpatcher_getfirstview(p))
            object_method(first, commandupdate);
        set_again(p, oscprefixmode);
    } else if (name == _common_symbols->s_name) {
        set_again(p, oscprefixmode);
    } else if (name == is_mpe) {
        object_attr_setdisabled(p, mpe_tuning, object_attr_getlong(p, is_mpe) == 0 ? 1 : 0);
    }
}

// An application OSC setting changed: the patcher settings that follow it are set again.
void from_application(_jpatcher *p, symbol *message, void *data)
{
    struct Follow {
        const char *global;   // the application's setting
        const char *own;      // the patcher attribute set again
        bool default_follows; // the class attribute's "default" takes the application value
    };
    static const Follow follows[] = {
        {"oscsendmode", "oscsendmode", false},        {"oscsendudpaddr", "oscsendmode", true},
        {"oscsendudpport", "oscsendmode", true},      {"oscreceivemode", "oscreceivemode", false},
        {"oscreceiveudpport", "oscreceivemode", true}, {"oscqueryenable", "oscqueryenable", false},
        {"oscprefixmode", "oscprefixmode", false},    {"oscprefix", "oscprefixmode", true},
        {"oscvaluemode", "oscvaluemode", false},      {"oscuseparamprefix", "oscuseparamprefix", false},
    };
    static symbol *const attribute = sym("attribute");
    static symbol *const paramenabled = sym("oscparamenableddefault");
    if (message != _common_symbols->s_attr_modified || !data || object_classname(data) != attribute)
        return;
    symbol *name = modified_name(data);
    if (name == paramenabled) {
        object_notify(p, message, data);
        return;
    }
    for (const Follow &f : follows) {
        if (name != sym(f.global))
            continue;
        if (f.default_follows) {
            long ac = 0;
            atom *av = nullptr;
            if (object_attr_getvalueof(_common_symbols->s_vorl->thing, name, &ac, &av) == 0 && ac > 0)
                class_attr_attr_setvalueof(vorl::patcher::patcher_class(), name, _common_symbols->s_default, ac, av);
            sysmem_freeptr(av);
        }
        set_again(p, sym(f.own));
        return;
    }
}

// The tints of a drag of boxes, kept from "startmoveboxes" to "endmoveboxes".
symbol *tinges_key()
{
    static symbol *const s = sym("jpatcher_movetinges");
    return s;
}

void fade_kept_tinges(_jpatcher *p)
{
    object *kept = nullptr;
    if (object_obex_lookup(p, tinges_key(), &kept) == 0 && kept) {
        object_obex_chuck(p, tinges_key());
        jpatcher_fadetinges(reinterpret_cast<_linklist *>(kept));
    }
}

// A view's selection and drags tint the selection in the patcher's other views.
void from_view(_jpatcher *p, object *view, long index, symbol *message, void *data)
{
    static symbol *const selectedboxes = sym("selectedboxes");
    static symbol *const startdrag = sym("startdrag");
    static symbol *const enddrag = sym("enddrag");
    static symbol *const startmoveboxes = sym("startmoveboxes");
    static symbol *const endmoveboxes = sym("endmoveboxes");
    jpatcher_viewnotify(p, view, message);
    const long count = linklist_getsize(p->views);
    if (count < 2)
        return;
    if (message == _common_symbols->s_attr_modified) {
        if (modified_name(data) == selectedboxes && !p->viewdragging)
            jpatcher_checktinge(p, view, count, index, 0);
    } else if (message == startdrag) {
        p->viewdragging = 1;
    } else if (message == enddrag) {
        p->viewdragging = 0;
        jpatcher_checktinge(p, view, count, index, 0);
    } else if (message == startmoveboxes) {
        fade_kept_tinges(p);
        if (_linklist *tinges = jpatcher_checktinge(p, view, count, index, 1))
            object_obex_storeflags(p, tinges_key(), reinterpret_cast<object *>(tinges), HASHTAB_FLAG_NOT_OWNED);
    } else if (message == endmoveboxes) {
        fade_kept_tinges(p);
    }
}

// The patcher's project or plug-in device goes away.
void on_free(_jpatcher *p, void *sender)
{
    static symbol *const isplugdevice = sym("isplugdevice");
    static symbol *const plugdevice = sym("##plugdevice##");
    if (!sender)
        return;
    if (sender == p->project) {
        object_detach_byptr(&p->p_ob, p->project);
        p->project = nullptr;
    } else if (zgetfn(sender, isplugdevice) && object_method(sender, isplugdevice)) {
        object_obex_chuck(p, plugdevice);
    }
}

// A change the parameters' OSC face tells its holder: the bundle of the parameter that changed goes out
// as one datagram while the patcher sends OSC. What came in from the network is not sent back.
void from_paraminfo(_jpatcher *p, symbol *message)
{
    static symbol *const modified_extern = sym("modified_extern");
    static symbol *const mostrecent = sym("getoscvaluesformostrecentparam");
    static symbol *const udpdatagram = sym("udpdatagram");
    static symbol *const copyto = sym("copyto");
    static symbol *const enqueue = sym("enqueue_dgram");
    if (message == modified_extern || !p->udpsender)
        return;
    // The packet keeps its buffer from one change to the next.
    thread_local struct Kept {
        osc_packet packet{0, 0, nullptr};
        ~Kept() { sysmem_freeptr(packet.buffer); }
    } kept;
    osc_packet &packet = kept.packet;
    packet.length = 0;
    object_method(p->paraminfo, mostrecent, &packet);
    if (packet.length > 0 && packet.buffer) {
        auto *datagram = static_cast<object *>(
            object_new(_common_symbols->s_nobox, udpdatagram, static_cast<long>(packet.length)));
        if (datagram) {
            object_method(datagram, copyto, packet.buffer, static_cast<long>(packet.length));
            // The sender owns the datagram once it is queued.
            object_method(p->udpsender, enqueue, datagram);
        }
    }
}

}  // namespace

vorl_err jpatcher_notify(_jpatcher *p, symbol *, symbol *message, void *sender, void *data)
{
    static symbol *const hub_added = sym("parameter_hub_added");
    static symbol *const param_valuechanged = sym("param_valuechanged");
    static symbol *const devalidate = sym("devalidate_snapshot");
    static symbol *const defaultvaluechanged = sym("defaultvaluechanged");
    static symbol *const defaultupdatetransaction = sym("defaultupdatetransaction");
    if (!p || !message)
        return VORL_ERR_NONE;
    if (message == defaultvaluechanged || message == defaultupdatetransaction) {
        interface_preferences_defaultschanged(&p->p_ob, message, sender, data);
    } else if (sender == &p->p_ob) {
        from_itself(p, message, data);
    } else if (sender && sender == p->paraminfo) {
        from_paraminfo(p, message);
    } else if (message == hub_added) {
        if (data == p) {
            for (const char *name : {"oscsendmode", "oscreceivemode", "oscqueryenable"})
                set_again(p, sym(name));
            if (p->paraminfo)
                object_method(p->paraminfo, hub_added, p, sender);
        }
    } else if (sender && sender == _common_symbols->s_vorl->thing) {
        from_application(p, message, data);
    } else if (message == _common_symbols->s_free) {
        on_free(p, sender);
    } else if (message == param_valuechanged) {
        if (data == reinterpret_cast<void *>(1) && p->snapshots)
            object_method(p->snapshots, devalidate);
    } else if (const long index = p->views && sender ? linklist_objptr2index(p->views, sender) : -1; index >= 0) {
        from_view(p, static_cast<object *>(sender), index, message, data);
    }
    return VORL_ERR_NONE;
}

void jpatcher_notify_addmethods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(jpatcher_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_patchernotify), "patchernotify", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_refresh), "refresh", 0);
}

// jpatcher_services.cpp: small services that editors and externals ask of patchers: what kind of
// patcher one is, the process-wide send-context counter, which object takes drags for a box, the link
// of a top-level patcher to the audio engine's mixer, colours of the legacy palette and the system font.
#include "patcher/services/jpatcher_services.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "patcher/interface/interface_preferences.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/services/jpatcher_device_attributes.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/object.h"
#include "vorl/qelem.h"
#include "vorl/strutil.h"
#include "vorl/symbol.h"

namespace {

std::atomic<int64_t> g_send_context{0};

_jpatcher *as_patcher(object *p) { return jpatcher_is_patcher(p) ? reinterpret_cast<_jpatcher *>(p) : nullptr; }

long assoc_is_of_class(object *p, const char *class_name)
{
    _jpatcher *x = as_patcher(p);
    return x && x->assoc && object_classname(x->assoc) == gensym(class_name) ? 1 : 0;
}

// One component of a colour in the palette's 16-bit form, rounded; components outside 0 to 1 (and
// NaN, as 0) are held to the ends rather than wrapped.
unsigned short wide_component(double c)
{
    if (!(c > 0.0))
        return 0;
    return static_cast<unsigned short>(std::trunc(std::min(c, 1.0) * 65535.0 + 0.5));
}

void run_makemixerpatcherowner(_jpatcher *x) { jpatcher_domakemixerpatcherowner(&x->p_ob); }

// The mixer owner is made on the main thread, once however many times it was asked for before. The
// message may come from any thread, so the qelem made on first use is published atomically.
void makemixerpatcherowner(_jpatcher *x)
{
    std::atomic_ref<qelem *> slot(x->mixerqelem);
    qelem *q = slot.load(std::memory_order_acquire);
    if (!q) {
        qelem *made = qelem_new(x, vorl::as_method(run_makemixerpatcherowner));
        if (slot.compare_exchange_strong(q, made, std::memory_order_acq_rel, std::memory_order_acquire))
            q = made;
        else
            qelem_free(made);
    }
    qelem_set(q);
}

}  // namespace

long jpatcher_is_box_namespace(object *p)
{
    _jpatcher *x = as_patcher(p);
    if (!x)
        return 0;
    symbol *space = x->classnamespace;
    return !space || !space->name[0] || space == _common_symbols->s_box ? 1 : 0;
}

long jpatcher_wantsquickref(object *p)
{
    if (jpatcher_is_box_namespace(p))
        return 1;
    static symbol *const wantsquickref = gensym("wantsquickref");
    if (!p || !zgetfn(p, wantsquickref))
        return 0;
    return reinterpret_cast<long>(object_method(p, wantsquickref));
}

long jpatcher_is_joxa_patcher(object *p) { return assoc_is_of_class(p, "joxa.patcher"); }
long jpatcher_is_nolt_patcher(object *p) { return assoc_is_of_class(p, "noltpatcher"); }

int64_t jpatcher_inc_vorlsendcontext(void) { return g_send_context.fetch_add(1, std::memory_order_relaxed) + 1; }

object *jbox_get_dragtarget(t_jbox *box, long flag)
{
    if (!box)
        return nullptr;
    static symbol *const dragtarget = gensym("dragtarget");
    if (method answer = zgetfn(box, dragtarget))
        return vorl::as_fn<object *(*)(t_jbox *, char)>(answer)(box, static_cast<char>(flag));
    return jbox_getobject(box);
}

void jpatcher_domakemixerpatcherowner(object *p)
{
    static symbol *const engine_name = gensym("##mixerengineinstance##");
    static symbol *const owner_key = gensym("##mixerpatcherowner##");
    static symbol *const owner_class = gensym("mixerpatcherowner");
    _jpatcher *top = as_patcher(p);
    auto *engine = static_cast<object *>(engine_name->thing);
    if (!top || !engine)
        return;
    while (_jpatcher *up = jpatcher_getparentpatcher_loadsafe(top))
        top = up;
    object *owner = nullptr;
    if (object_obex_lookup(top, owner_key, &owner) == 0)
        return;
    // The new owner enters itself on the top-level patcher under the key; the mixer keeps it.
    object_new(_common_symbols->s_nobox, owner_class, engine, top);
}

void set_jrgba_from_palette_index(long index, t_jrgba *colour)
{
    if (!colour)
        return;
    t_rgbcolor entry;
    palette_getcolor(nullptr, 0, &entry);
    palette_getcolor(nullptr, index, &entry);
    *colour = {entry.red / 65535.0, entry.green / 65535.0, entry.blue / 65535.0, 1.0};
}

long get_boxcolor_index_from_jrgba(const t_jrgba *colour)
{
    if (!colour)
        return -1;
    const t_rgbcolor wide{wide_component(colour->red), wide_component(colour->green), wide_component(colour->blue)};
    return boxcolor_rgb2index(&wide);
}

symbol *systemfontsym(void) { return interface_preferences_getsystemfontname(); }

const char *systemfontname(void)
{
    symbol *name = systemfontsym();
    return quotestring(name ? name->name : "");
}

void jpatcher_services_addmethods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(makemixerpatcherowner), "makemixerpatcherowner", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_defineattributes), "defineattributes", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_saveattributes), "saveattributes", AT_DIRECT, 0);
}

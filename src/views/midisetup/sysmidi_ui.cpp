// sysmidi_ui.cpp: the MIDI manager's hooks as the user interface fills them: "open" defers the setup
// window to the main thread's low queue, the port changes and removals reach every box of every
// patcher that takes them, and the MIDI object classes get their port menus.
#include "views/midisetup/midisetup.h"

#include "kernel/base/method_cast.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

struct Broadcast {
    symbol *message;
    midiportinfo *port;
    long input;
    bool with_direction;
};

long tell_box_object(void *data, object *x)
{
    const auto *b = static_cast<const Broadcast *>(data);
    if (x && zgetfn(x, b->message)) {
        if (b->with_direction)
            object_method(x, b->message, b->port, reinterpret_cast<void *>(static_cast<intptr_t>(b->input)));
        else
            object_method(x, b->message, b->port);
    }
    return 0;
}

// Each patcher that can iterate its boxes is walked by its own iteration, over the boxes that hold an
// object; the nested patchers come through the walk of every patcher.
long tell_patcher(object *patcher, void *data)
{
    static symbol *const iterate = gensym("iterate");
    if (!zgetfn(patcher, iterate))
        return 0;
    t_jbox *stopped = nullptr;
    object_method(patcher, iterate, reinterpret_cast<void *>(tell_box_object), data,
                  reinterpret_cast<void *>(static_cast<intptr_t>(JPATCHER_ITERATE_SKIPNOOBJECT)), &stopped);
    return 0;
}

void setup_deferred(void *, symbol *, short, atom *) { sysmidi_setup(); }

void hook_open(object *) { defer_low(nullptr, as_method(setup_deferred), nullptr, 0, nullptr); }

void hook_updateobjects(object *, midiportinfo *port, void *direction)
{
    const long input = static_cast<long>(reinterpret_cast<intptr_t>(direction));
    vorl::views::midisetup::broadcast(gensym(input ? "inportupdate" : "outportupdate"), port, input, true);
}

void hook_reassignobjects(object *, midiportinfo *port, void *direction)
{
    const long input = static_cast<long>(reinterpret_cast<intptr_t>(direction));
    vorl::views::midisetup::broadcast(gensym(input ? "inportdeleted" : "outportdeleted"), port, input, false);
}

void hook_invalidate(object *) { midisetup_invalidate(); }

void hook_nothing(object *) {}

// The MIDI object classes that take port menus.
constexpr const char *midi_classes[] = {"bendin", "bendout", "ctlin",  "ctlout",  "midiin", "xmidiin",
                                        "notein", "noteout", "midiout", "pgmin",  "pgmout", "polyin",
                                        "polyout", "rtin",   "sysexin", "touchin", "touchout"};

}  // namespace

namespace vorl::views::midisetup {

void broadcast(symbol *message, midiportinfo *port, long input, bool with_direction)
{
    Broadcast b{message, port, input, with_direction};
    patcher_eachdo(tell_patcher, &b);
}

}  // namespace vorl::views::midisetup

void sysmidi_ui_initclass()
{
    sysmidi_initclass();
    if (vorlclass *c = class_getifloaded(_common_symbols->s_nobox, gensym("sysmidi"))) {
        class_replacemethod(c, as_method(hook_open), "open", AT_DIRECT, 0);
        class_replacemethod(c, as_method(hook_updateobjects), "updateobjects", AT_DIRECT, 0);
        class_replacemethod(c, as_method(hook_reassignobjects), "reassignobjects", AT_DIRECT, 0);
        class_replacemethod(c, as_method(hook_invalidate), "midisetup_invalidate", AT_DIRECT, 0);
        class_replacemethod(c, as_method(hook_nothing), "init", AT_DIRECT, 0);
        class_replacemethod(c, as_method(hook_nothing), "uninit", AT_DIRECT, 0);
    }
    for (const char *name : midi_classes)
        midicommon_ui_initclass(class_getifloaded(_common_symbols->s_box, gensym(name)));
}

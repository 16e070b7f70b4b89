// internals.cpp: the built-in class tables and their registration.
#include "objects/internals/internals.h"

#include "objects/arith/arith.h"
#include "objects/array/array_box.h"
#include "kernel/base/timed_step.h"
#include "kernel/startup/startup_table.h"
#include "objects/control/control.h"
#include "objects/dictobj/dictobj_box.h"
#include "objects/events/events.h"
#include "objects/expr/expr.h"
#include "objects/messaging/messaging.h"
#include "objects/midi/midi.h"
#include "objects/patchercontrol/patchercontrol.h"
#include "objects/print/print.h"
#include "objects/random/random.h"
#include "objects/regexp/regexp.h"
#include "objects/routing/routing.h"
#include "objects/string/string_box.h"
#include "objects/values/values.h"
#include "patcher/boxes/jbogus.h"
#include "patcher/lifecycle/loadbang_queue.h"
#include "patcher/workspace/jpatcher_tabs.h"
#include "vorl/loader.h"
#include "vorl/textfile.h"

namespace vorl::objects {

namespace {

// The MIDI list runs where this entry stands.
constexpr const char *midi_marker = "#midi";

constexpr BuiltIn internals[] = {
    {"abs", absval_initclass}, {"accum", accum_initclass},     {"active", active_initclass},    {"array", arrayobj_initclass},
    {"bag", bag_initclass},         {"bangbang", bangbang_initclass},  {"change", change_initclass},    {"closebang", closebang_initclass},
    {"dict", dictobj_initclass},        {"error", error_initclass},     {"expr", expr_initclass},      {"freebang", freebang_initclass},
    {"gate", gate_initclass},        {"grab", grab_initclass},      {"if", if_initclass},        {"int", integer_initclass},
    {"vorlpcre", vorlpcre_init},  {"operators", obj2_init}, {"pack", pack_initclass},      {"print", print_initclass},
    {"random", random_initclass},      {"receive", receive_initclass},   {"route", route_initclass},     {"messfilt", messfilt_initclass},
    {"savebang", savebang_initclass},    {"select", select_initclass},    {"send", send_initclass},      {"string", stringobj_initclass},
    {"stripnote", stripnote_initclass},   {"switch", switch_initclass},    {"through", through_initclass},   {"trigger", trigger_initclass},
    {"unpack", unpack_initclass},      {"value", value_initclass},     {midi_marker, nullptr}, {"seq", midiseq_initclass},
    {"textfile", textfile_initclass}, {"udpdatagram", nullptr}, {"udpclient", nullptr},
};

constexpr BuiltIn midi[] = {
    {"bendin", bendin_initclass},     {"bendout", bendout_initclass},   {"ctlin", ctlin_initclass},
    {"ctlout", ctlout_initclass},     {"midiformat", midiformat_initclass}, {"midiin", midiin_initclass},
    {"xmidiin", xmidiin_initclass},   {"notein", notein_initclass},     {"noteout", noteout_initclass},
    {"midiout", midiout_initclass},   {"midiparse", midiparse_initclass}, {"pgmin", pgmin_initclass},
    {"pgmout", pgmout_initclass},     {"polyin", polyin_initclass},     {"polyout", polyout_initclass},
    {"rtin", rtin_initclass},         {"sysexin", sysexin_initclass},   {"touchin", touchin_initclass},
    {"touchout", touchout_initclass},
};

constexpr BuiltIn patcher_internals[] = {
    {"jbogus_initclass", jbogus_initclass},   {"jcolor_initclass", nullptr},         {"jcolorlistener_initclass", nullptr},
    {"loadbang_initclass", loadbang_initclass}, {"pvar_initclass", pvar_initclass}, {"thispatcher_initclass", thispatcher_initclass},
};

void register_each(std::span<const BuiltIn> classes)
{
    for (const BuiltIn &c : classes)
        if (c.initclass)
            c.initclass();
}

}  // namespace

std::span<const BuiltIn> internal_classes() { return internals; }
std::span<const BuiltIn> midi_classes() { return midi; }
std::span<const BuiltIn> patcher_internal_classes() { return patcher_internals; }

}  // namespace vorl::objects

void vorl_internals_init()
{
    for (const vorl::objects::BuiltIn &c : vorl::objects::internal_classes()) {
        if (c.name == vorl::objects::midi_marker)
            vorl_internals_midi_init();
        else if (c.initclass)
            c.initclass();
    }
}

// The scheduler's channel-message and mapping hooks go in once the classes they feed exist.
void vorl_internals_midi_init()
{
    vorl::objects::register_each(vorl::objects::midi_classes());
    sched_set_stdin_sendinput_method(stdin_sendinput);
    sched_set_stdin_handlemapping_method(stdin_handlemapping);
}

void vorl_patcher_internals_init()
{
    // The theme-colour classes belong to the preferences, which contribute them as steps of these names.
    for (const vorl::objects::BuiltIn &c : vorl::objects::patcher_internal_classes())
        if (c.initclass)
            vorl::timed_step(c.name, c.initclass);
        else
            vorl::startup::run(c.name);
}

void internals_initclass()
{
    vorl_internals_init();
    vorl_patcher_internals_init();
    follow_initclass();
    key_initclass();
    keyup_initclass();
    patchertabimpl_initclass();
    pcontrol_initclass();
}

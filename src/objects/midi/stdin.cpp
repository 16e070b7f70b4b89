// stdin.cpp: the inputs of channel messages ("notein", "polyin", "ctlin", "pgmin", "touchin",
// "bendin"). The scheduler's channel-message hook hands each message to the distribution point of its
// family; each object registered there filters it by port, channel and number and sends it on.
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "kernel/interface/interface_vorlcore.h"
#include "kernel/sched/interface_sysmidi.h"
#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "objects/midi/midi.h"
#include "objects/midi/midiargs.h"
#include "objects/midi/midicommon.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/eventcontext.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

using namespace vorl::objects::midi;

enum Family { notein, polyin, ctlin, pgmin, touchin, bendin, family_count };

// What sets one input class apart: its name, whether its messages have two data bytes, whether it
// filters by a number (controller or key), and its outlets' help texts, left to right (the middle
// one only when it has one).
struct InputKind {
    const char *name;
    bool three_bytes;
    bool numbered;
    const char *left;
    const char *middle;
};

constexpr InputKind kinds[family_count] = {
    {"notein", true, false, " Pitch", " Velocity"},
    {"polyin", true, true, " Key Pressure", " Key Number"},
    {"ctlin", true, true, " Controller Value", " Controller Number"},
    {"pgmin", false, false, " Program Change", nullptr},
    {"touchin", false, false, " After Touch", nullptr},
    {"bendin", false, false, " Pitch Bend Amount", nullptr},
};

vorlclass *g_classes[family_count] = {};
// The families' distribution points, made with their classes and held for as long as the process
// runs: the hook on the scheduler's thread reaches them without a lookup that could race with the
// last object of a family going away.
t_through *g_points[family_count] = {};

struct t_stdin {
    t_midicommon c;
    outlet *left;
    outlet *middle;
    outlet *channel_out;
    int64_t mode;   // 1 when the class filters by a number
    int64_t fixed;  // that number, -1 when open
    char zerobased;
    Family family;
};

// The fixed number of a first integer: 128 stands for 0, 0 to 127 for themselves, others leave it open.
int64_t fixed_number(long n) { return n == 128 ? 0 : n >= 0 && n < 128 ? n : -1; }

void *stdin_new(Family family, int64_t port_id, long first, long second, long count, short abbrev, short found)
{
    auto *x = static_cast<t_stdin *>(object_alloc(g_classes[family]));
    if (!x)
        return nullptr;
    x->family = family;
    x->fixed = -1;
    long channel = count > 0 ? first : 0;
    if (family == ctlin) {
        x->fixed = count > 0 ? fixed_number(first) : -1;
        channel = count > 1 ? second : 0;
    } else if (family == polyin && !found) {
        x->fixed = count > 0 ? fixed_number(first) : -1;
        channel = count > 1 ? second : 0;
    }
    x->mode = kinds[family].numbered ? 1 : 0;
    midicommon_setup(&x->c, port_id, channel, abbrev, found, true);
    if (channel <= 0 || channel > interface_sysmidi_inchans())
        x->channel_out = intout(x);
    if (family == notein || (kinds[family].numbered && x->fixed < 0))
        x->middle = intout(x);
    x->left = intout(x);
    return x;
}

template <Family F>
void *new_from_box(symbol *, long argc, atom *argv)
{
    return getmidiargs_of<stdin_new, F>(1, kinds[F].name, argc, argv);
}

void stdin_free(t_stdin *x) { midicommon_free(&x->c); }

// The channel test of objects without a channel outlet: the channel's place among the 16 of a port.
bool on_channel(const t_stdin *x, long channel)
{
    return (channel - 1) == (x->c.channel - 1) % channels_per_port;
}

// Port and channel: true when the message is for the object, the channel already sent when it has a
// channel outlet.
bool pass_channel(t_stdin *x, const midiportinfo *from, long channel, bool exact)
{
    if (!x->c.enabled || !midicommon_accepts(&x->c, from, &channel))
        return false;
    if (x->channel_out) {
        outlet_int(x->channel_out, channel);
        return true;
    }
    // With a port, its channels are counted from 1 again, so an exact test against a setting that
    // carries the port's offset could never pass: the place among the port's 16 is what counts then.
    return exact && !x->c.port ? channel == x->c.channel : on_channel(x, channel);
}

void stdin_input1(t_stdin *x, midiportinfo *from, long value, long channel)
{
    if (!pass_channel(x, from, channel, false))
        return;
    if (x->family == pgmin && !x->zerobased)
        ++value;
    outlet_int(x->left, value);
}

void stdin_input2(t_stdin *x, midiportinfo *from, long first, long second, long channel)
{
    if (x->fixed >= 0) {
        if (first != x->fixed || !pass_channel(x, from, channel, true))
            return;
        outlet_int(x->left, second);
        return;
    }
    if (!pass_channel(x, from, channel, false))
        return;
    if (x->family == notein) {
        outlet_int(x->middle, second);
        outlet_int(x->left, first);
    } else {
        outlet_int(x->middle, first);
        outlet_int(x->left, second);
    }
}

// "input" from the distribution point: (port, value, channel) or (port, first, second, channel).
void stdin_input(t_stdin *x, symbol *, long argc, atom *argv)
{
    if (argc < 3)
        return;
    auto *from = static_cast<midiportinfo *>(atom_getobj(argv));
    eventcontext_begin(7, 0, 0, x);
    if (argc == 3)
        stdin_input1(x, from, static_cast<long>(atom_getlong(argv + 1)), static_cast<long>(atom_getlong(argv + 2)));
    else
        stdin_input2(x, from, static_cast<long>(atom_getlong(argv + 1)), static_cast<long>(atom_getlong(argv + 2)),
                     static_cast<long>(atom_getlong(argv + 3)));
    eventcontext_end();
}

void stdin_set(t_stdin *x, long n)
{
    if (n >= 0)
        x->fixed = n > 127 ? 127 : n;
    else if (x->middle)
        x->fixed = -1;
}

void stdin_assist(t_stdin *x, void *, long m, long a, char *s)
{
    const InputKind &kind = kinds[x->family];
    const char *text = "";
    if (m == vorl::objects::assist_inlet)
        text = " port Message Sets MIDI Input Port/Device";
    else if (a == 0)
        text = kind.left;
    else if (a == 1 && x->middle)
        text = kind.middle;
    else
        text = " MIDI Channel";
    std::snprintf(s, vorl::objects::assist_size, "%s", text);
}

template <Family F>
vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new(kinds[F].name, as_method(new_from_box<F>), as_method(stdin_free), sizeof(t_stdin),
                             nullptr, AT_VARARGS, 0);
    midicommon_addmethods(c, true);
    class_addmethod(c, as_method(stdin_input), "input", AT_VARARGS, 0);
    class_addmethod(c, as_method(stdin_input1), "input1", AT_DIRECT, 0);
    if (kinds[F].three_bytes)
        class_addmethod(c, as_method(stdin_input2), "input2", AT_DIRECT, 0);
    class_addmethod(c, as_method(stdin_assist), "assist", AT_DIRECT, 0);
    class_addmethod(c, as_method(stdinletinfo), "inletinfo", AT_DIRECT, 0);
    if (F == ctlin)
        class_addmethod(c, as_method(stdin_set), "set", AT_LONG, 0);
    if (F == pgmin)
        midicommon_addzerobased(c, offsetof(t_stdin, zerobased));
    class_register(_common_symbols->s_box, c);
    return c;
}

template <Family F>
void initclass()
{
    static vorlclass *const made = make_class<F>();
    static t_through *const point = through_new(midicommon_getsymbol(kinds[F].name));
    g_classes[F] = made;
    g_points[F] = point;
}

// The message of a channel message's kind (the status byte's bits 4 to 6) for its family's point.
struct Route {
    Family family;
    bool velocity_zero;  // note-off: the second data byte becomes 0
    bool one_byte;
};

constexpr Route routes[] = {
    {notein, true, false}, {notein, false, false}, {polyin, false, false}, {ctlin, false, false},
    {pgmin, false, true},  {touchin, false, true}, {bendin, false, true},
};

}  // namespace

void notein_initclass() { initclass<notein>(); }
void polyin_initclass() { initclass<polyin>(); }
void ctlin_initclass() { initclass<ctlin>(); }
void pgmin_initclass() { initclass<pgmin>(); }
void touchin_initclass() { initclass<touchin>(); }
void bendin_initclass() { initclass<bendin>(); }
vorlclass *notein_getclass() { return g_classes[notein]; }
vorlclass *polyin_getclass() { return g_classes[polyin]; }
vorlclass *ctlin_getclass() { return g_classes[ctlin]; }
vorlclass *pgmin_getclass() { return g_classes[pgmin]; }
vorlclass *touchin_getclass() { return g_classes[touchin]; }
vorlclass *bendin_getclass() { return g_classes[bendin]; }

void stdin_sendinput(scheduler *s, midistatus *status, midiportinfo *port, unsigned char *bytes)
{
    if (status->kind < 0 || status->kind > 6)
        return;
    const Route &route = routes[status->kind];
    static symbol *const input = gensym("input");
    t_through *point = g_points[route.family];
    if (!point)
        return;  // the family's class is not set up
    atom atoms[4];
    long argc = 0;
    atom_setobj(atoms + argc++, port);
    if (route.one_byte) {
        // Pitch bend passes its most significant byte, the second.
        atom_setlong(atoms + argc++, status->kind == 6 ? bytes[1] : bytes[0]);
    } else {
        atom_setlong(atoms + argc++, bytes[0]);
        atom_setlong(atoms + argc++, route.velocity_zero ? 0 : bytes[1]);
    }
    atom_setlong(atoms + argc++, status->channel + 1);
    through_scheduler_sendit(point, s, nullptr, vorl_target_flags_get() & VORL_TARGET_HOSTED, input, argc, atoms);
}

void stdin_handlemapping(midistatus *status, midiportinfo *port, unsigned char *bytes)
{
    constexpr int mapping_targets = VORL_TARGET_EDITOR | VORL_TARGET_EMBEDDED | VORL_TARGET_DEVELOPMENT;
    constexpr int64_t note_off = 0, note_on = 1, control_change = 3, pitch_bend = 6;
    const int64_t kind = status->kind;
    if (!(vorl_target_flags_get() & mapping_targets) || !port->mapping ||
        (kind != note_off && kind != note_on && kind != control_change && kind != pitch_bend))
        return;
    _midi_eventnotification event{static_cast<uint8_t>(kind), bytes[0], bytes[1], status->channel, port->name,
                                  port->abbrev};
    vorlcore_parameter_map_global_midievent(&event);
}

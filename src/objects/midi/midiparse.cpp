// midiparse.cpp: the "midiparse" box. It keeps the running status, so that further data bytes make
// further messages of the same kind, and the first data byte of a two-byte message until the second.
#include "objects/midi/midi.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "kernel/base/method_cast.h"
#include "kernel/inout/send.h"
#include "objects/common/box_conventions.h"
#include "objects/midi/midi_message.h"
#include "objects/midi/pitch_bend.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/outlet.h"

namespace {

using namespace vorl::objects::midi;

// Turns a stream of numbers into messages, keeping its place between bytes in the object itself.
// midiparse_int is the way in: a status byte only changes the stored state, while a data byte that
// completes a message goes through send_message to the outlets. midiparse_bang puts that state
// back to its start, for the "bang" message and for a new object alike. The hires attribute bears
// on both the bend value and its help text.
constexpr int64_t none = -1;

struct t_midiparse {
    object ob;
    outlet *note_out;
    outlet *key_pressure_out;
    outlet *control_out;
    outlet *program_out;
    outlet *channel_pressure_out;
    outlet *bend_out;
    outlet *channel_out;
    outlet *event_out;
    // The status that later data bytes belong to, 0 to 255, or none before the first one and after
    // a bang.
    int64_t running_status;
    // The first data byte of a two-byte message, 0 to 127, or none. Since 0 is a valid data byte,
    // the empty mark has to lie outside that range.
    int64_t pending;
    int64_t hires;
};

vorlclass *g_class = nullptr;

void send_pair(outlet *out, long first, long second)
{
    atom pair[2];
    atom_setlong(pair, first);
    atom_setlong(pair + 1, second);
    outlet_list(out, nullptr, 2, pair);
}

// Right to left: the whole message, its channel, then the numbers of its kind.
void send_message(t_midiparse *x, long status, int count, long data1, long data2)
{
    send_midievent(x->event_out, status, count, data1, data2);
    // The low four bits count channels from 0, the outlet from 1: status 0x93 gives channel 4.
    outlet_int(x->channel_out, (status & 15) + 1);
    switch (status & 0xF0) {
    // A note-off leaves here with velocity 0, whatever release velocity came; send_midievent has
    // already been given the real one.
    case 0x80: send_pair(x->note_out, data1, 0); break;
    case 0x90: send_pair(x->note_out, data1, data2); break;
    case 0xA0: send_pair(x->key_pressure_out, data1, data2); break;
    case 0xB0: send_pair(x->control_out, data1, data2); break;
    case 0xC0: outlet_int(x->program_out, data1); break;
    case 0xD0: outlet_int(x->channel_pressure_out, data1); break;
    default: {
        atom value = bend_value(x->hires, data1, data2);
        if (atom_gettype(&value) == AT_FLOAT)
            outlet_float(x->bend_out, atom_getfloat(&value));
        else
            outlet_int(x->bend_out, atom_getlong(&value));
    }
    }
}

void midiparse_int(t_midiparse *x, long b)
{
    // A new status drops a half-finished message: after 0x90, 60, 0x80 nothing is left of the 60.
    if (b >= 128) {
        x->running_status = b & 0xFF;
        x->pending = none;
        return;
    }
    const long data = b & 127;
    const long status = static_cast<long>(x->running_status);
    const int count = data_byte_count(status);
    if (count == 0)
        return;
    if (count == 1) {
        send_message(x, status, 1, data, 0);
        return;
    }
    if (x->pending == none) {
        x->pending = data;
        return;
    }
    const long first = static_cast<long>(x->pending);
    // Emptied before sending, since a receiver may feed bytes back in before send_message returns,
    // and those must start a new pair. The bytes 0x90, 60, 100, 62, 90 give the pairs 60 100 and
    // 62 90.
    x->pending = none;
    send_message(x, status, 2, first, data);
}

void midiparse_bang(t_midiparse *x)
{
    x->running_status = none;
    x->pending = none;
}

void midiparse_assist(t_midiparse *x, void *, long io, long n, char *text)
{
    static constexpr const char *outlets[] = {
        "Note-on and Note-off (list: Pitch, Velocity)", "Poly Key Pressure (list: Key, Value)",
        "Control Change (list: Controller Number, Value)", "Program Change", "Aftertouch", nullptr,
        "MIDI Channel", "midievent Message"};
    // Stays null for an outlet number out of range, and the text is then left untouched.
    const char *chosen = nullptr;
    if (io == vorl::objects::assist_inlet)
        chosen = " MIDI Message Input";
    else if (n >= 0 && n < static_cast<long>(std::size(outlets)))
        chosen = n == 5 ? bend_assist(x->hires) : outlets[n];
    if (chosen)
        std::snprintf(text, vorl::objects::assist_size, "%s", chosen);
}

void *midiparse_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_midiparse *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    // Right to left, each new outlet goes to the front.
    x->event_out = outlet_new(x, nullptr);
    x->channel_out = outlet_new(x, "int");
    // Made without a fixed type, because the bend leaves as an integer or a float.
    x->bend_out = outlet_new(x, nullptr);
    x->channel_pressure_out = outlet_new(x, "int");
    x->program_out = outlet_new(x, "int");
    x->control_out = outlet_new(x, nullptr);
    x->key_pressure_out = outlet_new(x, nullptr);
    x->note_out = outlet_new(x, nullptr);
    // Sets both fields to none before a byte can arrive; a pending of 0 would count as a stored
    // data byte.
    midiparse_bang(x);
    attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("midiparse", as_method(midiparse_new), nullptr, sizeof(t_midiparse), nullptr,
                             AT_VARARGS, 0);
    class_addmethod(c, as_method(midiparse_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(stdfloat), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(midiparse_bang), "bang", 0);
    class_addmethod(c, as_method(midiparse_assist), "assist", AT_DIRECT, 0);
    add_hires_attribute(c, _common_symbols->s_long, offsetof(t_midiparse, hires));
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void midiparse_initclass()
{
    // The static makes the class on the first call only, so a repeated call registers nothing new.
    static vorlclass *const made = make_class();
    g_class = made;
}

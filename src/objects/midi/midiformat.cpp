// midiformat.cpp: the "midiformat" box. Its class has no inlet of its own: inlet 0 is an untyped inlet
// that passes every message on under its own selector, the others rename what they take, and the
// pitch-bend inlet is a proxy so that "int" and "float" are known to come from it.
#include "objects/midi/midi.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "objects/midi/midi_message.h"
#include "objects/midi/pitch_bend.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/oldstyle.h"
#include "vorl/outlet.h"
#include "vorl/proxy.h"

namespace {

using namespace vorl::objects::midi;

// The status bytes, in the order the record keeps them.
enum StatusSlot { note_off, key_pressure, note_on, control_change, program_change, channel_pressure, pitch_bend };
// Indexed by StatusSlot, so both must keep the same order; 0xA0 comes before 0x90 in each.
constexpr long status_kinds[] = {0x80, 0xA0, 0x90, 0xB0, 0xC0, 0xD0, 0xE0};
constexpr int64_t bend_inlet = 5;
constexpr long channel_inlet = 6;

// The status bytes are kept with the channel already merged in, so sending a message needs no
// further channel arithmetic.
struct t_midiformat {
    object ob;
    outlet *bytes_out;
    outlet *event_out;
    int64_t status[7];
    char hires;
    void *proxy;
    int64_t inlet_number;
};

vorlclass *g_class = nullptr;

void set_channel_nibble(t_midiformat *x, long nibble)
{
    // Each byte is rebuilt from its kind, so nothing of the previous channel remains: nibble 3
    // turns the note-on slot into 0x93.
    for (size_t k = 0; k < std::size(status_kinds); ++k)
        x->status[k] = status_kinds[k] | nibble;
}

// First the whole message as "midievent", then its bytes one by one, status first.
void send_message(t_midiformat *x, StatusSlot slot, long data1, long data2)
{
    const long status = static_cast<long>(x->status[slot]);
    const int count = data_byte_count(status);
    send_midievent(x->event_out, status, count, data1, data2);
    outlet_int(x->bytes_out, status);
    outlet_int(x->bytes_out, data1);
    // Program change and channel pressure stop after one data byte; the 0 their callers pass as
    // data2 is never sent.
    if (count == 2)
        outlet_int(x->bytes_out, data2);
}

// Values wrap instead of being clipped: 128 becomes 0, 200 becomes 72 and -1 becomes 127.
long data_byte(const atom *a) { return static_cast<long>(atom_getlong(a) & 127); }

// The list 60 0 64 sends 0x80 60 64 on channel 1, while 60 0 sends 0x90 60 0. The choice is made
// on the values before masking, and lists longer than three are sent as note-ons from their first
// two items.
void midiformat_note(t_midiformat *x, symbol *, long argc, atom *argv)
{
    if (argc < 2)
        return;
    // Pitch, 0 and a release velocity: a note-off; any other pair stays a note-on, velocity 0 too.
    if (argc == 3 && atom_getlong(argv + 1) == 0 && atom_getlong(argv + 2) > 0)
        send_message(x, note_off, data_byte(argv), data_byte(argv + 2));
    else
        send_message(x, note_on, data_byte(argv), data_byte(argv + 1));
}

// A list with fewer than two items is ignored; items past the second are not read.
void send_pair(t_midiformat *x, StatusSlot slot, long argc, atom *argv)
{
    if (argc >= 2)
        send_message(x, slot, data_byte(argv), data_byte(argv + 1));
}

void midiformat_in2(t_midiformat *x, symbol *, long argc, atom *argv) { send_pair(x, key_pressure, argc, argv); }
void midiformat_in3(t_midiformat *x, symbol *, long argc, atom *argv) { send_pair(x, control_change, argc, argv); }
void midiformat_in4(t_midiformat *x, long n) { send_message(x, program_change, n & 127, 0); }
void midiformat_in5(t_midiformat *x, long n) { send_message(x, channel_pressure, n & 127, 0); }
// Channels wrap in sixteens: 1 and 17 give nibble 0, and 0 gives 15, unlike a box argument of 0,
// which means channel 1.
void midiformat_in7(t_midiformat *x, long n) { set_channel_nibble(x, (n - 1) & 15); }

void send_bend(t_midiformat *x, const atom &value)
{
    // A plain number sent to the leftmost inlet reaches the same methods, but with another inlet
    // number, and is dropped here.
    if (proxy_getinlet(&x->ob) != bend_inlet)
        return;
    const BendBytes bytes = bend_bytes(x->hires, value);
    // The low seven bits go first, as MIDI orders the pitch-bend data bytes.
    send_message(x, pitch_bend, bytes.lsb, bytes.msb);
}

// Both number types are wrapped in an atom so that bend_bytes can see which type arrived as well
// as its value.
void midiformat_int(t_midiformat *x, long n)
{
    atom a;
    atom_setlong(&a, n);
    send_bend(x, a);
}

void midiformat_float(t_midiformat *x, double f)
{
    atom a;
    atom_setfloat(&a, f);
    send_bend(x, a);
}

// Marks just the channel inlet as cold, since a number there only changes stored state and sends
// nothing.
void midiformat_inletinfo(t_midiformat *, void *, long index, char *cold)
{
    if (cold && index == channel_inlet)
        *cold = 1;
}

void midiformat_assist(t_midiformat *x, void *, long io, long n, char *text)
{
    // The null entry holds the place of the pitch-bend inlet, whose text depends on hires and
    // comes from bend_assist. An inlet number outside the table leaves the text untouched.
    static constexpr const char *inlets[] = {
        " Note-on or Note-off (list: Pitch, Velocity)", " Poly Key Pressure (list: Key, Value)",
        " Control Change (list: Controller Number, Value)", " Program Change", " After Touch", nullptr,
        " Set MIDI Channel"};
    const char *chosen = nullptr;
    if (io == vorl::objects::assist_inlet && n >= 0 && n < static_cast<long>(std::size(inlets)))
        chosen = n == bend_inlet ? bend_assist(x->hires) : inlets[n];
    else if (io != vorl::objects::assist_inlet)
        chosen = n == 0 ? " MIDI Message Output" : "midievent Message Output";
    if (chosen)
        std::snprintf(text, vorl::objects::assist_size, "%s", chosen);
}

void *midiformat_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_midiformat *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    // Each new outlet goes to the left of the earlier ones, so the "midievent" outlet made first
    // ends up on the right and the byte outlet is outlet 0.
    x->event_out = outlet_new(x, nullptr);
    x->bytes_out = outlet_new(x, "int");
    const long leading = attr_args_offset(static_cast<short>(argc), argv);
    const int64_t channel = leading > 0 ? atom_getlong(argv) : 0;
    // A missing or zero argument means channel 1; others wrap, so 17 is channel 1 as well.
    set_channel_nibble(x, channel == 0 ? 0 : static_cast<long>((channel - 1) & 15));
    // Right to left, each new inlet goes to the front.
    inlet4(x, x, "int", "in7");
    x->proxy = proxy_new(x, bend_inlet, &x->inlet_number);
    inlet4(x, x, "int", "in5");
    inlet4(x, x, "int", "in4");
    inlet4(x, x, "list", "in3");
    inlet4(x, x, "list", "in2");
    // Made last, so it becomes inlet 0; being untyped, it lets "list", "int" and other messages
    // through under their own names.
    inlet_new(x, nullptr);
    attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}

void midiformat_free(t_midiformat *x)
{
    // The proxy is an object of its own, so the box has to free it.
    if (x->proxy)
        object_free(x->proxy);
}

// The "in2" to "in7" names must match those given to the inlets in midiformat_new. There is no
// "in6" because the proxy delivers pitch bend as "int" or "float".
vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("midiformat", as_method(midiformat_new), as_method(midiformat_free),
                             sizeof(t_midiformat), nullptr, AT_VARARGS, 0);
    // midiformat_new creates every inlet itself, so the default one has to be switched off or the
    // inlet numbers would no longer fit.
    class_setnoinlet(c);
    class_addmethod(c, as_method(midiformat_note), "list", AT_VARARGS, 0);
    class_addmethod(c, as_method(midiformat_note), "in1", AT_VARARGS, 0);
    class_addmethod(c, as_method(midiformat_in2), "in2", AT_VARARGS, 0);
    class_addmethod(c, as_method(midiformat_in3), "in3", AT_VARARGS, 0);
    class_addmethod(c, as_method(midiformat_in4), "in4", AT_LONG, 0);
    class_addmethod(c, as_method(midiformat_in5), "in5", AT_LONG, 0);
    class_addmethod(c, as_method(midiformat_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(midiformat_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(midiformat_in7), "in7", AT_LONG, 0);
    class_addmethod(c, as_method(midiformat_assist), "assist", AT_DIRECT, 0);
    class_addmethod(c, as_method(midiformat_inletinfo), "inletinfo", AT_DIRECT, 0);
    add_hires_attribute(c, _common_symbols->s_char, offsetof(t_midiformat, hires));
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void midiformat_initclass()
{
    // The static local builds and registers the class once, however often this runs. It has to run
    // before the first box is made, since midiformat_new allocates from g_class.
    static vorlclass *const made = make_class();
    g_class = made;
}

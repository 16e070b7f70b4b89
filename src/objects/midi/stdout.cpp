// stdout.cpp: the outputs: "noteout", "polyout", "ctlout", "pgmout", "touchout" and "bendout" turn a
// number at the left inlet into one channel message to their port, with the data byte stored from
// their middle inlet and the channel from their right one; "midiout" sends each integer as one byte.
#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "kernel/sched/interface_sysmidi.h"
#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "objects/midi/midi.h"
#include "objects/midi/midiargs.h"
#include "objects/midi/midicommon.h"
#include "vorl/commonsyms.h"
#include "vorl/inlet.h"
#include "vorl/oldstyle.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using namespace vorl::objects::midi;

// Builds six channel-message boxes from one struct and one set of handlers, while midiout keeps to
// t_midicommon and handlers of its own. Family indexes both the kinds table and the class
// pointers. The initclass functions fill those pointers, which the constructors need for
// allocation, so they have to run before a box is made. After that the right-hand inlets only
// change stored state, and a number at the left goes through stdout_int, which finds the port and
// sends.
enum Family { noteout, polyout, ctlout, pgmout, touchout, bendout, family_count };

// What sets one output class apart: its status base, its message's length, whether the stored byte
// goes first, whether its first integer is the stored byte (else the channel), and its inlets' help
// texts (the middle one only for three-byte messages).
struct OutputKind {
    const char *name;
    unsigned char base;
    unsigned char bytes;
    bool stored_first;
    bool stored_argument;
    const char *left;
    const char *middle;
};

// Rows stand in Family order, because kinds[family] is read by position. Bendout has three bytes
// but no middle inlet, so its stored byte stays 0 and goes first, and the number becomes the high
// seven bits: 64 gives 64 * 128 = 8192, the centre of the bend range.
constexpr OutputKind kinds[family_count] = {
    {"noteout", 0x90, 3, false, false, " Pitch", " Velocity (0 for Note-off)"},
    {"polyout", 0xA0, 3, true, true, " Key Pressure", " Key Number"},
    {"ctlout", 0xB0, 3, true, true, " Controller Value", " Controller Number"},
    {"pgmout", 0xC0, 2, false, false, " Program Change", nullptr},
    {"touchout", 0xD0, 2, false, false, " After Touch", nullptr},
    {"bendout", 0xE0, 3, true, false, " Pitch Bend Amount", nullptr},
};

vorlclass *g_classes[family_count] = {};
vorlclass *g_midiout = nullptr;

struct t_stdout {
    t_midicommon c;
    uint16_t status;
    int16_t data;   // the stored data byte
    uint8_t base;
    uint8_t bytes;  // 2 or 3
    uint8_t order;  // 1: the stored byte first
    char zerobased;
    Family family;
};

long clamp_byte(long n) { return std::clamp(n, 0L, 127L); }

// Out-of-range channels are pulled to the nearest valid one. The object keeps the whole channel
// number, while the status carries only its place within a port: with 16 channels per port,
// channel 18 gives (18 - 1) % 16 = 1, so a noteout sends 0x91.
void set_channel(t_stdout *x, long channel)
{
    channel = std::clamp(channel, 1L, interface_sysmidi_outchans());
    x->c.channel = static_cast<int16_t>(channel);
    x->status = static_cast<uint16_t>(x->base + (channel - 1) % channels_per_port);
    // A port picked by channel has to follow the channel, or stdout_int would go on sending to the
    // port cached for the old one.
    if (midicommon_picks_by_channel(&x->c))
        x->c.port = midicommon_port_of_channel(channel);
}

void *stdout_new(Family family, int64_t port_id, long first, long second, long count, short abbrev, short found)
{
    auto *x = static_cast<t_stdout *>(object_alloc(g_classes[family]));
    if (!x)
        return nullptr;
    const OutputKind &kind = kinds[family];
    x->family = family;
    // The arguments change places by family: 7 and 3 give a ctlout controller 7 on channel 3, but
    // a noteout channel 7, with the 3 unused. A missing channel is 0 here and becomes 1 below.
    const long channel = kind.stored_argument ? (count > 1 ? second : 0) : (count > 0 ? first : 0);
    midicommon_setup(&x->c, port_id, channel, abbrev, found, false);
    x->bytes = kind.bytes;
    x->base = kind.base;
    x->order = kind.stored_first ? 1 : 0;
    x->data = 0;
    // Without an argument a ctlout starts at controller 1 and a polyout at key 0; the other
    // families keep 0.
    if (kind.stored_argument)
        x->data = static_cast<int16_t>(count > 0 ? clamp_byte(first) : family == ctlout ? 1 : 0);
    if (kind.middle) {
        intin(x, 2);
        intin(x, 1);
    } else {
        intin(x, 1);
    }
    // Comes after the base and the common part are set, since the status and the port are worked
    // out from them.
    set_channel(x, channel >= 2 ? channel : 1);
    return x;
}

// The constructor's arguments have no place for the family, so each family gets its own instance
// with F fixed in it.
template <Family F>
void *new_from_box(symbol *, long argc, atom *argv)
{
    return getmidiargs_of<stdout_new, F>(0, kinds[F].name, argc, argv);
}

// The port to send to: the object's own, else, when it picks its port by channel, its channel's.
midiportinfo *port_to_send(t_midicommon *x, long channel)
{
    // The port found is kept, so later sends skip the search; while none is found it stays null
    // and the next send searches again.
    if (!x->port && midicommon_picks_by_channel(x))
        x->port = midicommon_port_of_channel(channel);
    return x->port;
}

void stdout_int(t_stdout *x, long n)
{
    if (!x->c.enabled)
        return;
    midiportinfo *port = port_to_send(&x->c, x->c.channel);
    if (!port)
        return;
    // Programs count from 1 unless zerobased is set. The step comes before the clamp so that 128
    // reaches 127; 0 becomes -1 and then 0.
    if (x->family == pgmout && !x->zerobased)
        --n;
    n = clamp_byte(n);
    // Two-byte kinds have order 0, so the number is the first data byte and the stored 0 fills an
    // argument beyond the message's length.
    const long first = x->order ? x->data : n;
    const long second = x->order ? n : x->data;
    interface_sysmidi_sendbytes(port, x->bytes, x->status, first, second);
}

void stdout_float(t_stdout *x, double f) { stdout_int(x, static_cast<long>(vorl::objects::truncated(f))); }

void stdout_data(t_stdout *x, long n) { x->data = static_cast<int16_t>(clamp_byte(n)); }

void stdout_chan(t_stdout *x, long channel) { set_channel(x, channel); }

void stdout_assist(t_stdout *x, void *, long m, long a, char *s)
{
    const OutputKind &kind = kinds[x->family];
    const char *text = "";
    if (m == vorl::objects::assist_inlet)
        text = a == 0 ? kind.left : a == 1 && kind.middle ? kind.middle : " MIDI Channel";
    std::snprintf(s, vorl::objects::assist_size, "%s", text);
}

template <Family F>
vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new(kinds[F].name, as_method(new_from_box<F>), nullptr, sizeof(t_stdout), nullptr,
                             AT_VARARGS, 0);
    midicommon_addmethods(c, false);
    class_addmethod(c, as_method(stdout_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(stdout_float), "float", AT_FLOAT, 0);
    if (kinds[F].middle) {
        class_addmethod(c, as_method(stdout_data), "in1", AT_LONG, 0);
        class_addmethod(c, as_method(stdout_chan), "in2", AT_LONG, 0);
    } else {
        class_addmethod(c, as_method(stdout_chan), "in1", AT_LONG, 0);
    }
    class_addmethod(c, as_method(stdout_assist), "assist", AT_DIRECT, 0);
    class_addmethod(c, as_method(stdinletinfo), "inletinfo", AT_DIRECT, 0);
    if (F == pgmout)
        midicommon_addzerobased(c, offsetof(t_stdout, zerobased));
    class_register(_common_symbols->s_box, c);
    return c;
}

template <Family F>
void initclass()
{
    static vorlclass *const made = make_class<F>();
    g_classes[F] = made;
}

// "midiout": each integer goes out as one byte to the port chosen by offset, name or letter.
void *midiout_make(int64_t port_id, long first, long, long, short abbrev, short found)
{
    auto *x = static_cast<t_midicommon *>(object_alloc(g_midiout));
    if (x)
        midicommon_setup(x, port_id, first, abbrev, found, false);
    return x;
}

void *midiout_new(symbol *, long argc, atom *argv) { return getmidiargs(midiout_make, 0, "midiout", argc, argv); }

// Keeps the low eight bits instead of clamping: 400 goes out as 144 and -1 as 255. Unlike
// port_to_send, this looks up no port, so without one the byte is dropped.
void midiout_int(t_midicommon *x, long n)
{
    if (x->enabled && x->port)
        interface_sysmidi_sendbytes(x->port, 1, n & 0xFF, 0, 0);
}

void midiout_float(t_midicommon *x, double f) { midiout_int(x, static_cast<long>(vorl::objects::truncated(f))); }

// Bytes leave in list order, one send each; atoms that aren't integers, floats included, are
// skipped.
void midiout_list(t_midicommon *x, symbol *, long argc, atom *argv)
{
    for (long i = 0; i < argc; ++i)
        if (atom_gettype(argv + i) == AT_LONG)
            midiout_int(x, static_cast<long>(atom_getlong(argv + i)));
}

void midiout_info(t_midicommon *)
{
    if (interface_sysmidi_hasdriver())
        interface_sysmidi_listinfo();
}

void midiout_assist(t_midicommon *, void *, long m, long, char *s)
{
    std::snprintf(s, vorl::objects::assist_size, "%s", m == vorl::objects::assist_inlet ? " Raw MIDI Messages" : "");
}

vorlclass *make_midiout_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("midiout", as_method(midiout_new), nullptr, sizeof(t_midicommon), nullptr, AT_VARARGS, 0);
    midicommon_addmethods(c, false);
    class_addmethod(c, as_method(midiout_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(midiout_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(midiout_list), "list", AT_VARARGS, 0);
    class_addmethod(c, as_method(midiout_info), "info", 0);
    class_addmethod(c, as_method(midiout_assist), "assist", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void noteout_initclass() { initclass<noteout>(); }
void polyout_initclass() { initclass<polyout>(); }
void ctlout_initclass() { initclass<ctlout>(); }
void pgmout_initclass() { initclass<pgmout>(); }
void touchout_initclass() { initclass<touchout>(); }
void bendout_initclass() { initclass<bendout>(); }

void midiout_initclass()
{
    static vorlclass *const made = make_midiout_class();
    g_midiout = made;
}

// Null until the matching initclass has run; the same holds for the getters below.
vorlclass *noteout_getclass() { return g_classes[noteout]; }
vorlclass *polyout_getclass() { return g_classes[polyout]; }
vorlclass *ctlout_getclass() { return g_classes[ctlout]; }
vorlclass *pgmout_getclass() { return g_classes[pgmout]; }
vorlclass *touchout_getclass() { return g_classes[touchout]; }
vorlclass *bendout_getclass() { return g_classes[bendout]; }
vorlclass *midiout_getclass() { return g_midiout; }

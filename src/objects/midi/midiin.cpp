// midiin.cpp: the inputs of raw bytes: "midiin" and "xmidiin" (every byte of each channel message
// and system-exclusive piece; "xmidiin" also tells from which port they came), "rtin" (real-time
// bytes) and "sysexin" (system-exclusive bytes). The scheduler's raw-input hook copies each piece and
// hands it to the distribution point of its kind; the copy is freed once it has been passed on.
#include <cstdio>
#include <cstring>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "objects/midi/midi.h"
#include "objects/midi/midiargs.h"
#include "objects/midi/midicommon.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/eventcontext.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::objects::midi;

enum Raw { midiin, xmidiin, rtin, sysexin, raw_count };

struct RawKind {
    const char *name;
    const char *left;
};

constexpr RawKind kinds[raw_count] = {
    {"midiin", " Raw MIDI Messages"},
    {"xmidiin", " Raw MIDI Messages"},
    {"rtin", " Incoming MIDI Clock Messages"},
    {"sysexin", " System-Exclusive Messages"},
};

vorlclass *g_classes[raw_count] = {};
// The distribution points of real-time bytes, of channel messages and system-exclusive pieces
// (shared by "midiin" and "xmidiin"), and of system-exclusive pieces, in the order of the raw-input
// hook's kinds 1 to 3: made with their classes and held for as long as the process runs.
t_through *g_points[3] = {};

// A raw class's place among the points.
int point_index(Raw raw) { return raw == rtin ? 0 : raw == sysexin ? 2 : 1; }

struct t_midiin {
    t_midicommon c;
    outlet *left;
    outlet *port_out;  // "xmidiin": the port's name
    symbol *lastport;
    Raw raw;
};

void *midiin_new(Raw raw, int64_t port_id, long first, long, long, short abbrev, short found)
{
    // No message may reach an object half made.
    critical_enter(nullptr);
    auto *x = static_cast<t_midiin *>(object_alloc(g_classes[raw]));
    if (x) {
        x->raw = raw;
        midicommon_setup(&x->c, port_id, raw == midiin ? first : 0, abbrev, found, true);
        if (raw == xmidiin)
            x->port_out = outlet_new(x, nullptr);
        x->left = intout(x);
    }
    critical_exit(nullptr);
    return x;
}

template <Raw R>
void *new_from_box(symbol *, long argc, atom *argv)
{
    return getmidiargs_of<midiin_new, R>(1, kinds[R].name, argc, argv);
}

void midiin_free(t_midiin *x) { midicommon_free(&x->c); }

void send_port(t_midiin *x)
{
    if (!x->port_out || !x->lastport || x->lastport == _common_symbols->s_empty)
        return;
    atom a;
    atom_setsym(&a, x->lastport);
    outlet_anything(x->port_out, gensym("port"), 1, &a);
}

void midiin_input1(t_midiin *x, midiportinfo *from, unsigned char *bytes, long count)
{
    long unused_channel = 0;
    if (!x->c.enabled || !midicommon_accepts(&x->c, from, &unused_channel))
        return;
    symbol *name = from ? from->name : nullptr;
    if (name && name != x->lastport) {
        x->lastport = name;
        send_port(x);
    }
    for (long i = 0; i < count; ++i)
        outlet_int(x->left, bytes[i]);
}

// "input" from the distribution point: (port, bytes, count).
void midiin_input(t_midiin *x, symbol *, long argc, atom *argv)
{
    if (argc < 3)
        return;
    eventcontext_begin(7, 0, 0, x);
    midiin_input1(x, static_cast<midiportinfo *>(atom_getobj(argv)), static_cast<unsigned char *>(atom_getobj(argv + 1)),
                  static_cast<long>(atom_getlong(argv + 2)));
    eventcontext_end();
}

void midiin_assist(t_midiin *x, void *, long m, long a, char *s)
{
    const char *text = " port Message Sets MIDI Input Port/Device";
    if (m != vorl::objects::assist_inlet)
        text = a == 0 ? kinds[x->raw].left : " Port Name of MIDI Input";
    std::snprintf(s, vorl::objects::assist_size, "%s", text);
}

// The help subsystem hands a buffer to fill with the reference page's name.
void xmidiin_refpagename(t_midiin *, char *name)
{
    if (name)
        strncpy_zero(name, "xmidiin", 256);
}

template <Raw R>
vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new(kinds[R].name, as_method(new_from_box<R>), as_method(midiin_free), sizeof(t_midiin),
                             nullptr, AT_VARARGS, 0);
    midicommon_addmethods(c, true);
    class_addmethod(c, as_method(midiin_input), "input", AT_VARARGS, 0);
    class_addmethod(c, as_method(midiin_input1), "input1", AT_DIRECT, 0);
    class_addmethod(c, as_method(midiin_assist), "assist", AT_DIRECT, 0);
    if (R == xmidiin) {
        class_addmethod(c, as_method(send_port), "lastport", 0);
        class_addmethod(c, as_method(xmidiin_refpagename), "refpagename", AT_DIRECT, 0);
    }
    class_register(_common_symbols->s_box, c);
    return c;
}

template <Raw R>
void initclass()
{
    static vorlclass *const made = make_class<R>();
    static t_through *const point = through_new(midicommon_getsymbol(kinds[R].name));
    g_classes[R] = made;
    g_points[point_index(R)] = point;
}

void free_block(void *block) { sysmem_freeptr(block); }

}  // namespace

void midiin_initclass()
{
    initclass<midiin>();
    sched_set_midiin_sendinput_method(midiin_sendinput);
}

void xmidiin_initclass() { initclass<xmidiin>(); }
void rtin_initclass() { initclass<rtin>(); }
void sysexin_initclass() { initclass<sysexin>(); }
vorlclass *midiin_getclass() { return g_classes[midiin]; }
vorlclass *xmidiin_getclass() { return g_classes[xmidiin]; }
vorlclass *rtin_getclass() { return g_classes[rtin]; }
vorlclass *sysexin_getclass() { return g_classes[sysexin]; }

void midiin_sendinput(long kind, scheduler *s, midistatus *, midiportinfo *port, unsigned char *bytes, long count)
{
    static symbol *const input = gensym("input");
    if (kind < 1 || kind > 3 || count <= 0)
        return;
    t_through *point = g_points[kind - 1];
    if (!point)
        return;  // the kind's class is not set up
    auto *block = static_cast<unsigned char *>(sysmem_newptr(count));
    if (!block)
        return;
    std::memcpy(block, bytes, static_cast<size_t>(count));
    atom atoms[3];
    atom_setobj(atoms, port);
    atom_setobj(atoms + 1, block);
    atom_setlong(atoms + 2, count);
    through_scheduler_sendit_extended(point, s, nullptr, vorl_target_flags_get() & VORL_TARGET_HOSTED, input, 3, atoms,
                                      free_block, block);
}

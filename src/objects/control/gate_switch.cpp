// gate_switch.cpp: the "gate" box, whose right inlet is redirected straight to one of its outlets (or to
// nothing when closed), and the "switch" box, one of whose message inlets is redirected straight to its
// outlet; messages pass them without any of their code running. Both also answer the connection-matrix
// messages through which editors show and change the routing.
#include <cstdio>
#include <cstdlib>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "objects/control/control.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/inlet.h"
#include "vorl/notify.h"
#include "vorl/outlet.h"
#include "vorl/strutil.h"
#include "vorl/sysmem.h"

namespace {

// Keeps one selection per box, open, and turns it into bindings of inlets to outlets. Numbers,
// "next", matrix requests and the constructors all end in gate_open or switch_open, which store
// the selection and reroute. Matrix requests are first reduced to a matrix_entry that reads the
// same for both boxes, so one set of templates serves the gate and the switch. Ways are counted
// from 1 in open but from 0 in the arrays and matrix entries, and the conversions between the two
// matter throughout.
constexpr long kClassFlagPassesObjects = 0x10000000;
// Applied before the port arrays are allocated, so it also bounds their size.
constexpr long kMaxWays = 100;

// A gate has one input and many outputs, a switch the reverse; `ways` is the many side, `open` the
// one connected (1 to ways, 0 none).
struct t_gate {
    object ob;
    outlet **outs;  // index 0 leftmost
    long ways;
    inlet *message_inlet;
    long open;
};

struct t_switch {
    object ob;
    inlet **ins;  // index 0 leftmost message inlet
    long ways;
    outlet *out;
    long open;
};

vorlclass *g_gate_class = nullptr;
vorlclass *g_switch_class = nullptr;

symbol *connectionschanged() { static symbol *const s = gensym("connectionschanged"); return s; }

long at_most(long value, long ways) { return value < ways ? value : ways; }

// With open 3 the inlet goes to outs[2]; with 0 it is bound to nothing and messages stop there.
// The upper end is not checked, so open must not exceed ways.
void gate_route(t_gate *x) { inlet_to(x->message_inlet, x->open > 0 ? x->outs[x->open - 1] : nullptr); }

// Every inlet is rebound, which detaches the one open before. For 3 ways and open 2 the targets
// are nothing, out, nothing.
void switch_route(t_switch *x)
{
    for (long i = 0; i < x->ways; ++i)
        inlet_to(x->ins[i], i + 1 == x->open ? x->out : nullptr);
}

// Reroutes even when the number is the same, unlike switch_open, and expects a value already
// limited to 0 to ways.
void gate_open(t_gate *x, long open)
{
    x->open = open;
    gate_route(x);
}

// Answers whether the selection changed.
bool switch_open(t_switch *x, long open)
{
    // Callers use this answer to skip the notification when nothing changed.
    if (open == x->open)
        return false;
    x->open = open;
    switch_route(x);
    return true;
}

// One connection of the matrix: the fixed side must be 0 and the index below the number of ways;
// a gain of 0 closes.
struct matrix_entry {
    // The port on the single side: the inlet of a gate, the outlet of a switch. index counts the
    // many side from 0.
    long fixed;
    long index;
    double gain;
};

// Negative indexes pass here and are resolved by gate_target and switch_target.
bool acceptable(const matrix_entry &e, long ways) { return e.fixed == 0 && e.index < ways; }

// Turns an index into the way to open. With 4 ways, index 2 opens 3, index -1 or a gain of 0
// closes, and index -5 gives -4, which becomes 1.
long gate_target(const matrix_entry &e, long ways)
{
    if (e.gain == 0 || e.index == -1)
        return 0;
    const long opened = at_most(e.index + 1, ways);
    return opened < 1 ? 1 : opened;
}

// Here the sign is dropped after adding 1. With 4 ways, index 2 gives 3, -1 gives 0 and closes, -4
// gives |-3| = 3, and -9 gives 8, limited to 4.
long switch_target(const matrix_entry &e, long ways)
{
    return e.gain == 0 ? 0 : at_most(std::labs(e.index + 1), ways);
}

// The first connection a dictionary describes; false when it has none.
bool first_connection(_dictionary *d, bool gate, matrix_entry &e)
{
    static symbol *const connections = gensym("connections");
    object *entry = nullptr;
    // "connections" may be a single dictionary or a list of objects. For a list only the first is
    // used, as a box has one open way at most.
    if (dictionary_getdictionary(d, connections, &entry) != 0 || !entry) {
        long argc = 0;
        atom *argv = nullptr;
        if (dictionary_getatoms(d, connections, &argc, &argv) != 0 || argc < 1 || argv[0].type != AT_OBJECT)
            return false;
        entry = static_cast<object *>(atom_getobj(argv));
    }
    auto *c = reinterpret_cast<_dictionary *>(entry);
    long in = 0, out = 0;
    double gain = 1;
    dictionary_getlong(c, gensym("in"), &in);
    dictionary_getlong(c, gensym("out"), &out);
    // A connection that names no gain keeps 1 and so opens; a gain of 0 would close the box.
    if (dictionary_hasentry(c, gensym("gain")))
        dictionary_getfloat(c, gensym("gain"), &gain);
    // The ports swap roles by box: in 0, out 2 is index 2 for a gate, while a switch reads the
    // same pair as fixed side 2, which acceptable refuses.
    e = gate ? matrix_entry{in, out, gain} : matrix_entry{out, in, gain};
    return true;
}

bool entry_from_atoms(long argc, atom *argv, bool gate, matrix_entry &e)
{
    if (argc < 3)
        return false;
    const long in = static_cast<long>(atom_getlong(argv));
    const long out = static_cast<long>(atom_getlong(argv + 1));
    const double gain = atom_getfloat(argv + 2);
    e = gate ? matrix_entry{in, out, gain} : matrix_entry{out, in, gain};
    return true;
}

void describe(_dictionary *d, long ins, long outs, long open, bool gate)
{
    if (!d)
        return;
    dictionary_appendlong(d, gensym("numins"), ins);
    dictionary_appendlong(d, gensym("numouts"), outs);
    dictionary_appendlong(d, gensym("exclusive"), 3);
    dictionary_appendlong(d, gensym("offset"), 1);
    dictionary_appendlong(d, gensym("enablegain"), 0);
    // A closed box gets no "connections" entry. Handing such a description back through
    // matrix_setdictionary finds no connection and closes the box, so the state survives the round
    // trip.
    if (open <= 0)
        return;
    _dictionary *c = dictionary_new();
    // Back to counting from 0: a gate with open 3 is described as in 0, out 2, which gate_target
    // turns into 3 again.
    dictionary_appendlong(c, gensym("in"), gate ? 0 : open - 1);
    dictionary_appendlong(c, gensym("out"), gate ? open - 1 : 0);
    dictionary_appendfloat(c, gensym("gain"), 1.0);
    dictionary_appenddictionary(d, gensym("connections"), reinterpret_cast<object *>(c));
}

// The way a matrix request opens: none without a connection, the current one when the request does
// not fit.
long requested_open(bool found, const matrix_entry &e, long ways, bool gate, long open)
{
    if (!found)
        return 0;
    // With 4 ways the highest index is 3, so a request for 4 returns open and the selection stays.
    if (!acceptable(e, ways))
        return open;
    return gate ? gate_target(e, ways) : switch_target(e, ways);
}

// The two overloads give the matrix templates one name to call. The switch's answer is dropped
// because these requests do not notify.
void open_way(t_gate *x, long open) { gate_open(x, open); }
void open_way(t_switch *x, long open) { switch_open(x, open); }

// "set in out gain": a matrix request in atoms; neither this nor "setdictionary" notifies.
template <typename Box, bool Gate>
void matrix_set(Box *x, symbol *, long argc, atom *argv)
{
    matrix_entry e{};
    // Fewer than three atoms leave the box as it is, whereas a dictionary without a connection
    // closes it.
    if (entry_from_atoms(argc, argv, Gate, e))
        open_way(x, requested_open(true, e, x->ways, Gate, x->open));
}

template <typename Box, bool Gate>
void matrix_setdictionary(Box *x, _dictionary *d)
{
    matrix_entry e{};
    // The null test comes first so that first_connection gets a real dictionary; a null one counts
    // as no connection and closes the box.
    const bool found = d && first_connection(d, Gate, e);
    open_way(x, requested_open(found, e, x->ways, Gate, x->open));
}

template <typename Box, bool Gate>
void matrix_getconnections(Box *x, _dictionary *d)
{
    describe(d, Gate ? 1 : x->ways, Gate ? x->ways : 1, x->open, Gate);
}

// "inletinfo" of both: the control inlet only sets, so it is the cold one.
void control_inlet_cold(object *, void *, long index, char *cold)
{
    // The other inlets are left as the caller set them.
    if (index == 0 && cold)
        *cold = 1;
}

// gate

void gate_int(t_gate *x, int64_t n)
{
    // With 4 ways, 0 closes, -7 opens 1, 3 opens 3 and 9 opens 4. The limit is applied in 64 bits,
    // before the value is narrowed to long.
    gate_open(x, n == 0 ? 0 : n < 0 ? 1 : static_cast<long>(n < x->ways ? n : x->ways));
    // Sent after the rerouting, so a listener that asks for the connections sees the new ones. A
    // repeated number notifies as well.
    object_notify(x, connectionschanged(), nullptr);
}

void gate_float(t_gate *x, double f) { gate_int(x, vorl::objects::truncated(f)); }

// The number of the open way leaves by the leftmost outlet, even when the gate is closed or open
// elsewhere.
void gate_bang(t_gate *x) { outlet_int(x->outs[0], x->open); }

void gate_next(t_gate *x)
{
    // Steps past the last way to 1 and not to 0, so "next" never closes: with 4 ways, 0 goes to 1,
    // 3 to 4 and 4 to 1.
    gate_open(x, x->open >= x->ways ? 1 : x->open + 1);
    object_notify(x, connectionschanged(), nullptr);
}

void gate_assist(t_gate *x, void *, long io, long n, char *text)
{
    const size_t size = vorl::objects::assist_size;
    if (io == vorl::objects::assist_inlet)
        strncpy_zero(text, n == 0 ? " 0 Closes gate, Non-zero Opens Gate Outlet" : " Incoming Gated Messages", size);
    else
        std::snprintf(text, size, "Gate Output %d (Currently %s)", static_cast<int>(n + 1),
                      n + 1 == x->open ? "Open" : "Closed");
}

void *gate_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_gate *>(object_alloc(g_gate_class));
    if (!x)
        return nullptr;
    const int64_t ways = argc > 0 ? atom_getlong(argv) : 1;
    const int64_t initial = argc > 1 ? atom_getlong(argv + 1) : 0;
    x->ways = ways < 1 ? 1 : ways > kMaxWays ? kMaxWays : static_cast<long>(ways);
    x->outs = static_cast<outlet **>(sysmem_newptrclear(x->ways * sizeof(outlet *)));
    if (!x->outs) {
        object_free(x);
        return nullptr;
    }
    x->message_inlet = inlet_append(x, nullptr, nullptr, nullptr);
    // Each new outlet lands to the left of those made before, so counting down leaves outs[0]
    // leftmost.
    for (long i = x->ways - 1; i >= 0; --i)
        x->outs[i] = outlet_new(x, nullptr);
    // The outlets and the inlet must exist by now, since this binds them. A negative start leaves
    // the gate closed, though a negative number sent later opens way 1.
    gate_open(x, initial > 0 ? static_cast<long>(initial < x->ways ? initial : x->ways) : 0);
    object_notify(x, connectionschanged(), nullptr);
    return x;
}

void gate_free(t_gate *x) { sysmem_freeptr(x->outs); }

// switch

void switch_int(t_switch *x, int64_t n)
{
    // The sign is ignored: with 4 ways, -3 selects input 3, where a gate would open outlet 1, and
    // 9 selects 4.
    const int64_t magnitude = n < 0 ? -n : n;
    if (switch_open(x, static_cast<long>(magnitude < x->ways && magnitude >= 0 ? magnitude : x->ways)))
        object_notify(x, connectionschanged(), nullptr);
}

void switch_float(t_switch *x, double f) { switch_int(x, vorl::objects::truncated(f)); }

void switch_bang(t_switch *x) { outlet_int(x->out, x->open); }

void switch_next(t_switch *x)
{
    if (switch_open(x, x->open >= x->ways ? 1 : x->open + 1))
        object_notify(x, connectionschanged(), nullptr);
}

// Inlet 0 is the control inlet, so message inlet n is way n and is compared with open directly;
// the gate's outlets start at 0 and need n + 1.
void switch_assist(t_switch *x, void *, long io, long n, char *text)
{
    const size_t size = vorl::objects::assist_size;
    if (io != vorl::objects::assist_inlet)
        strncpy_zero(text, "Output if Open Input Receives Anything", size);
    else if (n == 0)
        strncpy_zero(text, "0 Turns switch Off, Non-zero Selects Input", size);
    else
        std::snprintf(text, size, "Switch Input %d (Currently %s)", static_cast<int>(n),
                      n == x->open ? "Open" : "Closed");
}

void *switch_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_switch *>(object_alloc(g_switch_class));
    if (!x)
        return nullptr;
    const int64_t ways = argc > 0 ? atom_getlong(argv) : 0;
    const int64_t initial = argc > 1 ? atom_getlong(argv + 1) : 0;
    // A switch has at least two inputs: 0, 1 or a negative count gives 2, 5 gives 5 and 300 gives
    // 100.
    x->ways = ways < 3 ? 2 : ways > kMaxWays ? kMaxWays : static_cast<long>(ways);
    x->ins = static_cast<inlet **>(sysmem_newptrclear(x->ways * sizeof(inlet *)));
    if (!x->ins) {
        object_free(x);
        return nullptr;
    }
    for (long i = 0; i < x->ways; ++i)
        x->ins[i] = inlet_append(x, nullptr, nullptr, nullptr);
    x->out = outlet_new(x, nullptr);
    const long open = initial < 0 ? 0 : static_cast<long>(initial < x->ways ? initial : x->ways);
    // Runs after the inlets and the outlet are made, because switch_route binds every one of them.
    if (switch_open(x, open))
        object_notify(x, connectionschanged(), nullptr);
    return x;
}

void switch_free(t_switch *x) { sysmem_freeptr(x->ins); }

template <typename Box, bool Gate>
void add_matrix_methods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(matrix_set<Box, Gate>), "set", AT_VARARGS, 0);
    // The method object can be fetched only once "set" has been added; the attribute marks that
    // one message as undocumented.
    if (object *m = class_getmethod_object(c, _common_symbols->s_set))
        if (void *flag = attribute_new_parse("undocumented", _common_symbols->s_long, 0, "1"))
            object_addattr(m, static_cast<object *>(flag));
    class_addmethod(c, as_method(matrix_setdictionary<Box, Gate>), "setdictionary", AT_DIRECT, 0);
    class_addmethod(c, as_method(matrix_getconnections<Box, Gate>), "getconnections", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(control_inlet_cold), "inletinfo", AT_DIRECT, 0);
}

vorlclass *make_gate_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("gate", as_method(gate_new), as_method(gate_free), sizeof(t_gate), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(gate_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(gate_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(gate_bang), "bang", 0);
    class_addmethod(c, as_method(gate_next), "next", 0);
    class_addmethod(c, as_method(gate_assist), "assist", AT_DIRECT, 0);
    add_matrix_methods<t_gate, true>(c);
    c->flags |= kClassFlagPassesObjects;
    class_register(_common_symbols->s_box, c);
    return c;
}

vorlclass *make_switch_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("switch", as_method(switch_new), as_method(switch_free), sizeof(t_switch), nullptr,
                             AT_VARARGS, 0);
    class_addmethod(c, as_method(switch_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(switch_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(switch_bang), "bang", 0);
    class_addmethod(c, as_method(switch_next), "next", 0);
    class_addmethod(c, as_method(switch_assist), "assist", AT_DIRECT, 0);
    add_matrix_methods<t_switch, false>(c);
    c->flags |= kClassFlagPassesObjects;
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void gate_initclass()
{
    static vorlclass *const made = make_gate_class();
    g_gate_class = made;
}

void switch_initclass()
{
    // switch_new allocates from g_switch_class, so this must run before the first switch is made.
    // Later calls store the same class again.
    static vorlclass *const made = make_switch_class();
    g_switch_class = made;
}

// stripnote.cpp: the "stripnote" box. The right inlet stores the velocity; a pitch at the left inlet
// sends that velocity and then the pitch, unless the velocity is 0.
#include "objects/midi/midi.h"

#include <cstdint>
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/oldstyle.h"
#include "vorl/outlet.h"

namespace {

// Drops note-offs by remembering the last velocity and testing it when a pitch arrives. Only a
// pitch causes output, so the velocity has to come in first; once stored it serves later pitches
// until replaced. Float input is truncated and then treated like integers.
struct t_stripnote {
    object ob;
    int64_t velocity;
    outlet *velocity_out;
    outlet *pitch_out;
};

vorlclass *g_class = nullptr;

void stripnote_int(t_stripnote *x, long pitch)
{
    // Only an exact 0 blocks the pitch: a negative velocity passes, while 0.5 at the right inlet
    // is stored as 0 and blocks.
    if (x->velocity == 0)
        return;
    // The velocity leaves first so that a receiver already holds it when the pitch sets it off.
    outlet_int(x->velocity_out, x->velocity);
    outlet_int(x->pitch_out, pitch);
}

void stripnote_float(t_stripnote *x, double pitch) { stripnote_int(x, vorl::objects::truncated(pitch)); }
void stripnote_in1(t_stripnote *x, long velocity) { x->velocity = velocity; }
void stripnote_ft1(t_stripnote *x, double velocity) { x->velocity = vorl::objects::truncated(velocity); }

void stripnote_assist(t_stripnote *, void *, long io, long n, char *text)
{
    const char *chosen = io == vorl::objects::assist_inlet
                             ? (n == 0 ? " Pitch (from notein Left Outlet)" : " Velocity (from notein Velocity Outlet)")
                             : (n == 0 ? " Pitch" : " Velocity if Note-on Message");
    std::snprintf(text, vorl::objects::assist_size, "%s", chosen);
}

void *stripnote_new(symbol *, long, atom *)
{
    auto *x = static_cast<t_stripnote *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    intin(x, 1);
    // Outlets are made from the right, so velocity comes first and pitch ends up as outlet 0, as
    // stripnote_assist describes them.
    x->velocity_out = outlet_new(x, "int");
    x->pitch_out = outlet_new(x, "int");
    return x;
}

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("stripnote", as_method(stripnote_new), nullptr, sizeof(t_stripnote), nullptr,
                             AT_VARARGS, 0);
    class_addmethod(c, as_method(stripnote_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(stripnote_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(stripnote_in1), "in1", AT_LONG, 0);
    class_addmethod(c, as_method(stripnote_ft1), "ft1", AT_FLOAT, 0);
    class_addmethod(c, as_method(stripnote_assist), "assist", AT_DIRECT, 0);
    class_addmethod(c, as_method(stdinletinfo), "inletinfo", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void stripnote_initclass()
{
    // Later calls reuse the class made by the first.
    static vorlclass *const made = make_class();
    g_class = made;
}

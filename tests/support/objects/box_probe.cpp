// box_probe.cpp: built-in box objects made from box text, with recording probes on their outlets.
#include "support/objects/box_probe.h"

#include <cstring>

#include <gtest/gtest.h>

#include "objects/internals/internals.h"
#include "support/kernel/every_message.h"
#include "support/patcher/patcher_run.h"
#include "vorl/atomformat.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/inlet.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/sysmem.h"

namespace vorl::test {

namespace {

// Builds a box from its text, hangs a probe on each outlet and turns what comes out into lines of
// text. The probes of one BoxProbe write to the same heard_ vector, so lines from different
// outlets stand in the order they were sent. send() delivers a message to one inlet, and heard()
// takes the lines gathered so far. The table helpers run each case through a BoxProbe of its own.
struct probe_object {
    // Must stay the first member: a probe is passed around as a pointer to this header.
    object ob;
    long outlet;
    std::vector<std::string> *log;
};

vorlclass *g_probe = nullptr;

void probe_anything(probe_object *x, symbol *s, long argc, atom *argv)
{
    // A bang from outlet 0 reads "0: bang", with no trailing space; int 7 from outlet 1 reads "1:
    // int 7".
    std::string text = std::to_string(x->outlet) + ": " + s->name;
    if (argc > 0)
        text += " " + atoms_text(argc, argv);
    x->log->push_back(text);
}

}  // namespace

void builtin_classes_up()
{
    // The static's initialiser runs once however often this is called, and it sets g_probe before
    // a BoxProbe allocates from it.
    static const bool made = [] {
        patcher_classes_up();
        internals_initclass();
        g_probe = class_new("boxprobe", nullptr, nullptr, sizeof(probe_object), nullptr, 0);
        class_hear_every_message<probe_object, probe_anything>(g_probe);
        return true;
    }();
    (void)made;
}

BoxProbe::BoxProbe(const char *text)
{
    builtin_classes_up();
    long argc = 0;
    atom *argv = nullptr;
    if (atom_setparse(&argc, &argv, text) != 0 || argc < 1)
        return;
    object_ = object_new_typed(_common_symbols->s_box, atom_getsym(argv), argc - 1, argv + 1);
    sysmem_freeptr(argv);
    if (!object_)
        return;
    for (long n = 0; n < outlet_count(object_); ++n) {
        auto *probe = static_cast<probe_object *>(object_alloc(g_probe));
        probe->outlet = n;
        probe->log = &heard_;
        outlet_add(outlet_nth(object_, n), probe);
        probes_.push_back(&probe->ob);
    }
}

BoxProbe::~BoxProbe()
{
    // The box goes first, so anything it sends while being freed still reaches live probes.
    if (object_)
        object_free(object_);
    for (object *probe : probes_)
        object_free(probe);
}

// Callers pass 7L rather than 7, as a plain int is ambiguous between the long and double
// overloads.
void BoxProbe::send(long n, long inlet)
{
    atom a;
    atom_setlong(&a, n);
    typedmess(inlet_nth(object_, inlet), _common_symbols->s_int, 1, &a);
}

void BoxProbe::send(double f, long inlet)
{
    atom a;
    atom_setfloat(&a, f);
    typedmess(inlet_nth(object_, inlet), _common_symbols->s_float, 1, &a);
}

void BoxProbe::send(const char *message, long inlet)
{
    long argc = 0;
    atom *argv = nullptr;
    if (atom_setparse(&argc, &argv, message) != 0 || argc < 1)
        return;
    typedmess(inlet_nth(object_, inlet), atom_getsym(argv), argc - 1, argv + 1);
    sysmem_freeptr(argv);
}

void PrintTo(const BoxCase &c, std::ostream *os) { *os << '"' << c.text << '"'; }

std::vector<std::string> run_box_case(const BoxCase &c)
{
    BoxProbe box(c.text);
    if (!box)
        return {"no object"};
    for (const BoxStep &s : c.steps)
        box.send(s.message.c_str(), s.inlet);
    return box.heard();
}

std::vector<std::string> BoxProbe::heard()
{
    std::vector<std::string> out;
    // Swapping the contents leaves heard_ itself in place, which the probes' log pointers rely on.
    out.swap(heard_);
    return out;
}

std::string assist_text(object *x, long m, long a)
{
    char s[512] = "";
    object_method(x, gensym("assist"), nullptr, reinterpret_cast<void *>(m), reinterpret_cast<void *>(a), s);
    return s;
}

std::string help_name(const char *text)
{
    BoxProbe box(text);
    char name[256] = "";
    object_method(box.get(), gensym("helpname"), name);
    return name;
}

void expect_assist_texts(std::initializer_list<AssistCase> cases)
{
    for (const AssistCase &c : cases) {
        BoxProbe box(c.box);
        // A box that is not made ends the whole function, leaving later cases unchecked, while a
        // differing text lets the loop go on.
        ASSERT_TRUE(box) << c.box;
        EXPECT_EQ(assist_text(box.get(), c.m, c.a), c.text) << c.box << " " << c.m << " " << c.a;
    }
}

}  // namespace vorl::test

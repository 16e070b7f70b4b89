// internals_fixture.cpp: the holder box, the target box and the probes of the built-in object tests.
#include "internals_fixture.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/jpatcher_class.h"
#include "patcher/lifecycle/loadbang_queue.h"
#include "patcher/model/jpatcher.h"
#include "patcher/support/loadbang_keys.h"

#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "objects/internals/internals.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jsonreader.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "support/patcher/patcher_loadbangs.h"

namespace vorl::test {

namespace {

// Builds patchers from JSON text and records in one shared log what their objects receive and
// send. classes_up makes the box classes and the probe class once per process; SetUp calls it and
// then empties the state that tests share. A test loads a patcher, connects probes to outlets and
// reads the log, and TearDown frees what the fixture's lists hold.
vorlclass *g_probe_class = nullptr;

struct probe_object {
    object ob;
    std::string name;
};

void probe_anything(probe_object *x, symbol *s, long argc, atom *argv)
{
    // A probe named "pv0" that gets the int 5 records "pv0:int 5"; a bang has no arguments and
    // gives "pv0:bang".
    std::string text = x->name + ":" + s->name;
    for (long i = 0; i < argc; ++i)
        text += " " + std::to_string(atom_getlong(argv + i));
    heard().push_back(text);
}

void probe_bang(probe_object *x) { probe_anything(x, _common_symbols->s_bang, 0, nullptr); }

void probe_int(probe_object *x, long n)
{
    atom a;
    atom_setlong(&a, n);
    probe_anything(x, _common_symbols->s_int, 1, &a);
}

void *holder_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<holder_box *>(object_alloc(class_getifloaded(_common_symbols->s_box, gensym("holder"))));
    if (!x || jbox_new(&x->box, 0, argc, argv) != 0) {
        if (x)
            object_free(x);
        return nullptr;
    }
    // The box's dictionary is the second atom; without it the holder gets neither an embedded
    // patcher nor an object.
    auto *d = argc >= 2 ? static_cast<_dictionary *>(atom_getobj(argv + 1)) : nullptr;
    object *embedded = nullptr;
    long count = 0;
    atom *text = nullptr;
    // An embedded patcher wins: "text" is not looked at when both keys are there.
    if (d && dictionary_getdictionary(d, _common_symbols->s_patcher, &embedded) == 0 && embedded) {
        atom a;
        atom_setobj(&a, embedded);
        x->inner = reinterpret_cast<_jpatcher *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 1, &a));
        // The link back to the box ties the inner patcher to its place in the outer one. The box
        // then serves as its own object, while a holder made from "text" points at the held
        // object.
        x->inner->box = &x->box;
        x->box.object = &x->box.b_ob;
    } else if (d && dictionary_getatoms(d, gensym("text"), &count, &text) == 0 && count > 0) {
        // As an object box does, the box is bound to "#B" while its object is made.
        void *bound = _common_symbols->s_pound_B->thing;
        _common_symbols->s_pound_B->thing = &x->box;
        // The first atom names the class and the rest are its arguments: ["pvar","foo",3] has
        // count 3 and makes a pvar with the two arguments foo and 3.
        x->held = static_cast<object *>(object_new_typed(_common_symbols->s_box, atom_getsym(text), count - 1, text + 1));
        // Puts back the earlier binding, not null, so a holder made while another one is making
        // its object leaves the outer binding as it was.
        _common_symbols->s_pound_B->thing = bound;
        x->box.object = x->held;
    }
    jbox_ready(&x->box);
    return x;
}

// The contents go before the box, because the inner patcher still points at the box while it is
// being freed.
void holder_free(holder_box *x)
{
    if (x->inner)
        object_free(x->inner);
    if (x->held)
        object_free(x->held);
    jbox_free(&x->box);
}

// Index 0 gives the embedded patcher; any other index, or a holder without one, gives null.
object *holder_subpatcher(holder_box *x, long index, void *) { return index == 0 && x->inner ? &x->inner->p_ob : nullptr; }

// The target box: its own object, with two outlets; an int goes out of the left outlet, a bang out of
// the right one, and both are recorded.
struct target_box {
    t_jbox box;
    outlet *left;
    outlet *right;
};

// Looks its class up by the name it is made under, so one constructor serves "pvartarget",
// "preset" and "metro".
void *target_new(symbol *name, long argc, atom *argv)
{
    auto *x = static_cast<target_box *>(object_alloc(class_getifloaded(_common_symbols->s_box, name)));
    if (!x || jbox_new(&x->box, 0, argc, argv) != 0) {
        if (x)
            object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    // Outlets are made from right to left: the one made last is outlet 0, which is why the pvar
    // tests expect the target's int at "pv0" and its bang at "pv1".
    x->right = outlet_new(x, nullptr);
    x->left = outlet_new(x, nullptr);
    jbox_ready(&x->box);
    return x;
}

void target_free(target_box *x) { jbox_free(&x->box); }

// Records before it sends, so the target's own line comes ahead of the lines its outlet causes.
void target_int(target_box *x, long n)
{
    heard().push_back("target:int " + std::to_string(n));
    outlet_int(x->left, n);
}

void target_bang(target_box *x)
{
    heard().push_back("target:bang");
    outlet_bang(x->right);
}

// A box whose object has a load bang of its own, and the "preset" class, both recording it.
void recorder_loadbang(t_jbox *box) { heard().push_back(std::string(object_classname(box)->name) + ":loadbang"); }

// Leaves the class unregistered, so that the caller can add methods before class_register.
vorlclass *box_class(const char *name, method ctor, method dtor, long size)
{
    vorlclass *c = class_new(name, ctor, dtor, size, nullptr, AT_VARARGS, 0);
    jbox_initclass(c, 0);
    return c;
}

void classes_up()
{
    // The static's initializer runs once per process, so later SetUp calls pass straight through
    // and the classes stay up between tests.
    static const bool made = [] {
        objects_up();
        jpatcher_initclass();
        jpatchercontroller_initclass();
        internals_initclass();
        use_patcher_loadbangs();
        using vorl::as_method;
        vorlclass *holder = box_class("holder", as_method(holder_new), as_method(holder_free), sizeof(holder_box));
        class_addmethod(holder, as_method(holder_subpatcher), "subpatcher", AT_DIRECT, 0);
        class_register(_common_symbols->s_box, holder);
        vorlclass *target = box_class("pvartarget", as_method(target_new), as_method(target_free), sizeof(target_box));
        class_addmethod(target, as_method(target_int), "int", AT_LONG, 0);
        class_addmethod(target, as_method(target_bang), "bang", 0);
        class_register(_common_symbols->s_box, target);
        // These two share the target's constructor and size but answer "loadbang" instead of "int"
        // and "bang".
        for (const char *name : {"preset", "metro"}) {
            vorlclass *c = box_class(name, as_method(target_new), as_method(target_free), sizeof(target_box));
            class_addmethod(c, as_method(recorder_loadbang), "loadbang", 0);
            class_register(_common_symbols->s_box, c);
        }
        // Not registered under a name: probe() allocates from this pointer. It has no free method
        // either, so TearDown has to destroy the string member itself.
        g_probe_class = class_new("testprobe", nullptr, nullptr, sizeof(probe_object), nullptr, 0);
        class_addmethod(g_probe_class, as_method(probe_bang), "bang", 0);
        class_addmethod(g_probe_class, as_method(probe_int), "int", AT_LONG, 0);
        class_addmethod(g_probe_class, as_method(probe_anything), "anything", AT_VARARGS, 0);
        return true;
    }();
    (void)made;
}

}  // namespace

std::vector<std::string> &heard()
{
    static std::vector<std::string> log;
    return log;
}

void InternalsFixture::SetUp()
{
    classes_up();
    core_double().clear();
    loadbang_clearqueue();
    heard().clear();
    // Counted after the classes are up, so the check in TearDown compares just what the test
    // itself added and freed.
    patchers_at_start_ = vorl::patcher::patcher_instances();
}

void InternalsFixture::TearDown()
{
    release_keys();
    // Patchers go before the documents they were built from and before the probes their outlets
    // are connected to.
    for (_jpatcher *p : patchers_)
        object_free(p);
    for (_dictionary *d : documents_)
        object_free(d);
    for (object *x : probes_) {
        // The string was built by placement new, so its destructor is called by hand before the
        // memory goes.
        static_cast<probe_object *>(static_cast<void *>(x))->name.~basic_string();
        object_free(x);
    }
    loadbang_clearqueue();
    EXPECT_EQ(vorl::patcher::patcher_instances(), patchers_at_start_) << "every patcher was freed";
}

_jpatcher *InternalsFixture::loaded(const char *json)
{
    t_jsonreader *reader = jsonreader_new();
    atom result;
    atom_setobj(&result, nullptr);
    const bool parsed = jsonreader_parse(reader, json, &result) == 0 && atom_gettype(&result) == AT_OBJECT;
    object_free(reader);
    // gtest's ASSERT macros cannot be used in a function that returns a value, so the failure is
    // recorded here and null is returned.
    EXPECT_TRUE(parsed) << json;
    if (!parsed)
        return nullptr;
    documents_.push_back(static_cast<_dictionary *>(atom_getobj(&result)));
    auto *p = reinterpret_cast<_jpatcher *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 1, &result));
    patchers_.push_back(p);
    return p;
}

object *InternalsFixture::probe(const char *name)
{
    auto *x = static_cast<probe_object *>(object_alloc(g_probe_class));
    // object_alloc runs no C++ constructor, so the string is constructed in place before anything
    // uses it.
    new (&x->name) std::string(name);
    probes_.push_back(&x->ob);
    return &x->ob;
}

object *InternalsFixture::named(_jpatcher *p, const char *varname)
{
    t_jbox *box = jpatcher_getnamedbox(p, gensym(varname));
    return box ? jbox_getobject(box) : nullptr;
}

_jpatcher *InternalsFixture::inner(_jpatcher *p, const char *id)
{
    // The id must belong to a holder box of this patcher, since the result is cast and read
    // directly.
    return reinterpret_cast<holder_box *>(jpatcher_getboxfromid(p, gensym(id)))->inner;
}

void InternalsFixture::listen(object *x, long n, const char *name)
{
    // Makes a new probe on each call, so listening twice under one name records two lines for one
    // message.
    outlet_add(outlet_nth(x, n), probe(name));
}

}  // namespace vorl::test

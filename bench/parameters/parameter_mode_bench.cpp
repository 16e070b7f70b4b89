// parameter_mode_bench.cpp: what parameter mode costs a box. Loading a patcher of 10000 boxes of a class
// that reports and takes a value, saved with parameter mode on, against the same patcher saved with it
// off, with scripting names and without (a parameter box without one is given one, numbered to be
// unique in its patcher), and against the floor: the load with it off plus the least that switching each
// box on does as the parameter interface fixes it; and reading a parameter property through its twin on
// the box (_parameter_longname) against a plain symbol attribute of the same box and against the steps
// such a read takes done as plain reads, 1000 reads an iteration (a run of 1000 iterations is 10^6).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "parameters/object/object_parameter.h"
#include "parameters_up.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

struct Valued {
    object ob;
    void *obex;
    double value;
    symbol *label;
};

long valued_get(Valued *x, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != 0)
        return -4;
    atom_setfloat(*av, x->value);
    *ac = 1;
    return 0;
}

long valued_set(Valued *x, long ac, atom *av)
{
    if (ac > 0)
        x->value = atom_getfloat(av);
    return 0;
}

void *valued_new(symbol *, long, atom *);

vorlclass *g_class = nullptr;

void *valued_new(symbol *, long, atom *)
{
    auto *x = static_cast<Valued *>(object_alloc(g_class));
    if (x)
        x->label = gensym("level");
    return x;
}

void up()
{
    static const bool done = [] {
        vorl::bench::parameters_up();
        using vorl::as_method;
        g_class = class_new("bench_valued", as_method(valued_new), nullptr, sizeof(Valued), nullptr, AT_VARARGS, 0);
        class_obexoffset_set(g_class, offsetof(Valued, obex));
        class_addmethod(g_class, as_method(valued_get), "getvalueof", AT_DIRECT, 0);
        class_addmethod(g_class, as_method(valued_set), "setvalueof", AT_DIRECT, 0);
        class_addattr(g_class, static_cast<object *>(attr_offset_new("label", _common_symbols->s_symbol, 0, nullptr,
                                                                     nullptr, offsetof(Valued, label))));
        class_register(_common_symbols->s_box, g_class);
        return true;
    }();
    (void)done;
}

// The boxes have scripting names when named is set; a box in parameter mode without one is given one,
// its class name numbered to be unique in the patcher.
std::string patcher_text(int boxes, int enable, bool named)
{
    std::string text = R"({"patcher":{"boxes":[)";
    for (int i = 0; i < boxes; ++i)
        text += (i ? "," : "") + std::string(R"({"box":{"id":"b)") + std::to_string(i) +
                (named ? R"(","varname":"v)" + std::to_string(i) : std::string()) +
                R"(","vorlclass":"newobj","text":"bench_valued","patching_rect":[)" + std::to_string(i % 100 * 70) +
                "," + std::to_string(i / 100 * 40) + R"(,60,20],"saved_object_attributes":{"parameter_enable":)" +
                std::to_string(enable) + "}}}";
    return text + "]}}";
}

void BM_load(benchmark::State &state)
{
    up();
    const int boxes = static_cast<int>(state.range(1));
    const std::string text = patcher_text(boxes, static_cast<int>(state.range(0)), state.range(2) != 0);
    {
        object *p = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
        t_jbox *b = p ? jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(p), gensym(("b" + std::to_string(boxes - 1)).c_str())) : nullptr;
        object *x = b ? jbox_getobject(b) : nullptr;
        const long mode = x ? object_attr_getlong(x, gensym("parameter_enable")) : -1;
        if (p)
            object_free(p);
        if (mode != state.range(0)) {
            state.SkipWithError(("the boxes are not in the parameter mode they were saved in: " +
                                 std::to_string(mode)).c_str());
            return;
        }
    }
    for (auto _ : state) {
        object *p = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
        benchmark::DoNotOptimize(p);
        state.PauseTiming();
        object_free(p);
        state.ResumeTiming();
    }
    state.SetLabel(std::string(state.range(0) ? "parameter mode on" : "parameter mode off") +
                   (state.range(2) ? ", named boxes" : ", boxes without names"));
}
// Arguments: parameter mode, boxes, whether the boxes have scripting names.
BENCHMARK(BM_load)
    ->Args({1, 10000, 1})
    ->Args({0, 10000, 1})
    ->Args({1, 1000, 0})
    ->Args({0, 1000, 0})
    ->Args({1, 10000, 0})
    ->Args({0, 10000, 0})
    ->Unit(benchmark::kMillisecond);

// The least that switching one box's parameter mode on does as the object interface and its attributes
// fix it, done with the kernel's calls alone and nothing of the parameter layer: a record made and
// linked with the box's object both ways and with the box, kept in the object's extension; a "valueof"
// attribute added to the object and linked; the five properties that switching on sets through their
// attributes (type choice, initial editable, type, scripting name, long name), each one plain
// attribute set on the record; and each twin and the info-view title shown for the object, every step
// one kernel call. Loading the file saved with parameter mode off and then doing this for
// each box is the floor under BM_load with parameter mode on.
vorlclass *g_record_class = nullptr;

struct Record {
    object ob;
    void *obex;
    long numbers[3];
    symbol *names[2];
};

const char *const k_record_numbers[] = {"parameter_type_enable", "parameter_initial_editable", "parameter_type"};
const char *const k_record_names[] = {"parameter_scriptname", "parameter_longname"};

// The stand-in record: a small class with the five properties switching on sets.
void make_record_class()
{
    static const bool made = [] {
        g_record_class = class_new("bench_record", nullptr, nullptr, sizeof(Record), nullptr, 0);
        class_obexoffset_set(g_record_class, offsetof(Record, obex));
        for (std::size_t i = 0; i < 3; ++i)
            class_addattr(g_record_class, static_cast<object *>(
                                              attr_offset_new(k_record_numbers[i], _common_symbols->s_long, 0, nullptr,
                                                              nullptr, offsetof(Record, numbers) + i * sizeof(long))));
        for (std::size_t i = 0; i < 2; ++i)
            class_addattr(g_record_class, static_cast<object *>(attr_offset_new(
                                              k_record_names[i], _common_symbols->s_symbol, 0, nullptr, nullptr,
                                              offsetof(Record, names) + i * sizeof(symbol *))));
        class_register(_common_symbols->s_nobox, g_record_class);
        return true;
    }();
    (void)made;
}

long no_value(object *, void *, long *ac, atom **)
{
    *ac = 0;
    return 0;
}
long take_value(object *, void *, long, atom *) { return 0; }

// The twins and the info-view title of the class, as the object shows them.
const std::vector<symbol *> &shown_names(object *x)
{
    static const std::vector<symbol *> names = [x] {
        std::vector<symbol *> found;
        long count = 0;
        symbol **all = nullptr;
        object_attr_getnames(x, &count, &all);
        for (long i = 0; i < count; ++i)
            if (std::strncmp(all[i]->name, "_parameter_", 11) == 0)
                found.push_back(all[i]);
        sysmem_freeptr(all);
        found.push_back(gensym("annotation_name"));
        return found;
    }();
    return names;
}

void switch_on_floor(object *x)
{
    const auto *cs = _common_symbols;
    static symbol *const parameter = gensym("_parameter");
    auto *record = static_cast<object *>(object_alloc(g_record_class));
    object_attach_byptr_register(x, record, cs->s_nobox);
    object_attach_byptr_register(record, x, cs->s_box);
    object *box = nullptr;
    if (object_obex_lookup(x, cs->s_pound_B, &box) == 0 && box)
        object_attach_byptr(record, box);
    object_obex_store(x, parameter, record);
    auto *valueof = static_cast<object *>(
        attribute_new("valueof", cs->s_float64, 0, vorl::as_method(no_value), vorl::as_method(take_value)));
    object_addattr(x, valueof);
    object_attach_byptr_register(x, valueof, cs->s_nobox);
    for (const char *name : k_record_numbers)
        object_attr_setlong(record, gensym(name), 1);
    for (const char *name : k_record_names)
        object_attr_setsym(record, gensym(name), cs->s_empty);
    for (symbol *name : shown_names(x))
        object_attr_setinvisible(x, name, 0);
}

void BM_load_floor(benchmark::State &state)
{
    up();
    make_record_class();
    const std::string text = patcher_text(10000, 0, true);
    for (auto _ : state) {
        object *p = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
        for (object *b = p ? jpatcher_get_firstobject(p) : nullptr; b;
             b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
            switch_on_floor(jbox_get_object(reinterpret_cast<t_jbox *>(b)));
        benchmark::DoNotOptimize(p);
        state.PauseTiming();
        object_free(p);
        state.ResumeTiming();
    }
    state.SetLabel("the least of parameter mode on, after a load with it off");
}
BENCHMARK(BM_load_floor)->Unit(benchmark::kMillisecond);

// The steps a read through a twin takes as the attributes fix them, each done as a plain read: the twin's
// own read on the box, the lookup of the box's "valueof" attribute, and the reads of the property on
// "valueof" and on the record, here each a plain read on a small object. The twin read comes out at
// about this cost: it does these steps and little else.
void read_floor(object *x, object *small, atom *a)
{
    static symbol *const label = gensym("label");
    static symbol *const valueof = gensym("valueof");
    static symbol *const longname = gensym("parameter_longname");
    long ac = 1;
    atom *av = a;
    object_attr_getvalueof(x, label, &ac, &av);
    benchmark::DoNotOptimize(object_attr_get(x, valueof));
    for (int i = 0; i < 2; ++i)
        object_attr_getvalueof(small, longname, &ac, &av);
}

// Arguments: 1 the twin, 0 the plain attribute, 2 the twin's steps as plain reads.
void BM_read(benchmark::State &state)
{
    up();
    auto *x = static_cast<Valued *>(valued_new(nullptr, 0, nullptr));
    object_attr_setlong(x, gensym("parameter_enable"), 1);
    object_attr_setsym(x, gensym("_parameter_longname"), gensym("level"));
    symbol *name = gensym(state.range(0) == 1 ? "_parameter_longname" : "label");
    make_record_class();
    auto *small = static_cast<Record *>(object_alloc(g_record_class));
    small->names[1] = gensym("level");
    atom a;
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) {
            if (state.range(0) == 2) {
                read_floor(&x->ob, &small->ob, &a);
            } else {
                long ac = 1;
                atom *av = &a;
                object_attr_getvalueof(x, name, &ac, &av);
            }
            benchmark::DoNotOptimize(a);
        }
    if (atom_getsym(&a) != gensym("level"))
        state.SkipWithError("the read gave another name");
    static const char *const labels[] = {"plain attribute", "twin _parameter_longname",
                                         "the steps of a twin read as plain reads"};
    state.SetLabel(labels[state.range(0)]);
    object_free(small);
    object_free(x);
}
BENCHMARK(BM_read)->Arg(1)->Arg(0)->Arg(2);

}  // namespace

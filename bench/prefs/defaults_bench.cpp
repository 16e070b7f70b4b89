// defaults_bench.cpp: one change of a named default under a patcher of 10,000 boxes that follow it,
// against setting the same attribute of each of the boxes directly, in the same run, with the floor of a
// change: each box's value read and compared with the old default before it is set (a box set by hand
// to another value keeps it), done directly. The default takes turns between two values, so that every
// change reaches every box.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <vector>

#include "../support/patcher_up.h"
#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/interface/interface_preferences.h"
#include "patcher/prototypes/class_prototype.h"
#include "prefs/interface/interface_preferences_impl.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/defaults.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"

namespace {

constexpr int kDefaultBoxes = 10000;

// The t_jbox sits first, so the pointer object_alloc returns can be used as an object, a t_jbox or
// a tinted_box alike.
struct tinted_box {
    t_jbox box;
    double tint[4];
};

vorlclass *s_tinted_class = nullptr;

void *tinted_new(symbol *, long argc, atom *argv)
{
    // Allocation goes through s_tinted_class, so tinted_class_up must have stored the class before
    // the first box is made.
    auto *x = static_cast<tinted_box *>(object_alloc(s_tinted_class));
    if (!x || jbox_new(&x->box, 0, argc, argv) != 0)
        return nullptr;
    x->box.object = &x->box.b_ob;
    // These values equal the registered default, 0.5 0.5 0.5 1, so a new box counts as following
    // it. With any other start the comparing benchmark would find a mismatch in every round and
    // set nothing.
    for (int i = 0; i < 4; ++i)
        x->tint[i] = i == 3 ? 1.0 : 0.5;
    jbox_ready(&x->box);
    return x;
}

// A box class whose "tint" is a named default, registered as the application registers box classes.
void tinted_class_up()
{
    // Every benchmark run builds a TintedPatcher, but the class is registered once per process.
    if (s_tinted_class)
        return;
    vorl::bench::patcher_up();
    set_preferences_interface(&vorl::prefs::preferences_interface());
    vorlclass *c = class_new("benchtinted", vorl::as_method(tinted_new),
                             vorl::as_method(+[](tinted_box *x) { jbox_free(&x->box); }), sizeof(tinted_box), nullptr,
                             AT_VARARGS, 0);
    s_tinted_class = c;
    jbox_initclass(c, 0);
    // With no getter or setter given, the attribute is four doubles found at the offset of tint in
    // the struct.
    class_addattr(c, static_cast<object *>(attr_offset_array_new("tint", _common_symbols->s_float64, 4, 0, nullptr,
                                                                 nullptr, 0, offsetof(tinted_box, tint))));
    class_attr_addattr_parse(c, "tint", "defaultname", _common_symbols->s_float64, 0, "0.5 0.5 0.5 1.");
    class_register(_common_symbols->s_box, c);
    class_buildprototype(c);
    // Comes last, once the attribute and its defaultname are in place on the class.
    defaults_registerclass(c);
}

struct TintedPatcher {
    TintedPatcher()
    {
        tinted_class_up();
        patcher = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr));
        // A grid of 100 columns with a pitch of 25, so boxes 20 wide do not overlap: i = 250 gives
        // column 50, row 2, at 1250 50. A box that fails to be made is left out, which is why the
        // counters report boxes.size() and not the constant.
        for (int i = 0; i < kDefaultBoxes; ++i)
            if (t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher), "@vorlclass benchtinted @patching_rect %d %d 20 20",
                                                (i % 100) * 25, (i / 100) * 25))
                boxes.push_back(jbox_get_object(box));
    }
    ~TintedPatcher()
    {
        // The patcher goes first, so the message to the defaults object finds none of these boxes
        // left to update. The pointers in boxes are borrowed and are not freed one by one.
        object_free(patcher);
        object_method(defaults_getinstance(), gensym("defaultdefaults"));
    }
    object *patcher = nullptr;
    std::vector<object *> boxes;
};

std::array<atom, 4> tint_atoms(double grey)
{
    std::array<atom, 4> a{};
    for (size_t i = 0; i < a.size(); ++i)
        atom_setfloat(&a[i], i == 3 ? 1.0 : grey);
    return a;
}

void BM_DefaultChangeUnder10kBoxes(benchmark::State &state)
{
    TintedPatcher tinted;
    object *defaults = defaults_getinstance();
    // The boxes start at 0.5, so 0.25 has to come first: turn 0 sets 0.25, turn 1 sets 0.5, and no
    // turn repeats the value already held.
    std::array<atom, 4> values[2] = {tint_atoms(0.25), tint_atoms(0.5)};
    long turn = 0;
    for (auto _ : state) {
        std::array<atom, 4> &v = values[turn++ % 2];
        object_attr_setvalueof(defaults, gensym("benchtinted_tint"), 4, v.data());
    }
    state.counters["boxes"] = static_cast<double>(tinted.boxes.size());
}
BENCHMARK(BM_DefaultChangeUnder10kBoxes)->Unit(benchmark::kMillisecond);

void BM_SetEachOf10kBoxesDirectly(benchmark::State &state)
{
    TintedPatcher tinted;
    std::array<atom, 4> values[2] = {tint_atoms(0.25), tint_atoms(0.5)};
    symbol *tint = gensym("tint");
    long turn = 0;
    for (auto _ : state) {
        std::array<atom, 4> &v = values[turn++ % 2];
        // Sets without reading, so this loop leaves out the cost of deciding whether a box still
        // follows the default.
        for (object *box : tinted.boxes)
            object_attr_setvalueof(box, tint, 4, v.data());
    }
    state.counters["boxes"] = static_cast<double>(tinted.boxes.size());
}
BENCHMARK(BM_SetEachOf10kBoxesDirectly)->Unit(benchmark::kMillisecond);

void BM_ReadCompareAndSetEachOf10kBoxes(benchmark::State &state)
{
    TintedPatcher tinted;
    std::array<atom, 4> values[2] = {tint_atoms(0.25), tint_atoms(0.5)};
    symbol *tint = gensym("tint");
    long turn = 0;
    for (auto _ : state) {
        // On turn 0 next is 0.25 and old is 0.5, the value the boxes were made with; on turn 1 the
        // two swap. Each round's old is therefore what the round before wrote.
        std::array<atom, 4> &next = values[turn % 2], &old = values[(turn + 1) % 2];
        ++turn;
        for (object *box : tinted.boxes) {
            atom room[16];
            // Both ac and av are passed by address and may be changed by the call, so they are set
            // up again for each box, and the values are read through av, not room.
            long ac = 16;
            atom *av = room;
            object_attr_getvalueof(box, tint, &ac, &av);
            bool same = ac == 4;
            // Exact comparison works here because 0.25, 0.5 and 1 have exact binary forms. The
            // loop stops at the first difference, and a count other than 4 skips it.
            for (long i = 0; same && i < 4; ++i)
                same = atom_getfloat(av + i) == atom_getfloat(old.data() + i);
            if (same)
                object_attr_setvalueof(box, tint, 4, next.data());
        }
    }
    state.counters["boxes"] = static_cast<double>(tinted.boxes.size());
}
BENCHMARK(BM_ReadCompareAndSetEachOf10kBoxes)->Unit(benchmark::kMillisecond);

}  // namespace

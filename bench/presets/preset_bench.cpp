// preset_bench.cpp: the preset box beside its peers, in the same run. A preset file of 100 boxes in
// 2,048 slots written and read back (its slots loaded and bound to the boxes again) against the same
// data as a plain dictionary written and read by the JSON writer and reader; and a recall of 100 stored
// "pack 0 0" boxes against Pd 0.53 sending the same 100 lists through [s]/[r] to 100 [pack 0 0].
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../parameters/hub_bench_patcher.h"
#include "../support/objects_up.h"
#include "../support/scratch_folder.h"
#include "presets/preset/jpreset.h"
#include "presets/preset/preset_slot.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"

namespace {

constexpr int kBoxes = 100;
constexpr long kSlots = 2048;

void presets_up()
{
    static const bool done = [] {
        vorl::bench::objects_up();
        jpreset_initclass();
        return true;
    }();
    (void)done;
}

// A preset whose outlet 0 reaches kBoxes "pack 0 0" boxes, each holding its number and its double.
struct PresetPatcher {
    object *patcher = nullptr;
    t_jpreset *preset = nullptr;

    PresetPatcher()
    {
        presets_up();
        std::string text = R"({"patcher":{"boxes":[{"box":{"id":"pre","vorlclass":"preset","varname":"pre",)"
                           R"("patching_rect":[0,0,100,40]}})";
        std::string lines;
        for (int i = 0; i < kBoxes; ++i) {
            text += R"(,{"box":{"id":"p)" + std::to_string(i) + R"(","vorlclass":"newobj","text":"pack )" +
                    std::to_string(i) + " " + std::to_string(2 * i) + R"(","patching_rect":[0,60,60,20]}})";
            lines += std::string(i ? "," : "") + R"({"patchline":{"source":["pre",0],"destination":["p)" +
                     std::to_string(i) + R"(",0]}})";
        }
        text += R"(],"lines":[)" + lines + "]}}";
        patcher = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
        t_jbox *box = patcher ? jpatcher_getnamedbox(reinterpret_cast<_jpatcher *>(patcher), gensym("pre")) : nullptr;
        preset = box ? reinterpret_cast<t_jpreset *>(jbox_getobject(box)) : nullptr;
    }
    ~PresetPatcher()
    {
        if (patcher)
            object_free(patcher);
    }
    void store_all()
    {
        atom a;
        for (long n = 1; n <= kSlots; ++n) {
            atom_setlong(&a, n);
            typedmess(preset, gensym("store"), 1, &a);
        }
    }
};

// The preset's saved document of every slot, made once, for the peers to write and read as it is.
struct SavedDocument {
    PresetPatcher pp;
    _dictionary *d = nullptr;

    SavedDocument()
    {
        if (!pp.preset)
            return;
        pp.store_all();
        d = dictionary_new();
        jpreset_jsave(pp.preset, d);
    }
    ~SavedDocument()
    {
        if (d)
            object_free(d);
    }
};

void BM_preset_file_write_read(benchmark::State &state)
{
    PresetPatcher pp;
    if (!pp.preset) {
        state.SkipWithError("no preset box");
        return;
    }
    pp.store_all();
    vorl::bench::ScratchFolder folder("vorl-bench-presets");
    symbol *file = gensym((folder.path() / "slots.vorlpresets").c_str());
    for (auto _ : state) {
        jpreset_dowrite(pp.preset, file, 0);
        jpreset_doread(pp.preset, file, 0);
    }
    if (!jpreset_slot(pp.preset, kSlots) || !jpreset_slot(pp.preset, kSlots)->stored)
        state.SkipWithError("the slots did not come back");
    state.SetLabel("100 boxes x 2048 slots");
}
BENCHMARK(BM_preset_file_write_read)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same document, made by the preset once, written and read as a plain dictionary (argument 0); with
// argument 1 also the floor the slot's form sets: each entry's records made into the dictionaries a slot
// holds and freed again, as reading a preset file must.
void BM_plain_dictionary_write_read(benchmark::State &state)
{
    SavedDocument doc;
    if (!doc.d) {
        state.SkipWithError("no preset box");
        return;
    }
    const bool converted = state.range(0) != 0;
    vorl::bench::ScratchFolder folder("vorl-bench-presets-plain");
    const std::string file = (folder.path() / "slots.json").string();
    for (auto _ : state) {
        dictionary_write(doc.d, file.c_str(), 0);
        _dictionary *back = nullptr;
        dictionary_read(file.c_str(), 0, &back);
        long count = 0;
        atom *entries = nullptr;
        if (converted && back && dictionary_getatoms(back, _common_symbols->s_preset_data, &count, &entries) == 0)
            for (long i = 0; i < count; ++i) {
                long n = 0;
                atom *data = nullptr;
                dictionary_getatoms(reinterpret_cast<_dictionary *>(atom_getobj(entries + i)), gensym("data"), &n, &data);
                for (_dictionary *made : vorl::presets::fromsaveformat(n, data))
                    object_free(made);
            }
        if (back)
            object_free(back);
    }
    state.SetLabel(converted ? "100 boxes x 2048 slots, made into slot dictionaries" : "100 boxes x 2048 slots");
}
BENCHMARK(BM_plain_dictionary_write_read)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor of the whole file work: every dictionary operation that writing and reading a preset file
// requires, without the box around them. Each slot's bound dictionaries are turned into their saved
// form, made into entries and written; the file is read back, each entry's records made into slot
// dictionaries, these bound to their boxes, and the slot's earlier dictionaries freed in their place.
void BM_preset_file_dictionary_work(benchmark::State &state)
{
    PresetPatcher pp;
    if (!pp.preset) {
        state.SkipWithError("no preset box");
        return;
    }
    symbol *const number = gensym("number"), *const data = gensym("data");
    pp.store_all();
    std::vector<std::vector<_dictionary *>> slots;
    for (long n = 1; n <= kSlots; ++n) {
        t_preobj *slot = jpreset_slot(pp.preset, n);
        slots.push_back(vorl::presets::slot_dictionaries(slot));
        atomarray_clear(slot->messages);  // its dictionaries are the benchmark's now
    }
    vorl::bench::ScratchFolder folder("vorl-bench-presets-floor");
    const std::string file = (folder.path() / "slots.json").string();
    for (auto _ : state) {
        _dictionary *d = dictionary_new();
        std::vector<atom> entries;
        for (size_t i = 0; i < slots.size(); ++i) {
            const std::vector<atom> saved = vorl::presets::dictionaries2atoms(slots[i]);
            _dictionary *entry = dictionary_new();
            dictionary_appendlong(entry, number, static_cast<long>(i + 1));
            dictionary_appendatoms(entry, data, static_cast<long>(saved.size()), saved.data());
            entries.emplace_back();
            atom_setobj(&entries.back(), entry);
        }
        _atomarray *array = atomarray_new(static_cast<long>(entries.size()), entries.data());
        atomarray_flags(array, ATOMARRAY_FLAG_FREECHILDREN);
        dictionary_appendatomarray(d, _common_symbols->s_preset_data, &array->ob);
        dictionary_write(d, file.c_str(), 0);
        object_free(d);
        _dictionary *back = nullptr;
        dictionary_read(file.c_str(), 0, &back);
        long count = 0;
        atom *read = nullptr;
        if (back && dictionary_getatoms(back, _common_symbols->s_preset_data, &count, &read) == 0)
            for (long i = 0; i < count && i < static_cast<long>(slots.size()); ++i) {
                long n = 0;
                atom *records = nullptr;
                dictionary_getatoms(reinterpret_cast<_dictionary *>(atom_getobj(read + i)), data, &n, &records);
                std::vector<_dictionary *> made = vorl::presets::fromsaveformat(n, records);
                for (_dictionary *m : made)
                    vorl::presets::resolvemessage(pp.preset, m);
                for (_dictionary *old : slots[static_cast<size_t>(i)])
                    object_free(old);
                slots[static_cast<size_t>(i)] = std::move(made);
            }
        if (back)
            object_free(back);
    }
    if (slots.back().size() != static_cast<size_t>(kBoxes) || !vorl::presets::getobject(slots.back().front()))
        state.SkipWithError("the slots did not come back bound");
    for (const auto &slot : slots)
        for (_dictionary *m : slot)
            object_free(m);
    state.SetLabel("100 boxes x 2048 slots, saved form, binding and replacing only");
}
BENCHMARK(BM_preset_file_dictionary_work)->Unit(benchmark::kMillisecond)->Iterations(5);

// A recall of slot 1 by number (argument 0); with argument 1 the floor the slot's form sets: each
// stored dictionary bound through the registry and sent, without the box around it.
void BM_preset_recall(benchmark::State &state)
{
    PresetPatcher pp;
    if (!pp.preset) {
        state.SkipWithError("no preset box");
        return;
    }
    atom one;
    atom_setlong(&one, 1);
    typedmess(pp.preset, gensym("store"), 1, &one);
    const bool floor = state.range(0) != 0;
    const std::vector<_dictionary *> dicts = vorl::presets::slot_dictionaries(jpreset_slot(pp.preset, 1));
    for (auto _ : state) {
        if (!floor) {
            typedmess(pp.preset, _common_symbols->s_int, 1, &one);
            continue;
        }
        for (_dictionary *d : dicts)
            vorl::presets::executemessage(d);
    }
    state.SetItemsProcessed(state.iterations() * kBoxes);
    state.SetLabel(floor ? "100 stored messages bound and sent" : "a recall of 100 boxes");
}
BENCHMARK(BM_preset_recall)->Arg(0)->Arg(1);

// Pd: [until] runs m times a message box of 100 "; vK K 2K" lines, each to a [r vK] into a [pack 0 0].
std::string pd_patch(long m)
{
    std::string text = "#N canvas 0 0 900 700 12;\n"
                       "#X obj 10 10 loadbang;\n#X obj 10 40 t b b b b;\n#X obj 10 100 realtime;\n"
                       "#X msg 120 70 " + std::to_string(m) + ";\n#X obj 120 100 until;\n"
                       "#X obj 10 130 print elapsed_ms;\n#X msg 250 70 \\; pd quit;\n#X msg 400 10";
    for (int i = 0; i < kBoxes; ++i)
        text += " \\; v" + std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(2 * i);
    text += ";\n";
    for (int i = 0; i < kBoxes; ++i)
        text += "#X obj 400 " + std::to_string(40 + i) + " r v" + std::to_string(i) + ";\n#X obj 500 " +
                std::to_string(40 + i) + " pack 0 0;\n";
    const int harness[][4] = {{0, 0, 1, 0}, {1, 3, 2, 0}, {1, 2, 3, 0}, {1, 1, 2, 1},
                              {1, 0, 6, 0}, {2, 0, 5, 0}, {3, 0, 4, 0}, {4, 0, 7, 0}};
    text += vorl::bench::parameters::pd_connect_lines(harness);
    for (int i = 0; i < kBoxes; ++i)
        text += "#X connect " + std::to_string(8 + 2 * i) + " 0 " + std::to_string(9 + 2 * i) + " 0;\n";
    return text;
}

void BM_pd_send_100_lists(benchmark::State &state)
{
    constexpr long kRounds = 100000;
    vorl::bench::ScratchFolder folder("vorl-bench-presets-pd");
    const std::filesystem::path file = folder.path() / "send_lists.pd";
    std::ofstream(file) << pd_patch(kRounds);
    for (auto _ : state) {
        const double ms = vorl::bench::parameters::run_pd(file.string());
        if (ms < 0) {
            state.SkipWithError("Pd did not run (is puredata-core installed?)");
            break;
        }
        state.SetIterationTime(ms / 1000.0 / kRounds);
    }
    state.SetItemsProcessed(state.iterations() * kBoxes);
    state.SetLabel("100 lists through [s]/[r] to [pack 0 0]");
}
BENCHMARK(BM_pd_send_100_lists)->UseManualTime()->Iterations(5);

}  // namespace

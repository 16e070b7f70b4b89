// undo_bench.cpp: the patcher's edit history beside the toolkit's undo manager doing the same work:
// box rectangle edits each filed as a step, then all undone and all redone; merging a long run of
// changes into one command; what the crash-recovery log adds to an edit with many unsaved commands; and
// a rewrite of the log beside the JSON writer alone on the same dictionary and beside the making of the
// log's text alone, which leaves out the file's write, syncs and rename.
#include <benchmark/benchmark.h>

#include <juce_data_structures/juce_data_structures.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../support/patcher_up.h"
#include "../support/scratch_folder.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undomanager.h"
#include "patcher/controller/undomanager_logfile.h"
#include "patcher/interface/interface_preferences.h"
#include "patcher/model/jpatcher.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/jsonwriter.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

// The preference "crashrecovery" as a benchmark sets it; the logs it makes go to a temporary state
// folder, removed at the end.
class Recovery : public interface_preferences {
public:
    explicit Recovery(const char *value) : value_((vorl::bench::patcher_up(), gensym(value)))
    {
        previous_ = set_preferences_interface(this);
        setenv("XDG_STATE_HOME", folder_.path().c_str(), 1);
    }
    ~Recovery() override { set_preferences_interface(previous_); }
    Recovery(const Recovery &) = delete;
    Recovery &operator=(const Recovery &) = delete;
    symbol *getsym(symbol *name) override
    {
        return name == gensym("crashrecovery") ? value_ : interface_preferences::getsym(name);
    }

private:
    symbol *value_;
    interface_preferences *previous_;
    vorl::bench::ScratchFolder folder_{"vorl-undo-bench"};
};

std::string boxes_text(int count)
{
    return vorl::bench::placeholder_patcher_text(count, 1, 100, 0, [](int) { return vorl::bench::placeholder_cord{}; });
}

atom box_atom(_jpatcher *p, int i)
{
    atom a;
    atom_setobj(&a, jpatcher_getboxfromid(p, gensym(("b" + std::to_string(i)).c_str())));
    return a;
}

void rect_atoms(atom *rect, double x)
{
    atom_setfloat(rect, x);
    atom_setfloat(rect + 1, 10);
    atom_setfloat(rect + 2, 60);
    atom_setfloat(rect + 3, 20);
}

long edit(_jpatcher *p, atom *box, double x)
{
    static symbol *const patching_rect = gensym("patching_rect");
    atom rect[4];
    rect_atoms(rect, x);
    return jpatchercontroller_setattr(p->controller, 1, box, patching_rect, -1, 4, rect);
}

// A patcher of one box edited that many times since it was made: as many unsaved commands. Freed, with
// the main loop's pass after it, when the benchmark ends.
class EditedPatcher {
public:
    explicit EditedPatcher(long edits) : p(vorl::bench::patcher_from_text(boxes_text(1)))
    {
        atom box = box_atom(p, 0);
        for (long i = 0; i < edits; ++i)
            edit(p, &box, static_cast<double>(i));
    }
    ~EditedPatcher()
    {
        object_free(p);
        sched_dequeue();
    }
    EditedPatcher(const EditedPatcher &) = delete;
    EditedPatcher &operator=(const EditedPatcher &) = delete;

    _undomanager *undomanager() const { return reinterpret_cast<_jpatchercontroller *>(p->controller)->undomanager; }

    _jpatcher *const p;
};

void BM_HistoryEditsUndoneAndRedone(benchmark::State &state)
{
    const Recovery never("Never");
    const auto edits = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        _jpatcher *p = vorl::bench::patcher_from_text(boxes_text(1));
        atom box = box_atom(p, 0);
        state.ResumeTiming();
        for (int i = 0; i < edits; ++i)
            edit(p, &box, i);
        while (jpatchercontroller_undo(p->controller) == 0) {
        }
        while (jpatchercontroller_redo(p->controller) == 0) {
        }
        state.PauseTiming();
        object_free(p);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * edits);
}

BENCHMARK(BM_HistoryEditsUndoneAndRedone)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same edit as an action of the toolkit's undo manager: the box's rectangle set through its
// attribute, the old rectangle kept for undo.
class RectAction : public juce::UndoableAction {
public:
    RectAction(t_jbox *box, double x) : box_(box), x_(x) {}
    bool perform() override
    {
        static symbol *const patching_rect = gensym("patching_rect");
        long count = 4;
        atom *old = old_;
        object_attr_getvalueof(box_, patching_rect, &count, &old);
        atom rect[4];
        rect_atoms(rect, x_);
        return object_attr_setvalueof(box_, patching_rect, 4, rect) == 0;
    }
    bool undo() override
    {
        static symbol *const patching_rect = gensym("patching_rect");
        return object_attr_setvalueof(box_, patching_rect, 4, old_) == 0;
    }

private:
    t_jbox *box_;
    double x_;
    atom old_[4];
};

void BM_ToolkitEditsUndoneAndRedone(benchmark::State &state)
{
    const auto edits = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        _jpatcher *p = vorl::bench::patcher_from_text(boxes_text(1));
        t_jbox *box = jpatcher_getboxfromid(p, gensym("b0"));
        auto manager = std::make_unique<juce::UndoManager>(INT_MAX, edits + 1);
        state.ResumeTiming();
        for (int i = 0; i < edits; ++i) {
            manager->beginNewTransaction();
            manager->perform(new RectAction(box, i));
        }
        while (manager->undo()) {
        }
        while (manager->redo()) {
        }
        state.PauseTiming();
        manager.reset();
        object_free(p);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * edits);
}

BENCHMARK(BM_ToolkitEditsUndoneAndRedone)->Arg(10000)->Unit(benchmark::kMillisecond);

// Changes to 100 boxes in turn, all inside one transaction: each merges with the box's earlier change.
void BM_MergeChangesInOneCommand(benchmark::State &state)
{
    const Recovery never("Never");
    const auto changes = static_cast<int>(state.range(0));
    _jpatcher *p = vorl::bench::patcher_from_text(boxes_text(100));
    std::vector<atom> boxes;
    for (int i = 0; i < 100; ++i)
        boxes.push_back(box_atom(p, i));
    for (auto _ : state) {
        jpatchercontroller_begintransaction(p->controller, "Drag");
        for (int i = 0; i < changes; ++i)
            edit(p, &boxes[static_cast<size_t>(i % 100)], i);
        jpatchercontroller_endtransaction(p->controller);
    }
    state.SetItemsProcessed(state.iterations() * changes);
    object_free(p);
}

BENCHMARK(BM_MergeChangesInOneCommand)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One edit and the pass of the main loop after it, with that many unsaved commands before it, the log
// kept ("Always") or not ("Never").
void BM_EditAndPassWithUnsavedCommands(benchmark::State &state)
{
    const Recovery recovery(state.range(1) ? "Always" : "Never");
    const EditedPatcher edited(state.range(0));
    atom box = box_atom(edited.p, 0);
    sched_dequeue();
    double x = 0;
    for (auto _ : state) {
        edit(edited.p, &box, ++x);
        sched_dequeue();
    }
}

BENCHMARK(BM_EditAndPassWithUnsavedCommands)
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->ArgNames({"unsaved", "log"})
    ->Unit(benchmark::kMicrosecond);

// The log rewritten with that many unsaved commands, and the JSON writer alone on the same dictionary.
void BM_LogRewrite(benchmark::State &state)
{
    const Recovery always("Always");
    const EditedPatcher edited(state.range(0));
    for (auto _ : state)
        undomanager_doupdatelogfile(edited.undomanager());
}

BENCHMARK(BM_LogRewrite)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_JsonWriterAlone(benchmark::State &state)
{
    const Recovery always("Always");
    const EditedPatcher edited(state.range(0));
    _dictionary *d = dictionary_new();
    undomanager_appendtodictionary(edited.undomanager(), d, 0);
    for (auto _ : state) {
        t_jsonwriter *writer = jsonwriter_new();
        jsonwriter_writedictionary(writer, reinterpret_cast<object *>(d));
        object_free(writer);
    }
    object_free(d);
}

BENCHMARK(BM_JsonWriterAlone)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_LogTextAlone(benchmark::State &state)
{
    const Recovery always("Always");
    const EditedPatcher edited(state.range(0));
    std::string text;
    for (auto _ : state) {
        undomanager_logtext(edited.undomanager(), text);
        benchmark::DoNotOptimize(text.data());
    }
}

BENCHMARK(BM_LogTextAlone)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

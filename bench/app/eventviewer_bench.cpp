// eventviewer_bench.cpp: the console viewer's model over 100,000 rows: a rebuild through a text filter
// against one pass of a case-insensitive search over the same texts, a rebuild through a /pattern/
// against the same pattern matched by PCRE2 directly, and 128 new rows taken in.
#include <cstring>
#include <string>
#include <vector>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <benchmark/benchmark.h>

#include "../support/objects_up.h"
#include "../support/words_text.h"
#include "app/console/vorlwindow.h"
#include "app/console/vorlwindow_eventviewer_model.h"
#include "kernel/base/method_cast.h"
#include "objects/regexp/regexp.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

constexpr int kRows = 100000;
constexpr int kAdded = 128;

// What the model asks of its box: a font.
struct FontHolder {
    object ob;
    symbol *fontname;
    double fontsize;
};

object *font_holder()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("eventviewer_bench_box", nullptr, nullptr, sizeof(FontHolder), nullptr, 0);
        class_addattr(made, static_cast<object *>(attr_offset_new("fontname", _common_symbols->s_symbol, 0, nullptr,
                                                                  nullptr, offsetof(FontHolder, fontname))));
        class_addattr(made, static_cast<object *>(attr_offset_new("fontsize", _common_symbols->s_float64, 0, nullptr,
                                                                  nullptr, offsetof(FontHolder, fontsize))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *x = static_cast<FontHolder *>(object_alloc(c));
    x->fontname = gensym("DejaVu Sans");
    x->fontsize = 12;
    return &x->ob;
}

// Row i: 40 bytes of the words text from a place of its own.
std::string row_text(int i)
{
    const std::string &words = vorl::bench::words_text();
    return words.substr(static_cast<size_t>(i) * 37 % (words.size() - 64), 40);
}

// A console of 100,000 rows (and a model over it) made once per run.
struct Fixture {
    t_vorlwindow *console;
    vorl::console::VorlWindowEventViewerModel *model;
    std::vector<std::string> texts;

    Fixture()
    {
        vorl::bench::objects_up();
        new juce::ScopedJuceInitialiser_GUI();
        vorlpcre_init();
        vorlwindow_initclass();
        console = vorlwindow_new();
        add(kRows);
        model = new vorl::console::VorlWindowEventViewerModel(console, font_holder());
        model->setDestinationWidth(500);
        model->updateData();
    }
    void add(int count)
    {
        std::vector<PostrowPtr> rows;
        for (int i = 0; i < count; ++i) {
            texts.push_back(row_text(static_cast<int>(texts.size())));
            rows.push_back(postrow_new(nullptr, gensym(""), 0, 7, texts.back()));
        }
        vorlwindow_addrows(console, rows);
    }
};

Fixture &fixture()
{
    static Fixture *const f = new Fixture;
    return *f;
}

// Two texts that show the same rows, so that each rebuild measures none anew.
void rebuild(benchmark::State &state, const char *one, const char *other)
{
    Fixture &f = fixture();
    bool flip = false;
    for (auto _ : state) {
        f.model->setTextFilter((flip = !flip) ? one : other);
        benchmark::DoNotOptimize(f.model->rows().size());
    }
    state.counters["shown"] = static_cast<double>(f.model->rows().size());
}

void BM_ViewerRebuildText(benchmark::State &state) { rebuild(state, "lima", "LIMA"); }
BENCHMARK(BM_ViewerRebuildText)->Unit(benchmark::kMillisecond);

void BM_CaseInsensitiveSearchPass(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        long found = 0;
        for (const PostrowPtr &row : vorlwindow_rows(f.console))
            found += strcasestr(row->text().data(), "lima") != nullptr;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_CaseInsensitiveSearchPass)->Unit(benchmark::kMillisecond);

void BM_ViewerRebuildPattern(benchmark::State &state) { rebuild(state, "/l[i]ma [0-9]/", "/li[m]a [0-9]/"); }
BENCHMARK(BM_ViewerRebuildPattern)->Unit(benchmark::kMillisecond);

void BM_Pcre2PatternPass(benchmark::State &state)
{
    Fixture &f = fixture();
    int error = 0;
    PCRE2_SIZE offset = 0;
    const char *pattern = "l[i]ma [0-9]";
    pcre2_code *code =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, PCRE2_UTF, &error, &offset, nullptr);
    pcre2_match_data *data = pcre2_match_data_create_from_pattern(code, nullptr);
    for (auto _ : state) {
        long found = 0;
        for (const PostrowPtr &row : vorlwindow_rows(f.console))
            found += pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(row->text().data()), row->text().size(), 0, 0, data,
                                 nullptr) >= 0;
        benchmark::DoNotOptimize(found);
    }
    pcre2_match_data_free(data);
    pcre2_code_free(code);
}
BENCHMARK(BM_Pcre2PatternPass)->Unit(benchmark::kMillisecond);

// 128 rows come to the console and the model takes those that pass (all, without a filter).
void BM_ViewerAdd128(benchmark::State &state)
{
    Fixture &f = fixture();
    f.model->setTextFilter("");
    for (auto _ : state) {
        state.PauseTiming();
        f.add(kAdded);
        state.ResumeTiming();
        f.model->addNewRows();
        f.model->recalculateLastRow();
    }
}
BENCHMARK(BM_ViewerAdd128)->Unit(benchmark::kMicrosecond);

}  // namespace

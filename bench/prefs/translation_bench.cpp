// translation_bench.cpp: the translation tables against the toolkit's juce::LocalisedStrings built from
// the same 10,000 pairs, in the same run: reading the quoted-pair text into the translation map against
// constructing LocalisedStrings from its own text of the same pairs, and one lookup, of a text the map
// holds and of one it does not, through str_tr against translate.
#include <benchmark/benchmark.h>

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../support/kernel_up.h"
#include "kernel/symbols/symtab.h"
#include "prefs/translation/translation.h"
#include "prefs/translation/translation_tables.h"
#include "vorl/hashtab.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

constexpr int kPairs = 10000;

std::string source(int i) { return "Interface text number " + std::to_string(i); }
std::string target(int i) { return "Texte d'interface numéro " + std::to_string(i); }

// The same pairs as each side reads them: quoted pairs, and the toolkit's "a" = "b" lines.
const std::string &table_text()
{
    static const std::string text = [] {
        std::string t;
        for (int i = 0; i < kPairs; ++i)
            t += "\"" + source(i) + "\" \"" + target(i) + "\"\n";
        return t;
    }();
    return text;
}
const juce::String &peer_text()
{
    static const juce::String text = [] {
        juce::String t("language: French\n");
        for (int i = 0; i < kPairs; ++i)
            t << "\"" << juce::String::fromUTF8(source(i).c_str()) << "\" = \""
              << juce::String::fromUTF8(target(i).c_str()) << "\"\n";
        return t;
    }();
    return text;
}

void up()
{
    static const bool done = [] {
        setenv("VORL_LOGGING", "disabled", 1);
        vorl::bench::kernel_up();
        return true;
    }();
    (void)done;
}

void BM_LoadTables(benchmark::State &state)
{
    up();
    for (auto _ : state) {
        _hashtab *map = hashtab_new(0);
        vorl::prefs::read_quoted_pairs(table_text(), map);
        benchmark::DoNotOptimize(map);
        state.PauseTiming();
        object_free(map);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMillisecond);

void BM_LoadTables_Peer(benchmark::State &state)
{
    for (auto _ : state) {
        auto *strings = new juce::LocalisedStrings(peer_text(), false);
        benchmark::DoNotOptimize(strings);
        state.PauseTiming();
        delete strings;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadTables_Peer)->Unit(benchmark::kMillisecond);

// The texts looked up, a spread of those the tables hold, or as many they do not.
std::vector<std::string> asked(bool found)
{
    std::vector<std::string> texts;
    for (int i = 0; i < kPairs; i += 97)
        texts.push_back(found ? source(i) : "Missing text " + std::to_string(i));
    return texts;
}

void BM_Lookup(benchmark::State &state)
{
    up();
    static _hashtab *const map = [] {
        _hashtab *m = hashtab_new(0);
        vorl::prefs::read_quoted_pairs(table_text(), m);
        translation_core_map(m);
        return m;
    }();
    const std::vector<std::string> texts = asked(state.range(0) != 0);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(str_tr(texts[i].c_str()));
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_Lookup)->Arg(1)->Arg(0);

void BM_Lookup_Peer(benchmark::State &state)
{
    static const juce::LocalisedStrings strings(peer_text(), false);
    std::vector<juce::String> texts;
    for (const std::string &text : asked(state.range(0) != 0))
        texts.push_back(juce::String::fromUTF8(text.c_str()));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(strings.translate(texts[i]));
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_Lookup_Peer)->Arg(1)->Arg(0);

}  // namespace

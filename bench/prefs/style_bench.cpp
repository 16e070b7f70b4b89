// style_bench.cpp: reading appearance values, against the toolkit's own colour lookups in the same run: a
// style attribute of an object that inherits it through five styles, against Component::findColour
// inheriting a colour through five parent components; and a theme colour by id (jcolor_getcolor),
// against LookAndFeel::findColour of a colour set on the look and feel, with the floor of the former:
// the lookup in the registry's id table alone.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "../support/kernel_up.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/jcolor.h"
#include "vorl/style.h"

namespace {

constexpr int kLevels = 5;

struct Styled {
    object ob;
    double bgcolor[4];
};

// An object naming the first of five library styles, each the parent of the next; only the last
// defines "bgcolor".
object *styled_up()
{
    static object *const x = [] {
        setenv("VORL_LOGGING", "disabled", 1);
        vorl::bench::kernel_up();
        style_initclass();
        vorlclass *c = class_new("benchstyled", nullptr, nullptr, sizeof(Styled), nullptr, 0);
        class_addattr(c, static_cast<object *>(attr_offset_array_new("bgcolor", _common_symbols->s_float64, 4, 0,
                                                                     nullptr, nullptr, 0, offsetof(Styled, bgcolor))));
        class_attr_setstyle(c, "bgcolor");
        class_register(_common_symbols->s_nobox, c);
        for (int i = kLevels; i >= 1; --i) {
            t_style *s = style_new(gensym(("benchlevel" + std::to_string(i)).c_str()));
            if (i < kLevels)
                s->parentstyle = gensym(("benchlevel" + std::to_string(i + 1)).c_str());
            else {
                std::array<atom, 4> red{};
                for (size_t k = 0; k < red.size(); ++k)
                    atom_setfloat(&red[k], k == 0 || k == 3 ? 1.0 : 0.0);
                style_setvalueof(s, gensym("bgcolor"), nullptr, 4, red.data());
                inheritab_setflag(&s->ob, gensym("bgcolor"), INHERITAB_FLAG_OWN, 1, 0);
            }
            style_store(nullptr, s->name, s);
        }
        auto *made = static_cast<object *>(object_alloc(c));
        object_style_init(made);
        object_attr_setsym(made, _common_symbols->s_style, gensym("benchlevel1"));
        return made;
    }();
    return x;
}

void BM_StyleAttributeThroughFiveStyles(benchmark::State &state)
{
    object *x = styled_up();
    symbol *bgcolor = gensym("bgcolor");
    std::array<atom, 4> values{};
    for (auto _ : state) {
        long ac = 4;
        atom *av = values.data();
        object_attr_getvalueof(x, bgcolor, &ac, &av);
        benchmark::DoNotOptimize(av);
    }
}
BENCHMARK(BM_StyleAttributeThroughFiveStyles);

void BM_ComponentColourThroughFiveParents(benchmark::State &state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    std::array<std::unique_ptr<juce::Component>, kLevels + 1> chain;
    for (auto &c : chain)
        c = std::make_unique<juce::Component>();
    for (int i = 0; i < kLevels; ++i)
        chain[i]->addChildComponent(*chain[i + 1]);
    constexpr int id = 0x1000100;
    chain[0]->setColour(id, juce::Colours::red);
    for (auto _ : state)
        benchmark::DoNotOptimize(chain[kLevels]->findColour(id, true));
    for (int i = kLevels; i > 0; --i)
        chain[i - 1]->removeChildComponent(chain[i].get());
}
BENCHMARK(BM_ComponentColourThroughFiveParents);

void BM_ThemeColourById(benchmark::State &state)
{
    styled_up();
    symbol *id = gensym("toolbar_background_active");
    t_jrgba c{};
    for (auto _ : state) {
        jcolor_getcolor(id, &c, nullptr);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_ThemeColourById);

// The floor of a theme colour's read: the lookup of its id in the registry's id table, the kernel's hash
// table, which the registry is made of.
void BM_IdTableLookup(benchmark::State &state)
{
    styled_up();
    jcolor_initclass();
    auto *table = static_cast<_hashtab *>(gensym("jcolor_id2color")->thing);
    symbol *id = gensym("toolbar_background_active");
    for (auto _ : state) {
        object *found = nullptr;
        hashtab_lookup(table, id, &found);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_IdTableLookup);

void BM_LookAndFeelColour(benchmark::State &state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    juce::LookAndFeel_V4 look;
    constexpr int id = 0x1000100;
    look.setColour(id, juce::Colours::red);
    for (auto _ : state)
        benchmark::DoNotOptimize(look.findColour(id));
}
BENCHMARK(BM_LookAndFeelColour);

}  // namespace

// param_host_bench.cpp: what a host's reading of a hub and the paging of parameters into banks cost.
// - Host getters: a sweep of "getparamname", "getparamcurrentvalue" and "getparamvaluestring" by host
//   index over the 1,000 parameters of a hub, sent by name as a host sends them; against the toolkit's
//   AudioProcessor parameter list answering getName, getValue and getText for 1,000 AudioParameterFloat
//   (in the same run). Both are timed per sweep of 3,000 answers; 10^6 answers are 333 sweeps.
// - Banks from mapping indices: the bank list of a hub of 10,000 parameters with mapping indices 1 to
//   10,000 made anew (1,250 banks, every slot checked against the hub's parameters, each bank's
//   broadcast queued); against building the same 1,250 pages of eight long names as a plain dictionary
//   of arrays. The queued broadcasts are run outside the timing. Its floor: the lookups by name and
//   the broadcasts that the paging requires, without the bank list around them.
#include <benchmark/benchmark.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <string>
#include <vector>

#include "hub_bench_patcher.h"
#include "kernel/base/method_cast.h"
#include "parameters/hub/param_hub.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"

namespace {

using namespace vorl::bench::parameters;

constexpr int kHostParameters = 1000;
constexpr int kBankParameters = 10000;

void BM_host_getters(benchmark::State &state)
{
    HubPatcher hp(kHostParameters);
    if (!hp.ready()) {
        state.SkipWithError("the parameters did not register with a hub");
        return;
    }
    symbol *const getname = gensym("getparamname");
    symbol *const getvalue = gensym("getparamcurrentvalue");
    symbol *const gettext = gensym("getparamvaluestring");
    long answered = 0;
    for (auto _ : state) {
        for (long i = 0; i < kHostParameters; ++i) {
            const char *name = nullptr;
            double value = 0;
            const char *text = nullptr;
            object_method(hp.hub, getname, reinterpret_cast<void *>(i), &name);
            object_method(hp.hub, getvalue, reinterpret_cast<void *>(i), &value);
            object_method(hp.hub, gettext, reinterpret_cast<void *>(i), &text);
            benchmark::DoNotOptimize(name);
            benchmark::DoNotOptimize(value);
            benchmark::DoNotOptimize(text);
            answered += name && text ? 3 : 0;
        }
    }
    if (answered != static_cast<long>(state.iterations()) * kHostParameters * 3)
        state.SkipWithError("a getter did not answer");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kHostParameters * 3);
    state.SetLabel("1,000 parameters: name, value and text of each");
}
BENCHMARK(BM_host_getters)->Unit(benchmark::kMicrosecond);

// The toolkit's processor with the same 1,000 parameters (0..127, skewed as exponent 2 curves).
class PeerProcessor final : public juce::AudioProcessor {
public:
    PeerProcessor()
    {
        for (int i = 0; i < kHostParameters; ++i)
            addParameter(new juce::AudioParameterFloat(juce::ParameterID("p" + juce::String(i), 1), "p" + juce::String(i),
                                                       juce::NormalisableRange<float>(0, 127, 0, 0.5f), 0));
    }
    const juce::String getName() const override { return "peer"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float> &, juce::MidiBuffer &) override {}
    juce::AudioProcessorEditor *createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    double getTailLengthSeconds() const override { return 0; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String &) override {}
    void getStateInformation(juce::MemoryBlock &) override {}
    void setStateInformation(const void *, int) override {}
};

void BM_toolkit_parameter_list(benchmark::State &state)
{
    PeerProcessor processor;
    const auto &parameters = processor.getParameters();
    for (auto _ : state) {
        for (juce::AudioProcessorParameter *p : parameters) {
            juce::String name = p->getName(128);
            const float value = p->getValue();
            juce::String text = p->getText(value, 128);
            benchmark::DoNotOptimize(name);
            benchmark::DoNotOptimize(value);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kHostParameters * 3);
    state.SetLabel("1,000 AudioParameterFloat: getName, getValue, getText");
}
BENCHMARK(BM_toolkit_parameter_list)->Unit(benchmark::kMicrosecond);

// Gives the parameters the mapping indices 1, 2, … in their order: the banks page by them.
void number_by_mapping_index(HubPatcher &hp)
{
    static symbol *const mapping_index = gensym("parameter_mapping_index");
    for (int i = 0; i < kBankParameters; ++i)
        object_attr_setlong(vorl::parameters::record_of(hp.boxes[static_cast<size_t>(i)]), mapping_index, i + 1);
}

void BM_banks_from_mapping_indices(benchmark::State &state)
{
    HubPatcher hp(kBankParameters);
    if (!hp.ready()) {
        state.SkipWithError("the parameters did not register with a hub");
        return;
    }
    number_by_mapping_index(hp);
    long banks = 0;
    for (auto _ : state) {
        hp.hub->banks->clear();
        hp.hub->banks_made = 0;
        banks = param_banks_getbankcount(&hp.hub->ob);
        state.PauseTiming();
        sched_dequeue();
        state.ResumeTiming();
    }
    if (banks != kBankParameters / 8)
        state.SkipWithError("the banks were not made");
    state.SetLabel("10,000 parameters into 1,250 banks");
}
BENCHMARK(BM_banks_from_mapping_indices)->Arg(kBankParameters)->Unit(benchmark::kMillisecond);

// The floor of the banks: what paging by mapping index requires and nothing else. One walk over the
// hub's gathered parameters puts each long name into its page's slot; each slot is looked up among the
// hub's active parameters as verification does (by long name, under the hub's lock), each page appended
// as a bank and one broadcast queued per bank; the queue is run outside the timing, as above.
void BM_banks_floor(benchmark::State &state)
{
    HubPatcher hp(kBankParameters);
    if (!hp.ready()) {
        state.SkipWithError("the parameters did not register with a hub");
        return;
    }
    number_by_mapping_index(hp);
    param_hub_ensure_gathered(hp.hub);
    const std::vector<_param_object *> &params = *hp.hub->current->params;
    symbol *const dash = gensym("-");
    const method told = vorl::as_method(+[](object *, symbol *, long, atom *) {});
    std::vector<param_bank> made;
    long verified = 0;
    for (auto _ : state) {
        made.assign(kBankParameters / 8, param_bank{0, gensym(""), {}, false});
        for (const _param_object *r : params)
            if (const int64_t m = r->parameter_mapping_index; m >= 1 && (m - 1) / 8 < kBankParameters / 8)
                made[static_cast<size_t>((m - 1) / 8)].slots[(m - 1) % 8] = r->parameter_longname;
        verified = 0;
        for (long page = 0; page < kBankParameters / 8; ++page) {
            param_bank &b = made[static_cast<size_t>(page)];
            b.index = page;
            for (symbol *&slot : b.slots) {
                if (slot && param_hub_getnamedparameter(hp.hub, slot, nullptr))
                    ++verified;
                else
                    slot = dash;
            }
            defer_low(&hp.hub->ob, told, nullptr, 0, nullptr);
        }
        state.PauseTiming();
        sched_dequeue();
        state.ResumeTiming();
    }
    if (verified != kBankParameters)
        state.SkipWithError("the slots were not found");
    state.SetLabel("paging 10,000 parameters: their lookups by name, 1,250 banks and broadcasts");
}
BENCHMARK(BM_banks_floor)->Unit(benchmark::kMillisecond);

void BM_plain_dictionary_pages(benchmark::State &state)
{
    std::vector<symbol *> names;
    for (int i = 0; i < kBankParameters; ++i)
        names.push_back(gensym(("p" + std::to_string(i)).c_str()));
    long pages = 0;
    for (auto _ : state) {
        _dictionary *d = dictionary_new();
        for (int page = 0; page < kBankParameters / 8; ++page) {
            atom slots[8];
            for (int k = 0; k < 8; ++k)
                atom_setsym(&slots[k], names[static_cast<size_t>(page * 8 + k)]);
            dictionary_appendatoms(d, gensym(std::to_string(page).c_str()), 8, slots);
        }
        pages = dictionary_getentrycount(d);
        object_free(d);
    }
    if (pages != kBankParameters / 8)
        state.SkipWithError("the pages were not made");
    state.SetLabel("1,250 pages of eight names");
}
BENCHMARK(BM_plain_dictionary_pages)->Unit(benchmark::kMillisecond);

}  // namespace

// snippetinfo_bench.cpp: the snippet info of a patcher of 500 "+ 1" boxes with its cords, picture
// included (the boxes rendered at export resolution, written as PNG and as base64 text), beside the
// toolkit picturing the same view's canvas (juce::Component::createComponentSnapshot at scale 1) and
// writing it with juce::PNGImageFormat, in the same run.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/filebrowser/snippets.h"
#include "views_chain.h"
#include "vorl/dictionary.h"

namespace {

using vorl::bench::Chain;

constexpr int kSnippetBoxes = 500;

void BM_SnippetInfo500Boxes(benchmark::State &state)
{
    Chain chain(kSnippetBoxes);
    long length = 0;
    for (auto _ : state) {
        _dictionary *info = dictionary_new();
        jpatcher_getsnippetinfo(chain.patcher, chain.view, info, 0, nullptr);
        const char *image = nullptr;
        dictionary_getstring(info, gensym("image"), &image);
        length = image ? static_cast<long>(std::strlen(image)) : 0;
        object_free(info);
    }
    state.counters["base64"] = static_cast<double>(length);
}
BENCHMARK(BM_SnippetInfo500Boxes)->Unit(benchmark::kMillisecond);

void BM_JuceSnapshotPng500Boxes(benchmark::State &state)
{
    Chain chain(kSnippetBoxes);
    juce::Component &content = chain.content();
    size_t bytes = 0;
    for (auto _ : state) {
        const juce::Image image = content.createComponentSnapshot(content.getLocalBounds(), true, 1.0f);
        juce::MemoryOutputStream out;
        juce::PNGImageFormat().writeImageToStream(image, out);
        bytes = out.getDataSize();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_JuceSnapshotPng500Boxes)->Unit(benchmark::kMillisecond);

}  // namespace

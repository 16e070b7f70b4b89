// export_bench.cpp: a patcher exported as a 144-dpi PNG file through its view beside the toolkit doing
// the same directly in the same run: the canvas of the same view pictured at scale 2
// (juce::Component::createComponentSnapshot) and written with juce::PNGImageFormat to a file. Chains of
// 100 and 1,000 "+ 1" boxes with their cords, unselected, the whole canvas.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "../support/scratch_folder.h"
#include "views_chain.h"
#include "views/patcherview/patcherview_images.h"
#include "vorl/jgraphics.h"

namespace {

using vorl::bench::Chain;

// The image file, in the run's own folder.
juce::File output()
{
    static const vorl::bench::ScratchFolder folder("export_bench");
    return juce::File((folder / "export.png").string());
}

void BM_ViewExportPng144(benchmark::State &state)
{
    Chain chain(static_cast<int>(state.range(0)));
    auto *view = reinterpret_cast<_patcherview *>(chain.view);
    symbol *name = gensym(output().getFullPathName().toRawUTF8());
    const t_rect whole{};
    for (auto _ : state)
        vorl::views::patcherview_doexportimage(view, name, 144, &whole);
    state.counters["bytes"] = static_cast<double>(output().getSize());
    output().deleteFile();
}
BENCHMARK(BM_ViewExportPng144)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_JuceSnapshotPng144(benchmark::State &state)
{
    Chain chain(static_cast<int>(state.range(0)));
    juce::Component &content = chain.content();
    for (auto _ : state) {
        const juce::Image image = content.createComponentSnapshot(content.getLocalBounds(), true, 2.0f);
        output().deleteFile();
        juce::FileOutputStream out(output());
        juce::PNGImageFormat().writeImageToStream(image, out);
    }
    state.counters["bytes"] = static_cast<double>(output().getSize());
    output().deleteFile();
}
BENCHMARK(BM_JuceSnapshotPng144)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

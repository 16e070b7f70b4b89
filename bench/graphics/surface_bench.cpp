// surface_bench.cpp: image surfaces against the toolkit's own codecs in the same run: a 2048 × 2048 PNG
// file loaded as a surface and decoded by the toolkit's PNG format, a surface found in the cache, and
// a 1024 × 1024 surface written as PNG with its resolution and by the toolkit's PNG writer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../support/kernel_up.h"
#include "../support/scratch_folder.h"
#include "files/path/appfolders.h"
#include "graphics/context/jgraphics_juce.h"
#include "graphics/context/jsurface.h"
#include "vorl/jgraphics.h"
#include "vorl/path.h"

namespace {

namespace fs = std::filesystem;

// A picture with soft gradients, shapes and transparency, the kind of image boxes show.
juce::Image picture(int side)
{
    // The image starts cleared to transparent, so corners outside the ellipse stay transparent
    // wherever no line crosses them.
    juce::Image image(juce::Image::ARGB, side, side, true);
    juce::Graphics g(image);
    g.setGradientFill(juce::ColourGradient(juce::Colours::orange, 0, 0, juce::Colours::navy.withAlpha(0.6f),
                                           static_cast<float>(side), static_cast<float>(side), false));
    g.fillEllipse(0, 0, static_cast<float>(side), static_cast<float>(side));
    g.setColour(juce::Colours::white.withAlpha(0.8f));
    for (int i = 0; i < 40; ++i)
        g.drawLine(0, static_cast<float>(i * side / 40), static_cast<float>(side), static_cast<float>(side - i * side / 40),
                   3.0f);
    return image;
}

// One folder in two forms: the toolkit benchmarks build file names from root, the surface
// benchmarks pass path.
struct BenchFolder {
    fs::path root;
    short path = 0;
};

// The first call does the whole setup and later calls return the same folder. Benchmarks call it
// ahead of their loops, so writing big.png is never timed.
const BenchFolder &folder()
{
    static const vorl::bench::ScratchFolder scratch("vorl_surface_bench");
    static const BenchFolder made = [] {
        vorl::bench::kernel_up();
        // Set ahead of the path calls below, so that whatever they read from the environment
        // already has this value. The last argument replaces an existing setting.
        setenv("VORL_BOOT_VOLUME", "Bench HD", 1);
        path_getboot();
        BenchFolder f{fs::canonical(scratch.path())};
        char file[VORL_PATH_CHARS];
        // Only the number stored in f.path is kept; the file buffer is dropped when the lambda
        // ends.
        path_frompathname(f.root.c_str(), &f.path, file);
        // The stream is local to the lambda, so it is flushed and closed before any benchmark can
        // open big.png.
        juce::FileOutputStream out(juce::File((f.root / "big.png").string()));
        juce::PNGImageFormat().writeImageToStream(picture(2048), out);
        return f;
    }();
    return made;
}

void BM_SurfaceLoadPng(benchmark::State &state)
{
    const short path = folder().path;
    for (auto _ : state) {
        t_jsurface *s = jgraphics_image_surface_create_from_file("big.png", path);
        benchmark::DoNotOptimize(s);
        jgraphics_surface_destroy(s);
    }
}
BENCHMARK(BM_SurfaceLoadPng)->Unit(benchmark::kMillisecond);

void BM_ToolkitLoadPng(benchmark::State &state)
{
    const juce::File file((folder().root / "big.png").string());
    for (auto _ : state) {
        // A new stream for each pass starts at the first byte and keeps opening and reading the
        // file inside the measured time.
        juce::FileInputStream in(file);
        juce::Image image = juce::PNGImageFormat().decodeImage(in);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_ToolkitLoadPng)->Unit(benchmark::kMillisecond);

void BM_SurfaceCacheHit(benchmark::State &state)
{
    const short path = folder().path;
    // This reference outlives the loop, so the destroy in each pass gives back only that pass's
    // own and the surface stays available for the next lookup.
    t_jsurface *held = jgraphics_image_surface_create_referenced("big.png", path);
    for (auto _ : state) {
        t_jsurface *s = jgraphics_image_surface_create_referenced("big.png", path);
        benchmark::DoNotOptimize(s);
        jgraphics_surface_destroy(s);
    }
    jgraphics_surface_destroy(held);
}
BENCHMARK(BM_SurfaceCacheHit);

const juce::Image &picture_to_write()
{
    static const juce::Image image = picture(1024);
    return image;
}

void BM_SurfaceWritePngWithResolution(benchmark::State &state)
{
    // A juce::Image is a counted handle, so this copy shares its pixels with the static picture
    // instead of duplicating them.
    juce::Image image = picture_to_write();
    t_jsurface *s = jgraphics_image_surface_create_from_juce_image(image);
    const short path = folder().path;
    for (auto _ : state)
        benchmark::DoNotOptimize(jgraphics_image_surface_writepng(s, "written.png", path, 144));
    jgraphics_surface_destroy(s);
}
BENCHMARK(BM_SurfaceWritePngWithResolution)->Unit(benchmark::kMillisecond);

void BM_ToolkitWritePng(benchmark::State &state)
{
    const juce::Image &image = picture_to_write();
    const juce::File file((folder().root / "toolkit.png").string());
    for (auto _ : state) {
        // FileOutputStream appends to a file that exists, so without the deletion toolkit.png
        // would grow by one picture each pass. The deletion is part of the measured time.
        file.deleteFile();
        juce::FileOutputStream out(file);
        benchmark::DoNotOptimize(juce::PNGImageFormat().writeImageToStream(image, out));
    }
}
BENCHMARK(BM_ToolkitWritePng)->Unit(benchmark::kMillisecond);

}  // namespace

// photogrid_bench.cpp: filling the thumbnails of 1,000 JPEG files of 640 × 480 as the items of a photo
// grid do (each file read and cropped to its 200 × 200 square), beside the toolkit reading each file
// with juce::ImageFileFormat::loadFrom and rescaling it to 200 × 200, in the same run.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "patcher/editing/jpatcher_makers.h"
#include "patcher/model/jpatcher.h"
#include "views/photogrid/photogrid.h"
#include "views/photogrid/photogrid_component.h"
#include "views_chain.h"
#include "vorl/path.h"

namespace {

using vorl::bench::Chain;

constexpr int kPhotoFiles = 1000;
constexpr int kPhotoSide = 200;

// The files, made once in a folder of the run's own that goes when the program ends.
struct PhotoFiles {
    // The picture is encoded once and the same bytes are written as photo0.jpg to photo999.jpg, so
    // each file costs the same to decode and differs from the others by name alone.
    PhotoFiles()
    {
        // The process id in the folder's name keeps two runs at the same time from writing to, or
        // deleting, each other's files.
        folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile("vorl-photogrid-bench-" + juce::String(static_cast<int>(::getpid())));
        folder.createDirectory();
        juce::Image picture(juce::Image::RGB, 640, 480, true);
        {
            // The inner block ends the Graphics before the encoder below reads the picture, so
            // that drawing is complete by then.
            juce::Graphics g(picture);
            g.setGradientFill(juce::ColourGradient(juce::Colours::orange, 0, 0, juce::Colours::navy, 640, 480, false));
            g.fillAll();
        }
        juce::MemoryOutputStream bytes;
        juce::JPEGImageFormat().writeImageToStream(picture, bytes);
        for (int i = 0; i < kPhotoFiles; ++i) {
            const juce::File file = folder.getChildFile("photo" + juce::String(i) + ".jpg");
            file.replaceWithData(bytes.getData(), bytes.getDataSize());
            files.push_back(file);
        }
    }
    ~PhotoFiles() { folder.deleteRecursively(); }

    juce::File folder;
    std::vector<juce::File> files;
};

// The files are written on the first call and shared by both benchmarks; the static's destructor
// removes the folder at program exit.
const PhotoFiles &photo_files()
{
    static const PhotoFiles made;
    return made;
}

void BM_PhotoGridFill1000JpegThumbnails(benchmark::State &state)
{
    Chain chain(0);
    photogrid2_initclass();
    auto *box = reinterpret_cast<t_photogrid2 *>(newobject_sprintf(
        reinterpret_cast<_jpatcher *>(chain.patcher), "@vorlclass photogrid @kind imagefile @patching_rect 0 0 800 600"));
    vorl::views::PhotoGrid2Component *grid = box ? box->component->getComponent() : nullptr;
    if (!grid) {
        state.SkipWithError("the box has no component");
        return;
    }
    // A file as getImage takes it: a name and a path number, resolved ahead of the timed loop so
    // that the lookup is not measured.
    struct Located {
        juce::String name;
        short path;
    };
    std::vector<Located> located;
    for (const juce::File &file : photo_files().files) {
        char name[VORL_PATH_CHARS];
        short path = 0;
        // The temporary string behind toRawUTF8 lives until the end of this full expression, so
        // the pointer must not be kept beyond the call.
        if (path_frompathname(file.getFullPathName().toRawUTF8(), &path, name) != VORL_ERR_NONE) {
            state.SkipWithError("a file was not found");
            return;
        }
        located.push_back({juce::String::fromUTF8(name), path});
    }
    for (auto _ : state) {
        for (size_t i = 0; i < located.size(); ++i) {
            // The image and the other outputs start afresh for each file, so nothing is carried
            // over from the one before.
            juce::Image thumbnail;
            int width = 0, height = 0;
            double progress = 0;
            grid->getContent().getImage(static_cast<int>(i), located[i].name, located[i].path, kPhotoSide, kPhotoSide,
                                        thumbnail, width, height, progress);
            benchmark::DoNotOptimize(thumbnail);
        }
    }
    // One iteration fills all 1,000 thumbnails, so 5 iterations count as 5,000 items and the
    // reported rate is per image.
    state.SetItemsProcessed(state.iterations() * kPhotoFiles);
}
BENCHMARK(BM_PhotoGridFill1000JpegThumbnails)->Unit(benchmark::kMillisecond);

void BM_JuceLoadAndRescale1000Jpegs(benchmark::State &state)
{
    // Taken before the loop so that writing the files, if this benchmark is the first to ask for
    // them, stays out of the timing.
    const PhotoFiles &files = photo_files();
    for (auto _ : state) {
        for (const juce::File &file : files.files) {
            // The whole picture is squeezed without a crop: 640 to 200 across is a factor of 3.2,
            // 480 to 200 down is 2.4.
            juce::Image thumbnail = juce::ImageFileFormat::loadFrom(file).rescaled(kPhotoSide, kPhotoSide);
            benchmark::DoNotOptimize(thumbnail);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPhotoFiles);
}
BENCHMARK(BM_JuceLoadAndRescale1000Jpegs)->Unit(benchmark::kMillisecond);

}  // namespace

// The drawing interface's start-up builds the resampling tables, answers the fonts' measures for sizing
// boxes and installs the quit task that gives back what the interface holds: after it the SVG cache is
// empty, the tables are gone and there are no measures. The task ends those for the whole process, so
// it runs in a program of its own.
#include "kernel/core/quittask.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/fonts/jfont_boxmetrics.h"
#include "support/platform/scratch_folder.h"
#include "vorl/bitwrap.h"
#include "vorl/jgraphics.h"
#include "vorl/jsvg.h"
#include "vorl/symbol.h"

namespace {

std::string square(int side)
{
    const std::string s = std::to_string(side);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s + "\"><rect x=\"0\" y=\"0\" width=\"" +
           s + "\" height=\"" + s + "\"/></svg>";
}

// Resamples a 4 × 4 image to 5 × 5 with the default filter, which needs its table.
long resample_with_the_default_filter()
{
    std::vector<uint8_t> source(4 * 4 * 4, 100), destination(5 * 5 * 4);
    const t_bitwrap_image src{source.data(), 4, 4, 16, 4, 8};
    t_bitwrap_image dst{destination.data(), 5, 5, 20, 4, 8};
    return bitwrap_interp(&src, &dst, bitwrap_filter_default(), 0);
}

TEST(JgraphicsQuitTask, ItEmptiesTheSvgCacheAndFreesTheResamplingTables)
{
    EXPECT_EQ(resample_with_the_default_filter(), -1) << "no tables before start-up";
    jgraphics_init();
    EXPECT_EQ(resample_with_the_default_filter(), 0);

    vorl::test::ScratchFolder scratch("graphics");
    symbol *name = gensym(scratch.write("icon.svg", square(10)).c_str());
    t_jsvg *cached = nullptr;
    jsvg_load_cached(name, &cached);
    ASSERT_TRUE(cached);
    scratch.write("icon.svg", square(40));

    quittask_exec();
    EXPECT_EQ(resample_with_the_default_filter(), -1);
    // After a new start-up the name is read anew: the cache no longer holds it.
    jgraphics_init();
    t_jsvg *reread = nullptr;
    jsvg_load_cached(name, &reread);
    ASSERT_TRUE(reread);
    double w = 0, h = 0;
    jsvg_get_size(reread, &w, &h);
    EXPECT_EQ(w, 40);
    quittask_exec();
}

TEST(JgraphicsQuitTask, TheFontsMeasuresAreThereFromTheStartUpToTheQuit)
{
    EXPECT_EQ(vorl::graphics::box_text_metrics(), nullptr) << "none before start-up";
    jgraphics_init();
    EXPECT_NE(vorl::graphics::box_text_metrics(), nullptr);
    quittask_exec();
    EXPECT_EQ(vorl::graphics::box_text_metrics(), nullptr);
}

}  // namespace

// File-kind icons from the application's "interfaces/fileicons" folder: one surface per kind, the
// "<kind>_icon.png" fallback looked for anew each time, the bogus icon for no kind, and nothing without
// the folder.
#include "desktop/fileicons.h"

#include <gtest/gtest.h>

#include <string>

#include "files/filetypes/filetypes.h"
#include "files/path/appfolders.h"
#include "graphics/context/jgraphics_juce.h"
#include "graphics/context/jsurface.h"
#include "kernel/core/init.h"
#include "support/platform/scratch_folder.h"
#include "vorl/jgraphics.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

class FileIconsTest : public testing::Test {
protected:
    void SetUp() override
    {
        obex_init();
        fileformat_shutdown();
        fileformat_init();
        saved_app_path_ = g_vorl_path;
        write_icon("patcher_icon.png", juce::Colours::red);
        write_icon("textfile_icon.png", juce::Colours::lime);
        write_icon("bogus_icon.png", juce::Colours::blue);
        scratch_.make_folder("elsewhere");
        use_application_folder("app");
    }
    void TearDown() override
    {
        filekind_ui_shutdown();
        g_vorl_path = saved_app_path_;
        fileformat_shutdown();
    }
    void write_icon(const std::string &name, juce::Colour colour) const
    {
        const juce::File file(scratch_.make_folder("app/interfaces/fileicons") + "/" + name);
        juce::Image image(juce::Image::ARGB, 16, 16, true);
        image.clear(image.getBounds(), colour);
        juce::FileOutputStream out(file);
        juce::PNGImageFormat().writeImageToStream(image, out);
    }
    void use_application_folder(const std::string &relative)
    {
        char name[VORL_PATH_CHARS];
        ASSERT_EQ(path_frompathname((scratch_.path() / relative).c_str(), &g_vorl_path, name), 0);
    }
    static juce::Colour colour_of(t_jsurface *s) { return jgraphics_image_from_surface(s).getPixelAt(8, 8); }

    ScratchFolder scratch_{"fileicons"};
    short saved_app_path_ = 0;
};

TEST_F(FileIconsTest, OneKindAskedTwiceGivesOneSurfaceWithAReferenceEach)
{
    t_jsurface *first = filekind_nametoicon(gensym("patcher"));
    t_jsurface *second = filekind_nametoicon(gensym("patcher"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->refcount, 3);  // the holder's and the two callers'
    EXPECT_EQ(colour_of(first), juce::Colours::red);
    jgraphics_surface_destroy(first);
    jgraphics_surface_destroy(second);
    EXPECT_EQ(filekind_nametoicon(gensym("patcher")), first);  // the holder keeps it
    jgraphics_surface_destroy(first);
}

TEST_F(FileIconsTest, AMissingRegisteredIconFallsBackToTheKindsNamedIcon)
{
    vorl::files::filekind_seticonfile(gensym("textfile"), gensym("missing_icon.png"));
    t_jsurface *first = filekind_nametoicon(gensym("textfile"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(colour_of(first), juce::Colours::lime);
    EXPECT_EQ(first->refcount, 1);  // not kept: the caller's only
    t_jsurface *again = filekind_nametoicon(gensym("textfile"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(colour_of(again), juce::Colours::lime);
    jgraphics_surface_destroy(first);
    jgraphics_surface_destroy(again);

    EXPECT_EQ(filekind_nametoicon(gensym("nokind")), nullptr);  // no registered icon and no named one
}

TEST_F(FileIconsTest, NoKindGivesTheBogusIcon)
{
    t_jsurface *bogus = filekind_nametoicon(nullptr);
    ASSERT_NE(bogus, nullptr);
    EXPECT_EQ(colour_of(bogus), juce::Colours::blue);
    jgraphics_surface_destroy(bogus);
}

TEST_F(FileIconsTest, WithoutAnInterfacesFolderEveryLookupIsNull)
{
    use_application_folder("elsewhere");
    for (symbol *kind : {gensym("patcher"), gensym("textfile"), static_cast<symbol *>(nullptr)})
        EXPECT_EQ(filekind_nametoicon(kind), nullptr);
    EXPECT_EQ(filekind_ui_new(gensym("patcher")), nullptr);
}

}  // namespace
}  // namespace vorl::test

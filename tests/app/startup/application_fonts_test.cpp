// The application's files of path identifiers, and the fonts it registers: those of a folder tree, and
// at the views' start-up those of the support folder's "fonts" folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include <juce_graphics/juce_graphics.h>

#include "app/startup/vorl_application.h"
#include "files/path/appfolders.h"
#include "files/path/path_lists.h"
#include "files/path/path_native.h"
#include "support/platform/scratch_folder.h"
#include "views/glue/patcherview_juce.h"
#include "vorl/path.h"

namespace {

using vorl::app::VorlApplication;
using vorl::test::ScratchFolder;

short folder_id(const std::filesystem::path &folder) { return vorl::files::native_folder_id(folder.string()); }

// A copy of a system font whose family name is rewritten in place to one no font on the machine has
// (the same length, so the font's tables stay where they are); empty when the system font is missing.
std::string font_named(const std::string &family)
{
    const char *source = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(source))
        return {};
    std::string bytes = ScratchFolder::read(source);
    const std::string old_family = "DejaVu Sans";
    EXPECT_EQ(family.size(), old_family.size());
    auto replace_all = [&bytes](const std::string &from, const std::string &to) {
        for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
            bytes.replace(at, from.size(), to);
    };
    auto utf16 = [](const std::string &ascii) {
        std::string wide;
        for (char c : ascii)
            wide += std::string{'\0', c};
        return wide;
    };
    replace_all(old_family, family);
    replace_all(utf16(old_family), utf16(family));
    return bytes;
}

bool font_known(const juce::String &family) { return juce::Font::findAllTypefaceNames().contains(family); }

TEST(ApplicationFiles, APathAndNameBecomeTheNativeFileAndWhatDoesNotResolveTheEmptyFile)
{
    const ScratchFolder scratch("app");
    const std::string file = scratch.write("a b/x.ttf", "");
    const short id = folder_id(scratch.path() / "a b");
    EXPECT_EQ(VorlApplication::getJuceFileFromVorlPath(id, "x.ttf").getFullPathName().toStdString(), file);
    EXPECT_EQ(VorlApplication::getJuceFileFromVorlPath(id, "").getFullPathName().toStdString(),
              (scratch.path() / "a b").string());
    EXPECT_EQ(VorlApplication::getJuceFileFromVorlPath(id, "missing.ttf"), juce::File());
    EXPECT_EQ(VorlApplication::getJuceFileFromVorlPath(32000, "x.ttf"), juce::File());
}

TEST(ApplicationFonts, TheFontsOfAFolderAndOfItsSubFoldersAreRegistered)
{
    const ScratchFolder scratch("app");
    const std::string font = font_named("Vorl Nested");
    if (font.empty())
        GTEST_SKIP() << "no DejaVu Sans to copy";
    scratch.write("fonts/one/two/nested.ttf", font);
    scratch.write("fonts/readme.txt", "not a font");
    ASSERT_FALSE(font_known("Vorl Nested"));
    VorlApplication::iterateFontsFolder(folder_id(scratch.path() / "fonts"));
    EXPECT_TRUE(font_known("Vorl Nested"));
    VorlApplication::iterateFontsFolder(32000);  // no such folder: nothing happens
}

// The views' start-up hands the application the support folder's "fonts" folder, and nothing when the
// support folder has none.
class SupportFonts : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_registrar_ = vorl::views::set_fonts_folder_registrar(record);
        saved_app_ = g_vorl_path;
        std::strcpy(saved_file_, g_vorl_appfilename);
        saved_search_ = std::exchange(g_path_pathlist_search, nullptr);
        handed_ = 0;
    }
    void TearDown() override
    {
        path_freelist(g_path_pathlist_search);
        g_path_pathlist_search = nullptr;
        g_vorl_path = saved_app_;
        std::strcpy(g_vorl_appfilename, saved_file_);
        path_getplugpaths();
        path_freelist(g_path_pathlist_search);
        g_path_pathlist_search = saved_search_;
        vorl::views::set_fonts_folder_registrar(saved_registrar_);
    }
    // The application "vorl" in the folder, whose "resources" beside it is the support folder.
    static void start_in(const std::filesystem::path &folder)
    {
        g_vorl_path = folder_id(folder);
        std::strcpy(g_vorl_appfilename, "vorl");
        path_getplugpaths();
        patcherview_initjuce();
    }
    static void record(short path) { handed_ = path; }

    static inline short handed_ = 0;
    vorl::views::FontsFolderRegistrar saved_registrar_ = nullptr;
    short saved_app_ = 0;
    char saved_file_[VORL_APPNAME_SIZE] = {};
    pathlink *saved_search_ = nullptr;
};

TEST_F(SupportFonts, TheSupportFoldersFontsFolderIsHandedToTheApplication)
{
    const ScratchFolder scratch("app");
    const std::string fonts = scratch.make_folder("resources/fonts");
    start_in(scratch.path());
    EXPECT_EQ(handed_, folder_id(fonts));
}

TEST_F(SupportFonts, ASupportFolderWithoutFontsHandsNothing)
{
    const ScratchFolder scratch("app");
    scratch.make_folder("resources/other");
    start_in(scratch.path());
    EXPECT_EQ(handed_, 0);
}

}  // namespace

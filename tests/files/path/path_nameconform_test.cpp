// path_nameconform_test.cpp: path names converted between the absolute, native, relative and keyword
// forms, with a boot volume named "Test HD" and volumes mounted in a folder of the test's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "files/path/path_lists.h"
#include "path_support.h"
#include "vorl/eventcontext.h"

namespace vorl::test {
namespace {

using NameConform = PathTest;

TEST_F(NameConform, BootVolumeNamesBecomeNativeAndBack)
{
    // Each row gives a name, the style that picks the separators, the kind that picks the form,
    // and the result. In the absolute form the boot volume's name comes first; the boot and native
    // forms drop it and start at "/". In colon style the colon after the volume is itself the
    // first separator, so "/Users/me/a" becomes "Test HD:Users:me:a" with no slash left. A name
    // under /Volumes belongs to the volume named there, not to the boot volume.
    const struct {
        const char *in;
        long style;
        long type;
        const char *out;
    } cases[] = {
        {"Test HD:/Users/me/a", PATH_STYLE_DEFAULT, PATH_TYPE_BOOT, "/Users/me/a"},
        {"Test HD:/Users/me/a", PATH_STYLE_NATIVE, PATH_TYPE_NATIVE, "/Users/me/a"},
        {"/Users/me/a", PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE, "Test HD:/Users/me/a"},
        {"/Users/me/a", PATH_STYLE_COLON, PATH_TYPE_ABSOLUTE, "Test HD:Users:me:a"},
        {"/Users/me/a", PATH_STYLE_BACKSLASH, PATH_TYPE_ABSOLUTE, "Test HD:\\Users\\me\\a"},
        {"Test HD:Users:me", PATH_STYLE_SLASH, PATH_TYPE_BOOT, "/Users/me"},
        {"Test HD:/", PATH_STYLE_DEFAULT, PATH_TYPE_BOOT, "/"},
        {"/", PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE, "Test HD:/"},
        {"a\\b:c", PATH_STYLE_SLASH, PATH_TYPE_UNCHANGED, "a:/b/c"},  // the first component is a volume
        {"/Volumes/Data/a", PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE, "Data:/a"},
        {"/Volumes/Data", PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE, "Data:/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(conform(c.in, c.style, c.type), c.out) << c.in << " style " << c.style << " kind " << c.type;
}

TEST_F(NameConform, BootVolumeComesFromTheEnvironment)
{
    setenv("VORL_BOOT_VOLUME", "Other:Disk", 1);
    // The volume's name is stored and not read from the environment at each use, so path_getboot
    // has to run after every change of the variable.
    path_getboot();
    EXPECT_STREQ(path_bootvolume(), "Other");  // cut before its first separator
    EXPECT_EQ(conform("/a", PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE), "Other:/a");
    unsetenv("VORL_BOOT_VOLUME");
    path_getboot();
    // The name used when the variable is not set.
    EXPECT_STREQ(path_bootvolume(), "Root");
    EXPECT_EQ(conform("Root:/home/me/a", PATH_STYLE_NATIVE, PATH_TYPE_NATIVE), "/home/me/a");
}

TEST_F(NameConform, OtherVolumesMapThroughTheirMountFolders)
{
    // This is the one volume folder the test creates. Turning "Data:/a" into a native name depends
    // on it, whereas "Gone:/a" has no such folder and falls back to /Volumes.
    make_folder("media/me/Data/a");
    // A "*" stands for one folder level, here the "me" in media/me/Data, and the volume's name is
    // the component after the pattern. The second pattern has no star, so volumes lie directly in
    // mnt. Stick is never created: going from native to absolute works on the name alone.
    vorl::platform::set_volume_mount_patterns({native("media") + "/*/", native("mnt") + "/"});
    const std::string mount = native("media/me/Data");
    const struct {
        std::string in;
        long type;
        std::string out;
    } cases[] = {
        {"Data:/a", PATH_TYPE_NATIVE, mount + "/a"},
        {"Data:/a", PATH_TYPE_BOOT, mount + "/a"},
        {mount + "/a", PATH_TYPE_ABSOLUTE, "Data:/a"},
        {"/Volumes/Data/a", PATH_TYPE_NATIVE, mount + "/a"},   // the other platform's stored form
        {native("mnt") + "/Stick/x", PATH_TYPE_ABSOLUTE, "Stick:/x"},
        {"Gone:/a", PATH_TYPE_NATIVE, "/Volumes/Gone/a"},   // not mounted: the stored form is kept
    };
    for (const auto &c : cases)
        EXPECT_EQ(conform(c.in, PATH_STYLE_DEFAULT, c.type), c.out) << c.in;
}

TEST_F(NameConform, NativeShortcutSkipsNormalising)
{
    // When both style and kind are native the name is returned as given, ".." included. Asking for
    // the default style instead takes the full route, where x and ".." cancel out and leave "/y".
    EXPECT_EQ(conform("/x/../y", PATH_STYLE_NATIVE, PATH_TYPE_NATIVE), "/x/../y");
    EXPECT_EQ(conform("/x/../y", PATH_STYLE_DEFAULT, PATH_TYPE_NATIVE), "/y");
    // Normalising applies even when the kind stays unchanged: "." is dropped and ".." takes b with
    // it, which leaves a and c.
    EXPECT_EQ(conform("vol:/a/./b/../c", PATH_STYLE_DEFAULT, PATH_TYPE_UNCHANGED), "vol:/a/c");
}

TEST_F(NameConform, KeywordFormsStayWhenUnchanged)
{
    // With the unchanged kind a keyword is not replaced by its folder, and even a small first
    // letter is kept; only the separators follow the style. In colon style a leading colon stands
    // for "./", so "./a/b" and ":a:b" turn into each other. An empty name converts to an empty
    // name and is not a failure.
    const struct {
        const char *in;
        long style;
        const char *out;
    } cases[] = {
        {"Q38:/help", PATH_STYLE_DEFAULT, "Q38:/help"},
        {"Q38:/help", PATH_STYLE_COLON, "Q38:help"},
        {"Desktop:/a/b", PATH_STYLE_DEFAULT, "Desktop:/a/b"},
        {"desktop:/a", PATH_STYLE_DEFAULT, "desktop:/a"},
        {"~/a", PATH_STYLE_DEFAULT, "~/a"},
        {"~/a", PATH_STYLE_COLON, "~:a"},
        {"./a/b", PATH_STYLE_DEFAULT, "./a/b"},
        {"./a/b", PATH_STYLE_COLON, ":a:b"},
        {":a:b", PATH_STYLE_DEFAULT, "./a/b"},
        {"Package:/Tools/x", PATH_STYLE_DEFAULT, "Package:/Tools/x"},
        {"", PATH_STYLE_DEFAULT, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(conform(c.in, c.style, PATH_TYPE_UNCHANGED), c.out) << c.in;
}

TEST_F(NameConform, KeywordsTakeTheirFirstLetterInEitherCaseOnly)
{
    const std::string desktop = make_folder("Desktop");
    // Must be set before the first Desktop name is converted, since the keyword is resolved to the
    // folder given here.
    setenv("XDG_DESKTOP_DIR", desktop.c_str(), 1);
    // The expected start is worked out with conform as well, because the test folder's place on
    // disk is not fixed.
    const std::string absolute = conform(desktop, PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE);
    // The keyword gives way to the folder's absolute name and the rest follows: "Desktop:/a" ends
    // up as that folder plus "/a".
    EXPECT_EQ(conform("Desktop:/a", PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE), absolute + "/a");
    EXPECT_EQ(conform("desktop:/a", PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE), absolute + "/a");
    // Not the keyword: a volume of that name.
    EXPECT_EQ(conform("DESKTOP:/a", PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE), "DESKTOP:/a");
    EXPECT_EQ(conform("DeskTop:/a", PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE), "DeskTop:/a");
    // And back: a name inside the Desktop folder.
    EXPECT_EQ(conform(desktop + "/x/y", PATH_STYLE_DEFAULT, PATH_TYPE_DESKTOP), "Desktop:/x/y");
    unsetenv("XDG_DESKTOP_DIR");
}

TEST_F(NameConform, HomeFormsGoThroughTheHomeFolder)
{
    const std::string home = make_folder("home/me");
    const char *saved = std::getenv("HOME");
    // Copied into a string before setenv, because the pointer from getenv may no longer be valid
    // once the variable changes.
    const std::string saved_home = saved ? saved : "";
    setenv("HOME", home.c_str(), 1);
    // The boot form starts at the root with no volume name, so the result is exactly the home
    // folder's path plus the rest.
    EXPECT_EQ(conform("~/a/b", PATH_STYLE_DEFAULT, PATH_TYPE_BOOT), home + "/a/b");
    EXPECT_EQ(conform(home + "/a", PATH_STYLE_DEFAULT, PATH_TYPE_HOME), "~/a");
    EXPECT_EQ(conform(home + "/a", PATH_STYLE_COLON, PATH_TYPE_HOME), "~:a");
    // A folder whose name only begins like the home folder's is not inside it.
    make_folder("home/meadow");
    // Matching characters alone would accept this name, since "home/meadow" starts with "home/me",
    // and would leave "adow/a" as the rest. The match has to end at a separator.
    EXPECT_EQ(conform(native("home/meadow/a"), PATH_STYLE_DEFAULT, PATH_TYPE_HOME), "<failed>");
    setenv("HOME", saved_home.c_str(), 1);
}

TEST_F(NameConform, UnfitKindsFailWithAnEmptyOutput)
{
    // Two sorts of failure: keywords that cannot be resolved here, such as Project, Patcher or a
    // package nobody has, and names that do not lie in the folder the kind asks for, such as "~/a"
    // as a Desktop name.
    const struct {
        const char *in;
        long type;
    } cases[] = {
        {"Desktop:/a", PATH_TYPE_RELATIVE},
        {"~/a", PATH_TYPE_DESKTOP},
        {"Project:/a", PATH_TYPE_UNCHANGED},  // no project: the keyword cannot be read
        {"Patcher:/a", PATH_TYPE_ABSOLUTE},   // no patcher behind the current event
        {"Package:/NoSuchPackage/a", PATH_TYPE_ABSOLUTE},
        {"vol:/a", PATH_TYPE_PROJECT},
        {"vol:/a", PATH_TYPE_PATCHER},
        {"./a", PATH_TYPE_SUPPORT},
    };
    for (const auto &c : cases)
        EXPECT_EQ(conform(c.in, PATH_STYLE_DEFAULT, c.type), "<failed>") << c.in << " kind " << c.type;
    // Null input is turned down before anything is written: the buffer still reads "abc"
    // afterwards.
    char out[4] = "abc";
    EXPECT_EQ(path_nameconform(nullptr, out, 0, 0), -1);
    EXPECT_STREQ(out, "abc");
    EXPECT_EQ(path_nameconform("a", nullptr, 0, 0), -1);
}

TEST_F(NameConform, ApplicationRelativeNamesUseTheApplicationFolder)
{
    const short saved = g_vorl_path;
    // folder_id() without an argument is the test's root folder. Names starting with "./" or "../"
    // are resolved against g_vorl_path, so the root plays the application folder until the old
    // value is put back at the end.
    g_vorl_path = folder_id();
    const std::string app = conform(native(), PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE);
    EXPECT_EQ(conform("./a/b", PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE), app + "/a/b");
    // ".." leaves the application folder, so the result lies beside it, in the root's parent.
    EXPECT_EQ(conform("../a", PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE),
              conform(root_.parent_path().string() + "/a", PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE));
    // The way back works for names inside the application folder. In colon style the "./" shrinks
    // to a single leading colon.
    EXPECT_EQ(conform(native("x/y"), PATH_STYLE_DEFAULT, PATH_TYPE_RELATIVE), "./x/y");
    EXPECT_EQ(conform(app + "/x", PATH_STYLE_COLON, PATH_TYPE_RELATIVE), ":x");
    g_vorl_path = saved;
}

TEST_F(NameConform, PluginInformationNamesRoundTrip)
{
    const std::string config = make_folder("config");
    const char *saved = std::getenv("XDG_CONFIG_HOME");
    const std::string saved_config = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // The conversion does not create the folder it needs: it fails until config/Vorl/AudioUnits
    // exists.
    EXPECT_EQ(conform("Q38_AU:/My:Synth", PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE), "<failed>");  // no folder yet
    make_folder("config/Vorl/AudioUnits");
    const std::string folder = conform(config + "/Vorl/AudioUnits", PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE);
    const std::string file = conform("Q38_AU:/My:Synth", PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE);
    // The colon in "My:Synth" would read as a separator in a path, so it is written as its
    // character code, "&#58;", and the extension .auinfo is added. The conversion back undoes
    // both.
    EXPECT_EQ(file, folder + "/My&#58;Synth.auinfo");
    EXPECT_EQ(conform(file, PATH_STYLE_DEFAULT, PATH_TYPE_PLUGININFO), "Q38_AU:/My:Synth");
    // A second full round must end at the same file name, which shows that neither the escape nor
    // the extension is applied twice.
    EXPECT_EQ(conform(conform(file, PATH_STYLE_DEFAULT, PATH_TYPE_PLUGININFO), PATH_STYLE_DEFAULT,
                      PATH_TYPE_ABSOLUTE),
              file);
    // With no plug-in name after the keyword the result is the folder itself, and no extension is
    // added.
    EXPECT_EQ(conform("Q38_AU:/", PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE), folder + "/");
    setenv("XDG_CONFIG_HOME", saved_config.c_str(), 1);
}

}  // namespace
}  // namespace vorl::test

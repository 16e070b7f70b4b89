// Names from collectives and archives that become files: leaves and relative names refused when they
// could leave their folder, and targets judged inside or outside their destination with symbolic
// links resolved.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/collective/entry_target.h"
#include "support/platform/scratch_folder.h"

namespace {

using namespace vorl::files;

// Checks the two guards between an entry's name and a path on disk. The name checks work on text
// alone, so a plain table covers them, while target_lies_inside is given real folders and symbolic
// links to resolve. A leaf must be a single name; a relative name may have folders but no "." or
// ".." part, no leading slash and no backslash. Two dots are refused only as a whole part, so
// "..x" passes both checks.
TEST(EntryTarget, LeafAndRelativeNames)
{
    struct Case {
        const char *name;
        bool leaf, relative;
    } cases[] = {
        {"synth.vorlpat", true, true}, {"a b.txt", true, true},   {"..x", true, true},
        {"", false, false},            {".", false, false},       {"..", false, false},
        {"/etc/passwd", false, false}, {"../x", false, false},    {"a/../../x", false, false},
        {"a/b.txt", false, true},      {"folder/", false, true},  {"a\\..\\x", false, false},
        {"a/./b", false, false},       {"x\\y", false, false},    {"a/..", false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(entry_leafname_ok(c.name), c.leaf) << c.name;
        EXPECT_EQ(entry_relativename_ok(c.name), c.relative) << c.name;
    }
}

TEST(EntryTarget, TargetsInsideAndOutsideTheDestination)
{
    const vorl::test::ScratchFolder scratch("files");
    const std::string dest = scratch.make_folder("dest");
    scratch.make_folder("outside");
    // One link lies inside the destination and leads out, the other lies outside and leads in, so
    // judging by the spelling of the path would get both wrong.
    std::filesystem::create_symlink(scratch.path() / "outside", scratch.path() / "dest" / "link");
    std::filesystem::create_symlink(scratch.path() / "dest", scratch.path() / "alias");
    // Targets need not exist: new/deeper/b.txt counts as inside. dest2 begins with the same
    // letters as dest but is a sibling, so a bare prefix comparison would wrongly accept it. A
    // relative or empty target is outside.
    struct Case {
        std::string target;
        bool inside;
    } cases[] = {
        {dest, true},
        {dest + "/a.txt", true},
        {dest + "/new/deeper/b.txt", true},
        {dest + "/../outside/a.txt", false},
        {dest + "/new/../../outside", false},
        {dest + "/link/a.txt", false},
        {dest + "/link", false},
        {(scratch.path() / "dest2").string(), false},
        {(scratch.path() / "alias" / "c.txt").string(), true},
        {"relative/a.txt", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(target_lies_inside(dest, c.target), c.inside) << c.target;
    EXPECT_TRUE(target_lies_inside(dest + "/", dest + "/a.txt"));
    // A destination that does not exist contains nothing.
    EXPECT_FALSE(target_lies_inside((scratch.path() / "missing").string(), dest + "/a.txt"));
}

}  // namespace

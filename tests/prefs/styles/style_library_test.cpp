// style_library_test.cpp: loading shared styles from a folder: which files count as styles, which set
// each lands in, and a later style replacing an earlier one of the same name.
#include <gtest/gtest.h>

#include <string>

#include "files/filetypes/filetypes.h"
#include "kernel/object/object_test_support.h"
#include "prefs/styles/style_library.h"
#include "prefs/styles/style_support.h"
#include "prefs/styles/style_values.h"
#include "support/platform/scratch_folder.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"

namespace vorl::test {
namespace {

using vorl::prefs::StyleSet;

// Tests write style files into a scratch folder, load it by path id and read the sets back through
// red_of. The files differ mainly in the red of "bgcolor", so one number tells which file supplied
// a style.
class StyleLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The exact count of factory styles checked below holds only when the sets start empty.
        style_sets_emptied();
    }
    void TearDown() override { fileformat_shutdown(); }
    short folder(const std::string &relative) const
    {
        // EXPECT is used because gtest's ASSERT macros cannot return from a function with a
        // result.
        short path = 0;
        char file[VORL_PATH_CHARS];
        EXPECT_EQ(path_frompathname(scratch_.make_folder(relative).c_str(), &path, file), 0) << relative;
        return path;
    }
    void style(const std::string &relative, const std::string &name, const std::string &colour) const
    {
        // Both strings go into the JSON unescaped, so a quote or backslash in the name would break
        // the file. "Plain" with "0.1, 0, 0, 1" gives "bgcolor": [0.1, 0, 0, 1].
        scratch_.write(relative, R"({"name": ")" + name + R"(", "default": {"bgcolor": [)" + colour + "]}}");
    }
    // The "bgcolor" red of the style of that name in the set; -1 when the set lacks it.
    static double red_of(StyleSet set, const char *name)
    {
        object *found = nullptr;
        if (hashtab_lookup(vorl::prefs::style_settable(set), gensym(name), &found) != 0)
            return -1;
        atom *av = nullptr;
        long ac = 0;
        if (!vorl::prefs::style_peekvalue(reinterpret_cast<t_style *>(found), gensym("bgcolor"), nullptr, ac, av))
            return -1;
        return atom_getfloat(av);
    }
    ScratchFolder scratch_{"styles"};
};

TEST_F(StyleLibrary, FilesNamingAStyleLoadIntoTheirSet)
{
    style("factory/plain.vorlstyle", "Plain", "0.1, 0, 0, 1");
    style("factory/greenroom/room.vorlstyle", "Room", "0.2, 0, 0, 1");
    // The extension need not come last, and a subfolder other than "greenroom" loads into the
    // factory set too.
    style("factory/more/nested.vorlstyle.old", "Nested", "0.3, 0, 0, 1");
    scratch_.write("factory/broken.vorlstyle", "{ not json");
    scratch_.write("factory/unnamed.vorlstyle", R"({"bgcolor": [1, 1, 1, 1]})");
    style("factory/other.json", "Other", "0.4, 0, 0, 1");
    // The 1 selects the factory set; the second test passes 0 and its styles land in the library.
    style_loadstylesfromfolder(folder("factory"), 1, 0);
    const struct {
        StyleSet set;
        const char *name;
        double red;
    } cases[] = {
        {StyleSet::factory, "Plain", 0.1},     {StyleSet::greenroom, "Room", 0.2},
        {StyleSet::factory, "Room", -1},       {StyleSet::factory, "Nested", 0.3},
        {StyleSet::factory, "Other", -1},      {StyleSet::library, "Plain", -1},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(red_of(c.set, c.name), c.red) << c.name;
    // Plain and Nested make 2. A broken or unnamed file that got in under some other name would
    // show only here.
    EXPECT_EQ(hashtab_getsize(vorl::prefs::style_settable(StyleSet::factory)), 2);
}

TEST_F(StyleLibrary, AGreenroomFolderOfTheLibraryIsPlainLibraryAndLaterFoldersWin)
{
    style("first/greenroom/room.vorlstyle", "Room", "0.2, 0, 0, 1");
    style("first/blue.vorlstyle", "Blue", "0.5, 0, 0, 1");
    style("second/blue.vorlstyle", "Blue", "0.6, 0, 0, 1");
    style_loadstylesfromfolder(folder("first"), 0, 0);
    // The order matters: both folders hold "Blue", so the 0.6 loaded here replaces the earlier
    // 0.5.
    style_loadstylesfromfolder(folder("second"), 0, 0);
    EXPECT_DOUBLE_EQ(red_of(StyleSet::library, "Room"), 0.2);
    EXPECT_DOUBLE_EQ(red_of(StyleSet::greenroom, "Room"), -1);
    EXPECT_DOUBLE_EQ(red_of(StyleSet::library, "Blue"), 0.6);
}

}  // namespace
}  // namespace vorl::test

// The chooser's automatic items from a folder: the depth, dot files and dot folders, the type and text
// filters, the prefix modes of the output, the sources clearing each other, the refused prefix mode,
// a link back up the tree, an item's drag by its absolute path, and a walk too large to run in place,
// which lands later in one update.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "chooser_fixture.h"
#include "support/platform/slowdown.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/path.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

// Builds a small folder tree under the temp directory, points a chooser at it with "prefix" and
// "autopopulate", and compares the items, the messages heard and the table's rows with exact
// lists. SetUp() writes the files once the base fixture is up, and walker() makes a chooser with
// extra attributes and starts its walk. The tests use fixed positions in the resulting list, so a
// file added to or renamed in SetUp() changes the expected lists, counts and indices further down.
class ChooserFolders : public ChooserBoxes {
protected:
    void SetUp() override
    {
        ChooserBoxes::SetUp();
        root_ = fs::temp_directory_path() / ("chooser-walk-" + std::to_string(::getpid()));
        // A folder left behind by a run that never reached TearDown() would add items and break
        // the exact lists. The process id in the name keeps runs going at the same time apart.
        fs::remove_all(root_);
        for (const char *file : {"apple.txt", "banana.wav", "cherry.txt", ".hidden.txt", "sub/avocado.txt",
                                 "sub/deep/apricot.txt", ".dotdir/almond.txt", ".dotdir/.secret.txt"})
            touch(file);
    }
    void TearDown() override
    {
        // The base fixture goes down first, while the folder its choosers were pointed at still
        // exists.
        ChooserBoxes::TearDown();
        fs::remove_all(root_);
    }
    void touch(const std::string &relative)
    {
        const fs::path file = root_ / relative;
        // An output stream does not create folders, so the parents are made first;
        // "sub/deep/apricot.txt" needs both "sub" and "deep".
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }
    std::string root() const { return root_.string(); }
    t_chooser *walker(const std::string &more)
    {
        // The extra attributes go in at creation, so the depth and the filters are in place before
        // the folder is named.
        t_chooser *x = make(more);
        send(x, "prefix " + root());
        send(x, "autopopulate 1");
        return x;
    }
    fs::path root_;
};

struct WalkCase {
    const char *name;
    const char *attributes;
    std::vector<std::string> items;
};

TEST_F(ChooserFolders, TheWalkListsWhatTheDepthAndFiltersLetThrough)
{
    // The order matters: a folder's contents come right after the folder's own place in the list.
    // At depth 1 "almond.txt" therefore leads, standing where the unlisted ".dotdir" would be, and
    // "avocado.txt" follows "sub". ".dotdir/.secret.txt" stays out at every depth here.
    const WalkCase cases[] = {
        {"depth 0: the folder's own entries", "", {"apple.txt", "banana.wav", "cherry.txt", "sub"}},
        {"depth 1: a dot folder's contents but not the folder",
         "@depth 1",
         {"almond.txt", "apple.txt", "banana.wav", "cherry.txt", "sub", "avocado.txt", "deep"}},
        {"depth 2",
         "@depth 2",
         {"almond.txt", "apple.txt", "banana.wav", "cherry.txt", "sub", "avocado.txt", "deep", "apricot.txt"}},
        {"dot files shown", "@showdotfiles 1", {".dotdir", ".hidden.txt", "apple.txt", "banana.wav", "cherry.txt", "sub"}},
        {"one character matches the start", "@depth 2 @filtertext a",
         {"almond.txt", "apple.txt", "avocado.txt", "apricot.txt"}},
        {"a longer text matches anywhere", "@depth 2 @filtertext an", {"banana.wav"}},
        {"the text is matched with case", "@depth 2 @filtertext AN", {}},
        {"a type outside the types is never listed", "@depth 2 @filtertext an @types .txt", {}},
        {"the types keep their files, folders are still walked", "@depth 2 @types .wav .txt",
         {"almond.txt", "apple.txt", "banana.wav", "cherry.txt", "avocado.txt", "apricot.txt"}},
    };
    for (const WalkCase &c : cases) {
        SCOPED_TRACE(c.name);
        t_chooser *x = walker(c.attributes);
        EXPECT_EQ(texts(x), c.items);
        // A walk reports its count once, and an empty result is reported too: the "AN" case
        // expects "5: populate 0".
        EXPECT_EQ(heard(), std::vector<std::string>{"5: populate " + std::to_string(c.items.size())});
        // The items are compared straight after the messages, the table's row count after the
        // queue has run.
        settle();
        EXPECT_EQ(rows(x), static_cast<long>(c.items.size()));
    }
}

TEST_F(ChooserFolders, ThePrefixModeShapesTheOutputOfAnItemInASubfolder)
{
    char folder[VORL_PATH_CHARS], file[VORL_PATH_CHARS];
    short sub = 0;
    ASSERT_EQ(path_frompathname((root() + "/sub/avocado.txt").c_str(), &sub, file), 0);
    // The folder's name is read back from the path id, so that the expected strings are spelled as
    // the path functions write them and not as the temp directory was given.
    ASSERT_EQ(path_topathname(sub, "", folder), 0);
    const std::string subfolder = folder;
    const std::string full = subfolder + (subfolder.back() == '/' ? "" : "/") + "avocado.txt";
    const struct {
        const char *mode;
        // Mode 0 gives folder and name as one path, mode 1 the two separated by a space, mode 2
        // the name alone.
        std::string item;
    } cases[] = {{"0", full}, {"1", subfolder + " avocado.txt"}, {"2", "avocado.txt"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        t_chooser *x = walker(std::string("@depth 1 @prefix_mode ") + c.mode);
        heard();
        // Indices count from 0: almond, apple, banana, cherry and sub are 0 to 4, which makes
        // avocado.txt 5.
        send(x, "int 5");
        EXPECT_EQ(heard(), (std::vector<std::string>{"1: " + c.item, "0: int 5"}));
    }
    t_chooser *many = walker("@depth 1 @multiselect 1");
    // Selected as 5 then 0, the items must come out in list order, 0 then 5.
    send(many, "set 5 0");
    heard();
    send(many, "bang");
    const std::vector<std::string> out = heard();
    ASSERT_EQ(out.size(), 2u);
    // Cutting the 15 characters of "sub/avocado.txt" off the full path leaves the root with its
    // closing slash.
    const std::string almond = full.substr(0, full.size() - std::string("sub/avocado.txt").size()) + ".dotdir/almond.txt";
    EXPECT_EQ(out[0], "1: selecteditems " + almond + " " + full);
    EXPECT_EQ(out[1], "0: selectedindices 0 5");
}

TEST_F(ChooserFolders, TheSourcesClearEachOtherAndPrefixMode1IsRefusedWithMultipleSelection)
{
    t_chooser *x = walker("");
    EXPECT_EQ(texts(x).size(), 4u);
    send(x, "collection mine");
    EXPECT_EQ(object_attr_getsym(x, gensym("prefix")), gensym(""));
    EXPECT_EQ(object_attr_getsym(x, gensym("collection")), gensym("mine"));
    send(x, "prefix " + root());
    EXPECT_EQ(object_attr_getsym(x, gensym("collection")), gensym(""));
    // This tests that the stored prefix begins with root(), and lets it go on after that, for
    // instance with a slash.
    EXPECT_EQ(std::string(object_attr_getsym(x, gensym("prefix"))->name).rfind(root(), 0), 0u);
    // "autopopulate" was sent once, in walker(); naming the folder again has to be enough to have
    // its four items.
    EXPECT_EQ(texts(x).size(), 4u);
    send(x, "filekind audiofile");
    EXPECT_EQ(object_attr_getsym(x, gensym("prefix")), gensym(""));

    clear_console();
    t_chooser *m = make("@multiselect 1");
    send(m, "prefix_mode 1");
    EXPECT_EQ(object_attr_getlong(m, gensym("prefix_mode")), 0);
    const auto lines = console();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().text, "cannot use prefix mode 1 with multiple selection");
    EXPECT_EQ(lines.back().kind, 1);
    // The other way round the newer setting wins: turning multiple selection on puts the prefix
    // mode back to 0, with a message of its own.
    t_chooser *single = make("@prefix_mode 1");
    send(single, "multiselect 1");
    EXPECT_EQ(object_attr_getlong(single, gensym("prefix_mode")), 0);
    EXPECT_EQ(console().back().text, "multiple selection disables prefix mode 1");
}

TEST_F(ChooserFolders, AnItemOfAFolderDragsAsItsAbsolutePath)
{
    t_chooser *x = walker("@depth 1");
    const std::vector<std::string> items = texts(x);
    const auto at = std::find(items.begin(), items.end(), "banana.wav") - items.begin();
    ASSERT_LT(at, static_cast<long>(items.size()));
    // Rows count from 1 while positions in the list count from 0. A name not found would give the
    // list's size, which the check above stops.
    auto *drag = static_cast<object *>(object_method(x, gensym("getrowobject"), reinterpret_cast<void *>(at + 1)));
    ASSERT_NE(drag, nullptr);
    symbol *name = nullptr;
    object_method(drag, gensym("getname"), &name);
    ASSERT_NE(name, nullptr);
    // canonical() resolves links in the temp directory's own path, so the drag must name the real
    // file.
    EXPECT_EQ(fs::path(name->name), fs::canonical(root_ / "banana.wav"));
}

TEST_F(ChooserFolders, ALinkBackUpTheTreeIsWalkedOnce)
{
    // The link leads from "sub/back" to the root. With depth 200, following it would list the tree
    // again and again; it must appear as an entry with nothing below it.
    fs::create_directory_symlink(root_, root_ / "sub" / "back");
    t_chooser *x = walker("@depth 200");
    const std::vector<std::string> items = texts(x);
    EXPECT_EQ(items, (std::vector<std::string>{"almond.txt", "apple.txt", "banana.wav", "cherry.txt", "sub",
                                               "avocado.txt", "back", "deep", "apricot.txt"}));
}

TEST_F(ChooserFolders, AWalkOfThousandsLandsLaterInOneUpdate)
{
    // Starting at 10000 gives all names five digits, f10000.txt to f12599.txt. The one-character
    // filter "f" matches the start of a name, so neither "many" nor the fixture's own files add to
    // the 2600.
    for (int i = 0; i < 2600; ++i)
        touch("many/f" + std::to_string(10000 + i) + ".txt");
    t_chooser *x = walker("@depth 1 @filtertext f");
    // What was heard so far is dropped here, so the single populate report expected below must
    // arrive after walker() has returned.
    heard();
    const long before = x->items->viewupdates.load();
    // The deadline ends the wait if the walk never lands; the size check after the loop then fails
    // instead of the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20 * slowdown());
    while (texts(x).size() < 2600 && std::chrono::steady_clock::now() < deadline) {
        settle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    settle();
    ASSERT_EQ(texts(x).size(), 2600u);
    EXPECT_EQ(heard(), std::vector<std::string>{"5: populate 2600"});
    EXPECT_EQ(rows(x), 2600);
    EXPECT_LE(x->items->viewupdates.load() - before, 2);
}

}  // namespace
}  // namespace vorl::test

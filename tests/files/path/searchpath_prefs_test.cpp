// searchpath_prefs_test.cpp: the search path's preference slots: choosing a slot, the preferences file
// written by editor targets and read back at start-up (slots moved to 5 and up, non-recursive folders
// without their subfolders), the application's own slots, the names given out, and the runtime target
// that saves nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/path/searchpath_prefs.h"
#include "kernel/core/init.h"
#include "kernel/base/method_cast.h"
#include "path_support.h"
#include "support/kernel/core_double.h"
#include "vorl/class.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

struct SlotValue {
    std::string path;
    std::string label;
    int64_t flags;
    bool operator==(const SlotValue &) const = default;
};

void PrintTo(const SlotValue &v, std::ostream *os) { *os << "{" << v.path << ", " << v.label << ", " << v.flags << "}"; }

class SearchPathPrefs : public PathTest {
protected:
    void SetUp() override
    {
        PathTest::SetUp();
        saved_flags_ = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"}) {
            const char *value = std::getenv(variable);
            saved_env_.emplace_back(variable, value ? value : "");
        }
        setenv("XDG_CONFIG_HOME", make_folder("config").c_str(), 1);
        setenv("XDG_DATA_HOME", make_folder("data").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", make_folder("Documents").c_str(), 1);
        path_clearprefs();
        static vorlclass *const c = [] {
            vorlclass *made = class_new("searchpathtestvorl", nullptr, nullptr, sizeof(object), nullptr, 0);
            class_addmethod(made, as_method(path_setsearchpath), "setsearchpath", AT_VARARGS, 0);
            class_addmethod(made, as_method(path_setsearchpath), "setsearchpath_nonrecursive", AT_VARARGS, 0);
            class_addmethod(made, as_method(path_sethelppath), "sethelppath", AT_SYMBOL_OPT, 0);
            return made;
        }();
        vorl_ = static_cast<object *>(object_alloc(c));
        gensym("vorl")->thing = vorl_;
    }
    void TearDown() override
    {
        gensym("vorl")->thing = nullptr;
        object_free(vorl_);
        path_clearprefs();
        for (const auto &[variable, value] : saved_env_)
            setenv(variable.c_str(), value.c_str(), 1);
        vorl_target_flags_exchange(saved_flags_);
        PathTest::TearDown();
    }

    std::string prefs_file() const { return native("config/Vorl/vorlsearchpaths.txt"); }
    std::string read_prefs_file() const
    {
        std::ifstream in(prefs_file());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The absolute name of a folder under the test's folder.
    std::string absolute(const std::string &relative) const { return conform(native(relative), 0, PATH_TYPE_ABSOLUTE); }

    // Sends the global object's message with a slot (0: none), a path and a label (empty: left out).
    void send(const char *selector, long slot, const std::string &path, const std::string &label = "")
    {
        std::vector<atom> atoms;
        atom a{};
        if (slot) {
            atom_setlong(&a, slot);
            atoms.push_back(a);
        }
        for (const std::string *text : {&path, &label})
            if (!text->empty()) {
                atom_setsym(&a, gensym(text->c_str()));
                atoms.push_back(a);
            }
        typedmess(vorl_, gensym(selector), static_cast<long>(atoms.size()), atoms.data());
    }

    static SlotValue slot(long number)
    {
        symbol *path = nullptr;
        symbol *label = nullptr;
        int64_t flags = 0;
        path_getprefstring(1, number, &path);
        EXPECT_EQ(path_getpreflabel(1, number, &label), 0);
        EXPECT_EQ(path_getprefflags(1, number, &flags), 0);
        return {path->name, label->name, flags};
    }
    bool searched(const std::string &relative) const
    {
        const short folder = folder_id(relative);
        for (const pathlink *entry = g_path_pathlist_search; entry; entry = entry->next)
            if (entry->folder == folder)
                return true;
        return false;
    }
    // A start-up of its own: lists and slots empty, then the start-up's build.
    void start_up()
    {
        empty_lists();
        path_clearprefs();
        path_getprefpaths();
    }

    object *vorl_ = nullptr;
    int saved_flags_ = 0;
    std::vector<std::pair<std::string, std::string>> saved_env_;
};

TEST_F(SearchPathPrefs, ChoosingASlot)
{
    struct Case {
        std::vector<SlotValue> filled;  // slots set before, from 1 (empty path: left empty)
        long requested;
        long reading;
        int64_t flags;
        long used;
        bool last;  // the slot used is the table's last
    };
    const Case cases[] = {
        {{}, 0, 0, 0, 1, false},                                        // a new table, no number: slot 1
        {{}, 20, 0, 0, 20, true},                                       // a new table as large as the number
        {{{"a", "", 1}}, 3, 0, 0, 3, false},                            // a number within the table
        {{{"a", "", 1}}, 18, 0, 0, 18, true},                           // past the end: grown to it
        {{{"a", "", 1}, {"b", "", 1}}, 0, 0, 0, 3, false},              // no number: the first free slot
        {{{"a", "", 1}}, 2, 1, 0, 5, false},                            // reading: 5 at least
        {{{"a", "", 1}}, 2, 1, 16, 2, false},                           // reading, the application's own: kept
        {std::vector<SlotValue>(16, {"a", "", 1}), 0, 0, 0, 26, true},  // full: ten more, the last of them
        {std::vector<SlotValue>(16, {"a", "", 1}), 7, 1, 0, 17, true},  // reading, full from 7: one past
    };
    for (const Case &c : cases) {
        path_clearprefs();
        for (size_t at = 0; at < c.filled.size(); ++at)
            path_setprefstring(1, static_cast<long>(at + 1), gensym(c.filled[at].path.c_str()), 1, nullptr, 0);
        EXPECT_EQ(path_expandsearchnames(c.requested, c.reading, c.flags), c.used) << c.requested;
        // The slot used exists; a label set there is what the last slot holds only when it is the last.
        path_setprefstring(1, c.used, nullptr, 0, gensym("here"), 0);
        symbol *label = nullptr;
        EXPECT_EQ(path_getpreflabel(1, c.used + 1000, &label), 0);
        EXPECT_EQ(std::string(label->name) == "here", c.last) << c.requested;
    }
}

TEST_F(SearchPathPrefs, TheFileRoundTripKeepsSlotsFlagsAndLabels)
{
    make_folder("A/sub");
    make_folder("B/sub");
    send("setsearchpath", 5, absolute("A"));
    send("setsearchpath_nonrecursive", 6, absolute("B"), "Bee");
    send("setsearchpath", 7, "<none>", "Only a label");
    send("setsearchpath", 8, "<none>", "<none>");
    EXPECT_TRUE(searched("A") && searched("A/sub") && searched("B"));
    EXPECT_FALSE(searched("B/sub"));

    const std::string text = read_prefs_file();
    EXPECT_NE(text.find("vorl setsearchpath 5 \"" + absolute("A") + "\" <none>;"), std::string::npos) << text;
    EXPECT_NE(text.find("vorl setsearchpath_nonrecursive 6 \"" + absolute("B") + "\" Bee;"), std::string::npos) << text;
    EXPECT_NE(text.find("vorl setsearchpath 7 <none> \"Only a label\";"), std::string::npos) << text;
    EXPECT_EQ(text.find(" 8 "), std::string::npos) << text;

    start_up();
    EXPECT_EQ(slot(5), (SlotValue{absolute("A"), "<none>", 1}));
    EXPECT_EQ(slot(6), (SlotValue{absolute("B"), "Bee", 0}));
    EXPECT_EQ(slot(7), (SlotValue{"<none>", "Only a label", 1}));
    EXPECT_TRUE(searched("A") && searched("A/sub") && searched("B"));
    EXPECT_FALSE(searched("B/sub"));
    EXPECT_EQ(read_prefs_file(), text);
}

TEST_F(SearchPathPrefs, SlotsReadFromTheFileMoveToFiveAndUp)
{
    for (const char *folder : {"one", "two", "three", "four"})
        make_folder(folder);
    std::filesystem::create_directories(native("config/Vorl"));
    std::ofstream(prefs_file()) << "vorl setsearchpath 1 \"" << absolute("one") << "\" first;\n"
                                << "vorl setsearchpath 2 \"" << absolute("two") << "\" second;\n"
                                << "vorl setsearchpath 5 \"" << absolute("three") << "\" third;\n"
                                << "vorl setsearchpath_nonrecursive 5 \"" << absolute("four") << "\" fourth;\n"
                                << "vorl setsearchpath 9 /no/such/folder missing;\n";
    start_up();
    struct Case {
        long slot;
        std::string label;
    };
    const Case cases[] = {{5, "first"}, {6, "second"}, {7, "third"}, {8, "fourth"}, {9, "missing"}};
    for (const Case &c : cases) {
        symbol *label = nullptr;
        path_getpreflabel(1, c.slot, &label);
        EXPECT_EQ(label->name, c.label) << c.slot;
    }
    EXPECT_TRUE(searched("one") && searched("four"));
    // Moved slots were saved with their new numbers, and once the whole file was read: the slot read
    // after the last move is still there.
    const std::string text = read_prefs_file();
    EXPECT_NE(text.find("vorl setsearchpath 5 \"" + absolute("one") + "\" first;"), std::string::npos) << text;
    EXPECT_NE(text.find("vorl setsearchpath_nonrecursive 8 \"" + absolute("four") + "\" fourth;"), std::string::npos)
        << text;
    EXPECT_NE(text.find("vorl setsearchpath 9 /no/such/folder missing;"), std::string::npos) << text;
}

TEST_F(SearchPathPrefs, TheApplicationsOwnFoldersTakeTheFirstSlots)
{
    make_folder("Documents/Vorl 9/Library/inside");
    start_up();
    const std::string examples = absolute("data/Vorl/Vorl 9/Examples");
    const std::string snapshots = absolute("Documents/Vorl 9") + "/Snapshots";
    EXPECT_EQ(slot(1), (SlotValue{absolute("Documents/Vorl 9/Library"), "User Library", 17}));
    EXPECT_EQ(slot(2), (SlotValue{examples, "Examples", 17}));
    EXPECT_EQ(slot(3), (SlotValue{snapshots, "Snapshots", 17}));
    EXPECT_EQ(path_getprefsize(1), 3);
    EXPECT_EQ(path_getprefsize(0), 1);
    EXPECT_TRUE(searched("Documents/Vorl 9/Library") && searched("Documents/Vorl 9/Library/inside"));
    symbol *help = nullptr;
    EXPECT_EQ(path_getprefstring(3, 0, &help), 0);
    EXPECT_STREQ(help->name, "Q38:/help");
    symbol *startup = nullptr;
    EXPECT_EQ(path_getprefstring(0, 0, &startup), 0);
    EXPECT_STREQ(startup->name, "vorl-startup");
    // Nothing of the application's own is written.
    EXPECT_FALSE(std::filesystem::exists(prefs_file()));
}

TEST_F(SearchPathPrefs, AMessageWithoutArgumentsFillsTheFirstFreeSlotWithNothing)
{
    start_up();
    const long before = path_getprefsize(1);
    const pathlink *search = g_path_pathlist_search;
    send("setsearchpath", 0, "");
    EXPECT_EQ(g_path_pathlist_search, search);
    EXPECT_EQ(slot(before + 1), (SlotValue{"<none>", "<none>", 1}));
    EXPECT_EQ(path_getprefsize(1), before);
    symbol *path = nullptr;
    EXPECT_EQ(path_getprefstring(1, before + 1, &path), 0);
}

TEST_F(SearchPathPrefs, AddingAFolderWithASlotKeepsItThere)
{
    make_folder("added/sub");
    path_addpath(folder_id("added"), 1, 5);
    EXPECT_EQ(slot(5), (SlotValue{absolute("added"), "<none>", 1}));
    EXPECT_TRUE(searched("added/sub"));
    EXPECT_NE(read_prefs_file().find("vorl setsearchpath 5 \"" + absolute("added") + "\" <none>;"), std::string::npos);
}

TEST_F(SearchPathPrefs, TheRuntimeTargetSavesNothing)
{
    vorl_target_flags_exchange(VORL_TARGET_EMBEDDED | VORL_TARGET_RUNTIME);
    make_folder("A");
    send("setsearchpath", 5, absolute("A"));
    path_saveprefpaths();
    EXPECT_EQ(slot(5).path, absolute("A"));
    EXPECT_FALSE(std::filesystem::exists(prefs_file()));
    start_up();  // the runtime reads no preferences either
    EXPECT_EQ(path_getprefsize(1), 1);
    EXPECT_EQ(g_path_pathlist_search, nullptr);
}

TEST_F(SearchPathPrefs, AnEditorsFirstStartMakesTheUserFolderAndItsLibrary)
{
    const size_t posted_before = posted_texts().size();
    start_up();
    const std::vector<std::string> posted = posted_texts();
    EXPECT_EQ(posted.size(), posted_before) << "no preferences file yet is no error: " << posted.back();
    EXPECT_TRUE(std::filesystem::is_directory(native("Documents/Vorl 9/Library")));
    EXPECT_EQ(slot(1), (SlotValue{absolute("Documents/Vorl 9/Library"), "User Library", 17}));
    EXPECT_TRUE(searched("Documents/Vorl 9/Library"));
    EXPECT_TRUE(std::filesystem::is_directory(native("data/Vorl/Vorl 9")));
}

// The start-up folder is named, not given by path: its name used to come out as the root of a volume
// called "vorl-startup" ("vorl-startup:/").
TEST_F(SearchPathPrefs, TheStartUpFolderNameIsGivenOutAsItIsUnlessItIsAPath)
{
    struct Case {
        const char *set;  // null: never set
        std::string expected;
    };
    const Case cases[] = {
        {nullptr, "vorl-startup"},
        {"my-startup", "my-startup"},
        {"/abs/startup", "/abs/startup"},
        {"/abs/./startup", "/abs/startup"},
        {"Q38:/startup", "Q38:/startup"},
    };
    for (const Case &c : cases) {
        if (c.set)
            path_setprefstring(0, 0, gensym(c.set), 0, nullptr, 0);
        symbol *name = nullptr;
        EXPECT_EQ(path_getprefstring(0, 0, &name), 0) << c.expected;
        EXPECT_EQ(name->name, c.expected);
    }
}

}  // namespace
}  // namespace vorl::test

// The topics of the user guide's index: a command's topic list, the links its menu offers and the
// document a choice opens; the "topicmenu" box filling a menu with the titles of the topics it is given
// that the index holds, and opening the chosen one; nothing at all without the index.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/reference/topics.h"
#include "kernel/base/method_cast.h"
#include "support/objects/box_probe.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/menu.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Filled by topic_document_heard, a plain function that has no fixture to write to; SetUp empties
// it, so a test sees its own documents only.
std::vector<std::string> g_topic_documents;

void topic_document_heard(object *, symbol *s, long ac, atom *av)
{
    // The message name, then the first argument if there is one: showdoc with /userguide/clocks
    // becomes "showdoc /userguide/clocks".
    g_topic_documents.push_back(std::string(s->name) + (ac > 0 ? std::string(" ") + atom_getsym(av)->name : ""));
}

// Gives each test an index read from its own folder and a listener bound to the symbol "vorl", so
// that a document opened through that symbol is recorded as text.
class Topics : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        topicmenu_initclass();
        folder.emplace("app");
        // "timing" has two complete links; in "notitle" one link lacks the title and the other the
        // path name, one gap for each.
        folder->write("vorltopics.json", R"({"topics": {
                "timing": {"links": [{"title": "Timing", "pathname": "/userguide/timing"},
                                     {"title": "Clocks", "pathname": "/userguide/clocks"}]},
                "notitle": {"links": [{"pathname": "/userguide/untitled"}, {"title": "Nowhere"}]}},
            "objects": {}})");
        char name[VORL_PATH_CHARS] = "";
        ASSERT_EQ(path_frompathname(folder->path().c_str(), &path, name), 0);
        vorl::app::topics_read(path);
        // Static, because SetUp runs for every test while the class is to be made and registered
        // once in the process.
        static vorlclass *const listener = [] {
            vorlclass *made = class_new("topicdocuments", nullptr, nullptr, sizeof(object), nullptr, 0);
            class_addmethod(made, as_method(topic_document_heard), "showdoc", AT_VARARGS, 0);
            class_register(_common_symbols->s_nobox, made);
            return made;
        }();
        global = static_cast<object *>(object_alloc(listener));
        // The earlier binding is kept for TearDown to put back.
        bound = gensym("vorl")->thing;
        gensym("vorl")->thing = global;
        g_topic_documents.clear();
    }
    void TearDown() override
    {
        // The symbol gets its old binding before the listener is freed, so it never points at a
        // freed object.
        gensym("vorl")->thing = bound;
        object_free(global);
        vorl::app::topics_read(0);
        folder.reset();
        BuiltinPatcherRun::TearDown();
    }
    // Makes a command whose name is also its first two arguments' symbol; an empty list gives a
    // command with a topic count of 0.
    static void command(const char *name, std::initializer_list<const char *> topics)
    {
        std::vector<atom> atoms;
        for (const char *t : topics) {
            atom a;
            atom_setsym(&a, gensym(t));
            atoms.push_back(a);
        }
        jcommand_new(gensym(name), gensym(name), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr, static_cast<long>(atoms.size()), atoms.data(), 0,
                     nullptr);
    }

    std::optional<ScratchFolder> folder;
    short path = 0;
    object *global = nullptr;
    void *bound = nullptr;
};

TEST_F(Topics, ACommandsMenuListsTheLinksOfItsTopicsAndAChoiceOpensOne)
{
    // "missing" is not in the index, so the two links counted below both come from "timing".
    command("topicstest_play", {"missing", "timing"});
    command("topicstest_plain", {});
    _atomarray *listed = topics_forcommand(gensym("topicstest_play"));
    ASSERT_NE(listed, nullptr);
    // The same pointer comes back on the second call, so a caller must not free the list.
    EXPECT_EQ(topics_forcommand(gensym("topicstest_play")), listed) << "kept for the run";
    EXPECT_EQ(topics_forcommand(gensym("topicstest_plain")), nullptr);
    EXPECT_EQ(topics_forcommand(gensym("topicstest_unknown")), nullptr);

    long count = 0;
    atom *links = nullptr;
    topics_enumerate_forcommand(gensym("topicstest_play"), &count, &links);
    ASSERT_EQ(count, 2);
    std::vector<std::string> titles;
    for (long i = 0; i < count; ++i) {
        // Starts as null so that a link without a title would show as an empty string in the
        // comparison.
        symbol *title = nullptr;
        dictionary_getsym(reinterpret_cast<_dictionary *>(atom_getobj(links + i)), gensym("title"), &title);
        titles.push_back(title ? title->name : "");
    }
    // The array of atoms belongs to the caller; the dictionaries in it are not freed here.
    sysmem_freeptr(links);
    EXPECT_EQ(titles, (std::vector<std::string>{"Timing", "Clocks"}));
    // Choices count from 0, so 1 is Clocks. The choice uses up the enumerated list, and the 0 that
    // follows opens nothing: one document is recorded, not two.
    topics_itemchosen_forcommand(gensym("topicstest_play"), 1);
    topics_itemchosen_forcommand(gensym("topicstest_play"), 0);
    EXPECT_EQ(g_topic_documents, std::vector<std::string>{"showdoc /userguide/clocks"})
        << "the menu's list goes with the choice";

    // Path 0 drops the index, and the list kept for the command goes with it. The count is still 2
    // from before, so the 0 below was written by the call.
    vorl::app::topics_read(0);
    EXPECT_EQ(topics_forcommand(gensym("topicstest_play")), nullptr) << "without the index no topics";
    topics_enumerate_forcommand(gensym("topicstest_play"), &count, &links);
    EXPECT_EQ(count, 0);
}

TEST_F(Topics, ATopicMenuShowsTheTitlesOfTheTopicsTheIndexHolds)
{
    BoxProbe box("topicmenu @classname metro @topics missing timing alsomissing");
    ASSERT_TRUE(box);
    box.send("bang");
    EXPECT_EQ(box.heard(), (std::vector<std::string>{"0: clear", "0: append Timing", "0: append Clocks"}));
    // The number is a position in the titles just appended: 0 is Timing, 1 is Clocks.
    box.send(1L);
    EXPECT_EQ(g_topic_documents, std::vector<std::string>{"showdoc /userguide/clocks"});

    BoxProbe untitled("topicmenu @topics notitle");
    ASSERT_TRUE(untitled);
    untitled.send("bang");
    EXPECT_EQ(untitled.heard(), (std::vector<std::string>{"0: clear", "0: append Nowhere"}))
        << "a link without a title is not listed";
    // Clocks from the first box is still recorded and would fail the check for an empty list.
    g_topic_documents.clear();
    // Nowhere is the topic's second link but the first title, so 0 picks it; 1 is already past the
    // end, although the topic holds two links.
    untitled.send(0L);
    untitled.send(1L);
    untitled.send(-1L);
    EXPECT_TRUE(g_topic_documents.empty())
        << "the title shown has no path name to open, and nothing lies past the titles";

    BoxProbe none("topicmenu");
    ASSERT_TRUE(none);
    // Without topics not even the "clear" is sent.
    none.send("bang");
    none.send(0L);
    EXPECT_TRUE(none.heard().empty());
}

}  // namespace
}  // namespace vorl::test

// The patcher's shown name as a menu class name, the help name of a patcher in a box (found on the
// search path, within the help-name buffer), and "find" as a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patcher/jpatcher_messages.h"
#include "patcher/model/jpatcher.h"
#include "patcher/scripting/jpatcher_find.h"
#include "patcher/support/messages_support.h"
#include "support/platform/scratch_folder.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::MessagesFixture;
using LookupMessagesTest = MessagesFixture;

// Sends a patcher the messages "getmenuclassname", "helpname" and "find" through object_method and
// checks what comes back as an answer, in a caller's buffer or through output pointers. The
// document kMixer has the box "own" at the top and the box "deep" inside the subpatcher of "sub",
// so a search can hit on two levels. DefaultPath turns the file search to a scratch folder while a
// help name is looked up. The table tests build a patcher for each row, so a title or result can't
// carry over from one row to the next.
constexpr const char *kMixer = R"({"patcher":{"boxes":[
    {"box":{"id":"sub","vorlclass":"newobj","text":"p mixer","patching_rect":[10,10,60,20],
            "patcher":{"boxes":[{"box":{"id":"deep","vorlclass":"newobj","text":"fan b","varname":"loudness",
                                        "patching_rect":[0,0,40,20]}}]}}},
    {"box":{"id":"own","vorlclass":"newobj","text":"fan b b","varname":"Loud","patching_rect":[10,50,60,20]}}]}})";

// The cast checks nothing: p has to come from kMixer, where the object of the box "sub" is the
// subpatcher itself.
_jpatcher *inner_of(_jpatcher *p) { return reinterpret_cast<_jpatcher *>(jbox_getobject(jpatcher_getboxfromid(p, gensym("sub")))); }

// The message writes into the caller's buffer instead of returning a text, so the buffer needs the
// full JPATCHER_HELPNAME_SIZE. The std::string result copies it before the array goes out of
// scope.
std::string helpname(_jpatcher *p)
{
    char buffer[JPATCHER_HELPNAME_SIZE];
    object_method(p, gensym("helpname"), buffer);
    return buffer;
}

// While it lives, the default path is the folder, so that the search finds the files written there.
class DefaultPath {
public:
    // The former default is read in the initializer list, before the body replaces it; read later,
    // it would be the scratch folder.
    explicit DefaultPath(const vorl::test::ScratchFolder &folder) : previous_(path_getdefault())
    {
        char name[VORL_PATH_CHARS];
        short path = 0;
        // An ASSERT_ macro can't stand in a constructor because it returns, so a failure is
        // recorded and the constructor goes on.
        EXPECT_EQ(path_frompathname(folder.path().c_str(), &path, name), 0);
        path_setdefault(path, 0);
    }
    ~DefaultPath() { path_setdefault(previous_, 0); }

private:
    short previous_;
};

TEST_F(LookupMessagesTest, TheMenuClassNameIsTheShownName)
{
    _jpatcher *p = boxes({});
    // Symbols are interned, so comparing pointers compares the names. A patcher with no title set
    // answers "patcher".
    EXPECT_EQ(object_method(p, gensym("getmenuclassname")), gensym("patcher"));
    p->title = gensym("Synth");
    EXPECT_EQ(object_method(p, gensym("getmenuclassname")), gensym("Synth"));
}

struct HelpCase {
    const char *title;
    std::vector<const char *> files;  // written into the folder searched
    const char *expected;
};

TEST_F(LookupMessagesTest, HelpNameOfAPatcherInABoxIsFoundOnTheSearchPath)
{
    // "patcher" is the fallback, given when the title is empty or no help file bears its name.
    // Either suffix is enough, and the answer leaves it off: "mixerhelp.help" gives "mixerhelp". A
    // file of another name doesn't count.
    const std::vector<HelpCase> cases = {
        {"", {}, "patcher"},
        {"mixerhelp", {}, "patcher"},
        {"mixerhelp", {"mixerhelp.vorlhelp"}, "mixerhelp"},
        {"mixerhelp", {"mixerhelp.help"}, "mixerhelp"},
        {"mixerhelp", {"otherhelp.vorlhelp"}, "patcher"},
    };
    for (const HelpCase &c : cases) {
        vorl::test::ScratchFolder folder("patcher");
        for (const char *file : c.files)
            folder.write(file, "{}");
        // Declared after the folder, so it is destroyed first: the former default path is back
        // before the folder object goes.
        const DefaultPath searched(folder);
        _jpatcher *p = from_text(kMixer);
        _jpatcher *inner = inner_of(p);
        ASSERT_NE(inner, nullptr);
        inner->title = c.title[0] ? gensym(c.title) : _common_symbols->s_empty;
        EXPECT_EQ(helpname(inner), c.expected) << c.title << " with " << c.files.size() << " files";
    }
}

TEST_F(LookupMessagesTest, HelpNameOfAPatcherInNoBoxIsItsShownName)
{
    _jpatcher *p = boxes({});
    // No file of this name is written and the title still comes back; in a box the same title
    // would give "patcher".
    p->title = gensym("standalone");
    EXPECT_EQ(helpname(p), "standalone");
}

// A long name is cut to the help-name buffer with its terminator; nothing is written past it.
TEST_F(LookupMessagesTest, HelpNameStaysWithinItsBuffer)
{
    _jpatcher *p = boxes({});
    // Has to be at least JPATCHER_HELPNAME_SIZE - 1 characters long, or the expected run of 'h'
    // can't be reached.
    const std::string long_title(400, 'h');
    p->title = gensym(long_title.c_str());
    // The 16 bytes after the permitted size are guards: a write there replaces a '#' and shows in
    // the loop below.
    std::vector<char> buffer(static_cast<size_t>(JPATCHER_HELPNAME_SIZE) + 16, '#');
    object_method(p, gensym("helpname"), buffer.data());
    EXPECT_EQ(std::string(buffer.data()), std::string(static_cast<size_t>(JPATCHER_HELPNAME_SIZE) - 1, 'h'));
    for (size_t i = static_cast<size_t>(JPATCHER_HELPNAME_SIZE); i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i], '#') << "byte " << i;
}

// ids lists hits in the patcher asked; subpatcher_hits is the sum of the counts reported for
// patchers below it.
struct FindCase {
    const char *text;
    long flags;
    std::vector<std::string> ids;
    long subpatcher_hits;
};

TEST_F(LookupMessagesTest, FindAsAMessageGivesTheHitsAndTheSubpatcherCounts)
{
    // With 0x4, "LOUD" hits both "Loud" on the top level and "loudness" in the subpatcher. With
    // 0x10004 it hits neither, while "Loud" hits its own spelling alone. With 0x20004, "loud" hits
    // "Loud" but not "loudness". An empty text hits nothing.
    const std::vector<FindCase> cases = {
        {"LOUD", 0x4, {"own"}, 1},
        {"LOUD", 0x10004, {}, 0},
        {"Loud", 0x10004, {"own"}, 0},
        {"loud", 0x20004, {"own"}, 0},
        {"", 0x4, {}, 0},
    };
    for (const FindCase &c : cases) {
        _jpatcher *p = from_text(kMixer);
        // Zero counts keep both loops from running if the call writes no results.
        long count = 0, patchers = 0;
        atom *ids = nullptr;
        jpatcher_find_result *results = nullptr;
        object_method(p, gensym("find"), gensym(c.text), reinterpret_cast<void *>(c.flags), &count, &ids, &patchers,
                      &results);
        std::vector<std::string> found;
        for (long i = 0; i < count; ++i)
            found.push_back(atom_getsym(ids + i)->name);
        EXPECT_EQ(found, c.ids) << c.text << " flags " << c.flags;
        long hits = 0;
        for (long i = 0; i < patchers; ++i) {
            // A hit further down comes as a count for its patcher, not as a box id, and originid
            // tells which patcher is meant.
            EXPECT_EQ(results[i].originid, inner_of(p)->originid);
            hits += results[i].count;
        }
        EXPECT_EQ(hits, c.subpatcher_hits) << c.text << " flags " << c.flags;
        // Both arrays belong to the caller, so each row frees its own.
        sysmem_freeptr(ids);
        sysmem_freeptr(results);
    }
}

}  // namespace

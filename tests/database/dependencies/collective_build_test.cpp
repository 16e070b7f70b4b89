// Building a collective from a dependency list, read back by the collective reader: the owner patcher
// as the main entry, the files it depends on, the low-priority marker once, and a patcher that cannot
// be saved left out while the rest is built.
#include <gtest/gtest.h>

#include <algorithm>

#include "database/dependencies/dependencies_fixture.h"
#include "files/collective/xpcoll.h"
#include "kernel/base/fourcc.h"
#include "kernel/core/init.h"
#include "vorl/class.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysfile.h"

namespace vorl::test {
namespace {

// The parts of a collective's entry that the tests compare, copied out so that they outlive the
// reader.
struct Entry {
    std::string name;
    uint32_t type;
    long flags;
    bool operator==(const Entry &) const = default;
};

// GoogleTest finds this by its name and uses it when a comparison of entries fails.
void PrintTo(const Entry &e, std::ostream *out) { *out << e.name << " flags " << e.flags; }

class CollectiveBuild : public DependencyFiles {
protected:
    // Builds the collective "out.qjc" from the list with each set of flags in turn, into one file, and
    // answers its entries as the reader finds them.
    std::vector<Entry> build(t_dependencylist *list, const std::vector<long> &passes)
    {
        xpcoll *coll = nullptr;
        EXPECT_EQ(xpcoll_beginwrite("out.qjc", folder(""), &coll), 0);
        if (!coll)
            return {};
        for (long flags : passes)
            EXPECT_EQ(dependencylist_buildcollective(list, coll, flags), 0);
        // Writing is ended and the writer freed before the same file is opened for reading.
        xpcoll_endwrite(coll);
        object_free(coll);
        std::vector<Entry> entries;
        xpcoll *read = xpcoll_open("out.qjc", folder(""), vorl::fourcc("qj@c"), 0, 0, nullptr);
        EXPECT_NE(read, nullptr);
        if (!read)
            return {};
        // The entries are taken in the reader's order, which lets a caller check which one comes
        // first.
        for (long i = 0; i < linklist_getsize(read->entries); ++i) {
            auto *e = static_cast<xpcentry *>(linklist_getindex(read->entries, i));
            entries.push_back({e->name->name, e->type, e->flags});
        }
        object_free(read);
        return entries;
    }
};

TEST_F(CollectiveBuild, TheCollectiveHoldsThePatcherItsFilesAndOneMarker)
{
    write("shared.vorlpat", patcher_text({}));
    write("top.vorlpat", patcher_text({"shared", "depusage file 0 lib/b.txt"}));
    write("lib/b.txt", "some text\n");
    object *top = open("top.vorlpat");
    ASSERT_NE(top, nullptr);
    // The list is freed at the end of the test, but the patcher is not: open() has noted it for
    // TearDown.
    t_dependencylist *list = dependencylist_new(top);
    const uint32_t json = vorl::fourcc("JSON");
    const Entry main{"top.vorlpat", json, XPCENTRY_LOAD | XPCENTRY_MAIN};
    const Entry shared{"shared.vorlpat", json, 0};
    // The entry bears the file's name alone, without the folder lib it was found in.
    const Entry text{"b.txt", vorl::fourcc("TEXT"), 0};
    const Entry marker{"fff888aaakkkeee", vorl::fourcc("bJAM"), XPCENTRY_LOW_PRIORITY};
    struct Case {
        const char *name;
        std::vector<long> passes;
        std::vector<Entry> entries;
    };
    // The expected entries stand in order of name: b.txt, the marker, shared, top. Two
    // low-priority passes give 2 x 3 files and one marker, 7 entries in all.
    const Case cases[] = {
        {"plain", {0}, {text, shared, main}},
        {"low priority", {2}, {text, marker, shared, main}},
        {"low priority twice: the marker once", {2, 2}, {text, text, marker, shared, shared, main, main}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Entry> built = build(list, c.passes);
        ASSERT_FALSE(built.empty());
        // The place of the main patcher is checked before sorting, which would lose it.
        EXPECT_EQ(built.front(), main) << "the patcher comes first";
        // The sort does not keep the order of equal names, which is no matter here: entries that
        // share a name are expected to be alike in type and flags too.
        std::sort(built.begin(), built.end(), [](const Entry &a, const Entry &b) { return a.name < b.name; });
        EXPECT_EQ(built, c.entries);
    }
    object_free(list);
}

TEST_F(CollectiveBuild, APatcherThatCannotBeSavedIsLeftOutAndTheRestBuilt)
{
    write("shared.vorlpat", patcher_text({}));
    write("top.vorlpat", patcher_text({"shared"}));
    object *top = open("top.vorlpat");
    ASSERT_NE(top, nullptr);
    t_dependencylist *list = dependencylist_new(top);
    // Under a runtime target no patcher text is made.
    const int flags = vorl_target_flags_exchange(VORL_TARGET_RUNTIME);
    const std::vector<Entry> entries = build(list, {2});
    vorl_target_flags_exchange(flags);
    // These entries are not sorted first, so their order counts too: the file, then the marker.
    // The build itself still has to answer 0, as build() expects.
    EXPECT_EQ(entries, (std::vector<Entry>{{"shared.vorlpat", vorl::fourcc("JSON"), 0},
                                           {"fff888aaakkkeee", vorl::fourcc("bJAM"), XPCENTRY_LOW_PRIORITY}}));
    object_free(list);
}

TEST_F(CollectiveBuild, ExcludedEntriesAndFoldersAreNotCounted)
{
    // One box reports the folder lib, the other a file inside it, which makes the two entries of
    // the list.
    write("top.vorlpat", patcher_text({"depusage folder lib", "depusage file 0 lib/b.txt"}));
    write("lib/b.txt", "some text\n");
    object *top = open("top.vorlpat");
    ASSERT_NE(top, nullptr);
    t_dependencylist *list = dependencylist_new(top);
    ASSERT_EQ(dependencylist_getsize(list), 2);
    EXPECT_EQ(dependencylist_getfilteredsize(list, 0), 1) << "a folder with a path is not counted";
    // The package adds one to the file already counted, making 2; with the flag 8 it drops out
    // again and the file alone is left.
    dependencylist_addpackage(list, gensym("somepackage"), gensym("somepackage_"));
    EXPECT_EQ(dependencylist_getfilteredsize(list, 0), 2);
    EXPECT_EQ(dependencylist_getfilteredsize(list, 8), 1) << "the flag 8 leaves packages out";
    object_free(list);
}

TEST_F(CollectiveBuild, TheGlobalObjectRecordsLowPriorityAndAcceptsBuildCollective)
{
    vorlclass *c = class_new("collectivebuildtest_vorl", nullptr, nullptr, sizeof(object), nullptr, 0);
    vorlobj_register_collective(c);
    class_register(gensym("nobox"), c);
    object *x = static_cast<object *>(object_alloc(c));
    // The setting is kept as 0 or 1, so 5 is stored as 1. The 0 before it makes sure that the 1 is
    // newly written and not left over.
    for (long on : {1L, 0L, 5L}) {
        // object_method takes untyped arguments, so the number travels in the place of a pointer.
        object_method(x, gensym("lowprioritycollectives"), reinterpret_cast<void *>(on));
        EXPECT_EQ(g_vorl_lowprioritycollectives, on ? 1 : 0);
    }
    atom name;
    atom_setsym(&name, gensym("some.qjc"));
    // Only the answer to the message is checked, not a file.
    EXPECT_EQ(object_method_typed(x, gensym("buildcollective"), 1, &name, nullptr), VORL_ERR_NONE);
    object_free(x);
    // The setting is global and would otherwise carry over into later tests.
    g_vorl_lowprioritycollectives = 0;
}

}  // namespace
}  // namespace vorl::test

// The dependency list over real patcher files: what the walk finds (abstractions once with every
// referring file, files reported by objects, folder contents), what consolidation drops, name queries,
// a refresh that reuses unchanged files without loading them, and that walking runs no patcher code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "database/dependencies/dependencies_fixture.h"
#include "database/dependencies/dependencylist.h"
#include "kernel/base/fourcc.h"
#include "vorl/path.h"

namespace vorl::test {
namespace {

// Opens real patcher files and compares the dependency list made from them with expected names,
// flags, sources and file data. SetUp puts a patcher and a text file in the folder lib. A test
// writes whatever further files its boxes name and then calls list_of, which writes top.vorlpat,
// opens it and makes the list. The test frees the list with object_free, while the opened document
// stays with the fixture until the test ends.
class DependencyList : public DependencyFiles {
protected:
    void SetUp() override
    {
        DependencyFiles::SetUp();
        write("lib/a.vorlpat", patcher_text({}));
        write("lib/b.txt", "some text\n");
    }
    // A list of the patcher file made of these boxes (and extra patcher keys); freed by the test.
    t_dependencylist *list_of(const std::vector<std::string> &boxes, const std::string &extra = "")
    {
        // A second call in the same test writes over top.vorlpat, so a loop of cases opens a new
        // document for each of them under one name.
        write("top.vorlpat", patcher_text(boxes, {}, extra));
        object *top = open("top.vorlpat");
        // ASSERT_NE cannot be used in a function that returns a value, so a failed load is
        // reported here and the null answer stops the test at its own assertion.
        EXPECT_NE(top, nullptr);
        return top ? dependencylist_new(top) : nullptr;
    }
};

TEST_F(DependencyList, ConsolidationDropsWhatAReportedFolderCovers)
{
    struct Case {
        const char *name;
        std::vector<std::string> boxes;
        std::vector<std::string> names;
    };
    // The first two rows differ in the flag: lib/a.vorlpat reported with 4 gives way to lib,
    // whereas lib/b.txt reported with 0 stays beside it. The last two show that 4 drops nothing
    // unless a reported folder holds the file.
    const Case cases[] = {
        {"a file reported with the flag 4 from a reported folder", {"depusage folder lib", "depusage file 4 lib/a.vorlpat"}, {"lib"}},
        {"a file reported plainly stays", {"depusage folder lib", "depusage file 0 lib/b.txt"}, {"b.txt", "lib"}},
        {"the flag 4 outside the folder stays", {"depusage folder lib", "depusage file 4 top.vorlpat"}, {"lib", "top.vorlpat"}},
        {"without the folder nothing is covered", {"depusage file 4 lib/a.vorlpat"}, {"a.vorlpat"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        t_dependencylist *list = list_of(c.boxes);
        ASSERT_NE(list, nullptr);
        std::vector<std::string> found = names(list);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.names);
        object_free(list);
    }
}

TEST_F(DependencyList, AFileListedFromAFolderAndReportedDirectlyIsNotFromTheFolderOnly)
{
    // The patcher names lib as an explicit folder while a box reports lib/b.txt, so b.txt is
    // reached in two ways and a.vorlpat through the folder alone.
    t_dependencylist *list =
        list_of({"depusage file 0 lib/b.txt"}, R"("dependencies":[{"name":"lib","type":"fold"}])");
    ASSERT_NE(list, nullptr);
    t_dependency *folder = entry(list, "lib");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->flags & DEPENDENCY_FLAG_EXPLICIT, DEPENDENCY_FLAG_EXPLICIT);
    t_dependency *listed = entry(list, "a.vorlpat");
    t_dependency *reported = entry(list, "b.txt");
    ASSERT_NE(listed, nullptr);
    ASSERT_NE(reported, nullptr);
    EXPECT_EQ(listed->flags & DEPENDENCY_FLAG_FROMONLYFOLDER, DEPENDENCY_FLAG_FROMONLYFOLDER);
    EXPECT_EQ(reported->flags & DEPENDENCY_FLAG_FROMONLYFOLDER, 0);
    // What an object reports is taken on behalf of its class.
    EXPECT_EQ(sources(reported), (std::vector<std::string>{"lib", "depusage"}));
    object_free(list);
}

TEST_F(DependencyList, AnAbstractionUsedTwiceIsOneEntryNamingEachSourceOnce)
{
    write("shared.vorlpat", patcher_text({}));
    write("left.vorlpat", patcher_text({"shared", "shared"}));
    write("right.vorlpat", patcher_text({"shared"}));
    t_dependencylist *list = list_of({"left", "right", "left"});
    ASSERT_NE(list, nullptr);
    // The walk goes into left.vorlpat before it moves on to the next box, so shared.vorlpat comes
    // second and is not repeated when right.vorlpat uses it too.
    EXPECT_EQ(names(list), (std::vector<std::string>{"left.vorlpat", "shared.vorlpat", "right.vorlpat"}));
    // left.vorlpat holds two shared boxes and still appears once among the sources.
    EXPECT_EQ(sources(entry(list, "shared.vorlpat")), (std::vector<std::string>{"left.vorlpat", "right.vorlpat"}));
    EXPECT_EQ(sources(entry(list, "left.vorlpat")), (std::vector<std::string>{"top.vorlpat"}));
    t_dependency *shared = entry(list, "shared.vorlpat");
    EXPECT_EQ(shared->type, static_cast<long>(vorl::fourcc("JSON")));
    EXPECT_NE(shared->path, 0);
    EXPECT_NE(shared->moddate, 0u);
    EXPECT_GT(shared->size, 0u);
    object_free(list);
}

TEST_F(DependencyList, ABareNameMatchesItselfOrItselfWithASuffixOfAQueriedType)
{
    write("shared.vorlpat", patcher_text({}));
    t_dependencylist *list = list_of({"shared", "depusage filename 0 b.txt"});
    ASSERT_NE(list, nullptr);
    uint32_t patcher = vorl::fourcc("JSON");
    uint32_t text = vorl::fourcc("TEXT");
    struct Case {
        const char *name;
        uint32_t *types;
        long count;
        const char *found;
    };
    // A bare name needs a type to be completed: shared with JSON finds shared.vorlpat, with no
    // types it finds nothing. shar shows that a mere prefix is no match, and b with JSON that the
    // suffix has to belong to the queried type.
    const Case cases[] = {
        {"shared", &patcher, 1, "shared.vorlpat"}, {"shared", nullptr, 0, nullptr},
        {"shared.vorlpat", nullptr, 0, "shared.vorlpat"}, {"shared", &text, 1, nullptr},
        {"shar", &patcher, 1, nullptr}, {"b", &text, 1, "b.txt"}, {"b", &patcher, 1, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(c.count) + " types");
        t_dependency *found = dependencylist_getnamed(list, gensym(c.name), c.types, c.count);
        EXPECT_EQ(found ? std::string(found->name->name) : std::string(), c.found ? std::string(c.found) : std::string());
    }
    object_free(list);
}

TEST_F(DependencyList, AListWithoutPatcherHoldsNothing)
{
    t_dependencylist *list = dependencylist_new(nullptr);
    ASSERT_NE(list, nullptr);
    // Without a patcher the added file is not kept, although lib/b.txt exists on disk.
    dependencylist_addfile(list, 0, gensym("b.txt"), folder("lib"));
    EXPECT_EQ(dependencylist_getsize(list), 0);
    EXPECT_EQ(dependencylist_getindex(list, 0), nullptr);
    EXPECT_EQ(dependencylist_buildtofile(list), -1);
    object_free(list);
}

TEST_F(DependencyList, ARefreshTakesUnchangedFilesFromTheLastFillWithoutLoadingThem)
{
    write("counted.vorlpat", patcher_text({"depcount", "loadbang", "print walked", "depusage file 0 lib/b.txt"},
                                          {{2, 3}}));
    // counted.vorlpat is named as an explicit dependency and not as a box, so the single depcount
    // counted below comes from the walk loading that file.
    t_dependencylist *list =
        list_of({}, R"("dependencies":[{"name":"counted.vorlpat","type":"JSON"}])");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(counted(), 1);
    EXPECT_EQ(names(list), (std::vector<std::string>{"counted.vorlpat", "b.txt"}));
    EXPECT_EQ(sources(entry(list, "b.txt")), (std::vector<std::string>{"depusage"}));

    dependencylist_refresh(list);
    EXPECT_EQ(counted(), 1) << "an unchanged file is not loaded again";
    EXPECT_EQ(names(list), (std::vector<std::string>{"counted.vorlpat", "b.txt"})) << "nor what it reported lost";
    EXPECT_EQ(sources(entry(list, "b.txt")), (std::vector<std::string>{"depusage"}));

    // A file changed since is loaded again.
    const std::filesystem::path file = scratch_.path() / "counted.vorlpat";
    // The text stays the same and just the write time moves, five seconds on, which is enough to
    // have the file loaded again: the count goes from 1 to 2.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(5));
    dependencylist_refresh(list);
    EXPECT_EQ(counted(), 2);
    EXPECT_EQ(names(list), (std::vector<std::string>{"counted.vorlpat", "b.txt"}));
    object_free(list);
    for (const ConsoleLine &line : console())
        EXPECT_EQ(line.text.find("walked"), std::string::npos) << "a walked patcher's load bang ran";
}

TEST_F(DependencyList, FilesNotFoundAreListedWithoutFolderOrType)
{
    // One name is reported bare and the other with its folder; the second is still entered under
    // its last part, gone.vorlpat.
    t_dependencylist *list = list_of({"depusage filename 0 nowhere.txt", "depusage file 0 lib/gone.vorlpat"});
    ASSERT_NE(list, nullptr);
    for (const char *name : {"nowhere.txt", "gone.vorlpat"}) {
        SCOPED_TRACE(name);
        t_dependency *d = entry(list, name);
        ASSERT_NE(d, nullptr);
        // The type stays 0 even for gone.vorlpat, although a .vorlpat file that is found gets the
        // type JSON.
        EXPECT_EQ(d->type, 0);
        EXPECT_EQ(d->moddate, 0u);
        EXPECT_EQ(d->size, 0u);
        EXPECT_EQ(d->path, 0);
    }
    object_free(list);
}

}  // namespace
}  // namespace vorl::test

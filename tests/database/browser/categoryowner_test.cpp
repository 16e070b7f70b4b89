// Category owners' tables: the creator of a browse command (the later registration wins), the last
// command of a namespace, the owners' key, and the membership test over the collection tester table
// made from the user's real collection files.
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "database/browser/categoryowner.h"
#include "database/collections/collection.h"
#include "database/support/database_fixture.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

object *g_made_by = nullptr;
// The two owners are never used as objects: the tests compare their addresses to see which creator
// ran.
object s_first_owner{};
object s_second_owner{};

object *first_creator(symbol *, symbol *) { return g_made_by = &s_first_owner; }
object *second_creator(symbol *, symbol *) { return g_made_by = &s_second_owner; }

TEST(CategoryOwnerRegistry, TheLaterCreatorOfACommandWinsAndAnUnknownCommandMakesNothing)
{
    // The name must be one that nothing else registers, because the first check expects that no
    // creator exists yet.
    symbol *command = gensym("browser_registrytest");
    EXPECT_EQ(categoryowner_create(command, gensym("box")), nullptr);
    categoryowner_registercreator(command, first_creator);
    EXPECT_EQ(categoryowner_create(command, gensym("box")), &s_first_owner);
    categoryowner_registercreator(command, second_creator);
    EXPECT_EQ(categoryowner_create(command, gensym("box")), &s_second_owner);
    EXPECT_EQ(categoryowner_getcreator(gensym("browser_nosuchcommand")), nullptr);
}

TEST(CategoryOwnerRegistry, TheLastCommandStartsAtThePatcherListForBoxAndTheKeyJoinsBothNames)
{
    // "box" has a last command before anyone sets one, while another namespace gives null until
    // its first set. The second name is therefore one that only this test uses.
    EXPECT_EQ(categoryowner_getlastcommand(gensym("box")), gensym("browser_patcherlist"));
    EXPECT_EQ(categoryowner_getlastcommand(gensym("registrytest.space")), nullptr);
    categoryowner_setlastcommand(gensym("registrytest.space"), gensym("browser_audio"));
    EXPECT_EQ(categoryowner_getlastcommand(gensym("registrytest.space")), gensym("browser_audio"));
    EXPECT_EQ(categoryowner_hash(gensym("browser_objects"), gensym("dsp.joxa")), gensym("browser_objects_dsp.joxa"));
    // The joined key would be 400 + 1 + 3 = 404 characters long and is cut to 255. Keys that
    // differ only after that point would be the same symbol.
    const std::string longname(400, 'x');
    EXPECT_EQ(std::string(categoryowner_hash(gensym(longname.c_str()), gensym("box"))->name).size(), 255u);
}

class CategoryOwnerMembership : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        collection_initclass();
        prepare();
    }
    // The files are raw JSON text, quotes and commas included, because they are pasted between the
    // brackets of "contents".
    void collection(const std::string &name, const std::string &files) const
    {
        make_file("documents/Vorl 9/collections/" + name + ".vorlcoll",
                  R"({"name":")" + name + R"(","type":"filelist","contents":[)" + files + "]}");
    }
    // The groups (and labels) of a record of the file of the package, over a fresh table.
    std::vector<std::string> groups(const char *file, const char *package, std::vector<std::string> *labels = nullptr)
    {
        // The table is made for each call, so it holds the collections that the test has written
        // up to then.
        categoryowner_collectiontable table = categoryowner_makecollectiontable();
        std::vector<symbol *> found;
        std::unordered_set<symbol *> seen;
        // The record only points at the lists and the set, so they must outlive both tests.
        // Sharing one set between the two calls is what keeps the second from adding "A" and "P"
        // again.
        categoryowner_memberrecord record{&found, gensym(file), labels, gensym(package), &seen};
        categoryowner_membertest(table, record);
        // A second record of the same package adds nothing new.
        categoryowner_membertest(table, record);
        // The table can go before the names are read, because the groups found are symbols and do
        // not belong to it.
        categoryowner_freecollectiontable(table);
        std::vector<std::string> names;
        for (symbol *s : found)
            names.emplace_back(s->name);
        return names;
    }
};

TEST_F(CategoryOwnerMembership, AFileGetsEachCollectionHoldingItAndItsPackageOnce)
{
    collection("A", R"("loop.wav","kick.wav")");
    collection("B", R"("snare.wav")");
    std::vector<std::string> labels;
    const std::vector<std::string> found = groups("loop.wav", "P", &labels);
    ASSERT_EQ(found.size(), 2u);
    // Compared as sets, so the test does not depend on the order in which the groups are found.
    EXPECT_EQ(std::unordered_set<std::string>(found.begin(), found.end()), (std::unordered_set<std::string>{"A", "P"}));
    EXPECT_EQ(labels.size(), 2u) << "a package without information is labelled by its name";
    EXPECT_EQ(groups("loop.wav", ""), std::vector<std::string>{"A"}) << "no package: only the collection";
}

TEST_F(CategoryOwnerMembership, WithOneCollectionOnlyItIsListed)
{
    collection("A", R"("loop.wav")");
    // With a single collection, a file it holds gets that collection alone and not its package as
    // well, unlike the case of two collections above. A file outside it still gets the package.
    EXPECT_EQ(groups("loop.wav", "P"), std::vector<std::string>{"A"});
    EXPECT_EQ(groups("other.wav", "P"), std::vector<std::string>{"P"});
}

// An empty table gives no group at all, not even the package "P" that the record names.
TEST_F(CategoryOwnerMembership, WithoutCollectionsTheTestFindsNoGroup)
{
    categoryowner_collectiontable table = categoryowner_makecollectiontable();
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(groups("loop.wav", "P").empty());
}

}  // namespace
}  // namespace vorl::test

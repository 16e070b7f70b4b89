// Collections in searches, on a file database that the real update filled: a collection: term matches
// a file list's names or a query collection's own conditions (a query naming another, and one naming
// itself stopping), every name bound; a place after "@" limits where the collection is looked for; and
// the files that belong to a collection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/collections/collection.h"
#include "database/search/unibrowser_search.h"
#include "database/support/database_fixture.h"
#include "database/support/search_answers.h"
#include "database/vorldb/vorldb.h"
#include "files/filetypes/filetypes.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

class CollectionSearch : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        set_vorldb_interface(&vorl::database::vorldb_interface());
        collection_initclass();
        fileformat_add(gensym(".wav"), gensym("WAVE"), 0, nullptr, gensym("audiofile"));
        for (const char *file : {"drum loop.wav", "kick.wav", "o'k.wav"})
            make_file(std::string("media/") + file, "");
        make_file("patchers/drum machine.vorlpat", R"({"patcher":{"boxes":[]}})");
        const std::string folder = "documents/Vorl 9/collections/";
        make_file(folder + "mine.vorlcoll",
                  R"({"name":"mine","type":"filelist","contents":["drum loop.wav","o'k.wav"]})");
        make_file(folder + "drums.vorlcoll", R"({"name":"drums","type":"query","contents":["kind:audio","drum"]})");
        make_file(folder + "outer.vorlcoll", R"({"name":"outer","type":"query","contents":["collection:drums"]})");
        make_file(folder + "self.vorlcoll", R"({"name":"self","type":"query","contents":["collection:self"]})");
        search_path({"media", "patchers"});
        run_update();
    }
    void TearDown() override
    {
        vorldb_free();
        set_vorldb_interface(nullptr);
        DatabaseTest::TearDown();
    }
    std::string ask(const std::string &sql) const { return shell_answer(database_file(), sql); }
    // The file names a search answers; -1 as its only name when it gives no condition.
    std::vector<std::string> found(const char *text) const
    {
        _dictionary *answer = dictionary_new();
        if (unibrowser_search_dosearch(text, answer) != 0) {
            object_free(answer);
            return {"-1"};
        }
        EXPECT_EQ(answer_records(answer), ask(expanded_search(text))) << text;
        std::vector<std::string> names = answer_filenames(answer);
        object_free(answer);
        return names;
    }
};

TEST_F(CollectionSearch, ACollectionTermMatchesItsFilesOrItsSearch)
{
    struct Case {
        const char *text;
        std::vector<std::string> names;
    } cases[] = {
        {"collection:mine", {"drum loop.wav", "o'k.wav"}},
        {"collection:drums", {"drum loop.wav"}},
        {"collection:outer", {"drum loop.wav"}},
        {"collection:\"mine@user\"", {"drum loop.wav", "o'k.wav"}},
        {"collection:mine@orvanta", {"-1"}},
        {"collection:mine@NoSuchPackage", {"-1"}},
        {"collection:missing", {"-1"}},
        // A query collection that names itself gives nothing, after eight levels at most.
        {"collection:self", {"-1"}},
        {"collection:self kick", {"kick.wav"}},
        {"NOT collection:mine kind:audio", {"kick.wav"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(found(c.text), c.names) << c.text;
}

TEST_F(CollectionSearch, TheTestDictionaryHoldsTheFilesThatBelong)
{
    struct Case {
        const char *name;
        std::vector<std::string> keys;
    } cases[] = {
        {"mine", {"drum loop.wav", "o'k.wav"}},
        {"drums", {"drum loop.wav"}},
    };
    for (const Case &c : cases) {
        t_collection *x = collection_findnamed(gensym(c.name), COLLECTION_FLAGS_USER);
        ASSERT_NE(x, nullptr) << c.name;
        _dictionary *test = collection_maketestdictionary(x);
        EXPECT_EQ(dictionary_getentrycount(test), static_cast<long>(c.keys.size())) << c.name;
        for (const std::string &key : c.keys)
            EXPECT_TRUE(dictionary_hasentry(test, gensym(key.c_str()))) << c.name << " " << key;
        object_free(test);
        object_free(x);
    }
    t_collection *container = collection_new(gensym("box"), COLLECTION_TYPE_CONTAINER, 0, nullptr);
    _dictionary *none = collection_maketestdictionary(container);
    EXPECT_EQ(dictionary_getentrycount(none), 0);
    object_free(none);
    object_free(container);
}

}  // namespace
}  // namespace vorl::test

// Collections: made from dictionaries (a container keeps an empty atom for a nested dictionary that is
// no collection), found by full name inside containers, written, renamed and deleted in the user's
// folder with the manager's notices in order, the names of the user's, the application's and the
// packages' places, names that cannot name a file refused, and which files belong to a collection.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "database/collections/collection.h"
#include "database/packages/packages.h"
#include "database/support/database_fixture.h"
#include "kernel/base/method_cast.h"
#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jsonreader.h"
#include "vorl/linklist.h"
#include "vorl/notify.h"
#include "vorl/object.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

// A client of the collection manager: the notices it heard, as "message name".
struct NoticeHearer {
    object ob;
    std::vector<std::string> *heard;
};

// The data of a notice is taken to be the name symbol of the collection without a check, so the
// hearer may be attached only to a sender whose notices carry one, as the collection manager's do.
void noticehearer_notify(NoticeHearer *x, symbol *, symbol *message, void *, void *data)
{
    x->heard->push_back(std::string(message->name) + " " + static_cast<symbol *>(data)->name);
}

NoticeHearer *new_noticehearer(std::vector<std::string> *heard)
{
    // The class is registered once for the process, though each test makes a new hearer.
    static vorlclass *c = [] {
        vorlclass *made = class_new("collectiontest_hearer", nullptr, nullptr, sizeof(NoticeHearer), nullptr, 0);
        class_addmethod(made, as_method(noticehearer_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *x = static_cast<NoticeHearer *>(object_alloc(c));
    x->heard = heard;
    return x;
}

// The dictionary outlives the reader and belongs to the caller, who frees it. JSON whose top value
// is no dictionary gives null.
_dictionary *parsed(const std::string &json)
{
    t_jsonreader *reader = jsonreader_new();
    atom result{};
    EXPECT_EQ(jsonreader_parse(reader, json.c_str(), &result), 0) << json;
    object_free(reader);
    return atomisdictionary(&result) ? static_cast<_dictionary *>(atom_getobj(&result)) : nullptr;
}

// Each atom must hold a symbol, since its name is read without a check. The texts are copied, so
// the array may be freed afterwards.
std::vector<std::string> symbol_texts(_atomarray *array)
{
    long count = 0;
    atom *atoms = nullptr;
    atomarray_getatoms(array, &count, &atoms);
    std::vector<std::string> out;
    for (long i = 0; i < count; ++i)
        out.emplace_back(atom_getsym(atoms + i)->name);
    return out;
}

class Collections : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        collection_initclass();
        prepare();
        hearer_ = new_noticehearer(&heard_);
        // Attached after the preparation, so heard_ starts with the notices of the test itself.
        object_attach_byptr(&hearer_->ob, collection_manager());
    }
    void TearDown() override
    {
        // Detached before it is freed, so the manager is not left with a client that no longer
        // exists.
        object_detach_byptr(&hearer_->ob, collection_manager());
        object_free(hearer_);
        DatabaseTest::TearDown();
    }
    std::string user_folder() const { return "documents/Vorl 9/collections"; }
    void user_collection(const std::string &name, const std::string &json) const
    {
        make_file(user_folder() + "/" + name + ".vorlcoll", json);
    }
    // The contents are raw JSON, so each word comes with its own quotes, as in R"("drum")".
    static std::string query(const std::string &name, const std::string &contents)
    {
        return R"({"name":")" + name + R"(","type":"query","contents":[)" + contents + "]}";
    }
    std::vector<std::string> heard_;
    NoticeHearer *hearer_ = nullptr;
};

TEST_F(Collections, AContainerMakesNestedCollectionsAndKeepsAnEmptyAtomForWhatIsNone)
{
    // The first entry has a name but no contents and so is no collection. Its place is kept by an
    // empty atom, which leaves the size at 3 and "drums" at index 1.
    _dictionary *d =
        parsed(R"({"name":"favourites","type":"container","contents":[)"
               R"({"name":"broken"},{"name":"drums","type":"query","contents":["kind:audio","drum"]},"loose"]})");
    t_collection *x = collection_fromdictionary(d);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->type, COLLECTION_TYPE_CONTAINER);
    ASSERT_EQ(linklist_getsize(x->contents), 3);
    EXPECT_EQ(atom_gettype(static_cast<atom *>(linklist_getindex(x->contents, 0))), AT_NONE);
    // The exported form gives the nested collection as a dictionary.
    _atomarray *contents = collection_getcontents(x);
    long count = 0;
    atom *atoms = nullptr;
    atomarray_getatoms(contents, &count, &atoms);
    ASSERT_EQ(count, 3);
    // Index 1 is again "drums": the exported array keeps the positions of the contents.
    ASSERT_TRUE(atomisdictionary(atoms + 1));
    symbol *type = nullptr;
    dictionary_getsym(static_cast<_dictionary *>(atom_getobj(atoms + 1)), gensym("type"), &type);
    EXPECT_EQ(type, gensym("query"));
    EXPECT_EQ(collection_clone(x), nullptr) << "containers are not copied";
    // The exported contents are an array of their own, freed apart from the collection.
    object_free(contents);
    object_free(x);
    object_free(d);
    // The name and the contents decide whether a dictionary is a collection: without either, or
    // with an empty name, there is none, while empty contents will do. A missing or unknown type
    // is no obstacle and gives type 0.
    struct Case {
        const char *json;
        bool collection;
        long type;
    } cases[] = {
        {R"({"name":"a","contents":[]})", true, 0},
        {R"({"name":"a","type":"other","contents":["x"]})", true, 0},
        {R"({"name":"a","type":"filelist"})", false, 0},
        {R"({"type":"filelist","contents":["x"]})", false, 0},
        {R"({"name":"","type":"filelist","contents":["x"]})", false, 0},
    };
    for (const Case &c : cases) {
        _dictionary *one = parsed(c.json);
        t_collection *made = collection_fromdictionary(one);
        EXPECT_EQ(made != nullptr, c.collection) << c.json;
        if (made) {
            EXPECT_EQ(made->type, c.type) << c.json;
            object_free(made);
        }
        object_free(one);
    }
}

TEST_F(Collections, ALeafOfAContainerIsFoundByItsFullNameOnly)
{
    make_file(
        "lists/list.json",
        R"({"collections":[{"name":"favourites","type":"container","contents":[)"
        R"({"name":"drums","type":"query","contents":["drum"]},)"
        R"({"name":"inner","type":"container","contents":[{"name":"deep","type":"filelist","contents":["a.wav"]}]}]},)"
        R"({"name":"plain","type":"filelist","contents":["b.wav"]},"not a collection"]})");
    const short folder = folder_id("lists");
    t_collectionlist *list = nullptr;
    ASSERT_EQ(collectionlist_read("list.json", folder, &list), 0);
    // Only collections at the top level count: "favourites" and "plain", but neither the nested
    // ones nor the loose string.
    EXPECT_EQ(collectionlist_getsize(list), 2);
    long count = 0;
    symbol **names = nullptr;
    collectionlist_getnames(list, &count, &names);
    std::vector<std::string> texts;
    for (long i = 0; i < count; ++i)
        texts.emplace_back(names[i]->name);
    // A container adds its name to the path of its leaves but is not listed itself, so "deep"
    // inside "inner" inside "favourites" becomes "favourites/inner/deep".
    EXPECT_EQ(texts, (std::vector<std::string>{"favourites/drums", "favourites/inner/deep", "plain"}));
    // Only the array is freed. The names in it are symbols, which the caller does not own.
    sysmem_freeptr(names);
    EXPECT_NE(collectionlist_getnamed(list, gensym("favourites/drums")), nullptr);
    EXPECT_EQ(collectionlist_getnamed(list, gensym("drums")), nullptr);
    // A container cannot be looked up by its own name, in line with the list of names above.
    EXPECT_EQ(collectionlist_getnamed(list, gensym("favourites")), nullptr);
    object_free(list);
    t_collection *deep = collection_getnamedinvol("list.json", folder, gensym("favourites/inner/deep"));
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->type, COLLECTION_TYPE_FILELIST);
    object_free(deep);
    EXPECT_EQ(collection_getnamedinvol("list.json", folder, gensym("drums")), nullptr);
    // A failed read sets the list to null, so the pointer to the list freed above does not stay
    // behind.
    EXPECT_EQ(collectionlist_read("missing.json", folder, &list), -1);
    EXPECT_EQ(list, nullptr);
}

TEST_F(Collections, WritingRenamingAndDeletingTellTheManagersClients)
{
    // The folder is made first, because the next line expects to find one.
    make_folder(user_folder());
    const short folder = collection_userfolder(false);
    ASSERT_NE(folder, 0);
    const atom words[] = {[] {
        atom a;
        atom_setsym(&a, gensym("drum"));
        return a;
    }()};
    t_collection *container = collection_new(gensym("box"), COLLECTION_TYPE_CONTAINER, 0, nullptr);
    // Writing a container answers 0 like a success, so the return value alone does not tell that a
    // file was made. It sends no notice either, as the list of notices below shows.
    EXPECT_EQ(collection_write(container, folder), 0);
    EXPECT_FALSE(fs::exists(native(user_folder() + "/box.vorlcoll"))) << "a container writes nothing";
    object_free(container);
    t_collection *x = collection_new(gensym("old"), COLLECTION_TYPE_QUERY, 1, words);
    ASSERT_EQ(collection_write(x, folder), 0);
    object_free(x);
    EXPECT_TRUE(fs::exists(native(user_folder() + "/old.vorlcoll")));
    ASSERT_EQ(collection_renamenamed(gensym("old"), gensym("new")), 0);
    EXPECT_FALSE(fs::exists(native(user_folder() + "/old.vorlcoll")));
    // Without a file name and with folder 0, the collection is still found among the user's own.
    t_collection *renamed = collection_getnamedinvol(nullptr, 0, gensym("new"));
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(collection_searchtext(renamed), "drum");
    object_free(renamed);
    // The first notice comes from the write and the other two from the rename, which writes the
    // new file before it deletes the old one. A client thus hears of "new" before "old" goes.
    EXPECT_EQ(heard_, (std::vector<std::string>{"modified old", "modified new", "delete old"}));
    heard_.clear();
    EXPECT_EQ(collection_deletenamed(gensym("new")), 0);
    // The second delete finds nothing, answers -1 and sends no notice, and neither does the rename
    // of an unknown name. That is why one "delete new" is all that was heard.
    EXPECT_EQ(collection_deletenamed(gensym("new")), -1);
    EXPECT_EQ(collection_renamenamed(gensym("gone"), gensym("other")), -1);
    EXPECT_EQ(heard_, (std::vector<std::string>{"delete new"}));
}

TEST_F(Collections, NamesThatCannotNameAFileAreRefused)
{
    make_folder(user_folder());
    // This file really exists one level above the collections folder, so "../outside" would reach
    // it if the name were used as a path. The check at the end that it is still there depends on
    // this.
    make_file("documents/Vorl 9/outside.vorlcoll", query("outside", R"("x")"));
    const short folder = collection_userfolder(false);
    for (const char *name : {"../outside", "a/b", ".hidden", ""}) {
        t_collection *x = collection_new(gensym(name), COLLECTION_TYPE_FILELIST, 0, nullptr);
        // collection_new may itself refuse a name and give null, so the write is tried only on a
        // collection that was made. The lookup and the delete are tried for every name.
        if (x) {
            EXPECT_EQ(collection_write(x, folder), -1) << name;
            object_free(x);
        }
        EXPECT_EQ(collection_getnamedinvol(nullptr, folder, gensym(name)), nullptr) << name;
        EXPECT_EQ(collection_deletenamed(gensym(name)), -1) << name;
    }
    user_collection("fine", query("fine", R"("x")"));
    EXPECT_EQ(collection_renamenamed(gensym("fine"), gensym("../outside")), -1);
    // A name of 600 characters is refused as well, and after both failed renames the old file is
    // still in place.
    EXPECT_EQ(collection_renamenamed(gensym("fine"), gensym(std::string(600, 'n').c_str())), -1);
    EXPECT_TRUE(fs::exists(native("documents/Vorl 9/outside.vorlcoll")));
    EXPECT_TRUE(fs::exists(native(user_folder() + "/fine.vorlcoll")));
    // None of the refused calls may tell the clients anything.
    EXPECT_TRUE(heard_.empty());
}

TEST_F(Collections, TheNamesComeFromTheUserThenTheFactoryThenThePackages)
{
    // The user's folder is found whatever the case of its name.
    make_file("documents/Vorl 9/COLLECTIONS/mine.vorlcoll", query("mine", R"("x")"));
    // The name only contains the collection extension and ends in another, so it must not appear
    // among the names.
    make_file("documents/Vorl 9/COLLECTIONS/other type.vorlcoll.txt", "text");
    make_file("app/resources/interfaces/factory_content.json",
              R"({"collections":[{"name":"Factory","type":"container","contents":[)" + query("Loops", R"("loop")") +
                  "]}]}");
    make_file("documents/Vorl 9/Packages/Pack/collections/packed.vorlcoll", query("packed", R"("y")"));
    // The package folder was made after the fixture was prepared, so the package path is built
    // again to take it in.
    packages_path_build();
    // The names come in the order user, factory, packages, whatever places are asked for; 7 covers
    // all three. Flags of 0 name no place, which answers -1 and leaves the array empty.
    struct Case {
        long flags;
        std::vector<std::string> names;
        long answer;
    } cases[] = {
        {COLLECTION_FLAGS_USER | COLLECTION_FLAGS_PACKAGES, {"mine", "packed"}, 0},
        {COLLECTION_FLAGS_FACTORY, {"Factory/Loops"}, 0},
        {7, {"mine", "Factory/Loops", "packed"}, 0},
        {0, {}, -1},
    };
    for (const Case &c : cases) {
        _atomarray *names = atomarray_new(0, nullptr);
        EXPECT_EQ(collection_getallnames(names, c.flags), c.answer) << c.flags;
        EXPECT_EQ(symbol_texts(names), c.names) << c.flags;
        object_free(names);
    }
    t_collection *found = collection_findnamed(gensym("Factory/Loops"), 7);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(collection_searchtext(found), "loop");
    object_free(found);
    // A collection is looked for only in the places the flags name, so the same name is missed
    // among the user's and found among the packages'.
    EXPECT_EQ(collection_findnamed(gensym("packed"), COLLECTION_FLAGS_USER), nullptr);
    found = collection_findnamed(gensym("packed"), COLLECTION_FLAGS_PACKAGES);
    ASSERT_NE(found, nullptr);
    object_free(found);
    // All of them for the page: the packages' as containers named after their package.
    _dictionary *page = dictionary_new();
    // The answer is -1 here although the page is filled, so it does not mean that the dictionary
    // is empty.
    EXPECT_EQ(unibrowser_search_collection_getall(page), -1);
    object *packages = nullptr;
    ASSERT_EQ(dictionary_getatomarray(page, gensym("packages"), &packages), 0);
    long count = 0;
    atom *atoms = nullptr;
    atomarray_getatoms(reinterpret_cast<_atomarray *>(packages), &count, &atoms);
    ASSERT_EQ(count, 1);
    const char *name = nullptr;
    // The text belongs to the dictionary inside the page, so it may be read only until the page is
    // freed.
    dictionary_getstring(static_cast<_dictionary *>(atom_getobj(atoms)), gensym("name"), &name);
    EXPECT_STREQ(name, "Pack");
    for (const char *key : {"factory", "collections"})
        EXPECT_TRUE(dictionary_hasentry(page, gensym(key))) << key;
    object_free(page);
}

TEST_F(Collections, TheUpdateFromThePageWritesTheUsersCollectionsIntoAFolderMadeForThem)
{
    // No dictionary and an empty list both answer -1, and neither sends a notice, since the list
    // at the end holds only the two later writes.
    EXPECT_EQ(collection_updatefromdictionary(nullptr), -1);
    _dictionary *empty = parsed(R"({"collections":[]})");
    EXPECT_EQ(collection_updatefromdictionary(empty), -1);
    object_free(empty);
    // The list holds one collection of each type. The container gets neither a file nor a notice,
    // but does not make the update fail.
    _dictionary *d = parsed(
        R"({"collections":[)" + query("q", R"("drum")") +
        R"(,{"name":"f","type":"filelist","contents":["a.wav"]},{"name":"c","type":"container","contents":[]}]})");
    ASSERT_EQ(collection_updatefromdictionary(d), 0);
    object_free(d);
    // The test makes no collections folder itself, so these files also show that the update made
    // one, spelled "Collections".
    EXPECT_TRUE(fs::exists(native("documents/Vorl 9/Collections/q.vorlcoll")));
    EXPECT_TRUE(fs::exists(native("documents/Vorl 9/Collections/f.vorlcoll")));
    EXPECT_FALSE(fs::exists(native("documents/Vorl 9/Collections/c.vorlcoll")));
    // The notices follow the order of the list in the dictionary.
    EXPECT_EQ(heard_, (std::vector<std::string>{"modified q", "modified f"}));
}

}  // namespace
}  // namespace vorl::test

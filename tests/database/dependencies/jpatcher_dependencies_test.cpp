// A patcher's explicit dependencies (adding, matching, saving, restoring), the dependency cache its
// saved top-level dictionary carries, and the patcher's "dependency" message.
#include "database/dependencies/jpatcher_dependencies.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "database/dependencies/dependencies_fixture.h"
#include "kernel/base/fourcc.h"
#include "patcher/document/jpatcher_file.h"
#include "patcher/model/jpatcher.h"
#include "support/patcher/preference_override.h"
#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/fileformat.h"
#include "vorl/message.h"

namespace vorl::test {
namespace {

using vorl::fourcc;

// Exercises a patcher's explicit dependency entries, the arrays that saving derives from them and
// from the walk, and the message that prints them. patcher_of writes a patcher file and opens it,
// saved runs the saving code into a fresh dictionary, and array_of flattens one array of that
// dictionary into strings that can be compared with a literal list. The dictionaries made by saved
// are held in kept_ until TearDown, because the tests read a dictionary that lies inside them.
class PatcherDependencies : public DependencyFiles {
protected:
    object *patcher_of(const std::vector<std::string> &boxes, const std::string &extra = "",
                       const std::string &file = "top.vorlpat")
    {
        write(file, patcher_text(boxes, {}, extra));
        object *p = open(file);
        EXPECT_NE(p, nullptr);
        return p;
    }
    // The patcher's own dictionary as saving writes it, kept until the test ends.
    _dictionary *saved(object *p)
    {
        _dictionary *d = dictionary_new();
        // The dictionary handed back is looked up inside d, so d has to outlive this call and is
        // not freed here.
        kept_.push_back(d);
        jpatcher_appendtodictionary(reinterpret_cast<_jpatcher *>(p), d);
        // Stays null when there is no "patcher" entry; array_of accepts that null.
        object *inner = nullptr;
        dictionary_getdictionary(d, gensym("patcher"), &inner);
        return reinterpret_cast<_dictionary *>(inner);
    }
    // Each dictionary of the array as "name:type" (and the further keys it has, in order).
    static std::vector<std::string> array_of(_dictionary *d, const char *key)
    {
        std::vector<std::string> out;
        object *array = nullptr;
        long ac = 0;
        atom *av = nullptr;
        // The null test has to come first, ahead of the lookups in d. An array that is missing
        // answers "(none)", which keeps it apart from an array that is there but empty and answers
        // an empty list.
        if (!d || dictionary_getatomarray(d, gensym(key), &array) != 0 ||
            atomarray_getatoms(reinterpret_cast<_atomarray *>(array), &ac, &av) != 0)
            return {"(none)"};
        for (long i = 0; i < ac; ++i) {
            auto *entry = reinterpret_cast<_dictionary *>(atom_getobj(av + i));
            symbol *name = nullptr, *type = nullptr;
            dictionary_getsym(entry, gensym("name"), &name);
            dictionary_getsym(entry, gensym("type"), &type);
            // A question mark marks a key that is absent, while a type that is present but empty
            // leaves nothing after the colon, as in "notes.txt:".
            std::string text = std::string(name ? name->name : "?") + ":" + (type ? type->name : "?");
            // This list fixes the order of the words in the text, whatever order the dictionary
            // holds its keys in.
            for (const char *more : {"bootpath", "patcherrelativepath", "implicit"})
                if (dictionary_hasentry(entry, gensym(more)))
                    text += std::string(" ") + more;
            out.push_back(text);
        }
        return out;
    }
    void TearDown() override
    {
        // Freed before the base class takes down the rest of the fixture, including the documents
        // these were saved from.
        for (_dictionary *d : kept_)
            object_free(d);
        DependencyFiles::TearDown();
    }

private:
    std::vector<_dictionary *> kept_;
};

TEST_F(PatcherDependencies, AnExplicitEntryIsAddedOncePerNameAndType)
{
    object *p = patcher_of({});
    ASSERT_NE(p, nullptr);
    struct Case {
        const char *name;
        const char *type;  // empty: 0
        long answer;
        long count;
    };
    // The rows run on one patcher, so their counts build up. Type 0 matches any type when it is
    // asked for, but not when it is stored: a.txt with 0 is refused beside the TEXT entry, whereas
    // b with TEXT is added beside the b stored with 0, which brings the count from 3 to 4.
    const Case cases[] = {
        {"a.txt", "TEXT", 0, 1}, {"a.txt", "TEXT", -1, 1}, {"a.txt", "JSON", 0, 2},
        {"a.txt", "", -1, 2},  // a query of type 0 matches an entry of any type
        {"b", "", 0, 3},       {"b", "TEXT", 0, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.type);
        uint32_t code = 0;
        if (c.type[0])
            fileformat_cstrtofiletype(c.type, &code);
        const long type = static_cast<long>(code);
        EXPECT_EQ(jpatcher_adddependency(p, gensym(c.name), type), c.answer);
        EXPECT_EQ(jpatcher_getnumdependencies(p), c.count);
    }
    // Both start with values no entry has, so the checks show that the call wrote them. Index 2 is
    // the third entry added, b with type 0.
    symbol *name = gensym("x");
    long type = 7;
    EXPECT_EQ(jpatcher_getdependencyat(p, 2, &name, &type), 0);
    EXPECT_STREQ(name->name, "b");
    EXPECT_EQ(type, 0);
    // With four entries, index 4 is one past the end; the call fails and also resets both outputs,
    // so the earlier name does not linger in them.
    EXPECT_EQ(jpatcher_getdependencyat(p, 4, &name, &type), -1);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(jpatcher_getdependencyat(nullptr, 0, &name, &type), -1);
}

TEST_F(PatcherDependencies, ExplicitEntriesAreSavedRestoredAndClearedByADictionaryWithoutThem)
{
    object *p = patcher_of({}, R"("dependencies":[{"name":"lib","type":"fold"},{"name":"notes.txt","type":""},7])");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(jpatcher_getnumdependencies(p), 2) << "an element that is no dictionary is skipped";
    EXPECT_EQ(array_of(saved(p), "dependencies"), (std::vector<std::string>{"lib:fold", "notes.txt:"}));
    _dictionary *without = dictionary_new();
    // A dictionary without the key empties the list instead of leaving it as it was.
    jpatcher_restoredependencies(p, without);
    object_free(without);
    EXPECT_EQ(jpatcher_getnumdependencies(p), 0);
    // With no entries left the key itself is not written, as opposed to an empty array.
    EXPECT_EQ(array_of(saved(p), "dependencies"), (std::vector<std::string>{"(none)"}));
}

TEST_F(PatcherDependencies, TheCacheListsWhatTheTopPatcherNeedsInNameOrder)
{
    // These files have to exist before a patcher that names them is opened and walked.
    write("zeta.vorlpat", patcher_text({}));
    write("alpha.vorlpat", patcher_text({}));
    write("lib/b.txt", "text\n");
    struct Case {
        const char *name;
        long preference;
        std::vector<std::string> boxes;
        std::vector<std::string> cache;
    };
    // The second row gives its boxes as zeta, b.txt, alpha and expects alpha, b.txt, zeta, so the
    // order comes from the names. A file not found has an entry in the dependency list but none in
    // the cache. An empty cache is still written as an array; with the preference off there is
    // none.
    const Case cases[] = {
        {"an empty patcher writes an empty cache", 1, {}, {}},
        {"abstractions and files, sorted", 1, {"zeta", "depusage file 0 lib/b.txt", "alpha"},
         {"alpha.vorlpat:JSON bootpath patcherrelativepath implicit", "b.txt:TEXT bootpath patcherrelativepath implicit",
          "zeta.vorlpat:JSON bootpath patcherrelativepath implicit"}},
        {"a file not found is left out", 1, {"depusage filename 0 nowhere.txt"}, {}},
        {"with the preference off no cache is written", 0, {"zeta"}, {"(none)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so that it holds for this case's opening and saving.
        PreferenceOverride preference("savedependencies", c.preference);
        object *p = patcher_of(c.boxes);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(array_of(saved(p), "dependency_cache"), c.cache);
    }
}

TEST_F(PatcherDependencies, OnlyTheTopPatcherWritesACache)
{
    PreferenceOverride preference("savedependencies", 1);
    object *p = patcher_of({"p inner"});
    ASSERT_NE(p, nullptr);
    t_jbox *box = static_cast<t_jbox *>(linklist_getindex(reinterpret_cast<_jpatcher *>(p)->boxes, 0));
    object *inner = jbox_get_object(box);
    ASSERT_TRUE(inner && ispatcher(inner));
    _dictionary *d = dictionary_new();
    // The inner patcher is asked first, on the same dictionary. In the other order the top
    // patcher's array would already be there and the check for its absence would mean nothing.
    jpatcher_doappenddependencycachetodictionary(inner, d, 1);
    EXPECT_FALSE(dictionary_hasentry(d, gensym("dependency_cache")));
    jpatcher_doappenddependencycachetodictionary(p, d, 1);
    EXPECT_TRUE(dictionary_hasentry(d, gensym("dependency_cache")));
    object_free(d);
}

TEST_F(PatcherDependencies, ABoxsNonFactoryExternalIsCachedWhileImplicitExternalsAreOmitted)
{
    // A static initialised by a lambda runs once in the process, so the class is registered a
    // single time even if the test is repeated. The constructor looks the class up by name, since
    // a lambda turned into a plain function pointer can capture nothing.
    static const bool made = [] {
        vorlclass *c = class_new("depext", vorl::as_method(+[](symbol *, long, atom *) -> void * {
                                     return object_alloc(class_findbyname(gensym("box"), gensym("depext")));
                                 }),
                                 nullptr, sizeof(object), nullptr, AT_VARARGS, 0);
        class_register(gensym("box"), c);
        return true;
    }();
    (void)made;
    write("lib/b.txt", "text\n");
    class_setpath(class_findbyname(gensym("box"), gensym("depext")), folder("lib"));
    write("zeta.vorlpat", patcher_text({}));
    // The content is no real external; the suffix alone gets it listed with an external's type.
    write("other.qjo", "not really an external\n");
    object *p = patcher_of({"depext", "zeta", "depusage filename 0 other.qjo"});
    ASSERT_NE(p, nullptr);
    struct Case {
        long omitexternals;
        std::vector<std::string> cache;
    };
    // Both rows read the same patcher, so the argument alone makes the difference. other.qjo,
    // which a box merely reports, disappears with 1, while depext.qjo, which comes from the class
    // of a box, stays in both and carries none of the further keys.
    const Case cases[] = {
        {1, {"depext.qjo:iLaX", "zeta.vorlpat:JSON bootpath patcherrelativepath implicit"}},
        {0, {"depext.qjo:iLaX", "other.qjo:iLaX bootpath patcherrelativepath implicit",
             "zeta.vorlpat:JSON bootpath patcherrelativepath implicit"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.omitexternals);
        _dictionary *d = dictionary_new();
        jpatcher_doappenddependencycachetodictionary(p, d, c.omitexternals);
        EXPECT_EQ(array_of(d, "dependency_cache"), c.cache);
        object_free(d);
    }
    // The class stays registered after this test, whereas lib belongs to this test's folder, so
    // the class must not go on pointing at it.
    class_setpath(class_findbyname(gensym("box"), gensym("depext")), 0);
}

TEST_F(PatcherDependencies, AnEntryInsideACollectiveHasNoBootPath)
{
    write("zeta.vorlpat", patcher_text({}));
    object *p = patcher_of({"zeta"});
    ASSERT_NE(p, nullptr);
    t_dependencylist *list = jpatcher_getdependencylist(p);
    ASSERT_NE(list, nullptr);
    t_dependency *inside = dependency_new(gensym("packed.txt"), static_cast<long>(fourcc("TEXT")));
    inside->path = 12;  // a collective's volume
    // Put straight into the patcher's own list, which is the one the cache is written from, so no
    // real collective is needed. The test frees neither the list nor this entry.
    list->entries->push_back(inside);
    _dictionary *d = dictionary_new();
    jpatcher_doappenddependencycachetodictionary(p, d, 1);
    EXPECT_EQ(array_of(d, "dependency_cache"),
              (std::vector<std::string>{"packed.txt:TEXT implicit", "zeta.vorlpat:JSON bootpath patcherrelativepath implicit"}));
    object_free(d);
}

TEST_F(PatcherDependencies, TheDependencyMessage)
{
    object *p = patcher_of({}, R"("dependencies":[{"name":"notes.txt","type":"TEXT"}])");
    ASSERT_NE(p, nullptr);
    struct Case {
        const char *name;
        std::vector<atom> args;
        std::vector<std::string> posted;
    };
    auto sym_atom = [](const char *s) {
        atom a;
        atom_setsym(&a, gensym(s));
        return a;
    };
    auto long_atom = [](long n) {
        atom a;
        atom_setlong(&a, n);
        return a;
    };
    // dump prints the type as letters and dumpall as a number: TEXT is the bytes 54 45 58 54 in
    // hexadecimal, first letter highest, which makes 1413830740. The size is 0 because notes.txt
    // is never written to the folder. The rows with no expected lines also check that nothing is
    // posted.
    const Case cases[] = {
        {"dump", {sym_atom("dump")}, {"patcher dependencies:", "  notes.txt (TEXT)"}},
        {"dumpall", {sym_atom("dumpall")}, {"dependencies: 1 total\n", "  name=notes.txt\n", "    type=1413830740\n",
                                            "    flags=DEPENDENCY_FLAG_EXPLICIT\n", "(date)", "    diskfilesize=0\n",
                                            "    sources=[top.vorlpat]\n"}},
        {"not a symbol", {long_atom(3)}, {}},
        {"unknown", {sym_atom("frobnicate")}, {}},
        {"add changes nothing", {sym_atom("add"), sym_atom("more.txt")}, {}},
        {"addfolder changes nothing", {sym_atom("addfolder"), sym_atom("lib")}, {}},
        {"remove changes nothing", {sym_atom("remove"), sym_atom("notes.txt")}, {}},
        {"removeat changes nothing", {sym_atom("removeat"), long_atom(0)}, {}},
        {"clear changes nothing", {sym_atom("clear")}, {}},
        {"cleardependencylist", {sym_atom("cleardependencylist")}, {}},
        {"build with its dialog cancelled writes nothing",
         {sym_atom("build")},
         {"save dialog \"top\": no display to ask on, answered as cancelled"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the lines compared are those of its own message.
        clear_console();
        // The call takes a pointer to atoms it could change, and the case is const, so it gets a
        // copy.
        std::vector<atom> args = c.args;
        object_method_typed(p, gensym("dependency"), static_cast<long>(args.size()), args.data(), nullptr);
        std::vector<std::string> posted;
        for (const ConsoleLine &line : console())
            posted.push_back(line.text.starts_with("    diskfilemodtime=") ? "(date)" : line.text);
        EXPECT_EQ(posted, c.posted);
        // The cases share one patcher, so an entry added or removed by one of them would show here
        // at once.
        EXPECT_EQ(jpatcher_getnumdependencies(p), 1);
        EXPECT_FALSE(std::filesystem::exists(scratch_.path() / "top")) << "no collective was written";
    }
}

}  // namespace
}  // namespace vorl::test

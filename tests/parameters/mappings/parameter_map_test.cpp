// The mapping table of a top-level patcher: made on demand and kept in the patcher, mappings created,
// replaced, rewritten and deleted from their full dictionary form, saved in the patcher form with only
// the values that differ from their defaults, and replaced all at once from a saved form.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "kernel/object/object_test_support.h"
#include "map_fixture.h"
#include "parameters/mappings/parameter_map.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

// A patcher: its object extension and its top-level patcher (null for a top-level one).
struct Patcher {
    // The object header has to come first, because the tests cast between a plain object pointer
    // and this struct.
    object ob;
    // Objects stored with the patcher hang on this pointer, the mapping table among them; the
    // class registers its offset below.
    void *obex;
    object *toppatcher;
};

// Registers the test's patcher class on the first call and returns the same class afterwards. The
// object system must be up by then, since the shared symbols are used here; SetUp sees to that.
vorlclass *patcher_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("maptest_patcher", nullptr, nullptr, sizeof(Patcher), nullptr, 0);
        // Without this offset a lookup in the object extension could not find the pointer inside
        // the struct.
        class_obexoffset_set(made, offsetof(Patcher, obex));
        // The attribute lets code that does not know this struct read the top patcher by name.
        class_addattr(made, static_cast<object *>(attr_offset_new("toppatcher", _common_symbols->s_object, 0, nullptr,
                                                                  nullptr, offsetof(Patcher, toppatcher))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// A full-form mapping: source type, source name, parameter name, then "key value" pairs (a value with a
// dot is a float).
_dictionary *mapping(const char *srctype, const char *srcname, const char *dstname,
                     const std::vector<std::pair<const char *, std::string>> &values = {})
{
    // A null name leaves its entry out. The refusal cases use this for incomplete mappings, and
    // the saved form uses it where the type and parameter are keys of the nesting instead.
    _dictionary *d = dictionary_new();
    if (srctype)
        dictionary_appendsym(d, gensym("srctype"), gensym(srctype));
    if (srcname)
        dictionary_appendsym(d, gensym("srcname"), gensym(srcname));
    if (dstname)
        dictionary_appendsym(d, gensym("dstname"), gensym(dstname));
    for (const auto &[key, value] : values) {
        // "4" is stored as a whole number and "2." as a float, so a test can choose which kind the
        // table receives.
        if (value.find('.') != std::string::npos)
            dictionary_appendfloat(d, gensym(key), std::stod(value));
        else
            dictionary_appendlong(d, gensym(key), std::stol(value));
    }
    // The caller owns the result; passing it to create() hands it over to be freed.
    return d;
}

// Gives each test a top patcher and a subpatcher that share one table. The members are public
// because the cases in the refusal test reach them through a plain reference to this class.
class ParameterMap : public testing::Test {
public:
    void SetUp() override
    {
        vorl::test::objects_up();
        top = static_cast<object *>(object_alloc(patcher_class()));
        sub = static_cast<object *>(object_alloc(patcher_class()));
        // The link is set before the table is asked for; otherwise the subpatcher would count as a
        // top-level one and get a table of its own.
        reinterpret_cast<Patcher *>(sub)->toppatcher = top;
        ASSERT_EQ(parameter_map_initpatcher(sub), 0) << "a subpatcher's table is its top patcher's";
    }
    void TearDown() override
    {
        // The subpatcher goes first, while the top patcher it points to still exists.
        object_free(sub);
        object_free(top);
    }

    // The saved "parameter_map" of the top patcher, "" when it has none.
    std::string saved() const
    {
        // The table writes its entry into a fresh dictionary, which is turned into text and freed,
        // so calling this changes nothing in the table.
        _dictionary *d = dictionary_new();
        parameter_map_appendtodictionary(top, d);
        std::string text = vorl::test::map_dictionary_text(d);
        object_free(d);
        return text;
    }
    long create(_dictionary *m, object *patcher = nullptr)
    {
        // Goes to the top patcher unless another is named. The mapping is freed below whether it
        // was accepted or refused, so the table has to keep its own values and callers must not
        // use the dictionary again.
        const long answer = parameter_map_docreate_direct(patcher ? patcher : top, m);
        object_free(m);
        return answer;
    }

    object *top = nullptr;
    object *sub = nullptr;
};

TEST_F(ParameterMap, IsKeptInTheTopPatcherAndMadeOnlyOnce)
{
    object *table = nullptr;
    // The lookup answers 0 when the object is there, and anything else when it is not.
    ASSERT_EQ(object_obex_lookup(top, gensym("##parameter_maps##"), &table), 0);
    EXPECT_EQ(object_classname(table), gensym("_parameter_map"));
    // The table belongs to the top patcher although it was requested through the subpatcher.
    EXPECT_EQ(reinterpret_cast<_parameter_map *>(table)->patcher, top);
    EXPECT_EQ(parameter_map_initpatcher(top), 0);
    object *again = nullptr;
    object_obex_lookup(top, gensym("##parameter_maps##"), &again);
    // A second request succeeds without a new table, which would have lost the mappings in the
    // first.
    EXPECT_EQ(again, table);
    // The subpatcher holds no table itself, so a search for one has to start at the top patcher.
    EXPECT_NE(object_obex_lookup(sub, gensym("##parameter_maps##"), &again), 0);
    EXPECT_EQ(parameter_map_initpatcher(nullptr), -1);
}

TEST_F(ParameterMap, SavesEachSourceTypesMappingsWithTheValuesThatDifferFromTheirDefaults)
{
    EXPECT_EQ(saved(), "") << "no entry without mappings";
    ASSERT_EQ(create(mapping("midi", "CC 7 1", "volume")), 0);
    // A single changed value, so the saved text should show the flags and leave out all the other
    // optional values.
    ASSERT_EQ(create(mapping("key", "a", "volume", {{"flags", "1"}})), 0);
    // Sets each optional value but the flags away from its default. The entry called "toggle" here
    // is saved as "trigger", and the whole number 4 for the steps is saved as a float.
    ASSERT_EQ(create(mapping("midi", "CC 8 1", "pan",
                             {{"min", "0.25"}, {"zaz", "0.75"}, {"scale", "2."}, {"steps", "4"}, {"relative", "2"},
                              {"toggle", "1"}, {"pickup", "1"}, {"active", "0"}})),
              0);
    EXPECT_EQ(saved(), "parameter_map: {midi: {volume: {srcname: CC 7 1 min: 0. zaz: 1.} "
                       "pan: {srcname: CC 8 1 min: 0.25 zaz: 0.75 scale: 2. steps: 4. relative: 2 trigger: 1 "
                       "pickup: 1 active: 0}} key: {volume: {srcname: a min: 0. zaz: 1. flags: 1}}}");
}

TEST_F(ParameterMap, CreatingReplacesTheParametersMappingFromTheSameSourceTypeOnly)
{
    ASSERT_EQ(create(mapping("midi", "CC 7 1", "volume")), 0);
    ASSERT_EQ(create(mapping("key", "a", "volume")), 0);
    // A mapping is filed under its source type and parameter, not its source name. The new midi
    // source therefore takes the place of CC 7 1, while the key mapping of the same parameter
    // stays.
    ASSERT_EQ(create(mapping("midi", "CC 9 2", "volume"), sub), 0) << "through a subpatcher";
    EXPECT_EQ(saved(), "parameter_map: {midi: {volume: {srcname: CC 9 2 min: 0. zaz: 1.}} "
                       "key: {volume: {srcname: a min: 0. zaz: 1.}}}");
}

TEST_F(ParameterMap, RefusesWhatItCannotFile)
{
    struct Case {
        const char *what;
        // Tries the change and returns the table's answer; -1 means refused.
        std::function<long(ParameterMap &)> change;
    };
    const std::vector<Case> cases = {
        {"an unknown source type", [](ParameterMap &t) { return t.create(mapping("osc", "/a", "volume")); }},
        {"no source name", [](ParameterMap &t) { return t.create(mapping("midi", nullptr, "volume")); }},
        {"no parameter name", [](ParameterMap &t) { return t.create(mapping("midi", "CC 7 1", nullptr)); }},
        {"no source type", [](ParameterMap &t) { return t.create(mapping(nullptr, "CC 7 1", "volume")); }},
        {"no mapping", [](ParameterMap &t) { return parameter_map_docreate_direct(t.top, nullptr); }},
        {"a patcher without a table",
         [](ParameterMap &) {
             // This patcher is allocated but never given a table, unlike the fixture's two.
             object *other = static_cast<object *>(object_alloc(patcher_class()));
             _dictionary *m = mapping("midi", "CC 7 1", "volume");
             // Creating, deleting and updating must all answer -1. If one does not, the result
             // becomes 0 and fails the shared check at the end.
             const long answer = parameter_map_docreate_direct(other, m) == -1 &&
                                         parameter_map_dodelete_direct(other, m) == -1 &&
                                         parameter_map_doupdate_direct(other, m, m) == -1
                                     ? -1
                                     : 0;
             object_free(m);
             object_free(other);
             return answer;
         }},
        {"deleting what is not mapped",
         [](ParameterMap &t) {
             _dictionary *m = mapping("midi", "CC 7 1", "pan");
             const long answer = parameter_map_dodelete_direct(t.top, m);
             object_free(m);
             return answer;
         }},
        {"updating what is not mapped",
         [](ParameterMap &t) {
             _dictionary *m = mapping("midi", "CC 7 1", "pan");
             // One dictionary serves as old and new mapping, so the sole reason to refuse is that
             // "pan" has no mapping.
             const long answer = parameter_map_doupdate_direct(t.top, m, m);
             object_free(m);
             return answer;
         }},
    };
    // One real mapping is in place, so a refused call that still touched the table would show in
    // the text.
    ASSERT_EQ(create(mapping("midi", "CC 7 1", "volume")), 0);
    const std::string before = saved();
    for (const Case &c : cases) {
        EXPECT_EQ(c.change(*this), -1) << c.what;
        EXPECT_EQ(saved(), before) << c.what;
    }
}

TEST_F(ParameterMap, DeletingTheLastMappingOfASourceTypeRemovesTheType)
{
    ASSERT_EQ(create(mapping("midi", "CC 7 1", "volume")), 0);
    ASSERT_EQ(create(mapping("key", "a", "pan")), 0);
    // The source name does not match the stored one on purpose: deletion must go by source type
    // and parameter alone.
    _dictionary *m = mapping("midi", "whatever", "volume");
    EXPECT_EQ(parameter_map_dodelete_direct(sub, m), 0) << "named by source type and parameter";
    object_free(m);
    // The emptied midi type is gone from the text rather than left as an empty entry.
    EXPECT_EQ(saved(), "parameter_map: {key: {pan: {srcname: a min: 0. zaz: 1.}}}");
}

TEST_F(ParameterMap, AnUpdateRewritesTheStoredMappingsValues)
{
    ASSERT_EQ(create(mapping("midi", "CC 7 1", "volume", {{"active", "0"}})), 0);
    // The old mapping finds the stored one by type and parameter; the new one supplies the values.
    _dictionary *oldmap = mapping("midi", "CC 7 1", "volume");
    // Values left out here return to their defaults. The stored active 0 becomes 1 again and so
    // vanishes from the saved text, and the far end reads 1.
    _dictionary *newmap = mapping("midi", "CC 7 3", "volume", {{"min", "0.5"}, {"steps", "3."}});
    EXPECT_EQ(parameter_map_doupdate_direct(top, oldmap, newmap), 0);
    object_free(oldmap);
    object_free(newmap);
    EXPECT_EQ(saved(), "parameter_map: {midi: {volume: {srcname: CC 7 3 min: 0.5 zaz: 1. steps: 3.}}}")
        << "every value is the new mapping's, the steps read as a whole number";
}

TEST_F(ParameterMap, ASavedFormReplacesAllMappingsOnlyInTheTopPatcher)
{
    ASSERT_EQ(create(mapping("midi", "CC 7 1", "volume")), 0);
    // Builds a patcher dictionary, lets the given function fill it, loads it and frees it again,
    // returning the answer of the load.
    const auto load = [&](object *patcher, const std::function<void(_dictionary *)> &fill) {
        _dictionary *d = dictionary_new();
        fill(d);
        const long answer = parameter_map_fromdictionary_direct(patcher, d);
        object_free(d);
        return answer;
    };
    EXPECT_EQ(load(top, [](_dictionary *) {}), 0);
    EXPECT_EQ(saved(), "parameter_map: {midi: {volume: {srcname: CC 7 1 min: 0. zaz: 1.}}}")
        << "no entry keeps the mappings";
    const auto two = [](_dictionary *d) {
        // The saved form nests three levels: source type, then parameter, then the values. The
        // inner dictionaries pass to the ones they are put into, so load() frees just the
        // outermost.
        _dictionary *types = dictionary_new();
        _dictionary *key = dictionary_new();
        _dictionary *pan = mapping(nullptr, "p", nullptr, {{"zaz", "0.5"}});
        dictionary_appenddictionary(key, gensym("pan"), &pan->ob);
        // An entry that is no dictionary must be skipped without spoiling the mapping beside it.
        dictionary_appendlong(key, gensym("not a mapping"), 3);
        dictionary_appenddictionary(types, gensym("key"), &key->ob);
        dictionary_appenddictionary(d, gensym("parameter_map"), &types->ob);
    };
    // The form is the same one the top patcher accepts next, so the refusal is due to the patcher
    // alone.
    EXPECT_EQ(load(sub, two), -1) << "a subpatcher's saved form is not its table's";
    EXPECT_EQ(load(top, two), 0);
    EXPECT_EQ(saved(), "parameter_map: {key: {pan: {srcname: p min: 0. zaz: 0.5}}}");
    // An entry that is present but empty differs from a missing one: this clears the table, the
    // missing one above left it alone.
    EXPECT_EQ(load(top, [](_dictionary *d) { dictionary_appenddictionary(d, gensym("parameter_map"),
                                                                          &dictionary_new()->ob); }),
              0);
    EXPECT_EQ(saved(), "") << "an empty entry clears them";
    _dictionary *d = dictionary_new();
    // Saving follows the same rule as loading, so a subpatcher does not write out a second copy of
    // the table.
    EXPECT_EQ(parameter_map_appendtodictionary(sub, d), -1);
    object_free(d);
}

}  // namespace

// What a hub holder's saved patcher keeps of its parameters and gives back when it loads: the
// "parameters" entry (box paths in the saved text's byte order, names, order, overrides), nothing for a
// patcher without parameters, each stored entry handed out once, a re-created box in a paste-replace
// getting its placeholder's settings (and nothing outside it); and the value dictionaries and the
// host's state blob, which restore through the restore protocol.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../support/hub_fixture.h"
#include "../support/ptest.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "patcher/model/jpatcher.h"
#include "support/kernel/atoms_text.h"
#include "support/kernel/dictionary_keys.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jpatcher_edits.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::HubFixture;

// Saving and loading go through real patcher text here, while values and blobs are exchanged by
// messages to the hub.
class HubPersistence : public HubFixture {
protected:
    // The "parameters" entry of the patcher as saved, or null.
    _dictionary *saved_parameters(object *p)
    {
        // Saves the patcher to text and parses it again, so the tests see what a file would hold.
        // The result points into the parsed document and is null when the patcher saved no
        // parameters.
        _dictionary *document = parsed(saved(p));
        return vorl::test::dictionary_at(vorl::test::dictionary_at(document, "patcher"), "parameters");
    }
    static std::string atoms_under(_dictionary *d, const char *key)
    {
        long ac = 0;
        atom *av = nullptr;
        if (!d || dictionary_getatoms(d, gensym(key), &ac, &av) != 0)
            return "<none>";
        return vorl::test::atoms_text(ac, av);
    }
    // Asking takes the entry out of the hub's store, so a second call for the same path gives
    // null. The caller owns the array it gets, and also the overrides if it passed a place for
    // them.
    static _atomarray *cached(object *p, const char *path, _dictionary **overrides = nullptr)
    {
        return static_cast<_atomarray *>(
            object_method(hub_of(p), gensym("getcachedvalsforboxpath"), gensym(path), overrides));
    }
    // Frees the array after its text is made, so the result of cached can be passed straight in.
    // The array must not be used again afterwards.
    static std::string text_of(_atomarray *a)
    {
        long ac = 0;
        atom *av = nullptr;
        atomarray_getatoms(a, &ac, &av);
        std::string text = vorl::test::atoms_text(ac, av);
        object_free(a);
        return text;
    }
    static long send(object *p, const char *message, void *argument)
    {
        return reinterpret_cast<long>(object_method(hub_of(p), gensym(message), argument));
    }
};

TEST_F(HubPersistence, TheSavedEntryListsBoxPathsInByteOrderWithNamesAndOrder)
{
    // The boxes are given as 9, 10, 1, so the order expected below cannot come from the patcher.
    // Compared byte by byte, "obj-1" is a prefix of "obj-10" and comes first, and "obj-10"
    // precedes "obj-9".
    object *p = patcher_of(param_box("obj-9", "Nine") + "," + param_box("obj-10", "Ten") + "," +
                           param_box("obj-1", "Cutoff", R"(,"parameter_shortname":"Cut","parameter_order":2)") + "," +
                           plain_box("obj-2"));
    // The record owns its overrides.
    record(p, "obj-10")->overrides = dictionary_clone(parsed(R"({"zeta":1,"alpha":2})"));
    _dictionary *params = saved_parameters(p);
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(vorl::test::ordered_keys(params),
              (std::vector<std::string>{"obj-1", "obj-10", "obj-9", "parameterbanks", "parameter_overrides",
                                        "inherited_shortname"}));
    EXPECT_EQ(atoms_under(params, "obj-1"), "Cutoff Cut 2");
    // A box without a short name of its own saves its long name in that place, and an order that
    // was not given is saved as 0.
    EXPECT_EQ(atoms_under(params, "obj-9"), "Nine Nine 0");
    EXPECT_EQ(atoms_under(params, "inherited_shortname"), "1");
    _dictionary *overrides = vorl::test::dictionary_at(params, "parameter_overrides");
    EXPECT_EQ(vorl::test::ordered_keys(overrides), (std::vector<std::string>{"obj-10"}));
    EXPECT_EQ(vorl::test::ordered_keys(vorl::test::dictionary_at(overrides, "obj-10")),
              (std::vector<std::string>{"alpha", "zeta"}));

    // The same save without parameters must leave out both entries entirely, not write them empty.
    object *plain = patcher_of(plain_box("obj-1"));
    _dictionary *document = parsed(saved(plain));
    _dictionary *inner = vorl::test::dictionary_at(document, "patcher");
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(dictionary_hasentry(inner, gensym("parameters")));
    EXPECT_FALSE(dictionary_hasentry(inner, gensym("parameterbanks")));
}

TEST_F(HubPersistence, ALoadedPatcherGivesEachBoxItsSavedNamesAndOrderOnce)
{
    // The stored entry for obj-1 contradicts the box, which calls itself Other. The entry wins on
    // loading: the name becomes Cutoff and the order 4. Box obj-2 has no entry and keeps its own
    // name, and obj-7 names a box that is not in the patcher.
    const std::string text = R"({"patcher":{"boxes":[)" + param_box("obj-1", "Other") + "," +
                             param_box("obj-2", "Second") +
                             R"(],"parameters":{"obj-1":["Cutoff","Cut",4],"obj-7":["Gone","G",1],)"
                             R"("inherited_shortname":1}}})";
    object *p = from_text(text);
    ASSERT_NE(p, nullptr);
    _param_object *r = record(p, "obj-1");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->parameter_longname, gensym("Cutoff"));
    EXPECT_EQ(r->parameter_order, 4);
    // The short name is inherited: the registration gives the long name again.
    EXPECT_EQ(r->parameter_shortname, gensym("Cutoff"));
    EXPECT_EQ(record(p, "obj-2")->parameter_longname, gensym("Second"));
    // Claimed entries are gone; the unclaimed one waits, handed out once with an empty short name.
    EXPECT_EQ(cached(p, "obj-1"), nullptr);
    // The two spaces surround an empty short name: the stored "G" is dropped because the entry
    // says that short names are inherited.
    EXPECT_EQ(text_of(cached(p, "obj-7")), "Gone  1");
    EXPECT_EQ(cached(p, "obj-7"), nullptr);

    // A new stored dictionary replaces the old; without "inherited_shortname" the short name stays.
    _dictionary *d = parsed(R"({"obj-3":["Gain","Gn",0],"obj-4":5})");
    EXPECT_EQ(send(p, "restorefromdictionary", d), 0);
    EXPECT_EQ(text_of(cached(p, "obj-3")), "Gain Gn 0");
    EXPECT_EQ(text_of(cached(p, "obj-4")), "5");
    EXPECT_EQ(cached(p, "obj-3"), nullptr);
}

TEST_F(HubPersistence, APasteReplaceBringsBackThePlaceholdersSettingsAndNothingElseDoes)
{
    object *p = patcher_of(param_box("a", "Cutoff", R"(,"parameter_shortname":"Cut","parameter_order":3)"));
    // Name, short name, order, overrides and value are each given something other than a default,
    // so every part of the answer can be recognised below.
    _param_object *before = record(p, "a");
    before->overrides = dictionary_clone(parsed(R"({"parameter_mmax":50})"));
    object_attr_setfloat(object_of(p, "a"), gensym("valueof"), 64);
    object *controller = jpatcher_get_controller(p);
    atom box;
    atom_setobj(&box, jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(p), gensym("a")));
    // This transaction is called "replace", which is not the name the hub answers to. The removal
    // leaves a placeholder behind with the settings.
    jpatchercontroller_begintransaction(controller, "replace");
    ASSERT_EQ(jpatchercontroller_removeobjects(controller, 1, &box), 0);
    jpatchercontroller_endtransaction(controller);

    // Outside a load and a paste-replace, the placeholder keeps what it has.
    _dictionary *overrides = nullptr;
    EXPECT_EQ(cached(p, "a", &overrides), nullptr);
    EXPECT_EQ(overrides, nullptr);

    // The settings are handed out only while a transaction with this name is open. The answer is
    // fetched before the transaction ends and examined after it, which works because the caller
    // owns it.
    jpatchercontroller_begintransaction(controller, "Paste Replace");
    _atomarray *answer = cached(p, "a", &overrides);
    jpatchercontroller_endtransaction(controller);
    ASSERT_NE(answer, nullptr);
    long ac = 0;
    atom *av = nullptr;
    atomarray_getatoms(answer, &ac, &av);
    // The answer holds the long name, the short name, the order and, as the fourth atom, the value
    // in an array of its own, since a value can have several atoms.
    ASSERT_EQ(ac, 4);
    EXPECT_EQ(vorl::test::atoms_text(3, av), "Cutoff Cut 3");
    ASSERT_EQ(atom_gettype(&av[3]), AT_OBJECT);
    auto *value = static_cast<_atomarray *>(atom_getobj(&av[3]));
    long vc = 0;
    atom *vv = nullptr;
    atomarray_getatoms(value, &vc, &vv);
    EXPECT_EQ(vorl::test::atoms_text(vc, vv), "64.");
    ASSERT_NE(overrides, nullptr);
    EXPECT_EQ(vorl::test::ordered_keys(overrides), (std::vector<std::string>{"parameter_mmax"}));
    // The overrides are a separate object for the caller to free, apart from the answer.
    object_free(overrides);
    // The answer owns the value it holds.
    object_free(answer);
}

TEST_F(HubPersistence, ValueDictionariesSaveByLongNameAndRestoreThroughTheProtocol)
{
    const std::string initial = R"(,"parameter_initial_enable":1,"parameter_initial":[5])";
    object *p = patcher_of(param_box("a", "Alpha", initial) + "," + param_box("b", "Beta") + "," +
                           param_box("c", "Gamma", R"(,"parameter_invisible":1,"parameter_type":1)"));
    // Alpha is set to 8, away from its initial value 5, so the first case below can tell a return
    // to the initial value from a value left alone.
    object_attr_setfloat(object_of(p, "a"), gensym("valueof"), 8);
    object_attr_setfloat(object_of(p, "b"), gensym("valueof"), 9);
    object_attr_setfloat(object_of(p, "c"), gensym("valueof"), 3);

    _dictionary *saved = keep(dictionary_new());
    ASSERT_EQ(send(p, "getvaluedictionary", saved), 0);
    _dictionary *values = vorl::test::dictionary_at(saved, "parameter_values");
    ASSERT_NE(values, nullptr);
    // Gamma is stored only (parameter_invisible 1) and so it goes into the inner "blob"
    // dictionary, while Alpha and Beta are saved under their long names at the top.
    EXPECT_EQ(vorl::test::ordered_keys(values), (std::vector<std::string>{"Alpha", "Beta", "blob"}));
    EXPECT_EQ(atoms_under(values, "Beta"), "9.");
    EXPECT_EQ(atoms_under(vorl::test::dictionary_at(values, "blob"), "Gamma"), "3.");

    // The cases run in order on one patcher. In the first, Alpha falls back to its initial 5,
    // while Gamma, without an initial value, keeps 3. The third fails with -1 and must leave the
    // 1, 4 and 7 of the second.
    const struct {
        const char *what;
        const char *dictionary;
        double alpha, beta;
        long gamma;
        long result;
    } cases[] = {
        // A name the dictionary lacks takes its pre-restore value: the initial value, when it has one.
        {"one name", R"({"parameter_values":{"Beta":2.0}})", 5, 2, 3, 0},
        {"all names", R"({"parameter_values":{"Alpha":1.0,"Beta":4.0,"blob":{"Gamma":[7]}}})", 1, 4, 7, 0},
        {"no values", R"({"other":{}})", 1, 4, 7, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(send(p, "setvaluedictionary", parsed(c.dictionary)), c.result);
        EXPECT_DOUBLE_EQ(held(p, "a"), c.alpha);
        EXPECT_DOUBLE_EQ(held(p, "b"), c.beta);
        EXPECT_DOUBLE_EQ(held(p, "c"), static_cast<double>(c.gamma));
    }

    // The same through JSON text; a text that holds no dictionary changes nothing.
    char **json = nullptr;
    // The JSON comes back as a handle, a pointer to the text pointer, and the caller releases it
    // with sysmem_freehandle.
    ASSERT_EQ(send(p, "saveparamstojson", &json), 0);
    ASSERT_NE(json, nullptr);
    EXPECT_NE(std::strstr(*json, "\"Beta\""), nullptr) << *json;
    sysmem_freehandle(json);
    // This text has the names at the top level, without the "parameter_values" wrapper that
    // setvaluedictionary needs.
    EXPECT_EQ(send(p, "restoreparamsfromjson", const_cast<char *>(R"({"Beta":6.0})")), 0);
    EXPECT_DOUBLE_EQ(held(p, "b"), 6);
    // An array is valid JSON but not a dictionary, so the call answers -1 and Beta keeps 6.
    EXPECT_EQ(send(p, "restoreparamsfromjson", const_cast<char *>("[1, 2]")), -1);
    EXPECT_DOUBLE_EQ(held(p, "b"), 6);
}

TEST_F(HubPersistence, AStateBlobRoundsForWholeNumberParametersAndComesBackDuringARestore)
{
    const std::string stored = R"(,"parameter_invisible":1,"parameter_type":1,"parameter_mmin":-10,"parameter_mmax":10)";
    object *p = patcher_of(param_box("a", "Steps", stored) + "," +
                           param_box("b", "Level", R"(,"parameter_invisible":1)"));
    // Halves round away from zero for the int Steps: 2.5 gives 3 and -2.5 gives -3, while the
    // float Level keeps 2.5. The cases build on each other: a name that is missing keeps its
    // value, and a text where a number belongs gives Level 0.
    const struct {
        const char *blob;
        double steps, level;
    } cases[] = {
        {R"({"Steps":[2.5],"Level":[2.5]})", 3, 2.5},
        {R"({"Steps":[-2.5]})", -3, 2.5},
        {R"({"Level":"not a number"})", -3, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.blob);
        // The size here counts the terminating zero, while later calls pass the bare length. The
        // hub takes both.
        EXPECT_EQ(reinterpret_cast<long>(object_method(hub_of(p), gensym("setblob"), const_cast<char *>(c.blob),
                                                       reinterpret_cast<void *>(std::strlen(c.blob) + 1))),
                  0);
        EXPECT_DOUBLE_EQ(held(p, "a"), c.steps);
        EXPECT_DOUBLE_EQ(held(p, "b"), c.level);
    }
    // A block without a size, or with none, changes nothing.
    const char *unsized = R"({"Steps":[1]})";
    // With a size of 0 or below the text is not read, so Steps stays at the -3 of the last case.
    object_method(hub_of(p), gensym("setblob"), const_cast<char *>(unsized), reinterpret_cast<void *>(0L));
    object_method(hub_of(p), gensym("setblob"), const_cast<char *>(unsized), reinterpret_cast<void *>(-5L));
    EXPECT_DOUBLE_EQ(held(p, "a"), -3);

    char *block = nullptr;
    long size = 0;
    ASSERT_EQ(reinterpret_cast<long>(object_method(hub_of(p), gensym("getblob"), &block, &size)), 0);
    ASSERT_NE(block, nullptr);
    EXPECT_NE(std::strstr(block, "\"Steps\""), nullptr) << block;

    // During a restore the blob given is the blob handed back, and it applies at the end.
    const char *given = R"({"Steps":[4]})";
    // Between begin and end the blob is only stored. Steps still holds -3, and getblob returns the
    // given bytes with their exact size, without a terminator and without building a new blob from
    // the values.
    send(p, "beginrestore", nullptr);
    object_method(hub_of(p), gensym("setblob"), const_cast<char *>(given), reinterpret_cast<void *>(std::strlen(given)));
    EXPECT_DOUBLE_EQ(held(p, "a"), -3);
    ASSERT_EQ(reinterpret_cast<long>(object_method(hub_of(p), gensym("getblob"), &block, &size)), 0);
    EXPECT_EQ(std::string(block, static_cast<size_t>(size)), given);
    send(p, "endrestore", nullptr);
    EXPECT_DOUBLE_EQ(held(p, "a"), 4);
}

TEST_F(HubPersistence, AStateBlobIsMadeFromTheValuesTheRecordsKeptWithoutAskingTheirOwners)
{
    // One box for each treatment: a visible blob, a stored only number, an automated number, and a
    // blob that is hidden (parameter_invisible 2).
    object *p = patcher_of(param_box("a", "Label", R"(,"parameter_type":3)") + "," +
                           param_box("b", "Stored", R"(,"parameter_invisible":1,"parameter_mmax":10)") + "," +
                           param_box("c", "Level", R"(,"parameter_mmax":10)") + "," +
                           param_box("d", "Secret", R"(,"parameter_type":3,"parameter_invisible":2)"));
    ASSERT_NE(p, nullptr);
    // The getter gives the caller a copy of the kept atoms, which is freed here. Null atoms mean
    // that the record keeps nothing.
    const auto kept = [&](const char *id) {
        long ac = 0;
        atom *av = nullptr;
        param_object_parameter_getblobval(record(p, id), &ac, &av);
        std::string text = av ? vorl::test::atoms_text(ac, av) : "<none>";
        sysmem_freeptr(av);
        return text;
    };
    atom words[2];
    atom_setsym(&words[0], gensym("hello"));
    atom_setsym(&words[1], gensym("world"));
    object_attr_setvalueof(object_of(p, "a"), gensym("valueof"), 2, words);
    object_attr_setvalueof(object_of(p, "d"), gensym("valueof"), 2, words);
    object_attr_setfloat(object_of(p, "b"), gensym("valueof"), 7);
    object_attr_setfloat(object_of(p, "c"), gensym("valueof"), 3);
    // Only Label and Stored keep a copy. Level is automated, and Secret keeps nothing although its
    // type is blob, because it is hidden.
    const struct {
        const char *id, *kept;
    } cases[] = {{"a", "hello world"}, {"b", "7."}, {"c", "<none>"}, {"d", "<none>"}};
    for (const auto &c : cases)
        EXPECT_EQ(kept(c.id), c.kept) << c.id;

    // The blob carries the kept values even when an owner changed its atoms behind the record's back.
    auto *label = reinterpret_cast<vorl::test::PTest *>(object_of(p, "a"));
    // The atom is overwritten in the owner directly, past the attribute, so the record hears of no
    // change and its copy still says "hello world".
    atom_setsym(&label->held[0], gensym("behind"));
    label->held_count = 1;
    char *block = nullptr;
    long size = 0;
    ASSERT_EQ(reinterpret_cast<long>(object_method(hub_of(p), gensym("getblob"), &block, &size)), 0);
    ASSERT_NE(block, nullptr);
    const std::string blob(block, static_cast<size_t>(size));
    EXPECT_NE(blob.find("hello"), std::string::npos) << blob;
    EXPECT_EQ(blob.find("behind"), std::string::npos) << blob;
    EXPECT_EQ(blob.find("Secret"), std::string::npos) << blob;
    EXPECT_EQ(blob.find("Level"), std::string::npos) << blob;

    // A blob applied is kept as it is applied; a parameter made automated drops what it kept.
    const char *given = R"({"Label":["again"],"Stored":[4]})";
    object_method(hub_of(p), gensym("setblob"), const_cast<char *>(given),
                  reinterpret_cast<void *>(std::strlen(given)));
    EXPECT_EQ(kept("a"), "again");
    EXPECT_EQ(kept("b"), "4") << "the atoms as the blob gave them";
    // Once the parameter is automated, setting 5 must not bring a kept copy back either.
    object_attr_setlong(record(p, "b"), gensym("parameter_invisible"), 0);
    object_attr_setfloat(object_of(p, "b"), gensym("valueof"), 5);
    EXPECT_EQ(kept("b"), "<none>");
}

TEST_F(HubPersistence, AParameterAskingForNoCachedCopyGivesTheBlobWhatItsOwnerHoldsNow)
{
    object *p = patcher_of(param_box("a", "Label", R"(,"parameter_type":3)"));
    ASSERT_NE(p, nullptr);
    atom word;
    atom_setsym(&word, gensym("hello"));
    object_attr_setvalueof(object_of(p, "a"), gensym("valueof"), 1, &word);
    auto *label = reinterpret_cast<vorl::test::PTest *>(object_of(p, "a"));
    // The owner now holds "behind" while the record's copy still says "hello". That difference
    // shows where each blob below takes its value from.
    atom_setsym(&label->held[0], gensym("behind"));
    label->held_count = 1;
    // The bytes are copied into a string by their size at once, so one answer can be searched
    // after the hub has been asked again.
    const auto blob = [&] {
        char *block = nullptr;
        long size = 0;
        object_method(hub_of(p), gensym("getblob"), &block, &size);
        return block ? std::string(block, static_cast<size_t>(size)) : std::string("<none>");
    };
    EXPECT_NE(blob().find("hello"), std::string::npos) << "the kept value";
    // From here on making the blob asks the owner. The old copy must not appear in it, and the
    // owner's answer replaces that copy in the record.
    object_attr_setlong(record(p, "a"), gensym("parameter_noblobcache"), 1);
    const std::string asked = blob();
    EXPECT_NE(asked.find("behind"), std::string::npos) << asked;
    EXPECT_EQ(asked.find("hello"), std::string::npos) << asked;
    long ac = 0;
    atom *av = nullptr;
    param_object_parameter_getblobval(record(p, "a"), &ac, &av);
    EXPECT_EQ(av ? vorl::test::atoms_text(ac, av) : "<none>", "behind") << "what the owner gave is kept";
    sysmem_freeptr(av);
}

}  // namespace

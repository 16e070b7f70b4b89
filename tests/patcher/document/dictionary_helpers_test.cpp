// The pieces patcher dictionaries are assembled from: the "boxes" and "lines" arrays of chosen boxes
// and cords, entries left out or refused, the "appversion" records, temporary mark levels, and the save
// bangs that saving sends first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patcher/document/jpatcher_dictwrite.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_marks.h"
#include "patcher/model/jpatcher_versions.h"
#include "patcher/model/jpatchline_record.h"
#include "kernel/base/method_cast.h"
#include "support/patcher/save_fixture.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"
#include "vorl/retired.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::box_order;
using vorl::test::dictionary_at;
using vorl::test::entries;
using DictionaryHelpers = vorl::test::SaveFixture;

// Four boxes in a chain, 1 to 2 to 3 to 4, so a cord can be told apart by its source box alone.
constexpr const char *four_boxes = R"({"patcher":{"boxes":[
{"box":{"id":"obj-1","vorlclass":"newobj","text":"nosuch","numinlets":1,"numoutlets":1,"patching_rect":[0,0,50,22]}},
{"box":{"id":"obj-2","vorlclass":"newobj","text":"nosuch","numinlets":1,"numoutlets":1,"patching_rect":[0,40,50,22]}},
{"box":{"id":"obj-3","vorlclass":"newobj","text":"nosuch","numinlets":1,"numoutlets":1,"patching_rect":[0,80,50,22]}},
{"box":{"id":"obj-4","vorlclass":"newobj","text":"nosuch","numinlets":1,"numoutlets":1,"patching_rect":[0,120,50,22]}}],
"lines":[{"patchline":{"source":["obj-1",0],"destination":["obj-2",0]}},
{"patchline":{"source":["obj-2",0],"destination":["obj-3",0]}},
{"patchline":{"source":["obj-3",0],"destination":["obj-4",0]}}]}})";

_jpatcher *as_patcher(object *p) { return reinterpret_cast<_jpatcher *>(p); }

t_jbox *box_with_id(object *p, const char *id) { return jpatcher_getboxfromid(as_patcher(p), gensym(id)); }

// The cords of the patcher in cord-list order (newest first).
std::vector<object *> cords_of(object *p)
{
    std::vector<object *> cords;
    // The callback runs once per cord, with the vector passed through as its untyped argument. For
    // four_boxes the result is the cords leaving obj-3, obj-2 and obj-1, at indexes 0, 1 and 2.
    linklist_funall(as_patcher(p)->lines, [](void *cord, void *out) -> long {
        static_cast<std::vector<object *> *>(out)->push_back(static_cast<object *>(cord));
        return 0;
    }, &cords);
    return cords;
}

// A cord's "source" is a box id followed by an outlet number, and the id is returned. A null
// dictionary or an absent or empty entry gives "?", so a comparison fails readably instead of
// crashing.
std::string source_of(_dictionary *cord)
{
    long count = 0;
    atom *atoms = nullptr;
    return cord && dictionary_getatoms(cord, gensym("source"), &count, &atoms) == 0 && count > 0
               ? atom_getsym(atoms)->name
               : "?";
}

// Looks for the text anywhere within a console line of kind 3, so callers can pass just a part of
// the report.
bool bug_reported(const std::string &text)
{
    for (const auto &line : vorl::test::core_double().lines())
        if (line.kind == 3 && line.text.find(text) != std::string::npos)
            return true;
    return false;
}

// Boxes may be named by id symbol or by object, mixed freely. An id that matches no box, here
// obj-99, is passed over without failing the call.
TEST_F(DictionaryHelpers, ChosenBoxesAreWrittenOldestFirstWhateverTheOrderNamed)
{
    object *p = from_text(four_boxes);
    ASSERT_NE(p, nullptr);
    atom named[3];
    atom_setsym(named, gensym("obj-4"));
    atom_setobj(named + 1, box_with_id(p, "obj-2"));
    atom_setsym(named + 2, gensym("obj-99"));
    _dictionary *d = keep(dictionary_new());
    jpatcher_appendboxestodictionary(as_patcher(p), d, 3, named);
    EXPECT_EQ(box_order(d), (std::vector<std::string>{"obj-2", "obj-4"}));
    // The level it opened is closed again.
    EXPECT_EQ(as_patcher(p)->tempmark, 0);

    // Naming no boxes still writes a "boxes" entry, holding an empty array, so a reader finds the
    // key either way.
    _dictionary *none = keep(dictionary_new());
    jpatcher_appendboxestodictionary(as_patcher(p), none, 0, nullptr);
    EXPECT_TRUE(dictionary_hasentry(none, gensym("boxes")));
    EXPECT_TRUE(box_order(none).empty());
}

// Each open level has its own bit in a box's marks. The outer level marks obj-1 and obj-3; the
// call that collects obj-2 opens a second level and closes it again, so the outer bits must read
// as before.
TEST_F(DictionaryHelpers, MarksOfAnOuterLevelSurviveAnInnerCollection)
{
    object *p = from_text(four_boxes);
    ASSERT_NE(p, nullptr);
    _jpatcher *patcher = as_patcher(p);
    ASSERT_EQ(jpatcher_box_pushtemp(patcher), 0);
    // Starts the level with no box marked, so that only the two settemp calls below decide the
    // result.
    jpatcher_box_cleartemp(patcher);
    jpatcher_box_settemp(patcher, box_with_id(p, "obj-1"), 1);
    jpatcher_box_settemp(patcher, box_with_id(p, "obj-3"), 1);
    atom named;
    atom_setsym(&named, gensym("obj-2"));
    jpatcher_appendboxestodictionary(patcher, keep(dictionary_new()), 1, &named);
    for (const auto &[id, marked] : {std::pair{"obj-1", true}, {"obj-2", false}, {"obj-3", true}, {"obj-4", false}})
        EXPECT_EQ(jpatcher_box_checktemp(patcher, box_with_id(p, id)) != 0, marked) << id;
    _dictionary *marked_only = keep(dictionary_new());
    // With a last argument of 1 only boxes marked at the current level are written, so this has to
    // run before the level is popped.
    jpatcher_doappendboxestodictionary(patcher, marked_only, 1);
    EXPECT_EQ(box_order(marked_only), (std::vector<std::string>{"obj-1", "obj-3"}));
    jpatcher_box_poptemp(patcher);
    EXPECT_EQ(patcher->tempmark, 0);
}

TEST_F(DictionaryHelpers, MarkLevelsAreRefusedWhereTheyHaveNoBit)
{
    object *p = from_text(four_boxes);
    ASSERT_NE(p, nullptr);
    _jpatcher *patcher = as_patcher(p);
    atom named;
    atom_setsym(&named, gensym("obj-1"));
    // No level is open, so there is no bit to set: the call is reported as a bug and the box's
    // marks stay 0.
    jpatcher_box_marktemp(patcher, 1, &named);
    EXPECT_TRUE(bug_reported("jpatcher_box_marktemp: not inside jpatcher_box_pushtemp!"));
    EXPECT_EQ(box_with_id(p, "obj-1")->tempmarks, 0u);

    // Level n uses bit n - 1: the first push selects bit 0 and the 64th selects bit 63, the last
    // one in the word.
    for (int level = 1; level <= 64; ++level)
        ASSERT_EQ(jpatcher_box_pushtemp(patcher), 0) << level;
    // Compared as unsigned, because bit 63 is the sign bit of a signed 64-bit value.
    EXPECT_EQ(static_cast<uint64_t>(patcher->tempmark), uint64_t{1} << 63);
    jpatcher_box_marktemp(patcher, 1, &named);
    EXPECT_EQ(box_with_id(p, "obj-1")->tempmarks, uint64_t{1} << 63);
    // A 65th level would need a bit past the end of the word, so the push is refused with -1.
    // Nothing was opened, hence exactly 64 pops below bring tempmark back to 0.
    EXPECT_EQ(jpatcher_box_pushtemp(patcher), -1);
    EXPECT_TRUE(bug_reported("jpatcher_box_pushtemp"));
    for (int level = 1; level <= 64; ++level)
        jpatcher_box_poptemp(patcher);
    EXPECT_EQ(patcher->tempmark, 0);
}

TEST_F(DictionaryHelpers, ChosenCordsAreWrittenOldestFirst)
{
    object *p = from_text(four_boxes);
    ASSERT_NE(p, nullptr);
    const std::vector<object *> cords = cords_of(p);
    ASSERT_EQ(cords.size(), 3u);
    atom named[3];
    // cords[2] is the oldest cord, from obj-1, and cords[0] the newest, from obj-3. The cord from
    // obj-2 is not named and must not appear.
    atom_setobj(named, cords[2]);
    atom_setobj(named + 1, cords[0]);
    atom_setsym(named + 2, gensym("obj-1"));  // a symbol names no cord
    _dictionary *d = keep(dictionary_new());
    jpatcher_appendlinestodictionary(as_patcher(p), d, 3, named);
    std::vector<std::string> sources;
    for (_dictionary *cord : entries(d, "lines", "patchline"))
        sources.push_back(source_of(cord));
    EXPECT_EQ(sources, (std::vector<std::string>{"obj-1", "obj-3"}));
}

TEST_F(DictionaryHelpers, CordsToEntriesKeepTheirPlacesAndLeaveTheUnknownEmpty)
{
    object *p = from_text(four_boxes);
    ASSERT_NE(p, nullptr);
    const std::vector<object *> cords = cords_of(p);
    atom named[3];
    atom_setobj(named, cords[1]);
    // A number names no cord. Its slot in the output stays, with type AT_NONE, so output index i
    // still answers input index i.
    atom_setlong(named + 1, 7);
    atom_setobj(named + 2, cords[0]);
    atom *out = nullptr;
    ASSERT_EQ(jpatcher_linestodictionaries(as_patcher(p), 3, named, &out), 0);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(source_of(dictionary_at(static_cast<_dictionary *>(atom_getobj(out)), "patchline")), "obj-2");
    EXPECT_EQ(atom_gettype(out + 1), AT_NONE);
    EXPECT_EQ(source_of(dictionary_at(static_cast<_dictionary *>(atom_getobj(out + 2)), "patchline")), "obj-3");
    // The caller owns both the entry dictionaries and the array. The entries are freed first, as
    // the array holds the pointers to them.
    object_free(atom_getobj(out));
    object_free(atom_getobj(out + 2));
    sysmem_freeptr(out);

    // A null input array and a null output pointer are each refused with -1.
    EXPECT_EQ(jpatcher_linestodictionaries(as_patcher(p), 3, nullptr, &out), -1);
    EXPECT_EQ(jpatcher_linestodictionaries(as_patcher(p), 3, named, nullptr), -1);
}

std::vector<std::string> ids_of(const std::vector<atom> &atoms)
{
    std::vector<std::string> ids;
    for (const atom &a : atoms) {
        auto *box = static_cast<t_jbox *>(atom_getobj(&a));
        // A null object is written as "null", so its place in the sorted order can be checked like
        // a box's.
        ids.push_back(box ? box->id->name : "null");
    }
    return ids;
}

// All sorts get the same input order: obj-1, null, obj-2, obj-3, obj-4. Boxes with equal edges
// keep that order when ascending and reverse it when descending, while the null goes last in both
// directions.
TEST_F(DictionaryHelpers, BoxPositionSortsKeepOrReverseEqualEdgesAndPutNullsLast)
{
    object *p = from_text(R"({"patcher":{"boxes":[
{"box":{"id":"obj-1","vorlclass":"newobj","text":"nosuch","patching_rect":[10,30,50,22]}},
{"box":{"id":"obj-2","vorlclass":"newobj","text":"nosuch","patching_rect":[10,10,50,22]}},
{"box":{"id":"obj-3","vorlclass":"newobj","text":"nosuch","patching_rect":[5,20,50,22]}},
{"box":{"id":"obj-4","vorlclass":"newobj","text":"nosuch","patching_rect":[20,10,50,22]}}]}})");
    ASSERT_NE(p, nullptr);
    box_with_id(p, "obj-4")->presentation_rect.x = 1;
    using Sort = long (*)(_jpatcher *, symbol *, long, long, atom *);
    struct Case {
        Sort sort;
        const char *rect;
        long ascending;
        std::vector<std::string> expected;
    };
    // First row: the x values are 10, 10, 5 and 20 for obj-1 to obj-4, so obj-3 leads, obj-1 and
    // obj-2 tie in input order and obj-4 follows. The second row is the exact reverse, apart from
    // the null. In the third the y values are 30, 10, 20 and 10, so obj-2 and obj-4 tie for first.
    const Case cases[] = {
        {jpatcher_sortboxes_byxpos_sym, "patching_rect", 1, {"obj-3", "obj-1", "obj-2", "obj-4", "null"}},
        {jpatcher_sortboxes_byxpos_sym, "patching_rect", 0, {"obj-4", "obj-2", "obj-1", "obj-3", "null"}},
        {jpatcher_sortboxes_byypos_sym, "patching_rect", 1, {"obj-2", "obj-4", "obj-3", "obj-1", "null"}},
        // Only obj-4 has a presentation rectangle away from 0: the other three are equal and reversed.
        {jpatcher_sortboxes_byxpos_sym, "presentation_rect", 0, {"obj-4", "obj-3", "obj-2", "obj-1", "null"}},
    };
    for (const Case &c : cases) {
        // The sort rearranges the array in place, so it is rebuilt for each case.
        std::vector<atom> atoms(5);
        atom_setobj(&atoms[0], box_with_id(p, "obj-1"));
        // Put second on purpose, so the null has to move to end up last.
        atom_setobj(&atoms[1], nullptr);
        atom_setobj(&atoms[2], box_with_id(p, "obj-2"));
        atom_setobj(&atoms[3], box_with_id(p, "obj-3"));
        atom_setobj(&atoms[4], box_with_id(p, "obj-4"));
        EXPECT_EQ(c.sort(as_patcher(p), gensym(c.rect), c.ascending, 5, atoms.data()), 0);
        EXPECT_EQ(ids_of(atoms), c.expected) << c.rect << " " << c.ascending;
    }
    atom one;
    atom_setobj(&one, box_with_id(p, "obj-1"));
    // The general sort needs a comparison function and a patcher, and returns -1 without either. A
    // single atom with both present succeeds.
    EXPECT_EQ(jpatcher_sortboxes(as_patcher(p), 1, &one, nullptr), -1);
    EXPECT_EQ(jpatcher_sortboxes(nullptr, 1, &one, [](void *, void *) -> long { return 1; }), -1);
    EXPECT_EQ(jpatcher_sortboxes(as_patcher(p), 1, &one, [](void *, void *) -> long { return 0; }), 0);
}

TEST_F(DictionaryHelpers, CordsSortByTheirLeftmostEnd)
{
    object *p = from_text(four_boxes);
    ASSERT_NE(p, nullptr);
    std::vector<object *> cords = cords_of(p);
    ASSERT_EQ(cords.size(), 3u);
    std::vector<atom> atoms(cords.size());
    for (size_t i = 0; i < cords.size(); ++i)
        atom_setobj(&atoms[i], cords[i]);
    // Move the boxes so that the cord list's order (newest first) is the reverse of the x order.
    for (const auto &[id, x] : {std::pair{"obj-1", 300.0}, {"obj-2", 200.0}, {"obj-3", 100.0}, {"obj-4", 0.0}}) {
        atom rect[4];
        t_jbox *box = box_with_id(p, id);
        atom_setfloat(rect, x);
        atom_setfloat(rect + 1, box->patching_rect.y);
        atom_setfloat(rect + 2, box->patching_rect.width);
        atom_setfloat(rect + 3, box->patching_rect.height);
        // The attribute takes the whole rectangle, so y, width and height are passed back
        // unchanged and only x moves.
        object_attr_setvalueof(box, gensym("patching_rect"), 4, rect);
    }
    ASSERT_EQ(jpatcher_sortlines(as_patcher(p), 3, atoms.data()), 0);
    std::vector<std::string> sources;
    for (const atom &a : atoms)
        sources.push_back(static_cast<_jpatchline *>(atom_getobj(&a))->box1->id->name);
    // By the boxes' left edges, the cord from obj-3 runs between 100 and 0, the one from obj-2
    // between 200 and 100, and the one from obj-1 between 300 and 200.
    EXPECT_EQ(sources, (std::vector<std::string>{"obj-3", "obj-2", "obj-1"}));
}

// An object whose "appendtodictionary" writes nothing.
struct silent {
    object ob;
};

void silent_append(silent *, _dictionary *) {}

// The class is built once, on first use, and never registered: the object is allocated straight
// from the class pointer. The caller owns the result and frees it.
object *new_silent()
{
    static vorlclass *c = [] {
        vorlclass *made = class_new("silentwriter", nullptr, nullptr, sizeof(silent), nullptr, 0);
        class_addmethod(made, vorl::as_method(silent_append), "appendtodictionary", AT_DIRECT, 0);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

TEST_F(DictionaryHelpers, EntriesThatWriteNothingOrFindNoRoomAreLeftOut)
{
    object *p = from_text(four_boxes);
    ASSERT_NE(p, nullptr);
    atom room[1];
    // Filled in order: the patcher, the key each entry is wrapped in, the number of entries so
    // far, the array and its capacity, here a single slot.
    jpatcher_collection c{as_patcher(p), gensym("box"), 0, room, 1};
    object *quiet = new_silent();
    jpatcher_appendobjtoatomarray(quiet, &c);
    // The object added nothing to its dictionary, so no slot is used up and the one place is still
    // free for obj-1.
    EXPECT_EQ(c.count, 0);
    object_free(quiet);

    jpatcher_appendobjtoatomarray(&box_with_id(p, "obj-1")->b_ob, &c);
    ASSERT_EQ(c.count, 1);
    jpatcher_appendobjtoatomarray(&box_with_id(p, "obj-2")->b_ob, &c);
    // The array is full: the count stays at 1, a bug is reported, and the entry already stored for
    // obj-1 is left as it was, which the id check below confirms.
    EXPECT_EQ(c.count, 1);
    EXPECT_TRUE(bug_reported("jpatcher_appendobjtoatomarray: overflow"));
    _dictionary *entry = static_cast<_dictionary *>(atom_getobj(room));
    symbol *id = nullptr;
    dictionary_getsym(dictionary_at(entry, "box"), gensym("id"), &id);
    EXPECT_EQ(id, gensym("obj-1"));
    // The array lives on the stack, but the entry in it is a dictionary that the test has to free.
    object_free(entry);
}

TEST_F(DictionaryHelpers, VersionRecordsComeFromTheVersionWordOrTheFallback)
{
    // The version word is shared by the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const short version = vorlversion();
    // Each hex digit is one part of the version: 0x905 reads as major 9, minor 0, revision 5.
    vorlversion_set(0x905);
    _dictionary *d = keep(dictionary_new());
    ASSERT_EQ(jpatcher_appendappversiontodictionary(d), 0);
    EXPECT_EQ(jpatcher_appendappversiontodictionary(nullptr), -1);
    _dictionary *written = dictionary_at(d, "appversion");
    // The fallback is a fixed record, 5.0.0 on x86 without "modernui", and does not follow the
    // version word set above.
    _dictionary *fallback = keep(jpatcher_fallback_version());
    struct Case {
        _dictionary *record;
        const char *key;
        long value;
    };
    for (const Case &c : {Case{written, "major", 9}, Case{written, "minor", 0}, Case{written, "revision", 5},
                          Case{written, "modernui", 1}, Case{fallback, "major", 5}, Case{fallback, "minor", 0},
                          Case{fallback, "revision", 0}}) {
        // Starts at -1 because 0 is a valid expected value; an entry that was not read cannot then
        // pass as a minor version of 0.
        long value = -1;
        EXPECT_EQ(dictionary_getlong(c.record, gensym(c.key), &value), 0) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
    }
    symbol *architecture = nullptr;
    dictionary_getsym(written, gensym("architecture"), &architecture);
    EXPECT_EQ(architecture, gensym("x64"));
    dictionary_getsym(fallback, gensym("architecture"), &architecture);
    EXPECT_EQ(architecture, gensym("x86"));
    EXPECT_FALSE(dictionary_hasentry(fallback, gensym("modernui")));

    // The major version of the dictionary being loaded, else the application's own.
    EXPECT_EQ(jpatcher_dictionary_version(), 9);
    _dictionary *old = parsed(R"({"appversion":{"major":5,"minor":1}})");
    {
        // Makes the dictionary count as the one being loaded for as long as this object is in
        // scope, hence the inner blocks.
        const vorl::patcher::LoadingDictionary loading(old);
        EXPECT_EQ(jpatcher_dictionary_version(), 5);
        // The record being loaded has no "modernui" entry, which gives 0.
        EXPECT_EQ(jpatcher_dictionary_modernui(nullptr), 0);
    }
    {
        const vorl::patcher::LoadingDictionary loading(parsed(R"({"fileversion":1})"));
        // A dictionary without an "appversion" record yields the application's own 9, not the 5 of
        // the fallback record.
        EXPECT_EQ(jpatcher_dictionary_version(), 9);
    }
    vorlversion_set(version);
}

// A box object that records its save bang under its first argument; as "savebangholder" it also
// holds a patcher of its own with one "savebangprobe inner" box, as a subpatcher.
struct probe {
    object ob;
    symbol *name;
    // Owned by the probe and freed with it; null in a plain "savebangprobe".
    object *held;
};

std::vector<std::string> &savebangs()
{
    // One log for all probes, at whatever depth they sit, so the order of entries is the order in
    // which the bangs arrived.
    static std::vector<std::string> log;
    return log;
}

void probe_savebang(probe *x) { savebangs().push_back(x->name->name); }

// Only index 0 can give a patcher. A plain probe holds null and so answers null to any index.
object *probe_subpatcher(probe *x, long index, void *) { return index == 0 ? x->held : nullptr; }

void probe_free(probe *x)
{
    if (x->held)
        object_free(x->held);
}

void *probe_new(symbol *class_name, long argc, atom *argv)
{
    // Both classes share this constructor; the name the box was typed with selects the class to
    // allocate.
    auto *x = static_cast<probe *>(object_alloc(class_findbyname(_common_symbols->s_box, class_name)));
    if (!x)
        return nullptr;
    x->name = argc > 0 && atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : gensym("?");
    // Cleared before the holder branch, so that probe_free sees either null or a patcher.
    x->held = nullptr;
    if (class_name == gensym("savebangholder")) {
        // The inner box is a plain probe, not a holder, so loading it does not start another round
        // of nesting.
        const std::string inner = R"({"patcher":{"boxes":[{"box":{"id":"obj-1","vorlclass":"newobj",)"
                                  R"("text":"savebangprobe inner","patching_rect":[0,0,50,22]}}]}})";
        x->held = lowload_jpatcher_frombuffer(inner.c_str(), static_cast<long>(inner.size()));
    }
    return x;
}

void register_probes()
{
    // The static's initialiser runs once per process, so repeated calls register nothing twice. It
    // has to run before a patcher naming these classes is loaded.
    static const bool registered = [] {
        for (const char *name : {"savebangprobe", "savebangholder"}) {
            vorlclass *c = class_new(name, vorl::as_method(probe_new), vorl::as_method(probe_free), sizeof(probe), nullptr,
                                     AT_VARARGS, 0);
            class_addmethod(c, vorl::as_method(probe_savebang), "savebang", 0);
            class_addmethod(c, vorl::as_method(probe_subpatcher), "subpatcher", AT_DIRECT, 0);
            class_register(_common_symbols->s_box, c);
        }
        return true;
    }();
    (void)registered;
}

TEST_F(DictionaryHelpers, SaveBangsReachSubpatchersBeforeTheirHolders)
{
    register_probes();
    object *p = from_text(R"({"patcher":{"boxes":[
{"box":{"id":"obj-1","vorlclass":"newobj","text":"savebangprobe top-old","patching_rect":[0,0,50,22]}},
{"box":{"id":"obj-2","vorlclass":"newobj","text":"savebangholder holder","patching_rect":[0,40,50,22]}},
{"box":{"id":"obj-3","vorlclass":"newobj","text":"savebangprobe top-new","patching_rect":[0,80,50,22]}}]}})");
    ASSERT_NE(p, nullptr);
    // Emptied after loading, so the log holds only what the save below sends.
    savebangs().clear();
    EXPECT_FALSE(saved(p).empty());
    // The subpatcher's boxes first; then the patcher's own in box-list order (newest first).
    EXPECT_EQ(savebangs(), (std::vector<std::string>{"inner", "top-new", "holder", "top-old"}));
}

}  // namespace

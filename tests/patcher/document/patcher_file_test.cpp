// Patcher dictionaries: what writing a patcher produces, in which order, and how reading one back
// rebuilds the patcher, its boxes (placeholders for classes that cannot be made) and its cords, with
// pasted ids that clash renamed and cords following them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "patcher/document/jpatcher_file.h"
#include "patcher/editing/jpatcher_paste.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatchline_record.h"
#include "patcher/support/font_support.h"
#include "patcher/support/patcher_file_support.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::box_ids;
using vorl::test::document;
using vorl::test::free_patcher;
using vorl::test::make_box;
using vorl::test::make_patcher;

class PatcherFileTest : public vorl::test::PatcherFileFixture {
protected:
    // The "patcher" dictionary that writing the patcher produces.
    _dictionary *written(_jpatcher *p)
    {
        // The writer adds a "patcher" entry to the dictionary it is given, so the result is
        // unwrapped once. The outer dictionary goes to keep, and the tests free neither of the
        // two.
        _dictionary *d = keep(dictionary_new());
        EXPECT_EQ(jpatcher_appendtodictionary(p, d), 0);
        object *inner = nullptr;
        dictionary_getdictionary(d, gensym("patcher"), &inner);
        return reinterpret_cast<_dictionary *>(inner);
    }
};

long get_long(_dictionary *d, const char *key, long fallback = -99)
{
    // The value stays at the fallback when the key is missing. The default of -99 is a number no
    // test stores, so comparing with it checks that an entry was not written.
    long value = fallback;
    dictionary_getlong(d, gensym(key), &value);
    return value;
}

_dictionary *get_dictionary(_dictionary *d, const char *key)
{
    // Starts as null so that a missing entry can be told from a found one; callers assert on it
    // before they look inside.
    object *inner = nullptr;
    dictionary_getdictionary(d, gensym(key), &inner);
    return reinterpret_cast<_dictionary *>(inner);
}

std::vector<double> get_numbers(_dictionary *d, const char *key)
{
    long count = 0;
    atom *atoms = nullptr;
    // The values are copied out and the atoms are left alone. A missing key gives an empty vector,
    // which then fails the comparison in the test.
    std::vector<double> numbers;
    if (dictionary_getatoms(d, gensym(key), &count, &atoms) == 0)
        for (long i = 0; i < count; ++i)
            numbers.push_back(atom_getfloat(atoms + i));
    return numbers;
}

// The element dictionaries of an array entry, each unwrapped from its {"box": ...} or {"patchline": ...}.
std::vector<_dictionary *> elements(_dictionary *d, const char *key, const char *wrapper)
{
    // The elements are taken to be dictionaries without a check, which holds for what the writer
    // produces. One lacking the wrapper key gives a null in the result rather than being skipped,
    // so the count still matches the array.
    long count = 0;
    atom *atoms = nullptr;
    std::vector<_dictionary *> found;
    if (dictionary_getatoms(d, gensym(key), &count, &atoms) == 0)
        for (long i = 0; i < count; ++i)
            found.push_back(get_dictionary(static_cast<_dictionary *>(atom_getobj(atoms + i)), wrapper));
    return found;
}

std::string id_of(_dictionary *box)
{
    // A box without an id gives an empty string, so a comparison of id lists shows the gap instead
    // of following a null symbol.
    symbol *id = nullptr;
    dictionary_getsym(box, gensym("id"), &id);
    return id ? id->name : "";
}

std::vector<std::string> keys_of(_dictionary *d)
{
    // The order of the keys is what the tests compare. The names are copied before the key array
    // is handed back, since it may not be used after that.
    long count = 0;
    symbol **keys = nullptr;
    std::vector<std::string> names;
    if (dictionary_getkeys_ordered(d, &count, &keys) == 0 && keys) {
        for (long i = 0; i < count; ++i)
            names.emplace_back(keys[i]->name);
        dictionary_freekeys(d, count, keys);
    }
    return names;
}

// The "appversion" record: its keys in order and its values.
void expect_version(_dictionary *version, std::vector<std::string> keys, long major, long minor, long revision,
                    const char *architecture)
{
    // In a helper an ASSERT leaves only the helper: the calling test goes on with its own checks
    // after a missing version.
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(keys_of(version), keys);
    EXPECT_EQ(get_long(version, "major"), major);
    EXPECT_EQ(get_long(version, "minor"), minor);
    EXPECT_EQ(get_long(version, "revision"), revision);
    symbol *given = nullptr;
    dictionary_getsym(version, gensym("architecture"), &given);
    // gensym gives one symbol per string, so comparing the pointers compares the names.
    EXPECT_EQ(given, gensym(architecture));
}

_jpatcher *inner_patcher(_jpatcher *p, const char *id)
{
    // The id must belong to a "testsubbox" of this patcher: the cast is unchecked, and an unknown
    // id would give a null box to read from.
    return reinterpret_cast<vorl::test::subpatcher_box *>(jpatcher_getboxfromid(p, gensym(id)))->inner;
}

_jpatchline *connect(_jpatcher *p, t_jbox *from, long outlet, t_jbox *to, long inlet)
{
    // The cord's constructor takes its arguments by position: patcher, source box, outlet,
    // destination box, inlet. Outlets and inlets count from 0.
    atom av[5];
    atom_setobj(av, p);
    atom_setobj(av + 1, from);
    atom_setlong(av + 2, outlet);
    atom_setobj(av + 3, to);
    atom_setlong(av + 4, inlet);
    return reinterpret_cast<_jpatchline *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatchline, 5, av));
}

TEST_F(PatcherFileTest, WritingGivesTheVersionsAndTheBoxesOldestFirstAndReadingRestoresTheirOrder)
{
    _jpatcher *p = make_patcher();
    // No ids are given, so the patcher hands out obj-1, obj-2 and obj-3 in the order the boxes are
    // made.
    t_jbox *a = &make_box(p, "testbox", "@patching_rect 10 10 40 20")->box;
    t_jbox *b = &make_box(p, "testbox", "@patching_rect 10 60 40 20")->box;
    make_box(p, "testbox", "@patching_rect 10 110 40 20");
    ASSERT_NE(connect(p, a, 0, b, 0), nullptr);
    _dictionary *d = written(p);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(get_long(d, "fileversion"), 1);
    _dictionary *version = get_dictionary(d, "appversion");
    expect_version(version, {"major", "minor", "revision", "architecture", "modernui"}, 9, 0, 5, "x64");
    EXPECT_EQ(get_long(version, "modernui"), 1);
    const std::vector<std::string> keys = keys_of(d);
    const std::vector<std::string> framing{"fileversion", "appversion", "classnamespace", "rect"};
    // Only the first four keys and the last are fixed here; the settings test further down
    // compares a complete key list.
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 4), framing);
    EXPECT_EQ(keys.back(), "originid");
    std::vector<std::string> written_ids;
    for (_dictionary *box : elements(d, "boxes", "box"))
        written_ids.push_back(id_of(box));
    EXPECT_EQ(written_ids, (std::vector<std::string>{"obj-1", "obj-2", "obj-3"})) << "oldest first";
    const std::vector<_dictionary *> cords = elements(d, "lines", "patchline");
    ASSERT_EQ(cords.size(), 1u);
    // The two entries are the box id and the inlet. The id is no number, but get_numbers adds an
    // element for every atom, so the size is right even though the first value means nothing.
    EXPECT_EQ(get_numbers(cords[0], "destination").size(), 2u);

    // Written a second time because d is already the inner dictionary, while reading starts from
    // the document that holds the "patcher" entry.
    _dictionary *again = keep(dictionary_new());
    jpatcher_appendtodictionary(p, again);
    atom a_doc;
    atom_setobj(&a_doc, again);
    _jpatcher *q = make_patcher({a_doc});
    // The box list runs newest first and the file oldest first. Reading must therefore put each
    // box in front of the one before: obj-1, obj-2, obj-3 in the file end as obj-3, obj-2, obj-1
    // in the list.
    EXPECT_EQ(box_ids(q), box_ids(p)) << "the box list reads back in the same order";
    ASSERT_EQ(linklist_getsize(q->lines), 1);
    auto *cord = static_cast<_jpatchline *>(linklist_getindex(q->lines, 0));
    EXPECT_EQ(cord->box1->id, gensym("obj-1"));
    EXPECT_EQ(cord->box2->id, gensym("obj-2"));
    free_patcher(q);
    free_patcher(p);
}

struct GridCase {
    const char *name;
    long stored;  // -1: absent
    // The expected state of both switches, which also decides whether the entries are written at
    // all.
    char on;
};

class GridOnOpenTest : public PatcherFileTest, public testing::WithParamInterface<GridCase> {};

TEST_P(GridOnOpenTest, OnlyTwoSwitchesTheGridOnAndSavingWritesTwo)
{
    const GridCase &k = GetParam();
    // A negative value leaves both entries out of the document instead of storing -1.
    const std::string json = k.stored < 0 ? std::string(R"({"patcher":{"boxes":[]}})")
                                          : R"({"patcher":{"gridonopen":)" + std::to_string(k.stored) +
                                                R"(,"gridsnaponopen":)" + std::to_string(k.stored) + R"(}})";
    _jpatcher *p = loaded(json.c_str());
    EXPECT_EQ(p->gridonopen, k.on);
    EXPECT_EQ(p->gridsnaponopen, k.on);
    _dictionary *d = written(p);
    // A grid that is off writes no entry, so the lookup returns its fallback of -99; one that is
    // on is written as 2, never as 1, because 1 would read back as off.
    EXPECT_EQ(get_long(d, "gridonopen"), k.on ? 2 : -99);
    EXPECT_EQ(get_long(d, "gridsnaponopen"), k.on ? 2 : -99);
    free_patcher(p);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridOnOpenTest,
                         testing::Values(GridCase{"Absent", -1, 0}, GridCase{"Zero", 0, 0}, GridCase{"One", 1, 0},
                                         GridCase{"Two", 2, 1}),
                         vorl::test::CaseName());

struct RectCase {
    const char *name;
    // Set directly as the patcher's open rectangle; the two flags below say which keys writing
    // must then produce.
    t_rect open;
    bool rect;
    bool openrect;
};

class OpenRectTest : public PatcherFileTest, public testing::WithParamInterface<RectCase> {};

// Position and size count as two halves. "openrect" is written when either half is set, "rect"
// when either half is all zero and the default is still needed for it. {0, 0, 400, 300} has one of
// each and gives both keys.
TEST_P(OpenRectTest, WritesRectOpenrectOrBoth)
{
    const RectCase &k = GetParam();
    _jpatcher *p = make_patcher();
    p->openrect = k.open;
    _dictionary *d = written(p);
    EXPECT_EQ(dictionary_hasentry(d, gensym("rect")) != 0, k.rect);
    EXPECT_EQ(dictionary_hasentry(d, gensym("openrect")) != 0, k.openrect);
    if (k.rect) {
        // The "rect" entry holds the patcher's default rectangle, not a part of the open one.
        EXPECT_EQ(get_numbers(d, "rect"), (std::vector<double>{p->defrect.x, p->defrect.y, p->defrect.width,
                                                                p->defrect.height}));
    }
    if (k.openrect) {
        EXPECT_EQ(get_numbers(d, "openrect"), (std::vector<double>{k.open.x, k.open.y, k.open.width, k.open.height}));
    }
    free_patcher(p);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenRectTest,
                         testing::Values(RectCase{"AllZero", {0, 0, 0, 0}, true, false},
                                         RectCase{"AllSet", {10, 20, 400, 300}, false, true},
                                         RectCase{"SizeOnly", {0, 0, 400, 300}, true, true},
                                         RectCase{"PositionOnly", {10, 20, 0, 0}, true, true}),
                         vorl::test::CaseName());

TEST_F(PatcherFileTest, TheOpenRectangleReplacesWhatItGivesOfTheDefaultRectangle)
{
    // The position of "openrect" is 0, 0 and so gives nothing: 1, 2 stays from "rect", while the
    // size becomes 500 by 400. The second document is the reverse, with a position but no size.
    _jpatcher *p = loaded(R"({"patcher":{"rect":[1,2,300,200],"openrect":[0,0,500,400]}})");
    EXPECT_EQ(p->defrect.x, 1);
    EXPECT_EQ(p->defrect.y, 2);
    EXPECT_EQ(p->defrect.width, 500);
    EXPECT_EQ(p->defrect.height, 400);
    free_patcher(p);
    p = loaded(R"({"patcher":{"rect":[1,2,300,200],"openrect":[50,60,0,0]}})");
    EXPECT_EQ(p->defrect.x, 50);
    EXPECT_EQ(p->defrect.y, 60);
    EXPECT_EQ(p->defrect.width, 300);
    free_patcher(p);
}

TEST_F(PatcherFileTest, ADocumentWithoutAppversionIsReadAsFiveZeroZeroForItsBoxes)
{
    _dictionary *d = keep(document(R"({"patcher":{"boxes":[]}})"));
    atom a;
    atom_setobj(&a, d);
    _jpatcher *p = make_patcher({a});
    // The version is looked up in the document after the patcher is made: reading adds the missing
    // record to the caller's own dictionary. It has no "modernui" key, unlike the record written
    // for a new patcher.
    expect_version(get_dictionary(get_dictionary(d, "patcher"), "appversion"),
                   {"major", "minor", "revision", "architecture"}, 5, 0, 0, "x86");
    free_patcher(p);
}

struct NamespaceCase {
    const char *name;
    const char *json;
    const char *expected;
};

class ClassNamespaceTest : public PatcherFileTest, public testing::WithParamInterface<NamespaceCase> {};

TEST_P(ClassNamespaceTest, AnAbsentOrEmptyNamespaceIsBox)
{
    // Both directions are checked, the field after reading and the entry after writing, so a
    // default filled in while reading is also saved. The last case has its setting at the top
    // level, without a "patcher" entry around it.
    _jpatcher *p = loaded(GetParam().json);
    EXPECT_EQ(p->classnamespace, gensym(GetParam().expected));
    symbol *written_namespace = nullptr;
    dictionary_getsym(written(p), gensym("classnamespace"), &written_namespace);
    EXPECT_EQ(written_namespace, gensym(GetParam().expected));
    free_patcher(p);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClassNamespaceTest,
                         testing::Values(NamespaceCase{"Absent", R"({"patcher":{}})", "box"},
                                         NamespaceCase{"Empty", R"({"patcher":{"classnamespace":""}})", "box"},
                                         NamespaceCase{"Given", R"({"patcher":{"classnamespace":"dsp.joxa"}})", "dsp.joxa"},
                                         NamespaceCase{"WithoutFraming", R"({"classnamespace":"dsp.joxa"})", "dsp.joxa"}),
                         vorl::test::CaseName());

struct FontSizeCase {
    const char *name;
    // Carries its own trailing comma, because the font size follows directly after it in the
    // document.
    const char *fileversion;  // the JSON text of the entry, empty for none
    bool converted;           // by the ratio of the patcher's font, else kept
};

class FontSizeTest : public PatcherFileTest, public testing::WithParamInterface<FontSizeCase> {};

TEST_P(FontSizeTest, FileVersionZeroConvertsTheFontSizeOnce)
{
    const FontSizeCase &k = GetParam();
    const std::string json = std::string(R"({"patcher":{)") + k.fileversion + R"("default_fontsize":10}})";
    _jpatcher *p = loaded(json.c_str());
    // The stored size is scaled by 1.333333333333 over the font's ratio. With a ratio of 1 a size
    // of 10 would become about 13.33; with a ratio equal to that constant it would stay 10.
    const double expected = k.converted ? 10 * 1.333333333333 / vorl::test::font_ratio(p->fontname, 10) : 10;
    EXPECT_NEAR(p->fontsize, expected, 1e-9);
    // The version is raised together with the size. Were it left at 0, saving and opening again
    // would scale the size a second time.
    EXPECT_EQ(p->fileversion, 1) << "converted once";
    EXPECT_EQ(get_long(written(p), "fileversion"), 1);
    free_patcher(p);
}

// A missing version must act like version 0, and version 1 must leave the stored 10 as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontSizeTest,
    testing::Values(FontSizeCase{"VersionZero", R"("fileversion":0,)", true},
                    FontSizeCase{"VersionAbsent", "", true},
                    FontSizeCase{"VersionOne", R"("fileversion":1,)", false}),
    vorl::test::CaseName());

TEST_F(PatcherFileTest, AnUnknownClassLeavesAPlaceholderWithItsClassAndRectangleAndThePasteGoesOn)
{
    // Besides two unknown classes, the array holds a box without a class and a bare number, and
    // "lines" holds two entries that are no cords. The good box comes last, so it is made only if
    // none of these ends the paste.
    _jpatcher *p = loaded(R"({"patcher":{"boxes":[
        {"box":{"vorlclass":"nosuchclass","id":"obj-1","patching_rect":[5,6,70,22]}},
        {"box":{"vorlclass":"othermissing","id":"obj-2","patching_position":[30,40]}},
        {"box":{"id":"obj-3"}},
        7,
        {"box":{"vorlclass":"testbox","id":"obj-4"}}],
        "lines":[{"nopatchline":{}},"text"]}})");
    struct Expected {
        const char *id;
        const char *realclass;
        t_rect rect;
    };
    // The second box gives a position but no size, so its placeholder gets 100 by 20 at 30, 40.
    for (const Expected &e : {Expected{"obj-1", "nosuchclass", {5, 6, 70, 22}}, Expected{"obj-2", "othermissing", {30, 40, 100, 20}}}) {
        t_jbox *placeholder = jpatcher_getboxfromid(p, gensym(e.id));
        ASSERT_NE(placeholder, nullptr) << e.id;
        EXPECT_EQ(object_classname(placeholder), gensym("juibogus"));
        EXPECT_EQ(object_attr_getsym(placeholder, gensym("realclass")), gensym(e.realclass));
        const t_rect &r = placeholder->patching_rect;
        EXPECT_EQ(std::vector<double>({r.x, r.y, r.width, r.height}),
                  std::vector<double>({e.rect.x, e.rect.y, e.rect.width, e.rect.height})) << e.id;
        EXPECT_EQ(placeholder->bogus, 1);
    }
    EXPECT_TRUE(vorl::test::was_posted("nosuchclass: no such object"));
    // Newest first: obj-4 was made last. Neither the box without a class nor the number left
    // anything behind.
    EXPECT_EQ(box_ids(p), (std::vector<std::string>{"obj-4", "obj-2", "obj-1"})) << "no box without a class";
    std::vector<_dictionary *> boxes = elements(written(p), "boxes", "box");
    ASSERT_EQ(boxes.size(), 3u);
    // Writing runs oldest first, so the first element is the placeholder obj-1. It must not be
    // saved as "juibogus", or the class would be lost when the file is opened where that class
    // exists.
    symbol *vorlclass = nullptr;
    dictionary_getsym(boxes[0], gensym("vorlclass"), &vorlclass);
    EXPECT_EQ(vorlclass, gensym("nosuchclass")) << "saved under its real class";
    free_patcher(p);
}

TEST_F(PatcherFileTest, AClassMadeFromItsDictionaryAloneIsLentThePatcherOnlyWhileItIsMade)
{
    _dictionary *paste = keep(document(R"({"boxes":[{"box":{"vorlclass":"TestDictBox","id":"obj-5"}}]})"));
    _jpatcher *p = make_patcher();
    EXPECT_EQ(jpatcher_pastefromdictionary(p, paste), 0);
    t_jbox *box = jpatcher_getboxfromid(p, gensym("obj-5"));
    ASSERT_NE(box, nullptr) << "the class is found whatever the case of its name";
    EXPECT_EQ(object_classname(box), gensym("testdictbox"));
    // The box's dictionary belongs to the test and outlives the patcher, so a "#P" entry left in
    // it would refer to a freed patcher.
    EXPECT_FALSE(dictionary_hasentry(elements(paste, "boxes", "box")[0], gensym("#P")));
    free_patcher(p);
}

TEST_F(PatcherFileTest, APastedBoxWhoseIdIsTakenGetsANewIdAndItsCordFollows)
{
    _jpatcher *p = make_patcher();
    make_box(p, "testbox", "@id obj-3");
    // The pasted obj-3 clashes with the existing box and becomes obj-1, the first free id; obj-9
    // is free and stays. With the newest in front the list reads obj-9, obj-1, obj-3.
    _dictionary *paste = keep(document(R"({"boxes":[
        {"box":{"vorlclass":"testbox","id":"obj-3"}},
        {"box":{"vorlclass":"testbox","id":"obj-9"}}],
        "lines":[{"patchline":{"source":["obj-3",0],"destination":["obj-9",0]}}]})"));
    EXPECT_EQ(jpatcher_pastefromdictionary(p, paste), 0);
    EXPECT_EQ(box_ids(p), (std::vector<std::string>{"obj-9", "obj-1", "obj-3"}));
    EXPECT_EQ(p->namechanges, nullptr) << "the id map lives only during the paste";
    ASSERT_EQ(linklist_getsize(p->lines), 1);
    auto *cord = static_cast<_jpatchline *>(linklist_getindex(p->lines, 0));
    // In the pasted text "obj-3" means the pasted box, so the source must go through the id map.
    // Looked up directly, the id would find the older box that had it first.
    EXPECT_EQ(cord->box1, jpatcher_getboxfromid(p, gensym("obj-1"))) << "the cord follows the renamed box";
    EXPECT_EQ(cord->box2, jpatcher_getboxfromid(p, gensym("obj-9")));
    free_patcher(p);
}

TEST_F(PatcherFileTest, AfterLoadingObjOneToNineTheNextBoxIsObjTen)
{
    std::string json = R"({"patcher":{"boxes":[)";
    for (int i = 1; i <= 9; ++i)
        json += std::string(i > 1 ? "," : "") + R"({"box":{"vorlclass":"testbox","id":"obj-)" + std::to_string(i) + R"("}})";
    json += "]}}";
    _jpatcher *p = loaded(json.c_str());
    EXPECT_EQ(p->nextboxid, 1) << "loading does not move the counter";
    // Making a box moves the counter: it starts at 1, passes the nine ids already taken, uses 10
    // and is left at 11.
    t_jbox *next = &make_box(p, "testbox")->box;
    EXPECT_EQ(next->id, gensym("obj-10"));
    EXPECT_EQ(p->nextboxid, 11);
    free_patcher(p);
}

TEST_F(PatcherFileTest, TheBoxIdTableFollowsLinkingAndUnlinking)
{
    _jpatcher *p = make_patcher();
    std::vector<t_jbox *> boxes;
    for (int i = 0; i < 300; ++i)
        boxes.push_back(&make_box(p, "testbox")->box);
    // Looked up only after all 300 boxes exist, so an entry lost while the table fills would show.
    for (t_jbox *box : boxes)
        ASSERT_EQ(jpatcher_getboxfromid(p, box->id), box) << box->id->name;
    // Read before the box is freed, as the box can't be asked for its id afterwards; the symbol
    // itself stays valid.
    symbol *gone = boxes[17]->id;
    object_free(boxes[17]);
    EXPECT_EQ(jpatcher_getboxfromid(p, gone), nullptr);
    EXPECT_EQ(jpatcher_getboxfromid(p, gensym("obj-999")), nullptr);
    // A null id is allowed and finds nothing.
    EXPECT_EQ(jpatcher_getboxfromid(p, nullptr), nullptr);
    free_patcher(p);
}

TEST_F(PatcherFileTest, SwappingTheBoxListMovesTheIdTableToTheNewList)
{
    _jpatcher *p = make_patcher();
    t_jbox *kept = &make_box(p, "testbox")->box;
    t_jbox *left = &make_box(p, "testbox")->box;
    _linklist *boxes = linklist_new();
    linklist_flags(boxes, 1);
    linklist_append(boxes, kept);
    jpatcher_swapboxlist(p, boxes);
    EXPECT_EQ(jpatcher_getboxfromid(p, kept->id), kept);
    // The box left out of the new list still exists, but its id must no longer find it.
    EXPECT_EQ(jpatcher_getboxfromid(p, left->id), nullptr);
    _linklist *back = linklist_new();
    linklist_flags(back, 1);
    linklist_append(back, left);
    // Newest first, as the patcher had them, and with both boxes, so the patcher holds them all
    // again when it is freed.
    linklist_append(back, kept);
    jpatcher_swapboxlist(p, back);
    EXPECT_EQ(jpatcher_getboxfromid(p, left->id), left);
    free_patcher(p);
}

TEST_F(PatcherFileTest, OlderTextIsEvaluatedWithThePatcherNamedForItsMessages)
{
    _jpatcher *p = make_patcher();
    // Remembered because evaluating the text binds "#P" to the patcher for a while, and whatever
    // was bound before has to be back afterwards.
    void *const before = _common_symbols->s_pound_P->thing;
    binbuf *b = binbuf_new();
    char text[] = "#P title hello; #PO digest outer; patcher tags third;";
    char *chars = text;
    // The length leaves out the terminating zero. The parser takes the address of a char pointer,
    // hence the separate variable beside the array.
    binbuf_text(b, &chars, static_cast<long>(sizeof text - 1));
    EXPECT_EQ(jpatcher_pastefrombinbuf(p, b, 1), 0);
    EXPECT_EQ(p->title, gensym("hello"));
    // This patcher has no patcher around it, and the message to "#PO" reaches the patcher itself.
    EXPECT_EQ(p->digest, gensym("outer"));
    EXPECT_EQ(_common_symbols->s_pound_P->thing, before) << "the bindings are given back";
    EXPECT_EQ(gensym("#PO")->thing, nullptr);
    // A missing buffer is refused with -1.
    EXPECT_EQ(jpatcher_pastefrombinbuf(p, nullptr, 0), -1);
    object_free(b);
    free_patcher(p);
}

TEST_F(PatcherFileTest, ViewsAreLinkedAndUnlinkedExceptWhileThePatcherTearsDown)
{
    _jpatcher *p = make_patcher();
    object *view = vorl::test::make_cord("view");
    jpatcher_linkview(p, view);
    EXPECT_EQ(linklist_getsize(p->views), 1);
    // With this flag set, unlinking leaves the list as it is. The flag is cleared by hand below so
    // that the same call can then be seen to work.
    p->teardown = 1;
    jpatcher_unlinkview(p, view);
    EXPECT_EQ(linklist_getsize(p->views), 1);
    p->teardown = 0;
    jpatcher_unlinkview(p, view);
    EXPECT_EQ(linklist_getsize(p->views), 0);
    // Unlinking a view that is no longer listed is allowed. Neither call frees the view, so the
    // test does.
    jpatcher_unlinkview(p, view);
    object_free(view);
    free_patcher(p);
}

TEST_F(PatcherFileTest, SettingsOtherThanANewPatchersAreWrittenAndReadBack)
{
    // The file version of 1 matters: without it the font size of 10.5 would be converted on
    // reading, and the exact comparison below would not hold.
    _jpatcher *p = loaded(R"({"patcher":{"bglocked":1,"default_fontsize":10.5,"default_fontname":"Courier",
        "default_fontface":1,"gridsize":[8,9],"toolbarvisible":0,"boxanimatetime":100,"description":"about",
        "tags":"t1","title":"Hello","globalpatchername":"gp1","statusbarvisible":1,"fileversion":1}})");
    EXPECT_EQ(p->bglocked, 1);
    EXPECT_EQ(p->fontsize, 10.5);
    EXPECT_EQ(p->fontname, gensym("Courier"));
    EXPECT_EQ(p->gridsize[0], 8);
    EXPECT_EQ(p->gridsize[1], 9);
    EXPECT_EQ(p->title, gensym("Hello"));
    EXPECT_EQ(jpatcher_resolvepatcher(p, gensym("::gp1")), p) << "the global name is registered";
    _dictionary *d = written(p);
    const std::vector<std::string> keys = keys_of(d);
    // The order is the writer's own and not that of the document read above, where "title" comes
    // before "globalpatchername" and "fileversion" comes last.
    const std::vector<std::string> expected{"fileversion", "appversion", "classnamespace", "rect", "bglocked",
        "default_fontsize", "default_fontface", "default_fontname", "gridsize", "statusbarvisible", "toolbarvisible",
        "boxanimatetime", "description", "tags", "globalpatchername", "title", "boxes", "lines", "originid"};
    EXPECT_EQ(keys, expected);
    free_patcher(p);
    p = make_patcher();
    EXPECT_EQ(keys_of(written(p)), (std::vector<std::string>{"fileversion", "appversion", "classnamespace", "rect",
                                                              "boxes", "lines", "originid"}))
        << "a new patcher writes only what is always written";
    free_patcher(p);
}

TEST_F(PatcherFileTest, ASubpatcherShownInAWindowWritesVisibleAndTheSavedPatcherNever)
{
    _jpatcher *p = loaded(R"({"patcher":{"boxes":[{"box":{"vorlclass":"testsubbox","id":"obj-1","patcher":{}}},
        {"box":{"vorlclass":"testsubbox","id":"obj-2","patcher":{}}}]}})");
    // No window is opened; the count of visible views is set by hand, on the outer patcher and on
    // one of the two inner ones. The outer one is set to show that the patcher being saved leaves
    // "visible" out even then.
    p->visviews = 1;
    inner_patcher(p, "obj-1")->visviews = 1;
    _dictionary *d = written(p);
    EXPECT_FALSE(dictionary_hasentry(d, gensym("visible")));
    std::vector<_dictionary *> boxes = elements(d, "boxes", "box");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(get_long(get_dictionary(boxes[0], "patcher"), "visible"), 1);
    EXPECT_FALSE(dictionary_hasentry(get_dictionary(boxes[1], "patcher"), gensym("visible")));
    free_patcher(p);
}

TEST_F(PatcherFileTest, ThePatchersArgumentsKeepNumbersAndSymbolsOnly)
{
    _dictionary *d = document(R"({"patcher":{"arguments":[1,"x",{"a":1},2.5]}})");
    atom a;
    atom_setobj(&a, d);
    _jpatcher *p = make_patcher({a});
    // Freed before the arguments are read, so what the patcher holds must be its own copies. The
    // dictionary among the arguments goes with the document, and keeping it would leave a dangling
    // pointer.
    object_free(d);
    long ac = 0;
    atom *av = nullptr;
    ASSERT_EQ(object_attr_getvalueof(p, gensym("arguments"), &ac, &av), 0);
    ASSERT_EQ(ac, 3) << "the dictionary, which the document owned, is left out";
    EXPECT_EQ(atom_getlong(av), 1);
    EXPECT_EQ(atom_getsym(av + 1), gensym("x"));
    EXPECT_EQ(atom_getfloat(av + 2), 2.5);
    // The count and pointer went in as 0 and null, so the call allocated the array and the caller
    // has to free it.
    sysmem_freeptr(av);
    // Reads a property of the attribute, not its value: object_attr_get returns the attribute as
    // an object with attributes of its own.
    EXPECT_EQ(object_attr_getlong(object_attr_get(p, gensym("arguments")), gensym("invisible")), 1);
    free_patcher(p);
}

TEST_F(PatcherFileTest, AnEmbeddedSubpatcherIsWrittenInsideItsBoxAndReadBack)
{
    // The outer box and the first inner box are both obj-1. Ids need to be unique only within one
    // patcher, so neither is renamed and the inner cord finds its ends among the inner boxes.
    _jpatcher *p = loaded(R"({"patcher":{"boxes":[{"box":{"vorlclass":"testsubbox","id":"obj-1","varname":"sub",
        "patcher":{"boxes":[{"box":{"vorlclass":"testbox","id":"obj-1","varname":"inner"}},
                            {"box":{"vorlclass":"testbox","id":"obj-2"}}],
                   "lines":[{"patchline":{"source":["obj-1",0],"destination":["obj-2",0]}}]}}}]}})");
    // Checked first because inner_patcher reads through the box without a test of its own.
    ASSERT_NE(jpatcher_getboxfromid(p, gensym("obj-1")), nullptr);
    EXPECT_EQ(box_ids(inner_patcher(p, "obj-1")), (std::vector<std::string>{"obj-2", "obj-1"}));
    EXPECT_EQ(linklist_getsize(inner_patcher(p, "obj-1")->lines), 1);
    _dictionary *d = written(p);
    std::vector<_dictionary *> boxes = elements(d, "boxes", "box");
    ASSERT_EQ(boxes.size(), 1u);
    _dictionary *inner = get_dictionary(boxes[0], "patcher");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(elements(inner, "boxes", "box").size(), 2u);
    EXPECT_EQ(elements(inner, "lines", "patchline").size(), 1u);
    free_patcher(p);
}

}  // namespace

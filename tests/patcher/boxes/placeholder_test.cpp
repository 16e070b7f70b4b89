// Placeholders: an object box whose object is missing holds a "jbogus", a missing user-interface box
// becomes a "juibogus"; both keep their text, keys and cords, grow the inlets and outlets the cords
// need (within a bound), write everything back and take every message silently.
#include <gtest/gtest.h>

#include <string>

#include "patcher/cords/jbogus_iolets.h"
#include "patcher/document/jpatcher_file.h"
#include "patcher/editing/jpatcher_paste.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatchline_record.h"
#include "patcher/support/patcher_file_support.h"
#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/outlet.h"

namespace {

using vorl::as_method;
using vorl::test::free_patcher;

// An object box made from its text whose object cannot be made: it holds a "jbogus" in its place,
// as the object box does when the text names a missing class.
struct text_box {
    // The box part comes first, so one pointer serves as the text_box, as its t_jbox and as a
    // plain object.
    t_jbox box;
    // Owned by the box and freed in text_box_free; null until the placeholder object has been
    // made.
    object *held;
};

// Takes the steps in a fixed order: base box, held "jbogus", the link from the held object back to
// its box, the placeholder mark, and jbox_ready last, when the box is complete.
void *text_box_new(symbol *, long argc, atom *argv)
{
    // The class is looked up by name among the box classes, so text_box_class_up must have run
    // before a patcher names this box.
    auto *x = static_cast<text_box *>(object_alloc(class_getifloaded(_common_symbols->s_box, gensym("testmissingobj"))));
    // Cleared before jbox_new can fail: object_free then runs text_box_free, which tests this
    // pointer.
    x->held = nullptr;
    if (jbox_new(&x->box, BOXF_TEXT, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->held = static_cast<object *>(object_new(_common_symbols->s_box, _common_symbols->s_jbogus));
    // The held object finds its box, and through it the box text, by this "#B" entry. A "jbogus"
    // made without one can only answer with its own class name, as a test below shows.
    object_obex_store(x->held, _common_symbols->s_pound_B, &x->box.b_ob);
    // Marks the box as a placeholder, which is what lets cords grow inlets and outlets on it; it
    // is set before jbox_ready.
    x->box.bogus = 1;
    jbox_setinlet(&x->box, x->held);
    jbox_ready(&x->box);
    return x;
}

// Frees the box part first, while the held object still exists, then the held object. The pointer
// is null when jbox_new failed, so it is tested.
void text_box_free(text_box *x)
{
    jbox_free(&x->box);
    if (x->held)
        object_free(x->held);
}

// The static local runs the registration once per process, so each test's SetUp may call this
// again at no cost.
void text_box_class_up()
{
    static const bool made = [] {
        // AT_VARARGS makes the kernel call the constructor with a symbol, a count and atoms, which
        // is the signature of text_box_new.
        vorlclass *c = class_new("testmissingobj", as_method(text_box_new), as_method(text_box_free), sizeof(text_box),
                                 nullptr, AT_VARARGS, 0);
        // The same BOXF_TEXT flag is passed to jbox_new above, so the class and its boxes agree
        // that they carry text.
        jbox_initclass(c, BOXF_TEXT);
        // Registered under the box name space, where text_box_new looks the class up and where a
        // document's "vorlclass" must be found.
        class_register(_common_symbols->s_box, c);
        return true;
    }();
    (void)made;
}

// Adds to the patcher file fixture the box class above and helpers that load one placeholder with
// a cord and save it again.
class PlaceholderTest : public vorl::test::PatcherFileFixture {
protected:
    // The base SetUp comes first, since registering a class needs the kernel and the common
    // symbols.
    void SetUp() override
    {
        PatcherFileFixture::SetUp();
        text_box_class_up();
    }

    // Saves the patcher into a new dictionary and returns the part under "patcher". The result
    // belongs to the dictionary the fixture keeps, so callers must not free it.
    _dictionary *written(_jpatcher *p)
    {
        _dictionary *d = keep(dictionary_new());
        // An EXPECT and not an ASSERT, because ASSERT macros return without a value and this
        // function has to return one.
        EXPECT_EQ(jpatcher_appendtodictionary(p, d), 0);
        object *inner = nullptr;
        dictionary_getdictionary(d, gensym("patcher"), &inner);
        return reinterpret_cast<_dictionary *>(inner);
    }

    // The patcher of one placeholder (obj-1) and a test box (obj-2) joined by a cord from the
    // placeholder's outlet `outlet` to the test box, or from the test box to the placeholder's inlet.
    _jpatcher *with_cord(const std::string &placeholder, const std::string &source, const std::string &destination)
    {
        // The three arguments are pasted in as raw JSON. With the ends ["obj-1",3] and ["obj-2",1]
        // the cord becomes {"source":["obj-1",3],"destination":["obj-2",1]}.
        const std::string json = R"({"patcher":{"boxes":[{"box":)" + placeholder +
                                 R"(},{"box":{"vorlclass":"testbox","id":"obj-2","patching_rect":[10,100,40,20]}}],)" +
                                 R"("lines":[{"patchline":{"source":)" + source + R"(,"destination":)" + destination + "}}]}}";
        return loaded(json.c_str());
    }

    t_jbox *box(_jpatcher *p, const char *id) { return jpatcher_getboxfromid(p, gensym(id)); }
};

// The entry records no inlet or outlet counts, so whatever the box has after loading was grown for
// cords.
const char *const kMissingObjectBox = R"({"vorlclass":"testmissingobj","text":"foo 1 2","id":"obj-1","patching_rect":[10,10,60,22]})";

// The text is copied out, so it outlives the dictionary. A missing key gives the same empty string
// as an empty value.
std::string text_of(_dictionary *d, const char *key)
{
    const char *text = nullptr;
    dictionary_getstring(d, gensym(key), &text);
    return text ? text : "";
}

// Symbols are unique per name, so callers compare the result directly with gensym.
symbol *sym_of(_dictionary *d, const char *key)
{
    symbol *s = nullptr;
    dictionary_getsym(d, gensym(key), &s);
    return s;
}

// Follows key, index and wrapper: "boxes", 1, "box" gives the inner dictionary of the second
// {"box":{...}} entry. Null when the key is absent or the list is too short; the result still
// belongs to the outer dictionary.
_dictionary *element(_dictionary *d, const char *key, long index, const char *wrapper)
{
    long count = 0;
    atom *atoms = nullptr;
    object *inner = nullptr;
    if (dictionary_getatoms(d, gensym(key), &count, &atoms) != 0 || index >= count)
        return nullptr;
    dictionary_getdictionary(static_cast<_dictionary *>(atom_getobj(atoms + index)), gensym(wrapper), &inner);
    return reinterpret_cast<_dictionary *>(inner);
}

// Turns a cord end such as ["obj-1",3] into "obj-1 3" so that both parts are compared at once;
// anything but two atoms gives an empty string.
std::string end_of(_dictionary *cord, const char *key)
{
    long count = 0;
    atom *atoms = nullptr;
    if (dictionary_getatoms(cord, gensym(key), &count, &atoms) != 0 || count != 2)
        return "";
    return std::string(atom_getsym(atoms)->name) + " " + std::to_string(atom_getlong(atoms + 1));
}

TEST_F(PlaceholderTest, AMissingObjectKeepsItsTextGrowsOutletsForItsCordAndSavesBothUnchanged)
{
    // Outlet 3 counts from zero, so the placeholder must grow outlets 0 to 3, four in all. Its
    // inlet side is touched by no cord.
    _jpatcher *p = with_cord(kMissingObjectBox, R"(["obj-1",3])", R"(["obj-2",1])");
    t_jbox *placeholder = box(p, "obj-1");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(object_classname(jbox_getobject(placeholder)), _common_symbols->s_jbogus);
    EXPECT_EQ(jbox_numoutlets(placeholder), 4);
    EXPECT_EQ(jbox_numinlets(placeholder), 0) << "no cord needs an inlet, and there is no inlet 0";
    ASSERT_EQ(linklist_getsize(p->lines), 1);
    auto *cord = static_cast<_jpatchline *>(linklist_getindex(p->lines, 0));
    EXPECT_EQ(cord->outletnum, 3);
    // The cord must hold the grown outlet itself, not merely the right number.
    EXPECT_EQ(cord->outlet, jbox_getoutlet(placeholder, 3));
    EXPECT_EQ(cord->plugged, 1);

    _dictionary *saved = written(p);
    _dictionary *saved_box = element(saved, "boxes", 0, "box");
    // The order in which boxes are saved is not assumed: the entry is chosen by its id from the
    // two.
    if (sym_of(saved_box, "id") != gensym("obj-1"))
        saved_box = element(saved, "boxes", 1, "box");
    ASSERT_NE(saved_box, nullptr);
    EXPECT_EQ(text_of(saved_box, "text"), "foo 1 2");
    EXPECT_EQ(sym_of(saved_box, "vorlclass"), gensym("testmissingobj")) << "the box's own class, not the held one's";
    _dictionary *saved_cord = element(saved, "lines", 0, "patchline");
    ASSERT_NE(saved_cord, nullptr);
    EXPECT_EQ(end_of(saved_cord, "source"), "obj-1 3");
    EXPECT_EQ(end_of(saved_cord, "destination"), "obj-2 1");
    free_patcher(p);
}

// The mirror of the test above: a cord into inlet 2 needs inlets 0, 1 and 2, so three are grown.
TEST_F(PlaceholderTest, AMissingObjectGrowsTheInletsOfCordsEndingAtItNumberedFromZero)
{
    _jpatcher *p = with_cord(kMissingObjectBox, R"(["obj-2",0])", R"(["obj-1",2])");
    t_jbox *placeholder = box(p, "obj-1");
    ASSERT_NE(placeholder, nullptr);
    // The object box itself does not count as an inlet here, unlike the interface placeholder
    // further down, whose inlet 0 is the box.
    EXPECT_EQ(placeholder->drawfirstin, 0);
    EXPECT_EQ(jbox_numinlets(placeholder), 3);
    ASSERT_EQ(linklist_getsize(p->lines), 1);
    auto *cord = static_cast<_jpatchline *>(linklist_getindex(p->lines, 0));
    EXPECT_EQ(cord->inlet, jbox_getinlet(placeholder, 2));
    free_patcher(p);
}

// One cord at a given index on one side of the placeholder, and whether loading should keep it.
struct LimitCase {
    // Becomes part of the test's name, so it must be unique in the list and made of letters and
    // digits.
    const char *name;
    bool into_placeholder;  // the cord ends at the placeholder's inlet, else starts at its outlet
    long index;
    bool kept;
};

class PlaceholderLimitTest : public PlaceholderTest, public testing::WithParamInterface<LimitCase> {};

// The other end of the cord is inlet or outlet 0 of the test box, so a refusal can only come from
// the index on the placeholder.
TEST_P(PlaceholderLimitTest, CordsBeyondTheIoletBoundAreRefusedAsOutOfRange)
{
    const LimitCase &k = GetParam();
    const std::string at = R"(["obj-1",)" + std::to_string(k.index) + "]";
    _jpatcher *p = k.into_placeholder ? with_cord(kMissingObjectBox, R"(["obj-2",0])", at)
                                      : with_cord(kMissingObjectBox, at, R"(["obj-2",0])");
    t_jbox *placeholder = box(p, "obj-1");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(linklist_getsize(p->lines), k.kept ? 1 : 0);
    const long grown = k.into_placeholder ? jbox_numinlets(placeholder) : jbox_numoutlets(placeholder);
    // A kept cord at index n leaves n + 1 inlets or outlets. A refused one leaves none at all, so
    // nothing may be grown before the bound is checked.
    EXPECT_EQ(grown, k.kept ? k.index + 1 : 0);
    const char *error = k.into_placeholder ? "patchcord inlet out of range: deleting patchcord"
                                           : "patchcord outlet out of range: deleting patchcord";
    // Checked in both directions: a refused cord must post the error and a kept one must not.
    EXPECT_EQ(vorl::test::was_posted(error), !k.kept);
    free_patcher(p);
}

// Numbering starts at zero, so the bound minus one is the last index allowed and the bound itself
// is already too far. 4000000000 does not fit a signed 32-bit integer: cut down to one it would be
// -294967296 and could slip under a check of the upper bound alone.
INSTANTIATE_TEST_SUITE_P(Cases, PlaceholderLimitTest,
                         testing::Values(LimitCase{"LastOutlet", false, JBOGUS_MAX_IOLETS - 1, true},
                                         LimitCase{"OutletAtTheBound", false, JBOGUS_MAX_IOLETS, false},
                                         LimitCase{"HugeOutlet", false, 4000000000L, false},
                                         LimitCase{"LastInlet", true, JBOGUS_MAX_IOLETS - 1, true},
                                         LimitCase{"InletAtTheBound", true, JBOGUS_MAX_IOLETS, false},
                                         LimitCase{"HugeInlet", true, 4000000000L, false}),
                         vorl::test::CaseName());

TEST_F(PlaceholderTest, GrowingIsOnlyForPlaceholders)
{
    // The cord gives the placeholder an outlet but no inlet, so its inlet count starts at zero for
    // the calls below.
    _jpatcher *p = with_cord(kMissingObjectBox, R"(["obj-1",0])", R"(["obj-2",0])");
    EXPECT_EQ(jbogus_makeoutlet(box(p, "obj-2"), 3), nullptr) << "a box of a class that exists";
    EXPECT_EQ(jbogus_makeinlet(box(p, "obj-1"), -1), nullptr);
    EXPECT_EQ(jbogus_makeinlet(nullptr, 0), nullptr);
    // Asking for inlet 1 also makes inlet 0 before it, hence the count of 2.
    EXPECT_NE(jbogus_makeinlet(box(p, "obj-1"), 1), nullptr);
    EXPECT_EQ(jbox_numinlets(box(p, "obj-1")), 2);
    free_patcher(p);
}

// Tries two routes, messages sent straight to the placeholder and messages that reach it through a
// cord, for both kinds of placeholder on the first route.
TEST_F(PlaceholderTest, MessagesToAPlaceholderPostNothing)
{
    // The cord leads from the test box's outlet 0 to a grown inlet, so the outlet calls further
    // down end at the held object.
    _jpatcher *p = with_cord(kMissingObjectBox, R"(["obj-2",0])", R"(["obj-1",1])");
    t_jbox *placeholder = box(p, "obj-1");
    _dictionary *ui = keep(vorl::test::document(R"({"vorlclass":"bar","id":"obj-9"})"));
    atom a;
    atom_setobj(&a, ui);
    // The missing interface box is added to a patcher already loaded, from a dictionary passed as
    // a single atom.
    ASSERT_EQ(jpatcher_newobject(p, nullptr, 1, &a, nullptr), 0);
    // Counted only now, because loading and making missing boxes may post messages of their own.
    const size_t before = vorl::test::posted_texts().size();
    atom list[2];
    atom_setlong(list, 1);
    atom_setfloat(list + 1, 2.5);
    // The first target is the object held inside its box; the second is the box itself, since an
    // interface placeholder is its own object.
    for (object *target : {jbox_getobject(placeholder), &box(p, "obj-9")->b_ob}) {
        object_method_typed(target, _common_symbols->s_int, 1, list, nullptr);
        object_method_typed(target, _common_symbols->s_float, 1, list + 1, nullptr);
        object_method_typed(target, _common_symbols->s_bang, 0, nullptr, nullptr);
        object_method_typed(target, _common_symbols->s_list, 2, list, nullptr);
        object_method_typed(target, gensym("whatever"), 2, list, nullptr);
    }
    auto *into_placeholder = static_cast<outlet *>(jbox_getoutlet(box(p, "obj-2"), 0));
    outlet_int(into_placeholder, 5);
    outlet_list(into_placeholder, _common_symbols->s_list, 2, list);
    outlet_anything(into_placeholder, gensym("whatever"), 2, list);
    EXPECT_EQ(vorl::test::posted_texts().size(), before);
    free_patcher(p);
}

// A box text and the name that the held placeholder should report for it.
struct NameCase {
    const char *name;
    const char *text;
    const char *expected;
};

class PlaceholderNameTest : public PlaceholderTest, public testing::WithParamInterface<NameCase> {};

TEST_P(PlaceholderNameTest, TheNameIsTheFirstWordOfTheBoxText)
{
    const NameCase &k = GetParam();
    // The text goes into the JSON without escaping, so a case must not contain quotes or
    // backslashes.
    const std::string json = std::string(R"({"patcher":{"boxes":[{"box":{"vorlclass":"testmissingobj","id":"obj-1","text":")") +
                             k.text + R"("}}]}})";
    _jpatcher *p = loaded(json.c_str());
    object *held = jbox_getobject(box(p, "obj-1"));
    // Filled beforehand, so a handler that writes nothing fails the comparison.
    char help[256] = "unchanged";
    vorl::call_method(held, _common_symbols->s_helpname, help);
    EXPECT_STREQ(help, k.expected);
    symbol *name = nullptr;
    // The two messages answer differently: "helpname" fills a character buffer, "postname" stores
    // a symbol through the pointer.
    vorl::call_method(held, _common_symbols->s_postname, &name);
    EXPECT_EQ(name, gensym(k.expected));
    free_patcher(p);
}

// "foo 1 2" is cut at the first space to "foo". Empty text has no first word, so the name falls
// back to the class name.
INSTANTIATE_TEST_SUITE_P(Cases, PlaceholderNameTest,
                         testing::Values(NameCase{"FirstWord", "foo 1 2", "foo"}, NameCase{"OneWord", "zap", "zap"},
                                         NameCase{"EmptyText", "", "jbogus"}),
                         vorl::test::CaseName());

TEST_F(PlaceholderTest, APlaceholderWithoutABoxIsNamedJbogus)
{
    // Made directly, with no "#B" entry stored, so there is no box text to take a name from.
    object *x = static_cast<object *>(object_new(_common_symbols->s_box, _common_symbols->s_jbogus));
    ASSERT_NE(x, nullptr);
    char help[256] = "";
    vorl::call_method(x, _common_symbols->s_helpname, help);
    EXPECT_STREQ(help, "jbogus");
    object_free(x);
}

// The records travel on the shared constructor object bound to "#N". Making a "jbogus" posts and
// removes them, so a second one made right after must stay silent.
TEST_F(PlaceholderTest, AFailedCreationRecordedOnTheConstructorIsPostedOnceByThePlaceholder)
{
    auto *constructor = static_cast<object *>(_common_symbols->s_pound_N->thing);
    ASSERT_NE(constructor, nullptr);
    // The recorded value is a symbol cast to an object pointer; the flag tells the table not to
    // treat it as an object.
    for (const char *reason : {"badarguments", "missingarguments"})
        object_obex_storeflags(constructor, gensym(reason), reinterpret_cast<object *>(gensym("foo")),
                               HASHTAB_FLAG_NOT_OBJECT);
    object *x = static_cast<object *>(object_new(_common_symbols->s_box, _common_symbols->s_jbogus));
    EXPECT_TRUE(vorl::test::was_posted("bad arguments creating object"));
    EXPECT_TRUE(vorl::test::was_posted("missing required arguments creating object"));
    object *left = nullptr;
    // A nonzero result means that the entry is no longer there.
    EXPECT_NE(object_obex_lookup(constructor, gensym("badarguments"), &left), 0) << "cleared";
    const size_t before = vorl::test::posted_texts().size();
    object *y = static_cast<object *>(object_new(_common_symbols->s_box, _common_symbols->s_jbogus));
    EXPECT_EQ(vorl::test::posted_texts().size(), before) << "without a record nothing is posted";
    object_free(x);
    object_free(y);
}

TEST_F(PlaceholderTest, AMissingInterfaceBoxKeepsEveryKeyAndSavesItsRealClass)
{
    // No class "bar" exists, so none of these keys is known in advance, and each has to survive on
    // the placeholder.
    _jpatcher *p = loaded(R"({"patcher":{"boxes":[{"box":{"vorlclass":"bar","id":"obj-1",
        "patching_rect":[5,6,70,22],"bgcolor":[0.5,0.25,0.125,1.0],"size":3,"label":"press"}}]}})");
    t_jbox *placeholder = box(p, "obj-1");
    ASSERT_NE(placeholder, nullptr);
    // Here the box itself changes class, while an object box keeps its class and holds the
    // placeholder inside.
    EXPECT_EQ(object_classname(placeholder), _common_symbols->s_juibogus);
    EXPECT_EQ(object_attr_getsym(placeholder, _common_symbols->s_realclass), gensym("bar"));
    // An unknown key becomes an attribute of the box, marked "bogus" and also "save", so that it
    // is written out again.
    EXPECT_EQ(object_attr_attr_getlong(placeholder, gensym("size"), gensym("bogus")), 1);
    EXPECT_EQ(object_attr_attr_getlong(placeholder, gensym("size"), _common_symbols->s_save), 1);
    char help[256] = "";
    vorl::call_method(placeholder, _common_symbols->s_helpname, help);
    EXPECT_STREQ(help, "bar");
    symbol *name = nullptr;
    vorl::call_method(placeholder, _common_symbols->s_postname, &name);
    EXPECT_EQ(name, gensym("bar"));

    _dictionary *saved = element(written(p), "boxes", 0, "box");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(sym_of(saved, "vorlclass"), gensym("bar"));
    long count = 0;
    atom *colour = nullptr;
    ASSERT_EQ(dictionary_getatoms(saved, gensym("bgcolor"), &count, &colour), 0);
    ASSERT_EQ(count, 4);
    // 0.25 is exact in binary, so comparing for equality is sound even if the colour went through
    // single precision.
    EXPECT_EQ(atom_getfloat(colour + 1), 0.25);
    long size = 0;
    EXPECT_EQ(dictionary_getlong(saved, gensym("size"), &size), 0);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(text_of(saved, "label"), "press");
    EXPECT_FALSE(dictionary_hasentry(saved, gensym("realclass"))) << "not saved as an attribute";
    free_patcher(p);
}

TEST_F(PlaceholderTest, AMissingInterfaceBoxKeepsNestedAndTextKeysThroughTwoSaves)
{
    _jpatcher *p = loaded(R"({"patcher":{"boxes":[{"box":{"vorlclass":"bar","id":"obj-1","patching_rect":[5,6,70,22],
        "settings":{"mode":2,"names":["a","b"]},"caption":"two words","values":[1,2.5,"c"]}}]}})");
    // The second round would fail if saving handed the placeholder's own values to the output
    // instead of leaving them in place.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        _dictionary *saved = element(written(p), "boxes", 0, "box");
        ASSERT_NE(saved, nullptr);
        object *settings = nullptr;
        ASSERT_EQ(dictionary_getdictionary(saved, gensym("settings"), &settings), 0);
        long mode = 0;
        EXPECT_EQ(dictionary_getlong(reinterpret_cast<_dictionary *>(settings), gensym("mode"), &mode), 0);
        EXPECT_EQ(mode, 2);
        EXPECT_EQ(text_of(saved, "caption"), "two words");
        long count = 0;
        atom *values = nullptr;
        ASSERT_EQ(dictionary_getatoms(saved, gensym("values"), &count, &values), 0);
        ASSERT_EQ(count, 3);
        // The list mixes a whole number, a float and a symbol, and each must keep its type.
        EXPECT_EQ(atom_getfloat(values + 1), 2.5);
        EXPECT_EQ(atom_getsym(values + 2), gensym("c"));
    }
    free_patcher(p);
}

TEST_F(PlaceholderTest, AMissingInterfaceBoxGrowsIoletsForItsCords)
{
    // Cords run both ways: outlet 2 calls for three outlets, and inlet 1 for one more inlet beside
    // the box's own.
    _jpatcher *p = loaded(R"({"patcher":{"boxes":[{"box":{"vorlclass":"bar","id":"obj-1","patching_rect":[5,6,70,22]}},
        {"box":{"vorlclass":"testbox","id":"obj-2","patching_rect":[10,100,40,20]}}],
        "lines":[{"patchline":{"source":["obj-1",2],"destination":["obj-2",0]}},
                 {"patchline":{"source":["obj-2",0],"destination":["obj-1",1]}}]}})");
    t_jbox *placeholder = box(p, "obj-1");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(linklist_getsize(p->lines), 2);
    EXPECT_EQ(jbox_numoutlets(placeholder), 3);
    EXPECT_EQ(jbox_numinlets(placeholder), 2) << "its own inlet 0 and the one grown for the cord";
    EXPECT_EQ(jbox_getinlet(placeholder, 0), placeholder) << "the box is its own inlet 0";
    free_patcher(p);
}

TEST_F(PlaceholderTest, RecordedCountsBeyondTheIoletBoundStopAtIt)
{
    // There are no cords, so growth comes from the recorded counts alone: 3 is taken as it is,
    // 5000 is cut to the bound, and 4000000000 must also stop there and not turn negative on the
    // way.
    _jpatcher *p = loaded(R"({"patcher":{"boxes":[
        {"box":{"vorlclass":"bar","id":"obj-1","numinlets":3,"numoutlets":5000,"patching_rect":[10,10,60,22]}},
        {"box":{"vorlclass":"bar","id":"obj-2","numinlets":4000000000,"numoutlets":-3,
                "patching_rect":[5,60,70,22]}}]}})");
    ASSERT_NE(box(p, "obj-1"), nullptr);
    ASSERT_NE(box(p, "obj-2"), nullptr);
    EXPECT_EQ(jbox_numinlets(box(p, "obj-1")), 3);
    EXPECT_EQ(jbox_numoutlets(box(p, "obj-1")), JBOGUS_MAX_IOLETS);
    EXPECT_EQ(jbox_numinlets(box(p, "obj-2")), JBOGUS_MAX_IOLETS);
    EXPECT_EQ(jbox_numoutlets(box(p, "obj-2")), 0) << "a negative count grows nothing";
    free_patcher(p);
}

}  // namespace

// attrservices_test.cpp: what attribute editors ask of real boxes: the editor an attribute wants, its
// text, a copied value pasted onto other boxes (which values fit), pasting over a selection as one
// step of the patcher's Undo, and whether a changed attribute still holds its transform default.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undoable_command.h"
#include "patcher/controller/undomanager.h"
#include "prefs/support/inspected_boxes.h"
#include "support/platform/scratch_folder.h"
#include "vorl/attribute.h"
#include "vorl/attrservices.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/objectlist.h"
#include "vorl/path.h"
#include "vorl/registry.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Asks the attribute services what an editor would ask, on real boxes in a patcher built for each
// test and freed after it. Small helpers turn numbers into atoms, which reach a box either by a
// direct set or through a dictionary, as copied values do; results are read back as text, as
// numbers or as a status. The dial and note calls give a new box each time, so every paste case
// starts from the default values. The search path is shared by the whole process, so the test that
// extends it also takes its folder off again.
class AttributeServices : public ::testing::Test {
protected:
    void SetUp() override { patcher_ = inspected_patcher(); }
    void TearDown() override { object_free(patcher_); }
    object *dial() { return inspected_box_in(patcher_, "inspect.dial"); }
    object *note() { return inspected_box_in(patcher_, "inspect.note"); }

    object *patcher_ = nullptr;
};

// Returned by value, so that atoms can be written straight into the initialiser lists of the case
// tables.
atom long_of(long v)
{
    atom a;
    atom_setlong(&a, v);
    return a;
}

atom float_of(double v)
{
    atom a;
    atom_setfloat(&a, v);
    return a;
}

// The number of values matters as well as their type: ratio, a single float32, wants flonum, while
// pair, with two longs, gets the same text editor as a symbol.
TEST_F(AttributeServices, EachAttributeNamesTheEditorItWants)
{
    object *d = dial(), *n = note();
    const struct {
        object *x;
        const char *attribute, *editor;
    } cases[] = {
        {d, "default_fontsize", "fontsize"},  // an "enum" style on a font size
        {d, "ratio", "flonum"},               // one float32 without a style
        {d, "weight", "number"},
        {d, "pair", "text"},                  // two longs
        {d, "color", "rgba"},
        {d, "toggle", "onoff"},
        {n, "text", "text"},                  // a symbol
    };
    for (const auto &t : cases)
        EXPECT_STREQ(object_attr_geteditortype(t.x, gensym(t.attribute))->name, t.editor) << t.attribute;
}

TEST_F(AttributeServices, ValuesReadAsTextAndAnEmptyValueAsTheEmptyText)
{
    object *d = dial();
    object_attr_setlong(d, gensym("weight"), 7);
    atom pair[] = {long_of(3), long_of(4)};
    object_attr_setvalueof(d, gensym("pair"), 2, pair);
    const struct {
        const char *attribute, *text;
    } cases[] = {{"weight", "7"}, {"pair", "3 4"}};
    for (const auto &t : cases) {
        long length = 0;
        char *text = nullptr;
        EXPECT_EQ(object_attr_gettext(d, gensym(t.attribute), &length, &text), 0);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, t.text);
        EXPECT_GT(length, 0);
        sysmem_freeptr(text);
    }
    // An emptied variable-length value.
    object_attr_setvalueof(d, gensym("accent"), 0, nullptr);
    // Starts at -1 so that the 0 checked below can only have been written by the call.
    long length = -1;
    char *text = nullptr;
    EXPECT_EQ(object_attr_gettext(d, gensym("accent"), &length, &text), 0);
    EXPECT_EQ(length, 0);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "");
}

TEST_F(AttributeServices, APastedValueIsTakenOnlyWhereItFits)
{
    // The result is 0 for a value taken and -1 for one refused, and after is what the box then
    // holds. A refusal must leave the default, so the colour with a 2 in it still reads 0, 0, 0,
    // 1. A value taken is converted to the attribute's type: 1.5 pasted into weight, a long,
    // leaves 1.
    struct Case {
        const char *what;
        const char *attribute;
        std::vector<atom> pasted;
        long result;
        std::vector<double> after;
    };
    const std::vector<Case> cases = {
        {"a colour in range", "color", {float_of(1), float_of(0.5), long_of(0), long_of(1)}, 0, {1, 0.5, 0, 1}},
        {"a colour out of range", "color", {float_of(1), float_of(2), float_of(0), float_of(1)}, -1, {0, 0, 0, 1}},
        {"three values into a plain colour", "color", {float_of(1), float_of(0), float_of(0)}, -1, {0, 0, 0, 1}},
        {"a long 2 into an on/off", "toggle", {long_of(2)}, -1, {0}},
        {"a long 1 into an on/off", "toggle", {long_of(1)}, 0, {1}},
        {"a float for a long", "weight", {float_of(1.5)}, 0, {1}},
        {"a symbol for a long", "weight", {}, -1, {0}},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.what);
        object *d = dial();
        _dictionary *attributes = dictionary_new();
        // Under another attribute's name, so that the value must fit to be taken.
        std::vector<atom> pasted = t.pasted;
        // An empty list in the table stands for a single symbol, filled in here, so the dictionary
        // is never given an empty value.
        if (pasted.empty()) {
            pasted.resize(1);
            atom_setsym(&pasted[0], gensym("heavy"));
        }
        dictionary_appendatoms(attributes, gensym("copied"), static_cast<long>(pasted.size()), pasted.data());
        EXPECT_EQ(dictionary_applyattributes(attributes, d, gensym(t.attribute)), t.result);
        EXPECT_EQ(numbers_of(d, t.attribute), t.after);
        object_free(attributes);
    }
    // Three values reach a colour that follows dynamic colours, whose value may be shorter.
    object *d = dial();
    _dictionary *attributes = dictionary_new();
    atom three[] = {float_of(1), float_of(0), float_of(0)};
    dictionary_appendatoms(attributes, gensym("copied"), 3, three);
    EXPECT_EQ(dictionary_applyattributes(attributes, d, gensym("accent")), 0);
    // A value under the attribute's own name is taken as it is.
    atom one[] = {long_of(9)};
    // The dictionary now holds both copied and weight. The entry under the attribute's own name is
    // the one used, so weight becomes 9 and the three floats play no part.
    dictionary_appendatoms(attributes, gensym("weight"), 1, one);
    EXPECT_EQ(dictionary_applyattributes(attributes, d, gensym("weight")), 0);
    EXPECT_EQ(numbers_of(d, "weight"), std::vector<double>{9});
    object_free(attributes);
    // The general test for a colour still refuses three values, so their acceptance above is
    // particular to accent.
    EXPECT_EQ(atoms_could_be_rgba(3, three), 0);
}

TEST_F(AttributeServices, PastingOverThreeBoxesIsOnePasteStep)
{
    object *boxes[] = {dial(), dial(), note()};
    objectlist *list = objectlist_new(3, boxes);
    auto *controller = as_controller(jpatcher_get_controller(patcher_));
    // Only the growth of the stack is checked, so steps already on it do not matter.
    const long before = linklist_getsize(controller->undomanager->undostack);
    _dictionary *attributes = dictionary_new();
    auto green = float_atoms({0, 1, 0, 1});
    dictionary_appendatoms(attributes, gensym("color"), 4, green.data());
    objectlist_apply(list, gensym("color"), attributes);
    ASSERT_EQ(linklist_getsize(controller->undomanager->undostack), before + 1);
    // Index 0 is the newest step. Its undolist has one entry for each box, and so the single undo
    // below brings all three back to their default colour.
    auto *step = static_cast<_undoable_command *>(linklist_getindex(controller->undomanager->undostack, 0));
    EXPECT_STREQ(step->name, "Paste Attribute");
    EXPECT_EQ(linklist_getsize(step->undolist), 3);
    for (object *b : boxes)
        EXPECT_EQ(numbers_of(b, "color"), (std::vector<double>{0, 1, 0, 1}));
    ASSERT_EQ(jpatchercontroller_undo(&controller->ob), 0);
    for (object *b : boxes)
        EXPECT_EQ(numbers_of(b, "color"), (std::vector<double>{0, 0, 0, 1}));
    object_free(attributes);
    object_free(list);
}

TEST_F(AttributeServices, AChangedAttributeIsCleanOnlyAtItsTransformDefault)
{
    object *d = dial();
    // Never changed: clean, whatever the table says.
    EXPECT_EQ(object_attr_getdirty(d, gensym("ratio")), 0);
    // From here on the value counts as changed, and with no table to compare against, a changed
    // value is dirty.
    object_attr_setfloat(d, gensym("ratio"), 0.5);
    EXPECT_EQ(object_attr_getdirty(d, gensym("ratio")), 1);  // no table on the search path

    ScratchFolder folder("attrservices");
    folder.write("transform-defaults.json",
                 R"({"inspect.dial": {"ratio": [0.1], "pair": [1, 2], "tag": ["##uniqueid##"], "weight": [4]}})");
    // The table missing at the last look is not looked for again until the search path changes.
    EXPECT_EQ(object_attr_getdirty(d, gensym("ratio")), 1);
    short path = 0;
    char name[VORL_PATH_CHARS];
    ASSERT_EQ(path_frompathname(folder.path().string().c_str(), &path, name), 0);
    // This change of the search path makes the next question look for the table again; without it
    // the cases below that expect 0 would still read as dirty.
    path_addpath(path, 0, 0);

    struct Case {
        const char *what;
        const char *attribute;
        std::vector<atom> value;
        long dirty;
    };
    atom unique, plain;
    // The table's ##uniqueid## entry stands for any name made this way and not for its own text,
    // so this symbol is clean while knob is dirty.
    atom_setsym(&unique, symbol_unique());
    atom_setsym(&plain, gensym("knob"));
    // A float32 cannot hold 0.1 exactly, so ratio is compared with a tolerance: 0.10000001 is
    // about 1e-8 off and clean, 0.1001 is 1e-4 off and dirty. In a list every value has to match,
    // so 1 3 against 1 2 is dirty. An attribute the table does not mention is dirty once changed.
    const std::vector<Case> cases = {
        {"within 1e-7 of the default", "ratio", {float_of(0.10000001)}, 0},
        {"further off", "ratio", {float_of(0.1001)}, 1},
        {"a pair equal to it", "pair", {long_of(1), long_of(2)}, 0},
        {"a pair with one value off", "pair", {long_of(1), long_of(3)}, 1},
        {"any unique name", "tag", {unique}, 0},
        {"a name that is no unique name", "tag", {plain}, 1},
        {"a long against a long", "weight", {long_of(4)}, 0},
        {"no entry for the attribute", "toggle", {long_of(1)}, 1},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.what);
        // A copy, because the atoms in the table are const and the setter is handed a writable
        // array.
        std::vector<atom> value = t.value;
        object_attr_setvalueof(d, gensym(t.attribute), static_cast<long>(value.size()), value.data());
        EXPECT_EQ(object_attr_getdirty(d, gensym(t.attribute)), t.dirty);
    }
    // The loop left weight at 4, its default, where it was clean; once frozen, the same value
    // reads as dirty.
    object_attr_freeze(d, gensym("weight"), 1);
    EXPECT_EQ(object_attr_getdirty(d, gensym("weight")), 1);
    EXPECT_EQ(frozen_comparevalue(d, gensym("weight")), 1);
    // The comparison gives 1 while the current value equals the frozen one, so going from 4 to 5
    // turns it to 0. It is also 0 for ratio, which was never frozen, so a 0 alone does not tell
    // the two situations apart.
    object_attr_setlong(d, gensym("weight"), 5);
    EXPECT_EQ(frozen_comparevalue(d, gensym("weight")), 0);
    EXPECT_EQ(frozen_comparevalue(d, gensym("ratio")), 0);
    // Left in place, the folder would go on supplying its table to later tests in the process. The
    // checks since path_addpath are all EXPECT, which do not return early, so a failed one still
    // reaches this line.
    path_removepath(path);
}

}  // namespace
}  // namespace vorl::test

// The box attributes: rectangle, position and size setters, presentation, the palette and the older
// "color" message, font faces, scripting names made unique, and the read-only views of the box.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "patcher/support/patcher_test_support.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::attr_numbers;
using vorl::test::free_patcher;
using vorl::test::make_box;
using vorl::test::make_patcher;
using vorl::test::test_box;

// Every value becomes a float atom, whole numbers included, so a palette index, which the colour
// tests send as a long, cannot be built with this.
std::vector<atom> floats(std::initializer_list<double> values)
{
    std::vector<atom> atoms;
    for (double v : values) {
        atom a;
        atom_setfloat(&a, v);
        atoms.push_back(a);
    }
    return atoms;
}

// Returns the attribute call's error code, 0 when the value was accepted. The atoms are taken by
// value because the call needs a writable array.
long set(void *x, const char *name, std::vector<atom> atoms)
{
    return object_attr_setvalueof(x, gensym(name), static_cast<long>(atoms.size()), atoms.data());
}

// As a vector, a rectangle can be compared in one go and is printed whole when a test fails.
std::vector<double> rect(const t_rect &r) { return {r.x, r.y, r.width, r.height}; }

// The tolerance covers palette values written here with three or four decimals, such as 0.5412.
// The wanted list must hold four numbers, alpha last.
void expect_colour(const t_jrgba &c, std::vector<double> want)
{
    EXPECT_NEAR(c.red, want[0], 1e-4);
    EXPECT_NEAR(c.green, want[1], 1e-4);
    EXPECT_NEAR(c.blue, want[2], 1e-4);
    EXPECT_NEAR(c.alpha, want[3], 1e-4);
}

// Each test starts with a new patcher holding one box at 1 2 30 40, the numbers many expectations
// below are built on. Tests add further boxes to the same patcher and free none of them
// themselves.
class BoxAttributesTest : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::patcher_up();
        patcher = make_patcher();
        ASSERT_NE(patcher, nullptr);
        box = make_box(patcher, "testbox", "@patching_rect 1 2 30 40");
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override { free_patcher(patcher); }
    _jpatcher *patcher = nullptr;
    test_box *box = nullptr;
};

TEST_F(BoxAttributesTest, RectWithTwoValuesMovesBothRectanglesAndKeepsTheirSizes)
{
    // The presentation size differs from the patching size of 30 by 40, so the test can tell that
    // each rectangle kept its own.
    box->box.presentation_rect = {5, 6, 70, 80};
    ASSERT_EQ(set(box, "rect", floats({10, 20})), 0);
    EXPECT_EQ(rect(box->box.patching_rect), (std::vector<double>{10, 20, 30, 40}));
    EXPECT_EQ(rect(box->box.presentation_rect), (std::vector<double>{10, 20, 70, 80}));
}

TEST_F(BoxAttributesTest, SizesNeedExactlyTwoValues)
{
    // One value too few and one too many are both refused, and the check after them shows that no
    // part of either was applied.
    EXPECT_NE(set(box, "size", floats({50})), 0);
    EXPECT_NE(set(box, "patching_size", floats({50, 20, 3})), 0);
    EXPECT_EQ(rect(box->box.patching_rect), (std::vector<double>{1, 2, 30, 40})) << "a refused size changes nothing";
    ASSERT_EQ(set(box, "size", floats({50, 20})), 0);
    EXPECT_EQ(rect(box->box.patching_rect), (std::vector<double>{1, 2, 50, 20}));
    // The plain "size" reaches the presentation rectangle as well, even though the box is not in
    // presentation.
    EXPECT_EQ(box->box.presentation_rect.width, 50);
    EXPECT_EQ(box->box.presentation_rect.height, 20);
}

TEST_F(BoxAttributesTest, PositionsReplaceTheLeadingValuesOnly)
{
    // The third value, 99, is ignored: only x and y are replaced, and the width stays 30.
    ASSERT_EQ(set(box, "patching_position", floats({7, 8, 99})), 0);
    EXPECT_EQ(rect(box->box.patching_rect), (std::vector<double>{7, 8, 30, 40}));
    // A single value given to the whole rectangle replaces x alone, so y is still the 8 set just
    // before.
    ASSERT_EQ(set(box, "patching_rect", floats({3})), 0);
    EXPECT_EQ(rect(box->box.patching_rect), (std::vector<double>{3, 8, 30, 40}));
}

TEST_F(BoxAttributesTest, PresentationPlacesTheBoxAtItsPatchingRectangleAndClearsWhenOff)
{
    EXPECT_EQ(attr_numbers(box, "presentation_rect"), (std::vector<double>{1, 2, 30, 40}))
        << "outside presentation the patching rectangle is read";
    ASSERT_EQ(set(box, "presentation", floats({1})), 0);
    EXPECT_EQ(rect(box->box.presentation_rect), (std::vector<double>{1, 2, 30, 40}));
    ASSERT_EQ(set(box, "presentation_rect", floats({9, 9, 9, 9})), 0);
    EXPECT_EQ(attr_numbers(box, "presentation_rect"), (std::vector<double>{9, 9, 9, 9}));
    ASSERT_EQ(set(box, "presentation", floats({0})), 0);
    // The field is read directly here, because outside presentation the attribute would answer
    // with the patching rectangle and hide the clearing.
    EXPECT_EQ(rect(box->box.presentation_rect), (std::vector<double>{0, 0, 0, 0}));
    // Switching on again starts from the patching rectangle; the 9 9 9 9 set earlier does not come
    // back.
    ASSERT_EQ(set(box, "presentation", floats({1})), 0);
    EXPECT_EQ(rect(box->box.presentation_rect), (std::vector<double>{1, 2, 30, 40}));
}

TEST_F(BoxAttributesTest, ColourTakesAPaletteIndexRgbOrRgba)
{
    struct Case {
        std::vector<double> given;
        long result;
        std::vector<double> want;
    };
    // The rows run in order on one box, and the last depends on the row before it: two values are
    // refused, so the colour stays 0.1 0.2 0.3 0.4. Indexes outside the palette, 99 and -1, give
    // white, and three components get an alpha of 1.
    const Case cases[] = {
        {{3}, 0, {0.8, 0.549, 0.549, 1}},
        {{99}, 0, {1, 1, 1, 1}},
        {{-1}, 0, {1, 1, 1, 1}},
        {{15}, 0, {1.0, 0.5412, 0.8431, 1}},
        {{0.1, 0.2, 0.3}, 0, {0.1, 0.2, 0.3, 1}},
        {{0.1, 0.2, 0.3, 0.4}, 0, {0.1, 0.2, 0.3, 0.4}},
        {{0.5, 0.5}, -1, {0.1, 0.2, 0.3, 0.4}},
    };
    for (const Case &c : cases) {
        std::vector<atom> atoms;
        for (double v : c.given) {
            atom a;
            // A lone value is a palette index and goes as a long, while components go as floats.
            if (c.given.size() == 1)
                atom_setlong(&a, static_cast<long>(v));
            else
                atom_setfloat(&a, v);
            atoms.push_back(a);
        }
        // Any error code is folded to -1, so the table does not depend on which one is returned.
        EXPECT_EQ(set(box, "color", atoms) == 0 ? 0 : -1, c.result) << c.given.size() << " values";
        expect_colour(box->box.color, c.want);
    }
}

TEST_F(BoxAttributesTest, TheOlderColourMessageScalesComponentsAboveOne)
{
    // This class takes "color" as a message, so the test sends it with object_method_typed and can
    // notice a refusal only by the colour staying as it was.
    test_box *legacy = make_box(patcher, "testlegacybox");
    ASSERT_NE(legacy, nullptr);
    struct Case {
        std::vector<double> given;
        std::vector<double> want;
    };
    // With a component above one, all are divided by 255, so 200 becomes about 0.784; values up to
    // one are kept. The last row has too few values and leaves the colour of the row before, alpha
    // 0.25 included.
    const Case cases[] = {
        {{200, 100, 0}, {200 / 255.0, 100 / 255.0, 0, 1}},
        {{0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 1}},
        {{0.5, 0.5, 0.5, 0.25}, {0.5, 0.5, 0.5, 0.25}},
        {{1, 2}, {0.5, 0.5, 0.5, 0.25}},
    };
    for (const Case &c : cases) {
        std::vector<atom> atoms = floats({});
        for (double v : c.given) {
            atom a;
            atom_setfloat(&a, v);
            atoms.push_back(a);
        }
        object_method_typed(legacy, gensym("color"), static_cast<long>(atoms.size()), atoms.data(), nullptr);
        expect_colour(legacy->box.color, c.want);
    }
    atom index;
    // Unlike the attribute, which turns 99 into white, the message holds a too large index at the
    // end of the palette.
    atom_setlong(&index, 40);
    object_method_typed(legacy, gensym("color"), 1, &index, nullptr);
    expect_colour(legacy->box.color, {1.0, 0.5412, 0.8431, 1});  // an index above 15 takes the last entry
}

TEST_F(BoxAttributesTest, FontFaceTakesALongOrANamedFace)
{
    test_box *text = make_box(patcher, "testtextbox");
    ASSERT_NE(text, nullptr);
    struct Case {
        const char *names;  // null: the long 5
        long face;
    };
    // Bold counts 1 and italic 2, so "bold_italic" gives 3. With a blank between them the text is
    // parsed into two atoms and only the first counts, which gives 1. A long is stored as it is,
    // even 5.
    const Case cases[] = {{"bold_italic", 3}, {"bold italic", 1}, {"italic", 2}, {"plain", 0}, {nullptr, 5}};
    for (const Case &c : cases) {
        if (c.names)
            object_attr_setparse(text, gensym("fontface"), c.names);
        else
            object_attr_setlong(text, gensym("fontface"), 5);
        EXPECT_EQ(text->box.fontface, c.face) << (c.names ? c.names : "5");
    }
}

TEST_F(BoxAttributesTest, ScriptingNamesAreMadeUniqueWithACounter)
{
    // These two boxes occupy "foo" and "foo[1]", so when the fixture's box asks for "foo" the
    // counter passes 1 and stops at the first free name, "foo[2]".
    test_box *a = make_box(patcher, "testbox", "@varname foo");
    test_box *b = make_box(patcher, "testbox", "@varname foo[1]");
    ASSERT_TRUE(a && b);
    // The patcher records renamings in this dictionary, which the test supplies so that it can
    // look up what "foo" became.
    patcher->namechanges = dictionary_new();
    object_attr_setsym(box, gensym("varname"), gensym("foo"));
    EXPECT_EQ(box->box.varname, gensym("foo[2]"));
    EXPECT_EQ(jpatcher_getnamechange(patcher, gensym("foo")), gensym("foo[2]"));
    EXPECT_EQ(jpatcher_getnamedbox(patcher, gensym("foo[2]")), &box->box);
    object_attr_setsym(b, gensym("varname"), gensym("foo[1]"));
    EXPECT_EQ(b->box.varname, gensym("foo[1]")) << "its own name again changes nothing";
    // The name belongs to the other box, so counting restarts from "foo": 1 is taken, and 2 is
    // this box's present name, which does not count as a clash.
    object_attr_setsym(box, gensym("varname"), gensym("foo[1]"));
    EXPECT_EQ(box->box.varname, gensym("foo[2]")) << "counting from the base reaches its own name: kept";
    object_attr_setsym(box, gensym("varname"), gensym("foo[7]"));
    EXPECT_EQ(box->box.varname, gensym("foo[7]")) << "a free name is taken as it is";
    EXPECT_EQ(jpatcher_getnamedbox(patcher, gensym("foo[2]")), nullptr) << "the old name is let go";
    // The test made the dictionary and frees it, then clears the field so that the patcher is not
    // left with a dead pointer at tear-down.
    object_free(patcher->namechanges);
    patcher->namechanges = nullptr;
}

TEST_F(BoxAttributesTest, ReadOnlyViewsDescribeTheBox)
{
    EXPECT_EQ(object_attr_getsym(box, gensym("vorlclass")), gensym("testbox"));
    EXPECT_EQ(object_attr_getlong(box, gensym("numinlets")), 2);
    EXPECT_EQ(object_attr_getlong(box, gensym("numoutlets")), 1);
    long ac = 0;
    atom *av = nullptr;
    // Starting from a zero count and a null pointer makes the call allocate the atoms, which the
    // caller must then free.
    ASSERT_EQ(object_attr_getvalueof(box, gensym("outlettype"), &ac, &av), 0);
    ASSERT_EQ(ac, 1);
    EXPECT_EQ(atom_getsym(av), _common_symbols->s_empty) << "an untyped outlet";
    sysmem_freeptr(av);
    EXPECT_EQ(object_attr_getobj(box, gensym("patcher")), &patcher->p_ob);
}

TEST_F(BoxAttributesTest, HintAndAnnotationKeepCopiesOfTheirText)
{
    // A hint that was never set reads as the empty symbol.
    EXPECT_EQ(object_attr_getsym(box, gensym("hint")), _common_symbols->s_empty);
    object_attr_setsym(box, gensym("hint"), gensym("a hint"));
    object_attr_setsym(box, gensym("annotation"), gensym("a note"));
    EXPECT_STREQ(box->box.hint, "a hint");
    EXPECT_EQ(object_attr_getsym(box, gensym("annotation")), gensym("a note"));
    // A number is refused, and the earlier text survives.
    EXPECT_NE(object_attr_setlong(box, gensym("hint"), 3), 0);
    EXPECT_STREQ(box->box.hint, "a hint");
}

// The attribute attribute's atoms as text, symbols and numbers alike.
std::string attribute_attribute_text(void *box, const char *name, const char *key)
{
    long ac = 0;
    atom *av = nullptr;
    std::string text;
    // A marker of its own keeps an absent entry apart from one that is present but empty.
    if (object_attr_attr_getvalueof(box, gensym(name), gensym(key), &ac, &av) != 0)
        return "<missing>";
    for (long i = 0; i < ac; ++i) {
        if (i)
            text += '|';
        // Anything but a symbol is read as a long, so a fraction would be lost; the numeric
        // entries in the table below are whole.
        text += atom_gettype(av + i) == AT_SYMBOL ? atom_getsym(av + i)->name : std::to_string(atom_getlong(av + i));
    }
    sysmem_freeptr(av);
    return text;
}

TEST_F(BoxAttributesTest, InspectorsFindTheStyleLabelCategoryAndChoicesOfEachEditedAttribute)
{
    struct Case {
        const char *box_class;
        const char *name;
        const char *key;
        const char *value;
    };
    // Rows expecting "<missing>" check that an entry is absent: "id" is invisible and has no
    // category, while "ignoreclick" has a category and no invisible entry. Lists of choices are
    // joined with bars in their stored order.
    const Case cases[] = {
        {"testbox", "patching_rect", "style", "rect"},
        {"testbox", "patching_rect", "label", "Patching Rectangle"},
        {"testbox", "patching_rect", "category", "Appearance"},
        {"testbox", "hidden", "label", "Hide on Lock"},
        {"testbox", "hint", "order", "1"},
        {"testbox", "annotation", "order", "3"},
        {"testbox", "valuepopuplabel", "enumvals", "None|Hint|Scripting Name|Parameter Long Name|Parameter Short Name"},
        {"testbox", "varname", "category", "Name"},
        {"testbox", "varname", "filterval", ".:"},
        {"testbox", "varname", "unique", "1"},
        {"testbox", "id", "label", "Object ID"},
        {"testbox", "id", "category", "<missing>"},
        {"testbox", "id", "invisible", "1"},
        {"testbox", "ignoreclick", "category", "Behavior"},
        {"testbox", "ignoreclick", "invisible", "<missing>"},
        {"testtextbox", "fontsize", "enumvals", "8|9|10|11|12|13|14|16|18|20|24|30|36|48|64|72"},
        {"testtextbox", "fontface", "style", "enumindex"},
        {"testtextbox", "textjustification", "enumvals", "left|center|right"},
        {"testlegacybox", "color", "style", "rgba"},
        {"testlegacybox", "color", "category", "Color"},
    };
    for (const Case &c : cases) {
        // Rows for the plain class share the fixture's box; the others get a new box each.
        test_box *b = std::string(c.box_class) == "testbox" ? box : make_box(patcher, c.box_class);
        ASSERT_NE(b, nullptr) << c.box_class;
        EXPECT_EQ(attribute_attribute_text(b, c.name, c.key), c.value) << c.name << " " << c.key;
    }
}

TEST_F(BoxAttributesTest, TextColourLivesInTheTextField)
{
    struct Case {
        const char *box_class;
        const char *set;
        bool accepted;
        const char *read;  // what reading gives afterwards
    };
    // Four values are needed: three are refused and the text box still reads 0 0 0 1, because each
    // row uses a new box. A box without a text field refuses even four, and reading gives nothing.
    const Case cases[] = {
        {"testtextbox", "1. 0.5 0. 1.", true, "1 0.5 0 1"},
        {"testtextbox", "1. 0.5 0.", false, "0 0 0 1"},
        {"testbox", "1. 0.5 0. 1.", false, ""},
    };
    for (const Case &c : cases) {
        test_box *b = make_box(patcher, c.box_class);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(object_attr_setparse(b, gensym("textcolor"), c.set) == 0, c.accepted) << c.box_class << " " << c.set;
        long ac = 0;
        atom *av = nullptr;
        std::string read;
        if (object_attr_getvalueof(b, gensym("textcolor"), &ac, &av) == 0)
            for (long i = 0; i < ac; ++i) {
                // Default stream formatting drops trailing zeros, so 1. is compared as "1".
                std::ostringstream value;
                value << atom_getfloat(av + i);
                read += (i ? " " : "") + value.str();
            }
        sysmem_freeptr(av);
        EXPECT_EQ(read, c.read) << c.box_class << " " << c.set;
        // Holds for the plain box too, which has no text field to edit.
        EXPECT_EQ(object_attr_getlong(b, gensym("editactive")), 0);
    }
}

TEST(BoxClassSetUp, ABoxWithoutATextFieldIsSetUpWithoutErrors)
{
    vorl::test::patcher_up();
    // Drops lines posted by earlier tests or by the start-up, so whatever is found below came from
    // setting up this class.
    vorl::test::core_double().clear();
    vorlclass *c = class_new("plainuibox", nullptr, nullptr, sizeof(t_jbox), nullptr, 0);
    jbox_initclass(c, 0);
    for (const vorl::test::PostedLine &line : vorl::test::core_double().lines())
        ADD_FAILURE() << "posted: " << line.text << " (only the attributes the class has are hidden)";
    // The flag is read from the class's attribute object, so no box has to be made.
    EXPECT_EQ(object_attr_getlong(class_attr_get(c, gensym("id")), gensym("invisible")), 1);
    // This attribute is absent from the class, and its absence must not have caused a posted error
    // during set-up.
    EXPECT_EQ(class_attr_get(c, gensym("boxatoms")), nullptr);
    class_free(c);
}

}  // namespace

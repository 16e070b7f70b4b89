// Boxes made from code (from atoms, attribute text, box text and dictionaries), the record of boxes
// made meanwhile, the scripting argument check, and moving, scaling and offsetting boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patcher/editing/jpatcher_makers.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatchline_record.h"
#include "patcher/scripting/jpatcher_script.h"
#include "patcher/support/connections_support.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::ConnectionsFixture;
using vorl::test::f;
using vorl::test::l;
using vorl::test::s;
using Makers = ConnectionsFixture;

// Gives null when the lookup writes nothing, which a test can tell apart from the symbol of some
// text.
symbol *text_entry(_dictionary *d)
{
    symbol *text = nullptr;
    dictionary_getsym(d, _common_symbols->s_text, &text);
    return text;
}

TEST_F(Makers, EachMakerGivesTheBoxThePatcherMade)
{
    _jpatcher *p = patch({}, {});
    ASSERT_NE(p, nullptr);
    // The plain form: the first atom names the object and the rest are its arguments, as if "io.a
    // 1" had been typed.
    std::vector<atom> plus = {s("io.a"), l(1)};
    t_jbox *from_atoms = newobject_fromatoms(p, 2, plus.data());
    ASSERT_NE(from_atoms, nullptr);
    EXPECT_EQ(object_classname(jbox_getobject(from_atoms)), gensym("io.a"));
    // The attribute form: "newobj" is the box's class, and the object inside comes from the @text
    // value, so the class checked below is io.b.
    std::vector<atom> attributes = {s("newobj"), s("@text"), s("io.b 2"), s("@varname"), s("minus")};
    t_jbox *from_attributes = newobject_fromatoms(p, 5, attributes.data());
    ASSERT_NE(from_attributes, nullptr);
    EXPECT_EQ(object_classname(jbox_getobject(from_attributes)), gensym("io.b"));
    EXPECT_EQ(jbox_get_varname(from_attributes), gensym("minus"));
    // The text carries its own quotes, so that "io.c 3", which has a space in it, is read as one
    // value of @text.
    t_jbox *printed = newobject_sprintf(p, "@vorlclass newobj @patching_rect %.2f %.2f %.2f %.2f @text %s", 5.0, 6.0,
                                        70.0, 22.0, "\"io.c 3\"");
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(object_classname(jbox_getobject(printed)), gensym("io.c"));
    EXPECT_EQ(printed->patching_rect.x, 5);
    EXPECT_EQ(printed->patching_rect.width, 70);
    t_jbox *typed = newobject_fromboxtext(p, "io.a 4");
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(object_classname(jbox_getobject(typed)), gensym("io.a"));
    EXPECT_EQ(linklist_getsize(p->boxes), 4);
    // The count decides, not the pointer: the atoms are valid, but none are offered.
    EXPECT_EQ(newobject_fromatoms(p, 0, plus.data()), nullptr);
}

TEST_F(Makers, BoxTextBecomesAttributeTextWithItsQuotesEscaped)
{
    struct Case {
        const char *text;
        const char *vorlclass;
        const char *stored;  // null: no "text" entry
    };
    // The second text has to survive being escaped and parsed again with its inner quotes intact.
    // The third already is attribute text, so what is stored is the value of its @text and not the
    // whole line.
    const Case cases[] = {
        {"poster hi", "newobj", "poster hi"},
        {"poster \"a b\"", "newobj", "poster \"a b\""},
        {"newobj @text \"io.a 1\"", "newobj", "io.a 1"},
    };
    for (const Case &c : cases) {
        _dictionary *d = dictionary_fromboxtext(c.text);
        ASSERT_NE(d, nullptr) << c.text;
        symbol *vorlclass = nullptr;
        dictionary_getsym(d, _common_symbols->s_vorlclass, &vorlclass);
        EXPECT_EQ(vorlclass, gensym(c.vorlclass)) << c.text;
        EXPECT_EQ(text_entry(d), gensym(c.stored)) << c.text;
        object_free(d);
    }
    EXPECT_EQ(dictionary_fromboxtext(nullptr), nullptr);
    // Each quote gains a backslash in front and the other characters stay as they are.
    EXPECT_EQ(jpatcher_quotedboxtext("say \"hi\""), "say \\\"hi\\\"");
}

TEST_F(Makers, TheRecordHoldsTheBoxesMadeUntilItEnds)
{
    _jpatcher *p = patch({}, {});
    ASSERT_NE(p, nullptr);
    long count = -1;
    atom *made = nullptr;
    // There is no record yet: fetching fails, while asking for the size simply answers 0.
    EXPECT_EQ(jpatcher_getnewobjects(p, &count, &made), -1);
    EXPECT_EQ(jpatcher_getnewobjectssize(p), 0);
    jpatcher_beginlognewobjects(p);
    // An open record with nothing in it fails in the same way, so -1 does not tell the two states
    // apart.
    EXPECT_EQ(jpatcher_getnewobjects(p, &count, &made), -1);
    t_jbox *first = newobject_fromboxtext(p, "io.a 1");
    t_jbox *second = newobject_fromboxtext(p, "io.a 2");
    jpatcher_beginlognewobjects(p);  // keeps the record
    EXPECT_EQ(jpatcher_getnewobjectssize(p), 2);
    // Freeing a box takes it out of the record, so the list fetched next holds one box and no
    // pointer to the freed one.
    object_free(first);
    ASSERT_EQ(jpatcher_getnewobjects(p, &count, &made), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(atom_getobj(made), second);
    // The array of atoms belongs to the caller; the boxes it points to do not.
    sysmem_freeptr(made);
    jpatcher_endlognewobjects(p);
    EXPECT_EQ(jpatcher_getnewobjectssize(p), 0);
    // The boxes stay with the patcher.
    EXPECT_EQ(linklist_getsize(p->boxes), 1);
}

// The first count is of the atoms given and the second of the types that follow. Surplus atoms are
// accepted, as with three atoms against two types, but too few are refused. Types are not
// converted: a float 1 does not pass for a long.
TEST_F(Makers, ValidateArgsComparesTheFirstTypesExactly)
{
    std::vector<atom> atoms = {s("a"), l(1), l(2)};
    EXPECT_EQ(jpatcher_script_validate_args(3, atoms.data(), 3, AT_SYMBOL, AT_LONG, AT_LONG), 1);
    EXPECT_EQ(jpatcher_script_validate_args(3, atoms.data(), 3, AT_SYMBOL, AT_LONG, AT_FLOAT), 0);
    EXPECT_EQ(jpatcher_script_validate_args(3, atoms.data(), 2, AT_SYMBOL, AT_LONG), 1);
    EXPECT_EQ(jpatcher_script_validate_args(2, atoms.data(), 3, AT_SYMBOL, AT_LONG, AT_LONG), 0);
    EXPECT_EQ(jpatcher_script_validate_args(0, nullptr, 0), 1);
    std::vector<atom> floats = {f(1), l(1)};
    EXPECT_EQ(jpatcher_script_validate_args(2, floats.data(), 2, AT_LONG, AT_LONG), 0);
}

TEST_F(Makers, MovingScalingAndThePasteOffset)
{
    _jpatcher *p = patch({"A"}, {});
    ASSERT_NE(p, nullptr);
    t_jbox *a = box(p, "A");
    // The move works without a patcher. It leaves x at 5, which the scaling below doubles to 10
    // together with the size, from 60 by 20 to 120 by 40.
    jpatcher_movebox(nullptr, a, _common_symbols->s_patching_rect, 5, 7);
    EXPECT_EQ(a->patching_rect.x, 5);
    EXPECT_EQ(a->patching_rect.y, 7);
    const double two = 2.0;
    jpatcher_scalebox(a, &two);
    EXPECT_EQ(a->patching_rect.x, 10);
    EXPECT_EQ(a->patching_rect.width, 120);
    EXPECT_EQ(a->patching_rect.height, 40);
    // Read beforehand so that the test holds for whatever font size the box starts with.
    const double size = jbox_get_fontsize(a);
    jpatcher_scaleboxfont(a, &two);
    EXPECT_DOUBLE_EQ(jbox_get_fontsize(a), size * 2);
    // The offset is kept by the patcher and added to boxes made later: 1, 2 becomes 11, 22.
    jpatcher_setoffset(p, 10, 20);
    double offset[2] = {};
    jpatcher_getoffset(p, offset);
    EXPECT_EQ(offset[0], 10);
    EXPECT_EQ(offset[1], 20);
    t_jbox *pasted = newobject_sprintf(p, "@vorlclass newobj @patching_rect 1 2 30 20 @text \"io.a 1\"");
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->patching_rect.x, 11);
    EXPECT_EQ(pasted->patching_rect.y, 22);
}

TEST_F(Makers, ConnectingWithAFormatAppliesIt)
{
    _jpatcher *p = patch({"A", "B"}, {}, "io.a 0");
    ASSERT_NE(p, nullptr);
    _dictionary *format = dictionary_new();
    dictionary_appendlong(format, _common_symbols->s_hidden, 1);
    EXPECT_EQ(jpatcher_connectobj_withlineformat(p, box(p, "A"), 0, box(p, "B"), 1, format), 0);
    // The same outlet and inlet are already joined, so a second cord is refused.
    EXPECT_EQ(jpatcher_connectobj_withlineformat(p, box(p, "A"), 0, box(p, "B"), 1, format), -1);
    // Freed before the cord is looked at, so the cord must have taken the value over and cannot be
    // reading the dictionary.
    object_free(format);
    auto *cord = reinterpret_cast<_jpatchline *>(p->lastfastenline);
    ASSERT_NE(cord, nullptr);
    EXPECT_EQ(cord->hidden, 1);
}

}  // namespace

// The object box's transforms: "Changed Attributes to Arguments" keeps the text up to its first "@"
// and writes each typed attribute in its typed place, then each frozen one, once with its current value
// (an attribute hidden from the user keeps its typed value), a text past 2047 bytes is
// refused, and transforming several boxes inside one command makes one undo step.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/editing/jbox_transforms.h"
#include "patcher/support/undo_fixture.h"
#include "support/patcher/kept_textfield.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/menu.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// "xform.a": an object with a long attribute "speed", a symbol attribute "label" and an invisible
// long attribute "secret", set from "@" arguments.
struct xform {
    object ob;
    long speed;
    symbol *label;
    long secret;
};

vorlclass *g_xform = nullptr;

// Makes an "xform.a" from the atoms that follow its name in the box text. The plain arguments
// before the first "@" are not stored in the struct; only typed attributes reach the fields.
void *xform_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<xform *>(object_alloc(g_xform));
    // The label gets its default before the arguments are processed, so a typed "@label"
    // overwrites it; in the other order the typed value would be lost.
    x->label = _common_symbols->s_empty;
    attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}

void xform_up()
{
    // The lambda runs only on the first call, since the static is initialised once per process.
    // SetUp calls this before every test, and without the static the class would be built and
    // registered again each time.
    static const bool made = [] {
        g_xform = class_new("xform.a", vorl::as_method(xform_new), nullptr, sizeof(xform), nullptr, AT_VARARGS, 0);
        class_addattr(g_xform, static_cast<object *>(attr_offset_new("speed", _common_symbols->s_long, 0, nullptr,
                                                                     nullptr, offsetof(xform, speed))));
        class_addattr(g_xform, static_cast<object *>(attr_offset_new("label", _common_symbols->s_symbol, 0, nullptr,
                                                                     nullptr, offsetof(xform, label))));
        class_addattr(g_xform, static_cast<object *>(attr_offset_new("secret", _common_symbols->s_long, 0, nullptr,
                                                                     nullptr, offsetof(xform, secret))));
        // This marks an attribute that already exists, so it has to come after "secret" is added.
        class_attr_addattr_parse(g_xform, "secret", "invisible", _common_symbols->s_long, 0, "1");
        class_register(_common_symbols->s_box, g_xform);
        return true;
    }();
    (void)made;
}

// Fixture whose boxes are "newobj" boxes holding "xform.a" texts. The helpers read a box in two
// ways: changed_text asks what the transform would write, text_of reads what the box holds now.
class Transforms : public vorl::test::UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        vorl::test::kept_textfield_up();
        xform_up();
    }

    // Builds a patcher with one box per text. Ids count from 1 and the boxes stack 40 apart, so
    // two texts give "obj-1" at y 0 and "obj-2" at y 40. The texts go into the JSON unescaped, so
    // a text with a quote or a backslash would break it.
    _jpatcher *with_texts(const std::vector<std::string> &texts)
    {
        std::string json = R"({"patcher":{"boxes":[)";
        for (size_t i = 0; i < texts.size(); ++i)
            json += std::string(i ? "," : "") + R"({"box":{"id":"obj-)" + std::to_string(i + 1) +
                    R"(","vorlclass":"newobj","text":")" + texts[i] + R"(","patching_rect":[10,)" +
                    std::to_string(40 * i) + ",200,20]}}";
        return from_text(json + "]}}");
    }

    static std::string changed_text(t_jbox *b)
    {
        _dictionary *d = nullptr;
        object_transform_changedattrs(b, gensym("transform_changedattrs"), &d);
        if (!d)
            return "<none>";
        // Starts as an empty string so that a dictionary without a text entry does not leave a
        // null pointer for the std::string below.
        const char *text = "";
        dictionary_getstring(d, _common_symbols->s_text, &text);
        // The text is copied before the dictionary is freed, because the pointer was obtained from
        // that dictionary.
        std::string out = text;
        object_free(d);
        return out;
    }

    static std::string text_of(t_jbox *b) { return interface_textfield_gettext(jbox_get_textfield(b)); }
};

TEST_F(Transforms, TheTextKeepsItsArgumentsAndWritesEachTypedAttributeOnceWithItsCurrentValue)
{
    // In the third case "speed" is typed twice and then set to 9: one "@speed 9" remains, at the
    // place of the first. In the last case "speed" is set to 4 but neither typed nor frozen, so it
    // is not written at all.
    struct Case {
        const char *text;
        long speed;  // set after creation; -1 leaves it
        const char *rewritten;
    } cases[] = {
        {"xform.a 1 2", -1, "xform.a 1 2"},
        {"xform.a 1 @speed 3", -1, "xform.a 1 @speed 3"},
        {"xform.a 1 @speed 3 @speed 4", 9, "xform.a 1 @speed 9"},
        {"xform.a @label hi @speed 3", 5, "xform.a @label hi @speed 5"},
        {"xform.a @secret 4", -1, "xform.a @secret 4"},
        {"xform.a @label hi", 4, "xform.a @label hi"},
    };
    for (const Case &c : cases) {
        // Each case gets its own patcher, so a value set in one case cannot show in the next, and
        // "obj-1" names the only box.
        _jpatcher *p = with_texts({c.text});
        t_jbox *b = box(p, "obj-1");
        ASSERT_NE(jbox_get_object(b), nullptr) << c.text;
        if (c.speed >= 0)
            object_attr_setlong(jbox_get_object(b), gensym("speed"), c.speed);
        EXPECT_EQ(changed_text(b), c.rewritten) << c.text;
        close_patcher(p);
    }
}

TEST_F(Transforms, AFrozenAttributeIsWrittenAndTheStandardTransformsAreOffered)
{
    _jpatcher *p = with_texts({"xform.a 7"});
    t_jbox *b = box(p, "obj-1");
    object_attr_setlong(jbox_get_object(b), gensym("speed"), 12);
    // Freezing is what brings "speed" into the text here: it was not typed, and a changed value
    // alone would leave the text as "xform.a 7".
    object_attr_freeze(jbox_get_object(b), gensym("speed"), 1);
    EXPECT_EQ(changed_text(b), "xform.a 7 @speed 12");
    long count = 0;
    symbol **selectors = nullptr, **labels = nullptr;
    jbox_get_transforms(b, &count, &selectors, &labels);
    ASSERT_EQ(count, 1);  // no definition for "xform.a": converting it is not offered
    EXPECT_STREQ(selectors[0]->name, "transform_changedattrs");
    EXPECT_STREQ(labels[0]->name, "Changed Attributes to Arguments");
    // The two arrays belong to the caller and are freed here; the symbols they point to are not.
    sysmem_freeptr(selectors);
    sysmem_freeptr(labels);
}

// The context menu's filler: one item per transform, and a table from label to selector that replaces
// the table of the menu filled before; a box without transforms adds nothing and leaves no table.
TEST_F(Transforms, TheMenuGetsALabelPerTransformAndTheViewATableToItsSelector)
{
    _jpatcher *p = with_texts({"xform.a 7"});
    t_jmenu *menu = jmenu_new(gensym("xform_menu"), gensym("xform_menu"), nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, 0, 0, 0, nullptr);
    t_jcommand *command = jcommand_new(gensym("xform_command"), gensym("Transform"), nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                                       nullptr, 0, nullptr);
    // Starts null because the enumeration also takes this variable as input: a table already in it
    // is treated as the one from the menu filled before.
    _hashtab *table = nullptr;
    ASSERT_EQ(jbox_transform_enumerate(box(p, "obj-1"), menu, command, &table), 0);
    ASSERT_EQ(jmenu_itemcount(menu), 1);
    char text[256] = {};
    jmenuitem_gettext(jmenu_getitem(menu, 0), text);
    EXPECT_STREQ(text, "Changed Attributes to Arguments");
    symbol *selector = nullptr;
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(hashtab_lookupsym(table, gensym("Changed Attributes to Arguments"), &selector), 0);
    EXPECT_EQ(selector, gensym("transform_changedattrs"));

    // The table of the first call goes in again, this time with no box. The call returns -1, sets
    // the pointer to null and leaves the menu's one item alone, so the test has no table left to
    // free.
    EXPECT_EQ(jbox_transform_enumerate(nullptr, menu, command, &table), -1);
    EXPECT_EQ(table, nullptr) << "the earlier table is freed";
    EXPECT_EQ(jmenu_itemcount(menu), 1);
    jmenu_free(menu);
    object_free(command);
}

TEST_F(Transforms, ATextBeyond2047BytesIsRefusedNotCut)
{
    // The typed text alone is within the limit: "xform.a @label " is 15 bytes, and with 2030 more
    // it makes 2045. Adding the frozen " @speed 1" takes 9 bytes, giving 2054, which is past 2047.
    _jpatcher *p = with_texts({"xform.a @label " + std::string(2030, 'x')});
    t_jbox *b = box(p, "obj-1");
    object_attr_setlong(jbox_get_object(b), gensym("speed"), 1);
    object_attr_freeze(jbox_get_object(b), gensym("speed"), 1);
    EXPECT_EQ(changed_text(b), "<none>");
    // The controller passes the refusal on as -1 and must not leave an empty step in the undo
    // history.
    EXPECT_EQ(jpatchercontroller_transformobject(controller(p), b, gensym("transform_changedattrs")), -1);
    EXPECT_EQ(undo_count(p), 0);
}

TEST_F(Transforms, SeveralBoxesTransformedInOneCommandAreOneUndoStep)
{
    _jpatcher *p = with_texts({"xform.a @speed 1", "xform.a @speed 2"});
    // Both objects get a value other than the typed one, so each rewritten text differs from its
    // original and the undo below has something visible to restore.
    for (const char *id : {"obj-1", "obj-2"})
        object_attr_setlong(jbox_get_object(box(p, id)), gensym("speed"), 8);
    // The transaction has to enclose both transforms; it is what joins them into the single step
    // counted below.
    jpatchercontroller_begintransaction(controller(p), "Changed Attributes to Arguments");
    for (const char *id : {"obj-1", "obj-2"})
        EXPECT_EQ(jpatchercontroller_transformobject(controller(p), box(p, id), gensym("transform_changedattrs")), 0);
    jpatchercontroller_endtransaction(controller(p));
    EXPECT_EQ(undo_count(p), 1);
    // Boxes are looked up by id at each check instead of being held as pointers, so the checks do
    // not depend on the transform or the undo keeping the same box in memory.
    EXPECT_EQ(text_of(box(p, "obj-1")), "xform.a @speed 8");
    EXPECT_EQ(text_of(box(p, "obj-2")), "xform.a @speed 8");
    ASSERT_EQ(jpatchercontroller_undo(controller(p)), 0);
    EXPECT_EQ(text_of(box(p, "obj-1")), "xform.a @speed 1");
    EXPECT_EQ(text_of(box(p, "obj-2")), "xform.a @speed 2");
}

}  // namespace

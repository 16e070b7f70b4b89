// The stand-in text field: made with its box as owner, with its settings as attributes, and made,
// marked ready and freed by the boxes whose flags ask for a text field; every view is shown its text; a
// text that changes is kept by the field and heard of by its box once.
#include <gtest/gtest.h>

#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "patcher/boxes/jbox.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/jpatcher_class.h"
#include "support/patcher/self_box.h"
#include "views/textfield/textfield.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"

namespace {

struct text_box {
    t_jbox box;
};

void *text_box_new(symbol *, long argc, atom *argv)
{
    return vorl::test::new_self_box<text_box>(class_getifloaded(_common_symbols->s_box, gensym("fieldbox")),
                                              BOXF_TEXTFIELD, argc, argv);
}

void text_box_free(text_box *x) { jbox_free(&x->box); }

int g_textchanges = 0;

void text_box_textchanged(text_box *) { ++g_textchanges; }

void up()
{
    vorl::test::objects_up();
    static const bool made = [] {
        jpatcher_initclass();
        textfield_initclass();
        vorlclass *c = class_new("fieldbox", vorl::as_method(text_box_new), vorl::as_method(text_box_free),
                                 sizeof(text_box), nullptr, AT_VARARGS, 0);
        jbox_initclass(c, BOXF_TEXTFIELD);
        class_addmethod(c, vorl::as_method(text_box_textchanged), "textchanged", 0);
        class_register(_common_symbols->s_box, c);
        return true;
    }();
    (void)made;
}

TEST(Textfield, KeepsItsOwnerAndSettings)
{
    up();
    object *owner = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("dictionary")));
    auto *field = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("textfield"), owner));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(object_attr_getobj(field, gensym("owner")), owner);
    EXPECT_EQ(object_attr_getlong(field, gensym("ready")), 0);
    EXPECT_EQ(object_attr_getlong(field, gensym("wordwrap")), 1);
    EXPECT_EQ(object_attr_getsym(field, gensym("emptytext")), gensym(""));
    for (const char *name : {"isediting", "readonly", "justification", "autofixwidth"}) {
        object_attr_setlong(field, gensym(name), 1);
        EXPECT_EQ(object_attr_getlong(field, gensym(name)), 1) << name;
    }
    double margins[4] = {1, 2, 3, 4};
    object_attr_setdouble_array(field, gensym("textmargins"), 4, margins);
    double read[4] = {};
    EXPECT_EQ(object_attr_getdouble_array(field, gensym("textmargins"), 4, read), 4);
    EXPECT_EQ(read[3], 4);
    object_free(field);
    object_free(owner);
}

// A box with a text field in a new patcher; both are freed when this goes.
struct BoxInPatcher {
    BoxInPatcher()
    {
        up();
        patcher = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
        atom a;
        atom_setobj(&a, patcher);
        box = reinterpret_cast<text_box *>(object_new_typed(_common_symbols->s_box, gensym("fieldbox"), 1, &a));
    }
    ~BoxInPatcher()
    {
        if (box)
            object_free(box);
        object_free(patcher);
    }
    object *patcher = nullptr;
    text_box *box = nullptr;
};

TEST(Textfield, ABoxWithATextFieldMakesItReadiesItAndFreesIt)
{
    {
        BoxInPatcher made;
        text_box *box = made.box;
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->box.textfield, nullptr);
        EXPECT_EQ(object_classname(box->box.textfield), gensym("textfield"));
        EXPECT_EQ(object_attr_getobj(box->box.textfield, gensym("owner")), &box->box.b_ob);
        EXPECT_EQ(object_attr_getlong(box->box.textfield, gensym("ready")), 1);
    }
    EXPECT_EQ(vorl::patcher::box_instances(), 0);
}

TEST(Textfield, KeepsAChangedTextAndItsBoxHearsOfItOnce)
{
    BoxInPatcher made;
    ASSERT_NE(made.box, nullptr);
    object *field = made.box->box.textfield;
    g_textchanges = 0;
    struct Step {
        const char *text;
        const char *kept;
        int heard;
    };
    for (const Step &step : {Step{"int 3", "int 3", 1}, Step{"int 3", "int 3", 1}, Step{nullptr, "", 2},
                             Step{"", "", 2}, Step{"int 4", "int 4", 3}}) {
        interface_textfield_settext(field, step.text);
        EXPECT_STREQ(interface_textfield_gettext(field), step.kept) << (step.text ? step.text : "null");
        EXPECT_EQ(g_textchanges, step.heard) << (step.text ? step.text : "null");
    }
}

TEST(Textfield, ShowsEveryViewTheTextItKeeps)
{
    up();
    auto *field = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("textfield"), nullptr));
    ASSERT_NE(field, nullptr);
    object *view = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("dictionary")));
    auto shown = [&] { return static_cast<const char *>(object_method(field, gensym("getptr_forview"), view)); };
    EXPECT_STREQ(shown(), "") << "no text yet";
    interface_textfield_settext(field, "int 3");
    EXPECT_STREQ(shown(), "int 3");
    interface_textfield_settext(field, "int 4");
    EXPECT_STREQ(shown(), "int 4");
    object_free(view);
    object_free(field);
}

}  // namespace

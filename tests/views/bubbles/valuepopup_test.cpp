// The value popup object: it gives the box's value as text, after the label the box's "valuepopuplabel"
// names (its hint, its scripting name) and one space, or alone for any other setting; an object that
// writes its own text is asked for it, and an empty one gives none; each "modified" the box tells it
// puts the new text in the bubble.
#include <gtest/gtest.h>

#include <string>

#include "kernel/base/method_cast.h"
#include "support/graphics/display_environment.h"
#include "views/box/boxcomponent.h"
#include "views/bubbles/valuepopup.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/support/canvas_fixture.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/notify.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// A box whose value is a number, and one that writes its own text ("level" and its number; nothing for 0).
struct Gauge {
    object ob;
    double value;
};

double g_value = 0.5;

void *gauge_new(symbol *s, long, atom *)
{
    auto *x = static_cast<Gauge *>(object_alloc(class_findbyname(_common_symbols->s_box, s)));
    x->value = g_value;
    return x;
}

long gauge_getvalueof(Gauge *x, long *ac, atom **av)
{
    if (!*av)
        *av = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
    *ac = 1;
    atom_setfloat(*av, x->value);
    return 0;
}

void level_tostring(Gauge *x, char *text, long size)
{
    if (x->value != 0)
        std::snprintf(text, static_cast<size_t>(size), "level %g", x->value);
}

void register_classes()
{
    static const bool done = [] {
        vorlclass *gauge = class_new("gauge", as_method(gauge_new), nullptr, sizeof(Gauge), nullptr, AT_VARARGS, 0);
        class_addmethod(gauge, as_method(gauge_getvalueof), "getvalueof", AT_DIRECT, 0);
        class_register(_common_symbols->s_box, gauge);
        vorlclass *level = class_new("level", as_method(gauge_new), nullptr, sizeof(Gauge), nullptr, AT_VARARGS, 0);
        class_addmethod(level, as_method(level_tostring), "tostring", AT_DIRECT, 0);
        class_register(_common_symbols->s_box, level);
        views::valuepopup_initclass();
        return true;
    }();
    (void)done;
}

class ValuePopup : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        register_classes();
    }
    void TearDown() override
    {
        if (popup)
            object_free(std::exchange(popup, nullptr));
        Canvas::TearDown();
    }
    // A patcher of one box of that class, and a value popup writing to the bubble.
    void openBox(const char *cls)
    {
        openJson(std::string(R"({"patcher": {"boxes": [{"box": {"id": "obj-1", "vorlclass": "newobj", "text": ")") + cls +
                     R"(", "numinlets": 1, "numoutlets": 0, "patching_rect": [20, 20, 80, 22]}}], "lines": []}})",
                 300, 200);
        popup = static_cast<t_valuepopup *>(object_new(_common_symbols->s_nobox, gensym("valuepopup"), box(0), &bubble));
        ASSERT_NE(popup, nullptr);
    }
    std::string text()
    {
        char *t = nullptr;
        views::valuepopup_gettext(popup, &t);
        const std::string s = t ? t : "(none)";
        sysmem_freeptr(t);
        return s;
    }
    Gauge *object() const { return reinterpret_cast<Gauge *>(jbox_get_object(reinterpret_cast<t_jbox *>(box(0)))); }

    views::MyBubbleMessageComponent bubble;
    t_valuepopup *popup = nullptr;
};

TEST_F(ValuePopup, TheValueComesAfterTheLabelTheBoxNames)
{
    openBox("gauge");
    object_attr_setsym(box(0), gensym("hint"), gensym("volume"));
    object_attr_setsym(box(0), _common_symbols->s_varname, gensym("vol"));
    struct Case {
        long label;
        const char *text;
    };
    for (const Case c : {Case{0, "0.5"}, Case{1, "volume 0.5"}, Case{2, "vol 0.5"}, Case{5, "0.5"}}) {
        object_attr_setlong(box(0), gensym("valuepopuplabel"), c.label);
        EXPECT_EQ(text(), c.text) << c.label;
    }
}

TEST_F(ValuePopup, AnObjectThatWritesItsOwnTextIsAskedForIt)
{
    openBox("level");
    EXPECT_EQ(text(), "level 0.5");
    object()->value = 0;
    EXPECT_EQ(text(), "(none)") << "an empty text is none";
}

TEST_F(ValuePopup, EachModifiedOfTheBoxPutsTheNewTextInTheBubble)
{
    openBox("gauge");
    object()->value = 7.25;
    object_notify(box(0), _common_symbols->s_modified, nullptr);
    EXPECT_EQ(bubble.getText(), "7.25");
    object_notify(box(0), gensym("other"), nullptr);
    object()->value = 8;
    EXPECT_EQ(bubble.getText(), "7.25") << "only \"modified\" counts";
    object_free(std::exchange(popup, nullptr));
    object_notify(box(0), _common_symbols->s_modified, nullptr);
    EXPECT_EQ(bubble.getText(), "7.25") << "a freed popup is detached from the box";
}

// The box view's own value bubble: only in a locked view and only for a box with "valuepopup" on; it
// follows the value while the mouse is over the box and goes when the mouse leaves.
TEST_F(ValuePopup, ABoxViewShowsItsValueInABubbleWhileTheMouseIsOverItInALockedView)
{
    openBox("gauge");
    object_free(std::exchange(popup, nullptr));
    views::BoxComponent &v = *pc->boxComponentFromBox(box(0));
    const juce::Time now = juce::Time::getCurrentTime();
    const juce::MouseEvent over(juce::Desktop::getInstance().getMainMouseSource(), {5, 5}, {}, 0, 0, 0, 0, 0, &v, &v,
                                now, {5, 5}, now, 1, false);
    struct Case {
        long locked, valuepopup;
        bool shown;
    };
    for (const Case c : {Case{1, 1, true}, Case{0, 1, false}, Case{1, 0, false}}) {
        setViewAttr("locked", c.locked);
        object_attr_setlong(box(0), gensym("valuepopup"), c.valuepopup);
        v.mouseEnter(over);
        EXPECT_EQ(v.getValuePopup() != nullptr, c.shown) << c.locked << c.valuepopup;
        if (c.shown) {
            EXPECT_EQ(v.getValuePopup()->getText(), "0.5");
            object()->value = 3.25;
            object_notify(box(0), _common_symbols->s_modified, nullptr);
            EXPECT_EQ(v.getValuePopup()->getText(), "3.25");
            object()->value = 0.5;
        }
        v.mouseExit(over);
        EXPECT_EQ(v.getValuePopup(), nullptr);
        object_notify(box(0), _common_symbols->s_modified, nullptr);  // nothing listens any more
    }
}

}  // namespace
}  // namespace vorl::test

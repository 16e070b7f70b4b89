// The boxes that bang on events of their patcher: "closebang" when its top-level patcher is freed (not
// in a subpatcher), when a view of its patcher other than the top-level one's first is hidden, unlinked
// or freed; "freebang" when the patcher is freed; "savebang" when it is saved; "active" passing the
// window's state; and the hand-made bangs and texts they share.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/core/init.h"
#include "patcher/document/jpatcher_save.h"
#include "patcher/model/jpatcher.h"
#include "kernel/base/method_cast.h"
#include "support/objects/box_probe.h"
#include "support/objects/builtin_patcher_run.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::BoxCase;
using vorl::test::run_box_case;

// Records under its name every bang it gets.
struct recorder {
    object ob;
    const char *name;
    std::vector<std::string> *heard;
};

void recorder_bang(recorder *x) { x->heard->push_back(std::string(x->name) + ":bang"); }

// A stand-in for a patcher view: "visible" and "nextview" attributes, as the patcher reads them.
struct fake_view {
    object ob;
    long visible;
    object *nextview;
};

vorlclass *recorder_class()
{
    static vorlclass *const c = [] {
        vorlclass *k = class_new("eventsrecorder", nullptr, nullptr, sizeof(recorder), nullptr, 0);
        class_addmethod(k, vorl::as_method(recorder_bang), "bang", 0);
        return k;
    }();
    return c;
}

vorlclass *view_class()
{
    static vorlclass *const c = [] {
        vorlclass *k = class_new("eventsfakeview", nullptr, nullptr, sizeof(fake_view), nullptr, 0);
        class_addattr(k, static_cast<object *>(attr_offset_new("visible", _common_symbols->s_long, 0, nullptr, nullptr,
                                                               offsetof(fake_view, visible))));
        class_addattr(k, static_cast<object *>(attr_offset_new("nextview", _common_symbols->s_object, 0, nullptr,
                                                               nullptr, offsetof(fake_view, nextview))));
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    return c;
}

class PatcherEvents : public vorl::test::BuiltinPatcherRun {
protected:
    // The patchers go first: their boxes' outlets still reach the recorders, and their closebangs still
    // watch the views.
    void TearDown() override
    {
        BuiltinPatcherRun::TearDown();
        for (object *x : made_)
            object_free(x);
    }

    // Connects the outlet of the named box's object to a recorder of that name.
    void listen(object *patcher, const char *varname)
    {
        object *x = named(patcher, varname);
        ASSERT_NE(x, nullptr) << varname;
        auto *r = static_cast<recorder *>(object_alloc(recorder_class()));
        r->name = varname;
        r->heard = &heard_;
        outlet_add(outlet_nth(x, 0), r);
        made_.push_back(&r->ob);
    }

    object *view()
    {
        auto *v = static_cast<fake_view *>(object_alloc(view_class()));
        v->visible = 1;
        made_.push_back(&v->ob);
        return &v->ob;
    }

    std::vector<std::string> heard()
    {
        std::vector<std::string> out;
        out.swap(heard_);
        return out;
    }

    std::vector<object *> made_;
    std::vector<std::string> heard_;
};

TEST_F(PatcherEvents, FreeingATopLevelPatcherBangsClosebangAndFreebang)
{
    object *p = load("objects/events/patcher_bangs.vorlpat");
    ASSERT_NE(p, nullptr);
    listen(p, "close");
    listen(p, "free");
    listen(p, "save");
    EXPECT_EQ(heard(), std::vector<std::string>{});
    close(p);
    auto bangs = heard();
    std::sort(bangs.begin(), bangs.end());
    EXPECT_EQ(bangs, (std::vector<std::string>{"close:bang", "free:bang"}));
}

TEST_F(PatcherEvents, SavingBangsSavebang)
{
    object *p = load("objects/events/patcher_bangs.vorlpat");
    ASSERT_NE(p, nullptr);
    listen(p, "save");
    // Only the editor saves.
    const long flags = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    char **text = nullptr;
    jpatcher_savetohandle(reinterpret_cast<_jpatcher *>(p), &text);
    vorl_target_flags_exchange(flags);
    if (text)
        sysmem_freehandle(text);
    EXPECT_EQ(heard(), std::vector<std::string>{"save:bang"});
}

TEST_F(PatcherEvents, ClosebangInASubpatcherStaysQuietWhenFreed)
{
    object *p = load("objects/events/subpatcher_closebang.vorlpat");
    ASSERT_NE(p, nullptr);
    object *sub = named(p, "sub");
    ASSERT_NE(sub, nullptr);
    listen(sub, "close");
    close(p);
    EXPECT_EQ(heard(), std::vector<std::string>{});
}

TEST_F(PatcherEvents, ClosebangBangsForViewsClosedOtherThanTheFirst)
{
    object *p = load("objects/events/patcher_bangs.vorlpat");
    ASSERT_NE(p, nullptr);
    listen(p, "close");
    auto *patcher = reinterpret_cast<_jpatcher *>(p);
    object *first = view();
    object *second = view();
    object *third = view();
    for (object *v : {first, second, third})
        jpatcher_linkview(patcher, v);
    // Hiding the first view of the top-level patcher closes nothing that stays; hiding another bangs once
    // for each time it goes from shown to hidden.
    object_attr_setlong(first, _common_symbols->s_visible, 0);
    object_attr_setlong(second, _common_symbols->s_visible, 0);
    object_attr_setlong(second, _common_symbols->s_visible, 0);
    EXPECT_EQ(heard(), std::vector<std::string>{"close:bang"});
    object_attr_setlong(second, _common_symbols->s_visible, 1);
    object_attr_setlong(second, _common_symbols->s_visible, 0);
    EXPECT_EQ(heard(), std::vector<std::string>{"close:bang"});
    // Unlinking a hidden view banged already; a shown one bangs.
    jpatcher_unlinkview(patcher, second);
    jpatcher_unlinkview(patcher, third);
    EXPECT_EQ(heard(), std::vector<std::string>{"close:bang"});
}

TEST_F(PatcherEvents, ClosebangBangsForAShownViewFreed)
{
    object *p = load("objects/events/patcher_bangs.vorlpat");
    ASSERT_NE(p, nullptr);
    listen(p, "close");
    object *shown = view();
    object *hidden = view();
    jpatcher_linkview(reinterpret_cast<_jpatcher *>(p), view());
    jpatcher_linkview(reinterpret_cast<_jpatcher *>(p), shown);
    jpatcher_linkview(reinterpret_cast<_jpatcher *>(p), hidden);
    object_attr_setlong(hidden, _common_symbols->s_visible, 0);
    heard();
    object_notify(hidden, _common_symbols->s_free, nullptr);
    object_notify(shown, _common_symbols->s_free, nullptr);
    EXPECT_EQ(heard(), std::vector<std::string>{"close:bang"});
}

class EventBoxes : public testing::TestWithParam<BoxCase> {};

TEST_P(EventBoxes, SendWhatTheCaseExpects) { EXPECT_EQ(run_box_case(GetParam()), GetParam().out); }

INSTANTIATE_TEST_SUITE_P(
    ByHand, EventBoxes,
    testing::Values(BoxCase{"ActivePassesOneForNonZero", "active", {{0, "int 5"}, {0, "int 0"}, {0, "int -1"}},
                            {"0: int 1", "0: int 0", "0: int 1"}},
                    BoxCase{"ClosebangBangs", "closebang", {{0, "bang"}}, {"0: bang"}},
                    BoxCase{"FreebangBangs", "freebang", {{0, "bang"}}, {"0: bang"}},
                    BoxCase{"SavebangBangs", "savebang", {{0, "bang"}}, {"0: bang"}},
                    BoxCase{"EventsAreNotCallableFromAPatcher", "freebang", {{0, "freebang"}, {0, "dblclick"}}, {}}),
    [](const auto &c) { return std::string(c.param.name); });

TEST(EventBoxTexts, AssistIndexZeroOfEitherSideAndRetriggerLabel)
{
    struct Case {
        const char *text;
        const char *assist;
    };
    for (const Case &c : {Case{"active", " 1 When Window Active, O When Window Inactive"},
                          Case{"closebang", " Sends bang When Patcher Window Is Closed"},
                          Case{"freebang", " Sends bang When Patcher Is Freed"},
                          Case{"savebang", " Sends bang When Patcher Is Saved"}}) {
        vorl::test::BoxProbe box(c.text);
        ASSERT_TRUE(box) << c.text;
        EXPECT_EQ(vorl::test::assist_text(box.get(), 1, 0), c.assist) << c.text;
        EXPECT_EQ(vorl::test::assist_text(box.get(), 2, 0), c.assist) << c.text;
        EXPECT_EQ(vorl::test::assist_text(box.get(), 2, 1), "") << c.text;
        if (std::string(c.text) == "active")
            continue;
        object *dblclick = class_getmethod_object(object_class(box.get()), gensym("dblclick"));
        ASSERT_NE(dblclick, nullptr) << c.text;
        EXPECT_EQ(object_attr_getsym(dblclick, gensym("label")), gensym("Retrigger")) << c.text;
    }
}

}  // namespace

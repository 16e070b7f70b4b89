// jwind_shown_test.cpp: window objects with real toolkit windows on the program's own Xvfb, over a fake
// owner: the cascade of new windows, windows brought back onto the display, the old "window"
// sub-commands' flags applied in one recreation, size limits and the rectangle they set, and the window
// state written back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "support/graphics/own_display.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/windows/jwind.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

[[maybe_unused]] testing::Environment *const s_environment = testing::AddGlobalTestEnvironment(new OwnDisplay);

using views::VorlTopLevelWindow;

struct shownowner {
    object ob;
    double windowrect[4];
    double rect[4];
    char inhibit;
    char hashorizscroll;
    char hasvertscroll;
    long recreations;
    juce::Component *content;
};

template <size_t Offset>
long get_rect(shownowner *x, void *, long *ac, atom **av)
{
    char alloc = 0;
    atom_alloc_array(4, ac, av, &alloc);
    *ac = 4;
    const auto *r = reinterpret_cast<const double *>(reinterpret_cast<const char *>(x) + Offset);
    for (int i = 0; i < 4; ++i)
        atom_setfloat(*av + i, r[i]);
    return 0;
}

template <size_t Offset>
long set_rect(shownowner *x, void *, long ac, atom *av)
{
    auto *r = reinterpret_cast<double *>(reinterpret_cast<char *>(x) + Offset);
    for (long i = 0; i < 4 && i < ac; ++i)
        r[i] = atom_getfloat(av + i);
    return 0;
}

void owner_recreate_invis(shownowner *x) { ++x->recreations; }
void owner_getcomponent(shownowner *x, juce::Component **out) { *out = x->content; }

vorlclass *owner_class()
{
    static vorlclass *const c = [] {
        using vorl::as_method;
        vorlclass *made = class_new("e6shownowner", nullptr, nullptr, sizeof(shownowner), nullptr, 0);
        class_addmethod(made, as_method(owner_recreate_invis), "recreate_invis", 0);
        class_addmethod(made, as_method(owner_getcomponent), "getcomponent", AT_DIRECT, 0);
        symbol *const ch = _common_symbols->s_char;
        symbol *const f = _common_symbols->s_float64;
        class_addattr(made, static_cast<object *>(attribute_new("windowrect", f, 0, as_method(get_rect<offsetof(shownowner, windowrect)>), as_method(set_rect<offsetof(shownowner, windowrect)>))));
        class_addattr(made, static_cast<object *>(attribute_new("rect", f, 0, as_method(get_rect<offsetof(shownowner, rect)>), as_method(set_rect<offsetof(shownowner, rect)>))));
        class_addattr(made, static_cast<object *>(attr_offset_new("inhibitosboundsconstraints", ch, 0, nullptr, nullptr, offsetof(shownowner, inhibit))));
        class_addattr(made, static_cast<object *>(attr_offset_new("hashorizscroll", ch, 0, nullptr, nullptr, offsetof(shownowner, hashorizscroll))));
        class_addattr(made, static_cast<object *>(attr_offset_new("hasvertscroll", ch, 0, nullptr, nullptr, offsetof(shownowner, hasvertscroll))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

class ShownWindows : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        jwind_initclass();
    }
    void TearDown() override
    {
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            object_free(it->first);
            object_free(it->second);
        }
        BuiltinPatcherRun::TearDown();
    }
    // A window whose owner puts its 200 × 100 content at (left, top): at (0, 0) the cascade places it.
    _jwind *window_at(double left, double top)
    {
        auto *o = static_cast<shownowner *>(object_alloc(owner_class()));
        o->windowrect[0] = left;
        o->windowrect[1] = top;
        o->windowrect[2] = 200;
        o->windowrect[3] = 100;
        o->hashorizscroll = o->hasvertscroll = 1;
        contents.push_back(std::make_unique<juce::Component>());
        o->content = contents.back().get();
        atom a;
        atom_setobj(&a, o);
        auto *w = reinterpret_cast<_jwind *>(object_new_typed(_common_symbols->s_nobox, gensym("jwind"), 1, &a));
        made.emplace_back(&w->ob, &o->ob);
        EXPECT_NE(w->component, nullptr);
        return w;
    }
    static shownowner *owner_of(_jwind *w) { return reinterpret_cast<shownowner *>(w->owner); }
    static juce::Point<int> content_position(_jwind *w)
    {
        return w->component->getContentBoundsForWindowBounds(w->component->getBounds()).getPosition();
    }
    static void window(_jwind *w, std::initializer_list<const char *> words, std::vector<long> numbers = {})
    {
        std::vector<atom> atoms;
        for (const char *word : words) {
            atoms.emplace_back();
            atom_setsym(&atoms.back(), gensym(word));
        }
        for (long n : numbers) {
            atoms.emplace_back();
            atom_setlong(&atoms.back(), n);
        }
        object_method(w, gensym("window"), gensym("window"), reinterpret_cast<void *>(static_cast<long>(atoms.size())),
                      atoms.data());
    }
    static juce::Rectangle<int> user_area()
    {
        return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    }
    std::vector<std::unique_ptr<juce::Component>> contents;
    std::vector<std::pair<object *, object *>> made;
};

TEST_F(ShownWindows, NewWindowsCascadeOverSixSlots)
{
    const juce::Point<int> area = user_area().getPosition();
    std::vector<_jwind *> windows;
    for (int i = 0; i < 7; ++i)
        windows.push_back(window_at(0, 0));
    EXPECT_EQ(content_position(windows[0]), area + juce::Point<int>(25, 47));
    EXPECT_EQ(content_position(windows[1]), area + juce::Point<int>(50, 72));
    EXPECT_EQ(content_position(windows[6]), area + juce::Point<int>(25, 47));
    // A window moved by hand gives its slot to the next new one.
    windows[2]->component->setTopLeftPosition(400, 300);
    EXPECT_EQ(content_position(window_at(0, 0)), area + juce::Point<int>(75, 97));
}

TEST_F(ShownWindows, TheWindowListFollowsTheWindowsOrder)
{
    _jwind *back = window_at(100, 100);
    _jwind *front = window_at(200, 200);
    object_method(back, gensym("vis"));
    object_method(front, gensym("vis"));
    std::vector<object *> listed;
    for (long i = 0; i < jwind_getcount(); ++i)
        listed.push_back(jwind_getat(i));
    EXPECT_NE(std::find(listed.begin(), listed.end(), &back->ob), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), &front->ob), listed.end());
    EXPECT_EQ(jwind_getat(jwind_getcount()), nullptr);
    EXPECT_EQ(jwind_gettopwindow(), &front->ob);
    EXPECT_EQ(jwind_getnext(&front->ob), &back->ob);
    EXPECT_EQ(jwind_getnext(&back->ob), nullptr);
    EXPECT_EQ(jwind_getprev(&back->ob), &front->ob);
    EXPECT_EQ(jwind_getprev(&front->ob), nullptr);
}

TEST_F(ShownWindows, AWindowWhoseTitleBarIsAboveTheDisplayComesBack)
{
    _jwind *w = window_at(300, 300);
    w->component->setTopLeftPosition(300, -400);
    object_method(w, gensym("moveifoffdisplay"));
    EXPECT_EQ(w->component->getPosition(), user_area().getPosition() + juce::Point<int>(100, 100));
}

TEST_F(ShownWindows, FlagsQueuedUntilExecRecreateTheWindowOnce)
{
    _jwind *w = window_at(300, 300);
    const int before = w->component->recreationCount();
    window(w, {"flags", "nogrow", "nozoom", "noclose"});
    EXPECT_EQ(object_attr_getlong(w, gensym("hasgrow")), 1);
    window(w, {"exec"});
    EXPECT_EQ(object_attr_getlong(w, gensym("hasgrow")), 0);
    EXPECT_EQ(object_attr_getlong(w, gensym("haszoom")), 0);
    EXPECT_EQ(object_attr_getlong(w, gensym("hasclose")), 0);
    EXPECT_EQ(owner_of(w)->hashorizscroll, 0);
    EXPECT_EQ(owner_of(w)->hasvertscroll, 0);
    EXPECT_EQ(w->component->recreationCount() - before, 1);
    EXPECT_EQ(owner_of(w)->recreations, 1);
}

// The limits given, or the defaults they replace.
struct ConstrainCase {
    std::vector<long> given;
    std::array<int, 4> limits;
};

class Constrain : public ShownWindows, public ::testing::WithParamInterface<ConstrainCase> {};

TEST_P(Constrain, SetsTheSizeLimits)
{
    _jwind *w = window_at(300, 300);
    window(w, {"constrain"}, GetParam().given);
    const juce::ComponentBoundsConstrainer &c = w->component->getBoundsConstrainer();
    EXPECT_EQ((std::array<int, 4>{c.getMinimumWidth(), c.getMinimumHeight(), c.getMaximumWidth(), c.getMaximumHeight()}),
              GetParam().limits);
}

INSTANTIATE_TEST_SUITE_P(ShownWindows, Constrain,
                         ::testing::Values(ConstrainCase{{3, 3, 100000, 100000}, {5, 5, 32768, 32768}},
                                           ConstrainCase{{}, {50, 50, 32768, 32768}},
                                           ConstrainCase{{120}, {120, 50, 32768, 32768}}));

TEST_F(ShownWindows, SizeThenExecSetsTheOwnersRectangleAndKeepsItWhereItIs)
{
    _jwind *w = window_at(300, 300);
    window(w, {"size"}, {100, 100, 400, 300});
    window(w, {"exec"});
    const shownowner *o = owner_of(w);
    EXPECT_EQ((std::vector<double>(o->rect, o->rect + 4)), (std::vector<double>{100, 100, 300, 200}));
    EXPECT_EQ(o->inhibit, 1);
}

TEST_F(ShownWindows, TheWindowStateIsWrittenAsTheSubcommands)
{
    _jwind *w = window_at(300, 300);
    owner_of(w)->rect[0] = 10;
    owner_of(w)->rect[1] = 20;
    owner_of(w)->rect[2] = 200;
    owner_of(w)->rect[3] = 100;
    binbuf *b = binbuf_new();
    object_method(w, gensym("savewindow"), b, gensym("#P"));
    long size = 0;
    char **text = nullptr;
    binbuf_totext(b, &text, &size);
    EXPECT_EQ(std::string(*text, static_cast<size_t>(size)),
              "#P window flags grow close zoom nofloat menu minimize;\r#P window constrain 50 50 32768 32768;\r"
              "#P window size 10 20 210 120;\r#P window title;\r#P window exec;\r");
    sysmem_freehandle(text);
    object_free(b);
}

}  // namespace
}  // namespace vorl::test

// Quick reference and the locked context menu of a box: what box each item makes, where it lands and how
// it is connected, a message box opened with its placeholders selected and one without arguments left
// closed; a box with nothing to offer shows no menu, and an object claiming more items than it was given
// room for loses the rest; the inlet menu built from its model's commands and the chosen item sent back
// as the command's message.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/cords/jbox_ioplacement.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/model/jpatcher.h"
#include "views/box/boxcomponent.h"
#include "views/textfield/textfield_component.h"
#include "views/box/jbox_quickref.h"
#include "views/box/circular_menu.h"
#include "views/box/inlet_menu.h"
#include "views/support/canvas_fixture.h"
#include "views/support/standin_boxes.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::Canvas;

// Neither body does anything. What counts is the argument types each one is registered with,
// because quick reference derives the placeholders of a message from them.
void takes_nothing(object *) {}
void takes_three(object *, long, long, long) {}

// Claims 300 items, more than any room it is given.
long greedy_contextmenu(object *, long *count, symbol **names, long room, long chosen)
{
    // A non-zero choice returns before names or count are touched, so the list is filled just when
    // nothing has been chosen.
    if (chosen)
        return 0;
    // Writing stops at the room given, so the array is not overrun even though the count reported
    // afterwards is 300.
    for (long i = 0; i < room; ++i)
        names[i] = gensym("item");
    *count = 300;
    return 0;
}

// Fixture around one target box. openPack() has to run first, since last() and cordsToTarget()
// both compare against target.
class Quickref : public Canvas {
protected:
    // Three inlets, numbered 0 to 2, on a box whose left edge is at 50 and top at 100. The
    // positions expected of new boxes further down are reckoned from these two numbers.
    void openPack()
    {
        openJson(R"({"patcher": {"boxes": [
            {"box": {"id": "obj-1", "vorlclass": "newobj", "text": "pack 0 0 0", "numinlets": 3, "numoutlets": 1,
                     "patching_rect": [50, 100, 200, 22]}}]}})",
                 400, 300);
        target = reinterpret_cast<t_jbox *>(box(0));
    }
    // The one box not seen before (quick reference does not bring new boxes to the front).
    t_jbox *last()
    {
        // Each box met here for the first time is added to seen, so a second call with nothing new
        // made returns null. Had several boxes been made since the last call, the one latest in
        // the patcher's order would be returned.
        t_jbox *found = nullptr;
        for (object *b = jpatcher_get_firstobject(patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
            if (b != &target->b_ob && seen.insert(b).second)
                found = reinterpret_cast<t_jbox *>(b);
        return found;
    }
    // The cords as "outlet>inlet" from the last box to the first.
    std::vector<std::string> cordsToTarget() const
    {
        // An entry "0>2" is a cord from outlet 0 of some box to inlet 2 of the target. Entries
        // come in the order of the patcher's cords, so a test expecting more than one sorts them
        // first.
        std::vector<std::string> out;
        for (object *l = jpatcher_get_firstline(patcher); l; l = jpatchline_get_nextline(l))
            if (jpatchline_get_box2(l) == target)
                out.push_back(std::to_string(jpatchline_get_outletnum(l)) + ">" +
                              std::to_string(jpatchline_get_inletnum(l)));
        return out;
    }
    t_jbox *target = nullptr;
    // Holds bare addresses. A test that frees a box must erase its entry, or a new box at the same
    // address would pass for an old one.
    std::set<object *> seen;
};

TEST_F(Quickref, EachItemMakesItsOwnKindOfBox)
{
    openPack();
    // The methods are added to the object inside the box, not to the box itself.
    object *obj = jbox_get_object(target);
    object_addmethod(obj, vorl::as_method(takes_three), "three", AT_LONG, AT_LONG, AT_LONG, 0);
    object_addmethod(obj, vorl::as_method(takes_nothing), "none", 0);
    struct Case {
        const char *item;
        const char *dictionary;
        const char *edited;
    };
    // Three arguments give "$1 $2 $3", and a name the object has no method for still gets one
    // "$1". A text with spaces is quoted in the dictionary, the single word "none" is not. For
    // "anything" the name is left out, but the space before "$1" stays. An empty edited text goes
    // with a box that is not opened for typing.
    const Case cases[] = {
        {"bang", "@vorlclass button @patching_position 1.500000 2.000000", ""},
        {"int", "@vorlclass number @patching_position 1.500000 2.000000", ""},
        {"float", "@vorlclass flonum @patching_position 1.500000 2.000000", ""},
        {"three", "@vorlclass message @patching_position 1.500000 2.000000 @text \"three $1 $2 $3\"",
         "three $1 $2 $3"},
        {"none", "@vorlclass message @patching_position 1.500000 2.000000 @text none", ""},
        {"unknown", "@vorlclass message @patching_position 1.500000 2.000000 @text \"unknown $1\"", "unknown $1"},
        {"anything", "@vorlclass message @patching_position 1.500000 2.000000 @text \" $1\"", " $1"},
        {"varname", "@vorlclass attrui @patching_position 1.500000 2.000000 @attr varname", "sendbox varname $1"},
    };
    for (const Case &c : cases) {
        const vorl::views::QuickrefBox made = vorl::views::quickref_box(target, gensym(c.item), 1.5, 2.0);
        EXPECT_EQ(made.dictionary, c.dictionary) << c.item;
        EXPECT_EQ(made.edited, c.edited) << c.item;
    }
}

TEST_F(Quickref, ANumberBoxLandsAboveTheInletAndIsConnectedToIt)
{
    vorl::test::standin_box_class("number");
    openPack();
    _jpatcher *const p = reinterpret_cast<_jpatcher *>(patcher);
    // Kept so that the patcher's own inset can be put back after the loop has changed it.
    const double inset = p->inletinset;
    t_rect inlet{};
    ASSERT_EQ(jbox_ioplacement(target, 0, 2, &inlet, nullptr, 0), 0);
    // Without this the first case would expect a box no further right than the target's left edge,
    // and could not be told from the third.
    ASSERT_GT(inlet.x, inset) << "the inlet lies right of the inset";
    struct Case {
        long inlet;
        double inset;
        double x;
    };
    // The new box is shifted left of the inlet by the inset, but not past the target's left edge.
    // In the third case the inset exceeds the inlet's offset by 40, which would give 50 - 40 = 10,
    // and the box stays at 50.
    for (const Case c : {Case{2, inset, 50.0 + inlet.x - inset}, Case{0, inset, 50.0},
                         Case{2, inlet.x + 40.0, 50.0}}) {
        p->inletinset = c.inset;
        jbox_quickref_makeobject(target, view, c.inlet, gensym("int"));
        t_jbox *made = last();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(object_classname(made), gensym("number"));
        t_rect r{};
        jbox_get_patching_rect(made, &r);
        EXPECT_DOUBLE_EQ(r.x, c.x) << "inlet " << c.inlet;
        // 30 above the target's top of 100, whichever inlet was asked for.
        EXPECT_DOUBLE_EQ(r.y, 70.0) << "inlet " << c.inlet;
        EXPECT_EQ(pc->getCurrentEditBox(), nullptr) << "a number box is not typed into";
        // Exactly one cord is expected on each pass, so the cord of the box freed on the pass
        // before must have gone with it.
        EXPECT_EQ(cordsToTarget(), std::vector<std::string>{"0>" + std::to_string(c.inlet)});
        seen.erase(&made->b_ob);  // the next box may take its memory
        object_free(&made->b_ob);  // and lands where it was, not beside it
    }
    p->inletinset = inset;
}

TEST_F(Quickref, AMessageBoxOpensWithItsPlaceholdersSelected)
{
    vorl::test::standin_box_class("message", true);
    openPack();
    // Has to precede the quick reference call, which reads the three arguments from this method to
    // build the text.
    object_addmethod(jbox_get_object(target), vorl::as_method(takes_three), "three", AT_LONG, AT_LONG, AT_LONG, 0);
    jbox_quickref_makeobject(target, view, 1, gensym("three"));
    t_jbox *made = last();
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(object_classname(made), gensym("message"));
    vorl::views::BoxComponent *edited = pc->getCurrentEditBox();
    ASSERT_EQ(edited, pc->boxComponentFromBox(&made->b_ob));
    juce::TextEditor *editor = edited->getTextfield()->getEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getText(), "three $1 $2 $3");
    // The selection starts after the name and its space, at character 6, so typing replaces the
    // placeholders and keeps "three ".
    EXPECT_EQ(editor->getHighlightedText(), "$1 $2 $3");
    EXPECT_EQ(cordsToTarget(), std::vector<std::string>{"0>1"});

    // Closes the first message box, so that the null edit box expected below speaks for the second
    // one.
    pc->endEditBox();
    object_addmethod(jbox_get_object(target), vorl::as_method(takes_nothing), "none", 0);
    jbox_quickref_makeobject(target, view, 2, gensym("none"));
    made = last();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(object_classname(made), gensym("message"));
    EXPECT_EQ(pc->getCurrentEditBox(), nullptr) << "a message without arguments is not opened for typing";
    std::vector<std::string> cords = cordsToTarget();
    std::sort(cords.begin(), cords.end());
    EXPECT_EQ(cords, (std::vector<std::string>{"0>1", "0>2"}));
}

TEST_F(Quickref, TheLockedContextMenuOffersWhatTheBoxHas)
{
    openPack();
    EXPECT_EQ(jbox_boxcontextmenu(target, view), 0) << "nothing to offer: no menu";
    // A static initialiser runs once per process, so repeating the test does not register the
    // class and its method again. It must run before the box below is made by class name.
    static vorlclass *const c = [] {
        vorlclass *k = vorl::test::standin_box_class("greedymenu");
        class_addmethod(k, vorl::as_method(greedy_contextmenu), "locked_contextmenu", AT_DIRECT, 0);
        return k;
    }();
    (void)c;
    _dictionary *d = dictionary_sprintf("@vorlclass greedymenu @patching_position 10 10");
    t_jbox *greedy = newobject_fromdictionary(reinterpret_cast<_jpatcher *>(patcher), d);
    object_free(d);
    ASSERT_NE(greedy, nullptr);
    const vorl::views::ContextMenuItems items = vorl::views::jbox_contextmenu_items(greedy);
    EXPECT_EQ(items.parameterItems, 0);
    // The object claimed 300 names, and 256 are kept.
    EXPECT_EQ(items.names.size(), 256u) << "what does not fit is dropped";
}

// The view's answers for the inlet menu's command "quickrefmenu": four names, and what it was sent back.
void enumerate_quickref(object *, symbol *, object *, long *count, symbol ***names, void *images, symbol ***shortcuts,
                        symbol ***headers, long *keep)
{
    // The position in this array is the index sent back: 0 for bang, 1 for the separator, 2 for
    // int, 3 for float. The leading "(" and "!" are not part of the name that comes back.
    const char *texts[] = {"bang", "-", "(int", "!float"};
    *count = 4;
    *names = static_cast<symbol **>(sysmem_newptr(4 * sizeof(symbol *)));
    for (int i = 0; i < 4; ++i)
        (*names)[i] = gensym(texts[i]);
    *static_cast<void **>(images) = nullptr;
    *shortcuts = nullptr;
    *headers = nullptr;
    *keep = 0;
}
// Global because the method that fills it is a plain function without access to the fixture. The
// test clears it before choosing.
std::vector<std::string> g_chosen;
void chosen_quickref(object *, symbol *, long ac, atom *av)
{
    // Records the number of arguments, then the index and the name from the first two, as in "4 3
    // float".
    g_chosen.push_back(std::to_string(ac) + " " + std::to_string(atom_getlong(av)) + " " + atom_getsym(av + 1)->name);
}

TEST_F(Quickref, TheInletMenuListsWhatItsCommandsEnumerateAndSendsTheChoiceBack)
{
    open({{100, 100, 60, 22}}, 400, 300);
    // The methods, the command and the menu model are set up once per process. This comes before
    // the InletMenu is constructed, which is handed just the box and the view and not the model.
    static const bool made = [] {
        vorlclass *views = class_getifloaded(_common_symbols->s_nobox, gensym("patcherview"));
        class_addmethod(views, vorl::as_method(enumerate_quickref), "quickrefenum", AT_DIRECT, 0);
        class_addmethod(views, vorl::as_method(chosen_quickref), "quickrefmenu", AT_VARARGS, 0);
        t_jcommand *command = jcommand_new(gensym("quickrefmenu"), gensym("Messages"), gensym("patcherview"),
                                           nullptr, gensym("quickrefenum"), nullptr, nullptr, nullptr, 0, 0, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr);
        t_jmenu *model = jmenu_new(gensym("boxinletmenu"), gensym("boxinletmenu"), nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, 0, 0, 0, nullptr);
        jmenu_add(model, command);
        return true;
    }();
    (void)made;
    vorl::views::InletMenu menu(box(0), view);
    ASSERT_NE(menu.getPopup(), nullptr);
    EXPECT_EQ(menu.getItemCount(), 3) << "the separator is no item";
    // An item id has the model's id above the low 16 bits, then the mark of an enumerated item,
    // then the index in the enumerated list, so base | 3 is "float".
    const int base = (vorl::views::InletMenu::kFirstModelId << 16) | vorl::views::PostCircularMenu::kEnumeratedItem;
    g_chosen.clear();
    EXPECT_TRUE(menu.choose(base | 3));
    EXPECT_TRUE(menu.choose(base | 2));
    EXPECT_FALSE(menu.choose(base | 1)) << "the separator";
    // Two entries in the order chosen, which also shows that the refused separator sent nothing.
    EXPECT_EQ(g_chosen, (std::vector<std::string>{"4 3 float", "4 2 int"}));
}

}  // namespace

// The object collections: a text goes first in its list, moved up when present, the oldest of 20
// recent texts dropped for a new one; boxes added by their text or class; the lists of one namespace and
// kind apart from the others; saved into the simple preferences and restored from them; and the
// patcher view's recent menus offering them, the choice inserted where the menu opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/core/init.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/interface/interface_objectcollection.h"
#include "prefs/simpleprefs/simpleprefs.h"
#include "support/kernel/core_double.h"
#include "views/filebrowser/objectcollection.h"
#include "views/menus/jpopupmenu_look.h"
#include "views/svgbutton/svgcolor.h"
#include "views/patcherview/patcherview_insert.h"
#include "views/patcherview/patcherview_keymenus.h"
#include "views/support/canvas_fixture.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::Canvas;

// Copies the texts into strings so the returned array can be freed at once. The count starts at 0
// and the pointer at null, so a query that sets neither gives an empty vector.
std::vector<std::string> items(const char *name_space, const char *object_kind, const char *entry_kind)
{
    long count = 0;
    symbol **texts = nullptr;
    objectcollection_itemsforkind(gensym(name_space), gensym(object_kind), gensym(entry_kind), &count, &texts);
    std::vector<std::string> out;
    for (long i = 0; i < count; ++i)
        out.push_back(texts[i]->name);
    sysmem_freeptr(texts);
    return out;
}

std::vector<std::string> recent() { return items("box", "newobj", "recent"); }

// Writes to the lists that recent() reads: the class symbol here has to be the same one that
// gensym("newobj") gives there.
void add(const char *text, const char *entry_kind = "recent")
{
    objectcollection_addtext(gensym("box"), _common_symbols->s_newobj, gensym(entry_kind), text);
}

// The collections, their preferences entry, the menu chooser and the target flags are shared by
// the whole program, so each test starts by emptying or replacing them and TearDown puts the
// former chooser and flags back.
class ObjectCollections : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        // The exchange returns the flags in force before, which TearDown hands back.
        flagsBefore = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        // Has to come before objectcollection_initclass, which restores the lists from this entry:
        // texts left there by another test would otherwise turn up in this one.
        dictionary_deleteentry(simpleprefs_dictionary(), gensym("objectcollection"));
        objectcollection_initclass();
        // Menus now ask choose() for their answer, so a test needs no user to pick an item.
        chooserBefore = vorl::views::set_keymenu_chooser(choose);
        shown.clear();
        answer = 0;
    }
    void TearDown() override
    {
        vorl::views::set_keymenu_chooser(chooserBefore);
        set_objectcollection_interface(nullptr);
        objectcollection_clear();
        dictionary_deleteentry(simpleprefs_dictionary(), gensym("objectcollection"));
        vorl_target_flags_exchange(flagsBefore);
        Canvas::TearDown();
    }
    // Records the labels in menu order, leaving out separators, and returns the answer the test
    // has set: 0 dismisses the menu, 2 picks its second text. The list is emptied first, so it
    // holds the latest menu alone.
    static int choose(t_jpopupmenu *menu, t_pt)
    {
        shown.clear();
        for (juce::PopupMenu::MenuItemIterator it(*menu); it.next();)
            if (!it.getItem().isSeparator)
                shown.push_back(it.getItem().text.toStdString());
        return answer;
    }
    // The texts of the patcher's boxes, in the patcher's order.
    std::vector<std::string> boxTexts() const
    {
        std::vector<std::string> texts;
        for (object *b = jpatcher_get_firstobject(patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
            texts.push_back(std::string(object_classname(b)->name) + ":" +
                            textOf(reinterpret_cast<t_jbox *>(b)));
        return texts;
    }
    static std::string textOf(t_jbox *box);

    // Static because choose() is called without a fixture instance. They outlive a test, which is
    // why SetUp resets both.
    static inline std::vector<std::string> shown;
    static inline int answer = 0;
    int flagsBefore = 0;
    vorl::views::PopupChooser chooserBefore = nullptr;
};

TEST_F(ObjectCollections, ATextGoesFirstMovedUpWhenPresentAndTwentyRecentAreKept)
{
    add("metro 100");
    add("");
    EXPECT_EQ(recent(), std::vector<std::string>{"metro 100"}) << "an empty text is no entry";
    add("+ 1");
    add("print");
    EXPECT_EQ(recent(), (std::vector<std::string>{"print", "+ 1", "metro 100"}));
    // "metro 100" is last of three here; it moves to the front and the list stays at three
    // entries. Adding it again while it is already first must change nothing.
    add("metro 100");
    EXPECT_EQ(recent(), (std::vector<std::string>{"metro 100", "print", "+ 1"})) << "moved up, the rest in order";
    add("metro 100");
    EXPECT_EQ(recent(), (std::vector<std::string>{"metro 100", "print", "+ 1"}));
    // Three texts are in the list, so 17 more fill it to exactly 20. Nothing is dropped yet, and
    // "+ 1", the oldest since "metro 100" was moved up, is still last.
    for (int i = 0; i < 17; ++i)
        add(("t" + std::to_string(i)).c_str());
    EXPECT_EQ(recent().size(), 20u);
    EXPECT_EQ(recent().back(), "+ 1");
    // The 21st text pushes out "+ 1", which leaves "print" at the end.
    add("one more");
    EXPECT_EQ(recent().size(), 20u);
    EXPECT_EQ(recent().front(), "one more");
    EXPECT_EQ(recent().back(), "print") << "the oldest dropped";
    // 25 is chosen to pass the limit of 20, so a limit applied to every list would show here.
    for (int i = 0; i < 25; ++i)
        add(("f" + std::to_string(i)).c_str(), "favorite");
    EXPECT_EQ(items("box", "newobj", "favorite").size(), 25u) << "only recent texts are limited";
    EXPECT_TRUE(items("other", "newobj", "recent").empty()) << "each namespace keeps its own";
    EXPECT_TRUE(items("box", "message", "recent").empty()) << "and each kind of box";
}

TEST_F(ObjectCollections, ALookupMakesAnEmptyCollectionOnceAndANewOneReplacesIt)
{
    t_objectcollection *made = objectcollection_lookup(gensym("box"), gensym("lookedup"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(objectcollection_lookup(gensym("box"), gensym("lookedup")), made);
    EXPECT_TRUE(items("box", "lookedup", "recent").empty());
    // Puts something in the first collection, so that the empty list found after the replacement
    // proves the new one took over.
    objectcollection_addtext(gensym("box"), gensym("lookedup"), gensym("recent"), "kept");
    EXPECT_EQ(items("box", "lookedup", "recent"), std::vector<std::string>{"kept"});
    // From here on the earlier pointer is not used again, as the new collection has taken its
    // place under the same namespace and kind.
    t_objectcollection *fresh = objectcollection_new(gensym("box"), gensym("lookedup"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(objectcollection_lookup(gensym("box"), gensym("lookedup")), fresh);
    EXPECT_TRUE(items("box", "lookedup", "recent").empty());
}

TEST_F(ObjectCollections, BoxesGoInByTheirTextOrTheirClassAndAnEmptyObjectBoxNot)
{
    // The class must exist before the patcher is opened, or the second box could not be made as an
    // svgcolor.
    svgcolor_initclass();
    openJson(R"({"patcher":{"boxes":[)"
             R"({"box":{"id":"obj-1","vorlclass":"newobj","text":"+ 1","patching_rect":[10,10,80,22]}},)"
             R"({"box":{"id":"obj-2","vorlclass":"svgcolor","patching_rect":[10,50,40,40]}},)"
             R"({"box":{"id":"obj-3","vorlclass":"newobj","text":"","patching_rect":[10,90,80,22]}}],"lines":[]}})",
             300, 200);
    // Each addition goes first, so the second box ends up ahead of "+ 1". It has no text and is
    // entered by its class name, yet in the same list as the object boxes. The third has an empty
    // text and adds nothing.
    for (int n : {0, 1, 2})
        objectcollection_addobject(gensym("box"), gensym("recent"), reinterpret_cast<t_jbox *>(box(n)));
    EXPECT_EQ(recent(), (std::vector<std::string>{"svgcolor", "+ 1"}));
}

TEST_F(ObjectCollections, TheyAreSavedIntoTheSimplePreferencesAndRestoredFromThem)
{
    add("metro 100");
    add("print");
    // A second namespace and kind, so the restore has to rebuild two separate lists and not just
    // one.
    objectcollection_addtext(gensym("nolt"), gensym("message"), gensym("recent"), "bang");
    // SetUp deleted the preferences entry, so without this step the lookup below would find
    // nothing.
    sched_dequeue();  // the save runs on the main thread's queue
    object *saved = nullptr;
    // A result of 0 means the entry was found. These are assertions that end the test, since the
    // pointers they fill are used right after.
    ASSERT_EQ(dictionary_getdictionary(simpleprefs_dictionary(), gensym("objectcollection"), &saved), 0);
    // The lists of a collection are saved under its namespace and kind joined by a bar, each list
    // under its own name.
    object *box_lists = nullptr;
    ASSERT_EQ(dictionary_getdictionary(reinterpret_cast<_dictionary *>(saved), gensym("box|newobj"), &box_lists), 0);
    long count = 0;
    atom *texts = nullptr;
    ASSERT_EQ(dictionary_getatoms(reinterpret_cast<_dictionary *>(box_lists), gensym("recent"), &count, &texts), 0);
    EXPECT_EQ(count, 2);

    // Empties the lists in memory but must leave the saved entry alone, since the restore below
    // reads from it.
    objectcollection_clear();
    EXPECT_TRUE(recent().empty());
    objectcollection_clear();
    objectcollection_initclass();
    // The order survives the round trip: the text added last is still first.
    EXPECT_EQ(recent(), (std::vector<std::string>{"print", "metro 100"}));
    EXPECT_EQ(items("nolt", "message", "recent"), std::vector<std::string>{"bang"});
}

TEST_F(ObjectCollections, TheRecentMenusOfferTheTextsAndInsertTheChoiceWhereTheyOpened)
{
    open({}, 400, 300);
    // The chooser is not called for an empty list, so the labels stay as SetUp left them and no
    // box is made.
    patcherview_recentobjectmenu(view, 0, nullptr, {40, 40});
    EXPECT_TRUE(shown.empty()) << "no recent texts: no menu";
    EXPECT_EQ(boxCount(), 0);

    add("+ 1");
    add("+ 2");
    objectcollection_addtext(gensym("box"), gensym("message"), gensym("recent"), "hello");
    // The menu lists the newest text first, "+ 2" then "+ 1", so the second item is "+ 1".
    answer = 2;
    patcherview_recentobjectmenu(view, 0, nullptr, {40, 40});
    EXPECT_EQ(shown, (std::vector<std::string>{"+ 2", "+ 1"}));
    ASSERT_EQ(boxCount(), 1);
    t_rect r{};
    // The box must stand at the point given to the menu, 40 by 40.
    jbox_get_patching_rect(reinterpret_cast<t_jbox *>(jpatcher_get_firstobject(patcher)), &r);
    EXPECT_EQ(r.x, 40);
    EXPECT_EQ(r.y, 40);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"newobj:+ 1"});
    EXPECT_EQ(recent().front(), "+ 1") << "the box placed is recent again";

    // (No message box class is built into this program: the inserted box stands in for one.)
    answer = 1;
    // Only "hello" is offered: the texts of object boxes belong to another kind and stay out of
    // this menu.
    patcherview_recentmessagemenu(view, 0, nullptr, {40, 120});
    EXPECT_EQ(shown, std::vector<std::string>{"hello"});
    EXPECT_EQ(boxCount(), 2);

    // The menu still opens, but 0 is no item, so the count of boxes stays at two.
    answer = 0;
    patcherview_recentobjectmenu(view, 0, nullptr, {40, 200});
    EXPECT_EQ(boxCount(), 2) << "dismissed: nothing inserted";
}

std::string ObjectCollections::textOf(t_jbox *box) { return vorl::patcher::box_text(box); }

}  // namespace

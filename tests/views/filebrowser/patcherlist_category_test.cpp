// The patcher list category over a shown patcher: rows in the patcher's order, reversed, and sorted by
// text (a comment without its first character), class and position; presentation mode keeping only its
// boxes; a case-sensitive search; a listed box's new value rewriting its row alone and an edit reloading
// the list; rows selecting boxes in an unlocked view only and boxes selecting rows; the circle drawn on
// the hovered row of an unlocked view only; Return banging the row's box only in a "box" patcher; the
// order and the kinds chosen from their popups.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

#include "database/browser/categoryowner.h"
#include "objects/outside/outside_boxes.h"
#include "patcher/boxes/jbox_queries.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/jpatcher_api.h"
#include "support/kernel/main_queue.h"
#include "views/chooser/chooser.h"
#include "views/dataview/jdataview_record.h"
#include "views/filebrowser/categoryowner_patcherlist.h"
#include "views/patcherview/patcherview.h"
#include "views/support/canvas_fixture.h"
#include "views/support/menu_script.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/string_object.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// The fixture puts a patcher list category over the canvas's own patcher view, while hosting it in
// a separate, empty browser patcher with its own view. A test first adds boxes to the shown
// patcher, then calls list() to create and lay out the category, and from there reads rows, the
// selection or painted pixels. The raw pointers belong to the fixture, and owner_ holds one
// category at a time. TearDown frees the category before the browser view and patcher it was laid
// out in.
class PatcherListCategory : public Canvas {
protected:
    static void TearDownTestSuite() { release_the_focus(); }
    void SetUp() override
    {
        Canvas::SetUp();
        outside_boxes_initclass();
        chooser_initclass();
        patcherlist_categoryowner_initclass();
        open({}, 500, 500);
        const std::string empty = "{\"patcher\": {\"boxes\": []}}";
        browser_ = lowload_jpatcher_frombuffer(empty.c_str(), static_cast<long>(empty.size()));
        ASSERT_NE(browser_, nullptr);
        // The view takes two creation arguments, the patcher it shows and a symbol.
        atom args[2];
        atom_setobj(args, browser_);
        atom_setsym(args + 1, _common_symbols->s_empty);
        browserview_ = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args);
        ASSERT_NE(browserview_, nullptr);
        // The height matches list(), whose layout rectangle starts at 40 and is 360 tall: 40 + 360
        // = 400.
        reinterpret_cast<_patcherview *>(browserview_)->patchercomponent->setSize(300, 400);
    }
    void TearDown() override
    {
        // The null checks matter because googletest still runs TearDown after a failed ASSERT in
        // SetUp, when some of these were never created.
        if (owner_)
            object_free(owner_);
        if (browserview_)
            object_free(browserview_);
        if (browser_)
            object_free(browser_);
        Canvas::TearDown();
    }
    // A box of the shown patcher from its attribute text.
    t_jbox *add(const std::string &text)
    {
        // The text goes through "%s" so that a percent sign in it is not read as a format. EXPECT
        // is used below because ASSERT cannot be used in a function that returns a value.
        t_jbox *b = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher), "%s", text.c_str());
        EXPECT_NE(b, nullptr) << text;
        return b;
    }
    // The category lands in owner_ without freeing an earlier one, so a test calling this twice
    // must free and clear owner_ in between. The namespace is given both at creation and to
    // createobjects, and it decides whether Return may bang a box.
    t_patcherlist_categoryowner *list(const char *classnamespace = "box")
    {
        owner_ = categoryowner_create(gensym("browser_patcherlist"), gensym(classnamespace));
        auto *x = reinterpret_cast<t_patcherlist_categoryowner *>(owner_);
        object_method(owner_, gensym("createobjects"), browser_, view, gensym(classnamespace));
        t_rect room{0, 40, 300, 360};
        object_method(owner_, gensym("layout"), browserview_, &room);
        // Work left on the main queue by creation and layout runs here, so callers start from a
        // settled list.
        drain_main_queue();
        return x;
    }
    static t_chooser *chooser(t_patcherlist_categoryowner *x) { return reinterpret_cast<t_chooser *>(x->chooser); }
    // Copies the row texts while holding the items' lock. The result is a snapshot, which lets a
    // test compare the rows before and after a change.
    static std::vector<std::string> rows(t_patcherlist_categoryowner *x)
    {
        std::vector<std::string> out;
        t_chooser *c = chooser(x);
        std::lock_guard<std::mutex> hold(c->items->lock);
        for (const auto &item : c->items->list)
            out.push_back(item.text);
        return out;
    }
    // Sets the order directly, without the popup. Writing the field alone would leave the rows as
    // they were, so the data is fetched again.
    static void reorder(t_patcherlist_categoryowner *x, char order)
    {
        x->sortorder = order;
        patcherlist_categoryowner_getpatcherdata(x);
    }
    std::vector<object *> selectedboxes()
    {
        long ac = 0;
        atom *av = nullptr;
        // The getter fills in the count and the array. The array is freed once the box pointers
        // are copied out; the boxes themselves are not owned here.
        object_attr_getvalueof(view, gensym("selectedboxes"), &ac, &av);
        std::vector<object *> out;
        for (long i = 0; i < ac; ++i)
            out.push_back(static_cast<object *>(atom_getobj(av + i)));
        sysmem_freeptr(av);
        return out;
    }
    // The shown patcher's boxes in its own order.
    std::vector<object *> boxes()
    {
        long count = 0;
        atom *av = nullptr;
        jpatcher_getboxes(reinterpret_cast<_jpatcher *>(patcher), &count, &av);
        std::vector<object *> out;
        for (long i = 0; i < count; ++i)
            out.push_back(static_cast<object *>(atom_getobj(av + i)));
        sysmem_freeptr(av);
        return out;
    }
    static std::string summary_of(object *box)
    {
        _string *s = nullptr;
        jbox_summary(reinterpret_cast<t_jbox *>(box), &s);
        // The text is copied before the string object is freed, and a missing string or null
        // pointer becomes an empty text.
        std::string text = s && string_getptr(s) ? string_getptr(s) : "";
        if (s)
            object_free(s);
        return text;
    }
    // The row's distinguishing word: "+ 1", "metro" or "comment".
    static std::string word_of(const std::string &summary)
    {
        // The first word found wins. A summary with none of them is returned whole, so a failed
        // comparison prints the unexpected row in full.
        for (const char *w : {"+ 1", "metro", "comment"})
            if (summary.find(w) != std::string::npos)
                return w;
        return summary;
    }
    object *browser_ = nullptr;
    object *browserview_ = nullptr;
    object *owner_ = nullptr;
};

TEST_F(PatcherListCategory, RowsFollowTheChosenOrder)
{
    // The positions are chosen so that the two axes disagree. Lefts are 200, 10 and 100, giving
    // comment, "+ 1", metro; tops are 100, 300 and 10, giving "+ 1", metro, comment.
    add("@vorlclass newobj @text \"metro 100\" @patching_rect 200 100 80 20");
    add("@vorlclass comment @text zebra @patching_rect 10 300 80 20");
    add("@vorlclass newobj @text \"+ 1\" @patching_rect 100 10 80 20");
    t_patcherlist_categoryowner *x = list();
    // The patcher's own order, back to front, by each row's distinguishing word.
    std::vector<std::string> patcherorder;
    // The patcher is asked for its order, so the test does not assume where a new box is inserted.
    for (object *b : boxes())
        patcherorder.push_back(word_of(summary_of(b)));
    ASSERT_EQ(patcherorder.size(), 3u);
    const std::vector<std::string> reversed(patcherorder.rbegin(), patcherorder.rend());
    // Codes six apart are each other's reverse: 4 sorts the lefts as 10, 100, 200 and 10 as 200,
    // 100, 10.
    const struct {
        char order;
        std::vector<std::string> rows;
    } cases[] = {
        {0, reversed},                          // front to back
        {6, patcherorder},                      // back to front: the patcher's order
        {1, {"+ 1", "metro", "comment"}},         // text: the comment's summary counts from its second character
        {7, {"comment", "metro", "+ 1"}},
        {2, {"+ 1", "comment", "metro"}},         // class: "+", "comment", "metro"
        {8, {"metro", "comment", "+ 1"}},
        {4, {"comment", "+ 1", "metro"}},         // left to right
        {10, {"metro", "+ 1", "comment"}},
        {5, {"+ 1", "metro", "comment"}},         // top to bottom
        {11, {"comment", "metro", "+ 1"}},        // bottom to top: the lowest first
    };
    for (const auto &c : cases) {
        // Names the order in a failure message; the sort code is also the index into the name
        // table.
        SCOPED_TRACE(patcherlist_sortnames[static_cast<int>(c.order)]);
        reorder(x, c.order);
        std::vector<std::string> words;
        for (const std::string &r : rows(x))
            words.push_back(word_of(r));
        EXPECT_EQ(words, c.rows);
    }
}

TEST_F(PatcherListCategory, PresentationSearchValuesAndEditsShapeTheRows)
{
    t_jbox *shown = add("@vorlclass newobj @text \"print osc\" @patching_rect 10 10 80 20 @presentation 1");
    add("@vorlclass newobj @text \"print Other\" @patching_rect 10 50 80 20");
    t_jbox *check = add("@vorlclass radiogroup @itemtype 1 @size 1 @patching_rect 10 90 20 20");
    t_patcherlist_categoryowner *x = list();
    ASSERT_EQ(rows(x).size(), 3u);

    // The search "Osc" must find nothing: "print osc" differs in case, and "print Other" shares
    // only the capital O.
    object_method(owner_, gensym("searchtext"), gensym("Osc"));
    EXPECT_TRUE(rows(x).empty());
    object_method(owner_, gensym("searchtext"), gensym("osc"));
    EXPECT_EQ(rows(x).size(), 1u);
    object_method(owner_, gensym("searchtext"), gensym(""));

    setViewAttr("presentation", 1);
    // The view's change reaches the list through the main queue, so the rows are read only after
    // draining it.
    drain_main_queue();
    // ASSERT stops the test here if the count is wrong, since the next line indexes the first row.
    ASSERT_EQ(rows(x).size(), 1u);
    EXPECT_NE(rows(x)[0].find("osc"), std::string::npos);
    setViewAttr("presentation", 0);
    drain_main_queue();
    ASSERT_EQ(rows(x).size(), 3u);

    const std::vector<std::string> before = rows(x);
    // The value travels as a pointer-sized argument. The rows are read straight afterwards,
    // without draining the queue.
    object_method(jbox_get_object(check), gensym("int"), reinterpret_cast<void *>(1L));
    const std::vector<std::string> after = rows(x);
    ASSERT_EQ(after.size(), 3u);
    // Only the check box's row shows its new value.
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(before[2], "radiogroup: 0");
    EXPECT_EQ(after[2], "radiogroup: 1");

    add("@vorlclass newobj @text \"print late\" @patching_rect 10 130 80 20");
    // Adding a box does not reload the list by itself: the count stays at 3 until the patcher
    // notifies the end of a transaction, then becomes 4.
    EXPECT_EQ(rows(x).size(), 3u);
    object_notify(patcher, gensym("endtransaction"), nullptr);
    EXPECT_EQ(rows(x).size(), 4u);
    (void)shown;
}

TEST_F(PatcherListCategory, RowsAndBoxesSelectEachOtherInAnUnlockedView)
{
    add("@vorlclass newobj @text \"print a\" @patching_rect 10 10 80 20");
    add("@vorlclass newobj @text \"print b\" @patching_rect 10 50 80 20");
    add("@vorlclass newobj @text \"print c\" @patching_rect 10 90 80 20");
    t_patcherlist_categoryowner *x = list();
    // Order 6 is the patcher's own order, so row i is boxes()[i] and row numbers can be checked
    // against boxes directly.
    reorder(x, 6);
    // Starts from an empty row selection, so that the next call is a real change.
    object_method_typed(chooser(x), gensym("set"), 0, nullptr, nullptr);
    atom two[2];
    atom_setlong(two, 0);
    atom_setlong(two + 1, 1);
    object_method_typed(chooser(x), gensym("set"), 2, two, nullptr);
    const std::vector<object *> order = boxes();
    std::vector<object *> two_boxes = selectedboxes();
    // Both lists are sorted by pointer because only which boxes are selected matters, not the
    // order they are reported in.
    std::sort(two_boxes.begin(), two_boxes.end());
    std::vector<object *> expected{order[0], order[1]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(two_boxes, expected);

    atom one;
    // Now the other direction: selecting the second box in the view must leave just row 1
    // selected, counting from zero.
    atom_setobj(&one, order[1]);
    object_attr_setvalueof(view, gensym("selectedboxes"), 1, &one);
    drain_main_queue();
    EXPECT_EQ(x->chooser ? chooser(x)->items->selection : std::vector<long>{}, std::vector<long>{1});

    setViewAttr("locked", 1);
    // The box selection is emptied first; otherwise the box selected above would still be there
    // and hide whether the rows had any effect.
    object_attr_setvalueof(view, gensym("selectedboxes"), 0, nullptr);
    object_method_typed(chooser(x), gensym("set"), 2, two, nullptr);
    EXPECT_TRUE(selectedboxes().empty());
}

TEST_F(PatcherListCategory, TheCircleShowsOnTheHoveredRowOfAnUnlockedViewOnly)
{
    add("@vorlclass newobj @text \"print a\" @patching_rect 10 10 80 20");
    add("@vorlclass newobj @text \"print b\" @patching_rect 10 50 80 20");
    t_patcherlist_categoryowner *x = list();
    t_chooser *c = chooser(x);
    auto *table = static_cast<juce::Component *>(vorl::views::dataview::view_for(c->dataview, browserview_)->component());
    ASSERT_NE(table, nullptr);
    // The table is painted once before cellheight is read, and the ASSERT guards the pixel
    // positions computed from it.
    table->createComponentSnapshot(table->getLocalBounds());
    ASSERT_GT(x->cellheight, 0);
    const double h = x->cellheight;
    // Repaints the table and samples one point of a row counted from zero. The point lies on the
    // centre column of a square of side h - 6, set 2 across and 3 down, four pixels above its
    // middle. With h = 20, row 1 is sampled at x = 2 + 7 = 9 and y = 20 + 3 + 7 - 4 = 26.
    const auto pixel = [&](int row) {
        const juce::Image shot = table->createComponentSnapshot(table->getLocalBounds());
        return shot.getPixelAt(static_cast<int>(2 + (h - 6) / 2), static_cast<int>(row * h + 3 + (h - 6) / 2 - 4));
    };
    // Taken before any hover, as the colours of rows without a circle.
    const juce::Colour plain0 = pixel(0), plain1 = pixel(1);
    // The pointer over a cell, as the chooser's table reports it.
    const auto enter = [c](object *, t_chooser *, long row, double px, double py) {
        jdataview_cellenter(c->dataview, gensym("list"), reinterpret_cast<void *>(row), static_cast<long>(px),
                            static_cast<long>(py));
    };
    // Cell rows count from one while pixel() counts from zero, so entering row 2 must change
    // pixel(1) and leave pixel(0) alone.
    enter(owner_, c, 2, 1, h / 2);
    EXPECT_EQ(x->circlerow, 2);
    EXPECT_EQ(pixel(0), plain0);
    EXPECT_NE(pixel(1), plain1);
    // Still on row 2 but 5 past the circle's width, so no row is hovered; circlerow uses 0 for
    // that, which is free because rows count from one.
    enter(owner_, c, 2, x->circlewidth + 5, h / 2);
    EXPECT_EQ(x->circlerow, 0);
    EXPECT_EQ(pixel(1), plain1);
    setViewAttr("locked", 1);
    // The position is one that would count as over the circle in an unlocked view, so the lock
    // alone keeps the row plain.
    enter(owner_, c, 1, 1, h / 2);
    EXPECT_EQ(pixel(0), plain0);
}

TEST_F(PatcherListCategory, ReturnBangsTheRowsBoxOnlyInABoxPatcher)
{
    add("@vorlclass newobj @text \"print heard\" @patching_rect 10 10 80 20");
    for (const char *space : {"box", "other"}) {
        SCOPED_TRACE(space);
        t_patcherlist_categoryowner *x = list(space);
        // Cleared after the list is built, so only output caused by Return can count as a bang.
        clear_console();
        // The row is passed counting from one, so 1 is the single print box, which writes the bang
        // it receives to the console.
        object_method(owner_, gensym("chooser_cellreturn"), reinterpret_cast<void *>(1L));
        const bool banged = !console().empty() && console().back().text.find("bang") != std::string::npos;
        EXPECT_EQ(banged, std::string(space) == "box");
        (void)x;
        // Clears owner_ as it frees the category, so the next pass can create its own and TearDown
        // does not free this one again.
        object_free(std::exchange(owner_, nullptr));
    }
}

TEST_F(PatcherListCategory, ThePopupsChooseTheOrderAndTheKindsAndDismissedChangeNothing)
{
    hold_the_focus();
    add("@vorlclass newobj @text \"print high\" @patching_rect 10 10 80 20");
    add("@vorlclass newobj @text \"print low\" @patching_rect 10 300 80 20");
    t_patcherlist_categoryowner *x = list();
    const auto label = [](t_jbox *comment) {
        return std::string(object_attr_getsym(jbox_get_object(comment), gensym("text"))->name);
    };
    EXPECT_EQ(label(x->sortcomment), "Front to Back  \xE2\x96\xBE");
    using mousedown_fn = void (*)(object *, object *, object *);
    // The handler is fetched and called directly as a plain function, so the cast must match its
    // three object arguments.
    const auto mousedown = reinterpret_cast<mousedown_fn>(zgetfn(owner_, gensym("clickscreen_mousedown")));
    {
        // The last item of the menu is "Bottom to Top".
        MenuScript script({press(juce::KeyPress::upKey), press(juce::KeyPress::returnKey)});
        // The script is set up before the click so that its keys are ready when the menu opens,
        // and it lives only for this one menu.
        mousedown(owner_, jbox_get_object(x->sortscreen), browserview_);
    }
    // Order 11 puts the larger top first, so the box at 300 comes before the one at 10.
    EXPECT_EQ(x->sortorder, 11);
    ASSERT_EQ(rows(x).size(), 2u);
    EXPECT_NE(rows(x)[0].find("low"), std::string::npos);
    EXPECT_EQ(label(x->sortcomment), "Bottom to Top  \xE2\x96\xBE");
    {
        MenuScript script({press(juce::KeyPress::escapeKey)});
        mousedown(owner_, jbox_get_object(x->sortscreen), browserview_);
    }
    // Escape leaves the order chosen by the first menu in place.
    EXPECT_EQ(x->sortorder, 11);
    {
        // The last kind is "Keyboard Mapped Objects": no box here is mapped.
        MenuScript script({press(juce::KeyPress::upKey), press(juce::KeyPress::returnKey)});
        mousedown(owner_, jbox_get_object(x->kindscreen), browserview_);
    }
    // The kind is stored as its number in the menu, and the label must follow it just as the
    // order's label did.
    EXPECT_EQ(x->kindfilter, 6);
    EXPECT_TRUE(rows(x).empty());
    EXPECT_EQ(label(x->kindcomment), "Keyboard Mapped Objects  \xE2\x96\xBE");
}

}  // namespace
}  // namespace vorl::test

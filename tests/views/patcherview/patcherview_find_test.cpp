// The find bar's master: a search counts the matches of the view's patcher and of its subpatchers in
// the bar's two labels, runs once however often it is asked for, steps through the results round the
// ends, opens the only subpatcher with matches and searches it there unlocked, and closes; the lines of
// the subpatcher menu stay within their bound on a character boundary; a text changed after a search is
// found, or no longer found, by the next.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/model/jpatcher.h"
#include "support/kernel/main_queue.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_find.h"
#include "views/patcherview/patcherview_modes.h"
#include "views/support/canvas_fixture.h"
#include "views/widgets/find_component.h"
#include "views/frame/patcherframecomponent.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::views::FindComponent;

// The text goes in unescaped, so it must not hold quotes or backslashes. A non-empty inner is
// pasted in after the last key and has to bring its own leading comma.
std::string box_json(const std::string &id, const std::string &text, const std::string &inner = "")
{
    return R"({"box":{"id":")" + id + R"(","vorlclass":"newobj","text":")" + text +
           R"(","numinlets":2,"numoutlets":1,"patching_rect":[20,20,60,22])" + inner + "}}";
}

// The boxes with those texts (ids obj-1, ...) and one subpatcher per list of inner texts (ids sub-1, ...).
std::string patcher_json(const std::vector<std::string> &texts, const std::vector<std::vector<std::string>> &subs)
{
    std::string boxes;
    auto add = [&boxes](const std::string &box) { boxes += (boxes.empty() ? "" : ",") + box; };
    for (size_t i = 0; i < texts.size(); ++i)
        add(box_json("obj-" + std::to_string(i + 1), texts[i]));
    // Inner ids start again at in-1 in each subpatcher, so they are unique only within one. The
    // patterns searched for below do not occur in texts such as "p inner1", so a subpatcher's own
    // box adds nothing to the counts.
    for (size_t s = 0; s < subs.size(); ++s) {
        std::string inner;
        for (size_t i = 0; i < subs[s].size(); ++i)
            inner += (i ? "," : "") + box_json("in-" + std::to_string(i + 1), subs[s][i]);
        add(box_json("sub-" + std::to_string(s + 1), "p inner" + std::to_string(s + 1),
                     R"(,"patcher":{"boxes":[)" + inner + "]}"));
    }
    return R"({"patcher":{"boxes":[)" + boxes + "]}}";
}

// Works on its own view, framed, which sits in a window frame with a find bar. The base fixture's
// view has no frame and is used only by the test that needs one without.
class PatcherviewFind : public vorl::test::Canvas {
protected:
    // Views go before the base fixture is torn down, since they show its patcher. One test also
    // calls this in a loop, so the members are left empty and a second run frees nothing twice.
    void TearDown() override
    {
        for (object *v : extraViews)
            object_free(v);
        extraViews.clear();
        if (framed)
            object_free(std::exchange(framed, nullptr));
        Canvas::TearDown();
    }
    // The patcher and a view of it in a window frame, unlocked.
    void openFramed(const std::vector<std::string> &texts, const std::vector<std::vector<std::string>> &subs = {})
    {
        const std::string json = patcher_json(texts, subs);
        patcher = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(patcher, nullptr);
        framed = framedViewOf(patcher);
        ASSERT_NE(framed, nullptr);
        ASSERT_NE(x()->framecomponent, nullptr);
    }
    object *framedViewOf(object *p)
    {
        atom a;
        atom_setobj(&a, p);
        object *v = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 1, &a);
        // The tests need an unlocked view, because a locked one does not run searches itself.
        if (v)
            object_attr_setlong(v, gensym("locked"), 0);
        return v;
    }
    _patcherview *x() const { return reinterpret_cast<_patcherview *>(framed); }
    // Reaches the bar through the frame component, so it may be called only after openFramed() has
    // succeeded.
    FindComponent &bar() const { return *dynamic_cast<FindComponent *>(x()->framecomponent->getFindBar()); }
    // Asks for the search and then runs the main queue, where searches wait. Counts, labels and
    // results read after this call therefore belong to the given text.
    void search(object *v, const char *text)
    {
        object_method(v, gensym("executefind"), gensym(text));
        ASSERT_TRUE(vorl::test::drain_main_queue());
    }
    // The box id of the only selected box, or "" when not exactly one is selected.
    std::string selectedId() const
    {
        // The getter hands over an array that is freed below; the id is copied into a string
        // first. Zero or several selected boxes both give "", so a step that adds to the selection
        // instead of replacing it shows up as a mismatch.
        long ac = 0;
        atom *av = nullptr;
        object_attr_getvalueof(framed, gensym("selectedboxes"), &ac, &av);
        std::string id;
        if (ac == 1 && atom_gettype(av) == AT_OBJECT)
            id = reinterpret_cast<t_jbox *>(atom_getobj(av))->id->name;
        sysmem_freeptr(av);
        return id;
    }
    // The box id of a result of the last search.
    std::string result(long i) const { return atom_getsym(x()->findresults + i)->name; }
    // Owned by the fixture and null while no framed view is open.
    object *framed = nullptr;
    // Further views a test opens, such as one of a subpatcher; TearDown frees them, so a failed
    // ASSERT does not leak them.
    std::vector<object *> extraViews;
};

TEST_F(PatcherviewFind, TheLabelsCountTheMatchesHereAndInSubpatchers)
{
    // first and second are the full texts of the two labels, and navigable says whether the link
    // to the next result is enabled.
    struct Case {
        const char *what;
        std::vector<std::string> texts;
        std::vector<std::vector<std::string>> subs;
        const char *pattern;
        const char *first, *second;
        bool navigable;
    };
    // The second label counts matches when one subpatcher has them, and subpatchers when several
    // do: three "* 7" in one give 3, one "* 7" in each of two gives 2. Stepping depends on matches
    // in this patcher alone, so the third case has three matches below and still no enabled link.
    const Case cases[] = {
        {"one match", {"+ 1", "* 2", "- 3"}, {}, "* 2", "1 match", "", true},
        {"none", {"+ 1", "* 2"}, {}, "zzz", "0 matches", "", false},
        {"three in one subpatcher",
         {"+ 1"},
         {{"* 7", "* 7", "* 7"}},
         "* 7",
         "0 matches",
         "(3 in a subpatcher)",
         false},
        {"two subpatchers", {"* 7"}, {{"* 7"}, {"- 1", "* 7"}}, "* 7", "1 match", "(2 subpatchers have matches)", true},
    };
    for (const Case &c : cases) {
        openFramed(c.texts, c.subs);
        search(framed, c.pattern);
        EXPECT_TRUE(x()->findvisible) << c.what;
        EXPECT_TRUE(x()->framecomponent->isFindBarVisible()) << c.what;
        EXPECT_EQ(bar().result1().getText().toStdString(), c.first) << c.what;
        EXPECT_EQ(bar().result2().getText().toStdString(), c.second) << c.what;
        EXPECT_EQ(bar().nextLink().isEnabled(), c.navigable) << c.what;
        // Each case starts from a fresh fixture. The SetUp after the last case leaves one for the
        // framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(PatcherviewFind, SearchesAskedForTogetherRunOnceAndALockedViewLeavesThemToItsMaster)
{
    openFramed({"+ 1", "+ 2"});
    search(framed, "+");
    ASSERT_EQ(x()->findresultcount, 2);
    // Setting the text starts nothing that shows before the queue runs. The three requests leave
    // the old count of 2 standing, and draining brings it to 1, as only one box holds "+ 2".
    bar().setFindText("+ 2");
    for (int i = 0; i < 3; ++i)
        object_method(framed, gensym("findtextchanged"));
    EXPECT_EQ(x()->findresultcount, 2) << "nothing before the queue runs";
    EXPECT_TRUE(vorl::test::drain_main_queue());
    EXPECT_EQ(x()->findresultcount, 1);

    // With "+" in the bar a search would find two boxes, so a count that stays at 1 shows that
    // none ran.
    object_attr_setlong(framed, gensym("locked"), 1);
    bar().setFindText("+");
    object_method(framed, gensym("findtextchanged"));
    EXPECT_TRUE(vorl::test::drain_main_queue());
    EXPECT_EQ(x()->findresultcount, 1) << "a locked view does not search";
    object_method(framed, gensym("executefind"), gensym("+"));
    EXPECT_EQ(bar().getFindText().toStdString(), "+") << "nor opens the bar for a text";
}

TEST_F(PatcherviewFind, ATextChangedAfterASearchIsFoundByTheNextHereAndInASubpatcher)
{
    openFramed({"+ 1", "* 2"}, {{"- 3"}});
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    long index = 0;
    // The box's object is asked for its subpatcher, not the box itself.
    object *sub = object_subpatcher(jbox_getobject(jpatcher_getboxfromid(p, gensym("sub-1"))), &index, nullptr);
    ASSERT_NE(sub, nullptr);
    object *here = jbox_get_textfield(jpatcher_getboxfromid(p, gensym("obj-2")));
    object *inside = jbox_get_textfield(jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(sub), gensym("in-1")));
    // Runs over the old texts first, so the next search has to notice the edits and cannot pass
    // merely by being the first to read the boxes.
    search(framed, "zap");
    EXPECT_EQ(bar().result1().getText().toStdString(), "0 matches");
    interface_textfield_settext(here, "zap 2");
    interface_textfield_settext(inside, "zap 3");
    search(framed, "zap");
    ASSERT_EQ(x()->findresultcount, 1);
    // Results are kept as box ids, not as object pointers.
    EXPECT_EQ(result(0), "obj-2");
    EXPECT_EQ(bar().result2().getText().toStdString(), "(1 in a subpatcher)");
    // Only the outer text is put back. The outer count must fall to 0 while the subpatcher still
    // reports its one match, so the two are checked independently.
    interface_textfield_settext(here, "* 2");
    search(framed, "zap");
    EXPECT_EQ(x()->findresultcount, 0) << "the old text is not found";
    EXPECT_EQ(bar().result2().getText().toStdString(), "(1 in a subpatcher)");
}

TEST_F(PatcherviewFind, NextAndPreviousStepThroughTheResultsRoundTheEnds)
{
    openFramed({"+ 1", "+ 2", "+ 3", "+ 4", "* 5"});
    search(framed, "+");
    ASSERT_EQ(x()->findresultcount, 4);
    // -1 means that no result has been shown yet, which is why the first step lands on 0 and does
    // not skip it.
    ASSERT_EQ(x()->findindex, -1);
    std::vector<long> shown;
    std::vector<std::string> selected;
    // Five steps over four results, so the last one wraps from 3 to 0.
    for (int i = 0; i < 5; ++i) {
        object_method(framed, gensym("findnextclicked"));
        shown.push_back(x()->findindex);
        selected.push_back(selectedId());
    }
    EXPECT_EQ(shown, (std::vector<long>{0, 1, 2, 3, 0}));
    // Compared with the view's own result list, so the test does not depend on the order in which
    // the search visits the boxes.
    EXPECT_EQ(selected, (std::vector<std::string>{result(0), result(1), result(2), result(3), result(0)}));

    // The index is 0 after the wrap above, so one step back has to go round to 3.
    object_method(framed, gensym("findprevclicked"));
    EXPECT_EQ(x()->findindex, 3) << "back from the first to the last";
    EXPECT_EQ(selectedId(), result(3));

    // Replaces the single selection with the four matches; "* 5" does not match and stays out.
    object_method(framed, gensym("findselectallclicked"));
    long ac = 0;
    atom *av = nullptr;
    object_attr_getvalueof(framed, gensym("selectedboxes"), &ac, &av);
    EXPECT_EQ(ac, 4);
    sysmem_freeptr(av);
}

TEST_F(PatcherviewFind, PreviousFromAFreshViewShowsTheLastResult)
{
    openFramed({"+ 1", "+ 2", "+ 3"});
    search(framed, "+");
    // The index is still -1 here. Stepping back must give the last of the three results, 2, and
    // not a negative index.
    object_method(framed, gensym("findprevclicked"));
    EXPECT_EQ(x()->findindex, 2);
    EXPECT_EQ(selectedId(), result(2));
}

TEST_F(PatcherviewFind, TheOnlySubpatcherWithMatchesOpensAndIsSearchedThereUnlocked)
{
    openFramed({"+ 1"}, {{"* 7", "* 7"}});
    auto *sub = reinterpret_cast<_jpatcher *>(jbox_get_object(
        jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(patcher), gensym("sub-1"))));
    ASSERT_NE(sub, nullptr);
    // The subpatcher has its framed view before the click, so there is a view whose lock and
    // results can be read afterwards. It is locked to make the unlocking visible.
    object *subview = framedViewOf(&sub->p_ob);
    ASSERT_NE(subview, nullptr);
    extraViews.push_back(subview);
    object_attr_setlong(subview, gensym("locked"), 1);
    search(framed, "* 7");
    // Counts subpatchers with matches, not matches: the two "* 7" are in one subpatcher, hence 1.
    ASSERT_EQ(x()->subfindresultcount, 1);

    object_method(framed, gensym("findresults1clicked"), nullptr, nullptr);
    EXPECT_EQ(reinterpret_cast<_patcherview *>(subview)->locked, 1) << "the first label does nothing";

    // Direct method taking the screen point below the label.
    auto fn = vorl::as_fn<void (*)(void *, double, double)>(
        object_method_direct_getmethod(framed, gensym("findresults2clicked")));
    // The method is looked up and called through its exact signature because it takes two doubles.
    // The pointer has to be checked before the call.
    ASSERT_NE(fn, nullptr);
    fn(framed, 10, 10);
    EXPECT_TRUE(vorl::test::drain_main_queue());
    auto *sx = reinterpret_cast<_patcherview *>(subview);
    // These checks need the drained queue, since the search in the subpatcher's view waits there
    // like any other.
    EXPECT_EQ(sx->locked, 0);
    EXPECT_TRUE(sx->findvisible);
    EXPECT_EQ(sx->findresultcount, 2) << "searched there";
}

TEST_F(PatcherviewFind, TheBarAnswersItsTextFlagsAndStateAndCloses)
{
    openFramed({"+ 1"});
    // The answer comes back as a pointer-sized value, so null stands for "not active".
    EXPECT_EQ(object_method(framed, gensym("find_active")), nullptr);
    search(framed, "+ 1");
    EXPECT_NE(object_method(framed, gensym("find_active")), nullptr);
    // The text is handed over as allocated memory, which the caller frees.
    char *text = nullptr;
    object_method(framed, gensym("getfindtext"), &text);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "+ 1");
    sysmem_freeptr(text);
    // The flags travel by value inside the pointer argument, while getfindflags writes through an
    // address. One of the two bits lies above the low 16, so storing them in a narrower field
    // would lose it.
    object_method(framed, gensym("setfindflags"), reinterpret_cast<void *>(0x20002L));
    unsigned long flags = 0;
    object_method(framed, gensym("getfindflags"), &flags);
    EXPECT_EQ(flags, 0x20002ul);

    // Closing clears the view's own mark as well as hiding the bar. The lock test below depends on
    // that, because unlocking opens the bar again when the mark is set.
    object_method(framed, gensym("finddoneclicked"));
    EXPECT_FALSE(x()->findvisible);
    EXPECT_FALSE(x()->framecomponent->isFindBarVisible());
    EXPECT_EQ(object_method(framed, gensym("find_active")), nullptr);
}

TEST_F(PatcherviewFind, TheBarFollowsTheLockToTheFindMasterAndBack)
{
    openFramed({"+ 1"});
    search(framed, "+ 1");
    ASSERT_TRUE(x()->framecomponent->isFindBarVisible());
    // Locking is the editor's.
    const int before = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    patcherview_setlocked(framed, 1);
    EXPECT_FALSE(x()->framecomponent->isFindBarVisible()) << "a locked view without a find master";
    patcherview_setlocked(framed, 0);
    EXPECT_TRUE(x()->framecomponent->isFindBarVisible()) << "open again where it was open";
    // Closed by the user's command this time, not by the lock, so the next lock and unlock must
    // not bring it back.
    object_method(framed, gensym("finddoneclicked"));
    patcherview_setlocked(framed, 1);
    patcherview_setlocked(framed, 0);
    EXPECT_FALSE(x()->framecomponent->isFindBarVisible()) << "closed stays closed";
    vorl_target_flags_exchange(before);
}

// A view whose find bar is to be open where it unlocks opens it there even when its window never showed
// a find bar before.
TEST_F(PatcherviewFind, UnlockingOpensTheBarMarkedOpenInAWindowThatNeverShowedOne)
{
    openFramed({"+ 1"});
    const int before = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    patcherview_setlocked(framed, 1);
    // Set directly while the view is locked, so that no search has opened the bar beforehand and
    // the unlocking alone has to do it.
    x()->findvisible = 1;
    patcherview_setlocked(framed, 0);
    EXPECT_TRUE(x()->framecomponent->isFindBarVisible());
    vorl_target_flags_exchange(before);
}

TEST_F(PatcherviewFind, WithoutAFrameTheBarsMessagesDoNothing)
{
    open({{20, 20, 60, 22}}, 200, 100);
    // A value that is neither null nor a real string, so "left alone" can be told from "set to
    // null". It is only compared, never read through or freed.
    char *text = reinterpret_cast<char *>(0x1);
    object_method(view, gensym("getfindtext"), &text);
    EXPECT_EQ(text, reinterpret_cast<char *>(0x1)) << "left alone";
    object_method(view, gensym("executefind"), gensym("+"));
    EXPECT_TRUE(vorl::test::drain_main_queue());
    EXPECT_FALSE(reinterpret_cast<_patcherview *>(view)->findvisible);
    EXPECT_EQ(reinterpret_cast<_patcherview *>(view)->findresultcount, 0);
}

// Needs no fixture: both functions turn plain text and a number into a string.
TEST(PatcherviewFindMenu, LinesAreBoundedOnACharacterBoundaryAndCountsFilledSafely)
{
    using vorl::views::patcherview_fillcount;
    using vorl::views::patcherview_findmenuline;
    EXPECT_EQ(patcherview_findmenuline("subpatcher mixer", 1), "subpatcher mixer (1 match)");
    EXPECT_EQ(patcherview_findmenuline("subpatcher mixer", 3), "subpatcher mixer (3 matches)");
    // 510 bytes of "a" and then a three-byte character: the character does not fit in 511 bytes.
    const std::string longer = std::string(510, 'a') + "\xE2\x82\xAC" + "tail";
    // The bound applies to the description alone: 510 bytes are kept, since 510 + 3 = 513 exceeds
    // 511, and the count is appended after that.
    const std::string line = patcherview_findmenuline(longer.c_str(), 2);
    EXPECT_EQ(line, std::string(510, 'a') + " (2 matches)");
    // A description already cut inside a character loses the piece.
    EXPECT_EQ(patcherview_findmenuline("ab\xE2\x82", 1), "ab (1 match)");

    // Both spellings of the number, %lld and %ld, are accepted in a label's text.
    EXPECT_EQ(patcherview_fillcount("(%lld in a subpatcher)", 3), "(3 in a subpatcher)");
    EXPECT_EQ(patcherview_fillcount("(%ld subpatchers have matches)", 2), "(2 subpatchers have matches)");
    // Only the first number is filled, with 4, and %% becomes a single %. %s, %n and the second
    // %ld come out as plain text, so no further argument is ever looked for.
    EXPECT_EQ(patcherview_fillcount("%s %n 100%% %ld %ld", 4), "%s %n 100% 4 %ld") << "only one number is filled";
}

}  // namespace

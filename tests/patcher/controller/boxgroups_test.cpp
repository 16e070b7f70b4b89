// Box groups: their file form written and read back (both element forms, renamed ids of a paste),
// groups following the removal of their boxes, the groups a copy carries, the editing operations on
// groups, the paste log, and the outlines shown in unlocked views.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "boxgroups_support.h"
#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/document/jpatcher_dictwrite.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/editing/jpatcher_paste.h"
#include "patcher/model/jpatcher.h"
#include "support/files/json_text.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::value_of;
using BoxGroups = vorl::test::BoxGroupFixture;
using Groups = std::vector<std::vector<std::string>>;

// A null array gives no ids whatever the count says; otherwise every atom must hold a box, since
// each is dereferenced.
std::vector<std::string> ids_of(long count, atom *boxes)
{
    std::vector<std::string> ids;
    for (long i = 0; boxes && i < count; ++i)
        ids.push_back(static_cast<t_jbox *>(atom_getobj(boxes + i))->id->name);
    return ids;
}


// Makes the group by sending the patcher its message, with no view involved. The result is
// dropped, so tests look at the patcher afterwards to see whether a group was made.
void newboxgroup(_jpatcher *p, std::vector<atom> boxes)
{
    object_method_typed(p, gensym("newboxgroup"), static_cast<long>(boxes.size()), boxes.data(), nullptr);
}

TEST_F(BoxGroups, OneGroupOfTwoBoxesSavesTheirIdsInTheGroupsOrder)
{
    _jpatcher *p = patcher_with(3);
    ASSERT_NE(p, nullptr);
    // With no groups the key is missing from the saved text, which value_of reports as an empty
    // string.
    EXPECT_EQ(value_of(saved(p), "boxgroups"), "");

    newboxgroup(p, boxes(p, {"obj-1", "obj-2"}));
    EXPECT_EQ(value_of(saved(p), "boxgroups"), R"([{"boxes":["obj-1","obj-2"]}])");

    // "obj-1" joins a second group without leaving the first, and the ids are saved in the order
    // given, not sorted. Stored group indexes count from 1.
    newboxgroup(p, boxes(p, {"obj-3", "obj-1"}));
    EXPECT_EQ(value_of(saved(p), "boxgroups"), R"([{"boxes":["obj-1","obj-2"]},{"boxes":["obj-3","obj-1"]}])");
    EXPECT_EQ(indexes(p), (std::vector<long>{1, 2}));
}

// Both forms may stand in one array, as in the third case, and the order of groups and of the
// boxes within each is kept. A dictionary without a "boxes" entry, like the one holding "other",
// makes no group.
TEST_F(BoxGroups, EitherElementFormReadsBackIntoTheSameGroups)
{
    struct Case {
        const char *boxgroups;
        Groups expected;
    };
    const Case cases[] = {
        {R"([{"boxes":["obj-1","obj-2"]}])", {{"obj-1", "obj-2"}}},
        {R"([["obj-1","obj-2"]])", {{"obj-1", "obj-2"}}},
        {R"([["obj-3","obj-1"],{"boxes":["obj-2","obj-3"]}])", {{"obj-3", "obj-1"}, {"obj-2", "obj-3"}}},
        // Ids that name no box are left out; a group left without boxes is not made.
        {R"([["obj-2","obj-9","obj-1"]])", {{"obj-2", "obj-1"}}},
        {R"([["obj-9"],{"boxes":[]},{"other":["obj-1","obj-2"]}])", {}},
        {R"([])", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.boxgroups);
        _jpatcher *p = patcher_with(3, c.boxgroups);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(groups(p), c.expected);
    }
}

TEST_F(BoxGroups, TheOlderBareArraySavesAgainInTheDictionaryForm)
{
    _jpatcher *p = patcher_with(2, R"([["obj-2","obj-1"]])");
    ASSERT_NE(p, nullptr);
    const std::string first = saved(p);
    EXPECT_EQ(value_of(first, "boxgroups"), R"([{"boxes":["obj-2","obj-1"]}])");
    // Loading the saved text again shows that only the form changed: the bare array went in, the
    // dictionary form came out, and the group reads back with the same boxes in the same order.
    _jpatcher *again = from_text(first);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(groups(again), (Groups{{"obj-2", "obj-1"}}));
}

// The patcher already uses "obj-1" and "obj-2", so the pasted boxes become "obj-3" and "obj-4".
// The pasted group lists "obj-2" first and therefore comes out as "obj-4", "obj-3": members are
// mapped by their old ids, not by their position among the boxes.
TEST_F(BoxGroups, APasteMakesItsGroupsOverTheBoxesAsRenamed)
{
    _jpatcher *p = patcher_with(2, R"([["obj-1","obj-2"]])");
    ASSERT_NE(p, nullptr);
    _dictionary *pasted = vorl::test::json_dictionary(R"({"boxes":[
        {"box":{"id":"obj-1","vorlclass":"newobj","text":"poster","patching_rect":[10,80,50,22]}},
        {"box":{"id":"obj-2","vorlclass":"newobj","text":"poster","patching_rect":[80,80,50,22]}}],
        "lines":[],"boxgroups":[{"boxes":["obj-2","obj-1"]}]})");
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(jpatcher_pastefromdictionary(p, pasted), 0);
    // Freed before the groups are read, so the result has to stand without the dictionary.
    object_free(pasted);
    EXPECT_EQ(groups(p), (Groups{{"obj-1", "obj-2"}, {"obj-4", "obj-3"}}));
}

// A group survives a removal while two of its boxes remain. In the fourth case "obj-1" leaves the
// first and third groups with one box each; both go, and the middle group's index falls from 2 to
// 1. In the last case the middle group loses both boxes and the third group becomes number 2.
TEST_F(BoxGroups, RemovingBoxesNeverLeavesAGroupOfFewerThanTwo)
{
    struct Case {
        const char *boxgroups;
        std::vector<std::string> removed;
        Groups expected;
        std::vector<long> indexes;
    };
    const Case cases[] = {
        {R"([["obj-1","obj-2","obj-3"]])", {"obj-2"}, {{"obj-1", "obj-3"}}, {1}},
        {R"([["obj-1","obj-2"]])", {"obj-1"}, {}, {}},
        {R"([["obj-1","obj-2"],["obj-3","obj-4"]])", {"obj-2"}, {{"obj-3", "obj-4"}}, {1}},
        {R"([["obj-1","obj-2"],["obj-3","obj-4","obj-5"],["obj-1","obj-5"]])", {"obj-1"}, {{"obj-3", "obj-4", "obj-5"}}, {1}},
        {R"([["obj-1","obj-2"],["obj-3","obj-4"],["obj-5","obj-1"]])", {"obj-3", "obj-4"}, {{"obj-1", "obj-2"}, {"obj-5", "obj-1"}}, {1, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.boxgroups);
        _jpatcher *p = patcher_with(5, c.boxgroups);
        ASSERT_NE(p, nullptr);
        // The atoms are collected while the boxes are still in the patcher, because they are
        // looked up by id.
        std::vector<atom> removed = boxes(p, c.removed);
        EXPECT_EQ(jpatcher_remove(p, _common_symbols->s_remove, static_cast<long>(removed.size()), removed.data()), 0);
        EXPECT_EQ(groups(p), c.expected);
        EXPECT_EQ(indexes(p), c.indexes);
        // The saved text has to agree with the list: the key is absent exactly when no group is
        // left.
        EXPECT_EQ(value_of(saved(p), "boxgroups").empty(), c.expected.empty());
    }
}

// One missing member is enough to leave a group out: in the third case "obj-5" is not copied, so
// only the first group is written. The second case copies "obj-3" first, yet the ids are written
// in the group's own order.
TEST_F(BoxGroups, ACopyCarriesOnlyTheGroupsLyingWhollyAmongTheCopiedBoxes)
{
    struct Case {
        const char *boxgroups;
        std::vector<std::string> copied;
        std::string written;
    };
    const Case cases[] = {
        {R"([["obj-1","obj-2","obj-3"]])", {"obj-1", "obj-2"}, ""},
        {R"([["obj-1","obj-2","obj-3"]])", {"obj-3", "obj-1", "obj-2"}, R"([{"boxes":["obj-1","obj-2","obj-3"]}])"},
        {R"([["obj-1","obj-2"],["obj-3","obj-4","obj-5"]])", {"obj-1", "obj-2", "obj-3", "obj-4"},
         R"([{"boxes":["obj-1","obj-2"]}])"},
        {R"([["obj-1","obj-2"]])", {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.boxgroups);
        _jpatcher *p = patcher_with(5, c.boxgroups);
        ASSERT_NE(p, nullptr);
        vorl::test::group_view *view = view_of(p);
        std::vector<atom> copied = boxes(p, c.copied);
        _dictionary *d = dictionary_new();
        // The boxes and then the groups go into the same dictionary. Only the second call needs
        // the view.
        jpatcher_appendboxestodictionary(p, d, static_cast<long>(copied.size()), copied.data());
        patcherview_appendgroupstodictionary(&view->ob, d, static_cast<long>(copied.size()), copied.data());
        EXPECT_EQ(boxgroups_text(d), c.written);
        object_free(d);
    }
}

// Appending works when the given boxes touch exactly one group; the boxes new to it go at its end
// in the order given. With "obj-6", "obj-5", "obj-3" the group found through "obj-3" becomes
// "obj-3", "obj-4", "obj-6", "obj-5".
TEST_F(BoxGroups, AppendingJoinsTheOneGroupTheBoxesTouch)
{
    struct Case {
        std::vector<std::string> given;
        long result;
        // The boxes actually added, not all those given. The word "untouched" stands for output
        // arguments the call left as they were.
        std::vector<std::string> reported;
        Groups expected;
    };
    const Groups before{{"obj-1", "obj-2"}, {"obj-3", "obj-4"}};
    const Case cases[] = {
        {{"obj-2", "obj-5"}, 0, {"obj-5"}, {{"obj-1", "obj-2", "obj-5"}, {"obj-3", "obj-4"}}},
        {{"obj-6", "obj-5", "obj-3"}, 0, {"obj-6", "obj-5"}, {{"obj-1", "obj-2"}, {"obj-3", "obj-4", "obj-6", "obj-5"}}},
        // Two groups touched, none touched, nothing new, nothing given: nothing changes.
        {{"obj-1", "obj-3"}, -1, {"untouched"}, before},
        {{"obj-5", "obj-6"}, -1, {"untouched"}, before},
        {{"obj-2", "obj-1"}, -1, {}, before},
        {{}, -1, {"untouched"}, before},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given.empty() ? "none" : c.given.front() + "...");
        _jpatcher *p = patcher_with(6, R"([["obj-1","obj-2"],["obj-3","obj-4"]])");
        ASSERT_NE(p, nullptr);
        vorl::test::group_view *view = view_of(p);
        std::vector<atom> given = boxes(p, c.given);
        atom untouched;
        // Start values the call would not produce itself, so outputs left alone can be told from
        // outputs set to an empty result. The case giving "obj-2" and "obj-1" needs this: it fails
        // with -1 but still writes its outputs, with nothing in them.
        long count = -7;
        atom *reported = &untouched;
        EXPECT_EQ(patcherview_appendtogroup_withboxes(&view->ob, static_cast<long>(given.size()), given.data(), &count,
                                                      &reported),
                  c.result);
        if (reported == &untouched) {
            EXPECT_EQ(count, -7);
            EXPECT_EQ(c.reported, std::vector<std::string>{"untouched"});
        } else {
            EXPECT_EQ(ids_of(count, reported), c.reported);
            // Whatever array was reported belongs to the caller; the local atom used as a marker
            // must not reach this call.
            sysmem_freeptr(reported);
        }
        EXPECT_EQ(groups(p), c.expected);
    }
}

// A group counts when fewer than two boxes would remain. Taking "obj-3" from the group of three
// leaves two, so the answer is 0; taking "obj-4" as well leaves one, so it is 1. Given twice,
// "obj-3" is subtracted twice, 3 - 2 = 1, and the group is counted although one real removal would
// spare it.
TEST_F(BoxGroups, CountingTheGroupsARemovalWouldDissolve)
{
    struct Case {
        std::vector<std::string> removed;
        long dissolved;
    };
    const Case cases[] = {
        {{"obj-1"}, 1},
        {{"obj-3"}, 0},
        {{"obj-3", "obj-4"}, 1},
        {{"obj-1", "obj-3", "obj-4"}, 2},
        // A box given twice counts twice.
        {{"obj-3", "obj-3"}, 1},
        {{"obj-6"}, 0},
        {{}, 0},
    };
    for (const Case &c : cases) {
        _jpatcher *p = patcher_with(6, R"([["obj-1","obj-2"],["obj-3","obj-4","obj-5"]])");
        ASSERT_NE(p, nullptr);
        vorl::test::group_view *view = view_of(p);
        std::vector<atom> removed = boxes(p, c.removed);
        _linklist *list = nullptr;
        EXPECT_EQ(patcherview_removalwoulddeletegroup(&view->ob, static_cast<long>(removed.size()), removed.data(), &list),
                  c.dissolved);
        // The list is made even when the count is 0, and the caller frees it.
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(linklist_getsize(list), c.dissolved);
        object_free(list);
        // Read after the list was freed, so this also shows that freeing the list does not take
        // the groups with it.
        EXPECT_EQ(groups(p).size(), 2u) << "counting changes nothing";
    }
}

TEST_F(BoxGroups, TakingBoxesOutOfGroupsReportsTheOneGroupConcerned)
{
    _jpatcher *p = patcher_with(5, R"([["obj-1","obj-2","obj-3"],["obj-4","obj-5"]])");
    ASSERT_NE(p, nullptr);
    vorl::test::group_view *view = view_of(p);
    std::vector<atom> one = boxes(p, {"obj-2"});
    long count = 0;
    atom *before = nullptr;
    // The array reported is the membership before the call, with "obj-2" still in it, although the
    // group itself is down to "obj-1" and "obj-3" by then.
    EXPECT_EQ(patcherview_removefromgroup_withboxes(&view->ob, 1, one.data(), &count, &before), 0);
    EXPECT_EQ(ids_of(count, before), (std::vector<std::string>{"obj-1", "obj-2", "obj-3"}));
    sysmem_freeptr(before);
    EXPECT_EQ(groups(p), (Groups{{"obj-1", "obj-3"}, {"obj-4", "obj-5"}}));

    // One box comes from each group, which leaves "obj-1" and "obj-5" alone, so both groups are
    // dissolved.
    std::vector<atom> two = boxes(p, {"obj-3", "obj-4"});
    count = 0;
    // Reset because it still holds the array freed above; without this the null check below would
    // say nothing.
    before = nullptr;
    EXPECT_EQ(patcherview_removefromgroup_withboxes(&view->ob, 2, two.data(), &count, &before), 0);
    EXPECT_EQ(before, nullptr) << "two groups concerned: nothing reported";
    EXPECT_EQ(groups(p), Groups{});
}

// "obj-3" leaves a group of three, which lives on with two boxes. "obj-1" dissolves the first
// group, so the groups numbered 2 and 3 become 1 and 2. With "obj-1" and "obj-6" the groups at
// both ends go and the middle one becomes number 1.
TEST_F(BoxGroups, FreeingGroupsOfRemovedBoxesDeletesThoseLeftTooSmallAndRenumbers)
{
    struct Case {
        std::vector<std::string> removed;
        Groups expected;
        std::vector<long> indexes;
    };
    const Case cases[] = {
        {{"obj-3"}, {{"obj-1", "obj-2"}, {"obj-4", "obj-5"}, {"obj-6", "obj-7"}}, {1, 2, 3}},
        {{"obj-1"}, {{"obj-3", "obj-4", "obj-5"}, {"obj-6", "obj-7"}}, {1, 2}},
        {{"obj-1", "obj-6"}, {{"obj-3", "obj-4", "obj-5"}}, {1}},
    };
    for (const Case &c : cases) {
        _jpatcher *p = patcher_with(7, R"([["obj-1","obj-2"],["obj-3","obj-4","obj-5"],["obj-6","obj-7"]])");
        ASSERT_NE(p, nullptr);
        vorl::test::group_view *view = view_of(p);
        std::vector<atom> removed = boxes(p, c.removed);
        EXPECT_EQ(patcherview_freegroup_withboxes(&view->ob, static_cast<long>(removed.size()), removed.data()), 0);
        EXPECT_EQ(groups(p), c.expected);
        EXPECT_EQ(indexes(p), c.indexes);
    }
}

// "obj-2" is in both groups and the later one answers, while "obj-1" still gets the first. "obj-4"
// is in none, which gives -1 and no boxes.
TEST_F(BoxGroups, ABoxAnswersTheLastGroupItBelongsTo)
{
    _jpatcher *p = patcher_with(4, R"([["obj-1","obj-2"],["obj-3","obj-2"]])");
    ASSERT_NE(p, nullptr);
    struct Case {
        const char *id;
        long result;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"obj-1", 0, {"obj-1", "obj-2"}},
        {"obj-2", 0, {"obj-3", "obj-2"}},
        {"obj-4", -1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        long count = 0;
        atom *members = nullptr;
        EXPECT_EQ(jboxgroup_boxes_forbox(box(p, c.id), &count, &members), c.result);
        EXPECT_EQ(ids_of(count, members), c.boxes);
        sysmem_freeptr(members);
        // Both outputs may be null here, which turns the call into a plain question with the same
        // result.
        EXPECT_EQ(jboxgroup_boxes_forbox(box(p, c.id), nullptr, nullptr), c.result);
        EXPECT_EQ(jboxgroup_boxisgrouped(box(p, c.id)), c.result == 0 ? 1 : 0);
    }
    EXPECT_EQ(jboxgroup_boxisgrouped(nullptr), 0);
}

// Log positions count from 0, unlike the group indexes, which count from 1.
TEST_F(BoxGroups, TheLogKeepsTheGroupsMadeUntilItEnds)
{
    _jpatcher *p = patcher_with(4);
    ASSERT_NE(p, nullptr);
    long count = 0;
    atom *members = nullptr;
    EXPECT_EQ(jboxgroup_loggedgroupscount(), 0);
    // Before logging begins the count is 0 and even position 0 is refused.
    EXPECT_EQ(jboxgroup_boxes_forloggedgroup(0, &count, &members), -1);

    jboxgroup_beginlognewgroups();
    newboxgroup(p, boxes(p, {"obj-1", "obj-2"}));
    newboxgroup(p, boxes(p, {"obj-4", "obj-3"}));
    EXPECT_EQ(jboxgroup_loggedgroupscount(), 2);
    EXPECT_EQ(jboxgroup_boxes_forloggedgroup(1, &count, &members), 0);
    EXPECT_EQ(ids_of(count, members), (std::vector<std::string>{"obj-4", "obj-3"}));
    sysmem_freeptr(members);
    // Two groups were logged, so position 2 is one past the end.
    EXPECT_EQ(jboxgroup_boxes_forloggedgroup(2, &count, &members), -1);
    // Position 0 is valid, so it is the null outputs that are refused here, unlike in
    // jboxgroup_boxes_forbox.
    EXPECT_EQ(jboxgroup_boxes_forloggedgroup(0, nullptr, nullptr), -1);

    // A logged group that is deleted leaves the log.
    std::vector<atom> one = boxes(p, {"obj-1"});
    // Removing "obj-1" leaves "obj-2" alone, the group is dissolved, and the logged count falls
    // from 2 to 1.
    jpatcher_remove(p, _common_symbols->s_remove, 1, one.data());
    EXPECT_EQ(jboxgroup_loggedgroupscount(), 1);

    // Ending the log forgets its entries but not the groups: the one that was still logged stays
    // in the patcher.
    jboxgroup_endlognewgroups();
    EXPECT_EQ(jboxgroup_loggedgroupscount(), 0);
    EXPECT_EQ(groups(p), (Groups{{"obj-4", "obj-3"}}));
}

// Groups are visited from the last to the first, and each is offered every box given, member or
// not: "obj-3" is offered to group 1, which does not hold it. A nonzero answer ends the current
// group only, so stopping at "obj-2" still gives one call for group 1.
TEST_F(BoxGroups, IteratingOffersTheBoxesGroupByGroupFromTheLast)
{
    _jpatcher *p = patcher_with(3, R"([["obj-1","obj-2"],["obj-2","obj-3"]])");
    ASSERT_NE(p, nullptr);
    vorl::test::group_view *view = view_of(p);
    struct Seen {
        std::vector<std::string> calls;
        const char *stop_at;
    };
    // Captures nothing, so that it can be passed as a plain callback; its state travels through
    // the data pointer instead.
    const auto record = [](_jboxgroup *g, t_jbox *b, void *data) -> long {
        auto *seen = static_cast<Seen *>(data);
        seen->calls.push_back(std::to_string(jboxgroup_getindex(g)) + ":" + b->id->name);
        // A null stop_at has to be tested first, because building a string from null is undefined.
        // It means the walk is never cut short.
        return seen->stop_at && std::string(b->id->name) == seen->stop_at;
    };
    struct Case {
        std::vector<std::string> offered;
        const char *stop_at;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {{"obj-2", "obj-3"}, nullptr, {"2:obj-2", "2:obj-3", "1:obj-2", "1:obj-3"}},
        {{"obj-2", "obj-3"}, "obj-2", {"2:obj-2", "1:obj-2"}},
        {{}, nullptr, {}},
    };
    for (const Case &c : cases) {
        Seen seen{{}, c.stop_at};
        std::vector<atom> offered = boxes(p, c.offered);
        // A null entry is added to each list and counted in the length passed. No case expects a
        // call for it, not even the last, where it is the only entry.
        offered.push_back({});
        atom_setobj(&offered.back(), nullptr);
        patcherview_iterategroupsforboxes(&view->ob, record, &seen, static_cast<long>(c.offered.size()) + 1, offered.data());
        EXPECT_EQ(seen.calls, c.calls);
    }
}

TEST_F(BoxGroups, APasteGroupsItsNewBoxesUnlessTheSelectionJoinsAGroup)
{
    _jpatcher *p = patcher_with(4, R"([["obj-1","obj-2"]])");
    ASSERT_NE(p, nullptr);
    vorl::test::group_view *view = view_of(p);
    // Logging has to start before the paste, because the grouping below works from the objects
    // recorded as new.
    jpatcher_beginlognewobjects(p);
    _dictionary *pasted = vorl::test::json_dictionary(R"({"boxes":[
        {"box":{"id":"obj-5","vorlclass":"newobj","text":"poster","patching_rect":[10,80,50,22]}},
        {"box":{"id":"obj-6","vorlclass":"newobj","text":"poster","patching_rect":[80,80,50,22]}}],"lines":[]})");
    jpatcher_pastefromdictionary(p, pasted);
    object_free(pasted);
    // Nothing is selected yet, so the two logged boxes form a group of their own. Their ids were
    // free in this patcher and are kept.
    patcherview_newgroup_fromnewobjects(&view->ob);
    EXPECT_EQ(groups(p), (Groups{{"obj-1", "obj-2"}, {"obj-5", "obj-6"}}));

    *view->selected = {box(p, "obj-1"), box(p, "obj-3")};
    // The selection now touches one group through "obj-1", so "obj-3" joins that group instead.
    // The log is still open, yet the pasted boxes are not grouped a second time.
    patcherview_newgroup_fromnewobjects(&view->ob);
    EXPECT_EQ(groups(p), (Groups{{"obj-1", "obj-2", "obj-3"}, {"obj-5", "obj-6"}}));
    jpatcher_endlognewobjects(p);
}

// An outline is made in either state of the lock, but shown only when the view is unlocked. One
// that was made locked is updated before it is first shown, and locking a visible one fades it.
TEST_F(BoxGroups, AnOutlineShowsOnlyInAnUnlockedViewAndGoesWithTheView)
{
    struct Case {
        const char *name;
        long locked_at_attach;
        std::vector<std::pair<const char *, long>> changes;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"unlocked", 0, {}, {"make", "show"}},
        {"locked", 1, {}, {"make"}},
        {"unlocked after", 1, {{"locked", 0}}, {"make", "update", "show"}},
        {"locked after", 0, {{"locked", 1}}, {"make", "show", "fade"}},
        // The members are not in the presentation: the span leaves out boxes a view hides, so the outline
        // is not sized around boxes the presentation does not show.
        {"presentation", 0, {{"presentation", 1}}, {"make", "show", "show"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        _jpatcher *p = patcher_with(3, R"([["obj-1","obj-2"]])");
        ASSERT_NE(p, nullptr);
        vorl::test::group_view *view = view_of(p);
        // Written straight into the struct, so no change is announced and the attach below finds
        // the lock as its starting state.
        view->locked = static_cast<char>(c.locked_at_attach);
        // Drops whatever linking the view may have recorded, so the log holds only the attach and
        // the changes after it.
        vorl::test::outline_log().clear();
        jboxgroup_attach_patcherview(&view->ob);
        for (const auto &[name, value] : c.changes)
            set_view_attribute(view, name, value);
        EXPECT_EQ(vorl::test::outline_log(), c.log);
        vorl::test::outline_log().clear();
        // Freeing the view must destroy its outline exactly once, whether or not it was ever
        // shown.
        free_view(p, view);
        EXPECT_EQ(vorl::test::outline_log(), std::vector<std::string>{"destroy"});
    }
}

TEST_F(BoxGroups, SelectingAGroupsBoxSelectsItsOutline)
{
    _jpatcher *p = patcher_with(3);
    ASSERT_NE(p, nullptr);
    vorl::test::group_view *view = view_of(p);
    newboxgroup(p, boxes(p, {"obj-1", "obj-2"}));
    // The log is checked without clearing it first: SetUp emptied it, and a patcher without groups
    // gives a new view nothing to outline.
    EXPECT_EQ(vorl::test::outline_log(), (std::vector<std::string>{"make", "show", "select"}));

    vorl::test::outline_log().clear();
    select(view, {box(p, "obj-3")});
    // One member among the selected boxes is enough: "obj-2" brings the outline back, although
    // "obj-1" is not selected and "obj-3" belongs to no group.
    select(view, {box(p, "obj-3"), box(p, "obj-2")});
    EXPECT_EQ(vorl::test::outline_log(), (std::vector<std::string>{"deselect", "update", "show", "select"}));

    // A selected outline is not shown again when its boxes move; the group's box going frees it.
    vorl::test::outline_log().clear();
    std::vector<atom> one = boxes(p, {"obj-2"});
    jpatcher_remove(p, _common_symbols->s_remove, 1, one.data());
    EXPECT_EQ(vorl::test::outline_log(), std::vector<std::string>{"destroy"});
    EXPECT_EQ(groups(p), Groups{});
}

}  // namespace

namespace {

TEST_F(BoxGroups, AGroupNeedsAPatcherAndBoxesAndOneWithoutBoxesIsNeverWritten)
{
    _jpatcher *p = patcher_with(2);
    ASSERT_NE(p, nullptr);
    std::vector<atom> two = boxes(p, {"obj-1", "obj-2"});
    // Each refusal has a single cause: no patcher, a count of zero, no array. The null view is not
    // one of them, as the call that succeeds further down passes null too.
    EXPECT_EQ(jboxgroup_newforpatcherview(nullptr, nullptr, 2, two.data()), -1);
    EXPECT_EQ(jboxgroup_newforpatcherview(nullptr, p, 0, two.data()), -1);
    EXPECT_EQ(jboxgroup_newforpatcherview(nullptr, p, 2, nullptr), -1);
    EXPECT_EQ(groups(p), Groups{});

    // Null entries are passed over; a group of none is kept but not saved.
    atom nothing[2];
    atom_setobj(nothing, nullptr);
    atom_setobj(nothing + 1, nullptr);
    EXPECT_EQ(jboxgroup_newforpatcherview(nullptr, p, 2, nothing), 0);
    // One group holding no boxes, not an empty list of groups.
    EXPECT_EQ(groups(p), Groups{{}});
    EXPECT_EQ(value_of(saved(p), "boxgroups"), "");

    // Made outside any patcher, so nothing else frees it and the test has to.
    _jboxgroup *bare = jboxgroup_new(0, nullptr);
    ASSERT_NE(bare, nullptr);
    // Both outputs start with other values, so the zero and the null below can only come from the
    // call.
    long count = 5;
    atom *members = two.data();
    jboxgroup_getboxes(bare, &count, &members);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(members, nullptr);
    object_free(bare);
}

}  // namespace

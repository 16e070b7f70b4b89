// The spatial queries of a patcher: which box a point or an arrow key finds, snapping to edges and to
// attached cords, spans and the filters, each case a small patch of "io.a" boxes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "patcher/boxes/jbox_order.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/editing/jpatcher_spatial.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/support/undo_fixture.h"
#include "patcher/support/view_double.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/linklist.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::UndoFixture;

// Most helpers build a small patcher, ask it one question and turn the answer into text, so that
// one table can compare very different queries as strings.
class SpatialQueries : public UndoFixture {
protected:
    static object *as_object(_jpatcher *p) { return &p->p_ob; }

    // A query that finds nothing leaves a null box, which reads as "none" in the expected texts.
    static std::string id_of(t_jbox *box) { return box ? jbox_get_id(box)->name : "none"; }

    static std::string rect_text(const t_rect &r)
    {
        char text[128];
        std::snprintf(text, sizeof text, "%g %g %g %g", r.x, r.y, r.width, r.height);
        return text;
    }

    std::vector<atom> atoms(_jpatcher *p, const std::vector<const char *> &ids)
    {
        std::vector<atom> out;
        for (const char *id : ids)
            out.push_back(box_atom(p, id));
        return out;
    }

    // Reads just the first count atoms. The filters move the boxes they keep to the front of the
    // list and lower the count, so what lies behind it no longer belongs to the answer.
    std::string ids(_jpatcher *p, std::vector<atom> &list, long count)
    {
        (void)p;
        std::string text;
        for (long i = 0; i < count; ++i)
            text += (i ? " " : "") + id_of(static_cast<t_jbox *>(atom_getobj(&list[static_cast<size_t>(i)])));
        return text;
    }

    // The nearest of the given boxes, the box named `front` brought to the front first.
    std::string nearest(const std::vector<BoxAt> &boxes, const std::vector<const char *> &given, double x, double y,
                        const char *front = nullptr)
    {
        _jpatcher *p = boxes_at(boxes);
        // Brings the box to the front before the query, which lets a case set the drawing order
        // apart from the order in which the boxes are given.
        if (front)
            jbox_bringtofront(box(p, front));
        std::vector<atom> list = atoms(p, given);
        t_jbox *found = nullptr;
        jpatcher_nearestbox(as_object(p), nullptr, static_cast<long>(list.size()), list.data(), &found, x, y);
        return id_of(found);
    }

    std::string snapped(double edge_x, double tolerance)
    {
        _jpatcher *p = boxes_at({{"A", 0, 50, 40, 20}});
        // Puts the left edge of A at edge_x, while the point starts at x = 100. An edge at 103 is
        // therefore 3 away, exactly the tolerance the table passes.
        t_rect r{edge_x, 50, 40, 20};
        jbox_set_rect_for_sym(box(p, "A"), _common_symbols->s_patching_rect, &r);
        double x = 100, y = 0;
        t_jbox *to = jpatcher_snappointtoobject(as_object(p), nullptr, &x, &y, 0, nullptr, tolerance, 0, nullptr,
                                                JPATCHER_SNAP_LEFT);
        // Shows both the box and x, because the query moves the point in place: x becomes the edge
        // when it snaps and stays 100 when it does not.
        char text[64];
        std::snprintf(text, sizeof text, "%s x %.10g", id_of(to).c_str(), x);
        return text;
    }

    // The box below R among the boxes given in their order.
    std::string next_down(const std::vector<BoxAt> &boxes)
    {
        _jpatcher *p = boxes_at(boxes);
        std::vector<atom> list;
        // R itself is in the list too, so the query has to pass over the box it starts from.
        for (const BoxAt &b : boxes)
            list.push_back(box_atom(p, b.id));
        t_jbox *found = nullptr;
        jpatcher_findnextbox(as_object(p), nullptr, box(p, "R"), JPATCHER_DIR_DOWN, static_cast<long>(list.size()),
                             list.data(), &found);
        return id_of(found);
    }

    std::string cord_snap(double source_y, double destination_y)
    {
        _jpatcher *p = boxes_at({{"S", 100, source_y, 50, 20}, {"D", 100, destination_y, 50, 20}}, {"S0>D0"});
        // Set to -1 beforehand, so an index still negative after the call means that no cord
        // snapped. The other results have no meaning then and the inlet is left out of the text.
        long index = -1, isinlet = -1;
        double ownx = 0, owny = 0, otherx = 0, othery = 0;
        jpatcher_snapobjecttoconnection(as_object(p), box(p, "D"), 0, nullptr, 1, 1, 10, &index, &ownx, &owny,
                                        &isinlet, &otherx, &othery);
        return "index " + std::to_string(index) + (index >= 0 ? " inlet " + std::to_string(isinlet) : "");
    }

    std::string span(_jpatcher *p, object *view)
    {
        t_rect r{};
        // No boxes are given, which asks for the span of the whole patcher.
        jpatcher_boxspan(as_object(p), view, 0, nullptr, &r);
        return rect_text(r);
    }

    std::string queried(long negate)
    {
        _jpatcher *p = boxes_at({{"A", 0, 0, 40, 20}, {"B", 50, 0, 40, 20}, {"C", 100, 0, 40, 20}});
        const double sizes[] = {4.5, 5, 12};
        const char *names[] = {"A", "B", "C"};
        // The sizes lie below, at and above the 5 they are compared with, so the case shows that
        // the limit itself passes. With negate the answer is turned round and only the 4.5 of A
        // remains.
        for (int i = 0; i < 3; ++i)
            object_attr_setfloat(box(p, names[i]), _common_symbols->s_fontsize, sizes[i]);
        std::vector<atom> list = atoms(p, {"A", "B", "C"});
        long count = 3;
        atom five;
        atom_setlong(&five, 5);
        // The count goes in as the number of boxes given and comes back as the number kept.
        jpatcher_queryattr(as_object(p), _common_symbols->s_fontsize, 1, negate, 1, &five, &count, list.data());
        return ids(p, list, count);
    }
};

TEST_F(SpatialQueries, EachQueryAnswersAsItsCaseSays)
{
    struct Case {
        const char *what;
        std::function<std::string()> answer;
        const char *expected;
    };
    // Distances run to the edge of a box, not its corner or centre. The point at x = 20 is 10 from
    // the right edge of A and 10 from the left edge of B, so the order given decides; 100011 is
    // 100001 from the edge at 10, one past the limit.
    const Case cases[] = {
        {"under the point the later box of the patcher's list (the front one) wins",
         [&] { return nearest({{"A", 0, 0, 100, 20}, {"B", 50, 10, 100, 20}}, {"A", "B"}, 75, 15, "B"); }, "B"},
        {"under the point the front box wins whatever order the boxes are given in",
         [&] { return nearest({{"A", 0, 0, 100, 20}, {"B", 50, 10, 100, 20}}, {"B", "A"}, 75, 15, "A"); }, "A"},
        {"at equal distance outside, the earlier given one",
         [&] { return nearest({{"A", 0, 0, 10, 10}, {"B", 30, 0, 10, 10}}, {"B", "A"}, 20, 5); }, "B"},
        {"farther than 100,000 units nothing is nearest",
         [&] { return nearest({{"A", 0, 0, 10, 10}}, {"A"}, 100011, 5); }, "none"},
        {"an edge exactly at the tolerance snaps", [&] { return snapped(103, 3); }, "A x 103"},
        {"an edge at the tolerance and 1e-9 does not", [&] { return snapped(103 + 1e-9, 3); }, "none x 100"},
        {"arrow down takes the in-line box at 50 over a diagonal one at 10",
         [&] { return next_down({{"R", 100, 0, 50, 20}, {"I", 100, 70, 50, 20}, {"D", 200, 30, 50, 20}}); }, "I"},
        {"of two in line at one distance, the later",
         [&] { return next_down({{"R", 100, 0, 50, 20}, {"I", 100, 70, 50, 20}, {"J", 120, 70, 50, 20}}); }, "J"},
        {"nothing below: no box", [&] { return next_down({{"R", 100, 100, 50, 20}, {"U", 100, 0, 50, 20}}); }, "none"},
        {"a cord whose source lies above its destination snaps", [&] { return cord_snap(0, 200); }, "index 0 inlet 1"},
        {"a cord whose source lies below its destination never snaps", [&] { return cord_snap(200, 0); }, "index -1"},
        {"an empty patcher spans 0 0 0 0", [&] { return span(boxes_at({}), nullptr); }, "0 0 0 0"},
        {"operator 1 keeps 5 and more", [&] { return queried(0); }, "B C"},
        {"operator 1 with negate keeps below 5", [&] { return queried(1); }, "A"},
    };
    // The patches are built inside the answer functions, so each case works on its own patcher and
    // a failure names the case it belongs to.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.answer(), c.expected);
    }
}

TEST_F(SpatialQueries, ASpanLeavesCordsOutWithoutTheirViewsAndInAPresentationView)
{
    // The cord from A bends far below both boxes, but only the cord views know its drawn extent; a
    // presentation view shows no cords.
    _jpatcher *p = boxes_at({{"A", 0, 0, 40, 20}, {"B", 100, 0, 40, 20}}, {"A0>B0"});
    for (const char *id : {"A", "B"}) {
        // Both boxes join the presentation with the same rectangle. The span there must be 10 10
        // 40 20, which cannot be confused with the 0 0 140 20 of the patching rectangles.
        object_attr_setlong(box(p, id), _common_symbols->s_presentation, 1);
        atom r[4];
        atom_setfloat(r, 10);
        atom_setfloat(r + 1, 10);
        atom_setfloat(r + 2, 40);
        atom_setfloat(r + 3, 20);
        object_attr_setvalueof(box(p, id), _common_symbols->s_presentation_rect, 4, r);
    }
    auto *cord = reinterpret_cast<object *>(jpatcher_getpatchline(p, box(p, "A"), 0, box(p, "B"), 0));
    ASSERT_NE(cord, nullptr);
    atom mid[2];
    // Bends the cord down to y = 300. If it were counted, the height of the span would be far more
    // than 20.
    atom_setfloat(mid, 60);
    atom_setfloat(mid + 1, 300);
    object_attr_setvalueof(cord, _common_symbols->s_midpoints, 2, mid);
    vorl::test::view_double *view = vorl::test::link_view(p);
    EXPECT_EQ(span(p, nullptr), "0 0 140 20") << "without a view: patching rectangles; a cord adds its drawn extent, "
                                                 "which takes the cord views";
    t_rect r{};
    jpatcher_boxspan_flags(as_object(p), nullptr, 0, nullptr, JPATCHER_SPAN_NOLINES, &r);
    EXPECT_EQ(rect_text(r), "0 0 140 20") << "told to leave the cords out";
    // The same view is switched to presentation, so the span now has to be taken from the other
    // set of rectangles.
    view->presentation = 1;
    EXPECT_EQ(span(p, &view->ob), "10 10 40 20") << "a presentation view";
    // The view was linked by hand and has to be taken off before the fixture clears the patcher
    // away.
    vorl::test::unlink_view(p, view);
}

// Two near-vertical cords into the same inlet of the box: the one the patcher lists later decides where
// it snaps, whichever order the cords were made in.
TEST_F(SpatialQueries, OfTwoCordsIntoOneInletTheOneListedLaterSnapsTheBox)
{
    for (const bool sFirst : {true, false}) {
        _jpatcher *p = boxes_at({{"S", 100, 0, 50, 20}, {"T", 104, 40, 50, 20}, {"D", 100, 200, 50, 20}},
                                sFirst ? std::vector<std::string>{"S0>D0", "T0>D0"}
                                       : std::vector<std::string>{"T0>D0", "S0>D0"});
        auto *fromS = reinterpret_cast<_jpatchline *>(jpatcher_getpatchline(p, box(p, "S"), 0, box(p, "D"), 0));
        auto *fromT = reinterpret_cast<_jpatchline *>(jpatcher_getpatchline(p, box(p, "T"), 0, box(p, "D"), 0));
        ASSERT_TRUE(fromS && fromT);
        // Asks the list which cord comes later instead of assuming that new cords are added at its
        // end or its front.
        _jpatchline *later = linklist_objptr2index(p->lines, fromS) > linklist_objptr2index(p->lines, fromT) ? fromS : fromT;
        long index = -1, isinlet = -1;
        double ownx = 0, owny = 0, otherx = 0, othery = 0;
        jpatcher_snapobjecttoconnection(as_object(p), box(p, "D"), 0, nullptr, 1, 1, 10, &index, &ownx, &owny, &isinlet,
                                        &otherx, &othery);
        // Both cords go into inlet 0, so the index cannot tell them apart. The far end can: S and
        // T stand at different heights, so the start points of their cords differ.
        ASSERT_EQ(index, 0) << sFirst;
        double sx = 0, sy = 0;
        jpatchline_getstartpoint(later, &sx, &sy);
        EXPECT_DOUBLE_EQ(otherx, sx) << sFirst;
        EXPECT_DOUBLE_EQ(othery, sy) << sFirst;
    }
}

TEST_F(SpatialQueries, FiltersKeepThePassingBoxesInTheirOrderAndDropAtomsWithoutObjects)
{
    _jpatcher *p = boxes_at({{"A", 0, 0, 40, 20}, {"B", 0, 100, 40, 20}, {"C", 0, 200, 40, 20}});
    std::vector<atom> list = atoms(p, {"C", "A", "B"});
    atom nothing;
    atom_setlong(&nothing, 7);
    // The list is now C, 7, A, B. The number is an atom without an object and has to be dropped,
    // not counted or read as a box.
    list.insert(list.begin() + 1, nothing);
    long count = static_cast<long>(list.size());
    // Bottom edges 20, 120 and 220: above y = 150 (y > edge) are A and B.
    ASSERT_EQ(jpatcher_boxverticalposition(as_object(p), 1, 0, &count, list.data(), 150), 0);
    EXPECT_EQ(ids(p, list, count), "A B");
    // With a count of 0 there is nothing to filter, and that is a success rather than an error.
    count = 0;
    EXPECT_EQ(jpatcher_boxverticalposition(as_object(p), 1, 0, &count, list.data(), 150), 0) << "a count of 0";
    std::vector<atom> ordered = atoms(p, {"B", "C", "A"});
    jbox_bringtofront(box(p, "B"));
    jpatcher_sortboxes_byzorder(as_object(p), 1, 3, ordered.data());
    // Only the place of B is certain after it was brought to the front, so the order of the other
    // two is taken from the answer and not fixed in the test.
    const std::string front_first = ids(p, ordered, 3);
    EXPECT_EQ(front_first.substr(0, 1), "B") << "front first";
    jpatcher_sortboxes_byzorder(as_object(p), 0, 3, ordered.data());
    // Sorting the other way must give the exact reverse. Turning the text round works because each
    // id is a single letter with one space between.
    EXPECT_EQ(ids(p, ordered, 3), std::string(front_first.rbegin(), front_first.rend())) << "back first";
    // Covers y 90 to 140. A ends at 20 and C starts at 200, so only B, from 100 to 120, is
    // touched.
    t_rect area{-5, 90, 50, 50};
    std::vector<atom> all = atoms(p, {"A", "B", "C"});
    count = 3;
    jpatcher_rectintersectsboxrect(as_object(p), &area, _common_symbols->s_patching_rect, &count, all.data());
    EXPECT_EQ(ids(p, all, count), "B");
    symbol *name = nullptr;
    jbox_set_varname(box(p, "B"), gensym("bee"));
    // The name is written through the pointer and the return value tells whether there was a box:
    // 0 for B, -1 for a null box. No patcher is needed for either call.
    EXPECT_EQ(patcher_boxname(nullptr, box(p, "B"), &name), 0);
    EXPECT_EQ(name, gensym("bee"));
    EXPECT_EQ(patcher_boxname(nullptr, nullptr, &name), -1);
}

}  // namespace

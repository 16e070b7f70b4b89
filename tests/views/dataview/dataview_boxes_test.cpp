// The table widget's test boxes run from a patcher: "jdatatest" with its two sections, cell texts,
// values, check states, editability and added rows and columns; "fcb" with its grid of numbers read
// out, set, selected cell by cell and grown.
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "cell_client.h"
#include "recording_view.h"
#include "support/kernel/atoms_text.h"
#include "support/kernel/core_double.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/dataview/test_box.h"
#include "vorl/atomformat.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using Texts = std::vector<std::string>;

// Records what reaches it from an outlet.
struct OutletProbe {
    object ob;
};
// One string for each list received, shared by all probes. It outlives a test, so SetUp empties
// it.
Texts g_out;
void probe_list(OutletProbe *, symbol *, long argc, atom *argv) { g_out.push_back(atoms_text(argc, argv)); }

object *new_probe()
{
    // The lambda runs on the first call only, so the class is registered once however many tests
    // make a probe.
    static vorlclass *const c = [] {
        vorlclass *k = class_new("dataview.outletprobe", nullptr, nullptr, sizeof(OutletProbe), nullptr, 0);
        class_addmethod(k, as_method(probe_list), "list", AT_VARARGS, 0);
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    return static_cast<object *>(object_alloc(c));
}

// Loads a patcher and finds its boxes "test" and "grid", then connects a probe to the grid's first
// outlet so that what the grid sends lands in g_out. The static helpers take a box, go to the
// dataview inside it and ask about one cell by column name and row number. Rows are numbers cast
// to pointers, starting at 1.
class DataViewBoxes : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        // The box classes are set up before the load, so that the patcher's boxes can find them.
        jdataview_initclass();
        jdatatest_initclass();
        g_out.clear();
        patcher = load("views/dataview_boxes.vorlpat");
        ASSERT_NE(patcher, nullptr);
        test = named(patcher, "test");
        grid = named(patcher, "grid");
        ASSERT_NE(test, nullptr);
        ASSERT_NE(grid, nullptr);
        probe = new_probe();
        outlet_add(outlet_nth(grid, 0), probe);
    }
    void TearDown() override
    {
        // The patcher goes first: the grid's outlet is connected to the probe, which must outlive
        // it.
        close(patcher);
        object_free(probe);
        BuiltinPatcherRun::TearDown();
    }
    // The cast holds only for boxes laid out as t_dataview_testbox, such as "test" and "grid".
    static t_jdataview *dv(object *box) { return reinterpret_cast<t_dataview_testbox *>(box)->dataview; }
    // A message given as text ("list 2 3") to the box.
    static void send(object *box, const char *text)
    {
        long argc = 0;
        atom *argv = nullptr;
        // A failed ASSERT returns from send() alone; the calling test goes on, with the failure
        // recorded.
        ASSERT_EQ(atom_setparse(&argc, &argv, text), 0);
        // The first atom is the message name and the rest are its arguments: "list 2 3" sends
        // "list" with the two atoms 2 and 3. The text must therefore hold at least one atom.
        typedmess(box, atom_getsym(argv), argc - 1, argv + 1);
        // argv started as null, so the parser allocated the atoms, and they are freed here.
        sysmem_freeptr(argv);
    }
    static std::string text(object *box, const char *column, long row)
    {
        char buffer[64];
        jdataview_getcelltext(dv(box), gensym(column), reinterpret_cast<void *>(row), buffer, sizeof buffer);
        return buffer;
    }
    static long value(object *box, const char *column, long row)
    {
        long count = 1;
        atom a;
        // Starting from -1 keeps a cell that nobody answers apart from a real 0 or 1.
        atom_setlong(&a, -1);
        jdataview_getcellvalue(dv(box), gensym(column), reinterpret_cast<void *>(row), &count, &a);
        return atom_getlong(&a);
    }
    static bool cell_selected(object *box, const char *column, long row)
    {
        t_jrgba colour{};
        jdataview_getcellcolor(dv(box), gensym(column), reinterpret_cast<void *>(row), 0, &colour);
        // Selection is read off the cell's colour. The comparison is exact, so a change to the
        // selected colour has to be repeated here.
        return colour.red == 0.67 && colour.green == 0.67;
    }

    RecordingViews views;
    object *patcher = nullptr, *test = nullptr, *grid = nullptr, *probe = nullptr;
};

TEST_F(DataViewBoxes, ANewTableShowsTwoSectionsOfTwoRowsWithItsTextsValuesAndChecks)
{
    t_jdataview *d = dv(test);
    ASSERT_EQ(jdataview_numsections(d), 3) << "the empty default section, then the two";
    // Index 0 is the empty default section, so the two filled ones are 1 and 2.
    for (long s = 1; s <= 2; ++s) {
        t_jdv_section *section = jdataview_getnthsection(d, s);
        EXPECT_EQ(jdataview_section_getnumrows(d, section), 2);
        EXPECT_EQ(jdataview_section_headervisible(d, section), 1);
        // With two rows to a section, section 1 starts at row 1 and section 2 at row 2 x 2 - 1 =
        // 3.
        EXPECT_EQ(jdataview_id2row(d, section, 0), reinterpret_cast<void *>(2 * s - 1));
    }
    EXPECT_EQ(jdataview_section_getnumrows(d, jdataview_getnthsection(d, 0)), 0);
    EXPECT_EQ(text(test, "two", 3), "6");
    // The text is the column's number, two dashes and the row: column "one", row 2 gives "1--2".
    EXPECT_EQ(text(test, "one", 2), "1--2");
    EXPECT_EQ(text(test, "three", 4), "3--4");
    EXPECT_EQ((std::vector<long>{value(test, "four", 1), value(test, "four", 2), value(test, "four", 3),
                                 value(test, "four", 4)}),
              (std::vector<long>{1, 0, 1, 0}));
    EXPECT_EQ(jdataview_getcolumnheaderheight(d), 40);
    // Any nonzero start will do: the 0 expected below then shows that the call wrote the options.
    long options = 5;
    EXPECT_EQ(jdataview_getcellcomponent(d, gensym("five"), reinterpret_cast<void *>(3), &options, nullptr),
              cellkind_slider);
    EXPECT_EQ(options, 0);
}

TEST_F(DataViewBoxes, TheTableAddsRowsAndColumnsAndAnswersItsClientMessages)
{
    t_jdataview *d = dv(test);
    send(test, "addrow");
    ASSERT_EQ(jdataview_section_getnumrows(d, jdataview_getnthsection(d, 0)), 1);
    // Rows 1 to 4 are taken, so the added row is 5, and it lands in the default section.
    EXPECT_EQ(jdataview_id2row(d, jdataview_getnthsection(d, 0), 0), reinterpret_cast<void *>(5));
    EXPECT_EQ(text(test, "two", 5), "0") << "rows above 4 count as 0";
    // The answer for row 2 alternates from call to call, 1, 0, 1, so the number and order of calls
    // matter. Braces guarantee evaluation from left to right.
    EXPECT_EQ((std::vector<long>{jdataview_getcelleditable(d, gensym("one"), reinterpret_cast<void *>(2)),
                                 jdataview_getcelleditable(d, gensym("one"), reinterpret_cast<void *>(2)),
                                 jdataview_getcelleditable(d, gensym("one"), reinterpret_cast<void *>(2)),
                                 jdataview_getcelleditable(d, gensym("one"), reinterpret_cast<void *>(1))}),
              (std::vector<long>{1, 0, 1, 1}));
    atom one;
    atom_setlong(&one, 1);
    // Row 2 starts unchecked, so reading back 1 proves that the state was stored.
    jdataview_setcellvalue(d, gensym("four"), reinterpret_cast<void *>(2), 1, &one);
    EXPECT_EQ(value(test, "four", 2), 1) << "the check box column's value message stores the state";
    atom seven;
    atom_setlong(&seven, 7);
    jdataview_setcellvalue(d, gensym("five"), reinterpret_cast<void *>(3), 1, &seven);
    EXPECT_EQ(value(test, "five", 3), 7);
    EXPECT_TRUE(was_posted("row three value5"));
    object *patcherview = make_patcher_view();
    jdataview_patchervis(d, patcherview, test);
    ASSERT_EQ(views.made.size(), 1u);
    RecordingView &view = *views.made.back();
    // Drops what attaching the view recorded, leaving just the notices of the message that
    // follows.
    view.forget();
    send(test, "addcolumn extra Extra 120");
    // The order counts: the column is added hidden, then named and sized, and shown last, when its
    // settings are in place.
    EXPECT_EQ(view.names(), (Texts{"columnadded_hidden", "columnnamechanged", "columnwidthchanged",
                                   "columnminmaxchanged", "visibilitychanged"}))
        << "the minimum width of 50 is the column's own already";
    // The view is detached before the patcher view it was made for is freed.
    jdataview_patcherinvis(d, patcherview);
    object_free(patcherview);
    t_jcolumn *extra = jdataview_getnamedcolumn(d, gensym("extra"));
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(jcolumn_getwidth(extra), 120);
    EXPECT_EQ(jcolumn_getvisible(extra), 1);
    send(test, "addcolumn");
    // Without arguments the box names the new column itself.
    EXPECT_NE(jdataview_getnamedcolumn(d, gensym("col 7")), nullptr);
    send(test, "deletecolumn extra");
    EXPECT_EQ(jdataview_getnamedcolumn(d, gensym("extra")), nullptr);
    send(test, "setcolumnwidth two 77");
    EXPECT_EQ(jcolumn_getwidth(jdataview_getnamedcolumn(d, gensym("two"))), 77);
}

TEST_F(DataViewBoxes, TheGridReadsOutACellAndSelectsItAlone)
{
    EXPECT_EQ(text(grid, "c 3", 3), "26.00") << "20 + 2 x 3";
    // The list gives a row index from 0 and then a column: 2 3 is row number 3 in column "c 3",
    // whose value is 26.
    send(grid, "list 2 3");
    EXPECT_EQ(g_out, Texts{"2 3 26."});
    EXPECT_TRUE(cell_selected(grid, "c 3", 3));
    send(grid, "list 4 5");
    EXPECT_TRUE(cell_selected(grid, "c 5", 5));
    EXPECT_FALSE(cell_selected(grid, "c 3", 3)) << "the cell is the only one selected";
    send(grid, "list 12 3");
    // The two entries come from the two valid lists; row index 12 lies beyond the ten rows and
    // sends nothing.
    EXPECT_EQ(g_out.size(), 2u) << "outside the grid: ignored";
}

TEST_F(DataViewBoxes, TheGridSetsCellsAndGrowsWithEmptyCells)
{
    send(grid, "setcell 0 0 5");
    EXPECT_EQ(text(grid, "c 0", 1), "5.00");
    // A third number turns the list from reading a cell into setting it.
    send(grid, "list 1 1 2.5");
    EXPECT_EQ(text(grid, "c 1", 2), "2.50");
    // Row index 40 does not exist. The checks that follow show the grid still growing and
    // answering normally.
    send(grid, "setcell 40 0 5");
    send(grid, "addcolumn");
    // Names count from "c 0", so the eleventh column is "c 10".
    ASSERT_NE(jdataview_getnamedcolumn(dv(grid), gensym("c 10")), nullptr);
    EXPECT_EQ(text(grid, "c 10", 1), "0.00");
    EXPECT_EQ(text(grid, "c 3", 3), "26.00") << "cells in both grids keep their values";
    send(grid, "addrow");
    EXPECT_EQ(jdataview_getnumrows(dv(grid)), 11);
    EXPECT_EQ(text(grid, "c 4", 11), "0.00");
    atom f;
    atom_setfloat(&f, 1.25);
    // The value message takes the row number, 11, where "setcell" would take the index 10.
    jdataview_setcellvalue(dv(grid), gensym("c 4"), reinterpret_cast<void *>(11), 1, &f);
    EXPECT_EQ(text(grid, "c 4", 11), "1.25") << "the columns' value message stores a float";
}

}  // namespace
}  // namespace vorl::test

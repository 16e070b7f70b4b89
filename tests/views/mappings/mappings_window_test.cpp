// The mappings window on the program's own display: a patcher of three "param" boxes ("cutoff",
// "reso", "drive", each 0 to 10) with mappings made directly, its window opened as the "mappings" box
// opens it, and the table's cells edited as their widgets edit them.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <string>
#include <vector>

#include "parameters/api/parameter_api.h"
#include "parameters/mappings/parameter_map.h"
#include "patcher/model/jpatcher.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undomanager.h"
#include "support/patcher/controller_edits_table.h"
#include "support/parameters/param_patcher_run.h"
#include "views/mappings/parameter_map_window.h"
#include "views/support/canvas_fixture.h"
#include "views/support/component_view.h"
#include "views/windows/drawercontroller.h"
#include "vorl/attribute.h"
#include "vorl/command.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Checks that the mappings window, its table and the patcher's parameter map stay in step. Each
// test creates mappings directly in the patcher, opens the window, sends edits to the table as
// messages and then compares cell texts, the map itself and the number of undo steps. Mappings are
// made before the window opens, because its first tab depends on them. Changes reach the table
// through queued work, so the helpers that open or edit let that work run before they return.
juce::ScopedJuceInitialiser_GUI *g_mappings_toolkit = nullptr;

class MappingsWindow : public ParamPatcherRun {
protected:
    void SetUp() override
    {
        ParamPatcherRun::SetUp();
        // Kept for the whole run, since JUCE's message manager ends with the last initialiser and
        // every test here needs it.
        if (!g_mappings_toolkit)
            g_mappings_toolkit = new juce::ScopedJuceInitialiser_GUI();
        patcher_views_up();
        // The edits made through the window are counted on the undo stack of the patcher's
        // controller, so the test's controller table is installed before the patcher is loaded.
        previous_ = set_jpatchercontroller_interface(controller_edits_table());
        parameter_map_init();
        parameter_map_window_initclass();
        const std::string text =
            R"({"patcher":{"rect":[100,100,400,300],"boxes":[)" + param("cutoff", 1) + "," + param("reso", 2) + "," +
            param("drive", 3) + "]}}";
        patcher = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
        ASSERT_NE(patcher, nullptr);
    }
    void TearDown() override
    {
        if (patcher)
            object_free(patcher);
        // Work queued by freeing the patcher runs here, before the previous controller interface
        // returns.
        settle();
        set_jpatchercontroller_interface(previous_);
        ParamPatcherRun::TearDown();
    }
    static std::string param(const char *name, int n)
    {
        // Boxes are 100 wide and 120 apart, so they never overlap: number 1 starts at x = 20 + 120
        // = 140, number 2 at 260 and number 3 at 380.
        return R"({"box":{"id":"obj-)" + std::to_string(n) + R"(","vorlclass":"newobj","text":"param )" + name +
               R"( @min 0 @zaz 10","patching_rect":[)" + std::to_string(20 + 120 * n) + ",20,100,22]}}";
    }
    static void settle(int ms = 30)
    {
        // Drained before and after the dispatch loop, so that work queued by the messages
        // themselves is also done on return.
        for (int i = 0; i < 4; ++i)
            sched_dequeue();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(ms);
        for (int i = 0; i < 4; ++i)
            sched_dequeue();
    }
    void map(const char *type, const char *src, const char *dst)
    {
        _dictionary *d = dictionary_new();
        dictionary_appendsym(d, gensym("srctype"), gensym(type));
        dictionary_appendsym(d, gensym("srcname"), gensym(src));
        dictionary_appendsym(d, gensym("dstname"), gensym(dst));
        // As learned: keys are switches, controllers give relative values.
        dictionary_appendlong(d, gensym("flags"), std::string(type) == "key" ? 1 : 2);
        ASSERT_EQ(parameter_map_docreate_direct(patcher, d), 0);
        object_free(d);
    }
    t_parameter_map_window *open()
    {
        auto *w = reinterpret_cast<t_parameter_map_window *>(parameter_map_showmappings(patcher));
        settle();
        return w;
    }
    static t_jdataview *dv(t_parameter_map_window *w) { return w->table->head.dv; }
    static std::vector<void *> rows(t_parameter_map_window *w)
    {
        std::vector<void *> out;
        // The array ends with a null pointer and belongs to the caller. The row handles are copied
        // out first, so they can still be used after it is freed; a null array gives no rows.
        void **all = jdataview_getallrows(dv(w));
        for (void **row = all; row && *row; ++row)
            out.push_back(*row);
        sysmem_freeptr(all);
        return out;
    }
    static std::string text(t_parameter_map_window *w, const char *column, void *row)
    {
        char buffer[256];
        jdataview_getcelltext(dv(w), gensym(column), row, buffer, sizeof buffer);
        return buffer;
    }
    // The shown rows as "source parameter" texts, sorted.
    static std::vector<std::string> shown(t_parameter_map_window *w)
    {
        std::vector<std::string> out;
        for (void *row : rows(w))
            out.push_back(text(w, "source", row) + " " + text(w, "parameter", row));
        // Sorting makes the comparison independent of the table's own order, but expected lists
        // must be written in text order. "CC#10/2" comes before "CC#8/1" because the character 1
        // sorts before 8.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The row of the parameter's mapping, or null.
    static void *row_of(t_parameter_map_window *w, const char *parameter)
    {
        // The first match wins, which is enough here because no test maps the same parameter from
        // two sources.
        for (void *row : rows(w))
            if (text(w, "parameter", row) == parameter)
                return row;
        return nullptr;
    }
    static void edit(t_parameter_map_window *w, const char *column, void *row, atom value)
    {
        // The message goes to the table's box with the column, the row handle and a list of one
        // atom. The address of the local copy is good only during the call.
        object_method(&w->table->head.box.b_ob, gensym("map_setvalue"), gensym(column), row, 1L, &value);
        settle();
    }
    long undo_steps() const
    {
        auto *c = reinterpret_cast<_jpatchercontroller *>(jpatcher_get_controller(patcher));
        return c ? linklist_getsize(c->undomanager->undostack) : -1;
    }
    symbol *srcname_of(const char *type, const char *dst) const
    {
        _parameter_mapinfo r{};
        // Null means that the parameter has no mapping of this type, so a test can tell a moved
        // mapping from a copied one.
        return parameter_map_getmapping(patcher, gensym(type), gensym(dst), &r) == 0 ? r.srcname : nullptr;
    }

    object *patcher = nullptr;
    interface_jpatchercontroller *previous_ = nullptr;
};

TEST_F(MappingsWindow, OpensOnTheTypeItsPatcherMapsAndTheTabSwitchesTypeAndMode)
{
    map("key", "0.modifiers.0.code.key", "cutoff");
    t_parameter_map_window *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->view, nullptr) << "shown as a window";
    ASSERT_NE(w->tab, nullptr);
    EXPECT_EQ(w->filter, gensym("key")) << "only key mappings: the Keyboard tab";
    // Keyboard is the tab with index 1, so the window has not simply stayed on the first tab.
    EXPECT_EQ(object_attr_getlong(w->tab, gensym("activetab")), 1);
    EXPECT_EQ(rows(w).size(), 1u);
    struct Case {
        const char *label;
        const char *type;
        size_t rows;
    };
    // Mapping mode has to be on already, since the loop checks that choosing a tab also changes
    // the mode.
    parameter_map_mappingenabled(patcher, gensym("key"), 1);
    // MIDI comes first so that the first pass really leaves the Keyboard tab. The second pass
    // returns to it, so key is again the active mode when it is switched off below. The only
    // mapping is a key one, hence no rows and then one row.
    for (const Case &c : {Case{"MIDI", "midi", 0}, Case{"Keyboard", "key", 1}}) {
        atom label;
        atom_setsym(&label, gensym(c.label));
        typedmess(w->tab, gensym("symbol"), 1, &label);
        settle();
        EXPECT_EQ(w->filter, gensym(c.type)) << c.label;
        EXPECT_EQ(rows(w).size(), c.rows) << c.label;
        symbol *mode = nullptr;
        EXPECT_TRUE(parameter_map_ismapping(patcher, &mode));
        EXPECT_EQ(mode, gensym(c.type)) << "in mapping mode the tab switches the mode: " << c.label;
    }
    parameter_map_mappingenabled(patcher, gensym("key"), 0);
}

TEST_F(MappingsWindow, SourceAndParameterCellsRetargetOrKeepTheMapping)
{
    map("midi", "7.ctrl.0.chan.midi", "cutoff");
    map("midi", "8.ctrl.0.chan.midi", "reso");
    t_parameter_map_window *w = open();
    ASSERT_NE(w, nullptr);
    // The cell counts channels from 1 while the stored name counts from 0: "7.ctrl.0.chan.midi"
    // reads CC#7/1.
    ASSERT_EQ(shown(w), (std::vector<std::string>{"CC#7/1 cutoff", "CC#8/1 reso"}));
    struct Case {
        const char *column;
        const char *typed;
        std::vector<std::string> rows;
        long steps;  // undo steps added
    };
    // The cases build on each other, each starting from the table the one before left. The last
    // must stay last, because it moves the mapping away from "cutoff", the row each case looks up.
    const Case cases[] = {
        {"source", "CC#10/2", {"CC#10/2 cutoff", "CC#8/1 reso"}, 1},
        {"source", "no such source", {"CC#10/2 cutoff", "CC#8/1 reso"}, 0},
        {"parameter", "nosuchparameter", {"CC#10/2 cutoff", "CC#8/1 reso"}, 0},
        // The mapping of "reso" is replaced by the retargeted one.
        {"parameter", "reso", {"CC#10/2 reso"}, 1},
    };
    for (const Case &c : cases) {
        const long before = undo_steps();
        atom typed;
        atom_setsym(&typed, gensym(c.typed));
        // Looked up again each time, because an edit may rebuild the table and leave an earlier
        // handle stale.
        void *row = row_of(w, "cutoff");
        ASSERT_NE(row, nullptr);
        edit(w, c.column, row, typed);
        EXPECT_EQ(shown(w), c.rows) << c.column << " " << c.typed;
        // A refused entry must leave the undo stack alone as well as the rows. Retargeting onto
        // "reso" removes one mapping and changes another, yet counts as a single step.
        EXPECT_EQ(undo_steps() - before, c.steps) << c.column << " " << c.typed;
    }
    // The typed CC#10/2 is stored with its channel counted from 0, so 2 becomes 1.
    EXPECT_EQ(srcname_of("midi", "reso"), gensym("10.ctrl.1.chan.midi"));
    EXPECT_EQ(srcname_of("midi", "cutoff"), nullptr);
}

TEST_F(MappingsWindow, NumberCellsAndTheirUndo)
{
    map("midi", "7.ctrl.0.chan.midi", "cutoff");
    t_parameter_map_window *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(rows(w).size(), 1u);
    EXPECT_EQ(text(w, "min", rows(w).front()), "0.000");
    EXPECT_EQ(jdataview_getcelleditable(dv(w), gensym("relative"), rows(w).front()), 1) << "a controller";
    struct Case {
        const char *column;
        double value;
        const char *shows;
        long steps;
    };
    // Entering the value a cell already has adds no step, as with min 0 and zaz 1. The minimum of
    // 2.5 is accepted although it lies above that 1, so the two ends may be in reverse order. Only
    // min 2.5 and the trigger add a step each, and the trigger's is the last.
    for (const Case &c : {Case{"min", 0, "0.000", 0}, Case{"min", 2.5, "2.500", 1}, Case{"zaz", 1, "1.000", 0},
                          Case{"trigger", 2, "Cycle", 1}}) {
        const long before = undo_steps();
        atom value;
        atom_setfloat(&value, c.value);
        edit(w, c.column, rows(w).front(), value);
        EXPECT_EQ(text(w, c.column, rows(w).front()), c.shows) << c.column;
        EXPECT_EQ(undo_steps() - before, c.steps) << c.column << " " << c.value;
    }
    const auto enabled = [&](const char *command) { return object_commandenabled(&w->ob, gensym(command)) != 0; };
    EXPECT_TRUE(enabled("undo")) << "the last step is a mapping edit";
    atom result{};
    // This takes back the trigger edit alone, so the cell goes from Cycle to Toggle. Redo is
    // available at once, before any queued work has run.
    object_handlecommand(&w->ob, gensym("undo"), 0, nullptr, &result);
    EXPECT_TRUE(enabled("redo"));
    settle();
    EXPECT_EQ(text(w, "trigger", rows(w).front()), "Toggle");
    // A step that is not a mapping edit on top.
    t_jbox *box = jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(patcher), gensym("obj-3"));
    ASSERT_NE(box, nullptr);
    atom boxes, hidden;
    atom_setobj(&boxes, box);
    atom_setlong(&hidden, 1);
    // Hiding the third box goes through the same controller and lands on the same undo stack. The
    // window offers undo only while the top step is a mapping edit, so the earlier ones no longer
    // count.
    jpatchercontroller_setattr(jpatcher_get_controller(patcher), 1, &boxes, gensym("hidden"), -1, 1, &hidden);
    EXPECT_FALSE(enabled("undo")) << "the last step is not a mapping edit";
}

TEST_F(MappingsWindow, KeyMappingCellsOfSwitchesAreNotEditable)
{
    map("key", "0.modifiers.0.code.key", "cutoff");
    t_parameter_map_window *w = open();
    ASSERT_EQ(rows(w).size(), 1u);
    void *row = rows(w).front();
    // A controller mapping, by contrast, does let its "relative" cell be edited, as the number
    // cell test checks.
    for (const char *column : {"exponent", "steps", "relative", "type"})
        EXPECT_EQ(jdataview_getcelleditable(dv(w), gensym(column), row), 0) << column;
    for (const char *column : {"active", "source", "parameter", "min", "trigger", "pickup"})
        EXPECT_EQ(jdataview_getcelleditable(dv(w), gensym(column), row), 1) << column;
    atom off;
    atom_setlong(&off, 0);
    edit(w, "active", row, off);
    // The row is fetched again after the edit instead of trusting the old handle.
    EXPECT_EQ(text(w, "active", rows(w).front()), "0");
}

TEST_F(MappingsWindow, ARowWhoseMappingGoesWhileShownReadsNothing)
{
    map("midi", "7.ctrl.0.chan.midi", "cutoff");
    map("midi", "8.ctrl.0.chan.midi", "reso");
    t_parameter_map_window *w = open();
    ASSERT_EQ(rows(w).size(), 2u);
    // The checks below need this to be the "cutoff" row, so they rest on the table listing that
    // mapping first.
    void *row = rows(w).front();
    // Deleted directly, as an event would, before the table tells its window.
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("srctype"), gensym("midi"));
    dictionary_appendsym(d, gensym("srcname"), gensym("7.ctrl.0.chan.midi"));
    dictionary_appendsym(d, gensym("dstname"), gensym("cutoff"));
    // No queued work runs between this and the next check, so the window still holds the row while
    // its mapping is already gone.
    ASSERT_EQ(parameter_map_dodelete_direct(patcher, d), 0);
    object_free(d);
    EXPECT_EQ(text(w, "parameter", row), "");
    atom value;
    atom_setfloat(&value, 3);
    // An edit aimed at the vanished mapping must not bring it back or disturb the other one, which
    // the list after settling confirms.
    object_method(&w->table->head.box.b_ob, gensym("map_setvalue"), gensym("min"), row, 1L, &value);
    settle();
    EXPECT_EQ(shown(w), (std::vector<std::string>{"CC#8/1 reso"})) << "rebuilt when the table tells";
    atom result{};
    object_handlecommand(&w->ob, gensym("removeallmaps"), 0, nullptr, &result);
    settle();
    EXPECT_TRUE(rows(w).empty());
}

TEST_F(MappingsWindow, TheSidebarShowsTheWindowOfTheViewItKeepsOnce)
{
    map("midi", "7.ctrl.0.chan.midi", "cutoff");
    object *view = component_view(patcher);
    ASSERT_NE(view, nullptr);
    object *drawer = drawercontroller_new(view);
    ASSERT_NE(drawer, nullptr);
    object *kept[2] = {};
    // The loop variable is a reference, so each lookup writes its result straight into the array.
    // The second pass asks for the sidebar again while it is already showing, and must find the
    // same window.
    for (object *&window : kept) {
        drawercontroller_mappings(drawer);
        settle();
        ASSERT_EQ(object_obex_lookup(view, gensym("##mappingswindow##"), &window), 0);
        ASSERT_NE(window, nullptr);
    }
    EXPECT_EQ(kept[0], kept[1]) << "one window per view";
    auto *w = reinterpret_cast<t_parameter_map_window *>(kept[0]);
    ASSERT_NE(w->view, nullptr) << "its sidebar form";
    EXPECT_EQ(shown(w), (std::vector<std::string>{"CC#7/1 cutoff"}));
    EXPECT_EQ(object_attr_getsym(drawer, gensym("activeviewname")), gensym("Mappings"));
    // The drawer was made for this view, so it goes first; the patcher follows in TearDown.
    object_free(drawer);
    object_free(view);
}

}  // namespace
}  // namespace vorl::test

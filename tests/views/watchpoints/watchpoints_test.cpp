// The Watchpoints window on the program's own display: the table's rows for taps on real cords, the
// action column and its undoable edits of the cord's "wiretap_info", the number column's menu and its
// deferred removal, the History cell, the history window, and the window keeping its place and column
// widths when it is closed and shown again.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kernel/base/method_call.h"
#include "kernel/inout/msg_stack.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undoable_command.h"
#include "patcher/controller/undomanager.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/editing/wiretap.h"
#include "platform/folders.h"
#include "support/graphics/display_environment.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "views/dataview/dataview_component.h"
#include "views/dataview/menu_cell.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_geometry.h"
#include "views/support/canvas_fixture.h"
#include "views/texteditor/jed.h"
#include "prefs/preferences/preferences.h"
#include "views/watchpoints/history_window.h"
#include "views/watchpoints/tapcontroller.h"
#include "views/watchpoints/tapdisplay.h"
#include "views/watchpoints/tapviewer.h"
#include "views/watchpoints/tapviewer_cells.h"
#include "views/watchpoints/interface_watchpoints_impl.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dataview.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"
#include "vorl/sysqelem.h"

namespace vorl::test {
namespace {

// Two "+ 1" boxes joined by two cords, each with its watchpoint: ids 1 and 2, flags as the test asks.
std::string patcher_json(long flags1, long flags2)
{
    // Writes one cord from "obj-1" to "obj-2". The calls below differ in the inlet, 0 for id 1 and
    // 1 for id 2, so the cords are distinct though they leave the same outlet.
    auto line = [](int outlet, int inlet, long id, long flags) {
        return "{\"patchline\": {\"source\": [\"obj-1\", " + std::to_string(outlet) + "], \"destination\": [\"obj-2\", " +
               std::to_string(inlet) + "], \"watchpoint_id\": " + std::to_string(id) +
               ", \"watchpoint_flags\": " + std::to_string(flags) + "}}";
    };
    return R"({"patcher": {"rect": [50.0, 50.0, 300.0, 200.0], "boxes": [)"
           R"({"box": {"id": "obj-1", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,)"
           R"( "patching_rect": [20.0, 20.0, 60.0, 22.0]}},)"
           R"({"box": {"id": "obj-2", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,)"
           R"( "patching_rect": [20.0, 120.0, 60.0, 22.0]}}], "lines": [)" +
           line(0, 0, 1, flags1) + ", " + line(0, 1, 2, flags2) + "]}}";
}

// Owns a patcher of two tapped cords and a viewer box inside it. The settings folder, the
// watchpoints interface and the trace flag are shared by the whole process, so SetUp and TearDown
// change them and put them back in matching order.
class Watchpoints : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        // The window's column widths live in a preferences file: a settings folder of the test's own keeps
        // tests running side by side in other processes from writing it under this one.
        settings.emplace("watchpoints");
        // Kept as an optional, so that a variable that was not set at all can be told from one set
        // to an empty text, and TearDown can unset it again.
        if (const char *before = std::getenv("XDG_CONFIG_HOME"))
            previous_settings = before;
        // Set before the base class and the window classes are brought up, so nothing they start
        // can pick up the user's own settings folder.
        setenv("XDG_CONFIG_HOME", settings->path().c_str(), 1);
        BuiltinPatcherRun::SetUp();
        patcher_views_up();
        jdataview_initclass();
        wiretap_initclass();
        tapcontroller_initclass();
        // The interface in force before is kept and handed back in TearDown.
        previous = set_watchpoints_interface(&views::watchpoints_interface());
    }
    void TearDown() override
    {
        // Tests turn this global on to record; clearing it keeps a later test in the same process
        // from starting with it on.
        g_vorl_trace = 0;
        for (object *editor : editors)
            object_free(editor);
        // Freeing the window's patcher takes the controller with it, as the last test here checks,
        // so the controller is not freed separately.
        if (views::tapcontroller_current())
            object_free(views::tapcontroller_current()->patcher);
        // The viewer box goes with the patcher that holds it and so is not freed by itself.
        if (patcher)
            object_free(patcher);
        // The interface is put back only after the patchers that may still use it are gone.
        set_watchpoints_interface(previous);
        BuiltinPatcherRun::TearDown();
        if (previous_settings)
            setenv("XDG_CONFIG_HOME", previous_settings->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        // The folder is let go last, when the environment no longer points at it.
        settings.reset();
    }
    std::optional<ScratchFolder> settings;
    std::optional<std::string> previous_settings;

    // Worked out when called, so it is asked for after SetUp has redirected the settings folder.
    static std::filesystem::path widths_file() { return std::filesystem::path(platform::settings_folder()) / "tapwindow.vorlpref"; }

    // The patcher of two tapped cords, and a viewer made after it (which lists both taps).
    void open(long flags1, long flags2)
    {
        const std::string json = patcher_json(flags1, flags2);
        patcher = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
        ASSERT_NE(patcher, nullptr);
        // The count covers the taps of the whole program, so 2 also shows that no earlier test
        // left one behind.
        ASSERT_EQ(wiretap_count(), 2);
        viewer = make_viewer();
        ASSERT_NE(viewer, nullptr);
    }
    // A viewer box in the patcher (which frees it).
    object *make_viewer()
    {
        t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher),
                                        "@vorlclass tapviewer @patching_rect 0 0 300 300");
        return box ? jbox_get_object(box) : nullptr;
    }
    t_tapviewer *tv() const { return reinterpret_cast<t_tapviewer *>(viewer); }
    // Searches the live taps at each call instead of keeping a pointer, because a tap is freed
    // when its cord loses its watchpoint. Null means that no tap has the id now.
    object *tap(long id) const
    {
        for (object *t : wiretap_list())
            if (wiretap_get_id(t) == id)
                return t;
        return nullptr;
    }
    // A row is known to the table by the viewer's display object for the tap, not by a position. A
    // tap that is gone gives null.
    void *row(long id) const
    {
        object *t = tap(id);
        return t ? views::tapviewer_display_of(tv(), t) : nullptr;
    }
    std::string text(const char *column, long id) const
    {
        char buffer[512];
        jdataview_getcelltext(tv()->dv, gensym(column), row(id), buffer, sizeof buffer);
        return buffer;
    }
    // The value starts at -1, so a cell that answers nothing cannot pass for index 0, which is
    // "none".
    long action(long id) const
    {
        long count = 1;
        atom value;
        atom_setlong(&value, -1);
        jdataview_getcellvalue(tv()->dv, gensym("action"), row(id), &count, &value);
        return atom_getlong(&value);
    }
    // The menu of the cell: its items and which are enabled.
    std::vector<std::pair<std::string, bool>> menu(const char *column, long id) const
    {
        long count = 0, current = -1;
        atom *items = nullptr;
        char *enabled = nullptr;
        jdataview_getcellmenu(tv()->dv, gensym(column), row(id), &count, &items, &enabled, &current);
        std::vector<std::pair<std::string, bool>> out;
        for (long i = 0; i < count; ++i)
            out.emplace_back(atom_getsym(items + i)->name, enabled && enabled[i]);
        sysmem_freeptr(enabled);
        return out;
    }
    // A choice in the cell's menu, as the menu cell reports it.
    void choose(const char *column, long id, long index)
    {
        atom value;
        atom_setlong(&value, index);
        jdataview_setcellvalue(tv()->dv, gensym(column), row(id), 1, &value);
    }
    // Plays the part of a message passing through the cord. "list 1 2 3" parses to four atoms; the
    // first becomes the message name and the other three are its arguments.
    static void monitor(object *t, const char *message)
    {
        long ac = 0;
        atom *av = nullptr;
        ASSERT_EQ(atom_setparse(&ac, &av, message), 0);
        vorl::call_method(t, gensym("monitor"), atom_getsym(av), ac - 1, av + 1);
        sysmem_freeptr(av);
    }
    // Reached through the patcher's own controller, so the steps counted below are edits of this
    // patcher.
    _undomanager *undo() const
    {
        return reinterpret_cast<_jpatchercontroller *>(jpatcher_get_controller(patcher))->undomanager;
    }
    long undo_steps() const { return static_cast<long>(linklist_getsize(undo()->undostack)); }
    // The newest command sits at index 0 of the stack. An empty stack or a command without a name
    // gives an empty text.
    std::string newest_step() const
    {
        auto *command = static_cast<_undoable_command *>(linklist_getindex(undo()->undostack, 0));
        return command && command->name ? command->name : "";
    }
    // Reads the flags from the cords rather than from the tap, so a test can check that the two
    // agree. The result is -1 when no cord holds the id, since 0 is a legal set of flags.
    long info_flags(long id) const
    {
        for (object *line = jpatcher_get_firstline(patcher); line; line = jpatchline_get_nextline(line)) {
            long ac = 0;
            atom *av = nullptr;
            object_attr_getvalueof(line, gensym("wiretap_info"), &ac, &av);
            // A cord without a watchpoint does not give the two values, so the count is checked
            // before either atom is read.
            const long found = ac == 2 && atom_getlong(av) == id ? atom_getlong(av + 1) : -1;
            sysmem_freeptr(av);
            if (found >= 0)
                return found;
        }
        return -1;
    }
    // Window work such as layout, painting and closing is finished by the message loop, so tests
    // let it run before they look.
    static void run_messages(int ms = 50) { juce::MessageManager::getInstance()->runDispatchLoopUntil(ms); }
    // Gives the cord a watchpoint of that id and flags; 0 0 takes it away.
    static void set_info(object *cord, long id, long flags)
    {
        atom info[2];
        atom_setlong(info, id);
        atom_setlong(info + 1, flags);
        object_attr_setvalueof(cord, gensym("wiretap_info"), 2, info);
    }

    object *patcher = nullptr;
    object *viewer = nullptr;
    std::vector<object *> editors;
    interface_watchpoints *previous = nullptr;
};

TEST_F(Watchpoints, EveryTapAliveAndEachNewOneHasARowWithItsTexts)
{
    open(1, 2);
    EXPECT_EQ(jdataview_getnumrows(tv()->dv), 2);
    EXPECT_EQ(text("classname", 1), "+");
    EXPECT_EQ(text("count", 1), "0");
    // Turned on before the first message is sent, as in the other tests here that record.
    g_vorl_trace = 1;
    monitor(tap(1), "list 1 2 3");
    monitor(tap(1), "int 7");
    // The value column shows the latest message only, while the count goes up by one per message:
    // the list of three atoms and the int make 2.
    EXPECT_EQ(text("value", 1), "7");
    EXPECT_EQ(text("count", 1), "2");
    // A cord given a watchpoint while the viewer is current adds its row; freeing the tap takes it away.
    object *third = jpatchline_get_nextline(jpatcher_get_firstline(patcher));
    ASSERT_NE(third, nullptr);
    // Making the viewer was enough to make it the current one, the one that hears of new taps.
    EXPECT_EQ(tapviewer_current(), tv());
    // This cord is the second of the patcher's two and already has a tap, so it is taken away
    // first. The rows drop to 1 and come back to 2 with id 9.
    set_info(third, 0, 0);
    EXPECT_EQ(jdataview_getnumrows(tv()->dv), 1);
    set_info(third, 9, 1);
    EXPECT_EQ(jdataview_getnumrows(tv()->dv), 2);
    EXPECT_NE(row(9), nullptr);
}

TEST_F(Watchpoints, ATapThatOnlyPrintsShowsNoneInTheDisabledColour)
{
    open(4, 1);
    // Flags of 4 print without watching, and the action column has no entry for that, so it shows
    // index 0.
    EXPECT_EQ(action(1), 0);
    EXPECT_EQ(menu("action", 1)[0].first, "none");
    struct Case {
        long flags;
        int r, g, b;
    };
    // Flags 4 get the same colour as 0, and 3 the same as 1. Only 5, where 4 is joined by 1, has a
    // colour for printing.
    for (const Case &c : {Case{4, 204, 219, 204}, Case{0, 204, 219, 204}, Case{2, 221, 70, 82},
                          Case{3, 235, 161, 88}, Case{1, 235, 161, 88}, Case{5, 95, 173, 210}}) {
        const t_jrgba colour = views::tapviewer_number_colour(c.flags);
        // Colour parts run from 0 to 1; scaling and rounding compares them as whole numbers, free
        // of small floating point differences.
        EXPECT_EQ(std::lround(colour.red * 255), c.r) << c.flags;
        EXPECT_EQ(std::lround(colour.green * 255), c.g) << c.flags;
        EXPECT_EQ(std::lround(colour.blue * 255), c.b) << c.flags;
    }
    // On the screen: the first row's disc is painted in the disabled colour, the second's in the monitor colour.
    tapcontroller_show();
    // The controller has a patcher and viewer of its own, apart from the one that open() made.
    t_tapcontroller *controller = views::tapcontroller_current();
    ASSERT_NE(controller, nullptr);
    // Gives the window time to appear and lay itself out before its components are searched.
    run_messages(200);
    object *view = jpatcher_get_firstview(controller->patcher);
    ASSERT_NE(view, nullptr);
    juce::Component *frame = nullptr;
    object_method(view, gensym("getcomponent"), &frame);
    ASSERT_NE(frame, nullptr);
    views::DataViewComponent *table = nullptr;
    std::vector<juce::Component *> pending{frame};
    // Walks the component tree with an explicit stack and stops at the first table found, so the
    // test does not depend on how deeply the window nests it.
    while (!pending.empty() && !table) {
        juce::Component *c = pending.back();
        pending.pop_back();
        table = dynamic_cast<views::DataViewComponent *>(c);
        for (juce::Component *child : c->getChildren())
            pending.push_back(child);
    }
    ASSERT_NE(table, nullptr);
    // Brings the list's row components up to date at once, so that the cell asked for below
    // exists.
    table->getListBox()->updateContent();
    t_jdataview *dv = views::tapcontroller_viewer(controller)->dv;
    // The column is looked up by name and turned into its id, because the list box is asked by id
    // and not by place. The last argument is row 0.
    auto *actionCell = dynamic_cast<views::MenuCustomComponent *>(table->getListBox()->getSectionCellComponent(
        jdataview_getnthsection(dv, 0), static_cast<int>(jdataview_colname2id(dv, gensym("action"))), 0));
    ASSERT_NE(actionCell, nullptr) << "the action column holds menu cells";
    EXPECT_EQ(actionCell->shownText(), "none");
    const juce::Image shot = table->createComponentSnapshot(table->getLocalBounds());
    // Counts pixels within 3 steps of the colour in each channel, and only in the leftmost 22
    // columns, where the discs are, so that the rest of the table cannot add to the count.
    auto count_near = [&](int r, int g, int b) {
        int n = 0;
        for (int y = 0; y < shot.getHeight(); ++y)
            for (int x = 0; x < 22 && x < shot.getWidth(); ++x) {
                const juce::Colour p = shot.getPixelAt(x, y);
                n += std::abs(p.getRed() - r) < 4 && std::abs(p.getGreen() - g) < 4 && std::abs(p.getBlue() - b) < 4;
            }
        return n;
    };
    // More than 60 matching pixels means a filled area, not a few stray edge pixels.
    EXPECT_GT(count_near(204, 219, 204), 60) << "the print-only tap's disc";
    EXPECT_GT(count_near(235, 161, 88), 60) << "the watching tap's disc";
}

TEST_F(Watchpoints, ChoosingAnActionIsAnUndoableEditAndTheActionInEffectRecordsNothing)
{
    open(4, 1);
    const long before = undo_steps();
    // The tap starts with flags 4, shown as "none". Choosing index 4 gives 5, and the tap, the
    // cord and the cell must then agree on it.
    choose("action", 1, 4);  // "print"
    EXPECT_EQ(wiretap_get_flags(tap(1)), 5);
    EXPECT_EQ(info_flags(1), 5);
    EXPECT_EQ(action(1), 4);
    ASSERT_EQ(undo_steps(), before + 1);
    EXPECT_EQ(newest_step(), "Modify Watchpoint");
    // Choosing what is already set must leave the undo stack alone, or the user would meet undo
    // steps that do nothing.
    choose("action", 1, 4);
    EXPECT_EQ(undo_steps(), before + 1) << "the action in effect";
    struct Case {
        long index, flags;
    };
    // Index and flags agree up to 3, but index 4 stands for flags 5. Each choice differs from the
    // one before it, so each is a real edit.
    for (const Case &c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 5}}) {
        choose("action", 2, c.index);
        EXPECT_EQ(info_flags(2), c.flags) << c.index;
        EXPECT_EQ(action(2), c.index) << c.index;
    }
    // The last edit took the flags from 3 to 5, so one undo brings back 3, in the cord and in the
    // tap.
    undomanager_undo(undo());
    EXPECT_EQ(info_flags(2), 3) << "undo gives the cord its flags back";
    EXPECT_EQ(wiretap_get_flags(tap(2)), 3);
}

TEST_F(Watchpoints, RemoveWatchpointIsDisabledWhileTheDebuggerIsStoppedAndHistoryItemsNeedAHistory)
{
    open(1, 1);
    auto items = menu("number", 1);
    ASSERT_EQ(items.size(), 7u);
    // The separator is an item like the others and reports itself as disabled. The last two items
    // are off because nothing has been recorded yet.
    const std::vector<std::pair<std::string, bool>> expected{
        {"Remove Watchpoint", true}, {"Show in Patcher", true}, {"Reset Count", true}, {"-", false},
        {"Disable History", true},   {"Clear History", false},  {"Open History in Text Window", false}};
    EXPECT_EQ(items, expected);
    // A list with an entry in it is what marks the debugger as stopped. The test puts a list of
    // its own in the global's place and keeps the real one to restore.
    _linklist *held = s_traceloop_list;
    int loop = 0;
    s_traceloop_list = linklist_new();
    // The entry is the address of a local variable, so it only has to be there: the list must be
    // gone before this function returns, and must not free it.
    linklist_append(s_traceloop_list, &loop);
    EXPECT_FALSE(menu("number", 1)[0].second) << "stopped at a breakpoint";
    linklist_chuck(s_traceloop_list);
    s_traceloop_list = held;
    EXPECT_TRUE(menu("number", 1)[0].second);
    g_vorl_trace = 1;
    monitor(tap(1), "int 3");
    items = menu("number", 1);
    EXPECT_TRUE(items[5].second);
    EXPECT_TRUE(items[6].second);
    // The same index switches history off and on; the item's text names what the next choice will
    // do.
    choose("number", 1, 4);
    EXPECT_EQ(menu("number", 1)[4].first, "Enable History");
    monitor(tap(1), "int 4");
    // The one entry is the "int 3" recorded earlier; switching history off keeps what is already
    // there.
    EXPECT_EQ(wiretap_historycount(tap(1)), 1) << "nothing added while history is off";
    choose("number", 1, 2);
    EXPECT_EQ(text("count", 1), "0");
    // The patcher was loaded without a view, so the one found after the next choice must come from
    // "Show in Patcher".
    EXPECT_EQ(jpatcher_get_firstview(patcher), nullptr);
    choose("number", 1, 1);
    EXPECT_NE(jpatcher_get_firstview(patcher), nullptr) << "Show in Patcher";
    choose("number", 1, 5);
    EXPECT_EQ(wiretap_historycount(tap(1)), 0);
    EXPECT_FALSE(menu("number", 1)[5].second);
}

TEST_F(Watchpoints, TheHistoryCellShowsUpToThreeAtomsBeforeTheNewestNewestFirst)
{
    open(1, 1);
    g_vorl_trace = 1;
    // Each step in turn: a message the tap records, or "clear" (the number menu's "Clear History").
    struct Step {
        // What is sent, and the text the cell must show right after it.
        const char *sent;
        const char *shown;
    };
    EXPECT_EQ(text("history", 1), "");
    // The newest atom is left out, since the value column has it, so "int 5" alone shows nothing.
    // Atoms are counted across messages: after both lists the history is 1 2 3 4 5 6 7, 7 is
    // skipped and "6 5 4" remains.
    for (const Step &step : {Step{"int 5", ""}, Step{"int 6", "5"}, Step{"clear", ""}, Step{"list 1 2 3", "2 1"},
                             Step{"list 4 5 6 7", "6 5 4"}}) {
        if (std::string(step.sent) == "clear")
            choose("number", 1, 5);
        else
            monitor(tap(1), step.sent);
        EXPECT_EQ(text("history", 1), step.shown) << step.sent;
    }
}

// A tap records on the thread its outlet sends from while the table reads its cells on the main thread.
TEST_F(Watchpoints, CellsAreReadWhileAnotherThreadRecords)
{
    open(1, 1);
    g_vorl_trace = 1;
    constexpr long sent = 5000;
    // The tap is looked up before the thread starts, so the sender does not walk the list of taps
    // while the main thread uses it.
    object *recording = tap(1);
    std::thread sender([recording] {
        atom value;
        for (long i = 0; i < sent; ++i) {
            atom_setlong(&value, i);
            vorl::call_method(recording, gensym("monitor"), _common_symbols->s_int, 1L, &value);
        }
    });
    // What a cell shows during the race depends on timing, so only the length of its text is
    // checked here.
    for (int i = 0; i < 200; ++i)
        for (const char *column : {"value", "count", "history"})
            EXPECT_LE(text(column, 1).size(), 256u) << column;
    // Exact values can be expected only after the join, when all 5000 messages are in. They run
    // from 0 to 4999; the newest, 4999, is left out of the history, which gives 4998 4997 4996.
    sender.join();
    EXPECT_EQ(text("count", 1), std::to_string(sent));
    EXPECT_EQ(text("history", 1), "4998 4997 4996");
}

TEST_F(Watchpoints, TheHistoryOpensInATextWindowTitledWithTheSender)
{
    open(1, 1);
    g_vorl_trace = 1;
    monitor(tap(1), "list 1 2 3");
    monitor(tap(1), "foo 4");
    object *editor = views::history_open(tap(1), wiretap_senderclass(tap(1)));
    ASSERT_NE(editor, nullptr);
    // The text window runs oldest first, the reverse of the history cell, and joins the messages
    // with spaces. The name "list" is dropped while "foo" is kept.
    EXPECT_EQ(views::jed_text(editor), "1 2 3 foo 4");
    EXPECT_EQ(std::string(object_attr_getsym(editor, _common_symbols->s_title)->name), "Wiretap History (+)");
    EXPECT_TRUE(views::jed_isshowing(editor));
    // Closed by the user, the window (which has no owner) frees its editor.
    auto window_named = [](const juce::String &name) -> juce::DocumentWindow * {
        for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
            if (auto *w = dynamic_cast<juce::DocumentWindow *>(juce::TopLevelWindow::getTopLevelWindow(i));
                w && w->getName() == name)
                return w;
        return nullptr;
    };
    juce::DocumentWindow *window = window_named("Wiretap History (+)");
    ASSERT_NE(window, nullptr);
    // Does what a click on the close button does. The window goes while the loop runs, so the test
    // waits before searching for it again.
    window->closeButtonPressed();
    run_messages(50);
    EXPECT_EQ(window_named("Wiretap History (+)"), nullptr);
    choose("number", 1, 5);
    EXPECT_EQ(views::history_open(tap(1), wiretap_senderclass(tap(1))), nullptr) << "an empty history opens nothing";
}

// The removal runs later, from the system queue, and finds its row by the tap's id: a row gone by then
// removes nothing, and the other tap stays.
TEST_F(Watchpoints, RemoveWatchpointIsAnUndoableEditAndARowGoneBeforeItRunsRemovesNothing)
{
    open(1, 2);
    const long before = undo_steps();
    // The menu choice only queues the removal: the tap is still counted until the queue is run by
    // hand below.
    choose("number", 1, 0);
    EXPECT_EQ(wiretap_count(), 2) << "deferred";
    sysqelem_dequeue();
    EXPECT_EQ(wiretap_count(), 1);
    // The cord has lost its watchpoint too, so removing the tap and editing the cord are one
    // change.
    EXPECT_EQ(info_flags(1), -1);
    EXPECT_EQ(jdataview_getnumrows(tv()->dv), 1);
    ASSERT_EQ(undo_steps(), before + 1);
    EXPECT_EQ(newest_step(), "Remove Watchpoint");
    undomanager_undo(undo());
    EXPECT_EQ(wiretap_count(), 2) << "undo puts the watchpoint back";
    EXPECT_EQ(jdataview_getnumrows(tv()->dv), 2);

    // Counted after the undo above, as the base for the second half.
    const long steps = undo_steps();
    choose("number", 2, 0);
    // Takes the tap away behind the queued removal's back, so that when the queue runs there is no
    // row left to find.
    set_info(wiretap_cord(tap(2)), 0, 0);
    ASSERT_EQ(row(2), nullptr) << "the row went with its tap";
    sysqelem_dequeue();
    EXPECT_EQ(wiretap_count(), 1);
    EXPECT_NE(tap(1), nullptr) << "the other tap stays";
    EXPECT_EQ(undo_steps(), steps) << "nothing was edited";
}

// Tap ids are reused at once: a removal still queued for a gone tap must not take the new tap that
// took its id.
TEST_F(Watchpoints, ARemovalQueuedForAGoneTapLeavesTheNewTapOfTheSameId)
{
    open(1, 2);
    choose("number", 2, 0);
    // The cord is fetched while the tap still exists, because it is reached through the tap.
    object *cord = wiretap_cord(tap(2));
    set_info(cord, 0, 0);
    ASSERT_EQ(tap(2), nullptr);
    // The same cord gets the same id again, so the id and the cord both match the gone tap. Only
    // the tap itself is new, and the queued removal has to notice that.
    set_info(cord, 2, 2);
    ASSERT_NE(row(2), nullptr) << "a new tap took id 2, with its own row";
    // Read just before the queue runs, so any later difference comes from the removal.
    const long steps = undo_steps();
    sysqelem_dequeue();
    EXPECT_NE(tap(2), nullptr);
    EXPECT_EQ(wiretap_count(), 2);
    EXPECT_EQ(jdataview_getnumrows(tv()->dv), 2);
    EXPECT_EQ(undo_steps(), steps) << "nothing was edited";
}

TEST_F(Watchpoints, ClosingAndShowingAgainRestoresThePlaceAndTheColumnWidths)
{
    tapcontroller_show();
    t_tapcontroller *controller = views::tapcontroller_current();
    ASSERT_NE(controller, nullptr);
    tapcontroller_show();
    EXPECT_EQ(views::tapcontroller_current(), controller) << "one controller";
    run_messages(200);
    object *view = jpatcher_get_firstview(controller->patcher);
    ASSERT_NE(view, nullptr);
    // The view has the controller as its owner, which ties closing the window to the end of the
    // controller checked below.
    EXPECT_EQ(object_attr_getobj(view, _common_symbols->s_owner), &controller->ob);
    EXPECT_NE(jpatcher_get_locked(controller->patcher), 0);
    t_tapviewer *shown = views::tapcontroller_viewer(controller);
    ASSERT_NE(shown, nullptr);
    jcolumn_setwidth(jdataview_getnamedcolumn(shown->dv, gensym("value")), 140);
    jcolumn_setwidth(jdataview_getnamedcolumn(shown->dv, gensym("history")), 210);
    const t_rect place{420, 160, 500, 300};
    // The window is moved through the view's holder, the object around it, rather than through the
    // view.
    object_method(reinterpret_cast<_patcherview *>(view)->holder, gensym("setrect"), &place);
    run_messages(200);
    t_rect moved{};
    // The place is read back instead of trusting the one asked for. Only x is held to the request;
    // the full rectangle read here is what the reopened window must match.
    views::patcherview_getsaverect(reinterpret_cast<_patcherview *>(view), &moved);
    EXPECT_EQ(moved.x, 420);

    object_method(view, gensym("close"));
    run_messages(100);
    EXPECT_EQ(views::tapcontroller_current(), nullptr) << "closing frees the controller";
    // The column widths are written out by the close itself.
    EXPECT_TRUE(std::filesystem::exists(widths_file()));

    tapcontroller_show();
    // The first controller was freed by the close, so the controller, view and viewer are all
    // fetched anew.
    controller = views::tapcontroller_current();
    ASSERT_NE(controller, nullptr);
    run_messages(200);
    view = jpatcher_get_firstview(controller->patcher);
    ASSERT_NE(view, nullptr);
    t_rect again{};
    views::patcherview_getsaverect(reinterpret_cast<_patcherview *>(view), &again);
    // Compared as lists of four, so that a failure prints both rectangles whole.
    EXPECT_EQ((std::vector<double>{again.x, again.y, again.width, again.height}),
              (std::vector<double>{moved.x, moved.y, moved.width, moved.height}));
    shown = views::tapcontroller_viewer(controller);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(jcolumn_getwidth(jdataview_getnamedcolumn(shown->dv, gensym("value"))), 140);
    EXPECT_EQ(jcolumn_getwidth(jdataview_getnamedcolumn(shown->dv, gensym("history"))), 210);
    long ac = 0;
    atom *av = nullptr;
    object_attr_getvalueof(prefs::preferences_object(), gensym("tapwindow_rect"), &ac, &av);
    // The attribute must give four values, and the first one is x.
    ASSERT_EQ(ac, 4);
    EXPECT_EQ(atom_getfloat(av), moved.x) << "the preference reads the open window's place";
    sysmem_freeptr(av);
}

// A window's patcher freed while its view still shows it (the view goes after the patcher's clients
// hear of it) leaves that view no owner to call: the controller keeps the place and widths and lets go.
TEST_F(Watchpoints, FreeingTheWindowsPatcherWhileItShowsKeepsThePlaceAndLeavesTheViewNoOwner)
{
    tapcontroller_show();
    t_tapcontroller *controller = views::tapcontroller_current();
    ASSERT_NE(controller, nullptr);
    run_messages(100);
    object *view = jpatcher_get_firstview(controller->patcher);
    ASSERT_NE(view, nullptr);
    const t_rect place{380, 140, 450, 320};
    object_method(reinterpret_cast<_patcherview *>(view)->holder, gensym("setrect"), &place);
    jcolumn_setwidth(jdataview_getnamedcolumn(views::tapcontroller_viewer(controller)->dv, gensym("count")), 90);
    run_messages(100);
    // Read before the patcher is freed, since the view cannot be asked afterwards.
    t_rect moved{};
    views::patcherview_getsaverect(reinterpret_cast<_patcherview *>(view), &moved);
    // Ends the window from the patcher's side instead of through "close", so the place and widths
    // have to be saved on this path as well.
    object_free(controller->patcher);
    run_messages(50);
    EXPECT_EQ(views::tapcontroller_current(), nullptr);
    double kept[4];
    // Asked without a controller: the place is kept outside it and outlives it.
    views::tapcontroller_rect(kept);
    EXPECT_EQ((std::vector<double>(kept, kept + 4)), (std::vector<double>{moved.x, moved.y, moved.width, moved.height}));
    tapcontroller_show();
    ASSERT_NE(views::tapcontroller_current(), nullptr);
    // A new controller and viewer were made by the call above, so the width of 90 can only come
    // from what was kept.
    EXPECT_EQ(jcolumn_getwidth(jdataview_getnamedcolumn(views::tapcontroller_viewer(views::tapcontroller_current())->dv,
                                                        gensym("count"))),
              90);
}

}  // namespace
}  // namespace vorl::test

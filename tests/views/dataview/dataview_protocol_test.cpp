// The client protocol: questions with their defaults when the client lacks a message, reports with
// their typed arguments, the bracket of a user change, redraws from any thread coalesced on the main
// thread, enabling, and the cell editor opened 300 ms after it was asked for.
#include <cstdio>
#include <cstring>
#include <thread>

#include "dataview_fixture.h"
#include "kernel/base/method_cast.h"
#include "kernel/sched/scheduler.h"
#include "views/fontpanel/fontpanel.h"
#include "views/glue/interface_clue.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/clock.h"
#include "vorl/commonsyms.h"
#include "vorl/jdrag.h"
#include "vorl/sched.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using Names = std::vector<std::string>;

// A client that answers every message of the protocol and records what it is told.
struct FullClient {
    // Has to stay the first member: the tests cast between object pointers and FullClient
    // pointers, which works only if both have the same address.
    object ob;
    // Written through the "modal" attribute, which full_client_class ties to this offset as a
    // char.
    char modal;
};

// Shared by the client and the clue spy, so one list shows the order in which the two were called.
// SetUp empties it.
Names g_heard;
// Not reset by SetUp, so a test that depends on it sets it first. The 0 differs from the 1 that a
// dataview answers when its client lacks the message.
long g_editable = 0;
t_jrgba g_row_colour{0.1, 0.2, 0.3, 1};

std::string n(void *row) { return std::to_string(reinterpret_cast<long>(row)); }
void hear(const std::string &what) { g_heard.push_back(what); }

long getcelleditable(FullClient *, symbol *, void *) { return g_editable; }
// The level is multiplied by the column's indent spacing: level 2 at spacing 12 indents by 24.
long getcellindentlevel(FullClient *, symbol *, void *) { return 2; }
void getrowcolor(FullClient *, void *, long, t_jrgba *c) { *c = g_row_colour; }
void doubleclick(FullClient *, symbol *col, void *row, double x, double y, t_rect *)
{
    char text[64];
    std::snprintf(text, sizeof text, "doubleclick %s %s %.1f %.1f", col->name, n(row).c_str(), x, y);
    hear(text);
}
// Packs the row and x into one number, so the result proves that both arrived: row 2 at x = 5
// gives 2 * 100 + 5 = 205.
long click(FullClient *, symbol *, void *row, double x, double, t_rect *) { return reinterpret_cast<long>(row) * 100 + long(x); }
// Needs at least one atom, as it reads the first whatever the count. The test's call with null
// values is made while the column has no value message, so it does not come here.
void store(FullClient *, symbol *col, void *row, long count, atom *values)
{
    hear("store " + std::string(col->name) + " " + n(row) + " " + std::to_string(count) + " " +
         std::to_string(atom_getlong(values)));
}
void begin(FullClient *, symbol *, void *row) { hear("begin " + n(row)); }
void end(FullClient *, symbol *, void *row) { hear("end " + n(row)); }
void clue(FullClient *, symbol *, void *row, char **headline, char **text, char *ismessage, char *usertext)
{
    // Static, because the caller reads the texts after this function has returned. Row 1 marks its
    // pair as the category and topic of a named message; other rows give theirs as plain headline
    // and text.
    static char h[] = "head", t[] = "text";
    *headline = h;
    *text = t;
    *ismessage = reinterpret_cast<long>(row) == 1;
    *usertext = 1;
}
long enter(FullClient *, symbol *, void *row, double x, double y)
{
    hear("enter " + n(row) + " " + std::to_string(long(x)) + " " + std::to_string(long(y)));
    // An arbitrary result that jdataview_cellenter is expected to pass back.
    return 7;
}
// The trailing underscore keeps the name apart from the C library's exit; the client's message is
// still called "exit".
void exit_(FullClient *, symbol *, void *row, double, double) { hear("exit " + n(row)); }
// Row 1 answers a slider and other rows a menu, so the answer depends on the row sent. The symbol
// argument is left alone, as the test passes null for it.
void component(FullClient *, symbol *, void *row, long *kind, long *options, symbol **)
{
    *kind = reinterpret_cast<long>(row) == 1 ? cellkind_slider : cellkind_menu;
    *options = cellflag_disabled;
}
// Touches red only; the other components stay as the dataview handed them over.
void textcolour(FullClient *, symbol *, void *, t_jrgba *c) { c->red = 1; }
void fonttarget(FullClient *x, long *count, atom **atoms, object **target)
{
    // The client edits its own font, in no view of its own.
    *count = 1;
    *atoms = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
    // The target is the client itself, so the test can compare the font panel's entry with full.
    atom_setobj(*atoms, &x->ob);
    *target = nullptr;
}

vorlclass *full_client_class()
{
    // A static local, so the class is built and registered at the first call and shared by later
    // tests in the same run, instead of registering the same name again for each.
    static vorlclass *const c = [] {
        vorlclass *k = class_new("dataview.fullclient", nullptr, nullptr, sizeof(FullClient), nullptr, 0);
        // The names on the right are what the dataview sends. Two differ from their functions:
        // exit_ answers "exit" and fonttarget answers "getfonttarget". Renaming a function is
        // harmless, but changing a name here disconnects it.
        const std::pair<method, const char *> methods[] = {
            {as_method(getcelleditable), "getcelleditable"}, {as_method(getcellindentlevel), "getcellindentlevel"},
            {as_method(getrowcolor), "getrowcolor"},         {as_method(doubleclick), "doubleclick"},
            {as_method(click), "click"},                     {as_method(store), "store"},
            {as_method(begin), "begin"},                     {as_method(end), "end"},
            {as_method(clue), "clue"},                       {as_method(enter), "enter"},
            {as_method(exit_), "exit"},                      {as_method(component), "component"},
            {as_method(textcolour), "textcolour"},           {as_method(fonttarget), "getfonttarget"}};
        for (const auto &[fn, name] : methods)
            class_addmethod(k, fn, name, AT_DIRECT, 0);
        // The type symbol has to agree with the field: a wider type at this offset would write
        // past the single char.
        class_addattr(k, static_cast<object *>(attr_offset_new("modal", _common_symbols->s_char, 0, nullptr,
                                                                nullptr, offsetof(FullClient, modal))));
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    return c;
}

// The clue bar as the dataview writes to it.
class ClueSpy final : public interface_clue {
public:
    void writemessage(symbol *category, symbol *topic) override
    {
        hear(std::string("clue message ") + category->name + " " + topic->name);
    }
    // The second argument is not recorded, so no expectation covers it.
    void writetext(long kind, long, const char *headline, const char *text) override
    {
        hear("clue text " + std::to_string(kind) + " " + headline + " " + text);
    }
    void clear_bar(object *, long) override { hear("clue clear"); }
};

// Adds a column "c", rows 1 and 2, a client that knows the messages, and a spy in place of the
// clue bar. The plain client of the base class stays in use until a test calls use_full_client(),
// which lets the same dataview be tried both with and without an answer to a message.
class DataViewProtocol : public DataViewTest {
protected:
    void SetUp() override
    {
        // Comes first, because the column and the rows need the dataview it makes.
        DataViewTest::SetUp();
        g_heard.clear();
        full = static_cast<object *>(object_alloc(full_client_class()));
        column = jdataview_addcolumn(dv, gensym("c"), nullptr);
        add_rows({1, 2});
        // The interface in use before is kept, since the spy is a member and lives no longer than
        // the test.
        previous_clue = set_clue_interface(&clues);
    }
    void TearDown() override
    {
        // The old interface goes back before anything is freed, so no later code can reach the spy
        // once the test object is gone.
        set_clue_interface(previous_clue);
        DataViewTest::TearDown();
        // Freed only after the base class has freed the dataview, which may still have it as its
        // client.
        object_free(full);
    }
    void use_full_client() { jdataview_setclient(dv, full); }
    // Runs the main queue until nothing is left in it.
    static void run_main_queue()
    {
        // Several passes, so that work queued while the queue is running gets its turn within the
        // same call.
        for (int i = 0; i < 4; ++i)
            sched_dequeue();
    }
    static double scheduler_now()
    {
        double now = 0;
        scheduler_gettime_nocache(g_global_scheduler, &now);
        return now;
    }
    symbol *c() const { return gensym("c"); }

    object *full = nullptr;
    t_jcolumn *column = nullptr;
    ClueSpy clues;
    interface_clue *previous_clue = nullptr;
};

TEST_F(DataViewProtocol, AClientWithoutTheMessagesGetsTheDefaults)
{
    t_jrgba colour{};
    t_jrgba one{}, two{};
    // The expected colours are read from the dataview instead of being written out, so the test
    // does not depend on what the defaults are.
    object_attr_getjrgba(dv, gensym("rowcolor1"), &one);
    object_attr_getjrgba(dv, gensym("rowcolor2"), &two);
    // The list row in the third argument picks the stripe, not the row itself: 0 is even and takes
    // rowcolor2, 1 is odd and takes rowcolor1.
    jdataview_getrowcolor(dv, row(1), 0, &colour);
    EXPECT_EQ(std::memcmp(&colour, &two, sizeof colour), 0) << "list row 0 (even) takes rowcolor2";
    jdataview_getrowcolor(dv, row(2), 1, &colour);
    EXPECT_EQ(std::memcmp(&colour, &one, sizeof colour), 0) << "list row 1 (odd) takes rowcolor1";
    EXPECT_EQ(jdataview_getcelleditable(dv, c(), row(1)), 1);
    EXPECT_EQ(jdataview_getcelleditable(dv, c(), nullptr), 1) << "a null row is editable";
    EXPECT_EQ(jdataview_colorbycell(dv), 0);
    // Starts at 5, so the 0 below shows that the length is reset even when the answer is -1.
    long length = 5;
    EXPECT_EQ(jdataview_getcelltextlength(dv, c(), row(1), &length), -1) << "asked only when the client has it";
    EXPECT_EQ(length, 0);
    long options = 0;
    EXPECT_EQ(jdataview_getcellcomponent(dv, c(), row(1), &options, nullptr), cellkind_none);
    EXPECT_EQ(jdataview_getcellindent(dv, c(), row(1)), 0);
    EXPECT_EQ(jdataview_getrowobject(dv, row(1)), nullptr);
    EXPECT_EQ(jdataview_getpaintoverchildren(dv), 0);
}

TEST_F(DataViewProtocol, QuestionsWithoutAColumnNameRowOrClientAnswerTheirDefaultsAndSendNothing)
{
    struct Case {
        const char *what;
        symbol *colname;
        void *row;
        // False takes the client away before the questions are asked.
        bool client;
    };
    // Each case lacks exactly one of the three things, which shows that any one of them missing is
    // enough for the default.
    for (const Case &k : {Case{"no column name", nullptr, row(1), true}, Case{"no row", c(), nullptr, true},
                          Case{"no client", c(), row(1), false}}) {
        jdataview_setclient(dv, k.client ? client : nullptr);
        // The cell does have a text, so an empty answer comes from the missing piece and not from
        // a client with nothing to say.
        cell_tables().texts[{"c", 1}] = "one";
        char text[16] = "old";
        EXPECT_EQ(jdataview_getcelltext(dv, k.colname, k.row, text, sizeof text), -1) << k.what;
        EXPECT_STREQ(text, "") << k.what << ": the buffer is emptied first";
        long count = 1;
        atom value;
        EXPECT_EQ(jdataview_getcellvalue(dv, k.colname, k.row, &count, &value), -1) << k.what;
        EXPECT_EQ(jdataview_getcelltooltip(dv, k.colname, k.row, nullptr, text, sizeof text), -1) << k.what;
        EXPECT_EQ(jdataview_getcelleditable(dv, k.colname, k.row), 1) << k.what;
    }
    char text[8] = "old";
    // The last case above left the dataview without a client, and that is the state this question
    // is asked in.
    EXPECT_EQ(jdataview_getbackgroundtooltip(dv, text, sizeof text), -1);
    EXPECT_STREQ(text, "");
}

TEST_F(DataViewProtocol, TheClientsAnswersAndTypedArgumentsReachEachOther)
{
    use_full_client();
    jcolumn_setindentspacing(column, 12);
    EXPECT_EQ(jdataview_getcellindent(dv, c(), row(1)), 24) << "spacing 12 at level 2";
    g_editable = 0;
    EXPECT_EQ(jdataview_getcelleditable(dv, c(), row(1)), 0);
    t_jrgba colour{};
    jdataview_getrowcolor(dv, row(1), 0, &colour);
    EXPECT_EQ(colour.green, g_row_colour.green);
    jdataview_doubleclick(dv, c(), row(2), 3, 4, nullptr);
    EXPECT_EQ(g_heard, Names{"doubleclick c 2 3.0 4.0"}) << "the point goes as doubles";
    // The column stores only a message name; the click goes to the method the client has
    // registered under it. The component and text colour messages below work in the same way.
    jcolumn_setcellclickmsg(column, gensym("click"));
    EXPECT_EQ(jdataview_cellclick(dv, c(), row(2), 5, 0, nullptr), 205) << "the click's result comes back";
    jcolumn_setrowcomponentmsg(column, gensym("component"));
    long options = 0;
    EXPECT_EQ(jdataview_getcellcomponent(dv, c(), row(1), &options, nullptr), cellkind_slider);
    EXPECT_EQ(options, cellflag_disabled);
    jcolumn_setcelltextcolormsg(column, gensym("textcolour"));
    jdataview_getcelltextcolor(dv, c(), row(1), &colour);
    EXPECT_EQ(colour.red, 1);
    // The flag is stored as 0 or 1, so the 5 becomes 1.
    jdataview_entermodalstate(dv, 5);
    EXPECT_EQ(reinterpret_cast<FullClient *>(full)->modal, 1);
    jdataview_entermodalstate(dv, 0);
    EXPECT_EQ(reinterpret_cast<FullClient *>(full)->modal, 0);
}

TEST_F(DataViewProtocol, ACellClueShowsTheNamedMessageOrTheTextsAndLeavingClearsIt)
{
    use_full_client();
    jcolumn_setcellcluemsg(column, gensym("clue"));
    jcolumn_setcellentermsg(column, gensym("enter"));
    jcolumn_setcellexitmsg(column, gensym("exit"));
    // Row 1's clue is a named message and row 2's is plain text, which is why the spy hears two
    // different calls. In both, the clue is shown before the client hears "enter", and on leaving
    // the bar is cleared before the client hears "exit".
    EXPECT_EQ(jdataview_cellenter(dv, c(), row(1), 3, 4), 7);
    EXPECT_EQ(jdataview_cellenter(dv, c(), row(2), 5, 6), 7);
    jdataview_cellexit(dv, c(), row(2), 5, 6);
    EXPECT_EQ(g_heard, (Names{"clue message head text", "enter 1 3 4", "clue text 1 head text", "enter 2 5 6",
                              "clue clear", "exit 2"}));
    g_heard.clear();
    // The answer is 0 and not the client's 7, with no clue shown and no message sent.
    EXPECT_EQ(jdataview_cellenter(dv, gensym("nothere"), row(1), 0, 0), 0);
    EXPECT_TRUE(g_heard.empty()) << "an unknown column stops at once";
}

TEST_F(DataViewProtocol, AUserChangeIsBracketedAndAValueWithoutItsMessageStillRedraws)
{
    use_full_client();
    RecordingView &view = attach();
    view.forget();
    // The column has no value message yet, so the null values are not passed to the client.
    jdataview_setcellvalue(dv, c(), row(1), 1, nullptr);
    EXPECT_TRUE(g_heard.empty()) << "no value message: nothing is sent";
    run_main_queue();
    EXPECT_EQ(view.names(), Names{"cellschanged"}) << "but the cell is redrawn";
    // The value message comes first, followed by the ones that open and close a change.
    jcolumn_setvaluemsg(column, gensym("store"), gensym("begin"), gensym("end"));
    atom value;
    atom_setlong(&value, 9);
    jdataview_begincellchange(dv, c(), row(1));
    // While this mark is set, freeing the dataview tells its views "wantfree".
    EXPECT_EQ(dv->inchange, 1);
    jdataview_setcellvalue(dv, c(), row(1), 1, &value);
    jdataview_endcellchange(dv, c(), row(1));
    EXPECT_EQ(dv->inchange, 0);
    // The middle entry reads as column c, row 1, one value, and that value is 9.
    EXPECT_EQ(g_heard, (Names{"begin 1", "store c 1 1 9", "end 1"}));
    // Since the mark stays 0 for an unknown column, no matching end call is needed afterwards.
    jdataview_begincellchange(dv, gensym("nothere"), row(1));
    EXPECT_EQ(dv->inchange, 0) << "an unknown column does nothing";
}

TEST_F(DataViewProtocol, RedrawsReachTheViewsOnTheMainThreadOnceForAllCells)
{
    RecordingView &view = attach();
    view.forget();
    // A null row names no cell, so the notice is the general "cellschanged" and not "rowchanged".
    // The call is made on the main thread here, yet the views still hear nothing until the queue
    // runs.
    jdataview_redrawrow(dv, nullptr);
    jdataview_redrawrow(dv, nullptr);
    EXPECT_TRUE(view.names().empty());
    run_main_queue();
    EXPECT_EQ(view.names(), Names{"cellschanged"}) << "two redraws before the main thread runs: one notice";

    t_jdv_section *closed = jdataview_newsection(dv, "closed", nullptr, nullptr, 0, 1);
    jdataview_addrowtosection(dv, closed, row(7));
    // Adding the section and its row sent notices of their own, which must not be counted.
    view.forget();
    jdataview_redrawcell(dv, c(), row(7));
    run_main_queue();
    EXPECT_TRUE(view.names().empty()) << "a cell of a closed section is not redrawn";
    jdataview_redrawcell(dv, gensym(""), row(7));
    run_main_queue();
    EXPECT_EQ(view.names(), Names{"cellschanged"}) << "the empty column name always redraws";

    view.forget();
    std::thread([&] {
        jdataview_redrawrow(dv, row(2));
        jdataview_redrawcolumn(dv, c());
        // An unknown column is not dropped: it turns into a redraw of all cells, the
        // "cellschanged" expected below.
        jdataview_redrawcolumn(dv, gensym("nothere"));
    }).join();
    // The thread has been joined by now, so the record can be read without a race.
    EXPECT_TRUE(view.names().empty()) << "nothing reaches the views off the main thread";
    run_main_queue();
    // The three requests differ in what they redraw, so they are not merged, and they arrive in
    // the order they were made.
    ASSERT_EQ(view.names(), (Names{"rowchanged", "columnchanged", "cellschanged"}));
    EXPECT_EQ(view.notices[0].cell.row, 1);
    // The value -1 marks the side that was not named: a row notice has no column, and a column
    // notice has no row.
    EXPECT_EQ(view.notices[0].cell.column, -1);
    EXPECT_EQ(view.notices[1].cell.row, -1);
    EXPECT_EQ(view.notices[1].cell.column, jcolumn_getid(column));
}

TEST_F(DataViewProtocol, EnablingTellsTheViewsTheCellAndTheFlag)
{
    RecordingView &view = attach();
    view.forget();
    jdataview_enablerow(dv, row(2), 0);
    jdataview_enablecell(dv, c(), row(1), 1);
    // Unlike a redraw, enabling a cell of an unknown column sends nothing at all.
    jdataview_enablecell(dv, gensym("nothere"), row(1), 1);
    // Each call sends its own notice followed by a redraw notice, and both arrive without the main
    // queue being run.
    ASSERT_EQ(view.names(), (Names{"rowenabled", "rowchanged", "cellenabled", "cellschanged"}));
    EXPECT_EQ(view.notices[0].cell.row, 1);
    EXPECT_EQ(view.notices[0].cell.column, -1);
    EXPECT_EQ(view.notices[0].cell.data, 0);
    EXPECT_EQ(view.notices[2].cell.column, jcolumn_getid(column));
    EXPECT_EQ(view.notices[2].cell.data, 1);
}

TEST_F(DataViewProtocol, TheEditorOpens300msLaterAndNotForARowThatWent)
{
    sched_restart();
    RecordingView &view = attach();
    // Moves the scheduler to a chosen time and then empties the main queue, so a delayed call that
    // has come due reaches the views without the test having to wait.
    auto poll_at = [&](double t) {
        sched_takepoll(1, t);
        run_main_queue();
    };
    view.forget();
    double t0 = scheduler_now();
    jdataview_editcell(dv, c(), row(2));
    run_main_queue();
    EXPECT_TRUE(view.names().empty()) << "not at once";
    // The two polls stand 20 ms on either side of the 300 ms delay.
    poll_at(t0 + 280);
    EXPECT_TRUE(view.names().empty()) << "not at 280 ms";
    poll_at(t0 + 320);
    ASSERT_EQ(view.names(), Names{"editcell"}) << "by 320 ms";
    EXPECT_EQ(view.notices[0].cell.row, 1);
    EXPECT_EQ(view.notices[0].cell.column, jcolumn_getid(column));

    view.forget();
    // Read again, so the second delay is measured from its own request and not from the first.
    t0 = scheduler_now();
    jdataview_editcell(dv, c(), row(2));
    jdataview_deleterow(dv, row(2));
    // The deletion's own notice is dropped, so anything in the list after the poll could only come
    // from the pending editor.
    view.forget();
    poll_at(t0 + 1000);
    EXPECT_TRUE(view.names().empty()) << "the row went: no cell of another row is opened";

    t0 = scheduler_now();
    jdataview_editcell(dv, c(), row(1));
    // Freed while the editor call is still pending. No expectation follows: the poll long after
    // the delay has only to pass without the call reaching the freed dataview.
    object_free(dv);
    dv = jdataview_new();
    poll_at(t0 + 1000);  // the freed dataview's call was dropped with it
}

TEST_F(DataViewProtocol, TheCellTextCommandsGoToTheFirstViewAndPasteToEvery)
{
    EXPECT_EQ(jdataview_iscelltextselected(dv, 1), 0) << "no view";
    RecordingView &first = attach(0);
    RecordingView &second = attach(1);
    first.textSelected = true;
    EXPECT_EQ(jdataview_iscelltextselected(dv, 1), 1);
    // One entry only, since the question asked before any view was attached was answered 0 without
    // reaching a view.
    EXPECT_EQ(first.textMenuAsked, std::vector<char>{1});
    jdataview_cellcut(dv);
    jdataview_cellcopy(dv);
    jdataview_cellpaste(dv);
    EXPECT_EQ(first.textCommands, (Names{"cut", "copy", "paste"}));
    EXPECT_EQ(second.textCommands, Names{"paste"});
}

TEST_F(DataViewProtocol, TheFontPanelIsSetToTheClientsFontTargets)
{
    // Has no expectation of its own: a client without the message must simply be tolerated.
    jdataview_updatefontpanelforclient(dv, 1);  // the test client has no "getfonttarget"
    use_full_client();
    jdataview_updatefontpanelforclient(dv, 0);
    const views::FontPanelTargets set = views::fontpanel_targets();
    ASSERT_EQ(set.count, 1);
    EXPECT_EQ(set.targets[0], full);
    // The client left its target null, and the panel reports that as no view.
    EXPECT_EQ(set.view, nullptr);
}

}  // namespace
}  // namespace vorl::test

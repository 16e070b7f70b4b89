// vorlwindowcontroller_test.cpp: the console controller without a window: its "Console" preferences,
// titles, the stand-alone console under the development target, its search rows and the filter they
// give the viewer, and a typed line echoed, dispatched and cleared.
#include <cstddef>
#include <string>
#include <vector>

#include "app/support/application_global.h"
#include "console_fixture.h"
#include "repl_probe.h"

#include "app/console/console_settings.h"
#include "app/console/repler.h"
#include "app/console/searchrow.h"
#include "app/console/vorlviewerbox.h"
#include "app/console/vorlwindowcontroller.h"
#include "app/core/vorl_object.h"
#include "kernel/core/init.h"
#include "prefs/preferences/preferences.h"
#include "support/patcher/patcher_run.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using Lines = std::vector<std::string>;
using console::console_settings;

// Target flags for the length of a test.
class ScopedFlags {
public:
    // The exchange call installs the new flags and hands back the ones it replaced, which the
    // destructor puts back. Because this rests on scope, the flags are also restored when a failed
    // ASSERT leaves the test early.
    explicit ScopedFlags(int flags) : saved_(vorl_target_flags_exchange(flags)) {}
    ~ScopedFlags() { vorl_target_flags_exchange(saved_); }

private:
    int saved_;
};

// Adds the patcher, viewer and controller classes to the plain console fixture. The two static
// readers go through object attributes, so they see what any other caller of the attribute would
// see.
class Controller : public ConsoleTest {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        patcher_classes_up();
        vorlviewerbox_initclass();
        vorlwindowcontroller_initclass();
    }
    static object *prefs() { return prefs::preferences_object(); }
    static std::vector<double> pref_numbers(const char *name)
    {
        // Count and pointer start empty and are filled by the call. The returned array is this
        // function's to free, so the numbers are copied out before that, and an attribute without
        // values gives an empty vector.
        long ac = 0;
        atom *av = nullptr;
        object_attr_getvalueof(prefs(), gensym(name), &ac, &av);
        std::vector<double> numbers;
        for (long i = 0; i < ac; ++i)
            numbers.push_back(atom_getfloat(av + i));
        if (av)
            sysmem_freeptr(av);
        return numbers;
    }
    static std::string label_text(t_jbox *label)
    {
        long ac = 0;
        atom *av = nullptr;
        object_attr_getvalueof(jbox_get_object(label), gensym("text"), &ac, &av);
        // The type is checked before the atom is read as a symbol. A label with no value, or one
        // of another type, reads as an empty string and shows up as a failed comparison.
        std::string text = ac > 0 && atom_gettype(av) == AT_SYMBOL ? atom_getsym(av)->name : "";
        if (av)
            sysmem_freeptr(av);
        return text;
    }
};

TEST_F(Controller, RectangleIsAtLeastOneHundredSquare)
{
    atom rect[4];
    // The last two numbers are the size: 50 by 50 is accepted with result 0 but stored as 100 by
    // 100, while the position 10, 10 stays. Too small a rectangle is thus corrected, not refused.
    for (int i = 0; const double v : {10.0, 10.0, 50.0, 50.0})
        atom_setfloat(rect + i++, v);
    EXPECT_EQ(object_attr_setvalueof(prefs(), gensym("vorlwindow_rect"), 4, rect), 0);
    EXPECT_EQ(pref_numbers("vorlwindow_rect"), (std::vector<double>{10, 10, 100, 100}));
    // The rectangle belongs to the shared settings and not to this fixture, so the small one is
    // replaced before another test can meet it.
    console::console_setrect({730, 100, 575, 480});
}

// One attempt to set a preference: error is the expected result of the set call, and kept is what
// reading the preference gives afterwards. For a refused value, kept is the earlier setting: 9999
// gives -1 and leaves 10000.
struct SizeCase {
    const char *name;
    const char *preference;
    long value;
    long error;
    long kept;
};

class QueueSizes : public Controller, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(QueueSizes, SmallValuesAreRefused)
{
    const SizeCase &c = GetParam();
    EXPECT_EQ(preferences_setlong(c.preference, c.value), c.error);
    EXPECT_EQ(preferences_getlong(c.preference), c.kept);
    // An accepted queue size must also reach the console that is already running, so its queue is
    // asked for its capacity straight after the set, with no pump or restart between.
    if (c.error == 0 && std::string(c.preference) == "vorlwindow_queuesize") {
        EXPECT_EQ(vorlwindow_queue(console).capacity(), c.value);
    }
    // Puts back the values that the refused cases expect to find, 10000 and 128, so the cases can
    // run in any order.
    preferences_setlong(c.preference, std::string(c.preference) == "vorlwindow_queuesize" ? 10000 : 128);
}

// Each refused value lies one below the setting it must leave in place. The lambda makes the case
// name part of the test name, so names must be unique and hold only characters GoogleTest accepts
// there.
INSTANTIATE_TEST_SUITE_P(
    Sizes, QueueSizes,
    ::testing::Values(SizeCase{"QueueBelowMinimum", "vorlwindow_queuesize", 9999, -1, 10000},
                      SizeCase{"QueueLarger", "vorlwindow_queuesize", 20000, 0, 20000},
                      SizeCase{"DequeueBelowMinimum", "vorlwindow_dequeuesize", 127, -1, 128},
                      SizeCase{"DequeueLarger", "vorlwindow_dequeuesize", 256, 0, 256}),
    [](const auto &test) { return std::string(test.param.name); });

TEST_F(Controller, NoStandaloneConsoleUnderDevelopmentTarget)
{
    // The editor flag alone lets the other tests open a stand-alone console, so here it is the
    // development flag that prevents it. Both the returned pointer and the stored patcher must
    // stay null.
    ScopedFlags flags(VORL_TARGET_DEVELOPMENT | VORL_TARGET_EDITOR);
    EXPECT_EQ(vorlwindowcontroller_doshowstandalone(1), nullptr);
    EXPECT_EQ(vorlwindowcontroller_getstandalonepatcher(), nullptr);
}

TEST_F(Controller, SidebarTitleIsLowerCased)
{
    ScopedFlags flags(VORL_TARGET_EDITOR);
    EXPECT_STREQ(vorlwindowcontroller_title(true), "vorl console");
    EXPECT_STREQ(vorlwindowcontroller_title(false), "Vorl Console");
}

// What the stand-alone console asks of the global object: whether the application is quitting.
struct QuittingFlag {
    // The object header must come first: the allocated memory is used both as a QuittingFlag and
    // as an object, which needs both at the same address.
    object ob;
    char quitting;
};

// The class is made and registered once, on the first call, and later calls only allocate from it.
// The caller owns the returned object and must free it.
object *quitting_flag(char quitting)
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("controllertest_vorl", nullptr, nullptr, sizeof(QuittingFlag), nullptr, 0);
        // Ties the attribute name to the byte offset of the field, so code that knows nothing of
        // this struct can ask for "quitting" by name.
        class_addattr(made, static_cast<object *>(attr_offset_new("quitting", _common_symbols->s_char, 0, nullptr,
                                                                  nullptr, offsetof(QuittingFlag, quitting))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *x = static_cast<QuittingFlag *>(object_alloc(c));
    x->quitting = quitting;
    return &x->ob;
}

// startupAfter is the startup setting expected once the window is gone: 0 when it closed while the
// application was running, 1 when the application was quitting.
struct ClosingCase {
    const char *name;
    char quitting;
    char startupAfter;
};

class Closing : public Controller, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(Closing, ClosingStandaloneClearsStartupUnlessQuitting)
{
    ScopedFlags flags(VORL_TARGET_EDITOR);
    object *vorl = quitting_flag(GetParam().quitting);
    void *saved = gensym("vorl")->thing;
    // The symbol must point at this object while the patcher is freed below, since that is when
    // the quitting state matters.
    gensym("vorl")->thing = vorl;
    vorlwindowcontroller_doshowstandalone(0);
    object *patcher = vorlwindowcontroller_getstandalonepatcher();
    ASSERT_NE(patcher, nullptr);
    // Checked before the close, so that a 0 found afterwards can only come from closing the
    // window.
    EXPECT_EQ(console_settings().startupwind, 1);
    object_free(patcher);  // the user closes the window, or the application quits
    EXPECT_EQ(vorlwindowcontroller_getstandalonepatcher(), nullptr);
    EXPECT_EQ(console_settings().startupwind, GetParam().startupAfter);
    // The symbol gets its former object back before the temporary one is freed, so it never points
    // at freed memory.
    gensym("vorl")->thing = saved;
    object_free(vorl);
    // The running case leaves 0 behind, so the setting is put back for later tests.
    console_settings().startupwind = 1;
}

INSTANTIATE_TEST_SUITE_P(Windows, Closing,
                         ::testing::Values(ClosingCase{"WhileRunning", 0, 0}, ClosingCase{"WhileQuitting", 1, 1}),
                         [](const auto &test) { return std::string(test.param.name); });

// Window > Console: the menu's command reaches the global object, which shows the stand-alone console.
TEST_F(Controller, TheConsoleMenuCommandShowsTheStandaloneConsole)
{
    ScopedFlags flags(VORL_TARGET_EDITOR);
    // The command made below names its receiver by the symbol "vorl", so the global object has to
    // exist before the command is processed.
    ASSERT_NE(application_global(), nullptr);
    jmenu_init();
    constexpr long id = 4999;
    jcommand_new(gensym("vorlwindow"), gensym("Console"), gensym("vorl"), nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr);
    jmenu_command_setid(gensym("vorlwindow"), id);
    // With no console open beforehand, the patcher found after jmenu_process must come from the
    // command.
    ASSERT_EQ(vorlwindowcontroller_getstandalonepatcher(), nullptr);
    EXPECT_EQ(jmenu_process(id, nullptr), 0);
    object *patcher = vorlwindowcontroller_getstandalonepatcher();
    ASSERT_NE(patcher, nullptr);
    EXPECT_EQ(console_settings().startupwind, 1);
    object_free(patcher);
    // Freeing the patcher counts as closing the window while running, which sets this to 0.
    console_settings().startupwind = 1;
}

// Gives each test a controller with its own patcher and viewer. Tests must free neither x nor its
// patcher, because TearDown still reaches the patcher through x.
class ControllerPatcher : public Controller {
protected:
    void SetUp() override
    {
        Controller::SetUp();
        x = vorlwindowcontroller_new(1);
        ASSERT_NE(x, nullptr);
        ASSERT_NE(x->patcher, nullptr);
        ASSERT_NE(x->viewer, nullptr);
    }
    void TearDown() override
    {
        object_free(x->patcher);  // the patcher's "free" ends the controller
        // The controller goes first and the console fixture after it, the reverse of SetUp.
        Controller::TearDown();
    }
    // A command as a menu item sends it: typed, with a place for the answer.
    void run_command(const char *name)
    {
        atom answer{};
        object_method_typed(x, gensym(name), 0, nullptr, &answer);
    }

    t_vorlwindowcontroller *x = nullptr;
};

TEST_F(ControllerPatcher, NewSearchRowReadsClassIsAny)
{
    t_searchrow *row = vorlwindowcontroller_insertsearchrow(x, nullptr);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(label_text(row->criterionlabel), "Class  \u25BE");
    EXPECT_EQ(label_text(row->valuelabel), "Any  \u25BE");
    EXPECT_EQ(label_text(row->islabel), "is");
    // A value is planted so that its loss can be seen: changing the criterion returns true and
    // resets the value to any, while choosing the same criterion again returns false.
    atom_setsym(&row->value, gensym("metro"));
    EXPECT_TRUE(searchrow_setcriterion(row, kCriterionObject));
    EXPECT_TRUE(searchrow_isany(row));
    EXPECT_FALSE(searchrow_setcriterion(row, kCriterionObject));
}

TEST_F(ControllerPatcher, CriteriaWithoutPartnerHost)
{
    EXPECT_EQ(searchrow_criteriaitems(false), (Lines{"Class", "Patcher", "Object"}));
    EXPECT_EQ(searchrow_criteriaitems(true).size(), 4u);
    // At the width the items ask for, the criterion column keeps its size.
    EXPECT_EQ(searchrow_widths(293, false)[0], 100);
    // The fourth criterion goes with a wider column: 50 more in total, 343 against 293, and 50
    // more for the criterion, 150 against 100.
    EXPECT_EQ(searchrow_widths(343, true)[0], 150);
    // Spare width does not stretch the criterion column without limit: even at 2000 it stays
    // within 150.
    EXPECT_LE(searchrow_widths(2000, false)[0], 150);
}

TEST_F(ControllerPatcher, CurrentPatcherIsItemTwoAndListedOnce)
{
    object *current = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, gensym("jpatcher"), 0, nullptr));
    object_attr_setsym(current, gensym("title"), gensym("main"));
    ReplProbe *speaker = repl_probe_in(current, "speaker");
    ASSERT_NE(speaker, nullptr);
    // The post makes the current patcher the home of a console row as well as the current one. It
    // could therefore be listed twice, yet the menu must hold a single entry.
    object_post(&speaker->box.b_ob, "hello");
    pump();
    t_searchrow *row = vorlwindowcontroller_insertsearchrow(x, nullptr);
    ASSERT_TRUE(searchrow_setcriterion(row, kCriterionPatcher));
    const SearchValueMenu menu = searchrow_createvaluemenu(row, current);
    ASSERT_EQ(menu.items.size(), 1u);
    EXPECT_NE(menu.items[0].find("(this patcher)"), std::string::npos);
    // Item numbers run two ahead of the indexes in menu.items: item 2 is items[0]. The choice sets
    // the row's thispatcher mark and reaches the viewer's filter at once.
    searchrow_choosevalue(row, menu, 2, current);
    EXPECT_EQ(row->thispatcher, 1);
    EXPECT_EQ(x->viewer->model->filter().patchers, std::vector<object *>{current});
    object_free(current);
}

TEST_F(ControllerPatcher, FilterHelperLeavesOneRow)
{
    for (int i = 0; i < 3; ++i)
        vorlwindowcontroller_insertsearchrow(x, nullptr);
    ASSERT_EQ(x->searchrows->size(), 3u);
    ReplProbe *source = repl_probe_new();
    // Replaces whatever rows exist, three here, with a single one for the given criterion and
    // object, and passes that on to the viewer's filter.
    vorlwindowcontroller_filter_helper(x, kCriterionObject, &source->box.b_ob);
    ASSERT_EQ(x->searchrows->size(), 1u);
    EXPECT_EQ(x->searchrows->front()->criterion, kCriterionObject);
    EXPECT_EQ(atom_getobj(&x->searchrows->front()->value), &source->box.b_ob);
    EXPECT_EQ(x->viewer->model->filter().objects, std::vector<object *>{&source->box.b_ob});
    // A null row is answered with -1 and removes nothing, so the next call can still take the
    // front row. Deleting that one must also empty the viewer's object filter.
    EXPECT_EQ(vorlwindowcontroller_deletesearchrow(x, nullptr), -1);
    vorlwindowcontroller_deletesearchrow(x, x->searchrows->front());
    EXPECT_TRUE(x->viewer->model->filter().objects.empty());
    object_free(source);
}

TEST_F(ControllerPatcher, EnteredLineIsEchoedLiterallyDispatchedAndCleared)
{
    ASSERT_NE(x->repler, nullptr);
    ReplProbe *target = repl_probe_new();
    void *saved = gensym("pricer")->thing;
    // The first word of a typed line is looked up as a symbol, and the object bound to it receives
    // the rest, so the probe is bound to "pricer" for the length of the test.
    gensym("pricer")->thing = target;
    repler_enter_line(x->repler, 0x2);  // an empty line: nothing is highlighted
    // The percent sign shows that the line is not used as a format string: it must reach both the
    // console and the target unchanged.
    repler_settext(x->repler, "pricer 50% off");
    repler_enter_line(x->repler, 0x2);
    // The receiver is found while the line is entered, so the binding can go back already. The
    // pump is still needed to bring the echo into the console's rows.
    gensym("pricer")->thing = saved;
    pump();
    EXPECT_EQ(texts().back(), "pricer 50% off");
    EXPECT_EQ(repl_heard(target), (Lines{"50% off"}));
    // Only the message is cleared: the receiver's name and a space stay in the field, ready for
    // the next one.
    EXPECT_EQ(std::string(repler_fieldtext(x->repler)), "pricer ");
    object_free(target);
}

TEST_F(ControllerPatcher, HidingAndShowingCommandLineKeepsShortcuts)
{
    ASSERT_NE(x->repler, nullptr);
    repler_addshortcut(x->repler, gensym("synth"), gensym("synth"), _common_symbols->s_empty, gensym("synth"), false,
                       true);
    repler_hilite(x->repler, repler_findshortcut(x->repler, gensym("synth")));
    run_command("showrepl");
    // Hiding ends the repler instead of making it invisible, so a pointer to it or to its
    // shortcuts must not be kept across the command and has to be read again from x.
    EXPECT_EQ(x->repler, nullptr);
    EXPECT_EQ(x->showrepl, 0);
    run_command("showrepl");
    ASSERT_NE(x->repler, nullptr);
    ASSERT_NE(x->repler->hilited, nullptr);
    // The shortcut is compared by its label, not by address, since showing makes a new repler that
    // has to take over the shortcuts, the highlight and the field text.
    EXPECT_STREQ(x->repler->hilited->label->name, "synth");
    EXPECT_EQ(std::string(repler_fieldtext(x->repler)), "synth ");
}

TEST_F(ControllerPatcher, ShowOnlyErrorsListsKindOneOnly)
{
    for (long kind = 0; kind <= 3; ++kind)
        vorlwindow_poststring(console, nullptr, kind, 7, ("kind " + std::to_string(kind)).c_str());
    pump();
    // Brings the model up to date with the pumped rows before the filter is switched on.
    x->viewer->model->updateData();
    run_command("showonlyerrors");
    Lines shown;
    for (const Postrow *row : x->viewer->model->rows())
        shown.emplace_back(row->text());
    // The filter goes by kind 1 exactly. Kind 3 is left out too, although the console announces it
    // to viewers with the same -1 as kind 1.
    EXPECT_EQ(shown, Lines{"kind 1"});
    long enabled = 0;
    EXPECT_EQ(object_method(x, gensym("updatecommand"), gensym("showonlyerrors"), &enabled),
              reinterpret_cast<void *>(1));
    // The same command switches the filter off again, and all four rows return: filtering hides
    // rows and does not delete them.
    run_command("showonlyerrors");
    EXPECT_EQ(x->viewer->model->rows().size(), 4u);
}

}  // namespace
}  // namespace vorl::test

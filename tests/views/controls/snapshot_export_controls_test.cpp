// The snapshot menu box, the autosave-snapshot switch and the export status and target menu: what they
// list and show of a recording snapshot object, view owner and export patcher, and what a choice or a
// click sends them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/sched/scheduler.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/services/noltpatcher.h"
#include "timer_thread_clocks.h"
#include "view_controls_fixture.h"
#include "views/controls/toolbar_autosave_snapshot.h"
#include "views/controls/toolbar_nolt_status.h"
#include "views/controls/toolbar_nolt_target_menu.h"
#include "views/controls/toolbar_snapshot_menu.h"
#include "views/frame/message_bar.h"
#include "support/views/shown_toolkit.h"
#include "views/support/contained_view.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::ToolbarAutosavesnapshotComponent;
using views::ToolbarNoltStatusComponent;
using views::ToolbarNoltTargetMenuComponent;
using views::ToolbarSnapshotMenuComponent;
using Lines = std::vector<std::string>;

// The menu as its entries' names, a separator as "-", the selected entry with a "*" after it.
Lines shown(const views::BasicMenu &menu)
{
    // The selection is an index over the entries with separators counted, and a separator never
    // carries the mark. A selection outside the list marks nothing.
    Lines names;
    for (size_t i = 0; i < menu.getItems().size(); ++i) {
        const views::MenuItem &entry = menu.getItems()[i];
        const bool marked = static_cast<int64_t>(i) == menu.getSelection();
        names.push_back(entry.separator ? "-" : entry.name + (marked ? "*" : ""));
    }
    return names;
}

// A snapshot object and an autosaving view owner in one: it keeps snapshot names, a current snapshot
// and an autosave state, and records what it is sent.
struct t_snapshotobject {
    // The object header must stay the first member, because the kernel's functions take a pointer
    // to this struct as an object pointer.
    object ob;
    // Pointers and not vectors, since object_alloc hands out memory without running C++
    // constructors. The vectors belong to the SnapshotObject around this struct and must outlive
    // it.
    std::vector<std::string> *names;
    Lines *heard;
    // An index into names, or -1 when no snapshot is current.
    long current;
    long autosave;
};

// Direct methods carry numbers in pointer arguments and results. Going through intptr_t keeps the
// conversion valid, and the sign intact, where long and pointers differ in size.
long ptr_long(void *v) { return static_cast<long>(reinterpret_cast<intptr_t>(v)); }
void *long_ptr(long n) { return reinterpret_cast<void *>(static_cast<intptr_t>(n)); }

vorlclass *snapshot_class()
{
    // The class is built on the first call and reused, so many SnapshotObjects can share one
    // registration.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("snapshottestobject", nullptr, nullptr, sizeof(t_snapshotobject), nullptr, 0);
        const auto direct = [made](auto fn, const char *name) {
            class_addmethod(made, as_method(fn), name, AT_DIRECT, 0);
        };
        // The plus turns the lambda, which captures nothing, into a plain function pointer, the
        // form as_method can store.
        direct(+[](t_snapshotobject *x) { return long_ptr(x->current); }, "getcurrentsnapshot");
        direct(+[](t_snapshotobject *x) { return long_ptr(static_cast<long>(x->names->size())); }, "getnumsnapshots");
        direct(+[](t_snapshotobject *x, void *i) {
            const long index = ptr_long(i);
            // An index below 0 or past the end answers the empty symbol and never reaches the
            // vector.
            return index >= 0 && index < static_cast<long>(x->names->size())
                       ? gensym((*x->names)[static_cast<size_t>(index)].c_str())
                       : _common_symbols->s_empty;
        }, "getsnapshotname");
        // The name carries the index it was asked with, so a test can tell which snapshot the menu
        // passed: index 1 gives "Snapshot after 1".
        direct(+[](t_snapshotobject *, void *i) {
            return gensym(("Snapshot after " + std::to_string(ptr_long(i))).c_str());
        }, "proposename");
        direct(+[](t_snapshotobject *x) { x->heard->push_back("updatefilesnapshots"); }, "updatefilesnapshots");
        direct(+[](t_snapshotobject *x) { return long_ptr(x->autosave); }, "getautosavesnapshotstate");
        direct(+[](t_snapshotobject *x, void *state) {
            x->heard->push_back("setautosavesnapshotstate " + std::to_string(ptr_long(state)));
        }, "setautosavesnapshotstate");
        class_addmethod(made, as_method(+[](t_snapshotobject *x, symbol *, long argc, atom *argv) {
            // A missing index is noted as -1 and a missing name as nothing, so a malformed message
            // shows up in the record.
            x->heard->push_back("addsnapshot " + std::to_string(argc > 0 ? atom_getlong(argv) : -1) + " " +
                                (argc > 1 ? atom_getsym(argv + 1)->name : ""));
            // The name is added at the end whatever index was sent; the index is only recorded.
            x->names->push_back(argc > 1 ? atom_getsym(argv + 1)->name : "");
            x->current = static_cast<long>(x->names->size()) - 1;
            // Sent last, because a listener reads the names and the current index again from
            // inside this notification.
            object_notify(x, gensym("snapshotlistchanged"), nullptr);
        }), "addsnapshot", AT_VARARGS, 0);
        class_addmethod(made, as_method(+[](t_snapshotobject *x, symbol *, long argc, atom *argv) {
            // Only records the request; current keeps its value, so choosing a snapshot does not
            // move the mark by itself.
            x->heard->push_back("restore " + std::to_string(argc > 0 ? atom_getlong(argv) : -1));
        }), "restore", AT_VARARGS, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// Owns the kernel object together with the names and the record it points into, so a test can set
// them up and inspect them directly.
class SnapshotObject {
public:
    SnapshotObject(std::vector<std::string> snapshots, long currentIndex, long autosaveState = 0)
        : names(std::move(snapshots)), x(static_cast<t_snapshotobject *>(object_alloc(snapshot_class())))
    {
        // These pointers lead into this very C++ object, which is why it must not be copied.
        x->names = &names;
        x->heard = &heard;
        x->current = currentIndex;
        x->autosave = autosaveState;
    }
    // The kernel object is freed in the destructor's body, while names and heard still exist;
    // members are destroyed after it.
    ~SnapshotObject() { object_free(x); }
    SnapshotObject(const SnapshotObject &) = delete;
    SnapshotObject &operator=(const SnapshotObject &) = delete;
    object *get() const { return &x->ob; }
    // Changes the autosave state and tells the clients, as an autosaving owner does.
    void setAutosave(long state)
    {
        // The state changes before the notification, so a client that asks back gets the new
        // value.
        x->autosave = state;
        object_notify(x, gensym("updateautosavesnapshotstate"), nullptr);
    }

    std::vector<std::string> names;
    Lines heard;

private:
    t_snapshotobject *x;
};

// Adds an export patcher to the hosted controls, and a contained view for the snapshot menu, which
// is a box in a patcher and not a toolbar control.
class SnapshotExportControls : public ViewControlsTest {
protected:
    void SetUp() override
    {
        ViewControlsTest::SetUp();
        // The classes must exist before a test hosts a control or object_new asks for noltpatcher
        // by name.
        toolbarsnapshotmenu_initclass();
        toolbarautosavesnapshot_initclass();
        noltpatcher_initclass();
        toolbarnoltstatus_initclass();
        nolttargetmenu_initclass();
        for (const char *name : {"nolt_status_working.svg", "nolt_status_warning.svg", "nolt_status_error.svg"})
            icon(name);
        nolt = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("noltpatcher")));
        ASSERT_NE(nolt, nullptr);
    }
    void TearDown() override
    {
        // The base goes first and takes the hosted controls down, so they can let go of the export
        // patcher before it is freed.
        ViewControlsTest::TearDown();
        if (nolt)
            object_free(nolt);
    }

    // A snapshot menu box in the fixture's patcher, shown by the contained view.
    t_toolbarsnapshotmenu *snapshotBox()
    {
        t_jbox *made = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher),
                                         "@vorlclass toolbarsnapshotmenu @patching_rect 0 0 200 20");
        if (!made)
            return nullptr;
        // The box is told about the view in these two calls, and its menu component is then found
        // in that view by menuOf().
        object_method(made, gensym("patcherview_vis"), shownBy.get());
        object_method(made, gensym("newpatcherview"), shownBy.get());
        return reinterpret_cast<t_toolbarsnapshotmenu *>(made);
    }
    ToolbarSnapshotMenuComponent *menuOf() const
    {
        // Null when the view holds no component or one of another kind.
        return dynamic_cast<ToolbarSnapshotMenuComponent *>(shownBy.contained());
    }
    // Chooses the entry of that name as the popup does.
    static void choose(views::BasicMenu &menu, const std::string &name)
    {
        // A missing entry is reported without ending the test, so the expectations after it still
        // run.
        if (!vorl::test::choose_entry(menu, name))
            ADD_FAILURE() << "no entry " << name;
    }
    // Set through the attribute and not by writing the field, so that controls following the
    // view's owner learn of the change.
    void ownView(object *owner) { object_attr_setobj(&view->ob, _common_symbols->s_owner, owner); }

    ContainedView shownBy;
    object *nolt = nullptr;
};

// Follows one box through its life: filled when it gets its object, refilled when the list
// changes, sending on a choice, and hidden.
TEST_F(SnapshotExportControls, SnapshotMenuListsTheSnapshotsMarksTheCurrentOneAndAddsANewOne)
{
    SnapshotObject snapshots({"Intro", "Verse", "Chorus"}, 1);
    t_toolbarsnapshotmenu *box = snapshotBox();
    ASSERT_NE(box, nullptr);
    // Setting the attribute is enough to fill the menu: the box first asks the object to update
    // its file snapshots, then reads the names.
    object_attr_setobj(box, gensym("snapshotobject"), snapshots.get());
    ToolbarSnapshotMenuComponent *menu = menuOf();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(shown(*menu), (Lines{"Intro", "Verse*", "Chorus", "New..."}));
    EXPECT_EQ(snapshots.heard, Lines{"updatefilesnapshots"});

    snapshots.heard.clear();
    choose(*menu, "New...");
    // The list held three names, so the new index is 3, and the current index 1 gives the proposed
    // name. The added snapshot notifies the box, which accounts for the second message.
    EXPECT_EQ(snapshots.heard, (Lines{"addsnapshot 3 Snapshot after 1", "updatefilesnapshots"}))
        << "the name proposed for the current snapshot, the count as the index; the change refills the list";
    EXPECT_EQ(shown(*menu), (Lines{"Intro", "Verse", "Chorus", "Snapshot after 1*", "New..."}));

    snapshots.heard.clear();
    choose(*menu, "Intro");
    EXPECT_EQ(snapshots.heard, Lines{"restore 0"});
    // The record still holds the earlier restore, so an unchanged list means that neither value
    // sent anything.
    for (intptr_t beyond : {10000, 20000}) {
        object_method(box, gensym("itemselected"), reinterpret_cast<void *>(beyond));
        EXPECT_EQ(snapshots.heard, Lines{"restore 0"}) << beyond << " names no snapshot";
    }

    object_attr_setlong(box, gensym("visible"), 0);
    EXPECT_FALSE(menu->isVisible()) << "hiding the box hides its click area";
}

TEST_F(SnapshotExportControls, WithoutASnapshotObjectChoosingDoesNothing)
{
    SnapshotObject snapshots({"One"}, 0);
    t_toolbarsnapshotmenu *box = snapshotBox();
    ASSERT_NE(box, nullptr);
    object_attr_setobj(box, gensym("snapshotobject"), snapshots.get());
    // The object is attached first and then taken away, so this covers letting go of an object and
    // not merely never having had one.
    object_attr_setobj(box, gensym("snapshotobject"), nullptr);
    // Attaching has already recorded an update, which must not count below.
    snapshots.heard.clear();
    // One value stands for the first snapshot and the other for the New... entry. The notification
    // would cause a refill if the box were still listening.
    for (intptr_t value : {0, ToolbarSnapshotMenuComponent::kNewSnapshot}) {
        object_method(box, gensym("itemselected"), reinterpret_cast<void *>(value));
        object_notify(snapshots.get(), gensym("snapshotlistchanged"), nullptr);
    }
    EXPECT_TRUE(snapshots.heard.empty()) << "nothing is sent to an object the box no longer lists";
}

TEST_F(SnapshotExportControls, AutosaveSwitchFollowsTheViewsOwnerAndSetsItsState)
{
    // Neither object has snapshots, hence the current index -1; they differ only in their autosave
    // state, 0 and 1.
    SnapshotObject first({}, -1, 0), second({}, -1, 1);
    auto *c = hosted<ToolbarAutosavesnapshotComponent>("toolbarautosavesnapshot");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getCheckBox().getButtonText(), "Autosave Snapshot");
    ownView(first.get());
    EXPECT_FALSE(c->getCheckBox().getToggleState());
    // Changing from a state of 0 to an owner with 1 makes the switch move, so a control that kept
    // the first owner's state would be caught.
    ownView(second.get());
    EXPECT_TRUE(c->getCheckBox().getToggleState()) << "a new owner's state is shown";
    second.setAutosave(0);
    EXPECT_FALSE(c->getCheckBox().getToggleState());
    EXPECT_TRUE(first.heard.empty() && second.heard.empty()) << "showing a state never sets one";

    // The synchronous notification runs the control's handler inside this call, so the message can
    // be checked on the next line.
    c->getCheckBox().setToggleState(true, juce::sendNotificationSync);
    EXPECT_EQ(second.heard, Lines{"setautosavesnapshotstate 1"});
    EXPECT_TRUE(first.heard.empty()) << "the previous owner is let go";
}

// The icon's angles as they change, in quarter turns, with the milliseconds each change came after the
// one before, while the toolkit runs for that long, and on until at least `least` changes are seen (a
// busy machine may run the clocks late) or ten seconds have passed.
std::vector<std::pair<int, double>> turns(const ToolbarNoltStatusComponent &c, int ms, size_t least = 0)
{
    std::vector<std::pair<int, double>> seen;
    double angle = c.getAngle(), since = juce::Time::getMillisecondCounterHiRes();
    const double end = since + ms, last = since + 10000;
    for (double now = since; now < end || (seen.size() < least && now < last);
         now = juce::Time::getMillisecondCounterHiRes()) {
        // Changes are noticed between slices of 10 ms. Two turns inside one slice appear as a
        // single entry that is two quarters further on.
        run_toolkit(10);
        if (c.getAngle() == angle)
            continue;
        angle = c.getAngle();
        const double at = juce::Time::getMillisecondCounterHiRes();
        // Rounding absorbs floating-point error: an angle of pi becomes 2 quarters.
        seen.emplace_back(static_cast<int>(std::lround(angle / juce::MathConstants<double>::halfPi)), at - since);
        since = at;
    }
    return seen;
}

TEST_F(SnapshotExportControls, ExportIconTurnsAQuarterEvery500msWhileCompiling)
{
    auto *c = hosted<ToolbarNoltStatusComponent>("toolbarnoltstatus");
    ASSERT_NE(c, nullptr);
    ownView(nolt);
    // Created before compiling begins, so the icon's clock is already served when its first tick
    // is set.
    TimerThreadClocks clocks;
    object_attr_setlong(nolt, gensym("compilestatus"), ToolbarNoltStatusComponent::kCompiling);
    // With a turn at once and one every 500 ms, 1800 ms has room for about four; the run goes on
    // if fewer than two were seen.
    const auto whileCompiling = turns(*c, 1800, 2);
    ASSERT_GE(whileCompiling.size(), 2u) << "a quarter turn at once, then one every 500 ms";
    EXPECT_EQ(whileCompiling[0].first, 1);
    // A busy machine may show a turn late (and then the next one with it), never turn the icon back: the
    // quarters turned after the first one follow the time passed.
    int quarters = 0;
    double elapsed = 0;
    for (size_t i = 1; i < whileCompiling.size(); ++i) {
        // Adding 4 before the remainder keeps a wrap positive: from quarter 3 to quarter 0 is (0 -
        // 3 + 4) % 4 = 1. A result of 0 would mean the entry brought no quarter forward.
        const int step = (whileCompiling[i].first - whileCompiling[i - 1].first + 4) % 4;
        EXPECT_GE(step, 1) << "turn " << i;
        quarters += step;
        elapsed += whileCompiling[i].second;
    }
    // The first turn starts the measurement and is not counted. Three quarters over 1500 ms fit
    // exactly, and one quarter of difference is allowed for a late turn at either end.
    EXPECT_NEAR(quarters, elapsed / 500, 1) << "over " << elapsed << " ms";
    EXPECT_NE(c->iconFor(ToolbarNoltStatusComponent::kCompiling), nullptr);
    EXPECT_EQ(c->iconBox(ToolbarNoltStatusComponent::kCompiling).getWidth(), 12);

    object_attr_setlong(nolt, gensym("compilestatus"), ToolbarNoltStatusComponent::kWarnings);
    run_toolkit(100);  // a turn the last tick queued still shows
    // Watching for 700 ms covers more than one full interval, so a clock still running would show
    // at least one turn.
    EXPECT_TRUE(turns(*c, 700).empty()) << "the spinning stops when compiling ends";
    EXPECT_EQ(ptr_long(object_method(controlObject(), gensym("getstatus"))), ToolbarNoltStatusComponent::kWarnings);
    EXPECT_NE(c->iconFor(ToolbarNoltStatusComponent::kWarnings), nullptr);
    EXPECT_EQ(c->iconBox(ToolbarNoltStatusComponent::kWarnings).getWidth(), 15);
}

// The main thread may run the turn a tick queues before the tick has returned: the turn must still find
// the tick's quarter. Here the turn runs inside the tick's queuing, and the tick fires in a poll.
TEST_F(SnapshotExportControls, ATurnRunAsSoonAsTheTickQueuesItShowsTheTicksQuarter)
{
    auto *c = hosted<ToolbarNoltStatusComponent>("toolbarnoltstatus");
    ASSERT_NE(c, nullptr);
    ownView(nolt);
    // The hook runs the queue at the very moment something is put into it, which makes the
    // earliest possible turn happen every time and not by chance.
    sched_set_triggerscheddequeuemethod([] { sched_dequeue(); });
    object_attr_setlong(nolt, gensym("compilestatus"), ToolbarNoltStatusComponent::kCompiling);
    double now = 0.0;
    // The poll needs the scheduler's present time, read afresh, for the tick set just before to
    // count as due.
    scheduler_gettime_nocache(g_global_scheduler, &now);
    sched_takepoll(1, now);  // the first tick, due at once
    // The hook is global, so it is removed before the expectation and cannot affect later work.
    sched_set_triggerscheddequeuemethod(nullptr);
    EXPECT_EQ(c->getAngle(), juce::MathConstants<double>::halfPi);
    // Ends the compiling state so that no further tick is set after the test.
    object_attr_setlong(nolt, gensym("compilestatus"), ToolbarNoltStatusComponent::kWarnings);
}

TEST_F(SnapshotExportControls, ExportStatusClickAsksForTheStatusExceptWithOption)
{
    auto *c = hosted<ToolbarNoltStatusComponent>("toolbarnoltstatus");
    ASSERT_NE(c, nullptr);
    // Without an owner the description is the empty symbol, not null.
    EXPECT_EQ(object_method(controlObject(), gensym("getdesc")), _common_symbols->s_empty) << "no export patcher";
    ownView(nolt);
    object_attr_setsym(nolt, gensym("statusdesc"), gensym("Compiled with 2 warnings"));
    EXPECT_EQ(object_method(controlObject(), gensym("getdesc")), gensym("Compiled with 2 warnings"));
    // The counts add up over the three clicks: left makes 1, right makes 2, and left with option
    // leaves it at 2.
    const struct {
        juce::ModifierKeys mods;
        size_t heard;
    } clicks[] = {{juce::ModifierKeys::leftButtonModifier, 1},
                  {juce::ModifierKeys::rightButtonModifier, 2},
                  {juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier), 2}};
    for (const auto &k : clicks) {
        c->mouseDown(click(*c, k.mods));
        EXPECT_EQ(patcher::noltpatcher_heard(nolt).size(), k.heard) << k.mods.getRawFlags();
    }
    EXPECT_EQ(patcher::noltpatcher_heard(nolt).front(), "noltstatus");
}

// The columns of the picture that hold a visible pixel: the first and the last, or -1 for none.
std::pair<int, int> inked_columns(const juce::Image &image)
{
    // Relies on a picture that starts out transparent. Both results stay -1 when no column holds a
    // visible pixel.
    int first = -1, last = -1;
    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt(x, y).getAlpha() > 0) {
                // Keeps the first column once it is found, while last moves on with every inked
                // column.
                first = first < 0 ? x : first;
                last = x;
                // One visible pixel settles a column, so the rest of its height is skipped.
                break;
            }
    return {first, last};
}

TEST_F(SnapshotExportControls, ExportStatusTextIsDrawnFromX25AndAnIconOnlyForAKnownStatus)
{
    auto *c = hosted<ToolbarNoltStatusComponent>("toolbarnoltstatus", nullptr, 160);
    ASSERT_NE(c, nullptr);
    ownView(nolt);
    // Status 7 has no icon and draws nothing, like 0. Text without an icon still begins at 25 and
    // does not move left into the free space; an icon begins at 2.
    const struct {
        long status;
        const char *text;
        int firstInked;  // -1: nothing drawn
    } cases[] = {
        {0, "", -1},
        {7, "", -1},
        {0, "Exported", 25},
        {3, "", 2},
        {3, "Failed", 2},
    };
    for (const auto &k : cases) {
        object_attr_setlong(nolt, gensym("compilestatus"), k.status);
        object_attr_setsym(nolt, gensym("statusdesc"), gensym(k.text));
        const auto [first, last] = inked_columns(picture(*c));
        // A first column of -1 means the whole picture is empty, so there are no positions left to
        // compare.
        if (k.firstInked < 0) {
            EXPECT_EQ(first, -1) << k.status << " '" << k.text << "' draws nothing";
            continue;
        }
        EXPECT_NEAR(first, k.firstInked, 1) << k.status << " '" << k.text << "'";
        // Ink beyond column 25 must appear exactly when there is a text, which shows that the icon
        // alone stays to the left of it.
        EXPECT_EQ(last > 25, k.text[0] != 0) << k.status << " '" << k.text << "': text only right of the icon";
    }
    // Returns the export patcher to a state without an icon before the control is taken down.
    object_attr_setlong(nolt, gensym("compilestatus"), 0);
}

// Goes from two remotes to a synchronised one to none, and checks after each change both what the
// menu shows and what a choice sends.
TEST_F(SnapshotExportControls, TargetMenuListsUnsyncedRemotesAndSendsTheChosenOnesIndexAndId)
{
    auto *menu = hosted<ToolbarNoltTargetMenuComponent>("nolttargetmenu");
    ASSERT_NE(menu, nullptr);
    patcher::noltpatcher_setremotes(nolt, {{"r-1", "Studio"}, {"r-2", "Stage"}});
    ownView(nolt);
    menu->initialize();
    EXPECT_EQ(shown(*menu), (Lines{"Sync to Remote*", "Studio", "Stage"}));
    choose(*menu, "Stage");
    // The leading entry is not a remote, so Stage, entry 2 of the menu, is sent as remote 1.
    EXPECT_EQ(patcher::noltpatcher_heard(nolt), Lines{"noltremote 1 r-2"});
    choose(*menu, "Sync to Remote");
    EXPECT_EQ(patcher::noltpatcher_heard(nolt).size(), 1u) << "the leading entry only shows the state";

    patcher::noltpatcher_setsynced(nolt, 0);
    // The label is compared and not the index, because remote 0 sits at entry 1, after the leading
    // entry.
    EXPECT_EQ(menu->getShownText(), "Studio") << "a synchronised remote 0 selects the first label";

    patcher::noltpatcher_setremotes(nolt, {});
    EXPECT_EQ(shown(*menu), Lines{"No Remotes to Sync*"}) << "a changed list is read again";
    choose(*menu, "No Remotes to Sync");
    // The count is still 1, so the entry shown for an empty list sends nothing either.
    EXPECT_EQ(patcher::noltpatcher_heard(nolt).size(), 1u);
}

// Remotes without a label are left out of the menu, and separators take an entry: each entry still sends
// its own remote's position in the list.
TEST_F(SnapshotExportControls, TargetMenuSendsEachRemotesOwnPositionPastSkippedEntries)
{
    auto *menu = hosted<ToolbarNoltTargetMenuComponent>("nolttargetmenu");
    ASSERT_NE(menu, nullptr);
    ownView(nolt);
    // Position and entry drift apart in different ways. In the first case C is entry 2 and remote
    // 2, because the leading entry makes up for the skipped one. With a separator C is entry 3 but
    // remote 2, and in the last case D is entry 2 but remote 3.
    const struct {
        std::vector<patcher::NoltRemote> remotes;
        Lines menu;
        const char *chosen;
        const char *sent;
    } cases[] = {
        {{{"a", "A"}, {"b", nullptr}, {"c", "C"}}, {"Sync to Remote*", "A", "C"}, "C", "noltremote 2 c"},
        {{{"a", "A"}, {"###separator###", nullptr}, {"c", "C"}}, {"Sync to Remote*", "A", "-", "C"}, "C",
         "noltremote 2 c"},
        {{{"a", nullptr}, {"b", nullptr}, {"c", "C"}, {"d", "D"}}, {"Sync to Remote*", "C", "D"}, "D",
         "noltremote 3 d"},
    };
    for (const auto &c : cases) {
        // Replacing the list refills the menu without a call to initialize, so each case starts
        // from its own remotes.
        patcher::noltpatcher_setremotes(nolt, c.remotes);
        EXPECT_EQ(shown(*menu), c.menu);
        choose(*menu, c.chosen);
        // The record grows over the cases, so the newest message is the one to compare.
        EXPECT_EQ(patcher::noltpatcher_heard(nolt).back(), c.sent);
    }
    // Uses the remotes of the last case, where position 3 is D although the menu has only three
    // entries.
    patcher::noltpatcher_setsynced(nolt, 3);
    EXPECT_EQ(menu->getShownText(), "D") << "the synchronised remote's entry, past the skipped ones";
}

TEST_F(SnapshotExportControls, TargetMenuOfAViewGivenAnotherExportPatcherListsAndSendsToThatOne)
{
    auto *menu = hosted<ToolbarNoltTargetMenuComponent>("nolttargetmenu");
    ASSERT_NE(menu, nullptr);
    // Made in this test and freed at its end; the fixture looks after nolt alone.
    object *other = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("noltpatcher")));
    ASSERT_NE(other, nullptr);
    // The lists differ in names and length, so entries left over from the first patcher would be
    // noticed.
    patcher::noltpatcher_setremotes(nolt, {{"a", "A"}});
    patcher::noltpatcher_setremotes(other, {{"x", "X"}, {"y", "Y"}});
    ownView(nolt);
    menu->initialize();
    EXPECT_EQ(shown(*menu), (Lines{"Sync to Remote*", "A"}));
    ownView(other);
    menu->initialize();
    EXPECT_EQ(shown(*menu), (Lines{"Sync to Remote*", "X", "Y"})) << "the list cached from the first one went";
    choose(*menu, "Y");
    EXPECT_EQ(patcher::noltpatcher_heard(other), Lines{"noltremote 1 y"});
    EXPECT_TRUE(patcher::noltpatcher_heard(nolt).empty());
    // Emptying the first patcher's list would turn the menu into its "No Remotes to Sync" form if
    // the menu still followed that patcher. The mark on Y comes from the choice above.
    patcher::noltpatcher_setremotes(nolt, {});
    EXPECT_EQ(shown(*menu), (Lines{"Sync to Remote", "X", "Y*"})) << "the first one is no longer listened to";
    // The view lets go of the second patcher before it is freed, so neither the view nor the menu
    // keeps pointing at it during TearDown.
    ownView(nullptr);
    object_free(other);
}

}  // namespace
}  // namespace vorl::test

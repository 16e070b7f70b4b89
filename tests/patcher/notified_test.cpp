// notified_test.cpp: what a patcher does when it is notified (by itself, by the application's global
// object, by its views, its project, a plug-in device and its parameters), what it announces to its
// views, and the announcing colour setters.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "patcher/cords/jpatcher_bulkupdate.h"
#include "patcher/jpatcher_class.h"
#include "kernel/base/method_cast.h"
#include "patcher/jpatcher_notified.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_notify.h"
#include "patcher/support/views_support.h"
#include "patcher/views/jpatcher_views.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using Log = std::vector<std::string>;

// An object that records what it is sent: a client, a project, a device, a snapshot list, the
// application's global object. It answers "isplugdevice" with its flag and has the application's OSC
// settings as attributes.
struct recorder {
    // The object header comes first so that a recorder can be passed wherever an object is
    // expected.
    object ob;
    void *obex;
    // Stays 0, no device, until a test sets it; the test of ending devices uses both answers.
    long plugdevice;
    long oscsendudpport;
    symbol *oscprefix;
};

// One log serves all recorders and the patcher settings, so a test can check the order between a
// setter and the notification that follows it.
Log &recorded()
{
    static Log log;
    return log;
}

void deleteallsnapshots(recorder *) { recorded().push_back("deleteallsnapshots"); }
void devalidate_snapshot(recorder *) { recorded().push_back("devalidate_snapshot"); }
long isplugdevice(recorder *x) { return x->plugdevice; }
// An attribute change is recorded with the attribute's name.
vorl_err record_notify(recorder *, symbol *, symbol *message, void *, void *data)
{
    // Gives entries such as "notify attr_modified oscsendmode" or "notify locked_bgcolor with
    // data". The data is read as an attribute only for attr_modified; for other messages it may be
    // anything, so just its presence is noted.
    std::string entry = std::string("notify ") + message->name;
    if (message == _common_symbols->s_attr_modified)
        entry += std::string(" ") + attr_getname(static_cast<_attr *>(data))->name;
    else if (data)
        entry += " with data";
    recorded().push_back(entry);
    return VORL_ERR_NONE;
}

// Built and registered once, on first use, because all recorders share the class.
vorlclass *recorder_class()
{
    static vorlclass *const c = [] {
        vorlclass *k = class_new("notified_test_recorder", nullptr, nullptr, sizeof(recorder), nullptr, 0);
        // Tells the class where the obex pointer sits in the struct.
        class_obexoffset_set(k, offsetof(recorder, obex));
        class_addmethod(k, vorl::as_method(deleteallsnapshots), "deleteallsnapshots", AT_DIRECT, 0);
        class_addmethod(k, vorl::as_method(devalidate_snapshot), "devalidate_snapshot", AT_DIRECT, 0);
        class_addmethod(k, vorl::as_method(isplugdevice), "isplugdevice", AT_DIRECT, 0);
        class_addmethod(k, vorl::as_method(record_notify), "notify", AT_DIRECT, 0);
        // Bound by offset, so a test can write the struct field directly and the patcher can read
        // the same value by attribute name.
        class_addattr(k, static_cast<object *>(attr_offset_new("oscsendudpport", _common_symbols->s_long, 0, nullptr,
                                                               nullptr, offsetof(recorder, oscsendudpport))));
        class_addattr(k, static_cast<object *>(attr_offset_new("oscprefix", _common_symbols->s_symbol, 0, nullptr,
                                                               nullptr, offsetof(recorder, oscprefix))));
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    return c;
}

// Patcher settings that record each time their setter runs ("set <name> <value>").
std::map<std::pair<object *, symbol *>, long> &settings()
{
    // Keyed by object and attribute name, which lets a single getter and setter serve every
    // setting. A setting that was never written reads as 0, the value seen in most expected logs.
    static std::map<std::pair<object *, symbol *>, long> values;
    return values;
}

long get_setting(object *x, object *attr, long *ac, atom **av)
{
    const long value = settings()[{x, attr_getname(reinterpret_cast<_attr *>(attr))}];
    // The caller's array when it gave one, else a new one.
    if (!*ac || !*av)
        *av = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
    // Written into whichever array was chosen above. When it is a new one, the caller has to free
    // it.
    atom_setlong(*av, value);
    *ac = 1;
    return 0;
}

// Logs each run even if the value stays the same, which is how a test notices a setting being set
// again to its own value. An empty list counts as 0.
long set_setting(object *x, object *attr, long ac, atom *av)
{
    symbol *name = attr_getname(reinterpret_cast<_attr *>(attr));
    const long value = ac > 0 ? static_cast<long>(atom_getlong(av)) : 0;
    settings()[{x, name}] = value;
    recorded().push_back("set " + std::string(name->name) + " " + std::to_string(value));
    return 0;
}

class Notified : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        // Cleared after the base set-up, so each test starts with an empty log.
        recorded().clear();
    }
    void TearDown() override
    {
        // The recorders are freed before the logs are emptied, so that anything logged by their
        // ending is dropped too, and before the base fixture is taken down.
        for (object *x : made_)
            object_free(x);
        made_.clear();
        recorded().clear();
        settings().clear();
        ViewsFixture::TearDown();
    }

    // The fixture owns the result and frees it in TearDown. A test must not free it, nor leave it
    // in a place whose owner would free it.
    recorder *make_recorder()
    {
        auto *x = static_cast<recorder *>(object_alloc(recorder_class()));
        made_.push_back(&x->ob);
        return x;
    }

    // Gives the patcher settings of these names, each recording its setter.
    static void add_settings(_jpatcher *p, const std::vector<const char *> &names)
    {
        for (const char *name : names)
            object_addattr(p, static_cast<object *>(attribute_new(name, _common_symbols->s_long, 0,
                                                                   vorl::as_method(get_setting),
                                                                   vorl::as_method(set_setting))));
        // Also drops whatever was logged before the call, so call it before the action whose
        // effects are to be checked.
        recorded().clear();
    }

    // The same attribute object as the application's settings notify with.
    static object *setting_attribute(const char *name)
    {
        // Belongs to no object, so the caller has to free it.
        return static_cast<object *>(attribute_new_long(name, _common_symbols->s_long, 0, 0));
    }

private:
    std::vector<object *> made_;
};

// The new title must cause one run of the prefix mode's setter with the value it already has, 2.
// The send mode is present as well, to show that it is left alone.
TEST_F(Notified, AChangedTitleUpdatesTheFirstViewsCommandsAndTheOscPrefix)
{
    _jpatcher *p = patcher();
    add_settings(p, {"oscprefixmode", "oscsendmode"});
    object_attr_setlong(p, gensym("oscprefixmode"), 2);
    // Drops the entry made by setting the mode to 2 just above; the same text is expected again
    // from the title change.
    recorded().clear();
    add_view(p, "a");
    add_view(p, "b");
    object_attr_setsym(p, gensym("title"), gensym("Mixer"));
    EXPECT_EQ(recorded(), (Log{"set oscprefixmode 2"})) << "set again to its own value";
    EXPECT_EQ(std::count(view_log().begin(), view_log().end(), "a commandupdate"), 1);
    EXPECT_EQ(std::count(view_log().begin(), view_log().end(), "b commandupdate"), 0) << "only the first view";
}

// Sends the notifications with the patcher itself as sender. Only the transparent background
// attribute leads to a bgcolor announcement besides the redraw, and only an attr_modified for the
// name touches the prefix mode.
TEST_F(Notified, ThePatchersOwnNotificationsHaveTheirEffects)
{
    struct Case {
        const char *name;
        symbol *message;
        void *data;
        Log settings;
        Log heard;  // by the one view, once the main queue has run
    };
    const std::vector<Case> cases = {
        {"the transparent background announces the background", gensym("patcherattrchange"),
         gensym("enabletransparentbgwithtitlebar"), {}, {"a patchernotify bgcolor", "a notify redraw"}},
        {"another attribute only redraws", gensym("patcherattrchange"), gensym("fontsize"), {}, {"a notify redraw"}},
        {"a new name sets the prefix mode again", _common_symbols->s_attr_modified, nullptr,
         {"set oscprefixmode 0"}, {}},
        {"other messages do nothing", gensym("somethingelse"), nullptr, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        _jpatcher *p = patcher();
        add_settings(p, {"oscprefixmode"});
        add_view(p, "a");
        // Null in the table means the patcher's own name attribute, which can be looked up only
        // once the patcher exists.
        void *data = c.data ? c.data : object_attr_get(p, _common_symbols->s_name);
        object_method(p, gensym("notify"), _common_symbols->s_nobox, c.message, p, data);
        // The redraw reaches the views through the main queue, so the queue is run before their
        // log is read.
        for (int i = 0; i < 3; ++i)
            sched_dequeue();
        EXPECT_EQ(recorded(), c.settings);
        EXPECT_EQ(view_log(), c.heard);
        recorded().clear();
        view_log().clear();
    }
}

TEST_F(Notified, MpeTuningIsOfferedOnlyWhileThePatchSupportsMpe)
{
    _jpatcher *p = patcher();
    add_settings(p, {"is_mpe", "external_mpe_tuning_enabled"});
    symbol *const tuning = gensym("external_mpe_tuning_enabled");
    // Starting with 0 shows that tuning is disabled even when the setting is given the value it
    // already had; the second 0 shows that it is disabled again after having been enabled.
    for (long mpe : {0L, 1L, 0L}) {
        object_attr_setlong(p, gensym("is_mpe"), mpe);
        EXPECT_EQ(object_attr_getdisabled(p, tuning), mpe ? 0 : 1) << "is_mpe " << mpe;
    }
}

// Each application setting maps to one patcher setting, whose setter runs with its present value,
// 0, before the change is announced. Port and prefix map to the send mode and the prefix mode. The
// parameter default is only announced, and an unrelated name has no effect.
TEST_F(Notified, TheApplicationsOscSettingsReachThePatcher)
{
    struct Case {
        const char *setting;
        Log effects;
    };
    const std::vector<Case> cases = {
        {"oscsendmode", {"set oscsendmode 0", "notify attr_modified oscsendmode"}},
        {"oscsendudpport", {"set oscsendmode 0", "notify attr_modified oscsendmode"}},
        {"oscreceiveudpport", {"set oscreceivemode 0", "notify attr_modified oscreceivemode"}},
        {"oscqueryenable", {"set oscqueryenable 0", "notify attr_modified oscqueryenable"}},
        {"oscprefix", {"set oscprefixmode 0", "notify attr_modified oscprefixmode"}},
        {"oscvaluemode", {"set oscvaluemode 0", "notify attr_modified oscvaluemode"}},
        {"oscuseparamprefix", {"set oscuseparamprefix 0", "notify attr_modified oscuseparamprefix"}},
        {"oscparamenableddefault", {"notify attr_modified oscparamenableddefault"}},
        {"unrelated", {}},
    };
    recorder *application = make_recorder();
    // The application's object is found through a symbol shared by the process. The former binding
    // is restored at the end, because the recorder is freed with the fixture.
    object *const former = static_cast<object *>(_common_symbols->s_vorl->thing);
    _common_symbols->s_vorl->thing = application;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        _jpatcher *p = patcher();
        add_settings(p, {"oscsendmode", "oscreceivemode", "oscqueryenable", "oscprefixmode", "oscvaluemode",
                         "oscuseparamprefix"});
        recorder *client = make_recorder();
        // The client hears the patcher's own notifications; without it only the setter entries
        // would be logged.
        object_attach_byptr(&client->ob, &p->p_ob);
        object *attr = setting_attribute(c.setting);
        jpatcher_notify(p, _common_symbols->s_nobox, _common_symbols->s_attr_modified, application, attr);
        // The same sender and attribute with another message must add nothing to the log compared
        // below.
        jpatcher_notify(p, _common_symbols->s_nobox, gensym("somethingelse"), application, attr);
        EXPECT_EQ(recorded(), c.effects);
        object_detach_byptr(&client->ob, &p->p_ob);
        object_free(attr);
        // Cleared after the detaching and freeing, so nothing from them reaches the next case.
        recorded().clear();
    }
    _common_symbols->s_vorl->thing = former;
}

// When the application reports a changed port, the patcher takes the application's value and makes
// it the default of the class attribute. The default is declared as 30337 here if the class has
// none, and must then read 9000.
TEST_F(Notified, TheApplicationsDestinationBecomesTheDefaultOfEveryPatcher)
{
    vorlclass *const c = vorl::patcher::patcher_class();
    symbol *const port = gensym("oscsendudpport");
    // The class attribute as the patcher's OSC settings declare it, with its default.
    if (!class_attr_get(c, port)) {
        class_addattr(c, static_cast<object *>(attribute_new("oscsendudpport", _common_symbols->s_long, 0,
                                                             vorl::as_method(get_setting),
                                                             vorl::as_method(set_setting))));
        class_attr_addattr_parse(c, "oscsendudpport", "default", _common_symbols->s_long, 0, "30337");
    }
    recorder *application = make_recorder();
    // The value has to come from this field, since the attribute passed to the notification below
    // is a separate one that was never given 9000.
    application->oscsendudpport = 9000;
    object *const former = static_cast<object *>(_common_symbols->s_vorl->thing);
    _common_symbols->s_vorl->thing = application;
    object *attr = setting_attribute("oscsendudpport");
    jpatcher_notify(patcher(), _common_symbols->s_nobox, _common_symbols->s_attr_modified, application, attr);
    object_free(attr);
    _common_symbols->s_vorl->thing = former;
    // A zero count and a null array make the call allocate the array, which is why it is freed at
    // the end.
    long ac = 0;
    atom *av = nullptr;
    ASSERT_EQ(class_attr_attr_getvalueof(c, port, _common_symbols->s_default, &ac, &av), 0);
    ASSERT_EQ(ac, 1);
    EXPECT_EQ(atom_getlong(av), 9000);
    sysmem_freeptr(av);
}

// The data names the patcher the hub belongs to, and the sender is the hub itself. Only a match
// with the notified patcher sets the three modes again, in the order send, receive, query.
TEST_F(Notified, ANewParameterHubOfThePatcherSetsItsOscModesAgain)
{
    _jpatcher *p = patcher();
    add_settings(p, {"oscsendmode", "oscreceivemode", "oscqueryenable"});
    recorder *hub = make_recorder();
    jpatcher_notify(p, _common_symbols->s_nobox, gensym("parameter_hub_added"), hub, patcher());
    EXPECT_TRUE(recorded().empty()) << "a hub of another patcher";
    jpatcher_notify(p, _common_symbols->s_nobox, gensym("parameter_hub_added"), hub, p);
    EXPECT_EQ(recorded(), (Log{"set oscsendmode 0", "set oscreceivemode 0", "set oscqueryenable 0"}));
}

// View a reports its selection. View b is tinted only when it exists, is unlocked and differs from
// a in presentation; each of the later cases breaks one of these conditions.
TEST_F(Notified, AViewsSelectionIsTintedInTheOtherViewsOnly)
{
    struct Case {
        const char *name;
        bool one_view;
        bool other_locked;
        bool same_presentation;
        Log heard;
    };
    const std::vector<Case> cases = {
        {"an unlocked view in the other mode", false, false, false, {"b tinge <object> 0"}},
        {"a patcher with one view ignores it", true, false, false, {}},
        {"a locked view is not tinted", false, true, false, {}},
        {"a view in the same mode is not tinted", false, false, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        _jpatcher *p = patcher();
        recording_view *a = add_view(p, "a");
        a->selection_count = 1;
        a->selection[0] = o(p);
        if (!c.one_view) {
            recording_view *b = add_view(p, "b");
            b->locked = c.other_locked;
            b->presentation = c.same_presentation ? 0 : 1;
        }
        // Clears what adding the views may have logged, leaving only the effects of the
        // notification.
        view_log().clear();
        jpatcher_notify(p, _common_symbols->s_nobox, _common_symbols->s_attr_modified, a,
                        object_attr_get(a, gensym("selectedboxes")));
        EXPECT_EQ(view_log(), c.heard);
    }
}

// A selection change during a drag is kept back until the drag ends and then sent once. Moving
// boxes tints at its start, with 1 as the last figure instead of 0, and fades that tint at its
// end.
TEST_F(Notified, DragsHoldTheTintsBackAndMovesFadeTheirs)
{
    _jpatcher *p = patcher();
    recording_view *a = add_view(p, "a");
    a->selection_count = 1;
    a->selection[0] = o(p);
    recording_view *b = add_view(p, "b");
    b->locked = 0;
    b->presentation = 1;
    // What view b returns from its tint call. The patcher has to keep it, since the later fade
    // must hand back the same 42.
    b->answer = 42;
    view_log().clear();
    const auto tell = [&](const char *message, void *data = nullptr) {
        jpatcher_notify(p, _common_symbols->s_nobox, gensym(message), a, data);
    };
    object *selection = static_cast<object *>(object_attr_get(a, gensym("selectedboxes")));
    tell("startdrag");
    EXPECT_EQ(p->viewdragging, 1);
    jpatcher_notify(p, _common_symbols->s_nobox, _common_symbols->s_attr_modified, a, selection);
    EXPECT_TRUE(view_log().empty()) << "no tint while a drag is in progress";
    tell("enddrag");
    EXPECT_EQ(p->viewdragging, 0);
    EXPECT_EQ(view_log(), (Log{"b tinge <object> 0"}));
    view_log().clear();
    tell("startmoveboxes");
    EXPECT_EQ(view_log(), (Log{"b tinge <object> 1"}));
    // Adds no entry of its own: the log compared after the end of the move holds only the tint and
    // its fade.
    tell("inspectorchange");
    tell("endmoveboxes");
    EXPECT_EQ(view_log(), (Log{"b tinge <object> 1", "b fadetinge 42"}));
    // The first end used up the stored tint, so a second end finds nothing to fade and the log
    // stays at two entries.
    tell("endmoveboxes");
    EXPECT_EQ(view_log().size(), 2u) << "each tint fades once";
}

// The endings are only simulated: the recorders stay alive until TearDown. The patcher must drop
// its reference when the sender is the project it holds, or when the sender answers that it is a
// device.
TEST_F(Notified, TheEndOfAProjectOrDeviceIsForgotten)
{
    _jpatcher *p = patcher();
    recorder *project = make_recorder();
    object_attr_setobj(p, gensym("project"), &project->ob);
    ASSERT_EQ(p->project, &project->ob);
    jpatcher_notify(p, _common_symbols->s_nobox, _common_symbols->s_free, make_recorder(), nullptr);
    EXPECT_EQ(p->project, &project->ob) << "another object ending";
    jpatcher_notify(p, _common_symbols->s_nobox, _common_symbols->s_free, project, nullptr);
    EXPECT_EQ(p->project, nullptr);

    symbol *const key = gensym("##plugdevice##");
    recorder *device = make_recorder();
    // Stored as not owned because the fixture frees the device; an owning entry would free it as
    // well.
    object_obex_storeflags(p, key, &device->ob, HASHTAB_FLAG_NOT_OWNED);
    object *found = nullptr;
    jpatcher_notify(p, _common_symbols->s_nobox, _common_symbols->s_free, device, nullptr);
    // A result of 0 means the entry is still there. The sender is the stored object, but it
    // answers 0 to isplugdevice, so the entry is kept.
    EXPECT_EQ(object_obex_lookup(p, key, &found), 0) << "an object that is no device";
    device->plugdevice = 1;
    jpatcher_notify(p, _common_symbols->s_nobox, _common_symbols->s_free, device, nullptr);
    EXPECT_NE(object_obex_lookup(p, key, &found), 0);
}

TEST_F(Notified, AChangedParameterValueInvalidatesTheCurrentSnapshot)
{
    _jpatcher *p = patcher();
    ASSERT_EQ(p->snapshots, nullptr) << "no snapshot list class in these tests";
    p->snapshots = &make_recorder()->ob;
    // The data is a plain number carried in the pointer. Three notifications are sent and a single
    // entry is expected, so the number decides whether the snapshot is invalidated.
    for (long data : {0L, 2L, 1L})
        jpatcher_notify(p, _common_symbols->s_nobox, gensym("param_valuechanged"), nullptr,
                        reinterpret_cast<void *>(data));
    EXPECT_EQ(recorded(), (Log{"devalidate_snapshot"}));
    // The patcher frees its snapshot list when it ends and the fixture frees this recorder, so the
    // pointer must be taken out to avoid freeing it twice.
    p->snapshots = nullptr;
}

// Both conditions are needed: Untitled2 without a file name deletes the snapshots, while the same
// name with a file, or another or empty name without one, does not.
TEST_F(Notified, FreeingAnUnsavedUntitledPatcherDeletesItsSnapshots)
{
    struct Case {
        const char *name;
        const char *filename;
        bool deleted;
    };
    const std::vector<Case> cases = {
        {"Untitled2", "", true},
        {"Untitled2", "mine.vorlpat", false},
        {"Mine", "", false},
        {"", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.filename);
        std::string text = R"({"patcher":{"boxes":[]}})";
        // Loaded directly instead of through the fixture, because freeing the patcher is the step
        // under test and the test does it itself.
        object *made = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
        auto *p = reinterpret_cast<_jpatcher *>(made);
        // Written straight into the fields, past the attribute setters, so that no setter runs
        // before the patcher is freed.
        p->name = gensym(c.name);
        p->filename = gensym(c.filename);
        // The patcher frees its snapshot list itself.
        p->snapshots = static_cast<object *>(object_alloc(recorder_class()));
        object_free(made);
        EXPECT_EQ(recorded(), c.deleted ? Log{"deleteallsnapshots"} : Log{});
        recorded().clear();
    }
}

TEST_F(Notified, RefreshReachesTheViewsLater)
{
    _jpatcher *p = patcher();
    add_view(p, "a");
    object_method(p, gensym("refresh"));
    // Still empty straight after the message: the refresh is queued and reaches the view only once
    // the queue runs.
    EXPECT_TRUE(view_log().empty());
    for (int i = 0; i < 3; ++i)
        sched_dequeue();
    EXPECT_EQ(view_log(), (Log{"a notify refresh"}));
}

// Missing green and blue become 0 and a missing alpha becomes 1, so 0.5 and 1 give 0.5, 1, 0, 1. A
// fifth number is ignored. Both the views and the attached clients are told.
TEST_F(Notified, TheLockedBackgroundTakesOneToFourNumbersAndIsAnnounced)
{
    struct Case {
        std::vector<atom> atoms;
        std::vector<double> colour;
    };
    const std::vector<Case> cases = {
        {{l(1)}, {1, 0, 0, 1}},
        {{f(0.5), l(1)}, {0.5, 1, 0, 1}},
        {{l(1), l(1), l(1), l(0)}, {1, 1, 1, 0}},
        {{l(0), l(1), l(0), l(1), l(9)}, {0, 1, 0, 1}},
    };
    for (const Case &c : cases) {
        _jpatcher *p = patcher();
        add_view(p, "a");
        recorder *client = make_recorder();
        object_attach_byptr(&client->ob, &p->p_ob);
        std::vector<atom> atoms = c.atoms;
        object_attr_setvalueof(p, gensym("locked_bgcolor"), static_cast<long>(atoms.size()), atoms.data());
        const t_jrgba k = p->locked_bgcolor;
        EXPECT_EQ((std::vector<double>{k.red, k.green, k.blue, k.alpha}), c.colour);
        EXPECT_EQ(view_log(), (Log{"a patchernotify locked_bgcolor"}));
        // Searches the log instead of comparing all of it, since setting an attribute may bring
        // the client other notifications too.
        EXPECT_NE(std::find(recorded().begin(), recorded().end(), "notify locked_bgcolor with data"), recorded().end());
        object_detach_byptr(&client->ob, &p->p_ob);
        view_log().clear();
        recorded().clear();
    }
    _jpatcher *p = patcher();
    const t_jrgba before = p->locked_bgcolor;
    // An empty list is refused with a non-zero result, and the colour keeps its former value.
    EXPECT_NE(jpatcher_attrsetlockedbgcolor(p, nullptr, 0, nullptr), 0) << "nothing to set";
    EXPECT_EQ(p->locked_bgcolor.red, before.red);
}

// Unlike the locked background, which is announced under its own name, this one reaches the views
// as a change of bgcolor. The setter is called directly, with null for the attribute.
TEST_F(Notified, TheEditingBackgroundIsAColourAndAnnouncesTheBackground)
{
    _jpatcher *p = patcher();
    add_view(p, "a");
    atom colour[] = {f(0.2), l(0), l(1), l(1)};
    EXPECT_EQ(jpatcher_attrseteditingbgcolor(p, nullptr, 4, colour), 0);
    EXPECT_DOUBLE_EQ(p->editing_bgcolor.red, 0.2);
    EXPECT_DOUBLE_EQ(p->editing_bgcolor.blue, 1.0);
    EXPECT_EQ(view_log(), (Log{"a patchernotify bgcolor"}));
}

// Two cords, A to B and B to C, and a single view give exactly two entries.
TEST_F(Notified, UpdatingTheLinesTellsTheViewsOfEveryCord)
{
    _jpatcher *p = patcher(R"({"patcher":{"boxes":[
        {"box":{"id":"A","vorlclass":"newobj","text":"nosuch","patching_rect":[0,0,60,22]}},
        {"box":{"id":"B","vorlclass":"newobj","text":"nosuch","patching_rect":[0,40,60,22]}},
        {"box":{"id":"C","vorlclass":"newobj","text":"nosuch","patching_rect":[0,80,60,22]}}],
        "lines":[{"patchline":{"source":["A",0],"destination":["B",0]}},
                 {"patchline":{"source":["B",0],"destination":["C",0]}}]}})");
    ASSERT_NE(p, nullptr);
    add_view(p, "a");
    jpatcher_updatelines(p);
    EXPECT_EQ(view_log(), (Log{"a linenotify linechanged", "a linenotify linechanged"}));
}

// C comes first because it has no cord: its update must leave the count at 0, so the log needs no
// clearing before B. B has one cord, and at least one entry is asked for, leaving room for the
// cord to be reported more than once.
TEST_F(Notified, ObjectBoxesFollowTheTallBoxSettingWithTheirCords)
{
    _jpatcher *p = patcher(R"({"patcher":{"boxes":[
        {"box":{"id":"A","vorlclass":"newobj","text":"nosuch","patching_rect":[0,0,60,22]}},
        {"box":{"id":"B","vorlclass":"newobj","text":"nosuch","patching_rect":[0,40,60,22]}},
        {"box":{"id":"C","vorlclass":"newobj","text":"nosuch","patching_rect":[0,80,60,22]}}],
        "lines":[{"patchline":{"source":["A",0],"destination":["B",0]}}]}})");
    ASSERT_NE(p, nullptr);
    add_view(p, "a");
    jpatcher_updatetallnewobj(jpatcher_getboxfromid(p, gensym("C")), p);
    EXPECT_EQ(std::count(view_log().begin(), view_log().end(), "a linenotify linechanged"), 0) << "C has no cords";
    jpatcher_updatetallnewobj(jpatcher_getboxfromid(p, gensym("B")), p);
    EXPECT_GE(std::count(view_log().begin(), view_log().end(), "a linenotify linechanged"), 1);
}

}  // namespace
}  // namespace vorl::test

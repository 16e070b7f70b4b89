// A view's badges and progress bars over its window's toolbar icons, each read from its source at the
// paint (console marks, package updates, the file database, the view's owner, the plug-in scan), the
// caption text it adds, the built-in mappings and search tabs of its drawer, and the frame a view
// without one of its own answers.
#include <gtest/gtest.h>

#include <juce_graphics/juce_graphics.h>

#include <string>

#include "files/interface/interface_vorldb.h"
#include "files/interface/interface_vorlpatcher.h"
#include "kernel/base/method_cast.h"
#include "parameters/hub/param_hub.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_badges.h"
#include "views/patcherview/patcherview_commands.h"
#include "views/patcherview/patcherview_extensions.h"
#include "views/frame/patcherframecomponent.h"
#include "views/support/canvas_fixture.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// The fixture builds a second view on the canvas's patcher and installs one Source object as that
// view's owner, as its window holder and as the thing bound to s_vorl, with two fakes behind the
// database and package interfaces. A test sets a plain field in one of these and then sends the
// view a message, either painting into an offscreen image or asking for a caption, so the new
// value has to show at the next call. Paint results are judged by single pixels. SetUp changes
// process-wide state, which TearDown has to undo before the next test.
struct FakeDatabase : interface_vorldb {
    long build_progress() override { return progress; }
    // With -1 "dbstatus" has neither bar nor caption, while 0 is already a real percentage and
    // gives "0% Complete".
    long progress = -1;
};

struct FakePackages : interface_vorlpatcher {
    long package_hasupdates() override { return updates; }
    long updates = 0;
};

// An owner, the global object and a window holder in one: it answers the percentages the badges ask
// for, "getwind" with itself and "hasgrow" 1, so that the drawer's tabs can be enabled, and "assoc" with
// the window's first view.
struct Source {
    // The object header has to stay first: object_alloc's result is cast to Source, and &ob is
    // handed out wherever a plain object pointer is wanted.
    object ob;
    long hasgrow;
    object *assoc;  // the window's first view
    // Percentages; the fixture starts all three at -1, which draws no bar.
    long status, remote, scan;
};

long source_status(Source *x) { return x->status; }
long source_remote(Source *x) { return x->remote; }
long source_scan(Source *x) { return x->scan; }
object *source_getwind(Source *x) { return &x->ob; }

// The static local runs the lambda once, so the class is made and registered a single time however
// many tests ask for it, and later calls return the same pointer.
vorlclass *source_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("badgetestsource", nullptr, nullptr, sizeof(Source), nullptr, 0);
        // The methods are looked up by these names, so a changed string would leave its percentage
        // unanswered.
        class_addmethod(made, vorl::as_method(source_status), "getstatuspercent", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(source_remote), "getremotetargetpercent", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(source_scan), "vstscan_getprogress", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(source_getwind), "getwind", AT_DIRECT, 0);
        // Both attributes read the struct at a fixed offset, so a test changes the answer by plain
        // assignment, as with source->hasgrow = 0, and the field's type must match the one
        // declared here.
        class_addattr(made, static_cast<object *>(attr_offset_new("hasgrow", _common_symbols->s_long, 0, nullptr,
                                                                   nullptr, offsetof(Source, hasgrow))));
        class_addattr(made, static_cast<object *>(attr_offset_new("assoc", _common_symbols->s_object, 0, nullptr,
                                                                   nullptr, offsetof(Source, assoc))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

class PatcherviewBadges : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        open({{20, 20, 60, 22}}, 200, 100);
        atom a;
        atom_setobj(&a, patcher);
        // Made through the class registry with the patcher as its one argument, this view gets a
        // frame component of its own, unlike the canvas's view, which the last test uses for that
        // reason.
        framed = reinterpret_cast<_patcherview *>(
            object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 1, &a));
        ASSERT_NE(framed, nullptr);
        ASSERT_NE(framed->framecomponent, nullptr);
        source = static_cast<Source *>(object_alloc(source_class()));
        source->hasgrow = 1;
        source->assoc = nullptr;
        source->status = source->remote = source->scan = -1;
        framed->owner = &source->ob;
        framed->holder = &source->ob;
        // The symbol is shared by the whole process, so the object it held is kept for TearDown to
        // put back.
        global = _common_symbols->s_vorl->thing;
        _common_symbols->s_vorl->thing = source;
        set_vorldb_interface(&database);
        vorlpatcher_set_interface(&packages);
    }
    void TearDown() override
    {
        // Both fakes are members of the fixture, so the interfaces must let go of them before it
        // is destroyed.
        vorlpatcher_set_interface(nullptr);
        set_vorldb_interface(nullptr);
        _common_symbols->s_vorl->thing = global;
        // gtest runs TearDown even after a failed ASSERT in SetUp, so either pointer may still be
        // null here.
        if (framed) {
            // The view is detached first and freed before the Source, so its own freeing cannot
            // reach the Source through either pointer.
            framed->owner = framed->holder = nullptr;
            object_free(framed);
        }
        if (source)
            object_free(source);
        // The drawer slides on the toolkit's one animator, whose timer no test runs: ended here, or the
        // canvases of later tests would hold their bounds updates for an animation that never ends.
        juce::Desktop::getInstance().getAnimator().cancelAllAnimations(true);
        Canvas::TearDown();
    }
    // The icon (40 × 40) with what the view paints over it, or with the paint flag off.
    juce::Image paintOver(const char *command, long paint = 1)
    {
        // The last argument clears the image to transparent, so a pixel with any alpha was painted
        // by the view.
        juce::Image icon(juce::Image::ARGB, 40, 40, true);
        juce::Graphics g(icon);
        // object_method passes its arguments untyped, so the paint flag and the two sizes travel
        // as pointer-sized values.
        object_method(&framed->ob, gensym("paintovericon"), gensym(command), reinterpret_cast<void *>(paint), nullptr,
                      &g, reinterpret_cast<void *>(40L), reinterpret_cast<void *>(40L));
        return icon;
    }
    std::string caption(const char *command)
    {
        // A view with nothing to add leaves this null, which reads as "(none)". Otherwise the
        // string object belongs to the caller, who copies its text before freeing it.
        object *said = nullptr;
        object_method(&framed->ob, gensym("gettoolbarcaptioninfo"), gensym(command), &said);
        const std::string text = said ? string_getptr(reinterpret_cast<_string *>(said)) : "(none)";
        if (said)
            object_free(said);
        return text;
    }
    // Sends the notification a console would. In these tests 1, -1 and -2 each raise the badge in
    // a different colour, and 0 marks the console as read and takes it away.
    void consoleReport(long data)
    {
        object_method(&framed->ob, gensym("notify"), _common_symbols->s_nobox, gensym("vorlwindow_updated"), nullptr,
                      reinterpret_cast<void *>(data));
    }

    _patcherview *framed = nullptr;
    Source *source = nullptr;
    void *global = nullptr;
    FakeDatabase database;
    FakePackages packages;
};

// Where a badge and the bars lie on a 40 × 40 icon.
const juce::Point<int> kBadge{30, 10}, kFullBar{5, 30}, kUpperBar{5, 18};

TEST_F(PatcherviewBadges, EachIconShowsItsBadgeOrBarOnlyWhileItsSourceHasSomethingToShow)
{
    auto shown = [](const juce::Image &icon, juce::Point<int> at) { return icon.getPixelAt(at.x, at.y).getAlpha() > 0; };
    EXPECT_FALSE(shown(paintOver("packagemanager"), kBadge)) << "no updates";
    packages.updates = 1;
    // Comparing the exact colour also catches a badge painted in the wrong theme colour, which a
    // test of alpha would miss.
    EXPECT_EQ(paintOver("packagemanager").getPixelAt(kBadge.x, kBadge.y),
              vorl::views::theme_colour("toolbar_enabled_on"));
    EXPECT_FALSE(shown(paintOver("packagemanager", 0), kBadge)) << "the paint flag off paints nothing";

    struct Case {
        const char *command;
        long *source;
        long value;
        juce::Point<int> at;
        bool bar;
    };
    // The edges differ by source: a remote build at 0 already has its bar, while a scan has one at
    // 10 but none at 99. At 0 percent a filled length would be 0 pixels, yet the pixel at x 5 must
    // be painted, so the rows test that a bar is there, not how far it is filled.
    const Case cases[] = {
        {"dbstatus", &database.progress, -1, kUpperBar, false},
        {"dbstatus", &database.progress, 50, kUpperBar, true},
        {"noltstatus", &source->status, -1, kFullBar, false},
        {"noltstatus", &source->status, 30, kFullBar, true},
        {"noltremotebuild", &source->remote, 0, kFullBar, true},
        {"browser_plugin", &source->scan, 10, kFullBar, true},
        {"browser_plugin", &source->scan, 99, kFullBar, false},
        {"browser_plugin", &source->scan, -1, kFullBar, false},
    };
    for (const Case &c : cases) {
        *c.source = c.value;
        EXPECT_EQ(shown(paintOver(c.command), c.at), c.bar) << c.command << " at " << c.value;
    }
    // The table found y 18 painted at this same value; here y 30 must stay clear.
    database.progress = 50;
    EXPECT_FALSE(shown(paintOver("dbstatus"), kFullBar)) << "the database's bar lies in the icon's upper part";
    EXPECT_FALSE(shown(paintOver("newobject"), kFullBar)) << "other icons get nothing";
}

TEST_F(PatcherviewBadges, TheConsoleBadgeIsColouredByWhatCameAndGoesWhileTheConsoleTabShows)
{
    using vorl::views::theme_colour;
    ASSERT_TRUE(theme_colour("toolbar_badge") != theme_colour("vorlwindow_warningtext") &&
                theme_colour("toolbar_badge") != theme_colour("toolbar_enabled_off") &&
                theme_colour("toolbar_enabled_off").getAlpha() > 0)
        << "the three colours tell the reports apart";
    EXPECT_EQ(paintOver("openvorlwindowsidebar").getPixelAt(kBadge.x, kBadge.y).getAlpha(), 0) << "nothing new";
    EXPECT_EQ(caption("openvorlwindowsidebar"), "(none)");
    struct Case {
        long report;
        const char *colour;
    };
    // No 0 is sent between the rows, so each report must also replace the colour of the one before
    // it: -1 takes over from 1, and -2 from -1.
    for (const Case c : {Case{1, "toolbar_enabled_off"}, Case{-1, "toolbar_badge"}, Case{-2, "vorlwindow_warningtext"}}) {
        consoleReport(c.report);
        EXPECT_EQ(paintOver("openvorlwindowsidebar").getPixelAt(kBadge.x, kBadge.y), theme_colour(c.colour))
            << c.report;
        EXPECT_EQ(caption("openvorlwindowsidebar"), gensym_tr("New Messages")->name);
    }
    source->hasgrow = 0;
    EXPECT_EQ(paintOver("openvorlwindowsidebar").getPixelAt(kBadge.x, kBadge.y).getAlpha(), 0)
        << "no badge for a console tab that cannot be shown";
    // The last report, -2, is still unread, so with growing allowed again only the 0 sent next can
    // account for the missing badge.
    source->hasgrow = 1;
    consoleReport(0);
    EXPECT_EQ(paintOver("openvorlwindowsidebar").getPixelAt(kBadge.x, kBadge.y).getAlpha(), 0) << "read";
}

TEST_F(PatcherviewBadges, TheDatabaseCaptionCountsItsProgressAndOthersAddNothing)
{
    EXPECT_EQ(caption("dbstatus"), "(none)");
    database.progress = 0;
    EXPECT_EQ(caption("dbstatus"), "0% Complete");
    database.progress = 42;
    EXPECT_EQ(caption("dbstatus"), "42% Complete");
    EXPECT_EQ(caption("noltstatus"), "(none)");
}

TEST_F(PatcherviewBadges, MappingsAreOfferedOnlyWithAParameterHubAndBothTabsToggleTheDrawer)
{
    symbol *const mappings = gensym("showmappings"), *const search = gensym("showsidebarsearch");
    EXPECT_EQ(object_commandenabled(&framed->ob, mappings), 0) << "no parameter hub";
    EXPECT_EQ(object_commandenabled(&framed->ob, search), 1);
    // The 1 asks for the hub to be made where the patcher has none, which is what turns the
    // command from 0 to 1.
    ASSERT_NE(parameter_get_hub_for_patcher(patcher, 1), nullptr);
    EXPECT_EQ(object_commandenabled(&framed->ob, mappings), 1);

    juce::Component tool;
    framed->framecomponent->openDrawer(&tool);
    ASSERT_TRUE(framed->framecomponent->isDrawerOpen());
    // Both commands below are judged against this tab. Search names another one and leaves the
    // drawer open; mappings names this one and closes it. The name is the translated one, as the
    // drawer knows its tabs by it.
    object_attr_setsym(framed->drawercontroller, gensym("activeviewname"), gensym_tr("Mappings"));
    atom result{};
    vorl::views::patcherview_command(framed, search, 0, nullptr, &result);
    EXPECT_TRUE(framed->framecomponent->isDrawerOpen()) << "the search tab does not close another tab";
    vorl::views::patcherview_command(framed, mappings, 0, nullptr, &result);
    EXPECT_FALSE(framed->framecomponent->isDrawerOpen()) << "the mappings tab closes itself";

    // The hub still exists, so hasgrow alone takes the mappings command from 1 back to 0.
    source->hasgrow = 0;
    EXPECT_EQ(object_commandenabled(&framed->ob, mappings), 0) << "a window that cannot grow has no drawer";
    EXPECT_EQ(object_commandenabled(&framed->ob, search), 0);
}

TEST_F(PatcherviewBadges, AViewWithoutAFrameOfItsOwnAnswersItsWindowsFrame)
{
    auto frameOf = [](object *v) { return static_cast<void *>(object_attr_getobj(v, gensym("patcherframe"))); };
    auto *plain = reinterpret_cast<_patcherview *>(view);
    ASSERT_EQ(plain->framecomponent, nullptr);
    EXPECT_EQ(frameOf(view), nullptr) << "no window";
    EXPECT_EQ(frameOf(&framed->ob), framed->framecomponent) << "its own";
    // A second Source plays the window of the frameless view. The answer then goes from the view
    // to its holder, to the holder's assoc, and to that view's frame.
    auto *window = static_cast<Source *>(object_alloc(source_class()));
    window->assoc = &framed->ob;
    plain->holder = &window->ob;
    EXPECT_EQ(frameOf(view), framed->framecomponent) << "the window's first view's";
    // Cleared before the window is freed, or the canvas's view would keep a pointer to a dead
    // object.
    plain->holder = nullptr;
    object_free(window);
}

}  // namespace
}  // namespace vorl::test

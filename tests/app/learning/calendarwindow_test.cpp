// The calendar popup on the program's own display, as a user meets it: the calendar button of a patcher
// window's toolbar opens it beside the window and a second click closes it; a change of the owner's
// lock closes it, and so does a click outside it; it shows the month grid (drawn as its reference
// picture) or the stream, as last chosen; the day menu of a day with a completed lesson lists it under
// "Completed Lessons", and a choice opens the file. A lesson shown opens its work patcher in a window,
// the patcher naming its lesson. The window's "Save As Template..." opens the popup beside it in which
// a name typed, "Make Default" ticked and "Save" clicked write the patcher into the user's templates.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/recent_items.h"
#include "app/learning/calendar.h"
#include "app/learning/calendar_fixture.h"
#include "app/learning/calendarwindow.h"
#include "app/learning/interface_calendar_impl.h"
#include "app/learning/lesson.h"
#include "app/learning/saveastemplatewindow.h"
#include "desktop/menus/toolbar.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "patcher/prototypes/jpatcher_templates.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/reference_picture.h"
#include "support/graphics/window_manager.h"
#include "support/platform/state_home.h"
#include "support/views/shown_toolkit.h"
#include "views/calendar/calendargrid.h"
#include "views/calendarstream/calendarstream.h"
#include "views/calendarstream/calendarstream_component.h"
#include "views/clickscreen/clickscreen.h"
#include "views/controls/toolbar_calendar.h"
#include "views/frame/patcherframecomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/popover/jpopupholder.h"
#include "views/popover/popup_holder_component.h"
#include "views/svgbutton/svg_button_component.h"
#include "views/svgbutton/svgcolor.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "views/windows/jwind.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jpopupmenu.h"
#include "vorl/loader.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Puts up an owner patcher window whose right toolbar holds the calendar button. Tests either
// press that button or call the calendarwindow functions with the owner's view, by which a popup
// is looked up.
class CalendarPopup : public CalendarRun {
protected:
    void SetUp() override
    {
        CalendarRun::SetUp();
        // The classes are registered before the owner patcher is loaded and a popup is built,
        // since toolbars and patchers make their parts by class name.
        shown_patchers_up();
        svgcolor_initclass();
        jpopupholder_initclass();
        calendargrid_initclass();
        calendarstream_initclass();
        toolbarcalendar_initclass();
        jmenu_init();
        previousTable = set_calendar_interface(&app::calendar_interface());
        // Until this call the calendar records nothing, and the tests below count on their events.
        recent_init();
        openbox.emplace(folder->path());
        ASSERT_TRUE(openbox->ready());
        // The owner's right toolbar holds the calendar button.
        static const bool defined = [] {
            // Control, toolbar and group are defined once for the program, because the definitions
            // outlast a single test. The names form a chain: the owner's "toolbarid" names the
            // group, the group names the right toolbar, and that toolbar lists the control's id.
            _dictionary *d = dictionary_new();
            dictionary_appendsym(d, gensym("id"), gensym("calendarpopuptest"));
            dictionary_appendsym(d, gensym("label"), gensym("Calendar"));
            dictionary_appendsym(d, gensym("classname"), gensym("toolbarcalendar"));
            dictionary_appendlong(d, gensym("length"), 40);
            dictionary_appendlong(d, gensym("minlength"), 40);
            jcontrol_fromdictionary(d);
            // The dictionary stays the caller's after the control is made from it, so it is freed
            // here.
            object_free(d);
            atom entry;
            atom_setsym(&entry, gensym("calendarpopuptest"));
            jtoolbar_new(gensym("calendarpopuptest_right"), 1, &entry);
            jtoolbargroup_new(gensym("calendarpopuptest"), nullptr, nullptr, nullptr, gensym("calendarpopuptest_right"));
            return true;
        }();
        (void)defined;
        const std::string json = R"({"patcher": {"rect": [200.0, 150.0, 500.0, 400.0], "toolbarid": "calendarpopuptest",)"
                                 R"( "boxes": []}})";
        ownerPatcher = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
        ASSERT_NE(ownerPatcher, nullptr);
        // This opens the window. The view and its frame are looked up only afterwards, and the
        // toolbar is reached through the frame.
        object_method(ownerPatcher, gensym("vis"));
        ownerView = reinterpret_cast<_patcherview *>(jpatcher_get_firstview(ownerPatcher));
        ASSERT_NE(ownerView, nullptr);
        ASSERT_NE(ownerView->framecomponent, nullptr);
        // Index 3 is the right toolbar, the one the group above fills in its last argument.
        const views::PatcherToolbarComponent &right = ownerView->framecomponent->getToolbar(3);
        // Takes the first item whose control is a calendar button; items of other kinds fail one
        // of the casts and are passed over.
        for (int i = 0; i < right.getNumItems() && !button; ++i)
            if (auto *item = dynamic_cast<views::PatcherToolbarItemComponent *>(right.getItemComponent(i)))
                button = dynamic_cast<views::ToolbarCalendarComponent *>(item->getControlComponent());
        ASSERT_NE(button, nullptr) << "the owner's right toolbar shows the calendar";
        ASSERT_TRUE(settle_until([&] { return button->isShowing(); }, 30));
    }
    void TearDown() override
    {
        // An open popup is closed while its owner still lives. A test that has freed the owner
        // itself must set ownerView to null, or this line would read freed memory.
        if (ownerView && calendarwindow_open(&ownerView->ob))
            calendarwindow_toggle(&ownerView->ob);
        if (ownerPatcher)
            object_free(std::exchange(ownerPatcher, nullptr));
        // The condition is never true, so this simply runs the message loop for the whole time and
        // lets windows that are closing finish before the interface table is put back.
        settle_until([] { return false; }, 1);
        set_calendar_interface(previousTable);
        openbox.reset();
        CalendarRun::TearDown();
    }
    // The calendar's toolbar item enabled, as the owner window's activation enables it: whether the
    // window manager of the test's display hands the activation over in time is not what is tested.
    bool activate()
    {
        // The button sits inside a toolbar item, and enabling the item is what enables the button;
        // the wait covers the time until the change reaches it.
        auto *item = dynamic_cast<views::PatcherToolbarItemComponent *>(button->getParentComponent());
        if (!item)
            return false;
        item->setEnabled(true);
        return settle_until([&] { return button->isEnabled(); }, 5);
    }
    void click()
    {
        // The event is built by hand and given to the button directly, so neither the real pointer
        // nor the stacking of windows matters. The press alone is enough, as the button acts on
        // mouse down.
        const juce::Point<float> centre = button->getLocalBounds().getCentre().toFloat();
        button->mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), centre, {}, 0, 0, 0, 0, 0,
                                           button, button, juce::Time::getCurrentTime(), centre,
                                           juce::Time::getCurrentTime(), 1, false));
    }
    // Null while no popup is open for this owner.
    object *popup() const { return calendarwindow_of(&ownerView->ob); }
    // The popover holding the popup's view, once it shows.
    views::JPopupHolderComponent *shownPopover() const
    {
        // JUCE keeps the frontmost desktop component last, so the search runs from front to back.
        // A popover that is still on the desktop but no longer showing does not count.
        for (int i = juce::Desktop::getInstance().getNumComponents(); --i >= 0;)
            if (auto *p = dynamic_cast<views::JPopupHolderComponent *>(juce::Desktop::getInstance().getComponent(i)))
                if (p->isShowing())
                    return p;
        return nullptr;
    }

    std::optional<WindowManager> openbox;
    interface_calendar *previousTable = nullptr;
    object *ownerPatcher = nullptr;
    // Belongs to the owner patcher, as does the button below; neither pointer may be used once
    // that patcher is freed.
    _patcherview *ownerView = nullptr;
    views::ToolbarCalendarComponent *button = nullptr;
};

TEST_F(CalendarPopup, TheButtonOpensItAndASecondClickClosesIt)
{
    ASSERT_TRUE(activate()) << "the owner window is active";
    EXPECT_EQ(calendarwindow_isshowing(&ownerView->ob), 0);
    click();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(calendarwindow_isshowing(&ownerView->ob), 1);
    // The popup object exists as soon as the click returns, but its popover comes on screen only
    // through the message loop, hence the wait. Closing works the same way: popup() is null at
    // once and the popover goes a little later.
    ASSERT_TRUE(settle_until([&] { return shownPopover() != nullptr; }));
    views::JPopupHolderComponent *popover = shownPopover();
    const juce::Rectangle<int> owner = ownerView->framecomponent->getScreenBounds();
    EXPECT_TRUE(owner.intersects(popover->getScreenBounds())) << "beside its owner, at its top right";
    click();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(calendarwindow_isshowing(&ownerView->ob), 0);
    EXPECT_TRUE(settle_until([&] { return shownPopover() == nullptr; }));
}

TEST_F(CalendarPopup, ALockChangeOrAClickOutsideClosesIt)
{
    // Locking and unlocking are both changes, so both must close the popup. Each round shows a new
    // one because the round before closed it.
    for (long locked : {1L, 0L}) {
        ASSERT_EQ(calendarwindow_show(&ownerView->ob), 1);
        ASSERT_NE(popup(), nullptr);
        object_attr_setlong(&ownerView->ob, gensym("locked"), locked);
        EXPECT_EQ(popup(), nullptr) << locked;
    }
    // A press on the owner window outside the popup lands on the click screen laid over it, below the
    // toolbars, which stay uncovered.
    ASSERT_EQ(calendarwindow_show(&ownerView->ob), 1);
    views::PatcherFrameClickScreenComponent *screen = ownerView->framecomponent->getClickScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
    // Were the toolbars covered, a second press on the calendar button would land on the click
    // screen and never reach the button.
    EXPECT_FALSE(screen->getBounds().intersects(ownerView->framecomponent->getToolbar(3).getBounds()));
    const juce::Point<float> inside = screen->getLocalBounds().getCentre().toFloat();
    screen->mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), inside, {}, 0, 0, 0, 0, 0,
                                       screen, screen, juce::Time::getCurrentTime(), inside,
                                       juce::Time::getCurrentTime(), 1, false));
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(ownerView->framecomponent->getClickScreen(), nullptr) << "taken away with the popup";
}

TEST_F(CalendarPopup, FreeingTheOwnerWindowClosesIt)
{
    // Kept for the lookups after the owner is freed. From then on the address serves only as a key
    // and must not be followed.
    object *owner = &ownerView->ob;
    ASSERT_EQ(calendarwindow_show(owner), 1);
    ASSERT_TRUE(settle_until([&] { return shownPopover() != nullptr; }));
    object_free(std::exchange(ownerPatcher, nullptr));
    // Set to null so that TearDown does not ask for a popup of a view that no longer exists.
    ownerView = nullptr;
    EXPECT_EQ(calendarwindow_of(owner), nullptr);
    EXPECT_EQ(calendarwindow_isshowing(owner), 0);
    EXPECT_TRUE(settle_until([&] { return shownPopover() == nullptr; }));
}

TEST_F(CalendarPopup, ItShowsTheGridOrTheStreamAsLastChosen)
{
    const std::string lesson = file("grid.vorllesson");
    // One completed lesson today and the same lesson opened two days ago give the grid two marked
    // days of different state, and the stream two sections.
    calendar_addevent(lesson.c_str(), "Grid", gensym("lesson"), gensym("completed_lesson"));
    move_days(-2);
    calendar_addevent(lesson.c_str(), "Grid", gensym("lesson"), gensym("lesson"));
    move_days(2);
    ASSERT_EQ(calendarwindow_show(&ownerView->ob), 1);
    ASSERT_TRUE(settle_until([&] { return shownPopover() != nullptr; }));
    juce::Component *canvas = shownPopover()->getPatcherComponent();
    ASSERT_NE(canvas, nullptr);
    // Gives the popup time to finish its layout and drawing before the picture is taken.
    settle_until([] { return false; }, 1);
    const juce::Image picture = canvas->createComponentSnapshot(canvas->getLocalBounds());
    // When wrote_reference answers true there is nothing to compare, so the check is left out.
    if (!wrote_reference(picture, "app/learning/calendar_grid.png"))
        expect_like_reference(picture, "app/learning/calendar_grid.png", 40, "calendar_grid_actual.png");

    // The right click screen chooses the stream, which the next popup shows too; the left one the grid.
    auto *window = reinterpret_cast<t_calendarwindow *>(popup());
    auto hidden = [](object *box) { return object_attr_getlong(box, _common_symbols->s_hidden); };
    EXPECT_EQ(calendarwindow_viewtype(), 0);
    // The grid and the stream both exist in every popup, one of them hidden: view type 0 hides the
    // stream and 1 hides the grid.
    EXPECT_EQ(std::pair(hidden(window->grid), hidden(window->stream)), std::pair(0L, 1L));
    // The click is given straight to the click screen's own handler, with the popup's view and a
    // point inside it, without a mouse event.
    clickscreen_mousedown(reinterpret_cast<t_clickscreen *>(window->rightscreen), window->popup.view, {10, 10}, 0);
    EXPECT_EQ(calendarwindow_viewtype(), 1);
    EXPECT_EQ(std::pair(hidden(window->grid), hidden(window->stream)), std::pair(1L, 0L));
    calendarwindow_toggle(&ownerView->ob);
    ASSERT_EQ(calendarwindow_show(&ownerView->ob), 1);
    // Toggling closed the old popup, so the window pointer has to be fetched anew before its boxes
    // are read. The choice itself outlives the popup, and the new one starts with the stream.
    window = reinterpret_cast<t_calendarwindow *>(popup());
    EXPECT_EQ(std::pair(hidden(window->grid), hidden(window->stream)), std::pair(1L, 0L));
    auto *stream = reinterpret_cast<t_calendarstream *>(window->stream);
    ASSERT_NE(stream->component, nullptr);
    // The root's sub-items are the sections that hold events, not the events themselves.
    EXPECT_EQ(stream->component->getRoot().getNumSubItems(), 2) << "today's and two days ago";
    ASSERT_TRUE(settle_until([&] { return shownPopover() != nullptr && stream->component->isShowing(); }));
    settle_until([] { return false; }, 1);
    juce::Component *shownCanvas = shownPopover()->getPatcherComponent();
    const juce::Image listed = shownCanvas->createComponentSnapshot(shownCanvas->getLocalBounds());
    if (!wrote_reference(listed, "app/learning/calendar_stream.png"))
        expect_like_reference(listed, "app/learning/calendar_stream.png", 40, "calendar_stream_actual.png");
    // Besides testing the left screen, this puts the view type back to 0. It is kept beyond the
    // popup, and a test that begins by expecting the grid would otherwise depend on the order of
    // the tests.
    clickscreen_mousedown(reinterpret_cast<t_clickscreen *>(window->leftscreen), window->popup.view, {10, 10}, 0);
    EXPECT_EQ(calendarwindow_viewtype(), 0);
    EXPECT_EQ(std::pair(hidden(window->grid), hidden(window->stream)), std::pair(0L, 1L));
}

TEST_F(CalendarPopup, ADayMenuListsCompletedLessonsFirstAndOpensTheChoice)
{
    const std::string done = file("done.vorllesson");
    const std::string doc = file("notes.vorlpat");
    const std::string started = file("started.vorllesson");
    // Recorded in the reverse of the order the menu should show, so that the order of the sections
    // cannot come from the order of recording.
    calendar_addevent(started.c_str(), "Started", gensym("lesson"), gensym("lesson"));
    calendar_addevent(doc.c_str(), "Notes", gensym("JSON"), gensym("document"));
    calendar_addevent(done.c_str(), "Done", gensym("lesson"), gensym("completed_lesson"));
    _datetime today{};
    // Reads the test's own wall clock, so today is 15 May 2024, the day the events were recorded
    // on.
    systime_datetime(&today);
    const std::vector<calendarmenu_line> lines = calendarwindow_menulines(today);
    std::vector<std::string> shown;
    // A heading has the number 0 and is written without one. The numbers run on across the
    // sections, so Notes is 3 although it is the first line under its heading.
    for (const calendarmenu_line &line : lines)
        shown.push_back((line.number ? std::to_string(line.number) + " " : "") + line.text +
                        (line.completed ? " (success)" : ""));
    EXPECT_EQ(shown, (std::vector<std::string>{"Completed Lessons", "1 Done (success)", "Lessons", "2 Started",
                                               "Documents", "3 Notes"}));
    ASSERT_EQ(calendarwindow_show(&ownerView->ob), 1);
    object *window = popup();
    long state = -1;
    object_method(window, gensym("getdaystate"), static_cast<long>(today.year), static_cast<long>(today.month),
                  static_cast<long>(today.day), &state);
    // One completed lesson is enough for state 2, whatever else the day holds.
    EXPECT_EQ(state, 2);
    t_jpopupmenu *menu = nullptr;
    object_method(window, gensym("calendarmenu"), &today, &menu);
    ASSERT_NE(menu, nullptr);
    // The menu handed out belongs to the caller. It is never put up here; the choice is sent as a
    // message instead.
    jpopupmenu_destroy(menu);
    object_method(window, gensym("menuresult"), 3L);
    // The lines end at 3, so 9 matches none of them and must open nothing: the list of opened
    // files below holds Notes alone.
    object_method(window, gensym("menuresult"), 9L);
    EXPECT_EQ(opened(), std::vector<std::string>{"notes.vorlpat " + std::to_string(0x4A534F4E)});
    _datetime empty = today;
    // Picks another day of the same month that is valid in any month: the 1st, or the 2nd if today
    // is the 1st.
    empty.day = today.day == 1 ? 2 : 1;
    // A value other than null, never followed, so that the check below proves the call wrote null
    // and did not just leave the pointer alone.
    menu = reinterpret_cast<t_jpopupmenu *>(1);
    object_method(window, gensym("calendarmenu"), &empty, &menu);
    EXPECT_EQ(menu, nullptr) << "a day without events has no menu";
}

}  // namespace
}  // namespace vorl::test

namespace vorl::test {
namespace {

// A lesson shown opens its start patcher, found on the search path, as an untitled patcher window.
class LessonWorkPatcher : public CalendarPopup {
protected:
    void SetUp() override
    {
        // The base comes first because it makes the scratch folder and ends start-up, without
        // which opening a lesson would leave no event.
        CalendarPopup::SetUp();
        folder->write("lessons/lessonstart_calendar.vorlpat",
                      R"({"patcher": {"rect": [50.0, 50.0, 300.0, 200.0], "boxes": []}})");
        lessonPath = folder->write("lessons/working.vorllesson",
                                   R"({"metadata": {"title": "Working"},
                                       "files": {"start_patcher": "lessonstart_calendar.vorlpat"},
                                       "steps": [{"start": 0}]})");
        char name[VORL_PATH_CHARS] = {};
        // Splits the full path into the folder's number, which lesson_open takes, and the file
        // name, which is not needed further.
        ASSERT_EQ(path_frompathname(lessonPath.c_str(), &lessonFolder, name), 0);
        // The lesson names its start patcher without a folder, so the file is found only if its
        // folder is on the search path.
        path_addpath(lessonFolder, 0, 0);
    }
    void TearDown() override
    {
        // Taken off the search path, which is shared by the whole program, while the folder still
        // exists.
        path_removepath(lessonFolder);
        CalendarPopup::TearDown();
    }

    std::string lessonPath;
    short lessonFolder = 0;
};

TEST_F(LessonWorkPatcher, ShowingALessonOpensItsStartPatcherUntitledAndInProgress)
{
    // The last argument asks for the lesson to be shown at once, which opens the work patcher and
    // records the event.
    t_lesson *x = lesson_open("working.vorllesson", lessonFolder, 1);
    ASSERT_NE(x, nullptr);
    ASSERT_NE(x->workpatcher, nullptr);
    object *work = x->workpatcher;
    EXPECT_STREQ(jpatcher_get_name(work)->name, "lesson Working");
    EXPECT_EQ(object_attr_getsym(work, gensym("lesson")), gensym("working.vorllesson")) << "it names its lesson";
    EXPECT_EQ(object_attr_getsym(ownerPatcher, gensym("lesson")), gensym("")) << "no other patcher names one";
    // The title is only a name: no file stands behind it, although the content was loaded from
    // one.
    EXPECT_STREQ(jpatcher_get_filename(work)->name, "");
    // Filling the patcher from the start patcher must not count as an edit.
    EXPECT_EQ(jpatcher_get_dirty(work), 0);
    EXPECT_EQ(jpatcher_get_locked(work), 0);
    ASSERT_NE(x->workview, nullptr);
    // The way from a view to its window on screen: the view's holder is the jwind, and that holds
    // the component.
    auto *window = reinterpret_cast<_jwind *>(reinterpret_cast<_patcherview *>(x->workview)->holder)->component;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(settle_until([&] { return window->isShowing(); }));
    long state = -1;
    lesson_status(x, nullptr, &state);
    // State 3 means that the work patcher is open. Once it is closed the state falls back to 1,
    // which rests on the event recorded today.
    EXPECT_EQ(state, 3);
    const auto *events = calendar_dayevents(2024, 5, 15);
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->size(), 1u);

    // Shown again, its window only comes to the front.
    lesson_show(x);
    EXPECT_EQ(x->workpatcher, work);
    EXPECT_EQ(calendar_dayevents(2024, 5, 15)->size(), 1u);

    // Closed by the user, the lesson is no longer in progress.
    object_free(work);
    EXPECT_EQ(x->workpatcher, nullptr);
    EXPECT_EQ(x->workview, nullptr);
    lesson_status(x, nullptr, &state);
    EXPECT_EQ(state, 1);
    // The lesson is the test's to free, and its work patcher is already gone by then.
    object_free(x);
}

TEST_F(LessonWorkPatcher, AStartPatcherThatCannotBeLoadedOpensNothing)
{
    const std::string path = folder->write("lessons/missing.vorllesson",
                                           R"({"metadata": {"title": "Missing"},
                                               "files": {"start_patcher": "no_such_start_patcher.vorlpat"}})");
    t_lesson *x = lesson_open("missing.vorllesson", lessonFolder, 1);
    // A start patcher that cannot be found does not make the lesson itself fail: the object is
    // returned, only without a work patcher.
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->workpatcher, nullptr);
    EXPECT_NE(calendar_dayevents(2024, 5, 15), nullptr) << "recorded all the same";
    object_free(x);
}

}  // namespace
}  // namespace vorl::test

namespace vorl::test {
namespace {

// A switch that tells of its changes as "modified" and answers its value.
struct ValueSwitch {
    // The object header must be the first field, so that a pointer to the struct can be passed as
    // a pointer to an object and back.
    object ob;
    long value;
};

// Answers with a list of one atom. The count and the room for it come from atom_alloc; if that
// fails, no value is written and the error is returned.
long valueswitch_getvalueof(ValueSwitch *x, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != VORL_ERR_NONE)
        return VORL_ERR_OUT_OF_MEM;
    atom_setlong(*av, x->value);
    return VORL_ERR_NONE;
}

ValueSwitch *valueswitch_new()
{
    // The class is made on the first call and used again by later ones, so its name is registered
    // just once in the program.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("templatepopup_valueswitch", nullptr, nullptr, sizeof(ValueSwitch), nullptr, 0);
        class_addmethod(made, as_method(valueswitch_getvalueof), "getvalueof", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<ValueSwitch *>(object_alloc(c));
}

// Uses the owner window of the calendar tests but opens the template popup on it, with the
// documents folder moved into the scratch folder.
class TemplatePopup : public CalendarPopup {
protected:
    void SetUp() override
    {
        CalendarPopup::SetUp();
        // Set before a template is saved, since the templates folder lies below the documents
        // folder; the user's real one stays untouched.
        documents.emplace("XDG_DOCUMENTS_DIR", (folder->path() / "Documents").string());
        // The exchange returns the flags that stood before, which TearDown puts back. Saving
        // templates is offered only with the editor's flag.
        flags = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    }
    void TearDown() override
    {
        // Closed first, while the owner's view still exists; the base's TearDown knows only the
        // calendar popup and then frees the owner.
        if (ownerView && saveastemplatewindow_of(&ownerView->ob))
            saveastemplatewindow_toggle(&ownerView->ob);
        vorl_target_flags_exchange(flags);
        documents.reset();
        CalendarPopup::TearDown();
    }
    // Hides the base's function of the same name, so popup() in these tests is the template window
    // and not the calendar.
    t_saveastemplatewindow *popup() const { return saveastemplatewindow_of(&ownerView->ob); }
    long command(const char *name)
    {
        // Sends the command as a typed message with a single argument of 0, to the same view on
        // which the popup is looked up.
        atom id, answer;
        atom_setlong(&id, 0);
        return object_method_typed(&ownerView->ob, gensym(name), 1, &id, &answer);
    }
    long enabled(const char *name)
    {
        long handled = 0;
        // The answer comes back in a pointer's place and is cast to a number: 1 for enabled, 0 for
        // disabled.
        return reinterpret_cast<long>(object_method(&ownerView->ob, gensym("updatecommand"), gensym(name), &handled));
    }
    // The popup's component of that kind, once its popover shows.
    template <typename C>
    C *shown() const
    {
        views::JPopupHolderComponent *popover = shownPopover();
        juce::Component *canvas = popover ? popover->getPatcherComponent() : nullptr;
        // Null until the popover shows, so the function can serve as the condition of a wait.
        if (!canvas)
            return nullptr;
        // Walks the tree with a stack instead of recursion. The last child is taken first, so with
        // several components of the kind the one found is the later one in its parent, not the
        // first.
        std::vector<juce::Component *> pending{canvas};
        while (!pending.empty()) {
            juce::Component *c = pending.back();
            pending.pop_back();
            if (auto *found = dynamic_cast<C *>(c))
                return found;
            for (juce::Component *child : c->getChildren())
                pending.push_back(child);
        }
        return nullptr;
    }
    static void press_and_release(juce::Component *c)
    {
        const juce::Point<float> centre = c->getLocalBounds().getCentre().toFloat();
        // One event serves for press and release, both at the centre, so they count as a click
        // without a drag.
        const juce::MouseEvent e(juce::Desktop::getInstance().getMainMouseSource(), centre, {}, 0, 0, 0, 0, 0, c, c,
                                 juce::Time::getCurrentTime(), centre, juce::Time::getCurrentTime(), 1, false);
        c->mouseDown(e);
        c->mouseUp(e);
    }
    // The place where saving must put the file, written out here rather than asked of the
    // application, so that a change of the folder is noticed.
    std::filesystem::path templates() const { return folder->path() / "Documents" / "Vorl 9" / "Templates"; }

    std::optional<FolderVariable> documents;
    int flags = 0;
};

TEST_F(TemplatePopup, ANameTypedMakeDefaultTickedAndSaveClickedWriteTheTemplate)
{
    EXPECT_EQ(enabled("saveastemplate"), 1) << "in the editor, for a window's view";
    command("saveastemplate");
    t_saveastemplatewindow *window = popup();
    ASSERT_NE(window, nullptr);
    // The text field and the tick button appear with the popover, so both are waited for before
    // either is used.
    ASSERT_TRUE(settle_until([&] { return shown<juce::TextEditor>() && shown<views::SvgButtonComponent>(); }));
    EXPECT_TRUE(ownerView->framecomponent->getClickScreen() != nullptr) << "a click outside reaches it";

    // The second argument makes the editor tell its listeners of the change, as typing does. The
    // name reaches the window through the message loop, so saving before the wait below could
    // still find the old name.
    shown<juce::TextEditor>()->setText("Mine", true);
    ASSERT_TRUE(settle_until([&] { return window->name == gensym("Mine"); })) << window->name->name;
    press_and_release(shown<views::SvgButtonComponent>());
    EXPECT_EQ(window->makedefault_flag, 1) << "ticked";
    // The save button is a click screen that acts on release, unlike the calendar's screens, which
    // act on the press. Saving closes the popup, so the window pointer must not be used after this
    // line.
    clickscreen_mouseup(reinterpret_cast<t_clickscreen *>(window->savebutton), window->popup.view, {10, 10}, 0);
    EXPECT_EQ(popup(), nullptr) << "saving closes it";
    EXPECT_EQ(ownerView->framecomponent->getClickScreen(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(templates() / "Mine.vorlpat"));
    // The tick made the template the default for "box" under its name without the extension.
    EXPECT_EQ(templates_getdefault(gensym("box")), gensym("Mine"));
    // The default is kept beyond the popup, so it is cleared here lest patchers made by later
    // tests look for a template whose folder is gone.
    templates_setdefault(gensym("box"), nullptr);
    EXPECT_TRUE(settle_until([&] { return shownPopover() == nullptr; }));
}

TEST_F(TemplatePopup, ABlankNameAClickOutsideOrASecondCommandSaveNothing)
{
    // Saved without a name: refused, and closed all the same.
    ASSERT_EQ(saveastemplatewindow_show(&ownerView->ob), 1);
    clickscreen_mouseup(reinterpret_cast<t_clickscreen *>(popup()->savebutton), popup()->popup.view, {1, 1}, 0);
    EXPECT_EQ(popup(), nullptr);
    // An empty name with the extension added would give exactly this file.
    EXPECT_FALSE(std::filesystem::exists(templates() / ".vorlpat"));

    // A click on the owner window outside the popup.
    ASSERT_EQ(saveastemplatewindow_show(&ownerView->ob), 1);
    // Gives the popup a name the way its text field reports one. With a name set it could be
    // saved, so the missing file shows that closing does not save.
    object_notify(popup()->namefield, gensym("searchtext"), gensym("Outside"));
    views::PatcherFrameClickScreenComponent *screen = ownerView->framecomponent->getClickScreen();
    ASSERT_NE(screen, nullptr);
    const juce::Point<float> inside = screen->getLocalBounds().getCentre().toFloat();
    screen->mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), inside, {}, 0, 0, 0, 0, 0,
                                       screen, screen, juce::Time::getCurrentTime(), inside,
                                       juce::Time::getCurrentTime(), 1, false));
    EXPECT_EQ(popup(), nullptr);

    // The command again closes the popup it opened.
    command("saveastemplate");
    ASSERT_NE(popup(), nullptr);
    object_notify(popup()->namefield, gensym("searchtext"), gensym("Again"));
    // The command works as a switch: with a popup open for this view it closes it and opens no
    // second one.
    command("saveastemplate");
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(templates() / "Outside.vorlpat"));
    EXPECT_FALSE(std::filesystem::exists(templates() / "Again.vorlpat"));

    // Only the editor saves templates.
    vorl_target_flags_exchange(VORL_TARGET_RUNTIME);
    // The same view is asked as at the start of the first test; only the target flags differ, so
    // the 0 comes from them.
    EXPECT_EQ(enabled("saveastemplate"), 0);
    vorl_target_flags_exchange(VORL_TARGET_EDITOR);
}

TEST_F(TemplatePopup, ASwitchTellingOfItsChangeGivesItsValueAndTheOwnersEndClosesIt)
{
    ASSERT_EQ(saveastemplatewindow_show(&ownerView->ob), 1);
    t_saveastemplatewindow *window = popup();
    ValueSwitch *control = valueswitch_new();
    // The window tells who is calling by comparing with its own switch, so the test's control
    // takes that place and the real one is kept aside.
    object *shown_switch = std::exchange(window->makedefault, &control->ob);
    for (long value : {1L, 0L, 1L}) {
        // The value is set before the message goes out, because the notification carries no value;
        // the window has to ask the sender for it. Going 1, 0, 1 shows that the flag follows both
        // ways and is not just set once.
        control->value = value;
        object_method(window, gensym("notify"), gensym("templatepopup_valueswitch"), _common_symbols->s_modified,
                      &control->ob, nullptr);
        EXPECT_EQ(window->makedefault_flag, value);
    }
    // The real switch goes back before the control is freed, so that the window is not left
    // holding a freed object when it closes.
    window->makedefault = shown_switch;
    object_free(control);

    object *owner = &ownerView->ob;
    object_free(std::exchange(ownerPatcher, nullptr));
    ownerView = nullptr;
    // The template popup too must go with its owner's view; the old address is only looked up
    // here, not followed.
    EXPECT_EQ(saveastemplatewindow_of(owner), nullptr);
}

}  // namespace
}  // namespace vorl::test

// Patchers in windows on the program's own Xvfb: a shown patcher's window with its box and cord views
// where the patcher puts them, the window object's placing and sizing, the keyboard focus on showing,
// and closing from the window's close button.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "desktop/quit.h"
#include "graphics/context/rect_limits.h"
#include "kernel/base/method_cast.h"
#include "support/graphics/display_environment.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/views/patcher_window.h"
#include "views/box/boxcomponent.h"
#include "views/frame/favoritesave.h"
#include "views/frame/patcherframecomponent.h"
#include "views/frame/save_by_name.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/support/canvas_fixture.h"
#include "views/textfield/textfield_component.h"
#include "views/windows/jwind.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::VorlTopLevelWindow;

std::vector<std::string> &heard()
{
    static std::vector<std::string> lines;
    return lines;
}

// A window of its own ("focuswind") that shows the view's frame in a plain toolkit window and takes
// focus on showing as g_focusonvis says; and the global object's stand-in, which hears "quit".
long g_focusonvis = 1;

struct focuswind {
    object ob;
    void *obex;
    object *view;
    juce::DocumentWindow *window;
};

void *focuswind_new(symbol *, long argc, atom *argv)
{
    static vorlclass *const c = class_getifloaded(_common_symbols->s_nobox, gensym("focuswind"));
    auto *x = static_cast<focuswind *>(object_alloc(c));
    x->view = argc > 0 ? static_cast<object *>(atom_getobj(argv)) : nullptr;
    x->window = new juce::DocumentWindow("focus", juce::Colours::white, 0, true);
    return x;
}

void focuswind_free(focuswind *x) { delete x->window; }

void focuswind_vis(focuswind *x)
{
    juce::Component *frame = nullptr;
    object_method(x->view, gensym("getcomponent"), &frame);
    x->window->setContentNonOwned(frame, true);
    x->window->setVisible(true);
}

focuswind *focuswind_getwind(focuswind *x) { return x; }

long focuswind_focusonvis(focuswind *) { return g_focusonvis; }

struct recorder {
    object ob;
};

void recorder_quit(recorder *) { heard().emplace_back("quit"); }

// As a view's owner: records the question about unsaved changes and gives the test's answer.
short g_okclose_answer = 0;

void recorder_okclose(recorder *, char *question, short *answer)
{
    heard().push_back(std::string("okclose ") + question);
    *answer = g_okclose_answer;
}

vorl_err recorder_notify(recorder *, symbol *, symbol *message, void *, void *data)
{
    if (message == _common_symbols->s_attr_modified)
        heard().push_back(std::string("attr_modified ") + attr_getname(static_cast<_attr *>(data))->name);
    return VORL_ERR_NONE;
}

object *make_recorder()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("showrecorder", nullptr, nullptr, sizeof(recorder), nullptr, 0);
        class_addmethod(made, vorl::as_method(recorder_quit), "quit", 0);
        class_addmethod(made, vorl::as_method(recorder_okclose), "okclose", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(recorder_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

class Windows : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        patcher_views_up();
        static const bool made = [] {
            using vorl::as_method;
            vorlclass *c = class_new("focuswind", as_method(focuswind_new), as_method(focuswind_free),
                                     sizeof(focuswind), nullptr, AT_VARARGS, 0);
            class_addmethod(c, as_method(focuswind_vis), "vis", 0);
            class_addmethod(c, as_method(focuswind_getwind), "getwind", AT_DIRECT, 0);
            class_addmethod(c, as_method(focuswind_focusonvis), "focusonvis", AT_DIRECT, 0);
            class_register(_common_symbols->s_nobox, c);
            return true;
        }();
        (void)made;
        heard().clear();
        g_focusonvis = 1;
    }
    // A patcher of the JSON text, owned by the test (a close may free it first), shown as the loader
    // shows the documents it opens.
    static object *patcher_of(const std::string &json)
    {
        object *patcher = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
        if (patcher)
            object_method(patcher, gensym("vis"));
        return patcher;
    }
    // A view of the patcher held by a "focuswind" window, not yet shown.
    static object *focuswind_view(object *patcher)
    {
        atom args[2];
        atom_setobj(args, patcher);
        atom_setsym(args + 1, gensym("focuswind"));
        return object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args);
    }
    static void run_messages() { juce::MessageManager::getInstance()->runDispatchLoopUntil(50); }
};

const char *const kOneBox =
    R"({"patcher": {"rect": [150.0, 120.0, 300.0, 220.0], "boxes": [)"
    R"({"box": {"id": "obj-1", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,)"
    R"( "patching_rect": [20.0, 20.0, 60.0, 22.0]}}]}})";

TEST_F(Windows, AShownPatcherFillsAWindowWithItsBoxAndCordViews)
{
    object *patcher = load("views/p4.vorlpat");
    ASSERT_NE(patcher, nullptr);
    object_method(patcher, gensym("vis"));
    _patcherview *view = first_view(patcher);
    ASSERT_NE(view, nullptr);
    VorlTopLevelWindow *window = window_of(view);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isShowing());
    EXPECT_EQ(window->getContentComponent(), view->framecomponent);
    // The window grows by the editor's toolbar when the interface description gives it one.
    EXPECT_EQ(view->patchercomponent->getScreenBounds(), juce::Rectangle<int>(100, 100, 240, 200))
        << "the canvas lies where the patcher's rectangle says";
    EXPECT_TRUE(view->patchercomponent->isShowing());

    views::PatcherComponent &pc = *view->patchercomponent;
    juce::Component &canvas = *pc.getContentComponent();
    const views::ZoomController &zoom = *pc.getZoomController();
    ASSERT_EQ(pc.getBoxComponents().size(), 4);
    for (views::SelectableComponent *boxView : pc.getBoxComponents()) {
        const t_rect r = reinterpret_cast<t_jbox *>(boxView->getObject())->patching_rect;
        const juce::Point<float> corner = zoom.canvasToReference(r.x, r.y);
        const juce::Rectangle<int> expected = juce::Rectangle<float>(corner.x, corner.y, static_cast<float>(r.width),
                                                                     static_cast<float>(r.height))
                                                  .expanded(7.0f)
                                                  .getSmallestIntegerContainer();
        EXPECT_EQ(canvas.getLocalArea(boxView, boxView->getLocalBounds()), expected);
        EXPECT_TRUE(boxView->isShowing());
    }
    ASSERT_EQ(pc.getPatchlineComponents().size(), 3);
    for (views::SelectableComponent *cordView : pc.getPatchlineComponents()) {
        double sx = 0, sy = 0, ex = 0, ey = 0;
        jpatchline_get_startpoint(cordView->getObject(), &sx, &sy);
        jpatchline_get_endpoint(cordView->getObject(), &ex, &ey);
        EXPECT_DOUBLE_EQ(sx, 29.5);
        EXPECT_DOUBLE_EQ(ex, 29.5);
        const float x = zoom.canvasToReference(29.5, sy).x;
        const juce::Rectangle<int> b = canvas.getLocalArea(cordView, cordView->getLocalBounds());
        EXPECT_TRUE(b.getX() < x && x < b.getRight()) << "the cord's view lies about its line";
        EXPECT_TRUE(cordView->isShowing());
    }
    EXPECT_EQ(window->getName(), juce::String(object_attr_getsym(view, _common_symbols->s_title)->name));
}

TEST_F(Windows, TheWindowObjectPlacesAndSizesTheContent)
{
    object *patcher = patcher_of(kOneBox);
    _patcherview *view = first_view(patcher);
    ASSERT_NE(view, nullptr);
    object *wind = view->holder;
    VorlTopLevelWindow *window = window_of(view);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(view->patchercomponent->getScreenBounds(), juce::Rectangle<int>(150, 120, 300, 220));
    EXPECT_EQ(object_method(wind, gensym("getwind")), wind);
    const t_rect place{200.4, 90.6, 320.0, 240.0};
    EXPECT_NE(object_method(wind, gensym("setrect"), &place), nullptr);
    EXPECT_EQ(view->framecomponent->getScreenBounds(), juce::Rectangle<int>(200, 91, 320, 240));
    double size[2] = {};
    object_attr_getdouble_array(wind, gensym("size"), 2, size);
    EXPECT_EQ(size[0], 320.0);
    EXPECT_EQ(size[1], 240.0);
    atom wanted[2];
    atom_setfloat(wanted, 180.0);
    atom_setfloat(wanted + 1, 150.0);
    EXPECT_EQ(object_attr_setvalueof(wind, gensym("size"), 2, wanted), 0);
    EXPECT_EQ(view->framecomponent->getScreenBounds(), juce::Rectangle<int>(200, 91, 180, 150))
        << "the content keeps its place";
    EXPECT_NE(object_attr_setvalueof(wind, gensym("size"), 1, wanted), 0) << "a size needs two values";
    object_method(wind, gensym("invis"));
    EXPECT_FALSE(window->isVisible());
    object_method(wind, gensym("vis"));
    EXPECT_TRUE(window->isVisible());
    object_free(patcher);
}

// A patcher whose rectangle is the largest the numbers hold shows in a window whose size is held to the
// range the toolkit's geometry takes, scroll bars and all; so does a window asked for such a size.
TEST_F(Windows, APatcherOfTheLargestRectangleShowsInAWindowHeldToTheRange)
{
    object *patcher = patcher_of(R"({"patcher": {"rect": [0.0, 0.0, 2147483647.0, 2147483647.0], "boxes": []}})");
    _patcherview *view = first_view(patcher);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(window_of(view), nullptr);
    run_messages();
    const auto side = static_cast<int>(vorl::graphics::kWindowSideLimit);
    EXPECT_LE(view->framecomponent->getWidth(), side);
    EXPECT_LE(view->framecomponent->getHeight(), side);
    const t_rect huge{-1e300, 1e300, 1e300, std::numeric_limits<double>::quiet_NaN()};
    object_method(view->holder, gensym("setrect"), &huge);
    run_messages();
    const juce::Rectangle<int> content = view->framecomponent->getScreenBounds();
    EXPECT_GE(content.getX(), -static_cast<int>(vorl::graphics::kWindowPlaceLimit));
    EXPECT_LE(content.getWidth(), side);
    EXPECT_LE(content.getHeight(), side);
    object_free(patcher);
}

// The view's own rectangle places its window through the window object, which takes a rectangle.
TEST_F(Windows, SettingTheViewsRectangleMovesItsWindowSoTheCanvasLiesThere)
{
    object *patcher = patcher_of(kOneBox);
    _patcherview *view = first_view(patcher);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(window_of(view), nullptr);
    const double wanted[4] = {240.0, 160.0, 280.0, 200.0};
    atom rect[4];
    for (int i = 0; i < 4; ++i)
        atom_setfloat(rect + i, wanted[i]);
    EXPECT_EQ(object_attr_setvalueof(view, gensym("rect"), 4, rect), 0);
    EXPECT_EQ(view->patchercomponent->getScreenBounds(), juce::Rectangle<int>(240, 160, 280, 200));
    object_free(patcher);
}

// A window that takes focus on showing gives it to the canvas; one that does not leaves the focus alone
// and the view's clients untold.
TEST_F(Windows, TheCanvasTakesTheFocusOnlyWhenTheWindowWantsIt)
{
    for (long focusonvis : {1L, 0L}) {
        g_focusonvis = focusonvis;
        object *patcher = patcher_of(kOneBox);
        object *view = focuswind_view(patcher);
        ASSERT_NE(view, nullptr);
        object *client = make_recorder();
        object_attach_byptr(client, view);
        heard().clear();
        object_method(view, gensym("vis"));
        views::PatcherComponent *pc = reinterpret_cast<_patcherview *>(view)->patchercomponent;
        EXPECT_TRUE(pc->isShowing()) << focusonvis;
        EXPECT_EQ(pc->hasKeyboardFocus(true), focusonvis != 0) << focusonvis;
        EXPECT_EQ(heard(), focusonvis ? std::vector<std::string>{"attr_modified visible"} : std::vector<std::string>{})
            << focusonvis;
        object_detach_byptr(client, view);
        object_free(client);
        object_free(patcher);
    }
}

// "unfocusall" makes the window forget what had the keyboard focus when it was last active, so that
// activating it again gives the focus to no box or canvas; only the hosted edition asks for it.
TEST_F(Windows, UnfocusallMakesTheWindowForgetItsFocusedComponentInTheHostedEditionOnly)
{
    for (const int flags : {VORL_TARGET_EDITOR, VORL_TARGET_HOSTED}) {
        object *patcher = patcher_of(kOneBox);
        object *view = focuswind_view(patcher);
        ASSERT_NE(view, nullptr);
        object_method(view, gensym("vis"));
        views::PatcherComponent *pc = reinterpret_cast<_patcherview *>(view)->patchercomponent;
        juce::ComponentPeer *peer = pc->getPeer();
        ASSERT_NE(peer, nullptr);
        ASSERT_TRUE(pc->hasKeyboardFocus(true));
        // The window is deactivated: its peer keeps what had the focus, to give it back later.
        peer->handleFocusLoss();
        ASSERT_TRUE(pc->isParentOf(peer->getLastFocusedSubcomponent()));

        const int before = vorl_target_flags_exchange(flags);
        object_method(view, gensym("unfocusall"));
        vorl_target_flags_exchange(before);
        const bool hosted = flags == VORL_TARGET_HOSTED;
        EXPECT_EQ(peer->getLastFocusedSubcomponent() == &peer->getComponent(), hosted) << flags;
        EXPECT_FALSE(pc->hasKeyboardFocus(true)) << "unfocusall moves no focus now";
        peer->handleFocusGain();
        EXPECT_EQ(pc->hasKeyboardFocus(true), !hosted) << flags;
        object_free(patcher);
    }
}

// The patcher's default focus box gives the focus on showing to the component it holds.
TEST_F(Windows, TheDefaultFocusBoxGivesTheFocusToTheComponentItHolds)
{
    const std::string json = R"({"patcher": {"rect": [150.0, 120.0, 300.0, 220.0], "boxes": [)"
                             R"({"box": {"id": "obj-1", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2,)"
                             R"( "numoutlets": 1, "varname": "held", "patching_rect": [20.0, 20.0, 60.0, 22.0]}}]}})";
    object *patcher = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
    ASSERT_NE(patcher, nullptr);
    object_attr_setsym(patcher, gensym("defaultfocusbox"), gensym("held"));
    object *view = focuswind_view(patcher);
    ASSERT_NE(view, nullptr);
    views::PatcherComponent *pc = reinterpret_cast<_patcherview *>(view)->patchercomponent;
    views::BoxComponent *boxView = pc->boxComponentFromBox(jpatcher_get_firstobject(patcher));
    ASSERT_NE(boxView, nullptr);
    juce::Component inside;
    inside.setWantsKeyboardFocus(true);
    boxView->setContainedComponent(&inside, false);
    object_method(view, gensym("vis"));
    EXPECT_TRUE(inside.hasKeyboardFocus(false));
    boxView->setContainedComponent(nullptr, false);
    object_free(patcher);
}

// Showing a window again while one of its boxes is being typed into keeps the edit and its focus.
TEST_F(Windows, ShowingAgainKeepsTheEditOfABoxBeingTypedInto)
{
    object *patcher = lowload_jpatcher_frombuffer(kOneBox, static_cast<long>(std::strlen(kOneBox)));
    ASSERT_NE(patcher, nullptr);
    object *view = focuswind_view(patcher);
    ASSERT_NE(view, nullptr);
    object_method(view, gensym("vis"));
    views::PatcherComponent *pc = reinterpret_cast<_patcherview *>(view)->patchercomponent;
    pc->beginEditBox(jpatcher_get_firstobject(patcher), "+ 2");
    ASSERT_NE(pc->getCurrentEditBox(), nullptr);
    object_method(view, gensym("vis"));
    views::BoxComponent *edited = pc->getCurrentEditBox();
    ASSERT_NE(edited, nullptr);
    ASSERT_NE(edited->getTextfield()->getEditor(), nullptr);
    EXPECT_TRUE(edited->getTextfield()->getEditor()->hasKeyboardFocus(true));
    object_free(patcher);
}

// The close button and the menu's "Close" (the window object's "close", as the menu sends it) close
// the document of a top-level patcher; once no window is left, the application is asked to quit.
TEST_F(Windows, TheCloseButtonAndTheMenuCloseFreeThePatcherAndTheLastOneQuits)
{
    struct Path {
        const char *what;
        void (*close)(VorlTopLevelWindow *);
    };
    const Path paths[] = {
        {"close button", [](VorlTopLevelWindow *w) { w->closeButtonPressed(); }},
        {"menu Close", [](VorlTopLevelWindow *w) {
             atom answer{};
             object_method_typed(&w->getWindowObject()->ob, _common_symbols->s_close, 0, nullptr, &answer);
         }},
    };
    for (const Path &path : paths) {
        SCOPED_TRACE(path.what);
        heard().clear();
        object *vorl = make_recorder();
        gensym("vorl")->thing = vorl;
        object *first = patcher_of(kOneBox);
        object *second = patcher_of(kOneBox);
        const long views_before = views::patcherview_instances();
        ASSERT_EQ(VorlTopLevelWindow::visibleCount(), 2);
        ASSERT_NE(window_of(first_view(first)), nullptr);
        ASSERT_NE(window_of(first_view(second)), nullptr);
        clear_console();
        path.close(window_of(first_view(first)));
        run_messages();
        EXPECT_TRUE(console().empty()) << "the view hides its window without a complaint";
        EXPECT_EQ(views::patcherview_instances(), views_before - 1) << "the patcher went with its view";
        EXPECT_EQ(VorlTopLevelWindow::visibleCount(), 1);
        EXPECT_EQ(heard(), std::vector<std::string>{});
        path.close(window_of(first_view(second)));
        run_messages();
        EXPECT_EQ(VorlTopLevelWindow::visibleCount(), 0);
        EXPECT_EQ(heard(), std::vector<std::string>{"quit"});
        gensym("vorl")->thing = nullptr;
        object_free(vorl);
    }
}

// An edit gives the window its edited mark and makes its close ask about the unsaved changes; undoing
// it takes both away, and the window then closes without a question.
TEST_F(Windows, AnEditMarksTheWindowAndItsCloseAsksToSaveUntilItIsUndone)
{
    const int flags_before = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    object *patcher = patcher_of(kOneBox);
    _patcherview *view = first_view(patcher);
    VorlTopLevelWindow *window = window_of(view);
    ASSERT_NE(window, nullptr);
    object *owner = make_recorder();
    object_attr_setobj(&view->ob, gensym("owner"), owner);
    run_messages();
    EXPECT_FALSE(window->hasEditedMark());

    object *controller = jpatcher_get_controller(patcher);
    atom box;
    atom_setobj(&box, jpatcher_get_firstobject(patcher));
    atom rect[4];
    for (int i = 0; i < 4; ++i)
        atom_setfloat(rect + i, i < 2 ? 40.0 : 60.0);
    ASSERT_EQ(jpatchercontroller_setattr(controller, 1, &box, gensym("patching_rect"), -1, 4, rect), 0);
    run_messages();
    EXPECT_EQ(object_attr_getlong(patcher, _common_symbols->s_dirty), 1);
    EXPECT_EQ(object_attr_getlong(&view->ob, _common_symbols->s_dirty), 1);
    EXPECT_TRUE(window->hasEditedMark());

    heard().clear();
    g_okclose_answer = 4;
    object_method(&window->getWindowObject()->ob, _common_symbols->s_close);
    run_messages();
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_EQ(heard().front().rfind("okclose Save changes to ", 0), 0u) << heard().front();
    EXPECT_EQ(heard().front().substr(heard().front().size() - 16), " before closing?");
    ASSERT_EQ(window_of(first_view(patcher)), window) << "cancelled: the window stays";

    jpatchercontroller_undo(controller);
    run_messages();
    EXPECT_EQ(object_attr_getlong(patcher, _common_symbols->s_dirty), 0);
    EXPECT_FALSE(window->hasEditedMark());
    heard().clear();
    const int before = VorlTopLevelWindow::visibleCount();
    object_method(&window->getWindowObject()->ob, _common_symbols->s_close);
    run_messages();
    EXPECT_EQ(heard(), std::vector<std::string>{}) << "nothing to ask";
    EXPECT_EQ(VorlTopLevelWindow::visibleCount(), before - 1);
    g_okclose_answer = 0;
    object_free(owner);
    vorl_target_flags_exchange(flags_before);
}

// The quit's calls on the window class: cleaning every window's patcher (edited ones are marked saved, so
// their windows lose the mark and a later close asks nothing), and closing all windows, which ends at the
// first window whose owner refuses.
TEST_F(Windows, TheWindowClassCleansAndClosesEveryWindow)
{
    const int flags_before = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym("jwind"));
    ASSERT_NE(c, nullptr);
    object *first = patcher_of(kOneBox);
    object *second = patcher_of(kOneBox);
    for (object *p : {first, second}) {
        atom box;
        atom_setobj(&box, jpatcher_get_firstobject(p));
        atom rect[4];
        for (int i = 0; i < 4; ++i)
            atom_setfloat(rect + i, i < 2 ? 40.0 : 60.0);
        ASSERT_EQ(jpatchercontroller_setattr(jpatcher_get_controller(p), 1, &box, gensym("patching_rect"), -1, 4, rect), 0);
    }
    run_messages();
    object *wind = first_view(first)->holder;
    EXPECT_EQ(object_attr_getobj(wind, gensym("patcher")), first);
    EXPECT_EQ(object_method(wind, gensym("getsyswind")),
              static_cast<void *>(static_cast<juce::Component *>(window_of(first_view(first)))));
    for (object *p : {first, second}) {
        EXPECT_EQ(object_attr_getlong(p, gensym("dirty")), 1);
        EXPECT_TRUE(window_of(first_view(p))->hasEditedMark());
    }
    wind_allclean();
    run_messages();
    for (object *p : {first, second}) {
        EXPECT_EQ(object_attr_getlong(p, gensym("dirty")), 0);
        EXPECT_FALSE(window_of(first_view(p))->hasEditedMark());
    }
    vorl_target_flags_exchange(flags_before);

    object *vorl = make_recorder();
    gensym("vorl")->thing = vorl;
    auto closeall = vorl::as_fn<long (*)()>(class_method(c, gensym("closeall")));
    EXPECT_EQ(closeall(), 0);
    run_messages();
    EXPECT_EQ(VorlTopLevelWindow::visibleCount(), 0);
    gensym("vorl")->thing = nullptr;
    object_free(vorl);
}

// The frame goes with its view after the view has let its command updates go: a snippet save the
// frame's strip still holds then asks the view for an update that must find nothing to do.
TEST_F(Windows, APatcherFreedWhileItsFrameOffersASnippetSaveLetsTheSaveGo)
{
    object *patcher = patcher_of(kOneBox);
    _patcherview *view = first_view(patcher);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->framecomponent, nullptr);
    atom boxes;
    atom_setobj(&boxes, jpatcher_get_firstobject(patcher));
    object *save = nullptr;
    const juce::int64 deadline = juce::Time::currentTimeMillis() + 3000;
    while (!save && juce::Time::currentTimeMillis() < deadline) {
        save = favoritesave_new(&view->ob, view->framecomponent, gensym("savesnippet"), 1, &boxes);
        if (!save)
            run_messages();
    }
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(view->framecomponent->getSaveByName().getOwner(), save);
    object_free(patcher);
    run_messages();
}

}  // namespace
}  // namespace vorl::test

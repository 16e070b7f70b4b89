// The About window on the program's own display, as a user meets it: it shows the picture, the version,
// the credits and the links as drawn (compared with a reference), and a click on its support link
// shows the note "Support information copied!" and puts the support information on the system's
// clipboard (which other clients read: the desktop's clipboard tests).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/support/application_global.h"
#include "app/core/sysabout.h"
#include "app/core/vorl_object.h"
#include "kernel/object/object_test_support.h"
#include "objects/outside/outside_boxes.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/peer_mouse.h"
#include "support/graphics/reference_picture.h"
#include "support/patcher/patcher_run.h"
#include "support/views/patcher_window.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/svgbutton/svgcolor.h"
#include "views/textfield/textfield.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"
#include "vorl/jfont.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jsvg.h"
#include "vorl/path.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systemclip.h"

namespace vorl::test {
namespace {

// The toolkit stays up until the program ends, never shut down: at exit it would outlive what the
// components it holds refer to.
juce::ScopedJuceInitialiser_GUI *g_toolkit = nullptr;

// Turns the message loop and the main queue until the condition holds, for a few seconds at most.
template <typename Condition>
bool settle_until(Condition condition)
{
    for (int i = 0; i < 200 && !condition(); ++i) {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(25);
        sched_dequeue();
    }
    return condition();
}

void classes_up()
{
    if (!g_toolkit)
        g_toolkit = new juce::ScopedJuceInitialiser_GUI();
    objects_up();
    application_global();
    patcher_classes_up();
    patcherview_initclass();
    textfield_initclass();
    jfont_copy_juce_platform_fontname(nullptr, 0);
    outside_boxes_initclass();
    svgcolor_initclass();
    // The shipped "interfaces" folder (the picture, the credits) on the search path, as the application has it.
    static const bool found = [] {
        const std::string resources = std::string(VORL_TEST_DATA_DIR) + "/../../resources/interfaces";
        short folder = 0;
        char name[VORL_PATH_CHARS];
        if (path_frompathname(resources.c_str(), &folder, name) != 0)
            return false;
        path_addpath(folder, 1, 0);
        return true;
    }();
    ASSERT_TRUE(found);
}

// Turns the message loop and the main queue that many times.
void turn(int times)
{
    for (int i = 0; i < times; ++i) {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(25);
        sched_dequeue();
    }
}

// The version line names the build, which changes with every commit: the picture is taken with a
// version of its own.
void fix_version_line(object *patcher)
{
    for (t_jbox *box = reinterpret_cast<t_jbox *>(jpatcher_get_firstobject(patcher)); box;
         box = reinterpret_cast<t_jbox *>(jbox_get_nextobject(box))) {
        object *o = jbox_get_object(box);
        symbol *text = o ? object_attr_getsym(o, gensym("text")) : nullptr;
        if (text && std::string_view(text->name).starts_with("Version "))
            object_attr_setsym(o, gensym("text"), gensym("Version 9.0.5 (build) (x64 linux)"));
    }
}

// The About window shown: its object, its patcher's view and its window, once it is on the screen.
struct ShownAbout {
    t_sysabout *x = nullptr;
    _patcherview *view = nullptr;
    juce::Component *window = nullptr;
};

void show_about(ShownAbout &shown)
{
    classes_up();
    shown.x = sysabout_show();
    ASSERT_NE(shown.x, nullptr);
    ASSERT_NE(shown.x->patcher, nullptr);
    shown.view = first_view(shown.x->patcher);
    ASSERT_NE(shown.view, nullptr);
    shown.window = window_of(shown.view);
    ASSERT_NE(shown.window, nullptr);
    ASSERT_TRUE(settle_until([&] { return shown.window->isShowing() && shown.window->getPeer(); }));
}

// Closes the window and gives back the SVG images it loaded, which the process-wide cache would
// otherwise hold past the end of the program: this program never runs the quit tasks that free it.
void close_about(t_sysabout *x)
{
    object_free(x->patcher);
    jgraphics_shutdown();
}

// The picture, the version line at the top, the credits and the legal link below the picture, the
// support link at the top right: the comments and links draw their texts, without frames or scroll bars.
TEST(AboutWindow, ShowsItsPictureVersionCreditsAndLinks)
{
    ShownAbout shown;
    ASSERT_NO_FATAL_FAILURE(show_about(shown));
    t_sysabout *x = shown.x;
    _patcherview *view = shown.view;
    // Its boxes and the picture painted, the window's activation over.
    turn(20);
    fix_version_line(x->patcher);
    turn(4);
    views::PatcherComponent &pc = *view->patchercomponent;
    EXPECT_EQ(pc.getWidth(), 492);
    EXPECT_EQ(pc.getHeight(), 444);
    const juce::Image picture = pc.createComponentSnapshot(pc.getLocalBounds());
    if (!wrote_reference(picture, "app/about_window.png"))
        expect_like_reference(picture, "app/about_window.png", 8, "about_window.png");
    close_about(x);
}

TEST(AboutWindow, ItsSupportLinkShowsTheNoteAndPutsTheSupportInformationOnTheClipboard)
{
    ShownAbout shown;
    ASSERT_NO_FATAL_FAILURE(show_about(shown));
    t_sysabout *x = shown.x;
    _patcherview *view = shown.view;
    juce::Component *window = shown.window;
    ASSERT_EQ(object_attr_getlong(x->copiednote, gensym("hidden")), 1);

    views::BoxComponent *link = view->patchercomponent->boxComponentFromBox(x->supportlink);
    ASSERT_NE(link, nullptr);
    const juce::Point<float> middle = window->getLocalPoint(link, link->getLocalBounds().getCentre().toFloat());
    for (const bool down : {true, false})
        send_mouse_through_peer(
            *window->getPeer(), middle,
            down ? juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
            juce::Time::getMillisecondCounter() + (down ? 0 : 20));
    EXPECT_TRUE(settle_until([&] { return object_attr_getlong(x->copiednote, gensym("hidden")) == 0; }))
        << "the note shows";
    views::BoxComponent *note = view->patchercomponent->boxComponentFromBox(x->copiednote);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(settle_until([&] { return note->isShowing(); }));

    char **text = sysmem_newhandle(0);
    long length = 0;
    ASSERT_EQ(systemclip_gettext(&length, text), 0);
    const std::string copied(*text, static_cast<size_t>(length));
    sysmem_freehandle(text);
    for (const char *key : {"\"version\"", "\"platform\" : \"linux\"", "\"osversion\"", "\"packages\""})
        EXPECT_NE(copied.find(key), std::string::npos) << key << " in " << copied;
    close_about(x);
}

}  // namespace
}  // namespace vorl::test

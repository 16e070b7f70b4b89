// The About window on the program's own display, as a user meets it: a click on its support link
// shows the note "Support information copied!" and puts the support information on the system's
// clipboard (which other clients read: the desktop's clipboard tests).
#include <gtest/gtest.h>

#include <string>

#include "app/support/application_global.h"
#include "app/core/sysabout.h"
#include "app/core/vorl_object.h"
#include "kernel/object/object_test_support.h"
#include "objects/outside/outside_boxes.h"
#include "support/graphics/own_display.h"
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
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systemclip.h"

namespace vorl::test {
namespace {

[[maybe_unused]] testing::Environment *const s_environment = testing::AddGlobalTestEnvironment(new OwnDisplay);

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

TEST(AboutWindow, ItsSupportLinkShowsTheNoteAndPutsTheSupportInformationOnTheClipboard)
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
    t_sysabout *x = sysabout_show();
    ASSERT_NE(x, nullptr);
    ASSERT_NE(x->patcher, nullptr);
    _patcherview *view = first_view(x->patcher);
    ASSERT_NE(view, nullptr);
    juce::Component *window = window_of(view);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(settle_until([&] { return window->isShowing() && window->getPeer(); }));
    ASSERT_EQ(object_attr_getlong(x->copiednote, gensym("hidden")), 1);

    views::BoxComponent *link = view->patchercomponent->boxComponentFromBox(x->supportlink);
    ASSERT_NE(link, nullptr);
    const juce::Point<float> middle = window->getLocalPoint(link, link->getLocalBounds().getCentre().toFloat());
    for (const bool down : {true, false})
        window->getPeer()->handleMouseEvent(
            juce::MouseInputSource::InputSourceType::mouse, middle,
            down ? juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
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
    object_free(x->patcher);
}

}  // namespace
}  // namespace vorl::test

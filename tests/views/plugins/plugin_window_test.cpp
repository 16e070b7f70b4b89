// The plug-in host object's editor windows on a display of the tests' own, over VorlTestGain's VST3
// editor: opened at (100, 100), raised and moved by a second "openeditor", re-made floating above the
// others and ordinary again at the same place, closed by "closeeditor" and by its close button with
// "windowclosing" told; and the editor view, shown inside a patcher's component, pictured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audiomidi/plugins/interface_pluginviews.h"
#include "audiomidi/plugins/jpluginwrapper.h"
#include "kernel/base/method_cast.h"
#include "platform/x11_window_style.h"
#include "support/audiomidi/engine_double.h"
#include "support/audiomidi/test_plugins.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/reference_picture.h"
#include "support/platform/scratch_folder.h"
#include "support/platform/state_home.h"
#include "support/views/shown_toolkit.h"
#include "views/plugins/interface_pluginviews_impl.h"
#include "views/plugins/plugin_editorview.h"
#include "views/plugins/plugin_window.h"
#include "views/support/canvas_fixture.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"

namespace vorl::test {
namespace {

// One list for the whole process, so it outlives each test; PluginWindows::SetUp empties it, and
// entries pile up in the order they were told until then.
std::vector<std::string> &heard_by_client()
{
    static std::vector<std::string> heard;
    return heard;
}

object *make_window_client()
{
    // The static is initialised once, so the class is made on the first call and reused by later
    // clients.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("pluginwindow_test_client", nullptr, nullptr, sizeof(object), nullptr, 0);
        // The leading + turns the captureless lambda into a plain function pointer. Only the
        // message's name is kept; sender and data are ignored.
        class_addmethod(made, as_method(+[](object *, symbol *, symbol *message, void *, void *) {
                            heard_by_client().emplace_back(message->name);
                        }),
                        "notify", AT_DIRECT, 0);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

// Gives 0 for a null window or one without a peer, that is, not on the desktop. Callers therefore
// check for 0 before they trust a comparison of two results.
unsigned long native_of(juce::Component *window)
{
    const juce::ComponentPeer *peer = window ? window->getPeer() : nullptr;
    return peer ? static_cast<unsigned long>(reinterpret_cast<juce::pointer_sized_uint>(peer->getNativeHandle())) : 0;
}

// A host object of the VST3 test plug-in, made by an engine double with the views' table in place, its
// scan cache in a settings folder of the test's own.
class PluginEditorHost {
public:
    explicit PluginEditorHost(const ScratchFolder &scratch)
        : config_("XDG_CONFIG_HOME", scratch.make_folder("config"))
    {
        // The table that was in place is kept, since it is global and the destructor has to put it
        // back for whatever runs next.
        previous_ = set_pluginviews_interface(&views::pluginviews_interface_impl());
        jpluginwrapper_initclass();
        views::jpluginwrapper_editorview_initclass();
        const TestPluginFormat vst3 = test_plugin_formats()[0];
        x = reinterpret_cast<_jpluginwrapper *>(engine.make("jpluginwrapper", gensym("VST3"), "VorlTestGain.vst3",
                                                            0L, engine.global(), vst3.identifier.c_str(), 0L));
    }
    // The host is freed first, while this class's table is still installed and the engine, a
    // member, is still alive. A failed make leaves x null, and then only the table is put back.
    ~PluginEditorHost()
    {
        if (x)
            object_free(x);
        set_pluginviews_interface(previous_);
    }
    // A copy would free the same host twice and restore the table twice.
    PluginEditorHost(const PluginEditorHost &) = delete;
    PluginEditorHost &operator=(const PluginEditorHost &) = delete;

    // By default the window is ordinary and comes to the front. A place of 0, 0 is not taken
    // literally: the window then opens at (100, 100).
    void open(long left, long top, long floating = 0, long tofront = 1)
    {
        EngineDouble::call(&x->header, "openeditor", 0L, left, top, floating, tofront);
    }

    EngineDouble engine;
    _jpluginwrapper *x = nullptr;

private:
    FolderVariable config_;
    interface_pluginviews *previous_ = nullptr;
};

class PluginWindows : public testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<PluginEditorHost>(scratch);
        // A fatal failure here keeps the test body from running, so the tests use host->x without
        // checking it again.
        ASSERT_NE(host->x, nullptr);
        heard_by_client().clear();
    }
    void TearDown() override { host.reset(); }

    ScratchFolder scratch{"views.plugins"};
    // Declared after the scratch folder, so that the host would go before the folder its settings
    // live in even without TearDown.
    std::unique_ptr<PluginEditorHost> host;
};

TEST_F(PluginWindows, OpenedAtItsPlaceThenRaisedAndMovedByTheNextOpening)
{
    host->open(0, 0);
    juce::Component *window = host->x->window;
    ASSERT_NE(window, nullptr);
    ASSERT_NE(host->x->editor, nullptr);
    // The window need not be showing yet when "openeditor" returns, so the condition is waited for
    // rather than tested once.
    EXPECT_TRUE(settle_until([&] { return window->isShowing(); }));
    EXPECT_EQ(window->getPosition(), juce::Point<int>(100, 100));
    EXPECT_EQ(dynamic_cast<juce::DocumentWindow *>(window)->getContentComponent(), host->x->editor);
    EXPECT_EQ(host->x->editor->getWidth(), 300) << "the test plug-in's own editor";
    host->open(300, 200);
    EXPECT_EQ(host->x->window, window) << "the same window";
    EXPECT_EQ(window->getPosition(), juce::Point<int>(300, 200));
    // "getcomponent" answers through the pointer it is passed, so the variable starts null to show
    // that it was filled in.
    juce::Component *component = nullptr;
    EngineDouble::call(&host->x->header, "getcomponent", &component);
    EXPECT_EQ(component, host->x->editor);
}

TEST_F(PluginWindows, RefloatingMakesANewWindowInPlaceAboveOthersOrAnOrdinaryOne)
{
    host->open(240, 160);
    const unsigned long first = native_of(host->x->window);
    ASSERT_NE(first, 0u);
    EXPECT_FALSE(platform::x11_get_window_style(first).above);
    // The window was opened ordinary, so 1 and then 0 is a real change on each pass, and the
    // second pass starts from the floating window the first one left.
    const struct {
        long floating;
        bool above;
    } cases[] = {{1, true}, {0, false}};
    for (const auto &c : cases) {
        // Read again on each pass, because the previous pass replaced the window. Native windows
        // are compared since a new component could reuse the old one's address.
        const unsigned long before = native_of(host->x->window);
        EngineDouble::call(&host->x->header, "floateditor", c.floating);
        auto *window = dynamic_cast<views::PluginWindow *>(host->x->window);
        ASSERT_NE(window, nullptr) << c.floating;
        EXPECT_NE(native_of(window), before) << "a new window";
        EXPECT_EQ(window->getPosition(), juce::Point<int>(240, 160)) << c.floating;
        EXPECT_EQ(window->isFloating(), c.above);
        // The floating state is checked at three levels: the component's own flag, the style flags
        // it asks the desktop for, and the state X11 reports for the native window.
        EXPECT_EQ((window->getDesktopWindowStyleFlags() & views::kStyleFloating) != 0, c.above);
        EXPECT_EQ(platform::x11_get_window_style(native_of(window)).above, c.above) << c.floating;
        EXPECT_NE(host->x->editor, nullptr);
    }
}

TEST_F(PluginWindows, ClosingTellsTheHostsClients)
{
    object *client = make_window_client();
    // Attached before the first "closeeditor", so that a notification sent with no window open
    // would be caught too.
    ASSERT_EQ(object_attach_byptr(client, &host->x->header), 0);
    EngineDouble::call(&host->x->header, "closeeditor");
    EXPECT_TRUE(heard_by_client().empty()) << "no window, nothing to tell";
    host->open(0, 0);
    EngineDouble::call(&host->x->header, "closeeditor");
    EXPECT_EQ(host->x->window, nullptr);
    EXPECT_EQ(host->x->editor, nullptr);
    EXPECT_EQ(heard_by_client(), std::vector<std::string>{"windowclosing"});
    host->open(0, 0);
    auto *window = dynamic_cast<juce::DocumentWindow *>(host->x->window);
    ASSERT_NE(window, nullptr);
    // From here on the window pointer is not used again; the checks go through the host's own
    // fields, which closing sets to null.
    window->closeButtonPressed();
    EXPECT_EQ(host->x->window, nullptr);
    EXPECT_EQ(host->x->editor, nullptr);
    // The list still holds the entry from "closeeditor", so two entries mean that each way of
    // closing told the client exactly once.
    EXPECT_EQ(heard_by_client(), (std::vector<std::string>{"windowclosing", "windowclosing"}));
    host->open(0, 0);
    EXPECT_NE(host->x->window, nullptr) << "opened again after its close button";
    // The last window is still open and goes with the host in TearDown. The client is detached
    // before it is freed, so that nothing is sent to a dead object then.
    object_detach_byptr(client, &host->x->header);
    object_free(client);
}

// The editor view the engine embeds: the plug-in's generic editor in a viewport that the patcher's
// component takes as a child, pictured there.
class PluginEditorViews : public Canvas {};

TEST_F(PluginEditorViews, TheEditorViewShowsTheEditorInsideAPatcher)
{
    ScratchFolder scratch("views.plugins");
    PluginEditorHost host(scratch);
    ASSERT_NE(host.x, nullptr);
    // This is the canvas's open, which makes a patcher with one box, not the host's, so no plug-in
    // window appears in this test.
    open({{20, 20, 40, 20}}, 420, 260);
    auto *editorview = reinterpret_cast<object *>(EngineDouble::call(&host.x->header, "geteditor"));
    ASSERT_NE(editorview, nullptr);
    juce::Component *viewport = nullptr;
    EngineDouble::call(editorview, "patchercomponent", &viewport);
    ASSERT_NE(viewport, nullptr);
    // Both scroll settings are turned off before the view is shown, so the picture does not depend
    // on scroll bars.
    object_attr_setlong(editorview, gensym("enablehscroll"), 0);
    object_attr_setlong(editorview, gensym("enablevscroll"), 0);
    pc->addAndMakeVisible(viewport);
    // Ends at x 400 and y 240, inside the 420 × 260 patcher, so the whole viewport is in the
    // snapshot.
    viewport->setBounds(20, 60, 380, 180);
    const juce::Image picture = pc->createComponentSnapshot(pc->getLocalBounds());
    // When the picture has just been written as the reference there is nothing to compare it with,
    // so the comparison is skipped.
    if (!wrote_reference(picture, "views/plugin_editorview.png"))
        expect_like_reference(picture, "views/plugin_editorview.png", 24, "plugin_editorview-actual.png");
    // Freed while its viewport is still a child of the patcher's component, which must not keep a
    // pointer to it. The check after it only searches for the address and never uses the viewport
    // itself.
    object_free(editorview);
    EXPECT_EQ(pc->getIndexOfChildComponent(viewport), -1) << "taken from the patcher as it goes";
}

}  // namespace
}  // namespace vorl::test

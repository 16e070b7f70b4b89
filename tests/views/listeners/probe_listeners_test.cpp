// Probes on cords under the mouse: a signal bubble pages through 16 channels at a time ("1 - 16 of 40",
// Space to 17 - 32, 33 - 40 and back, Left from the first page to 25 - 40), shows nothing with
// "probeenable" off, and goes when the mouse leaves; an event probe waits 100 ms, never shows with
// "eventprobing" off, outside the "box" namespace or on a matrix cord; a segment between two corners of
// equal x gets the left-right cursor. The engine's visualizers are reached only through its hook record.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "audiomidi/visualizers/visualizer_hooks.h"
#include "kernel/base/method_cast.h"
#include "kernel/inout/outlet.h"
#include "patcher/model/jpatcher_lookup.h"
#include "support/graphics/display_environment.h"
#include "views/listeners/hover_listeners.h"
#include "views/glue/listener_preferences.h"
#include "views/listeners/probe_listeners.h"
#include "views/support/connect_fixture.h"
#include "views/support/view_settings.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::EventProbePatcherComponentListener;
using views::SignalBubbleComponent;
using views::SignalProbePatcherComponentListener;

// Read each time signal_startprobe is answered. 40 is not a multiple of 16, so the last page is a
// short one of 8 channels.
long g_channels = 40;

// A box whose one outlet carries the type its argument names (none: untyped) and, for a signal, answers
// the probe with g_channels channels; and a box that takes any cord.
struct Source {
    object ob;
};

struct Sink {
    object ob;
};

void *source_new(symbol *, long ac, atom *av);
void *sink_new(symbol *, long, atom *);

// SetUp calls this before every test; the static's initialiser runs only the first time, so
// neither class is registered twice.
void register_classes()
{
    static const bool done = [] {
        vorlclass *source = class_new("chansource", as_method(source_new), nullptr, sizeof(Source), nullptr, AT_VARARGS, 0);
        // Both probe handlers ignore the instance and the argument, so every source reports the
        // same channel count.
        class_addmethod(source, as_method(+[](Source *, long) { return g_channels; }), "signal_startprobe", AT_DIRECT, 0);
        class_addmethod(source, as_method(+[](Source *, long) { return 0L; }), "signal_endprobe", AT_DIRECT, 0);
        class_register(_common_symbols->s_box, source);
        vorlclass *sink = class_new("chansink", as_method(sink_new), nullptr, sizeof(Sink), nullptr, AT_VARARGS, 0);
        // One empty handler under each message name, so that the untyped, signal and matrix cords
        // of these tests all find an inlet that accepts them.
        for (const char *name : {"anything", "list", "signal", "plq_matrix", "int"})
            class_addmethod(sink, as_method(+[](Sink *, symbol *, long, atom *) {}), name, AT_VARARGS, 0);
        class_register(_common_symbols->s_box, sink);
        return true;
    }();
    (void)done;
}

// The box's first argument becomes the outlet's type if it is a symbol: "chansource signal" makes
// a signal outlet, while "chansource" alone has ac 0 and passes null for an untyped one.
void *source_new(symbol *, long ac, atom *av)
{
    auto *x = static_cast<Source *>(object_alloc(class_findbyname(_common_symbols->s_box, gensym("chansource"))));
    outlet_new(x, ac > 0 && atom_gettype(av) == AT_SYMBOL ? atom_getsym(av)->name : nullptr);
    return x;
}

void *sink_new(symbol *, long, atom *) { return object_alloc(class_findbyname(_common_symbols->s_box, gensym("chansink"))); }

TEST(SignalBubble, PagesThroughSixteenChannelsAtATime)
{
    SignalBubbleComponent bubble(16, 40);
    EXPECT_EQ(bubble.textLines()[0], "1 - 16 of 40");
    EXPECT_EQ(bubble.textLines()[1], "Press Space for More");
    // The first channel goes 0, 16, 32; the next step would be 48, past the 40 channels, so it
    // wraps to 0. The text counts from 1.
    for (const char *page : {"17 - 32 of 40", "33 - 40 of 40", "1 - 16 of 40"}) {
        EXPECT_TRUE(bubble.keyPressed(juce::KeyPress(juce::KeyPress::spaceKey), nullptr));
        EXPECT_EQ(bubble.textLines()[0], page);
    }
    // Left from channel 0 goes to the last full page, 40 - 16 = 24, and not to the short page that
    // Space reaches at 32.
    EXPECT_TRUE(bubble.keyPressed(juce::KeyPress(juce::KeyPress::leftKey), nullptr));
    EXPECT_EQ(bubble.getFirst(), 24);
    EXPECT_EQ(bubble.textLines()[0], "25 - 40 of 40");
    // False tells the caller that the key was not used, so it can be passed on.
    EXPECT_FALSE(bubble.keyPressed(juce::KeyPress('a'), nullptr));

    SignalBubbleComponent mono(1, 1);
    EXPECT_EQ(mono.textLines().size(), 1) << "a mono cord shows only the name line";
    int w = 0, h = 0, monoH = 0;
    // Only the heights are compared; w is overwritten by the second call. The product is taken
    // before the division, so an odd height for the two rows loses nothing early.
    bubble.getContentSize(w, h);
    mono.getContentSize(w, monoH);
    EXPECT_EQ(h, monoH * 19 / 2) << "17 rows and two paging lines against two rows";
}

// What the engine's visualizer hooks were asked.
struct HookCalls {
    // The activate and paint fakes append one line per call here, so a test can compare the
    // arguments and the order together. It outlives each test and has to be cleared before use.
    std::vector<std::string> calls;
} g_hooks;

void fake_activate(void *, long visualizer, long first, long count)
{
    g_hooks.calls.push_back("activate " + std::to_string(visualizer) + " " + std::to_string(first) + " " + std::to_string(count));
}

// A null graphics pointer puts extra words into the line, so it fails the comparison instead of
// passing unseen. The width is cut to a whole number to keep the text exact.
void fake_paintchannels(void *graphics, long first, long count, const double *, const double *, double width, double,
                        double, long visualizer)
{
    g_hooks.calls.push_back("paint " + std::string(graphics ? "" : "without graphics ") + std::to_string(first) + " " +
                            std::to_string(count) + " " + std::to_string(static_cast<int>(width)) + " " +
                            std::to_string(visualizer));
}

void fake_getname(void *, long visualizer, char *buffer, long size)
{
    std::snprintf(buffer, static_cast<size_t>(size), "%s", visualizer == 0 ? "scope" : "meter");
}

// With two visualizers, 0 and 1, a step in either direction from one reaches the other.
long fake_count() { return 2; }

// Paints at the size the bubble asks for itself, so the width that the paint hook records is the
// bubble's own choice. The image only has to supply a graphics context.
void paintOnce(SignalBubbleComponent &bubble)
{
    juce::Image image(juce::Image::ARGB, 200, 400, true);
    juce::Graphics g(image);
    int w = 0, h = 0;
    bubble.getContentSize(w, h);
    bubble.paintContent(g, w, h);
}

TEST(SignalBubble, TheVisualizersAreReachedOnlyThroughTheEnginesHookRecord)
{
    audiomidi::VisualizerHooks hooks;
    hooks.activate = fake_activate;
    hooks.paintchannels = fake_paintchannels;
    hooks.getname = fake_getname;
    hooks.count = fake_count;
    audiomidi::visualizer_hooks_bind(&hooks);
    // The chosen visualizer is static, shared by all bubbles, so it is set before the test and put
    // back at the end to keep the tests independent of their order.
    SignalBubbleComponent::m_visualizer = 0;
    g_hooks.calls.clear();
    {
        SignalBubbleComponent bubble(16, 40);
        // The third line gives the current visualizer's name and, in brackets, that of the one the
        // arrow key leads to: 0 is scope and 1 is meter.
        EXPECT_EQ(bubble.textLines()[2], juce::String::fromUTF8("scope (\xe2\x86\x93 meter)"));
        paintOnce(bubble);
        EXPECT_TRUE(bubble.keyPressed(juce::KeyPress(juce::KeyPress::upKey), nullptr));
        EXPECT_EQ(SignalBubbleComponent::m_visualizer, 1) << "up from the first wraps to the last";
        EXPECT_TRUE(bubble.keyPressed(juce::KeyPress(juce::KeyPress::spaceKey), nullptr));
        // The record was cleared before the bubble was made and still begins with the paint, so
        // construction must activate nothing. Up keeps the page at 0; Space then activates the
        // same visualizer from channel 16.
        EXPECT_EQ(g_hooks.calls, (std::vector<std::string>{"paint 0 16 100 0", "activate 1 0 16", "activate 1 16 16"}));

        // Whatever a patcher binds to a hook's name is never called; nor is a record without the magic word.
        g_hooks.calls.clear();
        object notAHook{};
        symbol *const paintName = gensym("visualizers_paintchannels");
        paintName->thing = &notAHook;
        paintOnce(bubble);
        EXPECT_TRUE(g_hooks.calls.empty());
        // A full copy whose function pointers still work, so the magic word alone decides that it
        // is refused.
        audiomidi::VisualizerHooks forged = hooks;
        forged.magic = 0;
        audiomidi::visualizer_hooks_bind(&forged);
        paintOnce(bubble);
        bubble.activate();
        EXPECT_EQ(bubble.textLines()[2], "") << "no name without the hooks";
        EXPECT_TRUE(g_hooks.calls.empty());
    }
    // The records are locals of this test, so the binding is dropped before they go out of scope.
    // Only EXPECT checks stand above, which do not return early, so this line is reached even
    // after a failed one.
    audiomidi::visualizer_hooks_bind(nullptr);
    SignalBubbleComponent::m_visualizer = 0;
}

class Probes : public ConnectCanvas {
protected:
    void SetUp() override
    {
        ConnectCanvas::SetUp();
        register_classes();
        // The listeners take over the preferences' values once; the flags are set after that.
        views::define_listener_preferences();
        vorl::test::setViewSetting(&vorl::views::Settings::probe_enable, 1);
        // The flag that the event probe's cases switch: their eventProbing column is stored here.
        g_outlet_cache.store(true);
    }
    // One test turns probe_enable off, so it is set on again here whatever the test did.
    void TearDown() override
    {
        vorl::test::setViewSetting(&vorl::views::Settings::probe_enable, 1);
        g_outlet_cache.store(false);
        ConnectCanvas::TearDown();
    }
    // A source of that type above a sink, joined by a vertical cord, in a patcher of that namespace.
    void openCord(const char *type, const char *classNamespace = "box")
    {
        const std::string json = std::string(
                                     R"({"patcher": {"boxes": [{"box": {"id": "obj-1", "vorlclass": "newobj", "text": "chansource )") +
                                 type + R"(", "numinlets": 0, "numoutlets": 1, "patching_rect": [20, 20, 80, 22]}},
            {"box": {"id": "obj-2", "vorlclass": "newobj", "text": "chansink", "numinlets": 1, "numoutlets": 0,
                     "patching_rect": [20, 140, 80, 22]}}],
            "lines": [{"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 0]}}]}})";
        openJson(json, 400, 300);
        object_attr_setsym(patcher, gensym("classnamespace"), gensym(classNamespace));
    }
    // At y 80 the pointer is between the source, which ends at 42, and the sink, which starts at
    // 140, so it meets only the cord.
    void overCord() { move(-1, {iolet(0, 0, true).x, 80}); }
    void awayFromCord() { move(-1, {300, 250}); }
};

TEST_F(Probes, ASignalCordShowsItsChannelsPageByPageWhileProbingIsOn)
{
    openCord("signal");
    auto *probe = pc->findListener<SignalProbePatcherComponentListener>();
    ASSERT_NE(probe, nullptr);
    overCord();
    ASSERT_NE(probe->getBubble(), nullptr);
    EXPECT_EQ(probe->getBubble()->textLines()[0], "1 - 16 of 40");
    EXPECT_TRUE(probe->isTimerRunning());
    awayFromCord();
    EXPECT_EQ(probe->getBubble(), nullptr);
    EXPECT_FALSE(probe->isTimerRunning());

    // Switched with the patcher still open: the same listener must obey the new value at the next
    // hover.
    vorl::test::setViewSetting(&vorl::views::Settings::probe_enable, 0);
    overCord();
    EXPECT_EQ(probe->getBubble(), nullptr);
}

TEST_F(Probes, AnEventProbeShowsAfter100MsOnlyOnMessageCordsOfBoxPatchers)
{
    struct Case {
        const char *type, *classNamespace;
        bool eventProbing, probes;
    };
    // Each case after the first changes one thing from it: the flag, the namespace or the cord's
    // type. A failure therefore points at a single condition.
    for (const Case c : {Case{"", "box", true, true}, Case{"", "box", false, false}, Case{"", "dsp.gen", true, false},
                         Case{"plq_matrix", "box", true, false}, Case{"signal", "box", true, false}}) {
        // Stored inside the loop because the SetUp at the end of each round sets the flag to true
        // again.
        g_outlet_cache.store(c.eventProbing);
        openCord(c.type, c.classNamespace);
        auto *probe = pc->findListener<EventProbePatcherComponentListener>();
        ASSERT_NE(probe, nullptr);
        overCord();
        EXPECT_EQ(probe->isTimerRunning(), c.probes) << c.type << " " << c.classNamespace << " " << c.eventProbing;
        EXPECT_EQ(probe->getBubble(), nullptr) << "nothing before 100 ms";
        if (c.probes) {
            EXPECT_EQ(probe->getTimerInterval(), 100);
            // Called directly in place of waiting, so the test does not depend on real time.
            probe->timerCallback();
            ASSERT_NE(probe->getBubble(), nullptr);
            EXPECT_FALSE(probe->getBubble()->getText().isEmpty());
            awayFromCord();
            EXPECT_EQ(probe->getBubble(), nullptr);
            overCord();
            awayFromCord();
            EXPECT_FALSE(probe->isTimerRunning()) << "leaving within 100 ms shows nothing";
            EXPECT_EQ(probe->getBubble(), nullptr);
        }
        // A fresh canvas for the next case. The pair leaves the fixture set up after the last
        // round, ready for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(Probes, ASegmentBetweenCornersOfEqualXGetsTheLeftRightCursor)
{
    openCord("");
    object *cord = (jpatcher_getpatchline(reinterpret_cast<_jpatcher *>(patcher),
                                                                     reinterpret_cast<t_jbox *>(box(0)), 0,
                                                                     reinterpret_cast<t_jbox *>(box(1)), 0));
    ASSERT_NE(cord, nullptr);
    const double x = iolet(0, 0, true).x;
    // Four corners as x, y pairs: down to y 60, across to x 200, down to y 100 and back to the
    // outlet's x. The 8 passed below counts numbers, not points.
    double corners[] = {x, 60, 200, 60, 200, 100, x, 100};
    object_attr_setdouble_array(cord, _common_symbols->s_midpoints, 8, corners);
    auto *hover = pc->findListener<views::PatchlinePatcherComponentListener>();
    ASSERT_NE(hover, nullptr);
    struct Case {
        t_pt at;
        juce::MouseCursor::StandardCursorType cursor;
    };
    // The first point is on the upright piece at x 200 and the second on the level piece at y 60.
    // The third is above the first corner, on a piece with a corner at one end only, so the cord
    // is held but the cursor stays normal.
    for (const Case c : {Case{{200, 80}, juce::MouseCursor::LeftRightResizeCursor},
                         Case{{130, 60}, juce::MouseCursor::UpDownResizeCursor},
                         Case{{x, 40}, juce::MouseCursor::NormalCursor}}) {
        // Leaving first makes each case enter the cord anew, so no cursor is carried over from the
        // case before.
        awayFromCord();
        move(-1, c.at);
        EXPECT_NE(hover->getHeldLine(), nullptr) << c.at.x << "," << c.at.y;
        EXPECT_EQ(pc->getContentComponent()->getMouseCursor(), juce::MouseCursor(c.cursor)) << c.at.x << "," << c.at.y;
    }
    awayFromCord();
    EXPECT_EQ(hover->getHeldLine(), nullptr);
    EXPECT_EQ(pc->getContentComponent()->getMouseCursor(), juce::MouseCursor(juce::MouseCursor::NormalCursor));
}

}  // namespace
}  // namespace vorl::test

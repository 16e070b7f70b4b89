// A box view's input: the mouse messages its object hears, with box-relative positions, and the box
// listeners told before a press; multitouch objects hearing whole events; drags reported as whole-pixel
// deltas with the release brought back to the press; releases whose press went elsewhere staying
// unheard; keys and their releases when the view loses the focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/views/jpatcher_views.h"
#include "views/box/boxcomponent.h"
#include "views/support/canvas_fixture.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::Canvas;
using vorl::views::BoxComponent;

std::vector<std::string> &heard()
{
    static std::vector<std::string> lines;
    return lines;
}

void hear(const char *what, t_pt p, long modifiers)
{
    char line[96];
    std::snprintf(line, sizeof line, "%s %g %g %ld", what, p.x, p.y, modifiers);
    heard().emplace_back(line);
}

// The answer of the probes' "boxcontextmenu", which takes the press when non-zero.
long g_contextmenuAnswer = 0;

struct Probe {
    object ob;
    void *obex;
};

// Box objects that record what they hear: "mouseprobe" the plain messages, "mtprobe" the multitouch ones.
template <const char *Name, bool Multitouch>
vorlclass *probe_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new(
            Name, vorl::as_method(+[](symbol *, long, atom *) -> void * {
                auto *x = static_cast<Probe *>(object_alloc(probe_class<Name, Multitouch>()));
                return x;
            }),
            nullptr, sizeof(Probe), nullptr, AT_VARARGS, 0);
        class_obexoffset_set(made, offsetof(Probe, obex));
        using Mouse = long (*)(Probe *, object *, t_pt, long);
#define VORL_PROBE_MOUSE(name)                                                                              \
    class_addmethod(made, vorl::as_method(static_cast<Mouse>(+[](Probe *, object *, t_pt p, long m) {   \
                        hear(name, p, m);                                                                \
                        return 0L;                                                                       \
                    })),                                                                                 \
                    name, AT_DIRECT, 0)
        VORL_PROBE_MOUSE("mouseenter");
        VORL_PROBE_MOUSE("mousedown");
        VORL_PROBE_MOUSE("mousedrag");
        VORL_PROBE_MOUSE("mouseup");
        VORL_PROBE_MOUSE("mousedragdelta");
#undef VORL_PROBE_MOUSE
        class_addmethod(made, vorl::as_method(static_cast<Mouse>(+[](Probe *, object *, t_pt p, long m) {
                            hear("boxcontextmenu", p, m);
                            return g_contextmenuAnswer;
                        })),
                        "boxcontextmenu", AT_DIRECT, 0);
        using Touch = long (*)(Probe *, object *, t_mouseevent_ext *);
        for (const char *name : {"mt_mousedown", "mt_mousedrag", "mt_mouseup"})
            class_addmethod(made, vorl::as_method(static_cast<Touch>(+[](Probe *, object *, t_mouseevent_ext *e) {
                                char line[64];
                                std::snprintf(line, sizeof line, "mt type %d index %lld at %g %g", e->type,
                                              static_cast<long long>(e->index), e->position.x, e->position.y);
                                heard().emplace_back(line);
                                return 0L;
                            })),
                            name, AT_DIRECT, 0);
        using Key = long (*)(Probe *, object *, long, long, long);
        class_addmethod(made, vorl::as_method(static_cast<Key>(+[](Probe *, object *, long code, long, long) {
                            heard().push_back("key " + std::to_string(code));
                            return 1L;
                        })),
                        "key", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(static_cast<Key>(+[](Probe *, object *, long code, long, long) {
                            heard().push_back("keyup " + std::to_string(code));
                            return 1L;
                        })),
                        "keyup", AT_DIRECT, 0);
        if (Multitouch)
            class_set_multitouch(made);
        class_register(_common_symbols->s_box, made);
        return made;
    }();
    return c;
}

constexpr char kMouseProbe[] = "mouseprobe";
constexpr char kTouchProbe[] = "mtprobe";

// A box listener that records the presses it hears of.
struct Listener {
    object ob;
};

object *make_listener()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("boxlistenprobe", nullptr, nullptr, sizeof(Listener), nullptr, 0);
        class_addmethod(made, vorl::as_method(+[](Listener *, object *, object *, t_pt *p, long m) {
                            hear("boxbeforemousedown", *p, m);
                        }),
                        "boxbeforemousedown", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

const juce::ModifierKeys kLeft(juce::ModifierKeys::leftButtonModifier);

class BoxInput : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        probe_class<kMouseProbe, false>();
        probe_class<kTouchProbe, true>();
        heard().clear();
        g_contextmenuAnswer = 0;
    }
    void TearDown() override
    {
        juce::ModifierKeys::currentModifiers = {};
        Canvas::TearDown();
    }
    // One box of the class at (100, 50, 40, 20), in a locked view unless asked.
    void openProbe(const char *text, bool locked = true)
    {
        char json[400];
        std::snprintf(json, sizeof json,
                      "{\"patcher\": {\"boxes\": [{\"box\": {\"id\": \"obj-1\", \"vorlclass\": \"newobj\", "
                      "\"text\": \"%s\", \"numinlets\": 1, \"numoutlets\": 0, \"patching_rect\": [100, 50, 40, 20]}}]}}",
                      text);
        openJson(json, 400, 300);
        setViewAttr("locked", locked ? 1 : 0);
        v = pc->boxComponentFromBox(box(0));
        ASSERT_NE(v, nullptr);
    }
    // An event of the main mouse source at the box point (x, y), with the press at pressAt.
    juce::MouseEvent event(double x, double y, juce::ModifierKeys mods = kLeft, bool dragged = false) const
    {
        juce::ModifierKeys::currentModifiers = mods;
        const auto p = juce::Point<float>(static_cast<float>(x + BoxComponent::kMargin),
                                          static_cast<float>(y + BoxComponent::kMargin));
        const juce::Time now = juce::Time::getCurrentTime();
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), p, mods, 0, 0, 0, 0, 0, v, v, now,
                                pressAt, now, 1, dragged);
    }
    void press(double x, double y, juce::ModifierKeys mods = kLeft)
    {
        pressAt = {static_cast<float>(x + BoxComponent::kMargin), static_cast<float>(y + BoxComponent::kMargin)};
        v->mouseDown(event(x, y, mods));
    }
    void drag(double x, double y) { v->mouseDrag(event(x, y, kLeft, true)); }
    void release(double x, double y) { v->mouseUp(event(x, y, {})); }

    BoxComponent *v = nullptr;
    juce::Point<float> pressAt;
};

TEST_F(BoxInput, ThePressReachesTheListenersFirstAndTheObjectThenFollowsItsSource)
{
    openProbe(kMouseProbe);
    object *listener = make_listener();
    jpatcher_addboxlistener(reinterpret_cast<_jpatcher *>(patcher), listener);
    press(5, 6);
    drag(9, 8);
    release(9, 8);
    jpatcher_removeboxlistener(reinterpret_cast<_jpatcher *>(patcher), listener);
    object_free(listener);
    // 16: the button is down.
    const std::vector<std::string> expected{"boxbeforemousedown 5 6 16", "mousedown 5 6 16", "mousedrag 9 8 16",
                                            "mouseup 9 8 0"};
    EXPECT_EQ(heard(), expected);
}

TEST_F(BoxInput, AMultitouchObjectHearsTheWholeEventInsteadAndTheSendAnswers0)
{
    openProbe(kTouchProbe);
    const long answer = v->sendMouseMessage(event(5, 6), gensym("mousedown"));
    release(5, 6);
    EXPECT_EQ(answer, 0);
    const std::vector<std::string> expected{"mt type 1 index 0 at 5 6", "mt type 1 index 0 at 5 6"};
    EXPECT_EQ(heard(), expected);
}

TEST_F(BoxInput, DragDeltasAreWholePixelsAndTheReleaseComesBackToThePress)
{
    openProbe(kMouseProbe);
    jbox_set_mousedragdelta(reinterpret_cast<t_jbox *>(box(0)), 1);
    press(10, 10);
    drag(10, 10);
    drag(13, 9);
    drag(13, 9);
    release(13, 9);
    const std::vector<std::string> expected{"mousedown 10 10 16", "mousedragdelta 3 -1 16",
                                            "mouseup 10 10 0"};
    EXPECT_EQ(heard(), expected);
}

TEST_F(BoxInput, AReleaseWhosePressNeverReachedTheObjectIsNotReported)
{
    const struct {
        const char *name;
        bool locked;
        long contextmenuAnswer;
        juce::ModifierKeys mods;
    } cases[] = {
        {"the canvas took the press", false, 0, kLeft},
        {"the context menu took the press", true, 1,
         juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        openProbe(kMouseProbe, c.locked);
        g_contextmenuAnswer = c.contextmenuAnswer;
        heard().clear();
        press(5, 5, c.mods);
        release(5, 5);
        for (const std::string &line : heard())
            EXPECT_EQ(line.rfind("mouseup", 0), std::string::npos) << line;
        TearDown();
        SetUp();
    }
}

TEST_F(BoxInput, LosingTheFocusReleasesEveryHeldKeyLastPressedFirst)
{
    openProbe(kMouseProbe);
    EXPECT_TRUE(v->keyPressed(juce::KeyPress('a')));
    EXPECT_TRUE(v->keyPressed(juce::KeyPress('b')));
    EXPECT_TRUE(v->keyPressed(juce::KeyPress('a')));
    v->focusLost(juce::Component::focusChangedDirectly);
    const std::vector<std::string> expected{"key 97", "key 98", "key 97", "keyup 98", "keyup 97"};
    EXPECT_EQ(heard(), expected);
}

TEST_F(BoxInput, AnUnlockedViewKeepsKeysFromItsBoxes)
{
    openProbe(kMouseProbe, false);
    EXPECT_FALSE(v->keyPressed(juce::KeyPress('a')));
    v->focusLost(juce::Component::focusChangedDirectly);
    EXPECT_TRUE(heard().empty());
}

}  // namespace

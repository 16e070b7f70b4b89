// mouse_probe.cpp: the recording probe objects and the fixture of one probe box.
#include "views/support/mouse_probe.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace vorl::test {

// Registers box classes whose methods write each message they get as a line of text, and a fixture
// that opens a patcher with one such box. The lines from the probes and from the separate listener
// object go into one shared list, so their relative order can be checked. Two global answers let a
// test choose what a probe returns, and SetUp resets them along with the list. The classes are
// made in SetUp, before openProbe loads text that names them, and openProbe empties the list again
// once the view is ready.
std::vector<std::string> &heard()
{
    static std::vector<std::string> lines;
    return lines;
}

// Keeps only the contact rectangle of the latest touch event, and is all zeros before the first
// one.
t_rect &lastContact()
{
    static t_rect contact{};
    return contact;
}

// What a probe returns from "boxcontextmenu"; a test sets it after SetUp, which puts it back to 0.
long g_contextmenuAnswer = 0;
// What a probe returns from "wantsunlockedinteraction".
long g_wantsUnlockedAnswer = 0;

namespace {

// Numbers are printed with %g, which drops trailing zeros: a "mousedown" at (3, 4.5) with
// modifiers 0 becomes "mousedown 3 4.5 0". A line longer than 95 characters is cut.
void hear(const char *what, t_pt p, long modifiers)
{
    char line[96];
    std::snprintf(line, sizeof line, "%s %g %g %ld", what, p.x, p.y, modifiers);
    heard().emplace_back(line);
}

struct Probe {
    object ob;
    void *obex;
};

// Box objects that record what they hear: "mouseprobe" the plain messages, "mtprobe" the multitouch ones.
template <const char *Name, bool Multitouch>
vorlclass *probe_class()
{
    // Each pair of template arguments has its own static, so the plain and the touch probe each
    // register one class, once.
    static vorlclass *const c = [] {
        vorlclass *made = class_new(
            Name, vorl::as_method(+[](symbol *, long, atom *) -> void * {
                // Calls back into probe_class, which is fine only because objects are made after
                // the static is set; making one during the registration would re-enter its
                // initialisation.
                auto *x = static_cast<Probe *>(object_alloc(probe_class<Name, Multitouch>()));
                return x;
            }),
            nullptr, sizeof(Probe), nullptr, AT_VARARGS, 0);
        class_obexoffset_set(made, offsetof(Probe, obex));
        using Mouse = long (*)(Probe *, object *, t_pt, long);
// A macro because a lambda turned into a plain function pointer cannot capture: the message name
// has to be a literal inside each body, and a loop over names could not supply it.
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
        VORL_PROBE_MOUSE("mousedoubleclick");
#undef VORL_PROBE_MOUSE
        // Answers without writing a line, so this question never shows up among the messages a
        // test compares.
        class_addmethod(made, vorl::as_method(static_cast<Mouse>(+[](Probe *, object *, t_pt, long) {
                            return g_wantsUnlockedAnswer;
                        })),
                        "wantsunlockedinteraction", AT_DIRECT, 0);
        using WheelDirect = long (*)(Probe *, object *, const juce::MouseEvent *, const juce::MouseWheelDetails *);
        class_addmethod(made, vorl::as_method(static_cast<WheelDirect>(+[](Probe *, object *, const juce::MouseEvent *,
                                                                           const juce::MouseWheelDetails *wheel) {
                            // Hundredths cut to a whole number keep the text free of float noise:
                            // a deltaY of 0.25 is written as 25, and -0.5 as -50.
                            const long hundredths = static_cast<long>(wheel->deltaY * 100);
                            heard().push_back("mousewheeldirect " + std::to_string(hundredths));
                            return 0L;
                        })),
                        "mousewheeldirect", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(+[](Probe *, object *, object *) {
                            heard().emplace_back("patcherview_notify_locked");
                        }),
                        "patcherview_notify_locked", AT_DIRECT, 0);
        using Wheel = long (*)(Probe *, object *, t_pt, long, double, double);
        class_addmethod(made, vorl::as_method(static_cast<Wheel>(+[](Probe *, object *, t_pt p, long, double, double dy) {
                            // The place of the modifiers holds the vertical movement in
                            // hundredths: a dy of 0.5 at (10, 20) gives "mousewheel 10 20 50".
                            // Modifiers and horizontal movement are not recorded.
                            hear("mousewheel", p, static_cast<long>(dy * 100));
                            return 0L;
                        })),
                        "mousewheel", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(static_cast<Mouse>(+[](Probe *, object *, t_pt p, long m) {
                            hear("boxcontextmenu", p, m);
                            return g_contextmenuAnswer;
                        })),
                        "boxcontextmenu", AT_DIRECT, 0);
        using Touch = long (*)(Probe *, object *, t_mouseevent_ext *);
        // The three messages share one body, so a line tells them apart by the event's type
        // number, not by the message name.
        for (const char *name : {"mt_mousedown", "mt_mousedrag", "mt_mouseup"})
            class_addmethod(made, vorl::as_method(static_cast<Touch>(+[](Probe *, object *, t_mouseevent_ext *e) {
                                char line[64];
                                std::snprintf(line, sizeof line, "mt type %d index %lld at %g %g", e->type,
                                              static_cast<long long>(e->index), e->position.x, e->position.y);
                                heard().emplace_back(line);
                                lastContact() = e->contactrect;
                                return 0L;
                            })),
                            name, AT_DIRECT, 0);
        using Key = long (*)(Probe *, object *, long, long, long);
        class_addmethod(made, vorl::as_method(static_cast<Key>(+[](Probe *, object *, long code, long, long) {
                            heard().push_back("key " + std::to_string(code));
                            // Negative codes are answered with 0 and the others with 1, so tests
                            // can reach both answers; "keyup" below answers 1 for every code.
                            return code >= 0 ? 1L : 0L;
                        })),
                        "key", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(static_cast<Key>(+[](Probe *, object *, long code, long, long) {
                            heard().push_back("keyup " + std::to_string(code));
                            return 1L;
                        })),
                        "keyup", AT_DIRECT, 0);
        // Only the touch probe is marked, though both classes have the mt_ methods; so a test can
        // check which messages an unmarked box gets.
        if (Multitouch)
            class_set_multitouch(made);
        class_register(_common_symbols->s_box, made);
        return made;
    }();
    return c;
}

struct Listener {
    object ob;
};

}  // namespace

// Makes a new listener on each call, of a class registered on the first. Its method takes the
// point by pointer, unlike the probes' methods, which take it by value.
object *make_box_listener_probe()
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

void ProbeCanvas::SetUp()
{
    Canvas::SetUp();
    // Called for the registration alone; from the second test on, these calls just return the
    // existing class.
    probe_class<kMouseProbe, false>();
    probe_class<kTouchProbe, true>();
    heard().clear();
    g_contextmenuAnswer = 0;
    g_wantsUnlockedAnswer = 0;
}

// The text goes into the JSON as it is, so it must hold no quotes or backslashes and be short
// enough for the whole to fit in 400 bytes, or the JSON is cut off. The text "mouseprobe", for
// example, makes a box of that class at (100, 50), 40 wide and 20 high.
void ProbeCanvas::openProbe(const char *text, bool locked)
{
    char json[400];
    std::snprintf(json, sizeof json,
                  "{\"patcher\": {\"boxes\": [{\"box\": {\"id\": \"obj-1\", \"vorlclass\": \"newobj\", "
                  "\"text\": \"%s\", \"numinlets\": 1, \"numoutlets\": 0, \"patching_rect\": [100, 50, 40, 20]}}]}}",
                  text);
    openJson(json, 400, 300);
    setViewAttr("locked", locked ? 1 : 0);
    v = pc->boxComponentFromBox(box(0));
    // A failure returns from this function only; the calling test carries on with v null unless it
    // checks for it.
    ASSERT_NE(v, nullptr);
    // What the view's making and locking told the probe is not what the tests listen for.
    heard().clear();
}

}  // namespace vorl::test

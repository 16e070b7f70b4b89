// The key feed and the "key" and "keyup" boxes: the answer before any box was made, the right-to-left
// output of every box of a kind, the classic modifier values, repeated presses, the global event
// notifier, what the boxes say of their outlets, and the shortcut list. No other test of this program
// may make a "key" box: the first test must run before one ever existed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/sched/eventcontext.h"
#include "objects/events/shortcuts.h"
#include "support/objects/box_probe.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/inlet.h"
#include "vorl/keyfeed.h"
#include "vorl/notify.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::BoxProbe;

// Depends on state of the whole program that no test resets. googletest runs the tests of a suite
// in the order they are defined, so this one has to stay first, and shuffling the tests would
// break it.
TEST(KeyFeed, AnswersZeroBeforeAnyKeyBoxAndOneOnceOneWasMade)
{
    vorl::test::builtin_classes_up();
    EXPECT_EQ(vorl_unicodekeydown(97, 0, 0, 4), 0);
    // With a last argument of 1 the answer is 1 even though no "key" box has been made.
    EXPECT_EQ(vorl_unicodekeydown_flags(97, 0, 0, 4, 1), 1);
    { BoxProbe key("key"); }
    // The box is already gone, yet the answer is now 1: what counts is that one was made, not that
    // one is still there.
    EXPECT_EQ(vorl_unicodekeydown(97, 0, 0, 4), 1);
}

TEST(KeyFeed, EveryBoxOfTheKindOutputsRightToLeft)
{
    BoxProbe first("key");
    BoxProbe second("key");
    BoxProbe up("keyup");
    ASSERT_TRUE(first && second && up);
    EXPECT_EQ(vorl_unicodekeydown(97, 38, 2, 4), 1);
    // In the order of output, from outlet 3 down to outlet 0. The modifier 2 comes out as 512.
    const std::vector<std::string> press{"3: int 4", "2: int 512", "1: int 38", "0: int 97"};
    EXPECT_EQ(first.heard(), press);
    EXPECT_EQ(second.heard(), press);
    EXPECT_EQ(up.heard(), std::vector<std::string>{});
    EXPECT_EQ(vorl_unicodekeyup(98, 11, 0, 5), 1);
    EXPECT_EQ(up.heard(), (std::vector<std::string>{"3: int 5", "2: int 0", "1: int 11", "0: int 98"}));
    // Also shows that heard() empties what it returns: the press read above is gone, and the
    // release added nothing to a "key" box.
    EXPECT_EQ(first.heard(), std::vector<std::string>{});
}

// One key event and the lines expected of a box, from the rightmost outlet to the left. The same
// lines serve for the press and for the release.
struct PressCase {
    const char *name;
    long character;
    long keycode;
    long modifiers;
    std::vector<std::string> out;
};

class KeyPress : public testing::TestWithParam<PressCase> {};

TEST_P(KeyPress, OutputsWhatTheCaseExpects)
{
    BoxProbe key("key");
    BoxProbe up("keyup");
    const PressCase &c = GetParam();
    vorl_unicodekeydown(c.character, c.keycode, c.modifiers, 7);
    EXPECT_EQ(key.heard(), c.out);
    // A release reports the same values to the "keyup" boxes.
    vorl_unicodekeyup(c.character, c.keycode, c.modifiers, 7);
    EXPECT_EQ(up.heard(), c.out);
}

// Each modifier bit is translated by itself and the results are added: 1 gives 256 and 2 gives
// 512, so both together give 768. In the same way 256 gives 1024, 8 gives 2048 and 4 gives 4096,
// while 16 to 128 give nothing. A character of 0 or a keycode of -1 silences its own outlet only,
// but the repeat bit silences all four, on a release too.
INSTANTIATE_TEST_SUITE_P(
    KeyFeed, KeyPress,
    testing::Values(
        PressCase{"CommandAndShift", 65, 1, 1 | 2, {"3: int 7", "2: int 768", "1: int 1", "0: int 65"}},
        PressCase{"CapsLock", 65, 1, 256, {"3: int 7", "2: int 1024", "1: int 1", "0: int 65"}},
        PressCase{"Option", 65, 1, 8, {"3: int 7", "2: int 2048", "1: int 1", "0: int 65"}},
        PressCase{"Control", 65, 1, 4, {"3: int 7", "2: int 4096", "1: int 1", "0: int 65"}},
        PressCase{"MouseAndPopupBitsDropped", 65, 1, 16 | 32 | 64 | 128, {"3: int 7", "2: int 0", "1: int 1", "0: int 65"}},
        PressCase{"NoCharacter", 0, 1, 0, {"3: int 7", "2: int 0", "1: int 1"}},
        PressCase{"NoPlatformCode", 65, -1, 0, {"3: int 7", "2: int 0", "0: int 65"}},
        PressCase{"RepeatedPressOutputsNothing", 65, 1, KEYFEED_REPEAT | 2, {}}),
    [](const auto &c) { return std::string(c.param.name); });

// A client of the global event notifier: what it was told, with the four values.
struct listener {
    object ob;
    // A pointer and not a vector, because object_alloc hands out plain memory in which no
    // constructor has run. The vector belongs to the test and must outlive the listener.
    std::vector<std::string> *heard;
};

// Reads four longs from the data of whatever notice arrives, so a listener may only be attached to
// a sender whose notices carry them.
void listener_notify(listener *x, symbol *, symbol *message, void *, void *data)
{
    const auto *values = static_cast<const long *>(data);
    std::string text = message->name;
    for (int i = 0; i < 4; ++i)
        text += " " + std::to_string(values[i]);
    x->heard->push_back(text);
}

TEST(KeyFeed, TellsTheEventNotifierFirstEvenWhenNothingIsOutput)
{
    vorl::test::builtin_classes_up();
    ASSERT_EQ(global_eventnotifier_init(), 1);
    // Static, so that the class is made only once in the program.
    static vorlclass *const c = [] {
        vorlclass *k = class_new("keyfeedlistener", nullptr, nullptr, sizeof(listener), nullptr, 0);
        class_addmethod(k, vorl::as_method(listener_notify), "notify", AT_DIRECT, 0);
        return k;
    }();
    std::vector<std::string> heard;
    auto *x = static_cast<listener *>(object_alloc(c));
    x->heard = &heard;
    // The notifier is found through its symbol, which is why global_eventnotifier_init has to come
    // first.
    auto *notifier = static_cast<object *>(gensym("##eventnotifier##")->thing);
    ASSERT_EQ(object_attach_byptr_register(&x->ob, notifier, _common_symbols->s_nobox), 0);
    // A repeated press, which the boxes ignore, is still told to the notifier. It gets the
    // modifiers as they were sent: the 2 of the release below stays 2, where a box would output
    // 512.
    vorl_unicodekeydown_flags(97, 38, KEYFEED_REPEAT, 4, 0);
    vorl_unicodekeydown_flags(98, 39, 0, 5, 1);
    vorl_unicodekeyup(99, 40, 2, 6);
    // Detached before it is freed, so that no later key event reaches a listener that is gone.
    object_detach_byptr(&x->ob, notifier);
    object_free(x);
    EXPECT_EQ(heard, (std::vector<std::string>{"key 97 38 512 4", "key 98 39 0 5", "keyup 99 40 2 6"}));
}

TEST(KeyFeed, BoxesHaveNoInletAndAssistEachOutlet)
{
    BoxProbe key("key");
    BoxProbe up("keyup");
    EXPECT_EQ(inlet_count(key.get()), 0);
    EXPECT_EQ(outlet_count(key.get()), 4);
    // The 2 asks about outlets and the last number says which one: 0 is the character, 1 the
    // platform's own code, 2 the modifiers and 3 the platform-independent code.
    EXPECT_EQ(vorl::test::assist_text(key.get(), 2, 0), "ASCII Code of Key Pressed");
    EXPECT_EQ(vorl::test::assist_text(key.get(), 2, 3), "Platform-Independent Keyboard Code of Key Pressed");
    EXPECT_EQ(vorl::test::assist_text(up.get(), 2, 2), "Modifier Keys of Key Released");
    EXPECT_EQ(vorl::test::assist_text(up.get(), 2, 1), "Platform-Specific Keyboard Code of Key Released");
}

TEST(Shortcuts, EntriesKeepTheKeyAndTheMessageAsOneText)
{
    // The list is shared by the whole program and not emptied here, so the entries are counted and
    // indexed from its present size.
    const size_t before = vorl::objects::shortcut_entries().size();
    atom key;
    atom_setsym(&key, gensym("k"));
    atom message[3];
    atom_setsym(message, gensym("open"));
    atom_setlong(message + 1, 3);
    atom_setfloat(message + 2, 2.5);
    shortcut_addentry(&key, 3, message);
    // The same key again, with no message at all: it neither replaces the first entry nor is
    // refused, but adds a second one with an empty text.
    shortcut_addentry(&key, 0, nullptr);
    const auto &entries = vorl::objects::shortcut_entries();
    ASSERT_EQ(entries.size(), before + 2);
    EXPECT_EQ(atom_getsym(&entries[before].key), gensym("k"));
    EXPECT_STREQ(entries[before].message->name, "open 3 2.5");
    EXPECT_STREQ(entries[before + 1].message->name, "");
}

}  // namespace

// The preset box in a patcher: storing into slots and recalling them by number and name, which boxes a
// store asks, clearing, and what leaves outlet 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presets/preset/jpreset.h"
#include "presets/support/preset_doubles.h"

namespace {

using vorl::test::ConsoleLine;
using vorl::test::heard;
using vorl::test::posted;
using vorl::test::send_text;
using vorl::test::TextBox;

class PresetBox : public vorl::test::PresetPatcherRun {
protected:
    // A preset with its outlet 1 printed as "recalled" and its outlet 3 as "stored", the other boxes after.
    object *patcher_with(std::vector<TextBox> more, std::vector<std::string> cords)
    {
        std::vector<TextBox> boxes{{"preset", "", "pre"}, {"newobj", "print recalled"}, {"newobj", "print stored"}};
        boxes.insert(boxes.end(), more.begin(), more.end());
        cords.push_back("obj-1:1>obj-2:0");
        cords.push_back("obj-1:3>obj-3:0");
        patcher_ = load_boxes(boxes, cords);
        pre_ = patcher_ ? reinterpret_cast<t_jpreset *>(named(patcher_, "pre")) : nullptr;
        return patcher_;
    }
    object *obj(const char *name) { return named(patcher_, name); }
    void set_value(const char *name, long v) { reinterpret_cast<vorl::test::PresetDouble *>(obj(name))->value = v; }
    void to_preset(const char *message) { send_text(&pre_->box.b_ob, message); }
    bool stored(long n)
    {
        t_preobj *slot = jpreset_slot(pre_, n);
        return slot && slot->stored;
    }

    object *patcher_ = nullptr;
    t_jpreset *pre_ = nullptr;
};

TEST_F(PresetBox, StoredSlotsComeBackByNumberAndName)
{
    ASSERT_TRUE(patcher_with({{"uitest", "", "a"}}, {}));
    ASSERT_NE(pre_, nullptr);
    struct Step {
        const char *message;
        long value_before;  // the double's value set before the message
        std::vector<std::string> heard;
        std::vector<ConsoleLine> console;
    };
    const Step steps[] = {
        {"store 1", 3, {}, {}},
        {"1", 5, {"int 3"}, {posted("recalled", "1")}},
        {"store 0", 7, {}, {}},  // the current slot
        {"1", 0, {"int 7"}, {posted("recalled", "1")}},
        {"5", 0, {}, {}},  // never stored: nothing at all
        {"store 3 three", 9, {}, {}},
        {"three", 0, {"int 9"}, {posted("recalled", "3")}},
        {"setname 1 foo", 0, {}, {}},
        {"foo", 0, {"int 7"}, {posted("recalled", "1")}},
        {"bang", 0, {"int 7"}, {}},  // the current slot again, no number out
        {"store 2049", 4, {}, {}},
        {"clear 2049", 0, {}, {}},
        {"2049", 0, {}, {}},
        {"clear 3", 0, {}, {}},
        {"three", 0, {}, {}},
        {"3", 0, {}, {}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.message);
        if (s.value_before)
            set_value("a", s.value_before);
        clear_console();
        to_preset(s.message);
        EXPECT_EQ(heard(obj("a")), s.heard);
        EXPECT_EQ(console(), s.console);
    }
    EXPECT_EQ(jpreset_slotcount(pre_), 3);
    EXPECT_TRUE(stored(1));
    EXPECT_FALSE(stored(2));
    to_preset("clear -1");
    EXPECT_FALSE(stored(1));
    EXPECT_EQ(pre_->current, 0);
}

TEST_F(PresetBox, StoreZeroWithoutCurrentSlotStoresIntoSlotOne)
{
    ASSERT_TRUE(patcher_with({{"uitest", "", "a"}}, {}));
    ASSERT_EQ(pre_->current, 0);
    to_preset("store 0");
    EXPECT_TRUE(stored(1));
    EXPECT_EQ(pre_->current, 1);
    to_preset("clear 0");
    EXPECT_FALSE(stored(1));
    EXPECT_EQ(pre_->current, 0);
}

// Which boxes a store asks: those on outlet 0 when it has cords (even when none answers), else every
// box of the patcher with a "preset" answer but object boxes and those outlet 2 reaches.
TEST_F(PresetBox, TheCordsChooseWhatIsStored)
{
    struct Case {
        const char *name;
        std::vector<std::string> cords;
        std::vector<std::string> a, b;  // heard by a and b on the recall
    };
    const Case cases[] = {
        {"whole patcher", {}, {"int 1"}, {"int 2"}},
        {"outlet 0 to a", {"obj-1:0>obj-4:0"}, {"int 1"}, {}},
        {"outlet 0 to a print only", {"obj-1:0>obj-6:0"}, {}, {}},
        {"outlet 2 excludes b", {"obj-1:2>obj-5:0"}, {"int 1"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(patcher_with({{"uitest", "", "a"}, {"uitest", "", "b"}, {"newobj", "print other"},
                                  {"newobj", "pack 0 0", "p"}},
                                 c.cords));
        set_value("a", 1);
        set_value("b", 2);
        to_preset("store 1");
        set_value("a", 8);
        set_value("b", 9);
        to_preset("1");
        EXPECT_EQ(heard(obj("a")), c.a);
        EXPECT_EQ(heard(obj("b")), c.b);
        // The object box's pack is never asked by a whole-patcher store: nothing of it was stored.
        EXPECT_EQ(jpreset_slot(pre_, 1)->messages->count, static_cast<long>(!c.a.empty()) + static_cast<long>(!c.b.empty()));
    }
}

TEST_F(PresetBox, AnObjectBoxOnOutletZeroIsStored)
{
    ASSERT_TRUE(patcher_with({{"newobj", "pack 0 0", "p"}, {"newobj", "print p"}},
                             {"obj-1:0>obj-4:0", "obj-4:0>obj-5:0"}));
    send_text(obj("p"), "list 3 4");
    clear_console();
    to_preset("store 1");
    send_text(obj("p"), "set 5 6");
    to_preset("1");
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("p", "3 4"), posted("recalled", "1")}));
}

// Objects on outlet 4 have their attributes stored, and set again by the recall.
TEST_F(PresetBox, AttributesOfObjectsOnOutletFourAreCaptured)
{
    ASSERT_TRUE(patcher_with({{"uitest", "", "a"}, {"uitest", "", "b"}}, {"obj-1:4>obj-4:0"}));
    auto *a = reinterpret_cast<vorl::test::PresetDouble *>(obj("a"));
    a->value = 5;
    a->pair = 1;
    set_value("b", 6);
    to_preset("store 1");
    a->value = 9;
    a->pair = 0;
    set_value("b", 7);
    to_preset("1");
    EXPECT_EQ(a->value, 5);
    EXPECT_EQ(a->pair, 1);
    EXPECT_TRUE(heard(obj("b")).empty());  // not asked: outlet 4 has a cord
    EXPECT_EQ(reinterpret_cast<vorl::test::PresetDouble *>(obj("b"))->value, 7);
}

// A store asked for by what a recall sends (here through a message box back into the preset) is
// ignored while the recall runs.
TEST_F(PresetBox, AStoreDuringARecallIsIgnored)
{
    ASSERT_TRUE(patcher_with({{"newobj", "pack 0 0", "p"}, {"message", ", \"text\": \"store 2\"", "m"}},
                             {"obj-1:0>obj-4:0", "obj-4:0>obj-5:0", "obj-5:0>obj-1:0"}));
    ASSERT_NE(obj("m"), nullptr);
    to_preset("store 1");
    ASSERT_EQ(jpreset_slotcount(pre_), 1);
    to_preset("1");
    EXPECT_EQ(jpreset_slotcount(pre_), 1);
    send_text(obj("m"), "bang");  // not recalling: the store goes through
    EXPECT_EQ(jpreset_slotcount(pre_), 2);
}

}  // namespace

// Mixing preset slots: a fraction between two neighbouring slots, "recallmulti" over any slots, the
// weights the box shows, and objects that mix for themselves.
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

// Slots given as saved data: slot 1 a "int 0" and "float 4.", slot 2 a "int 10" "float 10." and b
// "int 5", slot 3 a "int 20" "float 20."; m holds "mix 1 2" in slot 2, "mix 3 4" and "xy 1. 2." in slot 3.
const char *const kSlots =
    ", \"preset_data\": ["
    "{\"number\": 1, \"data\": [5, \"obj-3\", \"uitest\", \"int\", 0, 5, \"obj-3\", \"uitest\", \"float\", 4.0]},"
    "{\"number\": 2, \"data\": [5, \"obj-3\", \"uitest\", \"int\", 10, 5, \"obj-3\", \"uitest\", \"float\", 10.0, "
    "5, \"obj-4\", \"uitest\", \"int\", 5, 6, \"obj-5\", \"uimix\", \"mix\", 1, 2]},"
    "{\"number\": 3, \"data\": [5, \"obj-3\", \"uitest\", \"int\", 20, 5, \"obj-3\", \"uitest\", \"float\", 20.0, "
    "6, \"obj-5\", \"uimix\", \"mix\", 3, 4, 6, \"obj-5\", \"uimix\", \"xy\", 1.0, 2.0]}]";

class PresetMix : public vorl::test::PresetPatcherRun {
protected:
    void SetUp() override
    {
        PresetPatcherRun::SetUp();
        patcher_ = load_boxes({{"preset", kSlots, "pre"}, {"newobj", "print recalled"}, {"uitest", "", "a"},
                               {"uitest", "", "b"}, {"uimix", "", "m"}},
                              {"obj-1:1>obj-2:0"});
        ASSERT_NE(patcher_, nullptr);
        pre_ = reinterpret_cast<t_jpreset *>(named(patcher_, "pre"));
        ASSERT_NE(pre_, nullptr);
    }
    std::vector<double> weights()
    {
        std::vector<double> w;
        for (long n = 1; n <= jpreset_slotcount(pre_); ++n)
            w.push_back(jpreset_slot(pre_, n)->weight);
        return w;
    }

    object *patcher_ = nullptr;
    t_jpreset *pre_ = nullptr;
};

TEST_F(PresetMix, FractionsMixTwoNeighbouringSlots)
{
    struct Case {
        const char *message;
        std::vector<std::string> a, b, m;
        std::vector<ConsoleLine> console;
        char displaymode;
        std::vector<double> weights;
    };
    const Case cases[] = {
        // 12.5 rounds away from zero; b has no counterpart in slot 3, and m's single message in slot 2
        // meets only a group in slot 3: both go as stored.
        {"float 2.25", {"int 13", "float 12.5"}, {"int 5"}, {"mix 1 2"}, {}, 1, {0, 0.75, 0.25}},
        {"float 2.", {"int 10", "float 10."}, {"int 5"}, {"mix 1 2"}, {posted("recalled", "2")}, 0, {0, 0.75, 0.25}},
        {"float 3.5", {"int 20", "float 20."}, {}, {"mix 3 4", "xy 1. 2."}, {}, 0, {0, 0.75, 0.25}},
        {"float 0.5", {}, {}, {}, {}, 0, {0, 0.75, 0.25}},
        {"recallmulti 1.5 2.5", {"int 5", "float 7."}, {}, {}, {}, 2, {0.5, 0.5, 0}},
        // Slot 9 does not exist: slot 1 shows alone, but the norm counts both fractions.
        {"recallmulti 1.5 9.5", {"int 0", "float 2."}, {}, {}, {}, 2, {1, 0, 0}},
        {"recallmulti 9.5", {}, {}, {}, {}, 2, {1, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        clear_console();
        send_text(&pre_->box.b_ob, c.message);
        EXPECT_EQ(heard(named(patcher_, "a")), c.a);
        EXPECT_EQ(heard(named(patcher_, "b")), c.b);
        EXPECT_EQ(heard(named(patcher_, "m")), c.m);
        EXPECT_EQ(console(), c.console);
        EXPECT_EQ(pre_->displaymode, c.displaymode);
        EXPECT_EQ(weights(), c.weights);
    }
}

TEST_F(PresetMix, ObjectsWithTheirOwnMixingGetTheDictionaries)
{
    // Slot 4: m's group as in slot 3, so that both slots hold a group of m.
    send_text(&pre_->box.b_ob, "3");
    heard(named(patcher_, "a"));
    heard(named(patcher_, "m"));
    auto *m = reinterpret_cast<vorl::test::PresetDouble *>(named(patcher_, "m"));
    m->pair = 1;
    m->value = 7;
    m->fvalue = 0.25;
    send_text(&pre_->box.b_ob, "store 4");
    heard(named(patcher_, "a"));
    send_text(&pre_->box.b_ob, "float 3.25");
    EXPECT_EQ(heard(named(patcher_, "m")), (std::vector<std::string>{"presetinterp a b 0.25"}));
    send_text(&pre_->box.b_ob, "recallmulti 3.25 1.75 4.5");
    EXPECT_EQ(heard(named(patcher_, "m")), (std::vector<std::string>{"presetinterpmulti d - d 0.666667"}));
}

}  // namespace

// The preset box as it shows in a patcher view and plays with the mouse: its grid of slots, the colours
// of stored, current, pressed and mixed slots, a shift-click storing on release, a click recalling, a
// shift-option-click clearing, and the highlight of the slot under the mouse in a locked view.
#include "views/presets/jpreset_gui.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "patcher/boxes/jbox_redraw.h"
#include "support/graphics/reference_picture.h"
#include "views/support/connect_fixture.h"
#include "vorl/atomformat.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::ConsoleLine;
using vorl::test::kOption;
using vorl::test::kShift;
using vorl::test::posted;
namespace views = vorl::views;

// The grid functions run on a zeroed t_jpreset with just spacing, margin and bubblesize set; no
// box or view is needed. The expected counts agree with (size - 4) / (bubblesize + 4), rounded
// down and held to at least 1: 100 x 40 with squares of 8 gives 96 / 12 = 8 columns and 36 / 12 =
// 3 rows.
TEST(PresetGrid, SlotsFitTheBox)
{
    t_jpreset x{};
    x.spacing = 4;
    x.margin = 4;
    struct Case {
        double w, h;
        int32_t bubblesize;
        long columns, rows;
    };
    const Case cases[] = {
        {100, 40, 8, 8, 3},   // 24 slots
        {10, 10, 8, 1, 1},    // too small for two columns: one still shows
        {100, 100, 20, 4, 4},
        {30, 60, 2, 4, 9},
    };
    for (const Case &c : cases) {
        x.bubblesize = c.bubblesize;
        const views::PresetGrid g = views::preset_grid(&x, c.w, c.h);
        EXPECT_EQ(g.columns, c.columns) << c.w << " x " << c.h;
        EXPECT_EQ(g.rows, c.rows) << c.w << " x " << c.h;
    }
    x.bubblesize = 8;
    const views::PresetGrid g = views::preset_grid(&x, 100, 40);
    // Slots count from 1, left to right and then down. A point in the margin or past an edge still
    // gets a slot: (500, 5) is held to the last column, slot 8, and (5, 500) to the last row, slot
    // 2 * 8 + 1 = 17.
    const std::pair<t_pt, long> points[] = {
        {{0, 0}, 1}, {{5, 5}, 1}, {{17, 5}, 2}, {{5, 17}, 9}, {{99, 39}, 24}, {{500, 5}, 8}, {{5, 500}, 17},
    };
    for (const auto &[pt, slot] : points)
        EXPECT_EQ(views::preset_slot_at(&x, g, pt), slot) << pt.x << ", " << pt.y;
    // Slot 10 is the second column of the second row, so both coordinates are 4 + 12 = 16,
    // measured from the box's corner.
    const t_pt origin = views::preset_slot_origin(&x, g, 10);
    EXPECT_EQ(origin.x, 16);
    EXPECT_EQ(origin.y, 16);
}

// A locked view on one preset wired to two print objects, so that what leaves its outlets can be
// read back from the console. Mouse points and pixels are both in canvas coordinates, which
// include the box's own offset of 10.
class PresetView : public vorl::test::ConnectCanvas {
protected:
    void SetUp() override
    {
        ConnectCanvas::SetUp();
        jpreset_initclass();
        // The preset at (10, 10, 100, 40), its outlets 1 and 3 printed.
        openJson(R"({"patcher": {"boxes": [
            {"box": {"id": "obj-1", "vorlclass": "preset", "varname": "pre", "patching_rect": [10, 10, 100, 40]}},
            {"box": {"id": "obj-2", "vorlclass": "newobj", "text": "print recalled", "patching_rect": [10, 100, 80, 22]}},
            {"box": {"id": "obj-3", "vorlclass": "newobj", "text": "print stored", "patching_rect": [100, 100, 80, 22]}}],
            "lines": [{"patchline": {"source": ["obj-1", 1], "destination": ["obj-2", 0]}},
                      {"patchline": {"source": ["obj-1", 3], "destination": ["obj-3", 0]}}]}})",
                 300, 200);
        setViewAttr("locked", 1);
        pre = reinterpret_cast<t_jpreset *>(box(0));
        // Tests compare the whole console, so anything printed while the patcher opened has to go
        // first.
        clear_console();
    }
    // Sends the first atom of the text as the selector and the rest as arguments: "store 2"
    // becomes the message store with the single atom 2. The text must therefore start with a word
    // and cannot be empty. The parser allocates the atoms, and they are freed here once the
    // message has returned.
    void send(const char *message)
    {
        long argc = 0;
        atom *argv = nullptr;
        atom_setparse(&argc, &argv, message);
        typedmess(pre, atom_getsym(argv), argc - 1, argv + 1);
        sysmem_freeptr(argv);
    }
    // The box as it shows once its redraws have run.
    juce::Image snapshot() const
    {
        // Redraws are deferred: without this the picture could show the state before the last
        // message or click.
        jpatcher_redrawpendingnow(reinterpret_cast<_jpatcher *>(patcher));
        juce::Component &content = *pc->getContentComponent();
        // A scale of 1 keeps one pixel to one canvas unit, which at() relies on.
        return content.createComponentSnapshot(content.getLocalBounds(), true, 1.0f);
    }
    // The canvas point at (dx, dy) inside slot k's square.
    static t_pt in_slot(long k, double dx = 4, double dy = 4)
    {
        // Holds for this fixture's box only: 8 columns, with slots 12 apart. Slot 10 at the
        // default offsets gives 10 + 4 + 12 + 4 = 30 both ways.
        const long column = (k - 1) % 8, row = (k - 1) / 8;
        return {10 + 4 + column * 12 + dx, 10 + 4 + row * 12 + dy};
    }
    // Each channel may be off by up to 8 of 255; alpha is not compared.
    static bool near(juce::Colour shown, const t_jrgba &c)
    {
        const juce::Colour want = juce::Colour::fromFloatRGBA(static_cast<float>(c.red), static_cast<float>(c.green),
                                                              static_cast<float>(c.blue), 1.0f);
        return std::abs(shown.getRed() - want.getRed()) <= 8 && std::abs(shown.getGreen() - want.getGreen()) <= 8 &&
               std::abs(shown.getBlue() - want.getBlue()) <= 8;
    }
    juce::Colour at(const juce::Image &image, t_pt p) const
    {
        return image.getPixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    t_jrgba pressed() const
    {
        t_jrgba c = pre->active1;
        jgraphics_jrgba_set_brightness(&c, 0.4);
        return c;
    }
    // A colour over the background at that alpha.
    t_jrgba over_background(const t_jrgba &c, double alpha) const
    {
        const t_jrgba &b = pre->bgcolor;
        return {b.red + (c.red - b.red) * alpha, b.green + (c.green - b.green) * alpha,
                b.blue + (c.blue - b.blue) * alpha, 1};
    }

    t_jpreset *pre = nullptr;
};

TEST_F(PresetView, SlotsShowTheirState)
{
    send("store 1");
    send("store 2");
    // The recall is what gives slot 2 the active colour; a slot that was merely stored shows
    // stored1.
    send("int 2");
    clear_console();
    const juce::Image image = snapshot();
    EXPECT_TRUE(near(at(image, in_slot(1)), pre->stored1));
    EXPECT_TRUE(near(at(image, in_slot(2)), pre->active1));  // current
    EXPECT_TRUE(near(at(image, in_slot(3)), pre->emptycolor));
    EXPECT_TRUE(near(at(image, in_slot(24)), pre->emptycolor));
    EXPECT_TRUE(near(at(image, {12, 12}), pre->bgcolor)) << "the margin";
    // Slot 25 would open a fourth row: its point lies at y = 10 + 4 + 36 + 4 = 54, below the box's
    // bottom edge at 50.
    EXPECT_FALSE(near(at(image, in_slot(25)), pre->emptycolor)) << "no slot beyond the grid";
}

// A square is 8 high, so a weight of 0.75 fills its lower 6 rows, from offset 2 down, and 0.25 its
// lower 2, from offset 6. The sampled offsets lie on either side of those edges: 1 against 3 in
// slot 1, 5 against 7 in slot 2.
TEST_F(PresetView, AMixFillsTheSlotsFromTheBottomByWeight)
{
    send("store 1");
    send("store 2");
    send("float 1.25");
    const juce::Image image = snapshot();
    // Slot 1 weighs 0.75: three quarters active from the bottom; slot 2 a quarter.
    EXPECT_TRUE(near(at(image, in_slot(1, 4, 1)), pre->stored1));
    EXPECT_TRUE(near(at(image, in_slot(1, 4, 3)), pre->active1));
    EXPECT_TRUE(near(at(image, in_slot(1, 4, 7)), pre->active1));
    EXPECT_TRUE(near(at(image, in_slot(2, 4, 5)), pre->stored1));
    EXPECT_TRUE(near(at(image, in_slot(2, 4, 7)), pre->active1));
}

// The whole box against its reference picture: slots 1 and 2 stored, mixed at 1.25, slot 3 empty.
TEST_F(PresetView, TheMixedGridLooksAsItsPicture)
{
    send("store 1");
    send("store 2");
    send("float 1.25");
    const juce::Image box = snapshot().getClippedImage({10, 10, 100, 40});
    // A run that has just written the picture has nothing independent to compare with, so it
    // counts as skipped, not passed.
    if (vorl::test::wrote_reference(box, "presets/mixed_grid.png"))
        GTEST_SKIP() << "reference written";
    vorl::test::expect_like_reference(box, "presets/mixed_grid.png", 8, "preset_mixed_grid.png");
}

TEST_F(PresetView, AShiftClickStoresOnRelease)
{
    press(0, in_slot(3), kShift);
    EXPECT_TRUE(near(at(snapshot(), in_slot(3)), pressed())) << "pressed until released";
    // A slot never stored may have no entry, hence the null test before its flag is read.
    EXPECT_FALSE(jpreset_slot(pre, 3) && jpreset_slot(pre, 3)->stored);
    release(in_slot(5), kShift);  // released elsewhere: the slot pressed is stored
    EXPECT_TRUE(jpreset_slot(pre, 3) && jpreset_slot(pre, 3)->stored);
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("stored", "3")}));
    EXPECT_TRUE(near(at(snapshot(), in_slot(3)), pre->stored1));

    clear_console();
    press(0, in_slot(4));  // empty: nothing
    release(in_slot(4));
    EXPECT_TRUE(console().empty());
    press(0, in_slot(3));
    EXPECT_TRUE(near(at(snapshot(), in_slot(3)), pressed()));
    release(in_slot(3));
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("recalled", "3")}));

    press(0, in_slot(3), kShift.withFlags(juce::ModifierKeys::altModifier));
    release(in_slot(3));
    // The entry outlives the clearing and only its stored flag drops. Slot 3 was current since the
    // recall above, so current falls back to 0, which is no slot's number.
    EXPECT_FALSE(jpreset_slot(pre, 3)->stored);
    EXPECT_EQ(pre->current, 0);
}

TEST_F(PresetView, TheSlotUnderTheMouseIsHighlightedInALockedView)
{
    send("store 1");
    move(0, in_slot(1), kShift);
    EXPECT_TRUE(near(at(snapshot(), in_slot(1)), over_background(pre->active1, 0.4)));
    move(0, in_slot(1), kShift.withFlags(juce::ModifierKeys::altModifier));
    EXPECT_TRUE(near(at(snapshot(), in_slot(1)), over_background(pre->emptycolor, 0.4)));
    move(0, in_slot(1));
    EXPECT_TRUE(near(at(snapshot(), in_slot(1)), pre->stored1));
    // The slot is tracked without modifiers too; they decide whether a highlight is drawn and in
    // which colour.
    EXPECT_EQ(pre->hover, 1);
    setViewAttr("locked", 0);
    move(0, in_slot(1), kShift);
    EXPECT_TRUE(near(at(snapshot(), in_slot(1)), pre->stored1)) << "no highlight unlocked";
}

}  // namespace

// Recoloured copies of toolkit drawings: exact colour mappings, the single-colour mode (which spares
// transparent fills and leaves gradients to the mappings), groups nested at any depth, and the copied
// drawing left as it was.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "graphics/svg/jsvg.h"

namespace vorl::test {
namespace {

// All four are fully opaque, so a source that differs from red in alpha alone counts as a
// different colour.
const juce::Colour red(0xffff0000), blue(0xff0000ff), green(0xff00ff00), grey(0xff808080);

// The default stroke is a default-constructed FillType, which is solid opaque black rather than no
// stroke at all.
std::unique_ptr<juce::DrawableRectangle> shape(const juce::FillType &fill, const juce::FillType &stroke = {})
{
    auto made = std::make_unique<juce::DrawableRectangle>();
    made->setRectangle(juce::Parallelogram<float>(juce::Rectangle<float>(0, 0, 10, 10)));
    made->setFill(fill);
    made->setStrokeFill(stroke);
    return made;
}

// A group holding one shape; a group in a group for each further level.
std::unique_ptr<juce::DrawableComposite> nested(const juce::FillType &fill, int depth)
{
    auto group = std::make_unique<juce::DrawableComposite>();
    // addAndMakeVisible takes a raw pointer; the composite deletes its children when it is
    // destroyed, so ownership is released to it here.
    group->addAndMakeVisible(shape(fill).release());
    // Starts at 1 because the first group already exists: depth 1 wraps nothing further, and depth
    // 5 adds four outer groups.
    for (int level = 1; level < depth; ++level) {
        auto outer = std::make_unique<juce::DrawableComposite>();
        outer->addAndMakeVisible(group.release());
        group = std::move(outer);
    }
    return group;
}

// The shape at the bottom of a chain of groups.
const juce::DrawableShape *innermost(const juce::Drawable &d)
{
    // Follows the first child at each level, which is enough for the single-child chains that
    // nested() builds. The result is null if the last component is not a shape, as with an empty
    // group.
    const juce::Component *at = &d;
    while (at->getNumChildComponents() > 0)
        at = at->getChildComponent(0);
    return dynamic_cast<const juce::DrawableShape *>(at);
}

juce::FillType gradient(juce::Colour first, juce::Colour middle, juce::Colour last)
{
    // A linear gradient along x from 0 to 10. With the added stop it has three colours, at
    // positions 0, 0.25 and 1.
    juce::ColourGradient g(first, 0, 0, last, 10, 0, false);
    g.addColour(0.25, middle);
    return juce::FillType(g);
}

TEST(DrawableRemapper, ColoursAreMappedOnlyWhenEveryChannelMatches)
{
    struct Case {
        juce::Colour source, expected;
    };
    // Red at half alpha and 0xfffe0000, one step away in a single channel, both miss the mapping
    // of red. Green is only ever a target here, so as a source it stays green.
    const Case cases[] = {
        {red, blue},
        {red.withAlpha(0.5f), red.withAlpha(0.5f)},
        {green, green},
        {juce::Colour(0xfffe0000), juce::Colour(0xfffe0000)},
    };
    for (const Case &c : cases) {
        auto source = nested(c.source, 1);
        DrawableRemapper remapper(source.get());
        remapper.setMapColor(red, green);
        remapper.setMapColor(red, blue);  // replaces the mapping of red
        auto copy = remapper.createRemappedCopy();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(innermost(*copy)->getFill().colour, c.expected) << c.source.toString();
    }
}

TEST(DrawableRemapper, ASingleColourSparesTransparentFillsAndLeavesGradientsToTheMap)
{
    auto group = std::make_unique<juce::DrawableComposite>();
    // Raw pointers, so that the three can go through one loop; the group owns them once they are
    // added.
    auto *solid = shape(red, blue).release();
    auto *clear = shape(juce::Colours::transparentBlack, green).release();
    auto *graded = shape(gradient(red, green, blue)).release();
    for (auto *child : {solid, clear, graded})
        group->addAndMakeVisible(child);
    DrawableRemapper remapper(group.get());
    remapper.setSingleMapColor(grey);
    // The solid red fill would match this mapping too, yet it is expected to turn grey: the single
    // colour takes precedence for solid fills, and only the gradient's red stop uses the mapping.
    remapper.setMapColor(red, juce::Colour(0xff123456));
    auto copy = remapper.createRemappedCopy();
    ASSERT_EQ(copy->getNumChildComponents(), 3);
    // Children are looked up by index, so the copy must keep the order in which they were added.
    auto child = [&](int i) { return dynamic_cast<juce::DrawableShape *>(copy->getChildComponent(i)); };
    EXPECT_EQ(child(0)->getFill().colour, grey);
    EXPECT_EQ(child(0)->getStrokeFill().colour, grey);
    EXPECT_TRUE(child(1)->getFill().colour.isTransparent());
    EXPECT_EQ(child(1)->getStrokeFill().colour, grey);
    const juce::FillType shaded = child(2)->getFill();
    // The gradient pointer is null for a solid fill, so this has to stop the test before the
    // dereference below.
    ASSERT_TRUE(shaded.isGradient());
    // Only the mapped first stop changes; the other stops and every position stay.
    const juce::ColourGradient &g = *shaded.gradient;
    ASSERT_EQ(g.getNumColours(), 3);
    EXPECT_EQ(g.getColour(0), juce::Colour(0xff123456));
    EXPECT_EQ(g.getColour(1), green);
    EXPECT_EQ(g.getColour(2), blue);
    EXPECT_DOUBLE_EQ(g.getColourPosition(1), 0.25);
    EXPECT_DOUBLE_EQ(g.getColourPosition(2), 1.0);
}

TEST(DrawableRemapper, GroupsAreRecolouredAtEveryDepthAndTheSourceIsKept)
{
    for (int depth : {1, 2, 5}) {
        auto source = nested(red, depth);
        DrawableRemapper remapper(source.get());
        remapper.setMapColor(red, blue);
        auto copy = remapper.createRemappedCopy();
        EXPECT_EQ(innermost(*copy)->getFill().colour, blue) << depth;
        // Read after the copy was made and recoloured, so a copy that shared its fills with the
        // source would show up as blue.
        EXPECT_EQ(innermost(*source)->getFill().colour, red) << depth;
    }
}

TEST(DrawableRemapper, ClearForgetsTheMappingsAndANewDrawableIsCopiedNext)
{
    auto first = nested(red, 1), second = nested(green, 2);
    DrawableRemapper remapper(first.get());
    remapper.setMapColor(red, blue);
    remapper.setMapColor(green, blue);
    // Both colours were mapped before the switch. Blue therefore shows that the mappings outlive a
    // change of drawable, since the second drawing is green.
    remapper.setDrawable(second.get());
    EXPECT_EQ(innermost(*remapper.createRemappedCopy())->getFill().colour, blue);
    remapper.clear();
    // Green rather than a null copy: clear() drops the mappings but keeps the drawable that was
    // set. The temporary copy lives until the end of the statement, so the pointer into it is
    // still valid when compared.
    EXPECT_EQ(innermost(*remapper.createRemappedCopy())->getFill().colour, green);
    EXPECT_EQ(DrawableRemapper(nullptr).createRemappedCopy(), nullptr);
}

}  // namespace
}  // namespace vorl::test

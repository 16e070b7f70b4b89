// The host's colours changing: a view veils itself when frozen in the host's freeze colour at alpha
// 100/255, takes that colour again when the host's colours change, and reads its theme colours again.
#include <gtest/gtest.h>

#include "views/patcherview/patcherview.h"
#include "views/support/canvas_fixture.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::views::PatcherComponent;

class ColorsChanged : public vorl::test::Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        open({{20, 20, 60, 22}}, 300, 200);
    }
};

TEST_F(ColorsChanged, TheFreezeVeilTakesTheHostsFreezeColourAndTheThemeIsReadAgain)
{
    const juce::Colour freeze = juce::Colour(79, 163, 252).withAlpha(100 / 255.0f);
    EXPECT_EQ(pc->getFreezeScreen()->getColour(), freeze);
    const juce::Colour selection = PatcherComponent::s_selection_color;
    pc->getFreezeScreen()->setVeilColour(juce::Colours::green);
    PatcherComponent::s_selection_color = juce::Colours::orange;
    object_method(view, gensym("colors_changed"), nullptr);
    EXPECT_EQ(pc->getFreezeScreen()->getColour(), freeze);
    EXPECT_EQ(PatcherComponent::s_selection_color, selection);
    EXPECT_FALSE(pc->getFreezeScreen()->isVisible());
}

TEST_F(ColorsChanged, AViewWithoutCanvasTakesTheMessageAndDoesNothing)
{
    PatcherComponent *kept = reinterpret_cast<_patcherview *>(view)->patchercomponent;
    reinterpret_cast<_patcherview *>(view)->patchercomponent = nullptr;
    object_method(view, gensym("colors_changed"), nullptr);
    reinterpret_cast<_patcherview *>(view)->patchercomponent = kept;
    EXPECT_EQ(kept->getFreezeScreen()->getColour(), PatcherComponent::freezeColour());
}

}  // namespace

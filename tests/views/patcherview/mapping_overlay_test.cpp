// The overlay a view's viewport lays over the canvas while parameter mapping is on: the view answers
// it, it covers the viewport, fades in when mapping starts in the source type's colour, stays through
// the view's mode changes and goes at once when mapping ends; it takes the clicks over the canvas.
#include <gtest/gtest.h>

#include "kernel/core/init.h"
#include "views/patchercomponent/parameter_mapping_overlay.h"
#include "views/patcherview/patcherview_modes.h"
#include "views/support/canvas_fixture.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::views::ParameterMappingOverlay;

class MappingOverlay : public vorl::test::Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        // The flags are switched before open(), so the view is made under the editor flags.
        flags = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        open({{20, 20, 60, 22}}, 300, 200);
    }
    void TearDown() override
    {
        vorl_target_flags_exchange(flags);
        Canvas::TearDown();
    }
    ParameterMappingOverlay *overlay() const { return pc->getViewport()->getMappingOverlay(); }
    // The message passes its arguments untyped, so the bool is widened to pointer size first.
    // Without a colour a null pointer is sent.
    void mapping(bool on, const char *mode, t_jrgba *colour = nullptr) const
    {
        object_method(view, gensym("mappingenabled"), reinterpret_cast<void *>(static_cast<intptr_t>(on)),
                      gensym(mode), colour);
    }
    int flags = 0;
};

TEST_F(MappingOverlay, TheViewAnswersItsViewportsOverlayWhichCoversTheViewportHidden)
{
    void *out = nullptr;
    // The method answers twice, by its return value and through the pointer it is given, and both
    // must name the same overlay.
    EXPECT_EQ(object_method(view, gensym("mappingoverlaycomponent"), &out), overlay());
    EXPECT_EQ(out, overlay());
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getParentComponent(), pc->getViewport());
    EXPECT_EQ(overlay()->getBounds(), pc->getViewport()->getLocalBounds());
    EXPECT_FALSE(overlay()->isVisible());
    EXPECT_FALSE(overlay()->isOpaque());
    EXPECT_EQ(overlay()->getSourceType(), _common_symbols->s_empty);
}

TEST_F(MappingOverlay, MappingShowsItInTheSourceColourThroughModeChangesAndEndingHidesIt)
{
    t_jrgba blue{0, 0, 1, 0.3};
    mapping(true, "midi", &blue);
    EXPECT_TRUE(overlay()->isVisible());
    EXPECT_EQ(overlay()->getSourceType(), gensym("midi"));
    // The colour was given with an alpha of 0.3, yet an opaque blue is expected: the overlay's
    // colour leaves the alpha out.
    EXPECT_EQ(overlay()->getColour(), juce::Colour(0, 0, 255));
    patcherview_setlocked(view, 1);
    patcherview_setpresentation(view, 1);
    EXPECT_TRUE(overlay()->isVisible());
    mapping(false, "midi");
    EXPECT_FALSE(overlay()->isVisible());
    EXPECT_EQ(overlay()->getSourceType(), _common_symbols->s_empty);
    // Ending clears the source type but keeps the colour, so the next start without a colour,
    // below, is blue again.
    EXPECT_EQ(overlay()->getColour(), juce::Colour(0, 0, 255));
    // A mode change after the end must not bring the overlay back.
    patcherview_setlocked(view, 0);
    EXPECT_FALSE(overlay()->isVisible());
    mapping(true, "key");
    EXPECT_EQ(overlay()->getSourceType(), gensym("key"));
    EXPECT_EQ(overlay()->getColour(), juce::Colour(0, 0, 255));
}

TEST_F(MappingOverlay, ItTakesTheClicksOverTheCanvas)
{
    mapping(true, "midi");
    ASSERT_TRUE(overlay()->isVisible());
    // (30, 30) also lies inside the box at (20, 20, 60, 22), so the overlay must come before the
    // boxes too.
    EXPECT_EQ(pc->getViewport()->getComponentAt(30, 30), overlay());
}

}  // namespace

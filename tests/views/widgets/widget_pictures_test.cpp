// The close button and an empty search field with its magnifying glass, painted in the theme's colours
// and compared with reference pictures within the usual tolerance.
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/graphics/display_environment.h"
#include "support/graphics/reference_picture.h"
#include "views/widgets/clearable_text_editor.h"
#include "views/widgets/close_button.h"

namespace vorl::test {
namespace {

TEST(WidgetPictures, TheCloseButtonAndAnEmptySearchField)
{
    juce::Component holder;
    holder.setSize(200, 40);
    vorl::views::CloseButton button({});
    vorl::views::ClearableTextEditor field(false);
    field.setHasMagnifyingGlass(true);
    field.setMagnifyingGlassColour(juce::Colours::darkgrey);
    field.setBackgroundColour(juce::Colours::lightgrey);
    field.setHasClearButton(true);
    holder.addAndMakeVisible(button);
    holder.addAndMakeVisible(field);
    button.setBounds(6, 7, 26, 26);
    field.setBounds(40, 8, 150, 24);
    juce::Image image(juce::Image::ARGB, 200, 40, true);
    {
        juce::Graphics g(image);
        g.fillAll(juce::Colours::white);
        holder.paintEntireComponent(g, false);
    }
    if (wrote_reference(image, "views/widgets.png"))
        GTEST_SKIP() << "reference written";
    expect_like_reference(image, "views/widgets.png", 8, "views-widgets-actual.png");
}

}  // namespace
}  // namespace vorl::test

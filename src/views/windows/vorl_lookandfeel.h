// vorl_lookandfeel.h: the application's look and feel, the toolkit's default once the views start the
// toolkit. So far it draws every font in the installed family that stands for the family asked for;
// the widgets keep the toolkit's first look.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

class VorlLookAndFeel : public juce::LookAndFeel_V1 {
public:
    juce::Typeface::Ptr getTypefaceForFont(const juce::Font &font) override;
};

}  // namespace vorl::views

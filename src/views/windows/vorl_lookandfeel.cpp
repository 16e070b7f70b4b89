// vorl_lookandfeel.cpp: the look and feel's fonts come from the drawing API's family matching.
#include "views/windows/vorl_lookandfeel.h"

#include "graphics/jfont.h"

namespace vorl::views {

juce::Typeface::Ptr VorlLookAndFeel::getTypefaceForFont(const juce::Font &font)
{
    if (auto matched = vorl::graphics::matched_typeface(font))
        return matched;
    return LookAndFeel_V1::getTypefaceForFont(font);
}

}  // namespace vorl::views

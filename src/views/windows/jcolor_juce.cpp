// jcolor_juce.cpp: a named theme colour as a toolkit colour.
#include "views/windows/jcolor_juce.h"

#include "graphics/context/jgraphics_juce.h"

void jcolor_getjucecolor(symbol *name, juce::Colour &colour)
{
    juce::Colour second;
    jcolor_getjucecolors(name, colour, second);
}

namespace vorl::views {

juce::Colour theme_colour(const char *name)
{
    juce::Colour colour;
    jcolor_getjucecolor(gensym(name), colour);
    return colour;
}

}  // namespace vorl::views

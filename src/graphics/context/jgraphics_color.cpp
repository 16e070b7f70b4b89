// jgraphics_color.cpp: colours between the interface's doubles and the toolkit's 8-bit channels, theme
// colours as toolkit colours, and the colour arithmetic, done by the toolkit's colour and so quantised
// to multiples of 1/255.
#include <algorithm>
#include <cstdio>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/interface/interface_themes.h"

namespace {

// Clamping first keeps the 8-bit cast from wrapping: 1.7 gives 255 and -0.2 gives 0. Between the
// ends the value is rounded, so 0.25 (63.75) becomes 64.
juce::uint8 channel_from_double(double value)
{
    return static_cast<juce::uint8>(jgraphics_round(std::clamp(value, 0.0, 1.0) * 255.0));
}

juce::Colour converted(const t_jrgba *c) { return juce_color_from_jrgba(c); }

// Truncated, keeping the low 8 bits, as theme colours always became toolkit colours.
juce::Colour theme_colour(const t_jrgba &c)
{
    // Differs from channel_from_double at both steps: 0.25 gives 63 here, not 64, and 1.5 gives
    // 382, whose low 8 bits are 126, not 255. The cast goes through int so that the wrap is
    // defined.
    const auto channel = [](double v) { return static_cast<juce::uint8>(static_cast<int>(v * 255.0)); };
    return juce::Colour(channel(c.red), channel(c.green), channel(c.blue), static_cast<float>(c.alpha));
}

}  // namespace

juce::Colour juce_color_from_jrgba(const t_jrgba *c)
{
    return juce::Colour(channel_from_double(c->red), channel_from_double(c->green), channel_from_double(c->blue),
                        channel_from_double(c->alpha));
}

// An unknown name leaves both colours untouched, and a theme colour flagged as having no off
// colour leaves second untouched, so callers set their defaults beforehand.
void jcolor_getjucecolors(symbol *name, juce::Colour &first, juce::Colour &second)
{
    const t_jcolor *c = interface_jcolor_lookup(name);
    if (!c)
        return;
    first = theme_colour(c->oncolor);
    if (!(c->flags & JCOLOR_FLAG_NO_OFFCOLOR))
        second = theme_colour(c->offcolor);
}

// Converting the result back with juce_color_from_jrgba gives the same channels, so repeated
// conversions lose nothing after the first rounding.
t_jrgba jrgba_from_juce_color(juce::Colour colour)
{
    return {colour.getRed() / 255.0, colour.getGreen() / 255.0, colour.getBlue() / 255.0, colour.getAlpha() / 255.0};
}

// The sign picks the direction, since the toolkit's calls take amounts from zero up. Zero takes
// the darker branch, which changes nothing beyond the rounding to 8 bits.
void jgraphics_jrgba_set_brightness(t_jrgba *c, double amount)
{
    const auto colour = converted(c);
    *c = jrgba_from_juce_color(amount > 0 ? colour.brighter(static_cast<float>(amount))
                                          : colour.darker(static_cast<float>(-amount)));
}

// The gap to 255 is divided by 1 + amount: at amount 1, a red of 55 becomes 155. Alpha is kept.
// The input is converted before out is written, so both may be the same colour.
void jgraphics_jrgba_brighter(t_jrgba *out, const t_jrgba *in, double amount)
{
    *out = jrgba_from_juce_color(converted(in).brighter(static_cast<float>(amount)));
}

// Red, green and blue are divided by 1 + amount: at amount 1, 200 becomes 100. Alpha is kept.
void jgraphics_jrgba_darker(t_jrgba *out, const t_jrgba *in, double amount)
{
    *out = jrgba_from_juce_color(converted(in).darker(static_cast<float>(amount)));
}

// Overlays black on a bright colour or white on a dark one, with amount as the overlay's opacity.
void jgraphics_jrgba_contrasting(t_jrgba *out, const t_jrgba *in, double amount)
{
    *out = jrgba_from_juce_color(converted(in).contrasting(static_cast<float>(amount)));
}

void jgraphics_jrgba_contrastwith(t_jrgba *out, const t_jrgba *c1, const t_jrgba *c2)
{
    *out = jrgba_from_juce_color(juce::Colour::contrasting(converted(c1), converted(c2)));
}

void jgraphics_jrgba_overlay(t_jrgba *out, const t_jrgba *base, const t_jrgba *over)
{
    // A fully transparent overlay copies base with its exact doubles; other alphas round the
    // result to 8 bits, even 0.001, which itself rounds to 0.
    if (over->alpha == 0.0)
        *out = *base;
    else
        *out = jrgba_from_juce_color(converted(base).overlaidWith(converted(over)));
}

// Proportion 0 gives c1 and 1 gives c2; values outside that range give the nearer end.
void jgraphics_jrgba_interpolate(t_jrgba *out, const t_jrgba *c1, const t_jrgba *c2, double proportion)
{
    *out = jrgba_from_juce_color(converted(c1).interpolatedWith(converted(c2), static_cast<float>(proportion)));
}

// Hue runs from 0 to 1, not in degrees: pure blue is about 0.667, and greys report 0. Alpha isn't
// returned, so a caller going back through jgraphics_jrgba_fromhsb must supply it.
void jgraphics_jrgba_gethsb(const t_jrgba *c, double *h, double *s, double *b)
{
    const auto colour = converted(c);
    *h = colour.getHue();
    *s = colour.getSaturation();
    *b = colour.getBrightness();
}

void jgraphics_jrgba_fromhsb(t_jrgba *out, double h, double s, double b, double a)
{
    *out = jrgba_from_juce_color(juce::Colour::fromHSV(static_cast<float>(h), static_cast<float>(s),
                                                       static_cast<float>(b), static_cast<float>(a)));
}

// Works on the doubles themselves, so values already in range keep their full precision.
void jgraphics_clip_rgba(t_jrgba *c)
{
    for (double *channel : {&c->red, &c->green, &c->blue, &c->alpha})
        *channel = std::clamp(*channel, 0.0, 1.0);
}

// The text lives in one static buffer that the next call overwrites, so callers copy it and don't
// free it. Opaque red reads FFFF0000 with alpha, which comes first, and FF0000 without.
char *jgraphics_jrgba_tohexstring(const t_jrgba *c, long withalpha)
{
    static char text[16];
    std::snprintf(text, sizeof text, "%s", converted(c).toDisplayString(withalpha != 0).toRawUTF8());
    return text;
}

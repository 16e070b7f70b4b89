// row_measure.h: how wide a console row is and how many lines it takes at a width, in the viewer's
// font, and the age shown beside it. A row is measured once per font; a new width only recounts lines
// from the kept measure, and rows that fit on one line are counted without laying text out.
#pragma once

#include <string>
#include <unordered_map>

#include <juce_graphics/juce_graphics.h>

#include "app/console/postqueue.h"

namespace vorl::console {

struct RowMeasure {
    float title = 0;  // everything painted before the message but the age stamp: badge, device, name
    int text = 0;     // the message, unwrapped
};

// What is painted after a title: a space, a bullet, a space.
inline constexpr const char *kTitleSeparator = " \xe2\x80\xa2 ";

// The age of a row posted elapsedMs milliseconds ago: "< 30 s", "< 1 min", "1 min", "2 mins" to
// "5 mins", then ">5 mins".
const char *age_text(double elapsedMs, char (&buffer)[16]);

class RowMeasurer {
public:
    // A new font: names measured in the old one are forgotten.
    void setFont(const juce::Font &font);
    const juce::Font &font() const noexcept { return font_; }
    const juce::Font &titleFont() const noexcept { return bold_; }
    bool fixedWidth() const noexcept { return fixed_; }

    RowMeasure measure(const Postrow &row);
    // The lines the row takes in a row `width` pixels wide, `reserved` of them kept for the margins
    // and the age stamp.
    int lines(const Postrow &row, const RowMeasure &m, int width, float reserved) const;

private:
    RowMeasure measureFixedWidth(const Postrow &row) const;
    float nameWidth(symbol *name);

    juce::Font font_;
    juce::Font bold_;
    bool fixed_ = false;
    float charWidth_ = 0;  // of "m", with a fixed-width font
    std::unordered_map<symbol *, float> nameWidths_;
};

}  // namespace vorl::console

// row_measure.cpp: the widths and line counts of console rows in the viewer's font.
#include "app/console/row_measure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/console/postsource.h"
#include "vorl/symbol.h"

namespace vorl::console {
namespace {

juce::String juce_text(std::string_view text) { return juce::String::fromUTF8(text.data(), static_cast<int>(text.size())); }

const char *device_name(const Postrow &row)
{
    return row.source && row.source->devicename ? row.source->devicename->name : "";
}

// The badge's ellipse is at least 0.7 of a line of 1.5 font heights.
float badge_least(const juce::Font &font) { return font.getHeight() * 1.5f * 0.7f; }

// The toolkit's typefaces do not say whether they are fixed-width: one whose narrowest and widest
// letters advance alike is.
bool is_fixed_width(const juce::Font &font)
{
    const float narrow = font.getStringWidthFloat("i");
    return narrow > 0 && narrow == font.getStringWidthFloat("m") && narrow == font.getStringWidthFloat("W");
}

}  // namespace

const char *age_text(double elapsedMs, char (&buffer)[16])
{
    const double minutes = elapsedMs / 60000.0;
    if (minutes < 0.5)
        return "< 30 s";
    if (minutes < 1)
        return "< 1 min";
    if (minutes < 2)
        return "1 min";
    if (minutes <= 5) {
        std::snprintf(buffer, sizeof buffer, "%d mins", static_cast<int>(minutes));
        return buffer;
    }
    return ">5 mins";
}

void RowMeasurer::setFont(const juce::Font &font)
{
    font_ = font;
    bold_ = font.boldened();
    fixed_ = is_fixed_width(font);
    charWidth_ = fixed_ ? font.getStringWidthFloat("m") : 0;
    nameWidths_.clear();
}

float RowMeasurer::nameWidth(symbol *name)
{
    const auto [at, made] = nameWidths_.try_emplace(name, 0.0f);
    if (made && name && name->name[0])
        at->second = bold_.getStringWidthFloat(juce::String::fromUTF8(name->name) + kTitleSeparator);
    return at->second;
}

RowMeasure RowMeasurer::measure(const Postrow &row)
{
    if (fixed_)
        return measureFixedWidth(row);
    RowMeasure m;
    m.title = nameWidth(row.name);
    if (const char *device = device_name(row); device[0])
        m.title += bold_.getStringWidthFloat(juce::String::fromUTF8(device) + kTitleSeparator);
    if (row.badge)
        m.title += std::max(bold_.getStringWidthFloat(juce::String(row.badge)) + 4, badge_least(font_)) + 5;
    const std::string_view text = row.text();
    if (text.find('\n') != std::string_view::npos) {
        juce::GlyphArrangement layout;
        layout.addJustifiedText(font_, juce_text(text), 0, 0, 32767, juce::Justification::left);
        m.text = static_cast<int>(std::ceil(layout.getBoundingBox(0, -1, true).getWidth()));
    } else {
        m.text = static_cast<int>(std::ceil(font_.getStringWidthFloat(juce_text(text))));
    }
    return m;
}

// Widths from character counts: no text is laid out. A row without a name has no name column, as
// with a proportional font.
RowMeasure RowMeasurer::measureFixedWidth(const Postrow &row) const
{
    const float c = charWidth_;
    const auto chars = [](const char *s) { return juce::String::fromUTF8(s).length(); };
    RowMeasure m;
    if (row.name && row.name->name[0])
        m.title = static_cast<float>(chars(row.name->name) + 3) * c;
    if (const char *device = device_name(row); device[0])
        m.title += static_cast<float>(chars(device) + 3) * c;
    if (row.badge)
        m.title += std::max(badge_least(font_), static_cast<float>(juce::String(row.badge).length()) * c + 4) + 5;
    int longest = 0;
    const juce::StringArray lines = juce::StringArray::fromLines(juce_text(row.text()));
    for (const juce::String &line : lines)
        longest = std::max(longest, line.length());
    m.text = static_cast<int>(std::ceil(static_cast<float>(longest) * c));
    return m;
}

int RowMeasurer::lines(const Postrow &row, const RowMeasure &m, int width, float reserved) const
{
    const std::string_view text = row.text();
    if (static_cast<float>(width) - reserved > static_cast<float>(m.text) + m.title)
        return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    juce::GlyphArrangement layout;
    layout.addJustifiedText(font_, juce_text(text), 0, 0, static_cast<float>(width) - (reserved + m.title),
                            juce::Justification::left);
    // An empty text beside a title wider than the row still takes its line.
    return std::max(1, static_cast<int>((layout.getBoundingBox(0, -1, true).getHeight() + 1) / font_.getHeight()));
}

}  // namespace vorl::console

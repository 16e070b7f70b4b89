// jfont_typeface.cpp: which installed typeface draws a family the system asks for. The toolkit on Linux
// finds only families installed under their own names, while patcher files name the families of other
// platforms; the look-and-feel installed here draws them in their metric-compatible Liberation faces
// and any other unknown family in fontconfig's best match. The font keeps the name it was given.
#include <fontconfig/fontconfig.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <mutex>

#include "graphics/jfont.h"

namespace vorl::graphics {
namespace {

// Families whose faces share their metrics with a Liberation face.
const std::map<juce::String, juce::String> &metric_aliases()
{
    static const std::map<juce::String, juce::String> aliases{
        {"arial", "Liberation Sans"},   {"helvetica", "Liberation Sans"}, {"times", "Liberation Serif"},
        {"times new roman", "Liberation Serif"}, {"courier", "Liberation Mono"}, {"courier new", "Liberation Mono"},
    };
    return aliases;
}

juce::String fontconfig_match(const juce::String &family)
{
    juce::String found;
    FcPattern *pattern = FcPatternCreate();
    if (!pattern)
        return found;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.toRawUTF8()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern *match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8 *name = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
            found = juce::String::fromUTF8(reinterpret_cast<const char *>(name));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

juce::String match_family(const juce::String &requested)
{
    const auto installed = juce::Font::findAllTypefaceNames();
    const auto alias = metric_aliases().find(requested.toLowerCase());
    if (alias != metric_aliases().end() && installed.contains(alias->second))
        return alias->second;
    if (const int index = installed.indexOf(requested, true); index >= 0)
        return installed[index];
    const auto matched = fontconfig_match(requested);
    return installed.contains(matched) ? matched : requested;
}

class FontMatchingLookAndFeel final : public juce::LookAndFeel_V4 {
public:
    juce::Typeface::Ptr getTypefaceForFont(const juce::Font &font) override
    {
        const auto &name = font.getTypefaceName();
        // The toolkit's placeholders of its default families are resolved by the toolkit itself.
        if (name.isEmpty() || name.startsWithChar('<'))
            return LookAndFeel_V4::getTypefaceForFont(font);
        juce::Font real(font);
        real.setTypefaceName(installed_family(name));
        return juce::Font::getDefaultTypefaceForFont(real);
    }
};

}  // namespace

juce::String installed_family(const juce::String &requested)
{
    // Typefaces are looked up on any thread that draws text; fontconfig is asked once per name.
    static std::mutex lock;
    static std::map<juce::String, juce::String> known;
    const std::scoped_lock hold(lock);
    auto [entry, added] = known.try_emplace(requested);
    if (added)
        entry->second = match_family(requested);
    return entry->second;
}

void use_font_matching()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Kept for the whole run: the desktop refers to its default look-and-feel until the end.
        static auto *look_and_feel = new FontMatchingLookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel(look_and_feel);
        juce::Typeface::clearTypefaceCache();
    });
}

}  // namespace vorl::graphics

// jfont_typeface.cpp: which installed typeface draws a family the system asks for. The toolkit on Linux
// finds only families installed under their own names, while patcher files name the families of other
// platforms; the look-and-feel installed here draws them in their metric-compatible Liberation faces
// and any other unknown family in fontconfig's best match. The font keeps the name it was given. Also
// the list of installed faces, their normalised names and whether they are fixed-width, and the families
// fontconfig lists as monospaced.
#include <fontconfig/fontconfig.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <map>
#include <mutex>

#include "graphics/fonts/jfont.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::graphics {
namespace {

// Families whose faces share their metrics with a Liberation face.
const std::map<juce::String, juce::String> &metric_aliases()
{
    static const std::map<juce::String, juce::String> aliases{
        {"arial", "Liberation Sans"},   {"helvetica", "Liberation Sans"},
        {"times", "Liberation Serif"},  {"times new roman", "Liberation Serif"},
        {"courier", "Liberation Mono"}, {"courier new", "Liberation Mono"},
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
        if (auto matched = matched_typeface(font))
            return matched;
        return LookAndFeel_V4::getTypefaceForFont(font);
    }
};

}  // namespace

juce::Typeface::Ptr matched_typeface(const juce::Font &font)
{
    const auto &name = font.getTypefaceName();
    // The toolkit's placeholders of its default families are resolved by the toolkit itself.
    if (name.isEmpty() || name.startsWithChar('<'))
        return nullptr;
    juce::Font real(font);
    real.setTypefaceName(installed_family(name));
    return juce::Font::getDefaultTypefaceForFont(real);
}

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

namespace {

struct FontMatchingInstalled;

// Set while the toolkit's desktop draws with the font matching. The toolkit forgets its desktop when it
// shuts down, deleting this marker with it, so that a toolkit started again in the same process is given
// the font matching again. A run that never shuts its toolkit down holds the marker here to the end.
std::atomic<FontMatchingInstalled *> g_font_matching_installed{nullptr};

struct FontMatchingInstalled final : juce::DeletedAtShutdown {
    ~FontMatchingInstalled() override { g_font_matching_installed.store(nullptr, std::memory_order_release); }
};

}  // namespace

void use_font_matching()
{
    if (g_font_matching_installed.load(std::memory_order_acquire))
        return;
    static std::mutex lock;
    const std::scoped_lock hold(lock);
    if (g_font_matching_installed.load(std::memory_order_relaxed))
        return;
    // Kept for the whole run: a desktop refers to its default look-and-feel until the end.
    static auto *look_and_feel = new FontMatchingLookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel(look_and_feel);
    juce::Typeface::clearTypefaceCache();
    g_font_matching_installed.store(new FontMatchingInstalled, std::memory_order_release);
}

const juce::StringArray &fixed_width_families()
{
    static const juce::StringArray families = [] {
        juce::StringArray found;
        FcPattern *pattern = FcPatternCreate();
        FcObjectSet *wanted = FcObjectSetBuild(FC_FAMILY, nullptr);
        if (pattern && wanted) {
            FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
            if (FcFontSet *set = FcFontList(nullptr, pattern, wanted)) {
                for (int i = 0; i < set->nfont; ++i) {
                    FcChar8 *name = nullptr;
                    if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch)
                        found.addIfNotAlreadyThere(juce::String::fromUTF8(reinterpret_cast<const char *>(name)));
                }
                FcFontSetDestroy(set);
            }
        }
        if (wanted)
            FcObjectSetDestroy(wanted);
        if (pattern)
            FcPatternDestroy(pattern);
        return found;
    }();
    return families;
}

juce::Desktop &desktop()
{
    use_font_matching();
    return juce::Desktop::getInstance();
}

}  // namespace vorl::graphics

long jfont_getfontlist(long *count, symbol ***list)
{
    if (!count || !list)
        return -1;
    *count = 0;
    *list = nullptr;
    juce::StringArray entries;
    for (const auto &family : juce::Font::findAllTypefaceNames())
        for (const auto &style : juce::Font::findAllTypefaceStyles(family))
            entries.add(style.equalsIgnoreCase("Regular") ? family : family + " " + style);
    if (entries.isEmpty())
        return -1;
    auto **symbols = static_cast<symbol **>(sysmem_newptr(sizeof(symbol *) * static_cast<size_t>(entries.size())));
    if (!symbols)
        return -1;
    for (int i = 0; i < entries.size(); ++i)
        symbols[i] = gensym(entries[i].toRawUTF8());
    *count = entries.size();
    *list = symbols;
    return 0;
}

void jfont_normalizefontname(symbol *name, symbol **family, symbol **style)
{
    if (!name)
        return;
    // A name may end in one of its family's styles ("DejaVu Sans Bold"); the family is the face drawn.
    juce::String requested = vorl::graphics::font_name(name->name);
    juce::String concrete_style;
    for (const auto &installed : juce::Font::findAllTypefaceNames())
        if (requested.startsWithIgnoreCase(installed + " ")) {
            const auto rest = requested.substring(installed.length() + 1);
            const auto styles = juce::Font::findAllTypefaceStyles(installed);
            if (const int index = styles.indexOf(rest, true); index >= 0) {
                requested = installed;
                concrete_style = styles[index];
                break;
            }
        }
    const auto concrete_family = vorl::graphics::installed_family(requested);
    if (concrete_style.isEmpty()) {
        const auto styles = juce::Font::findAllTypefaceStyles(concrete_family);
        concrete_style = styles.contains("Regular") || styles.isEmpty() ? juce::String("Regular") : styles[0];
    }
    if (family)
        *family = gensym(concrete_family.toRawUTF8());
    if (style)
        *style = gensym(concrete_style.toRawUTF8());
}

long jfont_isfixedwidth(const char *name)
{
    if (!name)
        return 0;
    const auto typeface = vorl::graphics::make_font(name, false, false, 12).getTypefacePtr();
    if (!typeface)
        return 0;
    const float narrow = typeface->getStringWidth("i");
    return narrow > 0 && narrow == typeface->getStringWidth("M") && narrow == typeface->getStringWidth(".");
}

const char *jfont_get_default_fixedwidth_name()
{
    static const juce::String name = [] {
        vorl::graphics::use_font_matching();
        return juce::Font(juce::Font::getDefaultMonospacedFontName(), 12.0f, 0).getTypefacePtr()->getName();
    }();
    return name.toRawUTF8();
}

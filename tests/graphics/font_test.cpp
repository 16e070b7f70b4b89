// font_test.cpp: font handles (their settings, sizes and measures), the families that draw them, the
// installed faces, and shortening a text with an ellipsis.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "graphics/fonts/jfont.h"
#include "graphics_test_support.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Slant and weight are plain longs cast to the enums, so that a test can pass values outside the
// usual 0 and 1.
Font make(const char *family, double size = 12, long slant = 0, long weight = 0)
{
    return Font(jfont_create(family, static_cast<t_jgraphics_font_slant>(slant),
                             static_cast<t_jgraphics_font_weight>(weight), size));
}

double width_of(t_jfont *font, const char *text)
{
    // The -1 survives if the call writes nothing, so an unmeasured text cannot pass for one of
    // zero width.
    double width = -1;
    jfont_text_measure(font, text, &width, nullptr);
    return width;
}

TEST(Jfont, CreatedSlantAndWeightAreAnyNonZeroButSetOnesOnlyOne)
{
    const struct {
        long value;
        bool when_created;
        bool when_set;
    } cases[] = {{0, false, false}, {1, true, true}, {2, true, false}};
    // The value 2 tells the two paths apart: creation treats it as italic and bold, while the
    // setters turn it into 0.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        Font font = make("Arial", 12, c.value, c.value);
        // The toolkit font is checked before the setters run, as they replace what creation
        // decided.
        EXPECT_EQ(font->font.isItalic(), c.when_created);
        EXPECT_EQ(font->font.isBold(), c.when_created);
        jfont_set_slant(font.get(), static_cast<t_jgraphics_font_slant>(c.value));
        jfont_set_weight(font.get(), static_cast<t_jgraphics_font_weight>(c.value));
        EXPECT_EQ(jfont_get_slant(font.get()), c.when_set ? 1 : 0);
        EXPECT_EQ(jfont_get_weight(font.get()), c.when_set ? 1 : 0);
    }
}

TEST(Jfont, SizesAreHeightsInPoints)
{
    Font font = make("Arial", 12.5);
    // The getter returns a double; comparing as float leaves room for the rounding of a toolkit
    // that keeps heights in single precision.
    EXPECT_FLOAT_EQ(static_cast<float>(jfont_get_font_size(font.get())), 12.5f);
    jfont_set_font_size(font.get(), 30);
    EXPECT_FLOAT_EQ(static_cast<float>(jfont_get_font_size(font.get())), 30.0f);
    // Measures use the toolkit height, which the typeface's factor sets apart from the size.
    const double ratio = jfont_get_heighttocharheightratio(font.get());
    // With a ratio of 1.1, for example, a size of 30 would give a toolkit height of 33. Extents
    // and em height follow that height, not the 30.
    EXPECT_NEAR(font->font.getHeight(), 30.0 * ratio, 1e-3);
    t_jgraphics_font_extents extents{};
    jfont_extents(font.get(), &extents);
    EXPECT_FLOAT_EQ(static_cast<float>(extents.height), font->font.getHeight());
    EXPECT_NEAR(extents.ascent + extents.descent, extents.height, 1e-3);
    EXPECT_EQ(extents.max_x_advance, 0);
    double em_width = 0, em_height = 0;
    jfont_get_em_dimensions(font.get(), &em_width, &em_height);
    EXPECT_FLOAT_EQ(static_cast<float>(em_height), font->font.getHeight());
    // The em width is the advance of a capital M, not the font's height.
    EXPECT_NEAR(em_width, font->font.getStringWidthFloat("M"), 0.01);
    EXPECT_EQ(jgraphics_getfontscale(), 1.0);
}

TEST(Jfont, FamilyUnderlineEqualityAndReferences)
{
    Font font = make("Arial");
    EXPECT_STREQ(jfont_get_family(font.get())->name, "Arial");
    jfont_set_family(font.get(), gensym("Times"));
    EXPECT_STREQ(jfont_get_family(font.get())->name, "Times");
    // 0x100 has a low byte of 0 and so reads back as no underline, although the value itself is
    // not zero.
    jfont_set_underline(font.get(), 0x100);  // only the low byte counts
    EXPECT_EQ(jfont_get_underline(font.get()), 0);
    jfont_set_underline(font.get(), 1);
    EXPECT_EQ(jfont_get_underline(font.get()), 1);
    Font other = make("Arial");
    jfont_set_family(other.get(), gensym("Times"));
    // The families agree by now, so the underline alone makes the two unequal.
    EXPECT_EQ(jfont_isequalto(font.get(), other.get()), 0);
    jfont_set_underline(other.get(), 1);
    EXPECT_EQ(jfont_isequalto(font.get(), other.get()), 1);
    EXPECT_EQ(jfont_isequalto(font.get(), nullptr), 0);
    // A reference is the same handle with a higher count, not a copy. Each reference needs its own
    // jfont_destroy: here the count goes from 1 to 2 and back to 1, and the font stays usable.
    EXPECT_EQ(jfont_reference(font.get()), font.get());
    EXPECT_EQ(font->refcount, 2);
    jfont_destroy(font.get());
    EXPECT_EQ(font->refcount, 1);
}

// Names from files that are not UTF-8 are read as Mac Roman, or as no name, before the toolkit reads them:
// the toolkit would read a cut-off sequence past the name's end.
TEST(Jfont, NamesThatAreNotUtf8AreReadAsMacRomanOrAsNone)
{
    // In the Mac Roman row 0x8E is é. In the cut-off row 0xF0 would open a four-byte UTF-8
    // sequence with nothing after it; in Mac Roman it is a single character that takes three bytes
    // in UTF-8. The literals with "ber" are split because b and e are hex digits and would
    // otherwise be read as part of the escape.
    const struct {
        const char *name;
        const char *family;
    } cases[] = {
        {"Arial", "Arial"},
        {"\xc3\x9c" "ber Sans", "\xc3\x9c" "ber Sans"},  // UTF-8 as it is
        {"Caf\x8e", "Caf\xc3\xa9"},                      // Mac Roman
        {"Ar\xf0", "Ar\xef\xa3\xbf"},                   // a cut-off sequence, read as Mac Roman
        {"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(vorl::graphics::font_name(c.name), juce::String::fromUTF8(c.family)) << c.family;
        Font font = make(c.name);
        // A created font is held only to having a valid name, while after jfont_set_family the
        // exact converted name is expected.
        EXPECT_TRUE(juce::CharPointer_UTF8::isValidString(jfont_get_family(font.get())->name, 256)) << c.family;
        jfont_set_family(font.get(), gensym(c.name));
        EXPECT_STREQ(jfont_get_family(font.get())->name, c.family);
    }
}

TEST(Jfont, NullFontsAreTolerated)
{
    // Sentinels: a null font must leave the outputs untouched rather than write zeros, so callers
    // have to initialise them.
    double width = -1, height = -1;
    long lines = -1;
    jfont_text_measure(nullptr, "a", &width, &height);
    jfont_text_measuretext_wrapped(nullptr, "a", 10, 0, &width, &height, &lines);
    jfont_get_em_dimensions(nullptr, &width, &height);
    EXPECT_EQ(width, -1);
    EXPECT_EQ(lines, -1);
    EXPECT_EQ(jfont_get_font_size(nullptr), 0);
    // The neutral ratio is 1 rather than 0, so multiplying or dividing a size by it does no harm.
    EXPECT_EQ(jfont_get_heighttocharheightratio(nullptr), 1.0);
    // Even without a font the family is a real symbol with an empty name, so its name can be read
    // without a check.
    EXPECT_STREQ(jfont_get_family(nullptr)->name, "");
    EXPECT_EQ(jfont_reference(nullptr), nullptr);
    jfont_destroy(nullptr);
    jfont_set_family(nullptr, gensym("Arial"));
}

TEST(Jfont, MeasuringWritesTheHeightEvenWithoutText)
{
    Font font = make("Arial", 20);
    double width = -1, height = -1;
    // The height depends on the font alone and is written; the width needs a text and keeps its
    // old value.
    jfont_text_measure(font.get(), nullptr, &width, &height);
    EXPECT_EQ(width, -1);
    EXPECT_FLOAT_EQ(static_cast<float>(height), font->font.getHeight());
    EXPECT_GT(width_of(font.get(), "abc"), width_of(font.get(), "ab"));
}

TEST(Jfont, FamiliesOfOtherPlatformsDrawInTheirMetricCompatibleFaces)
{
    // Liberation faces share the advance widths of the fonts they stand in for, so layouts made
    // with the asked-for names keep their line lengths. The lower-case helvetica shows that case
    // does not matter there, and DejaVu Sans that an installed family is drawn as itself.
    const struct {
        const char *asked;
        const char *drawn;
    } cases[] = {{"Arial", "Liberation Sans"},     {"helvetica", "Liberation Sans"},
                 {"Times", "Liberation Serif"},    {"Times New Roman", "Liberation Serif"},
                 {"Courier", "Liberation Mono"},   {"Courier New", "Liberation Mono"},
                 {"DejaVu Sans", "DejaVu Sans"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.asked);
        Font font = make(c.asked, 24);
        EXPECT_EQ(font->font.getTypefacePtr()->getName(), c.drawn);
        EXPECT_STREQ(jfont_get_family(font.get())->name, c.asked);  // the name asked for is kept
        // Builds the reference font without the family lookup. The 10 is a placeholder height that
        // withPointHeight replaces, so both fonts are 24 points and their widths can be compared
        // exactly.
        Font direct(new t_jfont(juce::Font(c.drawn, 10.0f, 0).withPointHeight(24)));
        EXPECT_DOUBLE_EQ(width_of(font.get(), "Hamburgefonts"), width_of(direct.get(), "Hamburgefonts"));
    }
    // An unknown family falls to fontconfig's best match, which is installed.
    Font unknown = make("No Such Family Here");
    EXPECT_TRUE(juce::Font::findAllTypefaceNames().contains(unknown->font.getTypefacePtr()->getName()));
}

// The toolkit forgets its default look-and-feel when it shuts down; started again, it draws the
// families in the same faces.
TEST(Jfont, FamiliesKeepTheirFacesWhenTheToolkitIsStartedAgain)
{
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        // Declared before the font so that it is destroyed after it: the font must be gone before
        // the toolkit shuts down at the end of each turn.
        juce::ScopedJuceInitialiser_GUI toolkit;
        Font font = make("Arial", 24);
        EXPECT_EQ(font->font.getTypefacePtr()->getName(), "Liberation Sans");
    }
}

// Typefaces are looked up on whatever thread draws text.
TEST(Jfont, FamiliesAreMatchedOnAnyThread)
{
    // Two unknown names are included so that the threads also meet in the fallback lookup, not
    // just in the fixed substitutions.
    const juce::String names[] = {"Arial", "Helvetica", "Unknown One", "Unknown Two", "Times"};
    // Each thread appends to its own vector, so the results need no lock. The array never changes
    // size, which keeps the captured references valid.
    std::vector<juce::String> seen[4];
    std::vector<std::thread> threads;
    for (auto &results : seen)
        threads.emplace_back([&names, &results] {
            for (const auto &name : names)
                results.push_back(vorl::graphics::installed_family(name));
        });
    // All threads are joined before any result is read; the comparison below would otherwise race
    // with the writers.
    for (auto &thread : threads)
        thread.join();
    for (const auto &results : seen)
        EXPECT_EQ(results, seen[0]);
    EXPECT_EQ(seen[0][0], "Liberation Sans");
}

TEST(Jfont, CourierIsFixedWidthAndArialIsNotDejaVuSans)
{
    Font courier = make("Courier", 24);
    // The narrowest and widest letters have equal advances only in a fixed-width face.
    EXPECT_DOUBLE_EQ(width_of(courier.get(), "i"), width_of(courier.get(), "M"));
    Font arial = make("Arial", 24);
    Font dejavu = make("DejaVu Sans", 24);
    // Guards against Arial falling through to a general default face, which would still draw but
    // with other widths.
    EXPECT_NE(width_of(arial.get(), "Hamburgefonts"), width_of(dejavu.get(), "Hamburgefonts"));
}

TEST(Jfont, TheFontListHasOneEntryPerStyle)
{
    long count = 0;
    symbol **list = nullptr;
    // The call allocates the array and the caller frees it with sysmem_freeptr. The symbols in it
    // are not freed, and their names are copied out first.
    ASSERT_EQ(jfont_getfontlist(&count, &list), 0);
    std::vector<std::string> names;
    for (long i = 0; i < count; ++i)
        names.emplace_back(list[i]->name);
    sysmem_freeptr(list);
    auto listed = [&](const char *name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    // A Regular style is listed under the bare family name; other styles append theirs, as in
    // "Liberation Sans Bold".
    EXPECT_TRUE(listed("Liberation Sans"));  // its Regular style
    EXPECT_TRUE(listed("Liberation Sans Bold"));
    EXPECT_FALSE(listed("Liberation Sans Regular"));
    EXPECT_EQ(jfont_getfontlist(nullptr, &list), -1);
    EXPECT_EQ(jfont_getfontlist(&count, nullptr), -1);
}

TEST(Jfont, NamesNormaliseToTheFamilyAndStyleThatDrawThem)
{
    // The family returned is the one that draws, so Arial comes back as Liberation Sans, unlike
    // jfont_get_family, which keeps the name asked for.
    const struct {
        const char *name;
        const char *family;
        const char *style;
    } cases[] = {{"Arial", "Liberation Sans", "Regular"},
                 {"Liberation Serif Bold Italic", "Liberation Serif", "Bold Italic"},
                 {"Courier", "Liberation Mono", "Regular"}};
    for (const auto &c : cases) {
        symbol *family = nullptr, *style = nullptr;
        jfont_normalizefontname(gensym(c.name), &family, &style);
        ASSERT_NE(family, nullptr);
        EXPECT_STREQ(family->name, c.family) << c.name;
        EXPECT_STREQ(style->name, c.style) << c.name;
    }
    symbol *family = nullptr;
    // The style output is optional and may be null.
    jfont_normalizefontname(gensym("Arial"), &family, nullptr);
    EXPECT_STREQ(family->name, "Liberation Sans");
}

TEST(Jfont, FixedWidthFaces)
{
    EXPECT_EQ(jfont_isfixedwidth("Courier"), 1);
    EXPECT_EQ(jfont_isfixedwidth("Liberation Mono"), 1);
    EXPECT_EQ(jfont_isfixedwidth("Arial"), 0);
    EXPECT_EQ(jfont_isfixedwidth(nullptr), 0);
    const char *fixed = jfont_get_default_fixedwidth_name();
    EXPECT_EQ(jfont_isfixedwidth(fixed), 1);
    // Compares addresses, not text: repeated calls return the same pointer.
    EXPECT_EQ(jfont_get_default_fixedwidth_name(), fixed);  // kept for the run
}

TEST(Jfont, TheDefaultFontNameIsKept)
{
    jfont_copy_juce_platform_fontname(nullptr, 0);
    char name[128] = "";
    jfont_copy_juce_platform_fontname(name, sizeof name);
    EXPECT_EQ(juce::String(name), juce::Font().getTypefacePtr()->getName());
    // Room for three characters and the terminator, so a longer name is cut and still ends in a
    // zero byte.
    char small[4] = "xyz";
    jfont_copy_juce_platform_fontname(small, sizeof small);
    EXPECT_EQ(std::strlen(small), 3u);
    EXPECT_EQ(std::string(small), std::string(name).substr(0, 3));
}

TEST(Jfont, EllipsisShortensWhatDoesNotFitStrictly)
{
    Font font = make("Arial", 12);
    const std::string text = "A long line of text";
    const double whole = width_of(font.get(), text.c_str());
    // The ellipsis is one character, U+2026, but three bytes in UTF-8, which is why the last three
    // bytes are checked below.
    const double ellipsis = width_of(font.get(), "\xE2\x80\xA6");
    // The text is rewritten in place, so each call works on a fresh copy. Its 19 characters and
    // the terminator fit well inside the 64 bytes.
    auto shortened = [&](double width, long size = 64) {
        char buffer[64];
        std::strcpy(buffer, text.c_str());
        jfont_ellipsifytext(font.get(), buffer, size, width);
        return std::string(buffer);
    };
    // A text must be narrower than the limit. At exactly its own width it is already shortened,
    // hence the extra 0.01 here.
    EXPECT_EQ(shortened(whole + 0.01), text);
    const std::string at_width = shortened(whole);
    EXPECT_NE(at_width, text);
    EXPECT_EQ(at_width.substr(at_width.size() - 3), "\xE2\x80\xA6");
    EXPECT_LE(width_of(font.get(), at_width.c_str()), whole);
    // The ellipsis may fill the width exactly, unlike a whole text, and then stands alone.
    EXPECT_EQ(shortened(ellipsis), "\xE2\x80\xA6");
    EXPECT_EQ(shortened(ellipsis / 2), text);  // not even the ellipsis fits: unchanged
    // The buffer's size cuts the result, terminated, at a whole character.
    EXPECT_EQ(shortened(width_of(font.get(), "A long") + ellipsis, 5), "A lo");
}

TEST(Jfont, LegacyNumbersMakeFontsOfTheirFamily)
{
    // Fills the table of font numbers that the lookups below depend on.
    fontinfo_init();
    Font arial(jfont_create_from_vorlfont(139, 10));
    EXPECT_STREQ(jfont_get_family(arial.get())->name, "Arial");
    EXPECT_FLOAT_EQ(static_cast<float>(jfont_get_font_size(arial.get())), 10.0f);
    // A number without a record still gives a usable font, in the fallback family Arial.
    Font unknown(jfont_create_from_vorlfont(30000, 9));
    EXPECT_STREQ(jfont_get_family(unknown.get())->name, "Arial");
}

}  // namespace
}  // namespace vorl::test

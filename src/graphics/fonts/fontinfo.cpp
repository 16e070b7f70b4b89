// fontinfo.cpp: what gives meaning to fonts stored the old way: the legacy font numbers and their
// families (a built-in table, extended by the "fontinfo" message), the legacy size factor, the
// font-name substitutions of the "fontmap" messages, and text stored in legacy encodings.
#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

#include "graphics/fonts/jfont.h"
#include "vorl/charset.h"
#include "vorl/jfont.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// The built-in numbers: ranges of numbers sharing a family, then one family each from 142 on.
struct NumberRange {
    // Both ends belong to the range, so {5, 9} covers five numbers and a single number has first
    // equal to last.
    short first;
    short last;
    const char *family;
};
// The ranges run without a gap from 0 to 141, which is why first_single_number is 142.
constexpr NumberRange low_numbers[] = {
    {0, 1, "Arial"},
    {2, 2, "Times New Roman"},
    {3, 3, "Geneva"},
    {4, 4, "Courier New"},
    {5, 9, "Times New Roman"},
    {10, 10, "Arial"},
    {11, 11, "Wingdings"},
    {12, 12, "Baskerville Old Face"},
    {13, 19, "Arial"},
    {20, 20, "Times New Roman"},
    {21, 21, "Arial"},
    {22, 22, "Courier New"},
    {23, 23, "Symbol"},
    {24, 24, "Wingdings"},
    {25, 127, "Arial"},
    {128, 128, "MS Serif"},
    {129, 129, "Baskerville Old Face"},
    {130, 130, "MS Serif"},
    {131, 133, "MS Sans Serif"},
    {134, 134, "Courier"},
    {135, 135, "Modern"},
    {136, 136, "Roman"},
    {137, 137, "Script"},
    {138, 138, "Terminal"},
    {139, 139, "Arial"},
    {140, 140, "Times New Roman"},
    {141, 141, "Courier New"},
};
constexpr short first_single_number = 142;
// An entry's number is 142 plus its position: "Agency FB", at index 4, is 146. Inserting or
// removing a name in the middle would renumber every name after it and change the fonts of stored
// text.
constexpr const char *single_families[] = {
    "@Arial Unicode MS",
    "@MS Mincho",
    "ADMUI3Lg",
    "ADMUI3Sm",
    "Agency FB",
    "Algerian",
    "Arial Black",
    "Arial Narrow",
    "Arial Rounded MT Bold",
    "Arial Unicode MS",
    "Baskerville Old Face",
    "Bauhaus 93",
    "Bell MT",
    "Berlin Sans FB",
    "Berlin Sans FB Demi",
    "Bernard MT Condensed",
    "Blackadder ITC",
    "Bodoni MT",
    "Bodoni MT Black",
    "Bodoni MT Condensed",
    "Bodoni MT Poster Compressed",
    "Book Antiqua",
    "Bookman Old Style",
    "Bookshelf Symbol 7",
    "Bradley Hand ITC",
    "Britannic Bold",
    "Broadway",
    "Brush Script MT",
    "Calibri",
    "Californian FB",
    "Calisto MT",
    "Cambria",
    "Cambria Math",
    "Candara",
    "Castellar",
    "Centaur",
    "Century",
    "Century Gothic",
    "Century Schoolbook",
    "Chiller",
    "Colonna MT",
    "Comic Sans MS",
    "Consolas",
    "Constantia",
    "Cooper Black",
    "Copperplate Gothic Bold",
    "Copperplate Gothic Light",
    "Corbel",
    "Curlz MT",
    "Edwardian Script ITC",
    "Elephant",
    "Engravers MT",
    "Eras Bold ITC",
    "Eras Demi ITC",
    "Eras Light ITC",
    "Eras Medium ITC",
    "Estrangelo Edessa",
    "Felix Titling",
    "Fixedsys",
    "Footlight MT Light",
    "Forte",
    "Franklin Gothic Book",
    "Franklin Gothic Demi",
    "Franklin Gothic Demi Cond",
    "Franklin Gothic Heavy",
    "Franklin Gothic Medium",
    "Franklin Gothic Medium Cond",
    "Freestyle Script",
    "French Script MT",
    "Garamond",
    "Gautami",
    "Georgia",
    "Gigi",
    "Gill Sans MT",
    "Gill Sans MT Condensed",
    "Gill Sans MT Ext Condensed Bold",
    "Gill Sans Ultra Bold",
    "Gill Sans Ultra Bold Condensed",
    "Gloucester MT Extra Condensed",
    "Goudy Old Style",
    "Goudy Stout",
    "Haettenschweiler",
    "Harlow Solid Italic",
    "Harrington",
    "High Tower Text",
    "Impact",
    "Imprint MT Shadow",
    "Informal Roman",
    "Jokerman",
    "Juice ITC",
    "Kartika",
    "Kristen ITC",
    "Kunstler Script",
    "Latha",
    "Lucida Bright",
    "Lucida Calligraphy",
    "Lucida Console",
    "Lucida Fax",
    "Lucida Handwriting",
    "Lucida Sans",
    "Lucida Sans Typewriter",
    "Lucida Sans Unicode",
    "Magneto",
    "Maiandra GD",
    "Mangal",
    "Marlett",
    "Matura MT Script Capitals",
    "Microsoft Sans Serif",
    "Mistral",
    "Modern No. 20",
    "Monotype Corsiva",
    "MS Mincho",
    "MS Outlook",
    "MS Reference Sans Serif",
    "MS Reference Specialty",
    "MT Extra",
    "MV Boli",
    "Myriad Condensed Web",
    "Myriad Web",
    "Myriad Web Pro",
    "Myriad Web Pro Condensed",
    "Niagara Engraved",
    "Niagara Solid",
    "OCR A Extended",
    "Old English Text MT",
    "Onyx",
    "Palace Script MT",
    "Palatino Linotype",
    "Papyrus",
    "Parchment",
    "Perpetua",
    "Perpetua Titling MT",
    "Playbill",
    "Poor Richard",
    "Pristina",
    "Raavi",
    "Rage Italic",
    "Ravie",
    "Rockwell",
    "Rockwell Condensed",
    "Rockwell Extra Bold",
    "Script MT Bold",
    "Segoe UI",
    "Showcard Gothic",
    "Shruti",
    "Small Fonts",
    "Snap ITC",
    "Stencil",
    "Sydnie",
    "Sylfaen",
    "System",
    "Tahoma",
    "Tempus Sans ITC",
    "Trebuchet MS",
    "Tunga",
    "Tw Cen MT",
    "Tw Cen MT Condensed",
    "Tw Cen MT Condensed Extra Bold",
    "Verdana",
    "Viner Hand ITC",
    "VisualUI",
    "Vivaldi",
    "Vladimir Script",
    "Vrinda",
    "Webdings",
    "Wide Latin",
    "Wingdings 2",
    "Wingdings 3",
    "WST_Czec",
    "WST_Engl",
    "WST_Fren",
    "WST_Germ",
    "WST_Ital",
    "WST_Span",
};
// Lies apart from the run of single numbers, so fontinfo_init adds it separately.
constexpr short last_number = 12077;
constexpr const char *last_family = "Arial Black";

constexpr double legacy_size_factor = 1.0;

// Font names are found whatever their case.
symbol *lower_case(symbol *name) { return gensym(vorl::graphics::font_name(name->name).toLowerCase().toRawUTF8()); }

struct FontRecord {
    // Kept in the case it was given, as fontinfo_getname hands it back; only the index key is
    // lowered.
    symbol *name;
    short number;
};

// Records live for the whole run; the two indexes point into them.
struct FontTables {
    // A deque keeps its elements in place when it grows at the end. A vector would move them and
    // leave the pointers in both indexes dangling.
    std::deque<FontRecord> records;
    std::unordered_map<short, const FontRecord *> by_number;
    // Keyed by the symbol's address, which relies on gensym giving one symbol for equal text.
    std::unordered_map<symbol *, const FontRecord *> by_lower_name;

    // The newest record wins in both indexes, while the older one stays in the deque and may still
    // be reached through the other index. Once number 3 is given to another family, "geneva" still
    // finds 3.
    void add(short number, symbol *name)
    {
        const auto &record = records.emplace_back(FontRecord{name, number});
        by_number[number] = &record;
        by_lower_name[lower_case(name)] = &record;
    }
};

// Empty until fontinfo_init or the first fontinfo_add; the two lookups do not fill it and answer
// with their defaults until then.
std::optional<FontTables> tables;

struct FontMapEntry {
    symbol *from;
    symbol *to;
    bool generic;
};
// Holds each source name at most once, since add_substitution looks for it before adding.
std::vector<FontMapEntry> substitutions;
// Kept apart from the list above: entries here do not affect what fontmap_getmapping answers.
std::vector<FontMapEntry> saved_substitutions;

long add_substitution(symbol *from, symbol *to, bool generic)
{
    for (auto &entry : substitutions)
        if (entry.from == from) {
            // A repeated name takes the new target in its old place, so the latest message
            // decides.
            entry.to = to;
            return 0;
        }
    substitutions.push_back({from, to, generic});
    return 0;
}

// The legacy encodings the kernel's converter knows, by their legacy numbers.
symbol *charset_of(long encoding)
{
    // Null marks a number without an encoding; fontinfo_convert turns it into status -1 and does
    // not call the converter.
    switch (encoding) {
    case 0:
        return gensym("macroman");
    case 1:
    case 0xA01:
        return gensym("shift_jis");
    case 0x201:
        return gensym("iso-8859-1");
    case 0x500:
        return gensym("ms-ansi");
    case 0x600:
        return gensym("us-ascii");
    default:
        return nullptr;
    }
}

// Converts length bytes between two encodings into a terminated block; 0 or the converter's error.
long convert(symbol *from, symbol *to, const char *text, long length, char **out)
{
    *out = nullptr;
    // Empty text skips the converter but still yields a block, a single zero byte, so success
    // means the same to callers: a terminated string they must free. -4 reports that the
    // allocation failed.
    if (length == 0) {
        *out = static_cast<char *>(sysmem_newptrclear(1));
        return *out ? 0 : -4;
    }
    charset_init();  // the encoding names, once
    long converted_length = 0;
    return charset_convert(from, text, length, to, out, &converted_length);
}

}  // namespace

void fontinfo_init()
{
    // The tables are filled once. Filling them again would drop what fontinfo_add has put in
    // since.
    if (tables)
        return;
    auto &t = tables.emplace();
    // Ascending order settles the reverse lookup, as the last number added for a family wins:
    // "Arial" is found as 139 and not 0, "Times New Roman" as 140, "Courier New" as 141.
    for (const auto &range : low_numbers)
        for (int number = range.first; number <= range.last; ++number)
            t.add(static_cast<short>(number), gensym(range.family));
    short number = first_single_number;
    // A family that is also in the ranges moves to its number here: "Baskerville Old Face" has 12
    // and 129 above, but its name now finds 152.
    for (const char *family : single_families)
        t.add(number++, gensym(family));
    // Added last, so the name "Arial Black" finds 12077, while number 148 still gives that family
    // too.
    t.add(last_number, gensym(last_family));
}

long fontinfo_add(long number, symbol *name)
{
    if (!name)
        return 0;
    // The built-in numbers go in first, so that the added one replaces them where they clash, and
    // so that tables holds a value before it is used below.
    fontinfo_init();
    tables->add(static_cast<short>(number), name);
    return 0;
}

// Falls back to Arial before the tables are filled, for a number without a record and for a record
// whose name is empty, so callers need no case of their own for unknown numbers.
symbol *fontinfo_getname(short number)
{
    if (tables) {
        const auto found = tables->by_number.find(number);
        if (found != tables->by_number.end() && *found->second->name->name)
            return found->second->name;
    }
    // No font database of this platform knows legacy numbers.
    return gensym("Arial");
}

// Gives -1 for a null or unknown name, and for every name before the tables are filled. Case does
// not matter: with the built-in table alone, "ARIAL" gives 139.
short fontinfo_getnumber(symbol *name)
{
    if (!tables || !name)
        return -1;
    const auto found = tables->by_lower_name.find(lower_case(name));
    return found == tables->by_lower_name.end() ? short{-1} : found->second->number;
}

double fontinfo_getsize(long size) { return static_cast<double>(size) * legacy_size_factor; }

// 0 is the number that charset_of reads as macroman.
long fontinfo_getencoding() { return 0; }

long fontinfo_prefcheckencoding() { return 1; }

long fontinfo_makefile(symbol *) { return 0; }

long fontinfo_makecode(symbol *) { return 0; }

// Returns 0 with a new block in *out, which the caller frees with sysmem_freeptr, or an error: -2
// for a missing argument, -1 for an unknown encoding, otherwise what convert returned. A negative
// length counts as 0, since as a size_t it would become a huge bound.
long fontinfo_convert(object *x, const char *source, long length, long encoding, char **out)
{
    if (!out)
        return -2;
    *out = nullptr;
    if (!source)
        return -2;
    symbol *from = charset_of(encoding);
    // The text ends at its first zero byte.
    const auto bytes = static_cast<long>(strnlen(source, static_cast<size_t>(std::max(length, 0L))));
    // The encoding is checked before the length, so even empty text gives -1 when its encoding is
    // unknown.
    const long status = from ? convert(from, gensym("utf-8"), source, bytes, out) : -1;
    if (status != 0)
        object_error(x, "error %ld converting text", status);
    return status;
}

// Repairs UTF-8 text that was decoded as Mac Roman though its bytes were in another encoding:
// going back to Mac Roman recovers the bytes, which are then decoded by the right number. With
// encoding 0x201, "È" goes back to byte 0xE9, which iso-8859-1 reads as "é". If either conversion
// fails, the handle keeps its text.
void fontinfo_reconverthandle(object *x, char **text, long encoding)
{
    if (!text || !*text)
        return;
    char *macroman = nullptr;
    // The handle's size bounds the search, as its text need not end in a zero byte.
    const long length = static_cast<long>(strnlen(*text, static_cast<size_t>(sysmem_handlesize(text))));
    if (convert(gensym("utf-8"), gensym("macroman"), *text, length, &macroman) != 0)
        return;
    char *converted = nullptr;
    if (fontinfo_convert(x, macroman, static_cast<long>(std::strlen(macroman)), encoding, &converted) == 0) {
        // The size includes the terminator: "é" takes two bytes in UTF-8, so the handle becomes
        // three long.
        const auto size = static_cast<long>(std::strlen(converted)) + 1;
        // *text is read again after the resize, which may have moved the block, and nothing is
        // copied if the resize failed.
        if (sysmem_resizehandle(text, size) == 0)
            std::memcpy(*text, converted, static_cast<size_t>(size));
        sysmem_freeptr(converted);
    }
    // Reached whether or not the second conversion worked, so the intermediate block is released
    // in both cases.
    sysmem_freeptr(macroman);
}

// Forgets both lists of substitutions; the font numbers in tables stay.
void fontmap_init()
{
    substitutions.clear();
    saved_substitutions.clear();
}

long fontmap_add(symbol *from, symbol *to) { return add_substitution(from, to, false); }

long fontmap_addgeneric(symbol *from, symbol *to) { return add_substitution(from, to, true); }

long fontmap_addsave(symbol *from, symbol *to)
{
    // Appended without a search, so a repeated name is kept twice here, unlike in
    // add_substitution.
    saved_substitutions.push_back({from, to, false});
    return 0;
}

long fontmap_addsavegeneric(symbol *from, symbol *to)
{
    saved_substitutions.push_back({from, to, true});
    return 0;
}

// Looks one step only: with A mapped to B and B to C, A gives B, so circular entries cannot loop.
// Names are compared as symbols, so case matters here, unlike in fontinfo_getnumber. A name
// without an entry comes back itself, and found, which may be null, tells the two cases apart.
symbol *fontmap_getmapping(symbol *name, char *found)
{
    for (const auto &entry : substitutions)
        if (entry.from == name) {
            if (found)
                *found = 1;
            return entry.to;
        }
    if (found)
        *found = 0;
    return name;
}

// boxcolor_palette.cpp: the colour palettes older documents name colours by: the sixteen box colours
// of "vorlboxcolors.txt" (entries 1 to 15 can be changed and saved, entry 0 stays grey), the constant
// palette of 48 colours, and the sixteen colours of the one-based box colour index, fixed as 8-bit
// channels. Outside their ranges the palettes answer nothing.
#include "patcher/model/boxcolor_palette.h"

#include <array>

#include "files/textprefs/textpreferences.h"
#include "vorl/jgraphics_values.h"
#include "vorl/jpatcher_api.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

// Two of the three colour tables are constant; only the box colours change while the program runs.
// boxcolor_setcolor replaces an entry and, when asked, has boxcolor_saveprefs write the whole
// table to the preferences folder, one "boxcolor" line per entry, under the file name
// boxcolor_init reads. The two tables looked up from zero hand out 16-bit channels, while the
// one-based index table is turned into doubles from 0 to 1.
constexpr const char *kFile = "vorlboxcolors.txt";

std::array<t_rgbcolor, 16> s_boxcolors{{{0xaaaa, 0xaaaa, 0xaaaa}, {0xcccc, 0x9c28, 0x6147}, {0xffff, 0xbd6f, 0x9c28},
                                        {0xcccc, 0x8ccc, 0x8ccc}, {0xffff, 0x9c28, 0x9c28}, {0xffff, 0xe3d6, 0x170a},
                                        {0x28f5, 0xcccc, 0x8ccc}, {0x4a3d, 0x9c28, 0x6147}, {0x6147, 0x9c28, 0x9c28},
                                        {0x9c28, 0xb332, 0xffff}, {0xc28e, 0xb5c1, 0xcf5b}, {0x9999, 0x9999, 0xffff},
                                        {0x6666, 0x6666, 0xcccc}, {0x9999, 0x6666, 0x9999}, {0xffff, 0x5c28, 0xae13},
                                        {0xffff, 0x8a3c, 0xd709}}};

// Numbered apart from the box colours: entry 0 is white here and grey there, so an index into one
// table means nothing in the other.
constexpr std::array<t_rgbcolor, 48> kPalette{{
    {0xffff, 0xffff, 0xffff}, {0x0000, 0x0000, 0x0000}, {0xce00, 0x9c00, 0x6300}, {0xffff, 0x6666, 0x3333},
    {0x2900, 0xcc00, 0x8d00}, {0x0000, 0xbbbb, 0x0000}, {0x3100, 0x9c00, 0x6300}, {0x3333, 0x6666, 0x6666},
    {0x9999, 0xffff, 0xffff}, {0x0000, 0x9999, 0xffff}, {0x0000, 0x0000, 0xdddd}, {0x3333, 0x0000, 0x9999},
    {0xc300, 0xb600, 0xd100}, {0x9999, 0x9999, 0xffff}, {0x6666, 0x6666, 0xcccc}, {0x3333, 0x3333, 0x6666},
    {0xffff, 0x5d00, 0xd700}, {0x9999, 0x0000, 0x6666}, {0x9999, 0x6666, 0x9999}, {0xffff, 0xffff, 0xcccc},
    {0xeeee, 0xeeee, 0xeeee}, {0xdddd, 0xdddd, 0xdddd}, {0xcccc, 0xcccc, 0xcccc}, {0xbbbb, 0xbbbb, 0xbbbb},
    {0xaaaa, 0xaaaa, 0xaaaa}, {0x8888, 0x8888, 0x8888}, {0x7777, 0x7777, 0x7777}, {0x5555, 0x5555, 0x5555},
    {0x4444, 0x4444, 0x4444}, {0x2222, 0x2222, 0x2222}, {0x1111, 0x1111, 0x1111}, {0xffff, 0xbe00, 0x9d00},
    {0xffff, 0xe500, 0x1800}, {0xdddd, 0x0000, 0x0000}, {0xffff, 0x9999, 0x9999}, {0x9c00, 0xb500, 0xffff},
    {0xffff, 0x8b00, 0xd700}, {0x6300, 0x9c00, 0x9c00}, {0xce00, 0x8e00, 0x8e00}, {0x7000, 0x1c69, 0x4d6b},
    {0x8000, 0x3f6e, 0x394f}, {0x7657, 0x8ddd, 0x6c79}, {0x534f, 0x5900, 0x2ab8}, {0x5586, 0x8653, 0x9000},
    {0xd000, 0x8f22, 0x26b0}, {0x8e00, 0x6dbf, 0xcddd}, {0xbddd, 0xa37c, 0xb0c9}, {0x5eb3, 0xcddd, 0xcddd},
}};

// The one-based box colour index, as 8-bit channels.
constexpr unsigned char kIndexColors[16][3] = {
    {255, 255, 255}, {204, 156, 97},  {255, 189, 156}, {204, 140, 140}, {255, 156, 156}, {255, 227, 23},
    {40, 204, 140},  {74, 156, 97},   {97, 156, 156},  {156, 179, 255}, {194, 181, 207}, {153, 153, 255},
    {102, 102, 204}, {153, 102, 153}, {255, 92, 174},  {255, 138, 215}};

// All channel bits count: 0x9c28 and 0x9c00 differ here although both are 156 in eight bits.
bool same(const t_rgbcolor &a, const t_rgbcolor &b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

}  // namespace

namespace vorl::patcher {

bool boxcolor_entry(long index, t_rgbcolor *colour)
{
    // The negative test must come before the cast, since -1 as size_t would be a huge index.
    if (!colour || index < 0 || index >= static_cast<long>(s_boxcolors.size()))
        return false;
    *colour = s_boxcolors[static_cast<size_t>(index)];
    return true;
}

}  // namespace vorl::patcher

void palette_getcolor(void *, long index, t_rgbcolor *colour)
{
    // A refused index leaves the caller's colour as it was, with no sign of it, so the caller
    // should set it beforehand.
    if (colour && index >= 0 && index < static_cast<long>(kPalette.size()))
        *colour = kPalette[static_cast<size_t>(index)];
}

void box_getcolor(void *, long index, t_rgbcolor *colour)
{
    // The report goes out on each call, even for a valid index.
    object_bug(nullptr, "box_getcolor: we need a simple way to do this.");
    vorl::patcher::boxcolor_entry(index, colour);
}

long boxcolor_rgb2index(const t_rgbcolor *colour)
{
    if (!colour)
        return -1;
    // After changes two entries may hold the same colour; the lowest index then wins.
    for (size_t i = 0; i < s_boxcolors.size(); ++i)
        if (same(s_boxcolors[i], *colour))
            return static_cast<long>(i);
    return -1;
}

void boxcolor_setcolor(long index, const t_rgbcolor *colour, long save)
{
    // This is the only code here that writes the table, so the lower bound of 1 is what keeps
    // entry 0 fixed.
    if (!colour || index < 1 || index >= static_cast<long>(s_boxcolors.size()))
        return;
    s_boxcolors[static_cast<size_t>(index)] = *colour;
    if (save)
        boxcolor_saveprefs();
}

void boxcolor_saveprefs(void)
{
    short folder = 0;
    // Found before the text is opened, so that this early return leaves nothing to close.
    if (preferences_path(1, &folder) != 0)
        return;
    binbuf *b = textpreferences_open();
    for (size_t i = 0; i < s_boxcolors.size(); ++i) {
        const t_rgbcolor &c = s_boxcolors[i];
        // Only the high byte of a channel is written: 0x9c28 becomes 156, and its low byte 0x28 is
        // lost from the file. The last number is the save flag.
        textpreferences_add(b, "slllll", gensym("boxcolor"), static_cast<int>(i), c.red >> 8, c.green >> 8,
                            c.blue >> 8, 0);
    }
    textpreferences_close(b, kFile, folder);
}

// Reading sends "boxcolor" with save flag 0 for each line, so entry 0 keeps its colour and reading
// writes nothing.
void boxcolor_init(void) { textpreferences_read(kFile, 0, 0); }

void set_jrgba_from_boxcolor_index(long index, t_jrgba *colour)
{
    if (!colour)
        return;
    // Any index outside 1 to 16 falls back to the first row, white. Index 2 takes row 1, {204,
    // 156, 97}, which becomes about 0.8, 0.61 and 0.38, fully opaque. Changes made by
    // boxcolor_setcolor don't show here.
    const unsigned char *c = kIndexColors[index >= 1 && index <= 16 ? index - 1 : 0];
    *colour = {c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, 1.0};
}

// boxcolor_palette.cpp: the 16 colours that older documents name boxes and cords by, kept as the
// 16-bit components they were defined in, and the exact lookup back from a colour to its entry.
// Start-up files may redefine entries 1 to 15; entry 0 stays white.
#include <array>

#include "vorl/jpatcher_api.h"

namespace {

constexpr unsigned short wide(int component) { return static_cast<unsigned short>(component * 257); }

constexpr t_rgbcolor entry(int red, int green, int blue) { return {wide(red), wide(green), wide(blue)}; }

// Each component is an 8-bit value widened to 16 bits, so 255 is 65535.
std::array<t_rgbcolor, 16> kPalette{{entry(255, 255, 255), entry(204, 156, 97), entry(255, 189, 156),
                                               entry(204, 140, 140), entry(255, 156, 156), entry(255, 227, 23),
                                               entry(40, 204, 140), entry(74, 156, 97), entry(97, 156, 156),
                                               entry(156, 179, 255), entry(194, 181, 207), entry(153, 153, 255),
                                               entry(102, 102, 204), entry(153, 102, 153), entry(255, 92, 174),
                                               entry(255, 138, 215)}};

}  // namespace

void palette_getcolor(long index, t_rgbcolor *colour)
{
    if (colour)
        *colour = kPalette[index >= 0 && index < 16 ? static_cast<size_t>(index) : 0];
}

long boxcolor_rgb2index(const t_rgbcolor *colour)
{
    if (!colour)
        return -1;
    for (size_t i = 0; i < kPalette.size(); ++i)
        if (kPalette[i].red == colour->red && kPalette[i].green == colour->green && kPalette[i].blue == colour->blue)
            return static_cast<long>(i);
    return -1;
}

void boxcolor_setcolor(long index, const t_rgbcolor *colour, long)
{
    if (colour && index >= 1 && index < 16)
        kPalette[static_cast<size_t>(index)] = *colour;
}

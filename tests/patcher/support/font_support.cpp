// font_support.cpp: the fonts' ratio the patcher tests expect conversions by.
#include "patcher/support/font_support.h"

#include "vorl/jfont.h"
#include "vorl/symbol.h"

namespace vorl::test {

double font_ratio(symbol *fontname, double size)
{
    t_jfont *font = jfont_create(fontname ? fontname->name : nullptr, JGRAPHICS_FONT_SLANT_NORMAL,
                                 JGRAPHICS_FONT_WEIGHT_NORMAL, size);
    const double ratio = jfont_get_heighttocharheightratio(font);
    jfont_destroy(font);
    return ratio;
}

}  // namespace vorl::test

// preferences_fonts.cpp: the fonts the interface is drawn with: the default font of new patchers and
// boxes, and the system font (Lato, from Debian's fonts-lato) in its four styles.
#include "prefs/preferences/preferences.h"

#include "vorl/symbol.h"

symbol *preferences_getdefaultfontname(void) { return gensym("Arial"); }

symbol *preferences_getsystemfontname(void) { return preferences_getsystemfontname_style(0, 0); }

symbol *preferences_getsystemfontname_style(long bold, long italic)
{
    if (italic == 1)
        return gensym(bold == 1 ? "Lato Heavy Italic" : "Lato Italic");
    return gensym(bold == 1 ? "Lato Heavy" : "Lato Regular");
}

double preferences_getdefaultfontsize(void) { return 12.0; }

long preferences_getdefaultjpatcherintegercoordinates(void)
{
    return preferences_getlong("snaptopixelbydefault") != 0 ? 1 : 0;
}

// interface_jfont.h: what the kernel asks of fonts, which the drawing layer makes: a font of a family,
// slant, weight and size, its release, and the ratio of its height to the height of its characters.
// With nothing above the kernel no font is made and the ratio is 1.
#pragma once

#include "vorl/jfont.h"

class interface_jfont {
public:
    virtual ~interface_jfont() = default;
    virtual t_jfont *create_font(const char *family, t_jgraphics_font_slant slant, t_jgraphics_font_weight weight,
                                 double size);
    virtual void destroy_font(t_jfont *font);
    virtual double heighttocharheightratio(t_jfont *font);
};

// Installs the table; null puts the kernel's own answers back. Answers the table it replaces, null for
// the kernel's own.
interface_jfont *set_jfont_interface(interface_jfont *table);

t_jfont *interface_jfont_create(const char *family, t_jgraphics_font_slant slant, t_jgraphics_font_weight weight,
                                double size);
void interface_jfont_destroy(t_jfont *font);
double interface_jfont_get_heighttocharheightratio(t_jfont *font);

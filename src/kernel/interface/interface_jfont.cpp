// interface_jfont.cpp: the kernel's own fonts (none), the table in use and its stubs.
#include "kernel/interface/interface_jfont.h"

#include "kernel/interface/installed_table.h"

// Makes, measures and releases fonts through the installed table; by default creation gives null,
// so callers must be ready to have no font.
t_jfont *interface_jfont::create_font(const char *, t_jgraphics_font_slant, t_jgraphics_font_weight, double)
{
    return nullptr;
}
void interface_jfont::destroy_font(t_jfont *) {}
// A neutral factor: a height of 12 multiplied or divided by it stays 12.
double interface_jfont::heighttocharheightratio(t_jfont *) { return 1.0; }

namespace {

vorl::installed_table<interface_jfont> s_table;

}  // namespace

interface_jfont *set_jfont_interface(interface_jfont *table) { return s_table.set(table); }

t_jfont *interface_jfont_create(const char *family, t_jgraphics_font_slant slant, t_jgraphics_font_weight weight,
                                double size)
{
    return s_table.get()->create_font(family, slant, weight, size);
}
// The font goes to the table in use now, even if another one made it.
void interface_jfont_destroy(t_jfont *font) { s_table.get()->destroy_font(font); }
double interface_jfont_get_heighttocharheightratio(t_jfont *font)
{
    return s_table.get()->heighttocharheightratio(font);
}

// interface_textfield.cpp: the table of the text fields in use and its stubs. The patcher layer's own
// answers, the headless text field, are with the boxes' text (patcher/boxes/jbox_textfield.cpp).
#include "patcher/interface/interface_textfield.h"

#include "kernel/interface/installed_table.h"

namespace {

vorl::installed_table<interface_textfield> s_table;

}  // namespace

interface_textfield *set_textfield_interface(interface_textfield *table) { return s_table.set(table); }

long interface_textfield_settext(object *textfield, const char *text)
{
    return s_table.get()->settext(textfield, text);
}

void interface_textfield_getlayoutinfo(object *textfield, long blanks, double *width, double *height, long *lines,
                                       double *emwidth, double *emheight)
{
    s_table.get()->getlayoutinfo(textfield, blanks, width, height, lines, emwidth, emheight);
}

long interface_textfield_sizeboxtofittext(object *textfield, symbol *name, double min_width, double max_width)
{
    return s_table.get()->sizeboxtofittext(textfield, name, min_width, max_width);
}

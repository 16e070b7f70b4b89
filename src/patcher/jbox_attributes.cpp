// jbox_attributes.cpp: the attributes that jbox_initclass gives every box class: the two rectangles,
// presentation, visibility, layering, scripting name and font, and the colour and justification for the
// classes whose flags ask for them. Each carries the attribute attribute "jboxattr" set to 1.
#include <cstddef>

#include "patcher/jbox_attributes.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"

namespace vorl::patcher {

namespace {

void mark(vorlclass *c, const char *name)
{
    class_attr_addattr_parse(c, name, "jboxattr", _common_symbols->s_long, 0, "1");
}

void add_scalar(vorlclass *c, const char *name, symbol *type, long offset)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, type, 0, nullptr, nullptr, offset)));
    mark(c, name);
}

void add_array(vorlclass *c, const char *name, long size, long offset)
{
    class_addattr(c, static_cast<object *>(
                         attr_offset_array_new(name, _common_symbols->s_float64, size, 0, nullptr, nullptr, 0, offset)));
    mark(c, name);
}

}  // namespace

void add_box_attributes(vorlclass *c, long flags)
{
    symbol *const char_type = _common_symbols->s_char;
    add_array(c, "patching_rect", 4, offsetof(t_jbox, patching_rect));
    add_array(c, "presentation_rect", 4, offsetof(t_jbox, presentation_rect));
    add_scalar(c, "presentation", char_type, offsetof(t_jbox, presentation));
    add_scalar(c, "hidden", char_type, offsetof(t_jbox, hidden));
    add_scalar(c, "background", char_type, offsetof(t_jbox, background));
    add_scalar(c, "ignoreclick", char_type, offsetof(t_jbox, ignoreclick));
    add_scalar(c, "varname", _common_symbols->s_symbol, offsetof(t_jbox, varname));
    if (flags & (BOXF_TEXTFIELD | BOXF_FONTATTRS)) {
        add_scalar(c, "fontname", _common_symbols->s_symbol, offsetof(t_jbox, fontname));
        add_scalar(c, "fontsize", _common_symbols->s_float64, offsetof(t_jbox, fontsize));
        add_scalar(c, "fontface", char_type, offsetof(t_jbox, fontface));
    }
    if (flags & BOXF_COLOR)
        add_array(c, "color", 4, offsetof(t_jbox, color));
    if (flags & BOXF_TEXTJUSTIFICATION)
        add_scalar(c, "textjustification", char_type, offsetof(t_jbox, textjustification));
}

}  // namespace vorl::patcher

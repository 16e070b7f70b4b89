// textfield_layout.cpp: a box's text laid out for drawing with its justification and its field's wrapping.
#include "views/textfield/textfield_layout.h"

#include "views/textfield/textfield.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace vorl::views {

t_jgraphics_text_justification textfield_layout_justification(object *field)
{
    static symbol *const textjustification = gensym("textjustification");
    long justification = field ? textfield_get_justification(field) : 0;
    // The field keeps its box's own justification; one the box inherits is read through the box's style
    // as it stands now, for a style tells nobody when it changes.
    object *owner = field ? reinterpret_cast<const _textfield *>(field)->owner : nullptr;
    if (owner && object_attr_get(owner, textjustification)) {
        const long across = object_attr_getlong(owner, textjustification);
        const long horizontal = JGRAPHICS_TEXT_JUSTIFICATION_LEFT | JGRAPHICS_TEXT_JUSTIFICATION_RIGHT |
                                JGRAPHICS_TEXT_JUSTIFICATION_HCENTERED;
        justification = (justification & ~horizontal) | (across == 2   ? JGRAPHICS_TEXT_JUSTIFICATION_RIGHT
                                                         : across == 1 ? JGRAPHICS_TEXT_JUSTIFICATION_HCENTERED
                                                                       : JGRAPHICS_TEXT_JUSTIFICATION_LEFT);
    }
    return static_cast<t_jgraphics_text_justification>(justification ? justification
                                                                     : long{JGRAPHICS_TEXT_JUSTIFICATION_LEFT});
}

t_jgraphics_textlayout_flags textfield_layout_flags(object *field)
{
    long flags = 0;
    if (field && textfield_get_useellipsis(field))
        flags = JGRAPHICS_TEXTLAYOUT_NOWRAP | JGRAPHICS_TEXTLAYOUT_USEELLIPSIS;
    else if (field && !textfield_get_wordwrap(field))
        flags = JGRAPHICS_TEXTLAYOUT_NOWRAP;
    return static_cast<t_jgraphics_textlayout_flags>(flags);
}

void textfield_draw_coloured(object *field, t_jstring *text, t_jgraphics *g, const t_rect &area)
{
    t_jtextlayout *layout = jtextlayout_create();
    jtextlayout_settext_jstring_justified(layout, text, area.x, area.y, area.width, area.height,
                                          textfield_layout_justification(field), textfield_layout_flags(field));
    jtextlayout_draw(layout, g);
    jtextlayout_destroy(layout);
}

}  // namespace vorl::views

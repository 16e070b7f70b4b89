// textfield_layout.cpp: a box's text laid out for drawing with its field's justification and wrapping.
#include "views/textfield/textfield_layout.h"

#include "vorl/jpatcher_api.h"

namespace vorl::views {

t_jgraphics_text_justification textfield_layout_justification(object *field)
{
    const long justification = field ? textfield_get_justification(field) : 0;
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

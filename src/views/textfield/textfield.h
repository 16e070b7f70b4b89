// textfield.h: the text field of a box (class "textfield" in "nobox", made with its box). Until the text
// editing subsystem's field (layout, editing, drawing) is built, this stand-in keeps the settings that
// boxes and their accessors read and write, under the real class name, so the real one replaces it
// without changing its callers.
#pragma once

#include "vorl/jgraphics.h"
#include "vorl/object.h"

struct _textfield {
    object ob;
    void *obex;
    object *owner;
    object *editview;  // the patcher view editing the text, or null
    char *text;        // the text, kept here where a search over many boxes reads it directly; null when empty
    t_jrgba textcolor;
    t_jrgba bgcolor;
    double textmargins[4];  // left, top, right, bottom
    symbol *emptytext;
    char isediting;
    char ready;
    char dontsave;
    char useellipsis;
    char editonclick;
    char selectallonedit;
    char noactivate;
    char editwhenunlocked;
    char readonly;
    char wordwrap;
    char autoscroll;
    char wantsreturn;
    char wantstab;
    char underline;
    char justification;
    char autofixwidth;
};

namespace vorl::views {

// A field's margins as its views read them: from its record, without looking the attribute up by name.
struct TextfieldMargins {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
};

inline TextfieldMargins textfield_margins(const object *field)
{
    if (!field)
        return {};
    const double *m = reinterpret_cast<const _textfield *>(field)->textmargins;
    return {m[0], m[1], m[2], m[3]};
}

}  // namespace vorl::views

// Registers the class "textfield" in "nobox", once.
void textfield_initclass();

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

// Registers the class "textfield" in "nobox", once.
void textfield_initclass();

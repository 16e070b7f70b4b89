// textfield.h: the text field of a box (class "textfield" in "nobox", made with its box): the box's text
// in a buffer it owns, the settings with which the text is shown and edited, the measured layout of the
// text (kept while the font, the blanks flag and the wrap width stay the same) and the rules by which the
// box is sized to its text. The boxes reach settext, getlayoutinfo and sizeboxtofittext through the text
// field table (patcher/interface/interface_textfield.h), which the application fills with these.
#pragma once

#include "vorl/dictionary.h"
#include "vorl/jfont.h"
#include "vorl/jgraphics.h"
#include "vorl/object.h"

struct _textfield {
    object ob;
    void *obex;
    object *owner;
    char *text;     // never null once made
    long capacity;  // characters the buffer holds besides its terminator
    t_jrgba textcolor;
    t_jrgba bgcolor;
    double textmargins[4];  // left, top, right, bottom
    double emsize[2];       // one em of the box font, refreshed by every layout query
    symbol *emptytext;
    object *editview;  // the patcher view editing the text, or null
    // The last measurement, valid while its font is there.
    struct {
        t_jfont *font;
        long blanks;
        double wrap;
        double width;
        double height;
        double emwidth;
        double emheight;
        long lines;
    } layout;
    char editwhenunlocked;
    char editonclick;
    char selectallonedit;
    char noactivate;
    char readonly;
    char wordwrap;
    char useellipsis;
    char autoscroll;
    char wantsreturn;
    char wantstab;
    char autofixwidth;
    char isediting;
    char underline;
    char dontsave;
    char visible;
    char ready;
    char justification;
    char ownertextcolor;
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

// The longest text a field takes, in bytes.
inline constexpr long kTextfieldMaxText = 1L << 20;

}  // namespace vorl::views

// Registers the class "textfield" in "nobox", once.
void textfield_initclass();
// Whether the object is a text field of this class (and not a stand-in of one).
bool textfield_is(object *x);

// The field's text becomes a copy of text: 0; -1 for a null field or text, or a text longer than 1 MiB
// (refused with a message, the old text kept); -4 when no buffer could be had (the old text kept, one
// message). A text equal to the current one changes nothing.
long textfield_settext(_textfield *x, const char *text);
// The text grows by text at its end (start): 0, or -1 for a null argument or no room.
long textfield_appendtext(_textfield *x, const char *text);
long textfield_prependtext(_textfield *x, const char *text);
// The buffer and its capacity (capacity may be null): 0, or -1 for a null field or out pointer. Handing
// the buffer out drops the measured layout, as the caller may write into it.
long textfield_gettextptr(_textfield *x, char **text, long *capacity);
char *textfield_getptr(_textfield *x);
// The text shown in the view: in an unlocked view the text of the owner's "frozen_text" object, when it
// has one, else the field's own.
char *textfield_getptr_forview(_textfield *x, object *view);
void textfield_seteditview(_textfield *x, object *view);
// After a change of the text, once the field is ready: a field edited in unlocked patchers refits its
// box, the box's views hear "textchanged" and the owner gets "textchanged".
void textfield_notifytextchanged(_textfield *x);
// The owner's font (underlined with "underline"); the caller frees it.
t_jfont *textfield_createfont(_textfield *x);
// The layout of the text (see interface_textfield::getlayoutinfo), answered from the last measurement
// while the font, the blanks flag and the wrap width are the same.
void textfield_getlayoutinfo(_textfield *x, long blanks, double *width, double *height, long *lines, double *emwidth,
                             double *emheight);
long textfield_sizeboxtofittext(_textfield *x, symbol *name, double min_width, double max_width);
// Fills the layout with the text as the view shows it, in the owner's font, inside the box less the
// margins, with the field's justification, wrapping and ellipsis.
void textfield_setuptextlayout(_textfield *x, object *view, t_jtextlayout *layout);
// Whether the owner draws its text itself ("willpainttext" answers non-zero).
bool textfield_ownerpaintstext(_textfield *x);
// The colour the text is shown in: the box object's "gettextdisplaycolor", else the box's "textcolor";
// for an empty text the theme's placeholder colour.
t_jrgba textfield_displaycolor(_textfield *x, bool empty);
// Draws the text in the view's current drawing context (nothing while the view edits the text or the
// owner paints its own).
void textfield_paint(_textfield *x, object *view);
// Forgets the measured layout (its font goes), so that the next layout query measures.
void textfield_droplayout(_textfield *x);
// The text of the owner's "frozen_text" object, when the owner has one that answers with a text; else null.
const char *textfield_frozentext(_textfield *x);
// Writes the text under "text".
void textfield_appendtodictionary(_textfield *x, _dictionary *d);

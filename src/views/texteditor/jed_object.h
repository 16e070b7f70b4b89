// jed_object.h: the text editor window object's record and what its files share: talking to the editor
// implementation, the syntax, rebuilding the view, the title, and the window's place.
#pragma once

#include "kernel/base/method_call.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::views {

struct t_jed {
    object ob;
    void *obex;
    object *owner;
    object *editor;    // owned
    symbol *filename;  // the empty symbol when the text has no file
    symbol *title;     // the empty symbol when the window is titled by its file name
    short path;        // the file's folder, 0 without a file
    double rect[4];
    char dirty;
    char visible;  // 255 while shown
    char scratch;
    symbol *fontname;
    double fontsize;
    char fontface;      // 0 regular, 1 bold, 2 italic, 3 bold italic
    symbol *syntax;     // the syntax the current view was built for
    _linklist *errors;  // owned copies of the error records, in arrival order
};

inline bool jed_is_empty(symbol *s) { return !s || s == _common_symbols->s_empty || !s->name[0]; }

// A message to the editor implementation (nothing without one): its answer.
template <class... Args>
void *jed_tell_editor(t_jed *x, const char *message, Args... args)
{
    return x->editor ? vorl::call_method(x->editor, gensym(message), args...) : nullptr;
}

// The font of new windows, which every font change of a window writes back.
inline symbol *s_jed_default_fontname = nullptr;
inline double s_jed_default_fontsize = 12;

// Fills the table of file suffixes and their syntaxes, once.
void jed_initsyntax();
// The window's font to the view, and to the font of new windows.
void jed_setfont(t_jed *x);
// The owner's "getsyntax" when it answers, else the syntax of the file name's suffix (empty for none).
symbol *jed_getsyntax(t_jed *x);
// The view again, for the syntax now: the text, font and error marks carried over.
void jed_reconstructeditor(t_jed *x);
// Rebuilds the view when the syntax differs from the one it was built for.
void jed_syntaxmaybechanged(t_jed *x);
// Stores the title or file name, tells the editor and the window, and restores the place remembered
// for the title.
void jed_set_title_symbol(t_jed *x, symbol **field, symbol *value);

// The window's place: the owner's, else the window's, else the object's own rectangle.
void jed_getrect(t_jed *x, t_rect *r);
void jed_windowrect(t_jed *x, t_rect *r);
void jed_setwindowrect(t_jed *x, t_rect *r);
// The key a place is remembered under: the title, else the file name.
symbol *jed_location_key(t_jed *x);
void jed_savewindowlocation(t_jed *x, symbol *key);
void jed_restorewindowlocation(t_jed *x);
// The attributes "rect" and "windowrect".
void jed_add_place_attributes(vorlclass *c);
// The menu commands and their enablers.
void jed_add_commands(vorlclass *c);
// "saveto" (name, path): the text written to the file, unless the owner refuses it or saves it itself.
long jed_saveto(t_jed *x, const char *name, short path);

}  // namespace vorl::views

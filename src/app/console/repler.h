// repler.h: the console's command line, box class "repler": a one-line text field under a prompt, with
// shortcut buttons that put a target's name in front of the line, the shared history, and a table of
// the names it resolves to targets. Return hands the line to whoever listens ("repler_enter"); the box
// also answers, as the targets "_", "?" and "man", its own commands. Main thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vorl/jfont.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"

typedef struct _hashtab _hashtab;
typedef struct _dictionary _dictionary;

// One shortcut button (class "repler.shortcut" in "nobox").
struct t_replershortcut {
    object ob;
    symbol *label;
    symbol *description;
    symbol *inserttext;
    symbol *icon;  // an SVG image's name, or the empty symbol for a text button
    char permanent;
    char saved;
    t_rect rect;  // in box coordinates
};

struct t_repler {
    t_jbox box;
    std::string *text;  // the line as last entered, navigated to or set by a shortcut
    std::vector<t_replershortcut *> *shortcuts;  // in display order
    t_jrgba textcolor;
    t_jrgba bgcolor;
    t_jrgba hilitecolor;
    t_jrgba buttoncolor;
    t_jrgba framecolor;
    symbol *emptytext;
    symbol *prompt;
    t_replershortcut *hilited;
    object *controllee;
    long historypos;
    _hashtab *targets;  // name to target; not owning
};

// Registers "repler" in "box" and "repler.shortcut" in "nobox"; reads the history (once).
void repler_initclass();

// The text field's text, and a new text (stored and shown).
std::string_view repler_fieldtext(t_repler *x);
void repler_settext(t_repler *x, std::string_view text);

// The box takes the font (a null or empty name keeps it; a size of 0 or less keeps it).
void repler_setfont(t_repler *x, symbol *name, double size);

// Shortcuts (repler_shortcuts.cpp). Adding answers the shortcut made or the one of that label that
// stands (for a non-permanent one).
t_replershortcut *repler_addshortcut(t_repler *x, symbol *label, symbol *inserttext, symbol *icon,
                                     symbol *description, bool permanent, bool saved);
void repler_deleteshortcut(t_repler *x, symbol *label);
t_replershortcut *repler_findshortcut(t_repler *x, symbol *label);
// Adds a shortcut for a target name when its object answers "getshortcutinfo".
void repler_testshortcut(t_repler *x, symbol *name, object *target);
// Puts the shortcut's text in front of the line, or takes it away.
void repler_insertshortcut(t_repler *x, const t_replershortcut *s);
void repler_removeshortcut(t_repler *x, const t_replershortcut *s);
// The highlighted shortcut becomes s (or none); the old one's text leaves the line, the new one's comes.
void repler_hilite(t_repler *x, t_replershortcut *s);
void repler_layoutshortcuts(t_repler *x);
// A mouse-down in box coordinates (modifiers: 0x80 the context click).
void repler_mousedown_at(t_repler *x, t_pt pt, long modifiers);

// The "+" menu's choices: named boxes and "receive" names of the controllee, then the names of every
// "receive" that hold no "##".
struct ReceiverChoice {
    std::string label;  // the item text; empty for a header
    symbol *value;      // the shortcut made when it is chosen; null for a header
    int id;             // 1 up for the controllee's, 10000 up for the others; 0 for a header
    bool named;         // a named box (described "Named Object", else "Receive Object")
};
std::vector<ReceiverChoice> repler_receiverchoices(t_repler *x);

// The family of the prompt and the shortcuts ("Lato") at a size, freed with jfont_destroy; the line
// height of a family at a size.
t_jfont *repler_lato(double size);
double repler_lineheight(const char *family, double size);

// Paints the box in the view (repler_paint.cpp).
void repler_paint(t_repler *x, object *view);

// The commands of the box as a target (repler_commands.cpp).
void repler_repl(t_repler *x, symbol *name, object *patcher, object *commandline, object *dispatcher,
                 const char *text, long ac, atom *av, object *receiver, symbol *messagename, object *extra);
void repler_help(t_repler *x, symbol *s, long ac, atom *av);
void repler_add(t_repler *x, symbol *s, long ac, atom *av);
void repler_del(t_repler *x, symbol *s, long ac, atom *av);
void repler_doc(t_repler *x, symbol *s, long ac, atom *av);
// Posts the reference of a class: its description, or the entries of the terms.
void repler_lookup(t_repler *x, symbol *classname, long ac, atom *av);
void repler_getshortcutinfo(t_repler *x, symbol *name, symbol **inserttext, symbol **icon, symbol **description,
                            long *permanent);

// Return (with the Shift bit 0x2 in modifiers: the first word becomes the highlighted shortcut).
void repler_enter_line(t_repler *x, long modifiers);
// The arrow keys' walk through the history.
void repler_history_up(t_repler *x);
void repler_history_down(t_repler *x);

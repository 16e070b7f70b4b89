// jbpatcher.h: the box class "bpatcher", which shows another patcher inside a box of its parent: one
// loaded from a patcher file found by name (with arguments, like an abstraction) or one embedded in the
// parent's file. The shown patcher's inlets and outlets are the box's; its view shows in the box through
// the views inside boxes.
#pragma once

#include <cstdint>

#include "vorl/jpatcher_api.h"

struct _dictionary;

namespace vorl::views {

// The most arguments "args" holds.
inline constexpr long kBpatcherMaxArgs = 256;

struct t_jbpatcher {
    // The header's object is the shown patcher, or the box itself while it shows none (then the box is
    // a placeholder, so cords to it stay).
    t_jbox box;
    symbol *name;
    object *patcher;
    long argc;
    atom argv[kBpatcherMaxArgs];
    void *savedbinding;
    long ready;
    t_jrgba bgcolor;
    short isfile;
    short path;
    char embed;
    char haspatcher;
    char sizepending;
    uint32_t filetype;
    // The patcher loaded from the file when the one shown was extracted from it.
    object *outer;
    char extract;
};

// Registers the class in "box", once.
void jbpatcher_initclass();

// Shows the patcher (none empties the box).
void jbpatcher_setpatcher(t_jbpatcher *x, object *p);
// Loads the patcher file of that name and shows it; with save, the replaced content is kept for undo.
void jbpatcher_doreplace(t_jbpatcher *x, symbol *name, long save);
// Shows a new patcher made from the dictionary (its "patcher" entry when it has one), or an empty one.
void jbpatcher_fromdictionary(t_jbpatcher *x, _dictionary *d);
// Frees what the box shows (the outer patcher when one was extracted) and leaves the box a placeholder.
void jbpatcher_empty(t_jbpatcher *x);
// Loads the patcher file for the box with the arguments (padded), load windows kept shut; null when it
// does not load.
object *jbpatcher_load(t_jbpatcher *x, const char *name, short path, uint32_t type, long argc, atom *argv);
// The file changed on disk: loaded again unless embedded.
void jbpatcher_pupdate(t_jbpatcher *x, void *b, void *p);
void jbpatcher_updatepath(t_jbpatcher *x);

// The editing messages: the context menu, drops, the box transform and the older text form.
void jbpatcher_addeditmethods(vorlclass *c);
// Keeps the box among the live ones (or takes it out), for work deferred past its life.
void jbpatcher_watch(t_jbpatcher *x, bool alive);
long jbpatcher_stdargs(_dictionary *d, symbol *name, long argc, atom *argv);
// The older text form sends the rest of an embedded box's description to "#BP": binding names the box
// there (keeping what the name held), unbinding gives the name back when the box still holds it.
void jbpatcher_bindoldform(t_jbpatcher *x);
void jbpatcher_unbindoldform(t_jbpatcher *x);
// "pop": the end of an embedded patcher in the older text form; shows the patcher its text made last.
void jbpatcher_pop(t_jbpatcher *x);
// Whether the box shows a patcher.
inline bool jbpatcher_shows(const t_jbpatcher *x) { return x->haspatcher && x->patcher; }

}  // namespace vorl::views

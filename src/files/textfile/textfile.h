// textfile.h: the record of the text file object and what its parts share: the object itself
// (textfile.cpp), reading and writing its file (textfile_file.cpp), the editor's protocol
// (textfile_editor.cpp) and the saved form (textfile_saved.cpp).
#pragma once

#include "vorl/filewatcher.h"
#include "vorl/textfile.h"

struct _textfile {
    object ob;
    object *owner;
    object *editor;      // the "jed" window while one exists
    symbol *syntax;      // a suffix such as ".js": the text's syntax and the editor's title
    char *text;          // the current text (owned), null before any
    char *previous;      // the text before the last snapshot (owned)
    char autowatch;
    t_filewatcher *watcher;
    symbol *filename;    // null, "" and "none" mean no file
    char filebacked;
    short path;
    long flags;
    symbol *key;         // the entry under "textfile" of the saved form; null, "" and "none": none
    char notify;         // the owner is told of new texts (off while constructing)
    char embed;
    object *embedholder; // the owner when it has an "embed" attribute of its own
    char dirty;          // the editor's "dirty", taken at the last close or save check
    char closing;
    char temporary;      // the text resides in a temporary file made by this object
    void *obex;
};

namespace vorl::textfile {

struct Symbols {
    symbol *none, *jed, *utf8, *untitled, *textfile, *text, *filename, *flags, *embed, *autowatch, *dirty, *patcher;
    symbol *didread, *okclose, *edclose, *edcansave, *edsave, *eddidsave, *extensions, *getfiletypelist;
};
const Symbols &syms();

// Whether the symbol names something: not null, not empty and not "none".
bool named(const symbol *s);
// Whether the text lives in a temporary file made by the object.
inline bool uses_temporary(const _textfile *x) { return (x->flags & TEXTFILE_FILE_BACKED) && x->temporary; }
// Replaces the owned text by a copy of the given one (null: no text).
void replace_text(char *&field, const char *text);
// Tells the owner that the text changed: its "textfile_didread" answer, 0 without it or while
// constructing.
long tell_didread(_textfile *x);
// Sets embed and announces it on the owner (when it has the attribute) or on the object.
void set_embed_announced(_textfile *x, char embed);
// Marks the owner's patcher dirty.
void dirty_patcher(_textfile *x);
// Makes the watcher when there is none and starts it.
void start_watching(_textfile *x);
void stop_watching(_textfile *x);

}  // namespace vorl::textfile

// style_library.h: the shared styles: the user's style library, one ".vorlstyle" file per style in a
// styles folder, and the factory styles shipped with the application (with the second factory set
// "greenroom"). They are loaded once at start-up, when the style class registers, each as a style
// record under its dictionary's "name".
#pragma once

#include <functional>
#include <string>

#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/style.h"
#include "vorl/symbol.h"

extern "C" {

// The library folder: "Styles" in the user's application folder for the editor and the hosted
// edition, else (the runtime, or when that cannot be made) the preferences' "styles" folder; 0 for none.
short style_getlibrarypath(void);
// The preferences' "styles" folder, made when missing; 0 when there is no preferences folder.
short style_prefslibrarypath(void);
// Loads the factory folder as factory styles, then the library folder and the packages' "styles"
// folders, then the preferences' "styles" folder as library styles; a later style replaces an earlier
// one of the same name.
void style_restorelibrary(void);
// Loads every file of the folder whose name contains ".vorlstyle", and its subfolders the same way; a
// factory load stores in the "greenroom" set inside a folder named exactly "greenroom". Unreadable
// files are skipped.
void style_loadstylesfromfolder(short folder, long factory, long greenroom);
// Deletes the library file of the style, "<name>.vorlstyle" in the library folder; a failure is
// posted as "error %d deleting style %s".
void style_deletelibraryfile(symbol *name);
// Writes every library style marked unsaved, in name order, to "<name>.vorlstyle" in the library
// folder, and clears the marks (nothing without a library folder).
void style_savelibrary(void);
// Copies the style found from the context (local, then factory) into the library with its ancestors'
// values that it does not set (the copy has no parent) and saves the library. When the library holds
// the name, an alert over the owner's window asks "Replace" (keep the name), "New Style" (the first free
// "<name>-<n>") or "Cancel".
void style_addtolibrary(object *owner, object *context, symbol *name);
// Makes the library style available in the context's patcher, whose boxes find only local and factory
// styles: an equal local style keeps its name, a different one leaves the name to it and the copy takes
// the first free "<name>-<n>". The name to use goes back in *name.
void style_merge(object *context, symbol **name);
// Renames the context's style (to the first free "<new>-<n>" when the name is taken), with every style
// of the patcher whose parent it was; with setobject, the context object takes the new name as its
// style. 0, or -1 when the style is not found or the new name would close a cycle of parents.
long style_rename(object *context, symbol *oldname, symbol *newname, long setobject);

}  // extern "C"

namespace vorl::prefs {

enum class StyleSet { library, factory, greenroom };

// The set's table of style records, by plain name (the library's is also the table of every context
// without a local one).
_hashtab *style_settable(StyleSet set);
// The file name a style is kept under in a folder: "<name>.vorlstyle" with the name percent-encoded
// (only letters, digits, blank, "-" and "_" stay), so that a name from data is one plain file name;
// empty for a name that is empty or longer than 200 bytes.
std::string style_filename(symbol *name);
// The first "<name>-<n>", n counting from 1, that is not taken.
symbol *style_firstfreename(symbol *name, const std::function<bool(symbol *)> &taken);
// Stores the record in the set under its name. A record it replaces is retired, not freed, since boxes
// may hold it while they are read: the sets' records, live or retired, are freed at quit.
void style_setstore(StyleSet set, t_style *s);

}  // namespace vorl::prefs

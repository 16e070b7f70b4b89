// style_library.h: the shared styles: the user's style library, one ".vorlstyle" file per style in a
// styles folder, and the factory styles shipped with the application (with the second factory set
// "greenroom"). They are loaded once at start-up, when the style class registers, each as a style
// record under its dictionary's "name".
#pragma once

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
// Deletes the library file of the style, "<name>.vorlstyle" in the library folder.
void style_deletelibraryfile(symbol *name);

}  // extern "C"

namespace vorl::prefs {

enum class StyleSet { library, factory, greenroom };

// The set's table of style records, by plain name (the library's is also the table of every context
// without a local one).
_hashtab *style_settable(StyleSet set);
// Stores the record in the set under its name. A record it replaces is retired, not freed, since boxes
// may hold it while they are read: the sets' records, live or retired, are freed at quit.
void style_setstore(StyleSet set, t_style *s);

}  // namespace vorl::prefs

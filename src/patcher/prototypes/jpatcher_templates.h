// jpatcher_templates.h: patcher templates, ordinary patcher files kept in the "templates" folders of the
// packages: listed, found by name, applied to a patcher to give it the template's look, and saved from
// a patcher into the user's "Templates" folder (optionally as the default template of its namespace).
#pragma once

#include <string>
#include <vector>

#include "patcher/model/jpatcher.h"


struct _dictionary_entry;

// Rebuilds the template folder list (every package's "templates" subfolder, in package order) and
// remembers the command that asked. Filling the menu itself belongs to the menu service. The list of
// folders as rebuilt.
const std::vector<short> &templates_enumerate(object *menu, object *command);
// "<none>" (translated) followed by the names of all template files without their suffix, sorted, in a
// new array (freed with sysmem_freeptr) of *count symbols; with no template files *count is 0 and no
// array is made. Always 0.
long templates_getfilenames(long *count, symbol ***names);
// The file of the template in the first template folder that holds it ("%s.vorlpat" unless the name
// already holds ".vorlpat"): 0 with its file name (VORL_PATH_CHARS bytes) and folder, else -1 (also for
// a name with a separator, which would reach outside the template folders).
long templates_find(const char *name, char *filename, short *path);
// Applies the named template's file, or an already read template dictionary, to the patcher; a template
// that cannot be found or read, or a dictionary without "patcher", leaves the patcher unchanged.
void templates_applyattributes(_jpatcher *p, symbol *name);
void templates_applyattributesfrompatcherdictionary(_jpatcher *p, _dictionary *d);
// One entry of the template's "patcher" dictionary: set on the patcher when the template passes it on.
struct templates_apply_record {
    _jpatcher *patcher;
    _dictionary *patcher_dictionary;
};
void templates_applyattribute_cb(_dictionary_entry *entry, templates_apply_record *record);
// Saves the patcher's file text as a template of that name in the user's "Templates" folder; with the
// default flag the name becomes the default template of the patcher's class namespace ("<none>"
// clears it). Errors are posted and nothing is written, also for a name with a separator.
void templates_savepatcher(_jpatcher *p, symbol *name, long makedefault);
// Records the name as the default template of the class namespace; the translated "<none>" (or null)
// records the empty symbol, which clears it. Any thread.
void templates_setdefault(symbol *classnamespace, symbol *name);
// The default template recorded for the class namespace, or null when none is. Any thread.
symbol *templates_getdefault(symbol *classnamespace);
// No patcher is made from a template: callers make a plain new patcher and apply the template's look.
_jpatcher *templates_loaddefault(symbol *classnamespace);
_jpatcher *templates_load(symbol *name);
_jpatcher *templates_load_quiet(symbol *name);

namespace vorl::patcher {

// Writes the text to the named file of the folder (made with the four-character type "JSON", any older
// content replaced): 0, or the error of creating or writing it.
vorl_err write_json_text(const char *name, short path, char **text);
// Whether the name names a file in the folder itself: a name with a separator would reach elsewhere.
bool plain_file_name(const char *name);
// The name without its last suffix (from the last '.'; a name without one stays whole).
std::string name_without_suffix(const char *name);

}  // namespace vorl::patcher

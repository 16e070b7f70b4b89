// translation_languages.h: the translations the application offers and the one chosen. A translation is
// a folder named after its language ("de", or "Deutsch (de)") in the application's "translations"
// folder; the chosen language is kept in "translation2.vorlpref" in the settings folder and read once,
// at start-up, where its tables fill the translation map and its folders take the place of the
// application's on the search path. The preference "translation" chooses the language for the next run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vorl/object.h"

namespace vorl::prefs {

// A folder that a translation's copy took the place of on the search path.
struct substituted_folder {
    short path;
    symbol *name;
    bool removed;  // the application's folder of that name was taken off the search path
};

struct translation_entry {
    symbol *name;  // the folder's name
    short folder;
    long version;  // "version" of the folder's "versioninfo.json", 0 without one
    std::vector<substituted_folder> folders;
    short docs;  // its "docs" folder once on the search path, else 0
};

// The language code a name denotes: the two characters after its first "(", else its first two.
std::string_view language_code(std::string_view name);
// Whether two language names denote the same language; "en" (in any spelling) is English.
bool same_language(symbol *a, symbol *b);
bool is_english(symbol *name);

// The start-up's reading, with the translations folder given (0: none): the entries, the language file
// and, for a language other than English that has a folder, its tables into the translation map.
void translation_start(short translations_folder);
// Records the language in the language file: 0; -1 after posting "%s: no such translation".
long translation_set(symbol *name);
// The current translation, or null (English, or no matching folder).
translation_entry *translation_getcurrent();
// The language the getter of "translation" answers.
symbol *translation_currentname();
const std::vector<translation_entry> &translation_entries();
// The text of the enum values of "translation": English first, then each translation in folder order.
std::string translation_enumtext();

// What the preference "translation" does when set after the start-up restore: the file database is
// rebuilt at quit when the language changes, and the user is asked to restart. Tests replace the asking.
using restart_asker = long (*)(const char *message, const char *explanation);
void set_restart_asker(restart_asker ask);

}  // namespace vorl::prefs

extern "C" {

// The start-up steps, in their order: reading the translation, declaring "translation" (from the
// preferences' preload), putting the translation's folders on the search path, and logging the user's
// preferred language at the end of the main start-up.
void translation_init(void);
void translation_initpreferences(void);
void translation_initpaths(void);
void translation_getpreferredlanguage(char **code, char **name);
void translation_logpreferredlanguage(void);
// 0 with "browser.js" and the current translation's folder when that folder holds one; otherwise -1.
long translation_getbrowsertranslation(char *name, short *path);
// The current translation's "docs" folder (0), else the application's and that lookup's result.
long translation_getdocspath(short *path);

}  // extern "C"

// translation_languages.cpp: the translations found at start-up, the language file, the choice of a
// language through "translation" and "settranslation", and the translation's folders on the search path.
// Everything here runs on the main thread at start-up; a later choice is written at once and read only
// at the next start.
#include "prefs/translation/translation_languages.h"

#include <atomic>
#include <cstring>
#include <set>
#include <string>

#include "desktop/apputils.h"
#include "files/interface/interface_vorldb.h"
#include "files/interface/interface_wind.h"
#include "files/path/appfolders.h"
#include "files/path/path_lists.h"
#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/symbols/symtab.h"
#include "logging/vorllog.h"
#include "prefs/translation/translation.h"
#include "prefs/translation/translation_tables.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/fileformat.h"
#include "vorl/hashtab.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/preferences.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace vorl::prefs {

using vorl::files::subfolder;

namespace {

constexpr const char *language_file = "translation2.vorlpref";
constexpr const char *old_language_file = "translation.vorlpref";
constexpr size_t enum_text_bytes = 4095;

// Until the start-up restore of the preferences is over, a set of "translation" is the stored value
// coming back and must not act.
std::atomic<bool> s_waiting{false};
_hashtab *s_map = nullptr;
std::vector<translation_entry> s_entries;
// The last language chosen, which can differ from the one running: translation_set changes this
// name but leaves s_current alone, so the loaded tables and folders stay in use until the next
// start.
symbol *s_current_name = nullptr;
// Kept after the start-up read, because translation_set changes one key in it and writes the whole
// dictionary back, other keys included.
_dictionary *s_language = nullptr;
long s_current = -1;  // index into s_entries
short s_interfaces = 0;
std::set<std::string> s_interface_files;

long ask_with_alert(const char *message, const char *explanation)
{
    return interface_wind_advise_explain(nullptr, message, explanation, str_tr("OK"), str_tr("Cancel"), nullptr, 0);
}
restart_asker s_ask = ask_with_alert;

// The fallback serves callers that ask before translation_start has set a name.
symbol *current_name() { return s_current_name ? s_current_name : gensym("English (en)"); }

// The system's string is copied and then released here; an empty result means that there is no
// name for the code.
std::string system_name(const char *code)
{
    char *name = nullptr;
    cocoa_utils_getnameforlanguagecode(code, &name);
    std::string out = name ? name : "";
    sysmem_freeptr(name);
    return out;
}

// A language as the Preferences window offers it: "Name (code)" quoted, or the bare code when the
// system has no name for it.
std::string offered_name(const char *code, bool quoted)
{
    // With the system name "German", the code "de" gives "German (de)". The quotes are for the
    // enum text, where blanks separate the values and this name contains one.
    const std::string name = system_name(code);
    if (name.empty() || name == code)
        return code;
    const std::string text = name + " (" + code + ")";
    return quoted ? "\"" + text + "\"" : text;
}

symbol *english_name() { return gensym(offered_name("en", false).c_str()); }

// Undoes the quoting of offered_name, so a value picked from the enum matches the stored form.
// Null becomes the empty symbol, which lets translation_set read the name without a null test. A
// lone quote mark is left as it is.
symbol *unquoted(symbol *s)
{
    std::string_view text = s ? s->name : "";
    // The view's text is not null-terminated at its new end, hence the std::string before gensym.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return gensym(std::string(text.substr(1, text.size() - 2)).c_str());
    return s ? s : _common_symbols->s_empty;
}

// Matches by language code, not by spelling: "German (de)" finds a folder named "de". When two
// folders share a code, the first one found wins.
long entry_for(symbol *name)
{
    for (size_t i = 0; i < s_entries.size(); ++i)
        if (same_language(s_entries[i].name, name))
            return static_cast<long>(i);
    return -1;
}

// The name buffer is reused for the next file, so a callback that keeps the name must copy it, as
// the callers here do with gensym or a std::string. A folder that cannot be opened leads to no
// call.
template <class Each>
void each_file(short folder, Each each)
{
    folderstate *state = path_openfolder(folder);
    if (!state)
        return;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS] = "";
    while (path_foldernextfile(state, &type, name, 0))
        each(name, type);
    path_closefolder(state);
}

long version_of(short folder)
{
    _dictionary *info = nullptr;
    long version = 0;
    if (dictionary_read("versioninfo.json", folder, &info) == VORL_ERR_NONE && info)
        dictionary_getlong(info, gensym("version"), &version);
    if (info)
        object_free(info);
    return version;
}

// Plain files and folders whose path cannot be resolved are left out. The order found here is the
// order of the enum values and of the indexes that s_current uses.
void find_entries(short translations)
{
    each_file(translations, [translations](const char *name, uint32_t type) {
        short folder = 0;
        if (type == FILETYPE_FOLDER && path_getpath(translations, name, &folder) == VORL_ERR_NONE)
            s_entries.push_back({gensym(name), folder, version_of(folder), {}, 0});
    });
}

// Tries the current file first, then the old name in the support folder, then the old name in the
// settings folder. Since translation_set writes under the new name alone, an old file counts only
// while the new one yields nothing. When all three fail s_language may stay null, which
// translation_start and translation_set both allow for.
void read_language_file()
{
    if (preferences_readdictionary(language_file, &s_language) == VORL_ERR_NONE && s_language)
        return;
    short settings = 0;
    if (const short support = path_getsupportpath();
        support && dictionary_read(old_language_file, support, &s_language) == VORL_ERR_NONE && s_language)
        return;
    if (preferences_path(1, &settings) == 0)
        dictionary_read(old_language_file, settings, &s_language);
}

void read_tables(const translation_entry &entry)
{
    each_file(entry.folder, [&entry](const char *name, uint32_t type) {
        // The name test finds ".csv" anywhere, so "menu.csv.txt" qualifies whatever its type, and
        // read_table_file uses the same test to parse it as CSV. A table that cannot be read is
        // passed over and the remaining ones are still loaded.
        if (type == FILETYPE_TEXT || std::strstr(name, ".csv"))
            read_table_file(name, entry.folder, s_map);
    });
}

void clear_waiting(long kind, short)
{
    if (kind == 1)
        s_waiting.store(false);
}

// Has the four-argument form that defer_low calls, so set_translation can run it directly or
// deferred. Without a global object it does nothing.
void relaunch(void *, symbol *, long, atom *)
{
    if (auto *global = static_cast<object *>(_common_symbols->s_vorl->thing))
        object_method(global, gensym("relaunchvorl"));
}

long get_translation(object *, void *, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc))
        return -1;
    // Answers the last choice, even if that language is not loaded until the next start.
    atom_setsym(*av, current_name());
    return 0;
}

long set_translation(object *, void *, long ac, atom *av)
{
    // Without the waiting test, the stored value coming back at start-up would rewrite the
    // language file and ask the user to restart. Ignored values answer 0, like accepted ones.
    if (s_waiting.load() || ac < 1 || !av || atom_gettype(av) != AT_SYMBOL)
        return 0;
    symbol *wanted = unquoted(atom_getsym(av));
    symbol *current = unquoted(current_name());
    interface_vorldb_setdroponquit(wanted != current && !same_language(wanted, current));
    // An unknown language ends here: translation_set has already posted the error, and no restart
    // is offered.
    if (translation_set(wanted) != 0)
        return 0;
    // Any answer but 1 keeps the choice, which is already recorded and takes effect at the next
    // start.
    if (s_ask(str_tr("Restart Vorl?"), str_tr("Vorl needs to restart after changing the language. Restart now?")) !=
        1)
        return 0;
    if (systhread_ismainthread())
        relaunch(nullptr, nullptr, 0, nullptr);
    else
        defer_low(nullptr, vorl::as_method(relaunch), nullptr, 0, nullptr);
    return 0;
}

// Every file, at any depth, of the translation's "interfaces" folder.
void collect_interface_files(short folder)
{
    // Names are stored without their subfolder, so files of the same name at different depths
    // count as one.
    each_file(folder, [folder](const char *name, uint32_t type) {
        short sub = 0;
        if (type == FILETYPE_FOLDER && path_getpath(folder, name, &sub) == VORL_ERR_NONE)
            collect_interface_files(sub);
        else if (type != FILETYPE_FOLDER)
            s_interface_files.insert(name);
    });
}

// The translation's copy of each subfolder takes the place of the application's of the same name, at
// every depth where the application has one.
void substitute(translation_entry &entry, short translated, short original)
{
    // If both sides have a subfolder "a", the application's "a" leaves the search path, the
    // translation's is added, and the two are then compared one level down. A subfolder "b" that
    // only the translation has is added with removed false and is not descended into.
    each_file(translated, [&](const char *name, uint32_t type) {
        const short mine = subfolder(translated, name);
        if (type != FILETYPE_FOLDER || !mine)
            return;
        const short theirs = subfolder(original, name);
        if (theirs)
            path_remove(&g_path_pathlist_search, theirs, 1);
        entry.folders.push_back({mine, gensym(name), theirs != 0});
        path_addpath(mine, 1, 0);
        if (theirs)
            substitute(entry, mine, theirs);
    });
}

short application_folder(const char *name)
{
    short found = 0;
    return path_sysnameinpath(name, &found) == VORL_ERR_NONE ? found : 0;
}

}  // namespace

// "Deutsch (de)" gives "de" from after the parenthesis, and "pt-BR" gives "pt" from its start, so
// regional variants of a language compare equal. The result points into the name and is valid only
// as long as that text.
std::string_view language_code(std::string_view name)
{
    if (const size_t open = name.find('('); open != std::string_view::npos)
        return name.substr(open + 1, 2);
    return name.substr(0, 2);
}

bool same_language(symbol *a, symbol *b)
{
    // Null matches nothing, not even another null.
    if (!a || !b)
        return false;
    return a == b || language_code(a->name) == language_code(b->name);
}

bool is_english(symbol *name) { return name && language_code(name->name) == "en"; }

void translation_start(short translations_folder)
{
    // Set before the client is registered: in the other order, a notice arriving in between would
    // be overwritten and later choices would be ignored for the whole run.
    s_waiting.store(true);
    preferences_addclient(clear_waiting);
    // The map is created and handed to the kernel once; a repeated start fills the same map.
    if (!s_map) {
        s_map = hashtab_new(0);
        translation_core_map(s_map);
    }
    // Clearing the entries invalidates pointers handed out by translation_getcurrent, and the
    // index is reset with them so that it cannot refer to an entry that is gone.
    s_entries.clear();
    s_current = -1;
    s_current_name = gensym("English (en)");
    if (translations_folder)
        find_entries(translations_folder);
    read_language_file();
    symbol *stored = nullptr;
    // English needs no tables or folders, so s_current stays -1 and translation_initpaths later
    // has nothing to do.
    if (!s_language || dictionary_getsym(s_language, gensym("current_translation"), &stored) != VORL_ERR_NONE ||
        !stored || is_english(unquoted(stored)))
        return;
    stored = unquoted(stored);
    const long found = entry_for(stored);
    // A stored language whose folder is gone runs as English; the language file is not touched, so
    // the choice works again once the folder is back.
    if (found < 0)
        return;
    read_tables(s_entries[found]);
    // The name keeps the stored spelling, such as "German (de)", while the packages are given the
    // folder's own, such as "de".
    s_current_name = stored;
    vorlcore_packages_settranslation(s_entries[found].name, s_entries[found].folder);
    s_current = found;
}

long translation_set(symbol *name)
{
    name = unquoted(name);
    // The empty name and English pass without an entry, as neither needs a folder. A refusal
    // happens before any state changes.
    if (name->name[0] && !is_english(name) && entry_for(name) < 0) {
        error("%s: no such translation", name->name);
        return -1;
    }
    // The various spellings of English, and the empty name, are recorded in the one form that the
    // enum offers.
    if (!name->name[0] || is_english(name))
        name = english_name();
    s_current_name = name;
    if (!s_language)
        s_language = dictionary_new();
    dictionary_appendsym(s_language, gensym("current_translation"), name);
    short settings = 0;
    if (preferences_path(1, &settings) == 0)
        preferences_writedictionary(s_language, language_file);
    return 0;
}

// The pointer leads into s_entries and holds until the next translation_start.
translation_entry *translation_getcurrent()
{
    return s_current >= 0 && static_cast<size_t>(s_current) < s_entries.size() ? &s_entries[s_current] : nullptr;
}

symbol *translation_currentname() { return current_name(); }

const std::vector<translation_entry> &translation_entries() { return s_entries; }

std::string translation_enumtext()
{
    // English is added by hand because it is offered whether or not a folder exists for it.
    std::string text = offered_name("en", true);
    for (const translation_entry &entry : s_entries)
        text += " " + offered_name(entry.name->name, true);
    if (text.size() > enum_text_bytes)
        text.resize(text.rfind(' ', enum_text_bytes));
    return text;
}

// Null brings back the alert.
void set_restart_asker(restart_asker ask) { s_ask = ask ? ask : ask_with_alert; }

}  // namespace vorl::prefs

using namespace vorl::prefs;

void translation_init(void)
{
    // The translations ship with the application; there is no folder shared by all users to look in.
    translation_start(subfolder(path_getsupportpath(), "translations"));
}

// Must follow translation_init, since the enum values are built from the entries found there.
void translation_initpreferences(void)
{
    preferences_define("translation", "symbol", "Language", "enum", "Language", 0, vorl::as_method(get_translation),
                       vorl::as_method(set_translation), 0);
    if (vorlclass *c = preferences_class()) {
        class_attr_addattr_parse(c, "translation", "enumvals", _common_symbols->s_symbol, 0,
                                 translation_enumtext().c_str());
        class_attr_addattr_parse(c, "translation", "basic", _common_symbols->s_long, 0, "1");
    }
}

void translation_initpaths(void)
{
    translation_entry *entry = translation_getcurrent();
    if (!entry)
        return;
    // For "help" and "content" the application's top folder stays on the search path and only
    // subfolders are exchanged; "tours" and "extras" below have their top folder exchanged as
    // well.
    for (const char *name : {"help", "content"})
        substitute(*entry, subfolder(entry->folder, name), application_folder(name));
    if (const short docs = subfolder(entry->folder, "docs")) {
        const short original = application_folder("docs");
        // Walks the application's "docs", not the translation's, so a subfolder that only the
        // translation has is not added. Only this one level is exchanged.
        each_file(original, [&](const char *name, uint32_t type) {
            const short mine = subfolder(docs, name);
            if (type != FILETYPE_FOLDER || !mine)
                return;
            if (const short theirs = subfolder(original, name))
                path_remove(&g_path_pathlist_search, theirs, 1);
            entry->folders.push_back({mine, gensym(name), true});
            path_addpath(mine, 1, 0);
        });
        // From here on translation_getdocspath answers the translation's folder.
        entry->docs = docs;
    }
    for (const char *name : {"tours", "extras"})
        if (const short mine = subfolder(entry->folder, name)) {
            const short original = application_folder(name);
            substitute(*entry, mine, original);
            if (original)
                path_remove(&g_path_pathlist_search, original, 0);
            path_addpath(mine, 0, 0);
        }
    // Filled here for translation_getinterfacepath, which answers from the application until this
    // step has run.
    s_interface_files.clear();
    s_interfaces = subfolder(entry->folder, "interfaces");
    if (s_interfaces)
        collect_interface_files(s_interfaces);
}

// The caller owns both strings and releases them with sysmem_freeptr, as
// translation_logpreferredlanguage does.
void translation_getpreferredlanguage(char **code, char **name) { cocoa_utils_getpreferredlanguage(code, name); }

void translation_logpreferredlanguage(void)
{
    char *code = nullptr, *name = nullptr;
    translation_getpreferredlanguage(&code, &name);
    vorllogger_log(nullptr, VORLLOG_TRACE, "translation_getpreferredlanguage-> code: %s, name %s\n",
                   code ? code : "", name ? name : "");
    sysmem_freeptr(code);
    sysmem_freeptr(name);
}

long translation_getinterfacepath(const char *name, short *path)
{
    // Only a name collected from the translation is answered from its folder, so an interface file
    // it lacks still comes from the application's "interfaces".
    if (s_interfaces && name && path && s_interface_files.contains(name)) {
        *path = s_interfaces;
        return 0;
    }
    return path_sysnameinpath("interfaces", path);
}

long translation_getbrowsertranslation(char *name, short *path)
{
    const translation_entry *entry = translation_getcurrent();
    if (!entry || !name || !path || !path_exists(entry->folder, "browser.js"))
        return -1;
    // The caller's buffer needs room for 11 bytes: ten characters and the terminating null. On -1
    // neither output is written.
    std::strcpy(name, "browser.js");
    *path = entry->folder;
    return 0;
}

long translation_getdocspath(short *path)
{
    const translation_entry *entry = translation_getcurrent();
    if (entry && entry->docs && path) {
        *path = entry->docs;
        return 0;
    }
    return path_sysnameinpath("docs", path);
}

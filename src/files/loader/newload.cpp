// newload.cpp: turning a typed name that is not a loaded class into an object: a class an external
// defines, an older creation message of "#N", or a patcher file of that name (an abstraction); a name
// that gives nothing is reported with the package that has it or the last version that did.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/interface/interface_vorlpatcher.h"
#include "files/loader/document_loader.h"
#include "kernel/class/external_files.h"
#include "kernel/oldstyle/qnew.h"
#include "kernel/post/post.h"
#include "kernel/settings/kernel_settings.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/external.h"
#include "vorl/fileformat.h"
#include "vorl/message.h"
#include "vorl/nametab.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

using vorl::loader::fourcc;

// Set by loader_setpath, these two name a file whose place and type are already known. A nonzero
// path makes the next search_and_load skip its file search, and both are zeroed as soon as they
// are taken.
short s_loader_usepath = 0;
uint32_t s_loader_usetype = 0;
// Stays null until a missing name needs it. When the file cannot be read it remains null, so the
// next missing name tries again.
_dictionary *s_loader_deprecated = nullptr;

// A type list of typelist_make, this platform's external type standing for the bundles'.
struct TypeList {
    // make_typelist is given no capacity, so the 16 slots must hold every type that its flags can
    // produce.
    uint32_t types[16];
    short count = 0;
    explicit TypeList(long flags)
    {
        count = vorl::loader::make_typelist(flags, types);
        // search_and_load and extload compare or strip by the platform's own type, so the bundle
        // type must not remain in the list.
        std::replace(types, types + count, fourcc("iLaX"), vorl::external_filetype);
    }
};

object *box_being_made() { return static_cast<object *>(_common_symbols->s_pound_B->thing); }

// Posts the formatted line of the kind on behalf of the object.
void post_kind(object *x, long kind, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    object_post_va(x, kind, format, args);
    va_end(args);
}

// The name's text up to its last dot.
std::string stem(const char *text)
{
    // Only the last suffix goes: "a.b.c" gives "a.b", and a text without a dot comes back whole.
    const char *dot = std::strrchr(text, '.');
    return dot ? std::string(text, dot) : std::string(text);
}

// The first package (in key order) whose externals include the name; null when none.
symbol *package_holding(symbol *name)
{
    _dictionary *packages = vorlpatcher_packages_getserverpackages();
    if (!packages)
        return nullptr;
    long count = 0;
    symbol **keys = nullptr;
    if (dictionary_getkeys(packages, &count, &keys) != 0 || !keys)
        return nullptr;
    // The keys are copied before their array is freed. Sorting by text makes the answer the same
    // on each run when two packages list the same external, whatever order the dictionary gives.
    std::vector<symbol *> sorted(keys, keys + count);
    dictionary_freekeys(packages, count, keys);
    std::sort(sorted.begin(), sorted.end(), [](symbol *a, symbol *b) { return std::strcmp(a->name, b->name) < 0; });
    static symbol *const filelist = gensym("filelist");
    static symbol *const externals = gensym("externals");
    for (symbol *key : sorted) {
        object *package = nullptr, *files = nullptr;
        long n = 0;
        atom *names = nullptr;
        // A package without a file list or without externals is passed over, and the search goes
        // on with the next key.
        if (dictionary_getdictionary(packages, key, &package) != 0 || !package ||
            dictionary_getdictionary(reinterpret_cast<_dictionary *>(package), filelist, &files) != 0 || !files ||
            dictionary_getatoms(reinterpret_cast<_dictionary *>(files), externals, &n, &names) != 0)
            continue;
        // The entries are compared without their suffix, because the typed name has none.
        for (long i = 0; i < n; ++i)
            if (atom_gettype(names + i) == AT_SYMBOL && stem(atom_getsym(names + i)->name) == name->name)
                return key;
    }
    return nullptr;
}

// Reports a name that gave nothing, with the hints the package server and the withdrawn list give.
void report_missing(symbol *name)
{
    object *box = box_being_made();
    object_error(box, "%s: %s", name->name, gensym_tr("No such object")->name);
    // A package that holds the name ends the report, so the withdrawn list is read only when no
    // package has it.
    if (symbol *package = package_holding(name)) {
        post_kind(box, 3, gensym_tr("%s: object is available in the %s package")->name, name->name, package->name);
        return;
    }
    if (!s_loader_deprecated)
        loader_initdeprecated();
    object *entry = nullptr;
    if (!s_loader_deprecated || dictionary_getdictionary(s_loader_deprecated, name, &entry) != 0 || !entry)
        return;
    object_error(box, gensym_tr("%s is no longer supported")->name, name->name);
    const char *version = nullptr;
    symbol *version_symbol = nullptr;
    auto *d = reinterpret_cast<_dictionary *>(entry);
    // The version may be stored as a string or as a symbol. The string is tried first, and with
    // neither the line about the last version is left out.
    if (dictionary_getstring(d, gensym("version"), &version) != 0 || !version)
        version = dictionary_getsym(d, gensym("version"), &version_symbol) == 0 && version_symbol ? version_symbol->name
                                                                                                   : nullptr;
    if (version)
        object_error(box, "the last version containing %s is %s", name->name, version);
}

// Whether a found "TEXT" file is a patcher (other text files do not stand for objects).
bool text_is_patcher(const char *file, short path)
{
    symbol *kind = nullptr;
    // A file whose kind cannot be told counts as no patcher.
    return filekind_getname(file, path, &kind) == 0 && kind == _common_symbols->s_patcher;
}

// Step 5: the two searches of the search path. True when a file found gave the answer (an external
// that fails to load answers null, and was reported as it failed).
bool search_and_load(symbol *name, const char *file_name, bool listed, short argc, atom *argv, long setclass,
                     object **answer)
{
    const TypeList documents_and_externals(0x3), externals(0x2);
    // The setting decides only the order. When it is set, the first pass looks for externals alone
    // and the second for both kinds; otherwise the wide search comes first.
    const bool externals_first = vorl::kernel::kernel_settings().externalpriority != 0;
    const TypeList *searches[2] = {externals_first ? &externals : &documents_and_externals,
                                   externals_first ? &documents_and_externals : &externals};
    bool other_text_found = false;
    for (int i = 0; i < 2; ++i) {
        char file[VORL_PATH_CHARS] = {};
        // The search takes a writable buffer, so each pass starts from a fresh copy of the name.
        std::snprintf(file, sizeof file, "%s", file_name);
        short path = 0;
        uint32_t type = 0;
        const bool preset = s_loader_usepath != 0;
        if (!preset && locatefile_extended(file, &path, &type, searches[i]->types, searches[i]->count) != 0)
            continue;
        // An external found under an unlisted name is first tried through auxtable_checkname, and
        // loaded only if that gives no object. With a preset file the type is still 0 here, so
        // this step is passed over.
        if (!listed && type == vorl::external_filetype)
            if ((*answer = auxtable_checkname(file, argc, argv)))
                return true;
        // The preset is cleared before anything loads, so that objects created during the load do
        // not pick it up. If the preset file gives no object, the second pass is an ordinary
        // search.
        if (preset) {
            path = s_loader_usepath;
            type = s_loader_usetype;
            s_loader_usepath = 0;
            s_loader_usetype = 0;
        }
        if (type == vorl::external_filetype) {
            *answer = extload(file, path, name, argc, argv, 0);
            return true;
        }
        // A text file that is no patcher does not end the search. It is remembered from the first
        // pass only, because that changes what the second may load.
        if (type == FILETYPE_TEXT && !text_is_patcher(file, path)) {
            other_text_found = other_text_found || i == 0;
            continue;
        }
        // After such a text file in the first pass, the second accepts externals alone, and those
        // have already returned above. Low memory likewise stops documents from loading.
        if ((i == 1 && other_text_found) || g_vorl_memislow)
            continue;
        vorl::loader::Arguments a = vorl::loader::padded_arguments(argc, argv);
        *answer = lowload_type(file, path, type, a.argc, a.argv, 0);
        if (*answer && setclass && ispatcher(*answer))
            vorl::loader::send_if_understood(*answer, "setclass");
        if (*answer)
            return true;
    }
    return false;
}

}  // namespace

object *newload(symbol *name, short argc, atom *argv)
{
    // The final 1 lets a patcher loaded from a file receive "setclass". The preset is cleared
    // afterwards even if the name was resolved without a file search, so it cannot reach a later
    // creation.
    object *x = newload_internal(name, argc, argv, 1);
    s_loader_usepath = 0;
    s_loader_usetype = 0;
    return x;
}

object *newload_internal(symbol *name, short argc, atom *argv, long setclass)
{
    if (!name)
        return nullptr;
    const vorl::loader::Binding keep_patcher(_common_symbols->s_pound_P, _common_symbols->s_pound_P->thing);
    long found = 0;
    // found tells an unknown name from one whose class gave no object. In the second case the
    // result is null at once, with no file search and no missing report.
    if (object *x = auxtable_search(&found, name, argc, argv))
        return x;
    if (found)
        return nullptr;
    if (class_load(name) == 0) {
        // A successful class_load may have supplied the class, so the same lookup is repeated
        // before files are tried.
        if (object *x = auxtable_search(&found, name, argc, argv))
            return x;
        if (found)
            return nullptr;
    }
    char file[512] = {};
    const bool listed = nametab_filename(file, name) != 0;
    object *qnew = g_vorl_qnewobj.load(std::memory_order_acquire);
    // A listed name whose mapped name is a message of "#N" is made by that message, and the search
    // path is not consulted.
    if (listed && qnew && zgetfn(qnew, gensym(file)))
        return static_cast<object *>(typedmess(qnew, gensym(file), argc, argv));
    object *x = nullptr;
    if (!search_and_load(name, file, listed, argc, argv, setclass, &x))
        report_missing(name);
    return x;
}

object *extload(const char *filename, short path, symbol *name, short argc, atom *argv, long)
{
    if (g_vorl_memislow || !filename || !name)
        return nullptr;
    char copy[512];
    std::snprintf(copy, sizeof copy, "%s", filename);
    if (external_load(copy, path, name) != 0)
        return nullptr;
    long found = 0;
    object *x = auxtable_search(&found, name, argc, argv);
    // The external may have defined its class under its file name instead of the typed one. If the
    // two differ, the lookup is repeated with the file name less its external suffix.
    if (!x && std::strcmp(filename, name->name) != 0) {
        const TypeList externals(0x2);
        fileformat_stripsuffix(copy, externals.types, externals.count);
        x = auxtable_search(&found, gensym(copy), argc, argv);
    }
    return x;
}

void loader_setpath(uint32_t type, short path)
{
    // A path of 0 means no preset, whatever the type, since search_and_load tests the path alone.
    s_loader_usetype = type;
    s_loader_usepath = path;
}

void loader_initdeprecated()
{
    char file[VORL_PATH_CHARS] = "vorldeprecated.json";
    short path = 0;
    uint32_t type = 0;
    _dictionary *read = nullptr;
    if (locatefile_extended(file, &path, &type, nullptr, 0) != 0 || dictionary_read(file, path, &read) != 0 || !read)
        return;
    static symbol *const deprecated = gensym("deprecated");
    object *list = nullptr;
    if (dictionary_getdictionary(read, deprecated, &list) == 0 && list) {
        // The list must leave the dictionary before object_free below, because it is kept after
        // the rest of the file's contents are gone.
        dictionary_chuckentry(read, deprecated);
        s_loader_deprecated = reinterpret_cast<_dictionary *>(list);
    }
    object_free(read);
}

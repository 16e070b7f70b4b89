// jpatcher_load.cpp: JSON patchers from a file, from text and from a parsed dictionary, and the parse
// cache that lets one outermost load (or a bulk load) read and parse each file once, however many
// abstractions of it the load makes.
#include <cctype>
#include <cstdio>

#include "files/loader/consumed_document.h"
#include "files/loader/document_loader.h"
#include "kernel/system/pools.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/jsonreader.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

_hashtab *s_jsoncache = nullptr;
bool s_bulk_load_cache = false;

symbol *cache_key(const char *name, short path)
{
    char key[VORL_PATH_CHARS + 16];
    std::snprintf(key, sizeof key, "%s+%d", name, static_cast<int>(path));
    return gensym(key);
}

const char *tr(const char *text) { return gensym_tr(text)->name; }

// The dictionary the reader parsed, or null (a parse that gave another value frees it).
_dictionary *parsed_dictionary(atom *result)
{
    if (atom_gettype(result) != AT_OBJECT)
        return nullptr;
    if (object *d = atom_getobjclass(result, _common_symbols->s_dictionary))
        return reinterpret_cast<_dictionary *>(d);
    object_free(atom_getobj(result));
    return nullptr;
}

// Reads the whole file as text, its line breaks as they are, into a handle whose last byte is a zero
// after the text; null after the report.
char **read_text(const char *name, short path)
{
    sysfile_handle file = nullptr;
    const vorl_err err = path_opensysfile(name, path, &file, READ_PERM);
    if (err != 0) {
        error(tr("can't load patcher: error %d opening %s"), static_cast<int>(err), name);
        return nullptr;
    }
    char **text = sysmem_newhandle(1);
    bool read = text && sysfile_readtextfile(file, text, 0, 0) == 0;
    sysfile_close(file);
    const long length = read ? sysmem_handlesize(text) : 0;
    read = read && sysmem_resizehandle(text, length + 1) == 0;
    if (!read) {
        if (text)
            sysmem_freehandle(text);
        error(tr("error parsing patcher file %s"), name);
        return nullptr;
    }
    (*text)[length] = '\0';
    return text;
}

// A text that stops before its outermost value closes parses without an error and without a value.
// For a patcher file that is a file cut short: it is reported where it stops and nothing of it is
// made, so that a save afterwards cannot lose the part that is missing.
bool cut_short(const char *text, long length, const atom &result)
{
    if (atom_gettype(&result) != AT_NONE)
        return false;
    for (long i = 0; i < length && text[i]; ++i)
        if (!std::isspace(static_cast<unsigned char>(text[i])))
            return true;
    return false;
}

symbol *namespace_or_box(symbol *classnamespace)
{
    return classnamespace && classnamespace != _common_symbols->s_empty ? classnamespace : _common_symbols->s_box;
}

// The patcher of a JSON text. A document that is kept goes into the parse cache; one that is not is
// consumed as its boxes and cords are made, and what is left of it is freed with the pools trimmed.
object *load_text(const char *name, short path, const char *text, long length, short argc, atom *argv,
                  symbol *classnamespace, bool keep)
{
    t_jsonreader *reader = jsonreader_new();
    if (!reader)
        return nullptr;
    atom result;
    atom_setobj(&result, nullptr);
    if (jsonreader_parse_len(reader, text, length, &result) != 0) {
        char report[512] = {};
        jsonreader_errorstring(reader, text, report);
        error(tr("error parsing patcher file %s"), name ? name : "");
        error("%s", report);
        object_free(reader);
        return nullptr;
    }
    object_free(reader);
    if (cut_short(text, length, result)) {
        error(tr("error parsing patcher file %s"), name ? name : "");
        error("the file ends unfinished at byte %ld", length);
        return nullptr;
    }
    _dictionary *d = parsed_dictionary(&result);
    if (!d)
        return nullptr;
    object *patcher = nullptr;
    if (keep) {
        patcher = jpatcher_load_fromdictionary_namespace(name, path, d, argc, argv, classnamespace);
        hashtab_store(s_jsoncache, cache_key(name, path), reinterpret_cast<object *>(d));
        return patcher;
    }
    object *inner = nullptr;
    dictionary_getdictionary(d, _common_symbols->s_patcher, &inner);
    {
        const vorl::loader::ConsumedDocument consumed(reinterpret_cast<_dictionary *>(inner));
        patcher = jpatcher_load_fromdictionary_namespace(name, path, d, argc, argv, classnamespace);
    }
    object_free(d);
    vorl::system::pool::trim();
    return patcher;
}

}  // namespace

namespace vorl::loader {

_hashtab *json_cache() { return s_jsoncache; }

void json_cache_make(bool bulk)
{
    s_jsoncache = hashtab_new(0);
    s_bulk_load_cache = bulk;
}

void json_cache_free()
{
    if (s_jsoncache) {
        object_free(s_jsoncache);
        vorl::system::pool::trim();
    }
    s_jsoncache = nullptr;
    s_bulk_load_cache = false;
}

bool json_cache_is_bulk() { return s_jsoncache && s_bulk_load_cache; }

}  // namespace vorl::loader

object *jpatcher_load(const char *name, short path, short argc, atom *argv)
{
    return jpatcher_load_namespace(name, path, argc, argv, _common_symbols->s_box);
}

object *jpatcher_load_namespace(const char *name, short path, short argc, atom *argv, symbol *classnamespace)
{
    if (!name || !vorl::loader::probe_patcher_file(name, path))
        return nullptr;
    ++g_jpatcher_loaddepth;
    object *result = nullptr;
    bool made_cache = false;
    object *cached = nullptr;
    if (s_jsoncache && hashtab_lookup(s_jsoncache, cache_key(name, path), &cached) == 0 && cached) {
        result = jpatcher_load_fromdictionary_namespace(name, path, reinterpret_cast<_dictionary *>(cached), argc,
                                                        argv, classnamespace);
    } else {
        if (!s_jsoncache) {
            vorl::loader::json_cache_make(false);
            made_cache = true;
        }
        // The document of a load that made the cache is not looked up again once the load is over: no
        // later load of this one finds it there, so it is consumed rather than stored.
        if (char **text = read_text(name, path)) {
            const long length = sysmem_handlesize(text) - 1;
            result = load_text(name, path, *text, length, argc, argv, classnamespace, !made_cache);
            sysmem_freehandle(text);
        }
        if (made_cache)
            vorl::loader::json_cache_free();
    }
    --g_jpatcher_loaddepth;
    return result;
}

object *jpatcher_load_frombuffer(const char *name, short path, const char *text, long length, short argc, atom *argv)
{
    if (!text || length == 0)
        return object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
    return jpatcher_load_frombuffer_namespace(name, path, text, length, argc, argv, _common_symbols->s_box);
}

object *jpatcher_load_frombuffer_namespace(const char *name, short path, const char *text, long length, short argc,
                                           atom *argv, symbol *classnamespace)
{
    return load_text(name, path, text, length, argc, argv, classnamespace, name && s_jsoncache);
}

object *jpatcher_load_fromdictionary(const char *name, short path, _dictionary *d, short argc, atom *argv)
{
    return jpatcher_load_fromdictionary_namespace(name, path, d, argc, argv, _common_symbols->s_box);
}

object *jpatcher_load_fromdictionary_namespace(const char *name, short path, _dictionary *d, short argc, atom *argv,
                                               symbol *classnamespace)
{
    if (!d)
        return nullptr;
    object *inner = nullptr;
    if (dictionary_getdictionary(d, _common_symbols->s_patcher, &inner) != 0 || !inner) {
        error("patcher file %s missing patcher!", name ? name : "");
        return nullptr;
    }
    auto *patcher = reinterpret_cast<_dictionary *>(inner);
    static symbol *const arguments = gensym("arguments");
    dictionary_deleteentry(patcher, arguments);
    if (argc)
        dictionary_appendatoms(patcher, arguments, argc, argv);
    if (name && path != 0) {
        dictionary_appendsym(patcher, gensym("filename"), gensym(name));
        dictionary_appendlong(patcher, gensym("vol"), path);
    }
    dictionary_appendsym(patcher, gensym("classnamespace"), namespace_or_box(classnamespace));
    static symbol *const appversion_binding = gensym("##loader_appversion##");
    object *appversion = nullptr;
    if (dictionary_getdictionary(patcher, gensym("appversion"), &appversion) == 0 && appversion)
        appversion_binding->thing = appversion;
    atom a;
    atom_setobj(&a, patcher);
    object *made = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 1, &a);
    if (appversion)
        appversion_binding->thing = nullptr;
    return made;
}

object *lowload_jpatcher_frombuffer(const char *text, long length)
{
    const bool outermost = vorl::loader::outermost_begin();
    g_vorl_no_unlock = 1;
    object *patcher = text && length ? jpatcher_load_frombuffer_namespace(nullptr, 0, text, length, 0, nullptr,
                                                                          _common_symbols->s_box)
                                     : object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
    g_vorl_no_unlock = 0;
    vorl::loader::outermost_end(outermost, patcher);
    return patcher;
}

object *lowload_jpatcher_frombuffer_withobexprototype(const char *text, long length, _hashtab *prototype)
{
    _hashtab *previous = jpatcher_setnextobexprototype(prototype);
    object *patcher = lowload_jpatcher_frombuffer(text, length);
    jpatcher_setnextobexprototype(previous);
    return patcher;
}

_hashtab *jpatcher_getnextobexprototype()
{
    static symbol *const next = gensym("##nextobexprototype##");
    return static_cast<_hashtab *>(next->thing);
}

_hashtab *jpatcher_setnextobexprototype(_hashtab *prototype)
{
    static symbol *const next = gensym("##nextobexprototype##");
    auto *previous = static_cast<_hashtab *>(next->thing);
    next->thing = prototype;
    return previous;
}

void jpatcher_bulk_load_begin()
{
    if (!s_jsoncache)
        vorl::loader::json_cache_make(true);
}

void jpatcher_bulk_load_end()
{
    if (vorl::loader::json_cache_is_bulk())
        vorl::loader::json_cache_free();
}

// preferences_file.cpp: attribute files: an object's attributes under one key of a JSON object, as
// the preferences file keeps the global object's. Reading makes an attribute of every key nothing
// declares, so that what a later part (or an external not loaded this time) keeps there survives; what
// the file holds is outside input, so its size, its keys and what they may name are bounded first.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "files/path/path_replace.h"
#include "kernel/base/fourcc.h"
#include "prefs/preferences/preferences.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/jsonwriter.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

namespace {

constexpr int64_t kLargestFile = 1 << 20;
constexpr long kMostKeys = 4096;
constexpr size_t kLongestKey = 128;

// Keys of settings that no longer exist: dropped as read, so they leave the file at the next save.
bool obsolete(symbol *key)
{
    for (const char *name : {"fallback_fontname", "objectpalette_bgcolor", "setmixerasyncmode", "politeautocompletion"})
        if (std::strcmp(key->name, name) == 0)
            return true;
    return false;
}

// A key the file may add as a new attribute: an identifier of at most 128 characters.
bool identifier(const char *name)
{
    const size_t length = std::strlen(name);
    if (length == 0 || length > kLongestKey || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    return std::all_of(name, name + length, [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; });
}

bool too_large(const char *filename, short path)
{
    sysfile_handle file = nullptr;
    if (path_opensysfile(filename, path, &file, READ_PERM) != VORL_ERR_NONE)
        return false;
    int64_t length = 0;
    const bool large = sysfile_geteof(file, &length) == VORL_ERR_NONE && length > kLargestFile;
    sysfile_close(file);
    return large;
}

// A file that is there but cannot be used is moved aside, so that the next save does not take what
// it holds for good.
void keep_aside(const char *filename, short path, const char *why)
{
    const std::string aside = std::string(filename) + ".bad";
    path_deletefile(aside.c_str(), path);
    if (path_renamefile(filename, path, aside.c_str()) == VORL_ERR_NONE)
        error("%s: %s, kept as %s", filename, why, aside.c_str());
    else
        error("%s: %s", filename, why);
}

// A key no attribute of the object has becomes one, hidden and saved, when it may: never in place of a
// message of the object, whose name would then reach the attribute instead.
bool add_placeholder(object *x, symbol *key, const char *filename)
{
    vorlclass *c = object_class(x);
    const bool global = c == preferences_class();
    if (global ? class_attr_get(c, key) != nullptr : object_attr_get(x, key) != nullptr)
        return true;
    if (!identifier(key->name) || zgetfn(x, key)) {
        error("%s: the key \"%.*s\" is not read", filename, static_cast<int>(kLongestKey), key->name);
        return false;
    }
    auto *attribute = static_cast<object *>(attribute_new(key->name, nullptr, 0, nullptr, nullptr));
    if (!attribute)
        return false;
    atom one;
    atom_setlong(&one, 1);
    if (global) {
        class_addattr(c, attribute);
        class_attr_addattr_atoms(c, key->name, "save", _common_symbols->s_long, 0, 1, &one);
        class_attr_addattr_atoms(c, key->name, "invisible", _common_symbols->s_long, 0, 1, &one);
    } else {
        object_addattr(x, attribute);
        object_attr_addattr_atoms(x, key->name, "save", _common_symbols->s_long, 0, 1, &one);
        object_attr_addattr_atoms(x, key->name, "invisible", _common_symbols->s_long, 0, 1, &one);
    }
    return true;
}

void apply_keys(object *x, _dictionary *sub, const char *filename)
{
    long count = 0;
    symbol **keys = nullptr;
    if (dictionary_getkeys_ordered(sub, &count, &keys) != VORL_ERR_NONE)
        return;
    if (count > kMostKeys)
        error("%s: only the first %ld of its %ld keys are read", filename, kMostKeys, count);
    for (long i = 0; i < std::min(count, kMostKeys); ++i) {
        symbol *key = keys[i];
        if (obsolete(key) || !add_placeholder(x, key, filename))
            continue;
        dictionary_getattribute(sub, key, key, x);
    }
    dictionary_freekeys(sub, count, keys);
}

bool values_equal(long ac, const atom *av, long bc, const atom *bv)
{
    if (ac != bc)
        return false;
    for (long i = 0; i < ac; ++i)
        if (!atom_equal(av + i, bv + i))
            return false;
    return true;
}

// Save flag 2: a value equal to the class's prototype value (or empty in both) is left out.
bool default_value(object *x, _dictionary *prototype, symbol *name)
{
    if (!prototype || !dictionary_hasentry(prototype, name))
        return false;
    long ac = 0;
    atom *av = nullptr;
    object_attr_getvalueof(x, name, &ac, &av);
    long bc = 0;
    atom *bv = nullptr;
    dictionary_copyatoms(prototype, name, &bc, &bv);
    const bool same = values_equal(ac, av, bc, bv);
    sysmem_freeptr(av);
    sysmem_freeptr(bv);
    return same;
}

void append_attributes(object *x, _hashtab *table, _dictionary *inner, _dictionary *prototype, long saveflags)
{
    long count = 0;
    symbol **names = nullptr;
    if (!table || hashtab_getkeys(table, &count, &names) != VORL_ERR_NONE)
        return;
    for (long i = 0; i < count; ++i) {
        object *attribute = nullptr;
        if (hashtab_lookup(table, names[i], &attribute) != VORL_ERR_NONE || !attribute)
            continue;
        if (!(saveflags & PREFERENCES_SAVE_ALL) && !object_attr_getlong(attribute, gensym("save")))
            continue;
        if ((saveflags & PREFERENCES_SAVE_NONDEFAULT) && default_value(x, prototype, names[i]))
            continue;
        dictionary_appendattribute(inner, names[i], names[i], x);
    }
    sysmem_freeptr(names);
}

}  // namespace

_dictionary *vorl::prefs::read_preferences_file(const char *filename, short path)
{
    fileinfo info;
    if (!filename || path_fileinfo(filename, path, &info) != VORL_ERR_NONE || too_large(filename, path))
        return nullptr;
    _dictionary *whole = nullptr;
    if (dictionary_read(filename, path, &whole) != VORL_ERR_NONE)
        return nullptr;
    return whole;
}

long preferences_restore(object *x, const char *filename, const char *key, short path, _dictionary **file,
                         _dictionary **sub)
{
    if (file)
        *file = nullptr;
    if (sub)
        *sub = nullptr;
    if (!x || !filename || !key)
        return VORL_ERR_GENERIC;
    fileinfo info;
    if (path_fileinfo(filename, path, &info) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    if (too_large(filename, path)) {
        keep_aside(filename, path, "larger than 1 MiB, not read");
        return VORL_ERR_GENERIC;
    }
    _dictionary *whole = nullptr;
    if (dictionary_read(filename, path, &whole) != VORL_ERR_NONE || !whole) {
        keep_aside(filename, path, "cannot be read");
        return VORL_ERR_GENERIC;
    }
    object *inner = nullptr;
    if (dictionary_getdictionary(whole, gensym(key), &inner) != VORL_ERR_NONE || !inner) {
        object_free(whole);
        keep_aside(filename, path, (std::string("holds no \"") + key + "\"").c_str());
        return VORL_ERR_GENERIC;
    }
    apply_keys(x, reinterpret_cast<_dictionary *>(inner), filename);
    if (file)
        *file = whole;
    if (sub)
        *sub = reinterpret_cast<_dictionary *>(inner);
    if (!file)
        object_free(whole);
    return VORL_ERR_NONE;
}

long preferences_savetohandle(object *x, const char *key, char ***text, long saveflags)
{
    if (!x || !key || !text)
        return VORL_ERR_GENERIC;
    *text = nullptr;
    _dictionary *outer = dictionary_new();
    _dictionary *inner = dictionary_new();
    dictionary_appenddictionary(outer, gensym(key), &inner->ob);
    vorlclass *c = object_class(x);
    _dictionary *prototype = saveflags & PREFERENCES_SAVE_NONDEFAULT ? dictionary_prototypefromclass(c) : nullptr;
    append_attributes(x, c->attributes, inner, prototype, saveflags);
    object *instance = nullptr;
    if (object_obex_lookup(x, gensym("attributes"), &instance) == VORL_ERR_NONE && instance)
        append_attributes(x, reinterpret_cast<_hashtab *>(instance), inner, prototype, saveflags);
    t_jsonwriter *writer = jsonwriter_new();
    vorl_err err = VORL_ERR_GENERIC;
    if (writer) {
        jsonwriter_writedictionary(writer, &outer->ob);
        jsonwriter_getoutput(writer, text);
        jsonwriter_detachoutput(writer, 1);
        object_free(writer);
        err = *text ? VORL_ERR_NONE : VORL_ERR_GENERIC;
    }
    object_free(outer);
    return err;
}

long preferences_savefile(object *x, const char *key, const char *filename, short path, long saveflags)
{
    if (vorl_target_flags_get() & VORL_TARGET_DEVELOPMENT)
        return VORL_ERR_NONE;
    char **text = nullptr;
    vorl_err err = static_cast<vorl_err>(preferences_savetohandle(x, key, &text, saveflags));
    // Written whole under a temporary name and renamed into place: a save cut short keeps the old file.
    if (err == VORL_ERR_NONE)
        err = vorl::files::write_replacing(filename, path, vorl::fourcc("JSON"), text, true);
    if (err != VORL_ERR_NONE)
        error("error %d writing %s", static_cast<int>(err), filename ? filename : "");
    sysmem_freehandle(text);
    return err;
}

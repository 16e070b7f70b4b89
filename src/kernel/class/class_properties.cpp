// class_properties.cpp: what an external says about itself: the object properties of its information
// dictionary, read once per file and kept, and the version check of the externals shipped with the
// application, which must carry the application's own version; and the name of an external's file
// without its suffix.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "kernel/class/class_internal.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/post/post.h"
#include "kernel/utils/strutil.h"
#include "vorl/atom.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/version.h"

namespace {

// Property tables by file-name symbol; a file's table is kept even when reading it failed, so that it
// is read at most once.
_hashtab *s_property_cache = nullptr;

constexpr size_t key_capacity = 256, value_capacity = 512;

// A property value as text: symbols as they are, numbers in their text form.
void value_text(const atom &value, char (&out)[value_capacity])
{
    out[0] = 0;
    switch (atom_gettype(&value)) {
    case AT_SYMBOL:
        std::snprintf(out, sizeof out, "%s", atom_getsym(&value)->name);
        break;
    case AT_LONG:
        std::snprintf(out, sizeof out, "%lld", static_cast<long long>(atom_getlong(&value)));
        break;
    case AT_FLOAT:
        std::snprintf(out, sizeof out, "%g", atom_getfloat(&value));
        break;
    default:
        break;
    }
}

// major * 256 + minor * 16 + patch of a "%d.%d.%d" text, missing parts 0; the three parts in parts.
long version_value(const char *text, int (&parts)[3])
{
    parts[0] = parts[1] = parts[2] = 0;
    std::sscanf(text, "%d.%d.%d", &parts[0], &parts[1], &parts[2]);
    return parts[0] * 256L + parts[1] * 16L + parts[2];
}

}  // namespace

long classfilename_doreadproperties(const char *file_name, short path, _hashtab *table)
{
    static symbol *const properties_key = gensym("Q38ObjectProperties");
    if (!path || !file_name || !table)
        return -1;
    _dictionary *info = vorlcore_external_getinfo(file_name, path);
    object *properties = nullptr;
    if (!info || dictionary_getdictionary(info, properties_key, &properties) != 0 || !properties) {
        if (info)
            object_free(info);
        return -1;
    }
    auto *dictionary = reinterpret_cast<_dictionary *>(properties);
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(dictionary, &count, &keys);
    for (long i = 0; i < count; ++i) {
        atom value{};
        char key[key_capacity], text[value_capacity];
        if (dictionary_getatom(dictionary, keys[i], &value) != 0)
            continue;
        std::snprintf(key, sizeof key, "%s", keys[i]->name);
        value_text(value, text);
        hashtab_storesym(table, gensym(key), gensym(text));
    }
    sysmem_freeptr(keys);
    object_free(info);
    return 0;
}

symbol *classfilename_getproperty_forfile(const char *file_name, short path, symbol *key)
{
    if (!file_name || !key)
        return nullptr;
    if (!s_property_cache && !(s_property_cache = hashtab_new(0)))
        return nullptr;
    symbol *file = gensym(file_name);
    object *found = nullptr;
    if (hashtab_lookup(s_property_cache, file, &found) != 0) {
        _hashtab *table = hashtab_new(0);
        if (!table)
            return nullptr;
        hashtab_store(s_property_cache, file, reinterpret_cast<object *>(table));
        found = reinterpret_cast<object *>(table);
        if (path) {
            classfilename_doreadproperties(file_name, path, table);
        } else {
            char name[vorl::class_name_capacity];
            std::snprintf(name, sizeof name, "%s", file_name);
            short located = 0;
            uint32_t type = 0;
            uint32_t types[] = {vorl::external_filetype};
            if (vorlcore_locatefile_extended(name, &located, &type, types, 1) == 0)
                classfilename_doreadproperties(name, located, table);
        }
    }
    symbol *value = nullptr;
    hashtab_lookupsym(reinterpret_cast<_hashtab *>(found), key, &value);
    return value;
}

symbol *classfilename_getproperty(const char *file_name, symbol *key)
{
    return classfilename_getproperty_forfile(file_name, 0, key);
}

symbol *class_getproperty(vorlclass *c, symbol *key)
{
    return c && c->file_name ? classfilename_getproperty_forfile(c->file_name->name, 0, key) : nullptr;
}

long classfilename_verify_version(const char *file_name, short path, const char *display_name, long report)
{
    static symbol *const factory_key = gensym("q38factoryexternal");
    static symbol *const version_key = gensym("version");
    if (!path)
        return 0;
    if (classfilename_getproperty_forfile(file_name, path, factory_key) != gensym("yes"))
        return vorlcore_external_preload(file_name, path) == 0 ? 0 : -1;
    _dictionary *info = vorlcore_external_getinfo(file_name, path);
    if (!info)
        return 0;
    symbol *version = nullptr;
    dictionary_getsym(info, version_key, &version);
    int found[3], own[3];
    const long value = version_value(version ? version->name : "", found);
    object_free(info);
    const long shipped = version_value(VORL_VERSION_STRING, own);
    if (value == shipped)
        return 0;
    const bool newer = value > shipped;
    if (report) {
        bug("You are using %s version of '%s' (%d.%d.%d) than was shipped with Vorl %d.%d.%d.",
            newer ? "a newer" : "an older", display_name ? display_name : file_name, found[0], found[1], found[2],
            own[0], own[1], own[2]);
        bug("Please verify your installation and your search paths.");
    }
    return newer ? 1 : -1;
}

// The name rules of external files: the suffixes of external bundles, compared ignoring case.
namespace {

// The suffixes of externals, matched ignoring case: bundles (type "iLaX") and this platform's ELF
// shared objects (type "ELFX"). The file layer's format table will own them once the kernel reaches
// that layer.
constexpr std::string_view external_suffixes[] = {".qjo", ".qjl_x86_64"};

}  // namespace

bool vorl::strip_external_suffix(const char *name, char (&out)[class_name_capacity])
{
    const size_t length = strnlen(name, class_name_capacity - 1);
    std::memcpy(out, name, length);
    out[length] = 0;
    for (std::string_view suffix : external_suffixes)
        if (length > suffix.size() && casefree_compare(out + length - suffix.size(), suffix.data()) == 0) {
            out[length - suffix.size()] = 0;
            return true;
        }
    return false;
}

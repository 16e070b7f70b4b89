// snapshot_dictionaries.cpp: building snapshot dictionaries and containers, and reading files back.
#include "presets/support/snapshot_dictionaries.h"

#include "files/json/json_text.h"
#include "presets/snapshotfile/snapshot_folder.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {

_dictionary *snapshot_dictionary(const std::string &name, long value, const char *filename,
                                 const std::string &folder, bool stateless)
{
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("filetype"), gensym("Q38Snapshot"));
    dictionary_appendlong(d, gensym("version"), 2);
    dictionary_appendsym(d, gensym("name"), gensym(name.c_str()));
    dictionary_appendsym(d, gensym("type"), gensym("patcher"));
    dictionary_appendlong(d, gensym("embed"), 1);
    if (!stateless) {
        _dictionary *state = dictionary_new();
        dictionary_appendlong(state, gensym("value"), value);
        dictionary_appenddictionary(d, gensym("snapshot"), &state->ob);
    }
    if (filename) {
        _dictionary *ref = dictionary_new();
        dictionary_appendsym(ref, gensym("name"), gensym(name.c_str()));
        dictionary_appendsym(ref, gensym("filename"), gensym(filename));
        dictionary_appendstring(ref, gensym("filepath"), folder.c_str());
        dictionary_appendlong(ref, gensym("filepos"), -1);
        dictionary_appenddictionary(d, gensym("fileref"), &ref->ob);
    }
    return d;
}

_dictionary *snapshot_container(const std::string &id, const std::string &name, long value,
                                const std::string &folder)
{
    _dictionary *c = dictionary_new();
    dictionary_appendsym(c, gensym("ID"), gensym(id.c_str()));
    const std::string filename = name + ".vorlsnap";
    dictionary_appenddictionary(c, gensym("snapshot"),
                                &snapshot_dictionary(name, value, filename.c_str(), folder)->ob);
    return c;
}

std::filesystem::path native_file(const char *folder, const char *name)
{
    const std::string full = std::string(folder) + "/" + name;
    char native[VORL_PATH_CHARS] = {};
    if (path_nameconform(full.c_str(), native, PATH_STYLE_NATIVE, PATH_TYPE_NATIVE) != VORL_ERR_NONE)
        return {};
    return native;
}

std::filesystem::path fresh_snapshot_file(const char *name)
{
    const std::filesystem::path file = native_file(snapshot_snapshotfolder()->name, name);
    std::filesystem::remove(file);
    return file;
}

std::string keys_in_order(_dictionary *d)
{
    std::string text;
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(d, &count, &keys);
    for (long i = 0; i < count; ++i)
        text += std::string(text.empty() ? "" : " ") + keys[i]->name;
    dictionary_freekeys(d, count, keys);
    return text;
}

_dictionary *dictionary_of_json(const char *json) { return dictionary_fromjson(json); }

_dictionary *read_dictionary_file(const std::filesystem::path &file)
{
    char bare[VORL_PATH_CHARS] = {};
    short path = 0;
    _dictionary *d = nullptr;
    if (path_frompathname(file.c_str(), &path, bare) != 0 || dictionary_read(bare, path, &d) != 0)
        return nullptr;
    return d;
}

}  // namespace vorl::test

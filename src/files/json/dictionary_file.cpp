// dictionary_file.cpp: dictionaries read from and written to JSON files by name and path.
#include "files/path/path_replace.h"
#include "vorl/dictionary.h"
#include "vorl/jsonreader.h"
#include "vorl/jsonwriter.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace {

constexpr uint32_t json_type = 0x4A534F4E;  // 'JSON'

// The whole file in a new zero-terminated handle: 0, or the open error.
vorl_err read_whole(const char *name, short path, char ***text)
{
    sysfile_handle file = nullptr;
    const vorl_err err = path_opensysfile(name, path, &file, READ_PERM);
    if (err != VORL_ERR_NONE)
        return err;
    const vorl_err read = sysfile_readtohandle(file, text);
    sysfile_close(file);
    if (read != VORL_ERR_NONE && *text) {
        sysmem_freehandle(*text);
        *text = nullptr;
    }
    if (!*text)
        return VORL_ERR_GENERIC;
    sysmem_nullterminatehandle(*text);
    return VORL_ERR_NONE;
}

}  // namespace

vorl_err dictionary_read(const char *filename, short path, _dictionary **out)
{
    if (!out)
        return VORL_ERR_GENERIC;
    *out = nullptr;
    char **text = nullptr;
    const vorl_err opened = read_whole(filename, path, &text);
    if (opened != VORL_ERR_NONE)
        return opened;
    t_jsonreader *reader = jsonreader_new();
    vorl_err err = VORL_ERR_GENERIC;
    atom result{};
    if (reader) {
        err = jsonreader_parse(reader, *text, &result);
        if (err != VORL_ERR_NONE) {
            char report[256];
            jsonreader_errorstring(reader, *text, report);
            cpost("dictionary_read error in %s:\n%s\n", filename, report);
        } else if (atomisdictionary(&result)) {
            *out = reinterpret_cast<_dictionary *>(result.value.obj);
        } else {
            if (result.type == AT_OBJECT && result.value.obj)
                object_free(result.value.obj);
            err = VORL_ERR_GENERIC;
        }
        object_free(reader);
    }
    sysmem_freehandle(text);
    return err;
}

vorl_err dictionary_write(_dictionary *d, const char *filename, short path)
{
    if (!d)
        return VORL_ERR_GENERIC;
    t_jsonwriter *writer = jsonwriter_new();
    if (!writer)
        return VORL_ERR_GENERIC;
    jsonwriter_writedictionary(writer, &d->ob);
    char **text = nullptr;
    jsonwriter_getoutput(writer, &text);
    // Written whole beside the file before it takes its place: a write cut short (by a full disk, or
    // by the end of the process) leaves the old file as it was.
    const vorl_err err = text ? vorl::files::write_replacing(filename, path, json_type, text, true)
                              : vorl_err{VORL_ERR_GENERIC};
    if (err != VORL_ERR_NONE)
        object_error(nullptr, "error %d writing %s", static_cast<int>(err), filename);
    object_free(writer);
    return err;
}

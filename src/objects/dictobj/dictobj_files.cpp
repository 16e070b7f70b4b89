// dictobj_files.cpp: a dictionary box's files: "read", "readany", "import", "write", "export",
// "readagain" and "writeagain", the suffix rules that pick JSON or YAML, the file last used, and its
// watcher, whose report reads the file again. Every file operation runs on the main thread: called at
// once there, queued otherwise as a call owned by the box, so that freeing the box drops it.
#include "objects/dictobj/dictobj_files.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "kernel/base/method_cast.h"
#include "kernel/dictionary/dictionary_build.h"
#include "kernel/interface/interface_dialog.h"
#include "vorl/class.h"
#include "vorl/object.h"
#include "vorl/outlet.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/yaml.h"

namespace {

using vorl::dictobj::DictBox;
using vorl::dictobj::on_main_thread;
using vorl::dictobj::file_name_size;
using vorl::dictobj::filetype_dict;
using vorl::dictobj::filetype_json;
using vorl::dictobj::filetype_yaml;

symbol *sym_read() { static symbol *const s = gensym("read"); return s; }
symbol *sym_unknown() { static symbol *const s = gensym("<unknown>"); return s; }

// How a read treats its name: "read" and "import" apply the suffix rules, the others take the name as it
// is; the re-read after a change keeps the watcher that reported it.
enum class ReadKind { suffixed, as_named, again, after_change };

std::string_view suffix_of(std::string_view name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view{} : name.substr(dot);
}

bool is_yaml_suffix(std::string_view suffix) { return suffix == ".yaml" || suffix == ".yml"; }

void append_suffix(char *name, size_t size, const char *suffix)
{
    const size_t used = std::strlen(name);
    if (used + 1 < size)
        std::strncat(name, suffix, size - used - 1);
}

void copy_name(char *out, const char *name)
{
    const size_t length = std::min(std::strlen(name), file_name_size - 1);
    std::memcpy(out, name, length);
    out[length] = '\0';
}

// Outlet 4: the operation, the file and whether it worked; the wrapper has no such outlet.
void notify_file(DictBox *x, symbol *selector, symbol *file, long ok)
{
    if (!x->notify_out)
        return;
    atom a[2];
    atom_setsym(a, file);
    atom_setlong(a + 1, ok);
    outlet_anything(x->notify_out, selector, 2, a);
}

// A name with a folder in it is taken as a path name; a bare one is looked for on the search path.
bool locate(char *name, short &folder, uint32_t &type)
{
    if (std::strchr(name, '/')) {
        char bare[file_name_size];
        if (path_frompathname(name, &folder, bare) != VORL_ERR_NONE)
            return false;
        copy_name(name, bare);
        type = 0;
        return true;
    }
    return locatefile_extended(name, &folder, &type, nullptr, 0) == 0;
}

// The YAML reader for files of the type 'YAML', and for files whose type says neither but whose name
// ends in a YAML suffix (the search path knows no type for these suffixes).
bool reads_as_yaml(const char *name, uint32_t type)
{
    if (type == filetype_yaml || type == filetype_json)
        return type == filetype_yaml;
    return is_yaml_suffix(suffix_of(name));
}

long doimport(DictBox *x, symbol *reported, ReadKind kind, symbol *file)
{
    char name[file_name_size] = "";
    short folder = 0;
    uint32_t type = 0;
    symbol *looked_up = nullptr;  // the name reported: after the suffix rules, before the search
    if (file) {
        copy_name(name, file->name);
        if (kind == ReadKind::suffixed)
            vorl::dictobj::enforce_filesuffix(name, sizeof name, type);
        looked_up = gensym(name);
        if (!locate(name, folder, type)) {
            object_error(&x->ob, "file not found: %s", file->name);
            notify_file(x, reported, file, 0);
            return -1;
        }
    } else if (interface_open_dialog(name, &folder, &type, nullptr, 0) != 0) {
        notify_file(x, reported, sym_unknown(), 0);
        return -1;
    }
    _dictionary *read = nullptr;
    const vorl_err err = reads_as_yaml(name, type) ? dictionary_read_yaml(name, folder, &read)
                                                   : dictionary_read(name, folder, &read);
    long ok = 0;
    if (err != VORL_ERR_NONE || !read) {
        object_error(&x->ob, "cannot read dictionary: %ld", static_cast<long>(err));
    } else {
        // The read dictionary becomes the contents; the old contents go with it.
        vorl::dictionary::swap_contents(x->dictionary, read);
        vorl::dictobj::notify_modified(x, nullptr);
        vorl::dictobj::cache_filepath(x, folder, name);
        if (x->file_path && kind != ReadKind::after_change)
            vorl::dictobj::watch_begin(x, folder, name);
        ok = 1;
    }
    if (read)
        object_free(&read->ob);
    notify_file(x, reported, looked_up ? looked_up : gensym(name), ok);
    return 0;
}

// A name with a folder in it names its folder (which must exist); a bare name is in the default folder.
void split_for_writing(const char *text, char *name, short &folder)
{
    char bare[file_name_size];
    if (std::strchr(text, '/') && path_frompotentialpathname(text, &folder, bare) == VORL_ERR_NONE && bare[0]) {
        copy_name(name, bare);
        return;
    }
    copy_name(name, text);
    folder = path_getdefault();
}

long doexport(DictBox *x, symbol *selector, symbol *file)
{
    char name[file_name_size] = "";
    short folder = 0;
    uint32_t type = 0;
    if (file && file->name[0]) {
        split_for_writing(file->name, name, folder);
    } else {
        static const uint32_t types[] = {filetype_dict, filetype_json, filetype_yaml};
        if (const short code = interface_saveasdialog_extended(name, &folder, &type, types, 3); code != 0) {
            notify_file(x, selector, sym_unknown(), 0);
            return code;
        }
    }
    vorl::dictobj::enforce_filesuffix(name, sizeof name, type);
    vorl::dictobj::cache_filepath(x, 0, nullptr);
    const vorl_err err = type == filetype_yaml ? dictionary_write_yaml(x->dictionary, name, folder)
                                               : dictionary_write(x->dictionary, name, folder);
    const long ok = err == VORL_ERR_NONE;
    if (ok) {
        vorl::dictobj::cache_filepath(x, folder, name);
        if (x->file_path)
            vorl::dictobj::watch_begin(x, folder, name);
    }
    notify_file(x, selector, gensym(name), ok);
    return 0;
}

symbol *first_name(long argc, const atom *argv)
{
    return argc >= 1 && argv[0].type == AT_SYMBOL ? argv[0].value.sym : nullptr;
}

void do_readagain(DictBox *x, symbol *, long, atom *) { doimport(x, sym_read(), ReadKind::again, x->file_path); }

void do_filechanged(DictBox *x, symbol *, long argc, atom *argv)
{
    if (!x->file_path && argc >= 2)
        vorl::dictobj::cache_filepath(x, static_cast<short>(atom_getlong(argv + 1)), atom_getsym(argv)->name);
    if (x->file_path)
        doimport(x, sym_read(), ReadKind::after_change, x->file_path);
}

void dict_read(DictBox *x, symbol *s, long argc, atom *argv) { on_main_thread(x, vorl::dictobj::read_file, s, argc, argv); }
void dict_readany(DictBox *x, symbol *s, long argc, atom *argv) { on_main_thread(x, vorl::dictobj::read_file_as_named, s, argc, argv); }
void dict_write(DictBox *x, symbol *s, long argc, atom *argv) { on_main_thread(x, vorl::dictobj::write_file, s, argc, argv); }
void dict_readagain(DictBox *x) { on_main_thread(x, do_readagain, sym_read(), 0, nullptr); }
void dict_writeagain(DictBox *x) { on_main_thread(x, vorl::dictobj::write_again, gensym("write"), 0, nullptr); }

}  // namespace

namespace vorl::dictobj {

bool enforce_filesuffix(char *name, size_t size, uint32_t &type)
{
    const std::string_view suffix = suffix_of(name);
    const bool json = suffix == ".json";
    const bool yaml = is_yaml_suffix(suffix);
    if (type == filetype_json && !json)
        append_suffix(name, size, ".json");
    else if (type == filetype_yaml && !yaml)
        append_suffix(name, size, ".yaml");
    else if (type == 0) {
        type = yaml ? filetype_yaml : filetype_json;
        if (!json && !yaml)
            append_suffix(name, size, ".json");
    }
    return yaml;
}

void cache_filepath(DictBox *x, short folder, const char *name)
{
    char absolute[file_name_size];
    if (!name || path_toabsolutesystempath(folder, name, absolute) != VORL_ERR_NONE) {
        x->file_path = nullptr;
        x->file_folder = 0;
        x->file_name = nullptr;
        return;
    }
    if (folder == 0) {
        char bare[file_name_size];
        if (path_frompathname(absolute, &folder, bare) != VORL_ERR_NONE)
            folder = 0;
    }
    x->file_path = gensym(absolute);
    x->file_folder = folder;
    x->file_name = gensym(name);
}

void watch_begin(DictBox *x, short folder, const char *name)
{
    // The new watcher starts before the previous one goes: were it the last, the system's folder
    // watching would stop (waiting for its thread to end) only to start again at once.
    auto *const previous = x->watcher;
    x->watcher = filewatcher_new(&x->ob, folder, name);
    if (x->watcher)
        filewatcher_start(x->watcher);
    if (previous)
        object_free(previous);
}

void read_file(DictBox *x, symbol *s, long argc, atom *argv) { doimport(x, s, ReadKind::suffixed, first_name(argc, argv)); }

void read_file_as_named(DictBox *x, symbol *, long argc, atom *argv)
{
    doimport(x, sym_read(), ReadKind::as_named, first_name(argc, argv));
}

void write_file(DictBox *x, symbol *s, long argc, atom *argv) { doexport(x, s, first_name(argc, argv)); }

void write_again(DictBox *x, symbol *, long, atom *)
{
    doexport(x, gensym("write"), x->file_path && x->file_path->name[0] ? x->file_path : nullptr);
}

void dict_filechanged(DictBox *x, const char *name, short folder)
{
    atom a[2];
    atom_setsym(a, gensym(name ? name : ""));
    atom_setlong(a + 1, folder);
    on_main_thread(x, do_filechanged, sym_read(), 2, a);
}

void read_argument(DictBox *x, symbol *file)
{
    atom a;
    atom_setsym(&a, file);
    on_main_thread(x, read_file, sym_read(), 1, &a);
}

void forget_files(DictBox *x)
{
    if (x->watcher)
        object_free(x->watcher);
    x->watcher = nullptr;
}

void add_file_methods(vorlclass *c)
{
    using vorl::as_method;
    for (const char *name : {"read", "import"})
        class_addmethod(c, as_method(dict_read), name, AT_VARARGS, 0);
    class_addmethod(c, as_method(dict_readany), "readany", AT_VARARGS, 0);
    for (const char *name : {"write", "export"})
        class_addmethod(c, as_method(dict_write), name, AT_VARARGS, 0);
    class_addmethod(c, as_method(dict_readagain), "readagain", 0);
    class_addmethod(c, as_method(dict_writeagain), "writeagain", 0);
    class_addmethod(c, as_method(vorl::dictobj::dict_filechanged), "filechanged", AT_DIRECT, 0);
}

}  // namespace vorl::dictobj

// document_open.cpp: the ways of opening a document (menu and command line, start-up files, a name
// on the search path, a name typed by the user), each arriving at lowload_type, and the small helpers
// the loader's files share.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "files/collective/xpcoll.h"
#include "files/loader/document_loader.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/fileformat.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::loader {

namespace {

// The quoted key that marks a JSON patcher, searched in the first bytes of a file.
constexpr char quoted_patcher_key[] = "\"patcher\"";
constexpr uint64_t probe_length = 256;

// Copies the name into a buffer of capacity bytes, cut to fit.
template <size_t capacity>
void copy_name(char (&buffer)[capacity], const char *name)
{
    std::snprintf(buffer, capacity, "%s", name ? name : "");
}

}  // namespace

bool probe_patcher_key(sysfile_handle file)
{
    char bytes[probe_length + 1] = {};
    // A file shorter than the probe is read to its end: what was read counts, only a read that gave
    // nothing fails.
    uint64_t count = probe_length;
    if (sysfile_read(file, &count, bytes) != 0 && count == 0)
        return false;
    count = std::min(count, probe_length);
    return std::search(bytes, bytes + count, quoted_patcher_key, quoted_patcher_key + sizeof quoted_patcher_key - 1) !=
           bytes + count;
}

bool probe_patcher_file(const char *name, short path)
{
    sysfile_handle file = nullptr;
    if (path_opensysfile(name, path, &file, READ_PERM) != 0)
        return false;
    const bool found = probe_patcher_key(file);
    sysfile_close(file);
    return found;
}

Arguments default_arguments()
{
    Arguments a;
    crosshatch(a.argv);
    return a;
}

Arguments padded_arguments(short argc, atom *argv)
{
    Arguments a;
    argpad(argc, argv, &a.argc, a.argv);
    return a;
}

short make_typelist(long flags, uint32_t *types)
{
    short count = 0;
    typelist_make(types, flags, &count);
    return count;
}

object *global_object() { return static_cast<object *>(_common_symbols->s_vorl->thing); }

void send_if_understood(object *x, const char *message)
{
    symbol *s = gensym(message);
    if (x && object_getmethod(x, s))
        object_method(x, s);
}

Binding::Binding(symbol *s, void *thing) : s_(s), previous_(s->thing) { s_->thing = thing; }

Binding::~Binding() { s_->thing = previous_; }

}  // namespace vorl::loader

namespace {

using namespace vorl::loader;

// Opens a document with the default arguments, as the user does.
object *open_document(const char *name, short path, uint32_t type)
{
    Arguments a = default_arguments();
    short flag = 0;
    return fileload_extended(name, path, type, a.argc, a.argv, &flag);
}

// The found file of a name on the search path among the types of the list (flags of typelist_make).
bool locate(const char *name, long flags, char *file, short *path, uint32_t *type)
{
    uint32_t types[16];
    const short count = make_typelist(flags, types);
    std::snprintf(file, VORL_PATH_CHARS, "%s", name ? name : "");
    return name && locatefile_extended(file, path, type, types, count) == 0;
}

struct WindowSearch {
    symbol *filepath;
    object *patcher;
};

// Stops the walk at the first window showing the file.
long find_window(object *window, void *arg, object *)
{
    static symbol *const filepath = gensym("filepath");
    static symbol *const patcher = gensym("patcher");
    auto *search = static_cast<WindowSearch *>(arg);
    if (object_attr_getsym(window, filepath) != search->filepath)
        return 0;
    search->patcher = object_attr_getobj(window, patcher);
    return 1;
}

}  // namespace

void crosshatch(atom *argv)
{
    for (int i = 0; i < 10; ++i) {
        char text[3] = {'#', static_cast<char>('0' + i), 0};
        atom_setsym(argv + i, gensym(text));
    }
}

object *fileload_extended(const char *name, short path, uint32_t type, short argc, atom *argv, short *flag)
{
    char copy[512];
    copy_name(copy, name);
    path_setdefault(path, 0);
    g_vorl_no_unlock = path > 0 ? 1 : 0;
    if (type == 0)
        path_getvorlfiletype(copy, path, &type);
    chain_restart();
    object *result = lowload_type(copy, path, type, argc, argv, 1);
    g_vorl_no_unlock = 0;
    if (flag)
        *flag = 0;
    return result;
}

object *fileload(const char *name, short path) { return open_document(name, path, 0); }

object *fileload_type(const char *name, short path, uint32_t type) { return open_document(name, path, type); }

object *fileload_unique(const char *name, short path, uint32_t type, long unique)
{
    if (unique)
        if (object *open = loader_findtoplevelwindow(name, path))
            return open;
    return open_document(name, path, type);
}

object *primload(const char *name, short path)
{
    uint32_t type = 0;
    if (path_getvorlfiletype(name, path, &type) != 0)
        return nullptr;
    path_setdefault(path, 0);
    g_vorl_no_unlock = path > 0 ? 1 : 0;
    Arguments a = default_arguments();
    object *result = lowload_type(name, path, type, a.argc, a.argv, 0);
    g_vorl_no_unlock = 0;
    return result;
}

long startupfile(const char *name, short path, uint32_t type)
{
    static symbol *const comment = gensym("//");
    object *result = nullptr;
    {
        const Binding to_global(comment, global_object());
        path_setdefault(path, 0);
        g_vorl_no_unlock = path > 0 ? 1 : 0;
        Arguments a = default_arguments();
        result = lowload_type(name, path, type, a.argc, a.argv, 0);
        g_vorl_no_unlock = 0;
    }
    if (!result || !ispatcher(result))
        return 0;
    send_if_understood(result, "front");
    return 1;
}

object *intload(const char *name, short path, long, short argc, atom *argv, long edit)
{
    if (g_vorl_memislow)
        return nullptr;
    Arguments a = padded_arguments(argc, argv);
    uint32_t types[16];
    const short count = make_typelist(0x1, types);
    fileinfo info{};
    if (path_extendedfileinfo(name, path, &info, types, count, 1) != 0)
        return nullptr;
    return lowload_type(name, path, info.type, a.argc, a.argv, edit);
}

object *nameload(const char *name, short argc, atom *argv, long vis) { return nameload_unique(name, argc, argv, vis, 0); }

object *nameload_unique(const char *name, short argc, atom *argv, long vis, long unique)
{
    char file[VORL_PATH_CHARS];
    short path = 0;
    uint32_t type = 0;
    if (!locate(name, 0x4D, file, &path, &type))
        return nullptr;
    return nameload_unique_internal(file, path, type, argc, argv, vis, unique);
}

object *nameload_unique_internal(const char *name, short path, uint32_t type, short argc, atom *argv, long vis,
                                 long unique)
{
    if (unique)
        if (object *open = loader_findtoplevelwindow(name, path)) {
            if (vis)
                send_if_understood(open, "front");
            return open;
        }
    if (type == fourcc("JSON") || type == FILETYPE_TEXT || type == fourcc("vSnp") || type == fourcc("vrlb")) {
        chain_restart();
        if (g_vorl_memislow)
            return nullptr;
        Arguments a = padded_arguments(argc, argv);
        object *result = lowload_type(name, path, type, a.argc, a.argv, 0);
        if (vis && result) {
            char suffix[VORL_PATH_CHARS] = {};
            fileformat_suffix(name, suffix);
            static symbol *const ishelpfile = gensym("ishelpfile");
            if (strcasecmp(suffix, ".vorlhelp") == 0 && object_attr_get(result, ishelpfile))
                object_attr_setchar(result, ishelpfile, 1);
            send_if_understood(result, "vis");
        }
        return result;
    }
    // Collectives open with loading and load their own patchers; other types do not open.
    if (type == fourcc("qj@c") || type == fourcc("vrlc"))
        xpcoll_open(name, path, type, 1, argc, argv);
    return nullptr;
}

object *stringload(const char *name) { return stringload_unique(name, 0); }

object *stringload_unique(const char *name, long unique)
{
    char file[VORL_PATH_CHARS];
    short path = 0;
    uint32_t type = 0;
    if (!locate(name, 0x1, file, &path, &type))
        return nullptr;
    if (unique)
        if (object *open = loader_findtoplevelwindow(file, path)) {
            send_if_understood(open, "vis");
            return open;
        }
    object *result = open_document(file, path, 0);
    if (result && ispatcher(result))
        send_if_understood(result, "vis");
    return result;
}

object *loader_findtoplevelwindow(const char *name, short path)
{
    char filepath[VORL_PATH_CHARS] = {};
    if (path < 0) {
        if (path_topathname(path, name, filepath) != 0)
            return nullptr;
    } else {
        std::snprintf(filepath, sizeof filepath, "%s", name ? name : "");
    }
    static symbol *const iterate_selector = gensym("iterate");
    vorlclass *windows = class_findbyname(_common_symbols->s_nobox, gensym("jwind"));
    messlist *entry = windows ? class_fastmess(windows, iterate_selector) : nullptr;
    method iterate = entry ? entry->fn : nullptr;
    if (!iterate)
        return nullptr;
    WindowSearch search{gensym(filepath), nullptr};
    vorl::as_fn<long (*)(long (*)(object *, void *, object *), void *)>(iterate)(find_window, &search);
    return search.patcher;
}

// document_load.cpp: loading a found file by its type. JSON patchers go to the patcher class, older
// text and compiled patchers are read into a message buffer and evaluated, device files are opened
// block by block; a patcher that would load itself is refused, and the load bangs of everything built
// run once, at the end of the outermost load.
#include <algorithm>
#include <cstring>
#include <vector>

#include "files/filetypes/filetypes.h"
#include "files/interface/interface_jed.h"
#include "files/loader/document_loader.h"
#include "files/oldfiles/oldfiles.h"
#include "kernel/atoms/atomtext.h"
#include "kernel/buffers/buffer_loading.h"
#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_vorlcore.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/fileformat.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

int64_t g_jpatcher_loaddepth = 0;
char g_loader_inlowload = 0;
char g_vorl_no_unlock = 0;
short g_vorl_memislow = 0;

namespace {

std::vector<symbol *> s_recurselist;
int64_t s_suspendcount = 0;
long s_disablesetoldreadatom = 0;

using vorl::loader::fourcc;

// The XML double suffixes of the reference viewer's pages (suffix: the name's own suffix).
bool is_reference_name(const char *name, const char *name_suffix)
{
    char suffix[VORL_PATH_CHARS] = {};
    std::strcpy(suffix, name_suffix);
    if (!fileformat_isxml_doublesuffix(name, suffix))
        return false;
    return std::strstr(suffix, ".vorlref.") || std::strstr(suffix, ".vorltut.") || std::strstr(suffix, ".vorlvig.");
}

// Hands the file's absolute path to the reference viewer.
void show_reference(const char *name, short path)
{
    char absolute[VORL_PATH_CHARS] = {};
    object *viewer = vorl::loader::global_object();
    static symbol *const showdoc = gensym("showdoc");
    if (!viewer || !object_getmethod(viewer, showdoc) || path_topathname(path, name, absolute) != 0)
        return;
    atom a;
    atom_setsym(&a, gensym(absolute));
    object_method_typed(viewer, showdoc, 1, &a, nullptr);
}

// How the file goes on: as a JSON patcher or as a message-buffer document (a reference page never
// opens in the text editor); refused types answer no route.
struct Route {
    bool accepted = true;
    bool json = false;
    bool reference = false;
};

Route route_for(const char *name, short path, uint32_t type)
{
    Route r;
    if (type == fourcc("JSON") || type == fourcc("vSnp")) {
        r.json = vorl::loader::probe_patcher_file(name, path);
    } else if (type == FILETYPE_TEXT || type == fourcc("vrlb") || type == fourcc("JoxX")) {
        char suffix[VORL_PATH_CHARS] = {};
        if (type == FILETYPE_TEXT && fileformat_suffix(name, suffix)) {
            if (fileformat_suffixtotype(gensym(suffix)) == fourcc("JSON")) {
                r.json = vorl::loader::probe_patcher_file(name, path);
            } else if (is_reference_name(name, suffix)) {
                show_reference(name, path);
                r.reference = true;
            }
        }
    } else {
        r.accepted = false;
    }
    return r;
}

// The message-buffer half of a load: the document evaluated from the buffer, the buffer kept in
// *buffer for the caller to free, and the form code in *form.
object *load_message_buffer(const char *name, short path, uint32_t type, short argc, atom *argv, long edit,
                            bool reference, binbuf **buffer, short *form)
{
    const bool compiled = type == fourcc("vrlb");
    if (compiled) {
        short newformat = 0;
        if (bf_newformat(name, path, &newformat) != 0)
            return nullptr;
        if (newformat) {
            *form = 2;
            return static_cast<object *>(bf_fastload(name, path, 1, argc, argv));
        }
    }
    *buffer = binbuf_new();
    if (!*buffer)
        return nullptr;
    const bool switch_reader = s_disablesetoldreadatom == 0;
    const long previous = switch_reader ? cmdlex_setoldreadatom(1) : 0;
    const long failed = binbuf_read(*buffer, name, path, compiled ? 1 : 0);
    if (switch_reader)
        cmdlex_setoldreadatom(previous);
    if (failed)
        return nullptr;
    if (binbuf_chkload(*buffer)) {
        g_vorl_memislow = 0;
        *form = compiled ? 1 : 0;
        return static_cast<object *>(binbuf_loadeval(*buffer, argc, argv, nullptr));
    }
    if (edit) {
        if (compiled)
            interface_jed_binbuf(*buffer, name);
        else if (!reference)
            interface_jed_openfile(name, path);
    }
    return nullptr;
}

// After a load: a result made while memory ran low is discarded; otherwise the document learns its
// file through its "filename" method when it has one.
object *settle(object *result, const char *name, short path, short form)
{
    if (!result)
        return nullptr;
    if (g_vorl_memislow) {
        if (g_vorl_memislow == 1)
            error("%s: can't load, out of memory", name);
        object_free(result);
        return nullptr;
    }
    static symbol *const filename = gensym("filename");
    if (method fn = zgetfn(result, filename))
        vorl::as_fn<void (*)(object *, const char *, short, short)>(fn)(result, name, path, form);
    return result;
}

}  // namespace

namespace vorl::loader {

bool loadbangs_suspended() { return s_suspendcount > 0; }

bool outermost_begin()
{
    if (g_loader_inlowload)
        return false;
    if (!loadbangs_suspended())
        vorlcore_loadbang_clearqueue();
    g_loader_inlowload = 1;
    return true;
}

void outermost_end(bool set_here, object *patcher)
{
    if (!set_here)
        return;
    g_loader_inlowload = 0;
    if (!patcher || loadbangs_suspended())
        return;
    eventcontext_begin(8, 1025, 0, patcher);
    vorlcore_loadbang_patcher(patcher);
    vorlcore_loadbang_clearqueue();
    eventcontext_end();
}

void chain_restart() { s_recurselist.clear(); }

}  // namespace vorl::loader

object *lowload_type(const char *name, short path, uint32_t type, short argc, atom *argv, long edit)
{
    if (!name)
        return nullptr;
    if (type == fourcc("kvxd"))
        return vorl::loader::device_load(name, path);
    const Route route = route_for(name, path, type);
    if (!route.accepted)
        return nullptr;
    symbol *file = gensym(name);
    if (std::find(s_recurselist.begin(), s_recurselist.end(), file) != s_recurselist.end()) {
        error("patcher attempting to load itself: %s", name);
        error("perhaps you have mistakenly named a patcher file the same name as an object it contains. this is "
              "not permitted.");
        return nullptr;
    }
    s_recurselist.push_back(file);
    const bool outermost = vorl::loader::outermost_begin();
    g_vorl_no_unlock = path > 0 ? 1 : 0;
    binbuf *buffer = nullptr;
    short form = 0;
    object *result = route.json
                         ? jpatcher_load_namespace(name, path, argc, argv, _common_symbols->s_box)
                         : load_message_buffer(name, path, type, argc, argv, edit, route.reference, &buffer, &form);
    result = settle(result, name, path, form);
    if (buffer)
        object_free(buffer);
    if (!s_recurselist.empty())
        s_recurselist.pop_back();
    g_vorl_no_unlock = 0;
    vorl::loader::outermost_end(outermost, result);
    return result;
}

int64_t loadbang_suspend()
{
    if (++s_suspendcount == 1)
        vorlcore_loadbang_clearqueue();
    return s_suspendcount;
}

int64_t loadbang_resume()
{
    if (s_suspendcount <= 0)
        return 0;
    if (s_suspendcount-- == 1 && !g_loader_inlowload)
        vorlcore_loadbang_dequeue();
    return s_suspendcount;
}

long loader_setdisablesetoldreadatom(long flag)
{
    const long previous = s_disablesetoldreadatom;
    s_disablesetoldreadatom = flag;
    return previous;
}

// jwind_close.cpp: closing a window with the question about unsaved changes (its dirty inner windows
// asked first), saving through the owner to the file it came from, and saving as through the save
// dialog. A save that cannot go to the document's own file goes to save as.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "desktop/advise.h"
#include "files/path/appfolders.h"
#include "kernel/interface/interface_dialog.h"
#include "kernel/interface/interface_vorlcore.h"
#include "prefs/translation/translation.h"
#include "views/windows/jwind.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/alert.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dialog.h"
#include "vorl/fileformat.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr uint32_t kDeviceType = 0x6b767864;  // 'kvxd'
constexpr uint32_t kSaveKey = 0x76736176;     // 'vsav'
constexpr long kMaxTypes = 128;

bool has(object *owner, symbol *s) { return owner && zgetfn(owner, s); }

// Sends a message without arguments and takes the answer as yes or no: null means either that the
// owner has no such method or that it answered 0.
void *ask(object *owner, const char *message)
{
    symbol *s = gensym(message);
    return has(owner, s) ? object_method(owner, s) : nullptr;
}

bool empty(symbol *s) { return !s || s == _common_symbols->s_empty || !s->name[0]; }

long cancel(_jwind *x)
{
    static symbol *const close_canceled = gensym("close_canceled");
    if (has(x->owner, close_canceled))
        object_method(x->owner, close_canceled);
    return -1;
}

// The name the question gives the document: its file name, else its name, file title or title.
const char *document_name(object *owner)
{
    for (const char *attr : {"filename", "name", "filetitle", "title"})
        if (symbol *s = object_attr_getsym(owner, gensym(attr)); !empty(s))
            return s->name;
    return "";
}

object *shown_patcher(object *owner) { return owner ? object_attr_getobj(owner, _common_symbols->s_patcher) : nullptr; }

// Whether the patcher is the given one or lies inside it.
bool inside(object *patcher, object *outer)
{
    // Starts at the patcher itself, so a patcher counts as inside itself, and climbs the whole
    // chain of parents.
    for (object *p = patcher; p; p = jpatcher_get_parentpatcher(p))
        if (p == outer)
            return true;
    return false;
}

// Closes the dirty windows showing patchers inside this window's: -1 when one stays open.
long close_dirty_inner(_jwind *x)
{
    object *outer = shown_patcher(x->owner);
    if (!outer)
        return 0;
    for (_jwind *w : window_objects()) {
        // A clean window is skipped, but not what lies in it: with C in B in A and only C dirty,
        // closing A passes over B and still reaches C, whose chain of parents leads to A.
        if (w == x || !w->owner || !object_attr_getlong(w->owner, _common_symbols->s_dirty))
            continue;
        // jwind_close asks that window's own question and goes through its inner windows in turn.
        // A window it only hides returns 0 and counts as done.
        if (inside(shown_patcher(w->owner), outer) && jwind_close(w) == -1)
            return -1;
    }
    return 0;
}

// What jwind_close does next: Cancel stops and tells the owner, SaveFailed stops without telling
// it, Close goes on to the inner windows, CloseNow closes without visiting them.
enum class Asked { Cancel, SaveFailed, Close, CloseNow };

// The question about unsaved changes, the owner's own answer first.
Asked ask_to_save(_jwind *x)
{
    static symbol *const okclose = gensym("okclose");
    if (x->component)
        x->component->toFront(true);
    char question[1024];
    // The translated text serves as the format, so it must keep its single %s; a question over
    // 1023 characters is cut.
    std::snprintf(question, sizeof question, str_tr("Save changes to %s before closing?"), document_name(x->owner));
    if (has(x->owner, okclose)) {
        // An owner that leaves answer at 0, or gives a value not listed below, gets the standard
        // question next.
        short answer = 0;
        object_method(x->owner, okclose, question, &answer);
        if (answer == 4)
            return Asked::Cancel;
        if (answer == 3)
            return Asked::CloseNow;
        if (answer == 2) {
            object_attr_setlong(x->owner, _common_symbols->s_dirty, 0);
            return Asked::CloseNow;
        }
    }
    switch (wind_advise(&x->ob, "%s", question)) {
    case 3:
        return Asked::Cancel;
    case 2:
        object_attr_setlong(x->owner, _common_symbols->s_dirty, 0);
        return Asked::Close;
    case 1:
        // Cancelling the save dialog makes jwind_save return -1, so the window stays open rather
        // than losing the changes.
        return jwind_save(x) == 0 ? Asked::Close : Asked::SaveFailed;
    default:
        return Asked::Close;
    }
}

object *current_project() { return vorlcore_event_getproject(nullptr); }

bool readonly_device(object *project)
{
    return project && ask(project, "isdevice") && object_attr_getlong(project, gensym("readonly")) != 0;
}

// The owner's answer to "rawsave" when it saved by itself.
bool saved_by_owner(_jwind *x, long *result)
{
    // The owner answers twice: through handled, whether it took the save over, and through its
    // return value, how that went. While handled stays 0, result is untouched and the ordinary
    // save goes on.
    static symbol *const rawsave = gensym("rawsave");
    if (!has(x->owner, rawsave))
        return false;
    long handled = 0;
    const long answer = reinterpret_cast<long>(object_method(x->owner, rawsave, &handled));
    if (!handled)
        return false;
    *result = answer;
    return true;
}

// The folder and name of the document's file; false when save as must ask for them.
bool file_to_save(_jwind *x, object *project, char *name, short *folder, long *from_savepath)
{
    // filepath comes first; savefilepath is used only when it is empty, and from_savepath carries
    // that choice to the owner's saveto.
    symbol *file = object_attr_getsym(x->owner, gensym("filepath"));
    *from_savepath = 0;
    if (empty(file)) {
        file = object_attr_getsym(x->owner, gensym("savefilepath"));
        *from_savepath = 1;
    }
    if (empty(file))
        return false;
    // Text that path_frompathname rejects is tried as a file under the project's pluginvol. With
    // no project the volume is 0 and save as has to ask.
    if (path_frompathname(file->name, folder, name) != 0) {
        const short volume = project ? static_cast<short>(object_attr_getlong(project, gensym("pluginvol"))) : 0;
        std::snprintf(name, VORL_PATH_CHARS, "%s", file->name);
        if (!volume || path_resolvefile(name, volume, folder) != 0)
            return false;
    }
    if (path_inpath(*folder, path_examplesfolder())) {
        object_warn(nullptr, "Please save Examples to a new location");
        return false;
    }
    return name[0] != 0;
}

// The types the document can be saved as, and the extension it takes by default.
struct SaveTypes {
    // The owner supplies the type list and the destructor frees it, so pass this by reference: a
    // copy would free the same list twice.
    uint32_t deftype = 0;
    uint32_t *types = nullptr;
    long count = 0;
    char defext[64] = {};
    ~SaveTypes() { sysmem_freeptr(types); }
};

void read_types(object *owner, SaveTypes &t)
{
    static symbol *const getdeftype = gensym("getdeftype");
    static symbol *const gettypelist = gensym("gettypelist");
    static symbol *const getdefext = gensym("getdefext");
    if (has(owner, getdeftype))
        object_method(owner, getdeftype, &t.deftype);
    if (has(owner, gettypelist))
        object_method(owner, gettypelist, &t.count, &t.types);
    // Only the buffer is passed, not its size: the owner has to keep the extension within 63
    // characters and the terminator.
    if (has(owner, getdefext))
        object_method(owner, getdefext, t.defext);
    t.count = std::min(t.count, kMaxTypes);
}

// The name the save dialog proposes, and the folder it opens in (0: the one it remembers).
void proposal(object *owner, const SaveTypes &t, char *name, short *folder)
{
    symbol *file = object_attr_getsym(owner, gensym("filepath"));
    char filename[VORL_PATH_CHARS] = {};
    short path = 0;
    // The folder is kept even when the path yields no file name; the name is then taken from the
    // attributes below. An examples folder is replaced with the user's own.
    if (!empty(file) && path_frompathname(file->name, &path, filename) == 0) {
        *folder = path_inpath(path, path_examplesfolder()) ? path_uservorlfolder() : path;
        if (filename[0]) {
            std::snprintf(name, VORL_PATH_CHARS, "%s", filename);
            return;
        }
    }
    symbol *given = object_attr_getsym(owner, gensym("filename"));
    if (empty(given))
        given = object_attr_getsym(owner, _common_symbols->s_name);
    if (empty(given)) {
        std::snprintf(name, VORL_PATH_CHARS, "Untitled%s", t.defext);
        return;
    }
    char suffix[64] = {};
    // The default extension is added only when no suffix was found for the listed types, so a name
    // that already carries one doesn't get a second.
    fileformat_typesuffix(given->name, suffix, t.types, t.count);
    std::snprintf(name, VORL_PATH_CHARS, "%s%s", given->name, suffix[0] ? "" : t.defext);
}

}  // namespace

long jwind_close(_jwind *x)
{
    static symbol *const hidewindow = gensym("hidewindow");
    if (!x->owner)
        return -1;
    const bool override_refs = ask(x->owner, "refcountoverride") != nullptr;
    if (x->component && x->component->isCurrentlyBlockedByAnotherModalComponent()) {
        wind_clearnocancel();
        if (juce::Component *modal = juce::Component::getCurrentlyModalComponent())
            modal->inputAttemptWhenModal();
        return cancel(x);
    }
    // While references remain the window is hidden, not closed, and the answer is 0 with no
    // question about unsaved changes. An owner answering refcountoverride skips this.
    if (!override_refs && x->refcount > 0) {
        if (has(x->owner, hidewindow))
            object_method(x->owner, hidewindow);
        else if (x->component)
            x->component->makeInvisible();
        wind_clearnocancel();
        return 0;
    }
    if (ask(x->owner, "forbidclose")) {
        wind_clearnocancel();
        return cancel(x);
    }
    bool visit_inner = true;
    if (object_attr_getlong(x->owner, _common_symbols->s_dirty)) {
        switch (ask_to_save(x)) {
        case Asked::Cancel:
            wind_clearnocancel();
            return cancel(x);
        case Asked::SaveFailed:
            return -1;
        case Asked::CloseNow:
            visit_inner = false;
            break;
        case Asked::Close:
            break;
        }
    }
    // This window's own question comes first; an inner window that stays open then keeps this one
    // open too.
    if (visit_inner && close_dirty_inner(x) == -1)
        return -1;
    object_method(x->owner, _common_symbols->s_close);
    wind_clearnocancel();
    return 0;
}

long jwind_save(_jwind *x)
{
    if (!x->owner)
        return -1;
    object *project = current_project();
    long result = 0;
    if (saved_by_owner(x, &result))
        return result;
    char name[VORL_PATH_CHARS] = {};
    short folder = 0;
    long from_savepath = 0;
    if (readonly_device(project) || !file_to_save(x, project, name, &folder, &from_savepath))
        return jwind_saveas(x);
    // A null answer means saved; any other leads to the save dialog. The short folder is widened
    // to long first, to travel as a pointer-sized argument.
    if (object_method(x->owner, gensym("saveto"), name, reinterpret_cast<void *>(static_cast<long>(folder)),
                      reinterpret_cast<void *>(from_savepath)) == nullptr)
        return 0;
    return jwind_saveas(x);
}

long jwind_saveas(_jwind *x)
{
    if (!x->owner)
        return -1;
    SaveTypes t;
    read_types(x->owner, t);
    interface_dialog_setkey(t.deftype == kDeviceType ? kDeviceType : kSaveKey);
    char name[VORL_PATH_CHARS] = {};
    short folder = 0;
    proposal(x->owner, t, name, &folder);
    // The dialog starts in the document's folder (the preference to follow it allowing), else in the
    // one it remembers.
    if (folder)
        saveasdialog_pathset(folder, 0);
    // The proposed folder has only set where the dialog starts; from here on the variable receives
    // the one chosen.
    folder = 0;
    uint32_t type = t.deftype;
    if (interface_saveasdialog_extended(name, &folder, &type, t.types, static_cast<short>(t.count)) != 0)
        return -1;
    // The owner's answer is passed up as it is, and ask_to_save takes 0 as saved.
    return reinterpret_cast<long>(
        object_method(x->owner, gensym("saveto"), name, reinterpret_cast<void *>(static_cast<long>(folder))));
}

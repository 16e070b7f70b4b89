// project_class.cpp: the class "project": making a project (refusing unsuitable folders and missing
// names), freeing it, and the notifications it hears.
#include "project/object/project_class.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "files/path/pathcache.h"
#include "kernel/base/method_cast.h"
#include "kernel/charset/charset.h"
#include "platform/folders.h"
#include "project/core/project.h"
#include "project/core/project_calls.h"
#include "project/core/project_folders.h"
#include "project/file/project_file.h"
#include "project/file/project_openactions.h"
#include "project/items/project_items.h"
#include "project/items/project_window.h"
#include "project/object/project_messages.h"
#include "project/organize/project_organize.h"
#include "project/searchpath/project_searchpath.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Set once, by project_class. project_new reads it directly and so calls project_class first.
vorlclass *s_project_class = nullptr;

using vorl::project::sym;

// The folder's native full name, or "" when it has none.
std::string native_name(short folder)
{
    // A folder without a native name gives an empty string, which project_new passes on to the
    // location test as it is.
    char text[VORL_PATH_CHARS] = "";
    return path_toabsolutesystempath(folder, "", text) == VORL_ERR_NONE ? std::string(text) : std::string();
}

void warn_nameless() { object_warn(nullptr, "a project without a name is like a day without sunshine. fatal."); }

void project_update_run(t_project *x)
{
    static symbol *const refresh = _common_symbols->s_refresh;
    // Run later from the x->update qelem, by which time the window and its view box may be gone.
    if (x->viewbox)
        object_method(x->viewbox, refresh);
}

void project_defer_free(t_project *x, symbol *, short, atom *) { object_free(x); }

// Called from project_notify, while another object is still telling the project something. Freeing
// the project there would take it away under the running call, so the free is put off with
// defer_low, and it is not asked for while patchers of the project are open.
void project_finish_free_check(t_project *x)
{
    if (x->openitems <= 0)
        defer_low(x, vorl::as_method(project_defer_free), nullptr, 0, nullptr);
}

void project_free(t_project *x)
{
    // Set before anything else: project_watch_dataspec_forfile does nothing once the project is
    // being freed, so the steps below cannot bring back the watchers removed next.
    x->freeing = 1;
    project_filewatchers_free(x);
    project_openlist_remove(x);
    if (x->openactions)
        sysmem_freehandle(x->openactions);
    x->openactions = nullptr;
    // Detached, the window's view is no longer heard of when it goes: the window's own "free", which
    // follows, must not read it.
    if (x->windowview)
        object_detach_byptr(&x->ob, std::exchange(x->windowview, nullptr));
    if (x->window)
        object_free(x->window);
    if (x->searchpatheditor) {
        // Detached first, so that the editor's closing is not heard and project_notify does not
        // rebuild the path cache of a half-freed project.
        object_detach_byptr(&x->ob, x->searchpatheditor);
        object_free(x->searchpatheditor);
    }
    if (x->items)
        project_items_clear(x);
    delete x->items;
    x->items = nullptr;
    project_pathcache_free(x);
    // The vector holds bare pointers, and deleting it would not free the entries, so they are
    // cleared while it still exists.
    project_searchpath_clear(x);
    project_searchpath_forget(x);
    project_devmarker_forget(x);
    delete x->searchpath;
    x->searchpath = nullptr;
    delete x->registered;
    x->registered = nullptr;
    // The qelem must go before the project's memory does, or a refresh still waiting would run on
    // a freed project.
    if (x->update)
        qelem_free(x->update);
    x->update = nullptr;
}

// The constructor the class is registered with: the folder arrives as a long and is narrowed to
// the short that project_new takes.
void *project_new_direct(symbol *name, long folder, long flags)
{
    return project_new(name, static_cast<short>(folder), flags);
}

// Heard from attached objects: the search path editor closing, objects going away, the window's view
// resized.
void project_notify(t_project *x, symbol *, symbol *message, object *sender, void *data)
{
    static symbol *const wclose = _common_symbols->s_wclose;
    static symbol *const freed = _common_symbols->s_free;
    if (message == wclose && sender == x->searchpatheditor) {
        // Edits in the search path editor only mark the path as changed; the cache is rebuilt
        // once, when the editor closes, and not at all if nothing was edited.
        if (x->searchpathchanged) {
            project_pathcache_rebuild(x);
            x->searchpathchanged = 0;
        }
        return;
    }
    if (message == freed) {
        object_detach_byptr(&x->ob, sender);
        if (sender == x->window) {
            // The view is still attached when the user closes the window, so its last rectangle is
            // kept for the project. When project_free is what frees the window, windowview is
            // already null and this is skipped.
            if (x->windowview) {
                double rect[4] = {};
                if (object_attr_getdouble_array(x->windowview, _common_symbols->s_rect, 4, rect) == 4)
                    x->viewrect = {rect[0], rect[1], rect[2], rect[3]};
                object_detach_byptr(&x->ob, x->windowview);
            }
            x->window = x->viewbox = x->detailsbox = x->separatorbox = x->windowview = nullptr;
            // With its window gone the project lives on only while openitems is above 0.
            project_finish_free_check(x);
            return;
        }
        if (!ispatcher(sender)) {
            if (sender == x->windowview)
                x->windowview = nullptr;
            return;
        }
        // A patcher that project_item_closed does not claim changes nothing further.
        if (!project_item_closed(x, sender))
            return;
        // While the window is there it keeps the project alive, even after the last patcher
        // closes; without it, that closing is what lets the project be freed.
        if (!x->window)
            project_finish_free_check(x);
        return;
    }
    // The window's view resized: the view box and the details pane follow.
    if (message == _common_symbols->s_attr_modified && sender == x->windowview && x->window && data &&
        attr_getname(static_cast<_attr *>(data)) == _common_symbols->s_rect)
        project_window_layout(x);
}

}  // namespace

// Safe to call repeatedly: the class is built and registered on the first call, and later calls
// answer the same one. The methods and attributes are added before class_register.
vorlclass *project_class()
{
    if (!s_project_class) {
        vorlclass *c = class_new("project", vorl::as_method(project_new_direct), vorl::as_method(project_free),
                                 sizeof(t_project), nullptr, AT_DIRECT, 0);
        class_obexoffset_set(c, offsetof(t_project, obex));
        project_addmethod(c, vorl::as_method(project_notify), "notify");
        project_messages_register(c);
        class_register(_common_symbols->s_nobox, c);
        s_project_class = c;
    }
    return s_project_class;
}

void project_init() { project_class(); }

t_project *project_new(symbol *name, short folder, long flags)
{
    project_class();
    // Neither 0 nor kProjectNoFolder is a place to test. They part ways further down: 0 still gets
    // its own search path entry and project_initload, kProjectNoFolder gets neither. The refusals
    // come before object_alloc, so there is nothing to undo.
    if (folder != 0 && folder != kProjectNoFolder) {
        char pathname[VORL_PATH_CHARS] = "";
        if (path_topathname(folder, "", pathname) != VORL_ERR_NONE)
            return nullptr;
        if (project_unsuitable_location(native_name(folder))) {
            const char *title = name ? name->name : "";
            error("The project '%s' appears to have been moved to an inappropriate location (%s).", title, pathname);
            error("Please put the %s.vorlproj file back in its original enclosing folder and try again.", title);
            return nullptr;
        }
    }
    if (!name || !name->name[0]) {
        warn_nameless();
        return nullptr;
    }
    auto *x = static_cast<t_project *>(object_alloc(s_project_class));
    if (!x)
        return nullptr;
    // Makes this project the one of the current event, so that files looked up while it loads are
    // searched for through it. It must be paired with eventcontext_end, so a return added in
    // between would have to end it too.
    eventcontext_begin(0, 0, 0, x);
    x->folder = folder;
    x->untrusted = OpenActionsTrust::active() ? 1 : 0;
    x->items = new project_items;
    char *composed = nullptr;
    // The given name is kept when the conversion fails. The symbol is made before the converted
    // buffer is freed.
    if (vorlstring_conform(name->name, static_cast<long>(std::strlen(name->name)), &composed, nullptr) && composed) {
        name = gensym(composed);
        sysmem_freeptr(composed);
    }
    x->name = name;
    // These starting values come before project_initload, so that what the project file says can
    // replace them.
    x->preferlocal = x->autoorganize = x->savedautoorganize = x->showdependencies = 1;
    x->noautoopen = (flags & PROJECT_FLAG_NOAUTOOPEN) ? 1 : 0;
    x->noregister = (flags & PROJECT_FLAG_NOREGISTER) ? 1 : 0;
    x->viewrect = {0, 0, 300, 500};
    x->browsertext = _common_symbols->s_empty;
    x->devpath = sym(".");
    systime_datetime(&x->created);
    x->modified = x->created;
    x->update = qelem_new(x, vorl::as_method(project_update_run));
    x->regname = object_register_unique(_common_symbols->s_nobox, symbol_unique(), &x->ob);
    // Both vectors must exist before project_searchpath_addself and the loading below;
    // project_free deletes them.
    x->searchpath = new std::vector<project_searchpath_entry *>;
    x->registered = new std::vector<short>;
    x->gathered = nullptr;
    x->devmarker = nullptr;
    x->devmarkerfolder = 0;
    if (folder != kProjectNoFolder) {
        project_searchpath_addself(x);
        project_initload(x);
    }
    // A project without a folder loads nothing and needs its cache made here; any other gets one
    // only if loading left none, which saves a second scan.
    if (folder == kProjectNoFolder || !x->pathcache)
        project_pathcache_rebuild(x);
    // Cleared last, because setting up the search path may have marked it changed; otherwise
    // closing the editor without an edit would rebuild the cache.
    x->searchpathchanged = 0;
    eventcontext_end();
    return x;
}

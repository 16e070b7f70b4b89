// workspace_doubles.cpp: the stand-in views, windows and quitting state of the workspace tests, the
// dirty state set through the editing history, and their fixture.
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/model/jpatcher.h"
#include "patcher/workspace/jpatcher_workspace.h"
#include "patcher/workspace/vorlworkspace.h"
#include "workspace_doubles.h"

#include <algorithm>
#include <cstddef>

#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

using vorl::as_method;

// Runs while statics are initialised, before a test brings up the patcher class, so that the class
// gets its workspace members when it is registered.
[[maybe_unused]] const bool hooks_registered = [] {
    register_class_registration_hook("jpatcher", jpatcher_register_workspace);
    return true;
}();

void *view_new(object *)
{
    // Looked up on the first call and kept. The class is registered by then, as this function is
    // reached by making an object of it.
    static vorlclass *const c = class_getifloaded(_common_symbols->s_nobox, gensym("patcherview"));
    auto *x = c ? static_cast<workspace_view *>(object_alloc(c)) : nullptr;
    if (x) {
        // A view starts as its own root; a test that needs a nested view overwrites this field.
        x->root = &x->ob;
        x->title = _common_symbols->s_empty;
    }
    return x;
}

void *getholder(workspace_view *x) { return x->holder; }

void make_view_class()
{
    // The one object argument is the patcher that add_view passes; view_new ignores it, and
    // add_view links the view to the patcher itself.
    vorlclass *c = class_new("patcherview", as_method(view_new), nullptr, sizeof(workspace_view), nullptr, AT_OBJECT, 0);
    // A count above 1 makes an array attribute: "rect" covers its four doubles as one attribute,
    // while the others are single values at their offset.
    const auto add = [c](const char *name, symbol *type, long offset, long count = 1) {
        void *attr = count > 1 ? attr_offset_array_new(name, type, count, 0, nullptr, nullptr, 0, offset)
                               : attr_offset_new(name, type, 0, nullptr, nullptr, offset);
        class_addattr(c, static_cast<object *>(attr));
    };
    add("visible", _common_symbols->s_char, offsetof(workspace_view, visible));
    add("locked", _common_symbols->s_char, offsetof(workspace_view, locked));
    add("presentation", _common_symbols->s_char, offsetof(workspace_view, presentation));
    add("rect", _common_symbols->s_float64, offsetof(workspace_view, rect), 4);
    add("title", _common_symbols->s_symbol, offsetof(workspace_view, title));
    add("rootpatcherview", _common_symbols->s_object, offsetof(workspace_view, root));
    class_addmethod(c, as_method(getholder), "getholder", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
}

// The answer goes into the caller's variable, not into a return value.
void allowsave(workspace_window *x, long *allow) { *allow = x->allow; }

std::vector<workspace_window *> &open_windows()
{
    // Built on first use, so it does not depend on the order in which statics are initialised.
    // add_view adds windows and window_free takes them out.
    static std::vector<workspace_window *> windows;
    return windows;
}

// Calls the function on each open window until it answers non-zero.
void iterate_windows(long (*fn)(object *, void *), void *arg)
{
    // The function must not open or free a window, since that would change the vector under the
    // loop.
    for (workspace_window *w : open_windows())
        if (fn(&w->ob, arg))
            return;
}

// Freeing a window takes it off the list, so later iterations and later tests never meet a dead
// pointer.
void window_free(workspace_window *x) { std::erase(open_windows(), x); }

vorlclass *window_class()
{
    // Made and registered once, when the first window is needed.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("jwind", nullptr, as_method(window_free), sizeof(workspace_window), nullptr, 0);
        class_addmethod(made, as_method(allowsave), "allowsavetovorlworkspace", AT_DIRECT, 0);
        class_addmethod(made, as_method(iterate_windows), "iterate", AT_DIRECT, 0);
        class_addattr(made, static_cast<object *>(attr_offset_new("filepath", _common_symbols->s_symbol, 0, nullptr,
                                                                  nullptr, offsetof(workspace_window, filepath))));
        class_addattr(made, static_cast<object *>(attr_offset_new("patcher", _common_symbols->s_object, 0, nullptr,
                                                                  nullptr, offsetof(workspace_window, patcher))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

struct global_double {
    object ob;
    char quitting;
};

global_double *global()
{
    // One object serves the whole run: it is made on first use and never freed, and tests merely
    // bind and unbind it.
    static global_double *const g = [] {
        vorlclass *c = class_new("workspace_global", nullptr, nullptr, sizeof(global_double), nullptr, 0);
        class_addattr(c, static_cast<object *>(attr_offset_new("quitting", _common_symbols->s_char, 0, nullptr,
                                                               nullptr, offsetof(global_double, quitting))));
        class_register(_common_symbols->s_nobox, c);
        return static_cast<global_double *>(object_alloc(c));
    }();
    return g;
}

void free_views(_jpatcher *p)
{
    // Takes the first view each time, because unlinking shortens the list; a rising index would
    // skip every other view. The view is unlinked before it is freed, so the patcher never holds a
    // dead one.
    while (linklist_getsize(p->views) > 0) {
        auto *view = static_cast<object *>(linklist_getindex(p->views, 0));
        jpatcher_unlinkview(p, view);
        object_free(view);
    }
}

}  // namespace

// One step away from the history's current position is a change not yet saved.
void set_dirty(_jpatcher *p, bool dirty)
{
    // With a top serial number of 5, dirty saves 4, which differs from the current position, and
    // clean saves 5, which equals it.
    p->savedserialnumber = jpatchercontroller_topserialnumber(p->controller) - (dirty ? 1 : 0);
}

void set_quitting(bool quitting)
{
    // The flag is set before the object is bound, so a reader that finds it through "vorl" sees
    // the new state at once.
    global()->quitting = quitting ? 1 : 0;
    gensym("vorl")->thing = global();
}

void WorkspaceTest::SetUp()
{
    PatcherRun::SetUp();
    // The view class is registered once for the whole run, after the base fixture has been set up.
    static const bool views = [] {
        make_view_class();
        return true;
    }();
    (void)views;
    set_quitting(false);
}

// Patchers go first, with their views, while the windows those views name as holders still exist.
// The store is shut down while the object that shows it is still bound to "vorl", and the base
// fixture comes last.
void WorkspaceTest::TearDown()
{
    for (_jpatcher *p : patchers_) {
        free_views(p);
        object_free(p);
    }
    patchers_.clear();
    for (_dictionary *d : dicts_)
        object_free(d);
    dicts_.clear();
    for (object *w : windows_)
        object_free(w);
    windows_.clear();
    vorlworkspace_shutdown();
    gensym("vorl")->thing = nullptr;
    PatcherRun::TearDown();
}

_jpatcher *WorkspaceTest::keep(_jpatcher *p)
{
    // A patcher may be handed in twice, for instance when a restore returns one already known; a
    // second entry would free it twice. Null passes through unrecorded.
    if (p && std::find(patchers_.begin(), patchers_.end(), p) == patchers_.end())
        patchers_.push_back(p);
    return p;
}

_jpatcher *WorkspaceTest::untitled()
{
    return keep(reinterpret_cast<_jpatcher *>(
        object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr)));
}

std::string WorkspaceTest::native(const std::string &file) const { return (folder_.path() / file).string(); }

_jpatcher *WorkspaceTest::from_file(const std::string &file, const std::string &json)
{
    const std::string full = folder_.write(file, json);
    short path = 0;
    char name[VORL_PATH_CHARS] = {};
    // Splits the full path into the folder number and file name that fileload takes. A path that
    // cannot be resolved gives null, which the test has to check for.
    if (path_frompathname(full.c_str(), &path, name) != 0)
        return nullptr;
    return keep(reinterpret_cast<_jpatcher *>(fileload(name, path)));
}

_jpatcher *WorkspaceTest::from_text(const std::string &json)
{
    return keep(reinterpret_cast<_jpatcher *>(lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()))));
}

workspace_view *WorkspaceTest::add_view(_jpatcher *p, bool in_window)
{
    auto *view = static_cast<workspace_view *>(object_new(_common_symbols->s_nobox, gensym("patcherview"), p));
    if (!view)
        return nullptr;
    jpatcher_linkview(p, &view->ob);
    if (in_window) {
        auto *window = static_cast<workspace_window *>(object_alloc(window_class()));
        // Windows permit saving by default; a test that wants a refusal sets this to 0.
        window->allow = 1;
        window->patcher = &p->p_ob;
        char filepath[VORL_PATH_CHARS] = {};
        // Only a patcher with a folder and file name gets a path here; an untitled one or one made
        // from text leaves the window without it.
        if (p->vol != 0 && p->filename && path_topathname(static_cast<short>(p->vol), p->filename->name, filepath) == 0)
            window->filepath = gensym(filepath);
        // The window is recorded in three places: here for "iterate", in windows_ to be freed by
        // TearDown, and as the view's holder for "getholder".
        open_windows().push_back(window);
        windows_.push_back(&window->ob);
        view->holder = &window->ob;
    }
    return view;
}

_dictionary *WorkspaceTest::dict()
{
    // The vector owns the dictionary, so a test must not free what it gets from here.
    dicts_.push_back(dictionary_new());
    return dicts_.back();
}

}  // namespace vorl::test

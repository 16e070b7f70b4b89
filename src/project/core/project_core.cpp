// project_core.cpp: what the project layer asks of any project: its name and folder, whether it is a
// device project (its owner patcher holds a device, or a device file is being loaded), its update, the
// file records of its notifications, and the list of open standalone projects.
#include <cstring>
#include <string>
#include <vector>

#include "files/collective/xpcoll.h"
#include "platform/folders.h"
#include "project/core/project.h"
#include "project/core/project_calls.h"
#include "project/core/project_folders.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/hashtab.h"
#include "vorl/linklist.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"

namespace {

using vorl::project::sym;

constexpr int64_t kLoadingKind = 8;
constexpr int64_t kDeviceLoadVariant = 1027;

// The open standalone projects, bound by name so that other layers can find them.
_linklist *open_list()
{
    static symbol *const key = sym("##currently_open_projects##");
    return static_cast<_linklist *>(key->thing);
}

std::string without_slash(std::string text)
{
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// 1 when a is b or lies above it.
bool encloses(const std::string &a, const std::string &b)
{
    return a == b || (b.size() > a.size() && b.compare(0, a.size(), a) == 0 && (a == "/" || b[a.size()] == '/'));
}

// A project folder may not be the root, the home folder, one of the user's own folders (or a folder
// above one of them), nor a folder called "Desktop": a project there would take over everything in it.
}  // namespace

bool project_unsuitable_location(const std::string &folder)
{
    const std::string place = without_slash(folder);
    if (place.empty() || place == "/")
        return true;
    const std::string last = place.substr(place.rfind('/') + 1);
    if (last.empty() || last == "Desktop")
        return true;
    std::vector<std::string> owned = vorl::platform::user_folders();
    owned.push_back(vorl::platform::home_folder());
    for (const std::string &user_folder : owned)
        if (encloses(place, without_slash(user_folder)))
            return true;
    return false;
}

bool project_is(object *x) { return x && !object_isnogood(x) && object_classname(x) == sym("project"); }

void project_openlist_add(t_project *x)
{
    static symbol *const key = sym("##currently_open_projects##");
    _linklist *list = open_list();
    if (!list) {
        list = linklist_new();
        linklist_flags(list, HASHTAB_FLAG_NOT_OWNED);  // the list does not own the projects
        key->thing = reinterpret_cast<object *>(list);
    }
    if (linklist_objptr2index(list, x) < 0)
        linklist_append(list, x);
}

void project_openlist_remove(t_project *x)
{
    static symbol *const key = sym("##currently_open_projects##");
    _linklist *list = open_list();
    if (!list)
        return;
    linklist_chuckobject(list, x);
    if (linklist_getsize(list) == 0) {
        object_free(list);
        key->thing = nullptr;
    }
}

long project_openlist_count()
{
    _linklist *list = open_list();
    return list ? linklist_getsize(list) : 0;
}

t_project *project_openlist_get(long index)
{
    _linklist *list = open_list();
    return list ? static_cast<t_project *>(linklist_getindex(list, index)) : nullptr;
}

bool project_has_name(t_project *x) { return x && x->name && x->name->name[0]; }

void project_warn_invalidname(t_project *x, const char *where)
{
    object_warn(x ? &x->ob : nullptr, "project has invalid name (%s): what went wrong?", where);
}

bool project_has_path(t_project *x)
{
    if (!project_has_name(x)) {
        project_warn_invalidname(x, "project_has_path()");
        return false;
    }
    return x->folder != 0 && x->folder != kProjectNoFolder;
}

short project_getprojectpath(t_project *x) { return x ? project_getprojectfolder_impl(x, 1) : 0; }

short project_getprojectpath_default(t_project *x) { return x ? project_getprojectfolder_impl(x, 0) : 0; }

bool project_loading_device()
{
    for (const eventcontext *c = eventcontext_get(); c; c = c->previous)
        if (c->kind == kLoadingKind && c->variant == kDeviceLoadVariant)
            return true;
    return false;
}

object *project_get_device(t_project *x, char *flag)
{
    if (flag)
        *flag = 0;
    if (!x || !x->ownerpatcher)
        return nullptr;
    object *device = nullptr;
    if (object_obex_lookup(x->ownerpatcher, sym("##plugdevice##"), &device) == VORL_ERR_NONE && device &&
        object_classname(device) == sym("zarnowner"))
        return device;
    device = nullptr;
    _hashtab *obex = object_obex_get(x->ownerpatcher);
    if (obex && hashtab_lookup(obex, sym("##kvxd##"), &device) == VORL_ERR_NONE) {
        if (flag)
            *flag = 1;
        return device;
    }
    return nullptr;
}

long project_is_device(t_project *x)
{
    if (!x)
        return 0;
    char flag = 0;
    if (x->ownerpatcher && (project_get_device(x, &flag) || flag))
        return 1;
    return project_loading_device() ? 1 : 0;
}

long project_is_frozendevice(t_project *x, object **collective)
{
    if (collective)
        *collective = nullptr;
    // A patcher read from a collective lies on the collective's volume (a positive identifier).
    if (!x || !x->ownerpatcher || x->ownerpath <= 0 || !project_is_device(x))
        return 0;
    short vol = x->ownerpath;
    xpcoll *found = xpcoll_findopen(
        [](xpcoll *coll, void *wanted) -> long { return coll->vol == *static_cast<short *>(wanted); }, &vol);
    if (!found)
        return 0;
    if (collective)
        *collective = &found->ob;
    return 1;
}

long project_is_in_zarn(t_project *x)
{
    if (!x || !x->ownerpatcher)
        return 0;
    object *device = nullptr;
    if (object_obex_lookup(x->ownerpatcher, sym("##plugdevice##"), &device) != VORL_ERR_NONE || !device)
        return 0;
    symbol *cls = object_classname(device);
    return cls == sym("zarnowner") || cls == sym("kvz_device") ? 1 : 0;
}

void project_setupdate(t_project *x)
{
    if (x && x->update)
        qelem_set(x->update);
}

void project_copyname(char *out, const char *in)
{
    std::strncpy(out, in ? in : "", VORL_PATH_CHARS - 1);
    out[VORL_PATH_CHARS - 1] = '\0';
}

void project_notify_file(t_project *x, symbol *message, const char *name, short folder)
{
    // The file record: the name, a word that is 0, the folder.
    struct {
        char name[VORL_PATH_CHARS];
        long zero;
        short folder;
    } record{};
    std::strncpy(record.name, name ? name : "", VORL_PATH_CHARS - 1);
    record.folder = folder;
    object_notify(x, message, &record);
}

void project_addmethod(vorlclass *c, method fn, const char *name, long type)
{
    class_addmethod(c, fn, name, type, 0);
    project_undocumented(c, name);
}

void project_addmethods(vorlclass *c, std::initializer_list<project_message> messages)
{
    for (const project_message &m : messages)
        project_addmethod(c, m.fn, m.name);
}

void project_undocumented(vorlclass *c, const char *name)
{
    if (object *entry = class_getmethod_object(c, gensym(name)))
        object_addattr_parse(entry, "undocumented", _common_symbols->s_long, 0, "1");
}

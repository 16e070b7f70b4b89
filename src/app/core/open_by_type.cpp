// open_by_type.cpp: the document dispatchers. Loader failures are reported by the loaders; these add
// no message of their own.
#include "app/core/open_by_type.h"

#include <algorithm>
#include <cstring>

#include "app/core/recent_items.h"
#include "app/learning/lesson.h"
#include "files/collective/xpcoll.h"
#include "files/loader/dropload.h"
#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "kernel/nametab/nametab.h"
#include "objects/opened/opened.h"
#include "views/project/projectwindow.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dialog.h"
#include "vorl/external.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/project.h"
#include "vorl/symbol.h"
#include "vorl/systime.h"

namespace {

using vorl::fourcc;

// Type-list selectors: documents, externals, collectives, devices, snippets.
constexpr long documents = 0x1;
constexpr long externals = 0x2;
// 0x4D has the documents bit (0x1) but not the externals bit (0x2); 0x4F is the same value with
// 0x2 added. So externals can be dropped but are not offered in the open dialog.
constexpr long opened_from_menu = 0x4D;
constexpr long opened_by_drop = 0x4F;
// The dialog key of the File menu's open.
constexpr uint32_t menu_open_key = fourcc("mopn");

// Room for 32 types, of which the first count are valid. The member initialisers run before the
// constructor's body, although they stand below it, so they do not wipe what typelist_make fills
// in.
struct TypeList {
    explicit TypeList(long selector) { typelist_make(types, selector, &count); }
    bool holds(uint32_t type) const { return std::find(types, types + count, type) != types + count; }
    uint32_t types[32] = {};
    short count = 0;
};

bool is_collective(uint32_t type) { return type == fourcc("qj@c") || type == fourcc("vrlc"); }

// Takes a loader's answer unchecked: null, or a document without a "vis" method, is passed over.
void show(object *document)
{
    static symbol *const vis = gensym("vis");
    if (document && object_getmethod(document, vis))
        object_method(document, vis);
}

// Null until onecopy_init has run, which also uses it to tell that the class exists.
vorlclass *s_onecopy_class = nullptr;

// A project opened by the user shows its window unless it asks to stay hidden.
void open_project(const char *name, short path)
{
    // A project that failed to load is null and is skipped before its attribute is read.
    object *project = project_load(name, path);
    if (project && !object_attr_getlong(project, gensym("hideprojectwindow")))
        vorl::views::project::projectwindow_show(project);
}

}  // namespace

void menuload()
{
    const TypeList list(opened_from_menu);
    dialog_setkey(menu_open_key);
    char name[VORL_PATH_CHARS] = {};
    short path = 0;
    uint32_t chosen = 0;
    // Any answer but 0 leaves before a file is opened or remembered; name, path and chosen are
    // used only after a 0.
    if (open_dialog_impl(name, &path, &chosen, list.types, list.count) != 0)
        return;
    // The dialog's type picks the branch below, while the document loader and the recent-items
    // entry get the type found here, looked up against the same list.
    fileinfo info{};
    path_extendedfileinfo(name, path, &info, list.types, list.count, 1);
    if (chosen == fourcc("mLsn"))
        lesson_open(name, path, 1);
    else if (chosen == fourcc("mPrj"))
        open_project(name, path);
    else if (is_collective(chosen))
        xpcoll_open(name, path, chosen, 1, 0, nullptr);
    else
        show(fileload_type(name, path, info.type));
    recent_add(name, path, info.type, 0);
}

// The first type only selects the branch; loadtype reaches the document loader alone, so the two
// may differ.
object *menuload_doload(const char *name, short path, uint32_t type, uint32_t loadtype)
{
    if (type == fourcc("mLsn")) {
        lesson_open(name, path, 1);
        return nullptr;
    }
    if (type == fourcc("mPrj")) {
        open_project(name, path);
        return nullptr;
    }
    if (is_collective(type)) {
        xpcoll_open(name, path, type, 1, 0, nullptr);
        return nullptr;
    }
    return fileload_type(name, path, loadtype);
}

long dropload(const char *name, short path)
{
    // Held by its scope: it lives until dropload_do has returned, so the whole dispatch runs
    // inside it, on each of its return paths.
    const vorl::loader::DropLoad drop;
    return dropload_do(name, path);
}

long dropload_do(const char *name, short path)
{
    const TypeList list(opened_by_drop);
    const TypeList external_list(externals);
    fileinfo info{};
    // Without file information there is no type to dispatch on, so the answer is 0 and nothing has
    // been opened.
    if (path_extendedfileinfo(name, path, &info, list.types, list.count, 1) != VORL_ERR_NONE)
        return 0;
    const uint32_t type = info.type;
    if (is_collective(type)) {
        // Done before the collective opens, and only on this path: the menu and recent-items
        // routes leave the default folder alone and pass no arguments.
        path_setdefault(path, 0);
        atom arguments[10];
        crosshatch(arguments);
        xpcoll_open(name, path, type, 1, 10, arguments);
        recent_add(name, path, type, 0);
        return 1;
    }
    // The class name is derived from the file's name and handed to the loader. Externals are not
    // added to the recent items.
    if (external_list.holds(type)) {
        symbol *class_name = nullptr;
        nametab_objectname(name, &class_name);
        external_load(name, path, class_name);
        return 1;
    }
    if (type == fourcc("mPrj")) {
        open_project(name, path);
        recent_add(name, path, type, 0);
        return 1;
    }
    if (type == fourcc("JSON") || type == fourcc("TEXT") || type == fourcc("kvxd") || type == fourcc("vSnp") ||
        type == fourcc("vrlb")) {
        // Only a document that loaded is shown and remembered; otherwise the file is offered to
        // the open handlers. The answer is 1 in both cases.
        if (object *document = fileload_unique(name, path, type, 1)) {
            show(document);
            recent_add(name, path, type, 0);
        } else {
            opened_load(name, path, type);
        }
        return 1;
    }
    if (type == fourcc("mLsn"))
        lesson_open(name, path, 1);
    opened_load(name, path, type);
    return 0;
}

void dropload_markready() {}

object *onecopy_fileload(const char *name, short path)
{
    object *document = fileload_unique(name, path, 0, 1);
    show(document);
    return document;
}

long recent_openfile(const char *name, short path, uint32_t type)
{
    // The codes are tested first, then the name: "intro.vorllesson" recorded as 'TEXT' opens as a
    // lesson, not as a text document. With type 0 nothing is opened, whatever the name.
    if (type == fourcc("mLsn"))
        lesson_open(name, path, 1);
    else if (type == fourcc("mPrj"))
        open_project(name, path);
    else if (type == fourcc("mZip"))
        project_unpack(name, path);
    else if (is_collective(type))
        xpcoll_open(name, path, type, 1, 0, nullptr);
    else if (type != 0 && name && std::strstr(name, ".vorllesson"))
        lesson_open(name, path, 1);
    else if (type != 0)
        show(fileload(name, path));
    // The same on every branch, so it does not tell whether the file opened.
    return static_cast<long>(systime_seconds_local());
}

void onecopy_init()
{
    // Makes repeated calls harmless; onecopy_new relies on this and calls it each time, so the
    // class exists before the first object is allocated.
    if (s_onecopy_class)
        return;
    using vorl::as_method;
    s_onecopy_class = class_new("onecopy", as_method(onecopy_new), as_method(onecopy_free), sizeof(object), nullptr, 0);
    class_register(_common_symbols->s_box, s_onecopy_class);
}

void *onecopy_new()
{
    onecopy_init();
    return object_alloc(s_onecopy_class);
}

// The class is allocated with the bare object's size, so there are no fields of its own to
// release.
void onecopy_free(object *) {}

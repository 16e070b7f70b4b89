// project_newfile.cpp: new files made in a project.
#include "project/organize/project_newfile.h"

#include <string>

#include "files/filetypes/filetypes.h"
#include "kernel/base/fourcc.h"
#include "project/core/project.h"
#include "project/items/project_add.h"
#include "project/items/project_items.h"
#include "project/organize/project_organize.h"
#include "project/searchpath/project_searchpath.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dialog.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysfile.h"

namespace {

constexpr long kQuestionWithCancel = 20;  // the question dialog's Yes, No and Cancel

// Files of these two kinds are saved as patcher documents and their first view is unlocked after
// opening; files of other kinds start out empty.
bool is_patcher_kind(symbol *kind) { return kind == gensym("patcher") || kind == gensym("helpfile"); }

// A new patcher document under the name in the folder: the template, else an empty patcher.
bool save_patcher(object *templatepatcher, const char *name, short folder)
{
    object *patcher = templatepatcher;
    // Without a template a temporary patcher is built here. That one is freed again after saving,
    // while a template passed in stays with the caller.
    if (!patcher)
        patcher = object_new_typed(_common_symbols->s_nobox, gensym("jpatcher"), 0, nullptr);
    if (!patcher)
        return false;
    object_method(patcher, gensym("saveto"), nullptr, gensym(name),
                  reinterpret_cast<void *>(static_cast<intptr_t>(folder)), nullptr);
    if (!templatepatcher)
        object_free(patcher);
    // Success is judged by the file being there afterwards, since the result of "saveto" is not
    // looked at.
    return path_exists(folder, name) != 0;
}

bool make_empty(const char *name, short folder, uint32_t type)
{
    sysfile_handle file = nullptr;
    // When creating fails, a file of that name that can be opened for writing is taken over
    // instead.
    if (path_createsysfile(name, folder, type, &file) != VORL_ERR_NONE &&
        path_opensysfile(name, folder, &file, WRITE_PERM) != VORL_ERR_NONE)
        return false;
    // Cutting to length 0 is what empties a file that was taken over, so it decides the result.
    // The handle is closed whether or not it worked.
    const bool emptied = sysfile_seteof(file, 0) == VORL_ERR_NONE;
    sysfile_close(file);
    return emptied;
}

}  // namespace

long project_add_newfile_at(t_project *x, const char *name, short folder, uint32_t type, object *templatepatcher)
{
    symbol *kind = nullptr;
    // A name whose kind is not recognised counts as "file", so the category lookup below gets a
    // usable symbol.
    if (filekind_getname_fromfilename(name, type, &kind) != VORL_ERR_NONE || !kind)
        kind = gensym("file");
    // Only a file aimed at the project folder's top is redirected. A category without a folder (0)
    // leaves it at the top, and a subfolder the caller chose is kept.
    if (folder == project_getprojectpath(x))
        if (const short into = project_getpathforcategory(x, project_category_forkind(kind)))
            folder = into;
    const bool made =
        is_patcher_kind(kind) ? save_patcher(templatepatcher, name, folder) : make_empty(name, folder, type);
    if (!made) {
        object_error(&x->ob, "could not create file %s", name);
        return -1;
    }
    // The cache is told first. When there is none yet this builds one, and project_organize_setup
    // below does nothing without a cache.
    project_pathcache_addfile(x, name, folder);
    project_item *item = nullptr;
    // The file stays on disk when it does not become an item; 0 tells the caller that it was made
    // but not added.
    if (!project_add_file(x, name, folder, nullptr, &item) || !item)
        return 0;
    // Organising comes before opening because an unforced organise returns at once while
    // x->openitems is above zero.
    project_organize_setup(x, 0);
    project_item_open(x, item, 1);
    if (is_patcher_kind(kind) && item->openpatcher)
        if (object *view = object_attr_getobj(item->openpatcher, gensym("firstview")))
            object_attr_setlong(view, gensym("locked"), 0);
    project_setupdate(x);
    return 1;
}

void project_do_add_newfile(t_project *x, const project_category *c, object *templatepatcher)
{
    short folder = 0;
    if (project_has_path(x))
        folder = c ? project_getpathforcategory(x, c) : project_getprojectpath(x);
    char name[VORL_PATH_CHARS];
    project_copyname(name, "New File.vorlpat");
    const uint32_t types[] = {vorl::fourcc("TEXT"), vorl::fourcc("JSON")};
    for (;;) {
        // The dialog may change the type, so each round starts again from the first one. The name
        // and folder keep the user's last choice.
        uint32_t type = types[0];
        dialog_setkey(vorl::fourcc("pspj"));
        if (saveasdialog_extended(name, &folder, &type, types, 2) != 0)
            return;
        symbol *kind = nullptr;
        if (filekind_getname_fromfilename(name, type, &kind) != VORL_ERR_NONE || !kind)
            kind = gensym("file");
        // This is the same redirection as in project_add_newfile_at, done early so that the
        // overwrite question is about the place where the file will land. The folder itself is
        // left alone, so after a No the dialog starts from the user's choice and not from the
        // category's folder.
        short target = folder;
        if (target == project_getprojectpath(x))
            if (const short into = project_getpathforcategory(x, project_category_forkind(kind)))
                target = into;
        if (path_exists(target, name)) {
            const project_category *category = project_category_forkind(kind);
            const std::string question =
                std::string("File exists for category '") + (category ? category->name->name : "unknown") + "'.";
            const long answer =
                jdialog_showtext(question.c_str(), "Would you like to overwrite?", kQuestionWithCancel, nullptr);
            if (answer == 2)
                continue;  // No: choose again
            if (answer != 1)
                return;
        }
        project_add_newfile_at(x, name, target, type, templatepatcher);
        return;
    }
}

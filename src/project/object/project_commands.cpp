// project_commands.cpp: the commands of a project for its menus and toolbar, each with the enabler the
// command system asks first (answered again by "updatecommand"): revealing and inspecting the project,
// its search path editor and open actions, reloading, duplicating, and the switches of its view.
#include <cstring>
#include <string>

#include "files/filedialog/filedialog.h"
#include "files/interface/interface_jed.h"
#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "patcher/prototypes/jpatcher_templates.h"
#include "project/core/project.h"
#include "project/core/project_calls.h"
#include "project/file/project_file.h"
#include "project/items/project_add.h"
#include "project/items/project_items.h"
#include "project/items/project_window.h"
#include "project/object/project_messages.h"
#include "project/organize/project_archive.h"
#include "project/organize/project_consolidate.h"
#include "project/organize/project_export.h"
#include "project/organize/project_newfile.h"
#include "vorl/attribute.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/dialog.h"
#include "vorl/linklist.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/preferences.h"
#include "vorl/symbol.h"
#include "vorl/sysfile.h"

namespace {

using vorl::as_method;

using vorl::project::sym;

// Enablers take the project and the command's name and answer 1 or 0. This one serves the commands
// that need nothing of the project beforehand.
long always(t_project *, symbol *) { return 1; }
// Enabler for the commands that work on the project's folder or file, which can do nothing until
// the project has a path.
long with_path(t_project *x, symbol *) { return project_has_path(x) ? 1 : 0; }

// Stores a command's answer for a caller that wants it. The result atom may be null, as when the
// export below is called directly, so commands go through here and not straight to atom_setlong.
void set_result(atom *result, long value)
{
    if (result)
        atom_setlong(result, value);
}

// Reveals the folder through a short-lived "workspace" object that lives only for this one
// message. If the object cannot be made, the command quietly does nothing.
long cmd_showprojectfolder(t_project *x, symbol *, long, atom *, atom *)
{
    object *workspace = object_new_typed(_common_symbols->s_nobox, sym("workspace"), 0, nullptr);
    if (!workspace)
        return 0;
    // The folder id travels as an untyped message argument, so it is widened to pointer size
    // first. The empty name goes with it because the message takes a folder and a name, and here
    // the folder itself is meant.
    object_method(workspace, sym("revealinfinder"),
                  reinterpret_cast<void *>(static_cast<intptr_t>(project_getprojectpath(x))), const_cast<char *>(""));
    object_free(workspace);
    return 0;
}

// The inspector is given the project as its only argument. The pointer to it is not kept, so
// asking again makes another request for an inspector instead of reusing a stored one.
long cmd_showprojectinspector(t_project *x, symbol *, long, atom *, atom *)
{
    atom av;
    atom_setobj(&av, &x->ob);
    object_new_typed(_common_symbols->s_nobox, sym("singleinspector"), 1, &av);
    return 0;
}

// One editor per project, remembered in searchpatheditor. The first call makes it and switches on
// its collective column; later calls find the pointer set and only attach, title and show it
// again. Whatever ends the editor must clear that field, or the next call would use a dead object.
long cmd_projectsearchpaths(t_project *x, symbol *, long, atom *, atom *)
{
    if (!x->searchpatheditor) {
        atom av;
        atom_setobj(&av, &x->ob);
        x->searchpatheditor = object_new_typed(_common_symbols->s_nobox, sym("filepreferences"), 1, &av);
        // A failed creation leaves the field null, so the next call simply tries again.
        if (!x->searchpatheditor)
            return 0;
        object_attr_setlong(x->searchpatheditor, sym("showincludeincollective"), 1);
    }
    object_attach_byptr_register(&x->ob, x->searchpatheditor, _common_symbols->s_nobox);
    object_attr_setsym(x->searchpatheditor, sym("title"), gensym(str_tr("Project Search Paths")));
    object_method(x->searchpatheditor, _common_symbols->s_vis);
    return 0;
}

// Opens the project's openactions.txt in the text editor, making an empty one first when there is
// none. The path is tested here as well as in the enabler, because the file must never be created
// in folder 0.
long cmd_showopenactions(t_project *x, symbol *, long, atom *, atom *)
{
    const short folder = project_getprojectpath(x);
    if (!project_has_path(x) || !folder)
        return 0;
    // Creation is tried only when the file is missing, so the contents of an existing one are left
    // alone. The new file is closed at once, before the editor opens it by name.
    if (!path_exists(folder, "openactions.txt")) {
        sysfile_handle file = nullptr;
        if (path_createsysfile("openactions.txt", folder, vorl::fourcc("TEXT"), &file) != VORL_ERR_NONE)
            return 0;
        sysfile_close(file);
    }
    interface_jed_openfile("openactions.txt", folder);
    return 0;
}

// Template patchers and the sidebar search are not built yet: these commands change nothing on disk.
long cmd_nothing(t_project *, symbol *, long, atom *, atom *) { return 0; }

// With neither a category nor a source patcher given, the choice of what to make is left to
// project_do_add_newfile. The template command below calls the same function with both filled in.
long cmd_addnewfile(t_project *x, symbol *, long, atom *, atom *)
{
    project_do_add_newfile(x, nullptr, nullptr);
    return 0;
}

// A new patcher file of the project made from the named template, loaded without being shown.
long cmd_addtemplatepatcher(t_project *x, symbol *, long ac, atom *av, atom *)
{
    // The template's name must come as a symbol in the first argument; anything else ends the
    // command without a message.
    if (ac < 1 || atom_gettype(av) != AT_SYMBOL)
        return 0;
    symbol *name = atom_getsym(av);
    char file[VORL_PATH_CHARS] = "";
    short folder = 0;
    // The lookup serves only as a test that the template exists. The file name and folder it fills
    // in are not used afterwards, since the loading goes by the template's name.
    if (templates_find(name->name, file, &folder) != 0)
        return 0;
    if (_jpatcher *templatepatcher = templates_load_quiet(name)) {
        // The new file is always put in the "patchers" category. The loaded template is only a
        // source and belongs to this function, so it is freed once the file has been made from it.
        project_do_add_newfile(x, project_category_named(sym("patchers")), &templatepatcher->p_ob);
        object_free(templatepatcher);
    }
    return 0;
}

// Consolidating and its reverse are one function with a direction flag, 1 to gather and 0 to undo,
// and its answer is passed on unchanged.
long cmd_consolidate(t_project *x, symbol *, long, atom *, atom *) { return project_consolidate(x, 1); }
long cmd_deconsolidate(t_project *x, symbol *, long, atom *, atom *) { return project_consolidate(x, 0); }

long cmd_archive(t_project *x, symbol *, long, atom *, atom *) { return project_archive(x); }

long cmd_savecoll(t_project *x, symbol *, long, atom *, atom *result)
{
    post("Successfully built project %s to %s.", x->name ? x->name->name : "", "collective");
    set_result(result, 1);
    return 1;
}

// The duplicate is named in the save-by-name strip of the project window's frame (no window, no strip).
long cmd_dupeproject(t_project *x, symbol *, long, atom *, atom *result)
{
    if (x->windowview)
        object_new(_common_symbols->s_nobox, sym("projectsave"), &x->ob, x->windowview, sym("dupeproject"), &x->ob);
    set_result(result, 1);
    return 1;
}

// Refused for a device project, and also while a device is being loaded, whichever project is
// asked.
long enable_dupeproject(t_project *x, symbol *) { return !project_is_device(x) && !project_loading_device() ? 1 : 0; }

// A device file of the one top-level item, when its file lies in a real folder.
long enable_exportkvxd(t_project *x, symbol *)
{
    // The count must be exactly 1: with no top-level item there is nothing to export, and with two
    // or more it would be unclear which one is meant.
    project_item *top = nullptr;
    if (project_toplevel_items(x, &top) != 1)
        return 0;
    char name[VORL_PATH_CHARS];
    short folder = 0;
    project_item_filerecord(x, top, name, &folder);
    // Two values mean that there is no folder, 0 and kProjectNoFolder, and both must be ruled out.
    return folder && folder != kProjectNoFolder ? 1 : 0;
}

// The answer goes out twice, in the result atom for the command system and as the return value for
// project_exportkvxd_internal, which passes no atom.
long cmd_exportkvxd(t_project *x, symbol *, long, atom *, atom *result)
{
    const long answer = project_do_exportkvxd(x);
    set_result(result, answer);
    return answer;
}

// Flips between 0 and 1; any nonzero mode counts as on and goes to 0. The change is made through
// the attribute and not by writing the field.
long cmd_projectviewmode(t_project *x, symbol *, long, atom *, atom *)
{
    object_attr_setlong(x, sym("viewmode"), x->viewmode ? 0 : 1);
    return 0;
}

long cmd_addexistingfile(t_project *x, symbol *, long, atom *, atom *)
{
    _linklist *chosen = nullptr;
    // A zero return together with a list means that files were chosen. The list is then this
    // function's to free.
    if (jdialog_open_dialog_multi(&chosen, 0, nullptr, 0) == 0 && chosen) {
        for (long i = 0, n = linklist_getsize(chosen); i < n; ++i) {
            auto *item = static_cast<vorl::files::opendialog_item *>(linklist_getindex(chosen, i));
            // Entries without a folder or a name are skipped, so one unusable entry does not stop
            // the rest from being added.
            if (item && item->path && item->name[0])
                project_add_file(x, item->name, item->path, nullptr, nullptr);
        }
        object_free(chosen);
    }
    project_setupdate(x);
    return 0;
}

// Unlike the view mode, this field is written directly, so the window has to be laid out
// explicitly afterwards for the change to show.
long cmd_showitemdetails(t_project *x, symbol *, long, atom *, atom *)
{
    x->detailsvisible = x->detailsvisible ? 0 : 1;
    project_window_layout(x);
    return 0;
}

// Has the argument list that a deferred call expects; only the project is used.
void reload_deferred(t_project *x, symbol *, short, atom *) { project_do_reload(x); }

// The reload is queued with defer_low and not run here, so the command that asked for it has
// returned before the project is reloaded.
long cmd_reloadproject(t_project *x, symbol *, long, atom *, atom *)
{
    defer_low(x, as_method(reload_deferred), nullptr, 0, nullptr);
    return 0;
}

// The command's enabler, and a mark that the command exists.
long project_updatecommand(t_project *x, symbol *command, long *exists)
{
    if (exists)
        *exists = 1;
    return object_commandenabled(x, command);
}

// These two give the export and its enabler to callers that send plain messages. They pass null
// for the unused arguments, which both functions accept.
long project_exportkvxd_internal(t_project *x) { return cmd_exportkvxd(x, nullptr, 0, nullptr, nullptr); }
long project_exportkvxdenable_internal(t_project *x) { return enable_exportkvxd(x, nullptr); }

}  // namespace

// Adding a command takes one row in the table: its function, its enabler and its name. The loop
// registers the row and marks the name undocumented, so the two cannot drift apart.
void project_commands_register(vorlclass *c)
{
    const method any = as_method(always);
    const method path = as_method(with_path);
    const struct {
        method command;
        method enabler;
        const char *name;
    } commands[] = {
        {as_method(cmd_showprojectfolder), path, "showprojectfolder"},
        {as_method(cmd_showprojectinspector), any, "showprojectinspector"},
        {as_method(cmd_projectsearchpaths), any, "projectsearchpaths"},
        {as_method(cmd_showopenactions), path, "showopenactions"},
        {as_method(cmd_consolidate), path, "consolidate"},
        {as_method(cmd_archive), path, "archive"},
        {as_method(cmd_deconsolidate), path, "deconsolidate"},
        {as_method(cmd_savecoll), any, "savecoll"},
        {as_method(cmd_dupeproject), as_method(enable_dupeproject), "dupeproject"},
        {as_method(cmd_exportkvxd), as_method(enable_exportkvxd), "exportkvxd"},
        {as_method(cmd_projectviewmode), any, "projectviewmode"},
        {as_method(cmd_addnewfile), any, "addnewfile"},
        {as_method(cmd_addexistingfile), any, "addexistingfile"},
        {as_method(cmd_addtemplatepatcher), any, "addtemplatepatcher"},
        {as_method(cmd_showitemdetails), any, "showitemdetails"},
        {as_method(cmd_reloadproject), path, "reloadproject"},
        {as_method(cmd_nothing), any, "sidebarsearchbarenabler"},
    };
    for (const auto &command : commands) {
        class_addcommand(c, command.command, command.enabler, nullptr, command.name);
        project_undocumented(c, command.name);
    }
    // These are ordinary messages, not commands, so they are registered outside the table and have
    // no enabler.
    project_addmethod(c, as_method(project_updatecommand), "updatecommand");
    project_addmethod(c, as_method(project_exportkvxd_internal), "exportkvxd_internal");
    project_addmethod(c, as_method(project_exportkvxdenable_internal), "exportkvxdenable_internal");
}

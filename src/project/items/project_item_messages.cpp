// project_item_messages.cpp: the item model as the project view asks for it by message: categories and
// their items, an item's name, kind, flags and path, opening, the contextual menu and its choices, file
// drops, item drags within the view and from elsewhere, selection and deletion from the keyboard.
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "project/core/project.h"
#include "project/core/project_calls.h"
#include "project/items/project_add.h"
#include "project/items/project_items.h"
#include "project/items/project_locate.h"
#include "project/items/project_window.h"
#include "project/searchpath/project_searchpath.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/fileformat.h"
#include "vorl/jdrag.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;

using vorl::project::answer;
using vorl::project::sym;

// A category reference from a caller: one of the six, whose list must exist.
const project_category *category_of(t_project *x, const void *reference)
{
    // A null or foreign reference gives null here without a post; the post is for a real category
    // whose list the project lacks.
    const project_category *c = project_category_check(reference);
    if (reference && c && !project_category_list(x, c)) {
        cpost("dictionary: bad catagory requested (%s)\n", c->name->name);
        return nullptr;
    }
    return c;
}

// The usual way in for messages about one item: a bad reference or an unknown name gives null, and
// nothing is then changed. The name may differ in case, as project_item_find_in falls back on a
// loose match.
project_item *item_of(t_project *x, const void *reference, symbol *name)
{
    const project_category *c = category_of(x, reference);
    return c ? project_item_find_in(x, c, name) : nullptr;
}

bool is_patcher_kind(const project_item *item) { return item->kind == sym("patcher") || item->kind == sym("helpfile"); }

void *getnumcategories(t_project *) { return answer(kProjectCategoryCount); }

void *getcategoryreference(t_project *, long index)
{
    // The reference handed out is the category's address in the static array. An index outside 0
    // to kProjectCategoryCount - 1 gives null.
    return index >= 0 && index < kProjectCategoryCount ? const_cast<project_category *>(&project_categories()[index])
                                                       : nullptr;
}

void *getnumitemsforcategory(t_project *x, const void *reference)
{
    const project_category *c = category_of(x, reference);
    return answer(c ? static_cast<long>(project_category_list(x, c)->size()) : 0);
}

// Shared by the two list messages. Answers 0 with an array that nothing here frees, or -1 with
// count 0 and a null array when the category is bad, its list is empty or memory runs out. With
// explicit_only, a list of implicit items alone still answers 0, with count 0 and an allocated
// array.
long items_as_atoms(t_project *x, const void *reference, long *count, atom **out, bool explicit_only)
{
    *count = 0;
    *out = nullptr;
    const project_category *c = category_of(x, reference);
    const std::vector<project_item *> *list = c ? project_category_list(x, c) : nullptr;
    if (!list || list->empty())
        return -1;
    *out = static_cast<atom *>(sysmem_newptr(static_cast<long>(list->size() * sizeof(atom))));
    if (!*out)
        return -1;
    // The array has room for the whole list, so a filtered result only leaves its tail unset.
    for (const project_item *item : *list)
        if (!explicit_only || item->explicit_)
            atom_setsym(*out + (*count)++, item->name);
    return 0;
}

void *getitemsforcategory(t_project *x, const void *reference, long *count, atom **out)
{
    return answer(items_as_atoms(x, reference, count, out, false));
}

void *getexplicititemsforcategory(t_project *x, const void *reference, long *count, atom **out)
{
    return answer(items_as_atoms(x, reference, count, out, true));
}

// The implicit items that the given patcher item uses: blocks of (category reference, item name).
void *getimplicititemsforcategoryitem(t_project *x, const void *reference, symbol *name, long *count, atom **out)
{
    *count = 0;
    *out = nullptr;
    const project_category *c = category_of(x, reference);
    const long total = project_item_count(x);
    // A category other than patchers, or a project without items, answers -1 before anything is
    // allocated.
    if (!c || c->name != sym("patchers") || total == 0)
        return answer(-1);
    // An unknown name is not refused at once: with parent null the loop skips the items, and the
    // empty result frees the array and answers -1.
    project_item *parent = project_item_find_in(x, c, name);
    *out = static_cast<atom *>(sysmem_newptr(total * static_cast<long>(sizeof(atom))));
    if (!*out)
        return answer(-4);
    struct entry {
        const project_category *category;
        symbol *name;
    };
    for (const project_category &category : project_categories())
        for (project_item *item : *project_category_list(x, &category)) {
            if (item->explicit_ || !item->parents || !parent)
                continue;
            // An item can have several users; one that bears the parent's name is enough.
            bool used = false;
            for (const project_item *user : *item->parents)
                used |= user->name == parent->name;
            if (!used)
                continue;
            // Each entry is a block of its own whose address travels in an object atom, so the
            // receiver holds these blocks as well as the array. If a block cannot be allocated,
            // that entry is left out.
            auto *block = static_cast<entry *>(sysmem_newptr(sizeof(entry)));
            if (!block)
                continue;
            *block = {&category, item->name};
            atom_setobj(*out + (*count)++, reinterpret_cast<object *>(block));
        }
    if (*count == 0) {
        sysmem_freeptr(*out);
        *out = nullptr;
        return answer(-1);
    }
    return answer(0);
}

void getitemincategory(t_project *x, const void *reference, symbol *name, const char **outname, const char **outkind,
                       long *flags)
{
    // For an item that is not found the outputs stay untouched, so the caller has to preset them.
    // The texts belong to the symbols and are not copied.
    project_item *item = item_of(x, reference, name);
    if (!item)
        return;
    if (outname)
        *outname = item->name->name;
    if (outkind)
        *outkind = item->kind->name;
    if (flags)
        *flags = project_item_flags(item);
}

void getcategoryheadername(t_project *, const void *reference, char **out)
{
    // Static, because the caller gets a pointer into the text, which holds until the next call for
    // any category. "patchers" comes out as "Patchers", and an unknown reference as an empty text.
    static std::string header;
    const project_category *c = project_category_check(reference);
    header = c ? c->name->name : "";
    for (size_t i = 0; i < header.size(); ++i)
        header[i] = static_cast<char>(i == 0 ? std::toupper(static_cast<unsigned char>(header[i]))
                                             : std::tolower(static_cast<unsigned char>(header[i])));
    if (out)
        *out = header.data();
}

void getcategoryheadericon(t_project *, const void *, char **out)
{
    // A writable static, since the message hands out a plain char pointer and the text must
    // outlive the call.
    static char empty[1] = "";
    if (out)
        *out = empty;
}

// Bound to the single-click messages, so the view can send them although a click alone changes
// nothing in the model.
void nothing(t_project *) {}

void categoryitemdoubleclicked(t_project *x, const void *reference, symbol *name)
{
    if (project_item *item = item_of(x, reference, name))
        project_item_open(x, item, 1);
}

// The item's path text, in a buffer of the class that stays valid until the next call.
void getitempathname(t_project *x, const void *reference, symbol *name, char **out)
{
    static char text[VORL_PATH_CHARS];
    text[0] = '\0';
    // Handed out before the item is looked up, so the caller has a valid text on every path: it is
    // empty when the item is unknown or its path cannot be built.
    if (out)
        *out = text;
    project_item *item = item_of(x, reference, name);
    if (!item)
        return;
    // An item that is missing or has no folder gives no path to build, so its bare name is shown.
    if (item->missing || item->folder == kProjectNoFolder) {
        project_copyname(text, item->name->name);
        return;
    }
    project_found found;
    char full[VORL_PATH_CHARS] = "";
    if (!project_locate_item(x, item, item->local, found)) {
        std::snprintf(text, sizeof text, str_tr("unable to locate %s"), item->name->name);
        return;
    }
    if (path_topathname(found.folder, found.name, full) == VORL_ERR_NONE)
        path_nameconform(full, text, PATH_STYLE_SLASH, PATH_TYPE_BOOT);
}

void *getdragdescription(t_project *x, const void *reference, symbol *name, symbol **outname, symbol **outkind)
{
    project_item *item = item_of(x, reference, name);
    // Implicit items cannot be dragged out, as they are in the project only through the items that
    // use them.
    if (!item || !item->explicit_)
        return answer(0);
    if (outname)
        *outname = item->name;
    if (outkind)
        *outkind = item->kind;
    return answer(1);
}

bool split(const char *pathname, short *folder, char *name)
{
    // The null test lets callers pass on a path atom that held no symbol.
    return pathname && path_frompathname(pathname, folder, name) == VORL_ERR_NONE;
}

void *candropfiles(t_project *x, const void *reference, symbol *item, long count, atom *paths)
{
    const project_category *c = category_of(x, reference);
    // Without a valid category the files are not looked at: the answer is 1 just when a non-empty
    // item name came along.
    if (!c)
        return answer(item && item != _common_symbols->s_empty ? 1 : 0);
    // The drop is taken whole or not at all: one path that cannot be split, has no known kind or
    // belongs to another category refuses it.
    for (long i = 0; i < count; ++i) {
        short folder = 0;
        char name[VORL_PATH_CHARS] = "";
        symbol *kind = nullptr;
        symbol *path = atom_getsym(paths + i);
        if (!split(path ? path->name : nullptr, &folder, name) ||
            filekind_getname(name, folder, &kind) != VORL_ERR_NONE || !project_category_claims(c, kind))
            return answer(0);
    }
    return answer(1);
}

void *dropfiles(t_project *x, const void *reference, symbol *item, long count, atom *paths)
{
    const project_category *c = category_of(x, reference);
    long added = 0;
    // Unlike in candropfiles, a bad path is skipped and the others are still tried; one success is
    // enough for the answer 1.
    for (long i = 0; i < count; ++i) {
        short folder = 0;
        char name[VORL_PATH_CHARS] = "";
        symbol *path = atom_getsym(paths + i);
        if (!split(path ? path->name : nullptr, &folder, name))
            continue;
        // An empty name after the split means that the path is a folder. It goes to the project's
        // addfolder message, whose null result counts as a success.
        if (!name[0]) {
            added +=
                object_method(x, sym("addfolder"), reinterpret_cast<void *>(static_cast<intptr_t>(folder))) == nullptr;
            continue;
        }
        // The item name gives a position only together with a valid category; otherwise the file
        // is added without a neighbour.
        added += project_add_file(x, name, folder, c ? item : nullptr, nullptr);
    }
    return answer(added ? 1 : 0);
}

bool category_accepts(const project_category *c, t_jdrag *drag)
{
    // One matching kind is enough for a category with kinds. The one without works by exclusion:
    // it accepts a drag that matches no kind of the other categories.
    if (!c->kinds.empty()) {
        for (symbol *kind : c->kinds)
            if (jdrag_matchdragrole(drag, kind, 1))
                return true;
        return false;
    }
    for (const project_category &other : project_categories())
        for (symbol *kind : other.kinds)
            if (jdrag_matchdragrole(drag, kind, 1))
                return false;
    return true;
}

const project_category *accepting_category(t_jdrag *drag)
{
    // Used when a drop names no category. The order of the categories decides between several
    // matches: a drag that matches both "patcher" and "json" goes to patchers.
    for (const project_category &c : project_categories())
        if (category_accepts(&c, drag))
            return &c;
    return nullptr;
}

void *item_acceptsdrag(t_project *x, const void *reference, symbol *, t_jdrag *drag)
{
    if (!drag)
        return answer(0);
    // This concerns only drags that start in this project's own view; a drag from elsewhere brings
    // in an item and stays allowed.
    if (x->sortmode != 0 && x->viewbox && jdrag_getobject(drag, 0) == x->viewbox)
        return answer(0);  // a sorted view cannot be reordered
    const project_category *c = reference ? category_of(x, reference) : accepting_category(drag);
    return answer(c && category_accepts(c, drag) ? 1 : 0);
}

void *item_dragdrop(t_project *x, const void *reference, symbol *target, t_jdrag *drag)
{
    if (!drag)
        return answer(0);
    // Without a reference the target name belongs to no known list, so it is dropped and the item
    // goes to the end.
    const project_category *c = reference ? category_of(x, reference) : accepting_category(drag);
    if (!reference)
        target = nullptr;
    std::vector<project_item *> *list = c ? project_category_list(x, c) : nullptr;
    if (!list)
        return answer(0);
    object *source = jdrag_getobject(drag, 0);
    symbol *dragged = gensym(jdrag_getitemstring(drag, 0, 0, 0));
    std::string dragged_lower = dragged->name;
    for (char &ch : dragged_lower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // A drag from the project's own view is a move, so the existing record is kept with its flags
    // and parents. For a drag from elsewhere, records of the same name, in whatever case, are
    // freed and a new one replaces them.
    const bool within = source && source == x->viewbox;
    project_item *kept = nullptr;
    long from = -1;
    // Runs from the end so that taking an item does not shift those still to be visited. In a
    // move, kept ends as the first match in the list.
    for (long i = static_cast<long>(list->size()) - 1; i >= 0; --i) {
        project_item *item = (*list)[i];
        if (item->lowername != dragged_lower)
            continue;
        if (within) {
            kept = item;
            from = i;
        } else {
            project_item_take(x, item);
            project_item_free(x, item);
        }
    }
    // Taking only unlists the record, so the same one can go back in through project_item_append
    // below.
    if (kept)
        project_item_take(x, kept);
    long to = -1;
    if (target)
        for (long i = 0; i < static_cast<long>(list->size()); ++i)
            if ((*list)[i]->name == target) {
                to = i;
                break;
            }
    // A new item that starts the patchers list becomes toplevel. The test comes after the
    // removals, so replacing the sole patcher counts as well.
    const long toplevel = c->name == sym("patchers") && list->empty() ? 1 : 0;
    if (!kept) {
        symbol *role = source ? object_attr_getsym(source, sym("dragrole")) : nullptr;
        // The role is a provisional kind: project_item_new_located puts the located file's own
        // kind in its place and keeps the role only for a missing file. A null result, as for a
        // file in a collective, still answers 1.
        kept = project_item_new_located(x, dragged, role, 1, 0, toplevel, 0);
        if (!kept)
            return answer(1);
        from = -1;
    }
    project_item_append(x, c, kept);
    if (to >= 0) {
        if (within && from >= 0 && from < to)
            --to;
        project_item_move(x, kept, to);
    }
    return answer(1);
}

// The labels of an item's menu: "(" marks a disabled one, "-" a separator.
void *getcontextualmenu(t_project *x, const void *reference, symbol *name, long *count, symbol ***labels)
{
    *count = 0;
    *labels = nullptr;
    // The outputs are cleared by now, so an unknown item gives an empty menu.
    project_item *item = item_of(x, reference, name);
    if (!item)
        return answer(0);
    // A label's position is its meaning, because contextualmenuresult switches on it: 0 opens, 1
    // reveals, 2 is the separator, and 3 to 7 change the project. Entries that do not apply are
    // therefore disabled with "(" and not left out.
    std::vector<std::string> menu;
    const bool device = project_is_device(x) || project_loading_device();
    // The full menu needs a named project with a folder, since most of its entries copy into that
    // folder or look there.
    const bool real = project_has_name(x) && x->folder && x->folder != kProjectNoFolder;
    if (device && item->folder == kProjectNoFolder) {
        menu = {str_tr("Open")};
    } else if (real && !item->missing && item->folder != kProjectNoFolder) {
        const std::string remove = str_tr(item->explicit_ ? "Remove From Project" : "Include in Project");
        // Starts out disabled; only an explicit patcher or helpfile gets the live label, worded by
        // its present toplevel flag.
        std::string onload = "(" + std::string(str_tr("Open on Project Load"));
        if (item->explicit_ && is_patcher_kind(item))
            onload = str_tr(item->toplevel ? "Don't Open on Project Load" : "Open on Project Load");
        project_found found;
        const bool resolves = project_locate_item(x, item, 1, found);
        short within = 0;
        const bool in_folder = project_folder_holds(x, item->name->name, &within);
        std::string global, copy;
        // A local item is offered the global version, enabled only if one is found. Its copy entry
        // is enabled only while the project folder does not hold the name: a local item already in
        // that folder has nothing to copy.
        if (item->local) {
            short elsewhere = 0;
            global = std::string(project_found_globally(item->name->name, &elsewhere) ? "" : "(") +
                     str_tr("Use Global Version");
            copy = !item->missing && !in_folder
                       ? str_tr("Copy to Project Folder")
                       : "(" + std::string(str_tr("Copy to Project Folder, Overwriting Existing"));
        } else if (!resolves) {
            global = str_tr("Copy To Project Folder");
            copy = "(" + std::string(str_tr("Copy To Project Folder, Overwriting Existing"));
        } else {
            // For an item on the global version, the wording follows the project folder: a file of
            // that name there can be switched to, and a copy would overwrite it.
            global = str_tr(in_folder ? "Use Version in Project Folder" : "Use Version in Project Search Path");
            copy = str_tr(in_folder ? "Copy to Project Folder, Overwriting Existing" : "Copy To Project Folder");
        }
        const std::string update = std::string(is_patcher_kind(item) ? "" : "(") + str_tr("Update Dependencies");
        menu = {str_tr("Open"), str_tr("Reveal in Finder"), "-", remove, onload, global, copy, update};
    } else {
        if (!project_has_name(x))
            project_warn_invalidname(x, "project_has_path()");
        // Open and Reveal stay as disabled places so that the removal keeps position 3.
        menu = {"(" + std::string(str_tr("Open")), "(" + std::string(str_tr("Reveal in Finder")), "-",
                str_tr("Remove From Project")};
    }
    *labels = static_cast<symbol **>(sysmem_newptr(static_cast<long>(menu.size() * sizeof(symbol *))));
    if (!*labels)
        return answer(0);
    for (const std::string &label : menu)
        (*labels)[(*count)++] = gensym(label.c_str());
    return answer(0);
}

void reveal(short folder, const char *name)
{
    // A short-lived workspace object carries the message and is freed at once; if none can be
    // made, the request is dropped.
    object *workspace = object_new_typed(_common_symbols->s_nobox, sym("workspace"), 0, nullptr);
    if (!workspace)
        return;
    object_method(workspace, sym("revealinfinder"), reinterpret_cast<void *>(static_cast<intptr_t>(folder)),
                  const_cast<char *>(name));
    object_free(workspace);
}

void finish_change(t_project *x, project_item *item, short folder)
{
    // The notice carries the item's name with the folder the caller passes, which after a copy is
    // the folder copied into and not the record's own.
    project_notify_file(x, _common_symbols->s_modified, item->name->name, folder);
    project_setupdate(x);
}

void contextualmenuresult(t_project *x, const void *reference, symbol *name, long chosen)
{
    project_item *item = item_of(x, reference, name);
    if (!item)
        return;
    // The case numbers are the label positions of getcontextualmenu and have to change with them;
    // the separator, 2, falls to the default.
    project_found found;
    switch (chosen) {
    case 0:
        project_item_open(x, item, 1);
        break;
    case 1:
        if (project_locate_item(x, item, item->local, found))
            reveal(found.folder, found.name);
        break;
    case 3:
        // The view drops its selection first, because the removal below may free the selected
        // item.
        if (x->viewbox)
            object_method(x->viewbox, sym("deselect"));
        // An explicit item that others still use only turns implicit. An implicit one is included
        // by marking it explicit, which keeps it out of the clean-up in
        // project_item_update_dependencies.
        if (item->explicit_)
            project_item_remove(x, item, false);
        else
            item->explicit_ = 1;
        project_setupdate(x);
        break;
    case 4:
        item->toplevel = !item->toplevel;
        project_setupdate(x);
        break;
    case 5:
        // The search uses the opposite setting, the one being switched to. Going from global to
        // local, a file that was not found locally is first copied into the project, so that there
        // is a local one to use; going to global copies nothing.
        if (project_locate_item(x, item, !item->local, found) && !item->local && !found.local) {
            project_copylocalfile(x, project_item_category(x, item), found.name, found.folder);
            item->folder = 0;
        }
        item->local = !item->local;
        finish_change(x, item, item->folder);
        break;
    case 6: {
        // The record changes only if a source file was found.
        if (!project_locate_item(x, item, item->local, found))
            break;
        const short into = project_copylocalfile(x, project_item_category(x, item), found.name, found.folder);
        item->local = 1;
        item->folder = 0;
        finish_change(x, item, into);
        break;
    }
    case 7:
        // Tested again although the menu disables the entry for other kinds, so that such a choice
        // has no effect on them.
        if (is_patcher_kind(item)) {
            project_item_update_dependencies(x, item);
            project_setupdate(x);
        }
        break;
    default:
        break;
    }
}

void headeritemselected(t_project *x, const void *reference)
{
    // A header passes a category and no item; categoryitemselected passes the reverse.
    if (const project_category *c = project_category_check(reference))
        project_window_details(x, c, nullptr);
}

void categoryitemselected(t_project *x, const void *reference, symbol *name)
{
    // A new selection clears the marks that linkaction put on parents. While a selection is cached
    // for a rebuild of the view they are kept.
    if (!x->cachedselection)
        for (auto &list : x->items->lists)
            for (project_item *item : list)
                item->parentmark = 0;
    project_item *item = reference ? item_of(x, reference, name) : nullptr;
    project_window_details(x, nullptr, item);
}

void regenerate_cacheselection(t_project *x, const void *reference, symbol *name)
{
    // This keeps the record itself and not a copy; project_item_free clears the pointer if the
    // item goes before the selection is restored.
    x->cachedselection = item_of(x, reference, name);
}

void regenerate_restoreselection(t_project *x)
{
    project_item *cached = x->cachedselection;
    // Cleared first, so the cache serves once, even if nothing can be restored.
    x->cachedselection = nullptr;
    if (!cached)
        return;
    // The item is searched again by kind and name, so the view is given only a pair that a list
    // still holds.
    const project_category *c = project_category_forkind(cached->kind);
    project_item *found = c ? project_item_find_in(x, c, cached->name) : nullptr;
    if (found && x->viewbox)
        object_method(x->viewbox, sym("restoreselection"), const_cast<project_category *>(c), found->name);
}

void linkaction(t_project *x, symbol *action)
{
    if (action != sym("showparents") || !x->viewbox)
        return;
    // The view fills both in through the pointers; c starts as null so that an unanswered message
    // leads to no item.
    const project_category *c = nullptr;
    symbol *name = nullptr;
    object_method(x->viewbox, sym("getselection"), &c, &name);
    project_item *item = c ? item_of(x, c, name) : nullptr;
    // The marks show as 32 in project_item_flags and stay until categoryitemselected clears them.
    if (item && item->parents)
        for (project_item *parent : *item->parents)
            parent->parentmark = 1;
    project_setupdate(x);
}

void deleteitem(t_project *x, const void *reference, symbol *name)
{
    project_item *item = item_of(x, reference, name);
    // An implicit item cannot be deleted by itself, as it is there for the items that use it.
    if (!item || !item->explicit_)
        return;
    if (item->owner && object_attr_getobj(item->owner, sym("project")) == &x->ob)
        return;  // the device's own patcher stays
    project_item_remove(x, item, false);
    project_setupdate(x);
}

// The folder made for a project without one: "<name> Project", without a ".kvxd" of the name.
void *getfoldername(t_project *x, char *out)
{
    if (!out)
        return answer(0);
    // Set before the next test, so out holds a valid text even when the answer is 0.
    out[0] = '\0';
    if ((project_is_device(x) || project_loading_device()) && x->devpathtype != 0 && x->devfolder)
        return answer(0);
    std::string name = x->name ? x->name->name : "";
    // The length test keeps the start position from wrapping below zero. "Foo.kvxd" has 8
    // characters, is cut to 3 and becomes "Foo Project", so the answer is 11. The comparison is
    // case-sensitive.
    if (name.size() >= 5 && name.compare(name.size() - 5, 5, ".kvxd") == 0)
        name.resize(name.size() - 5);
    name += " Project";
    project_copyname(out, name.c_str());
    return answer(static_cast<long>(std::strlen(out)));
}

// How the project view box of the project window links itself, so that refreshes reach it.
void setviewbox(t_project *x, object *box) { x->viewbox = box; }

}  // namespace

void project_itemmessages_register(vorlclass *c)
{
    // The strings are the protocol with the senders: a handler can be renamed freely, its message
    // name only together with them.
    project_addmethods(c, {
                              {as_method(getnumcategories), "getnumcategories"},
                              {as_method(getcategoryreference), "getcategoryreference"},
                              {as_method(getnumitemsforcategory), "getnumitemsforcategory"},
                              {as_method(getitemsforcategory), "getitemsforcategory"},
                              {as_method(getexplicititemsforcategory), "getexplicititemsforcategory"},
                              {as_method(getimplicititemsforcategoryitem), "getimplicititemsforcategoryitem"},
                              {as_method(getitemincategory), "getitemincategory"},
                              {as_method(getcategoryheadername), "getcategoryheadername"},
                              {as_method(getcategoryheadericon), "getcategoryheadericon"},
                              {as_method(nothing), "categoryitemclicked"},
                              {as_method(nothing), "headeritemclicked"},
                              {as_method(categoryitemdoubleclicked), "categoryitemdoubleclicked"},
                              {as_method(getitempathname), "getitempathname"},
                              {as_method(getdragdescription), "getdragdescription"},
                              {as_method(candropfiles), "candropfiles"},
                              {as_method(dropfiles), "dropfiles"},
                              {as_method(item_acceptsdrag), "item_acceptsdrag"},
                              {as_method(item_dragdrop), "item_dragdrop"},
                              {as_method(getcontextualmenu), "getcontextualmenu"},
                              {as_method(contextualmenuresult), "contextualmenuresult"},
                              {as_method(headeritemselected), "headeritemselected"},
                              {as_method(categoryitemselected), "categoryitemselected"},
                              {as_method(regenerate_cacheselection), "regenerate_cacheselection"},
                              {as_method(regenerate_restoreselection), "regenerate_restoreselection"},
                              {as_method(linkaction), "linkaction"},
                              {as_method(deleteitem), "deleteitem"},
                              {as_method(getfoldername), "getfoldername"},
                              {as_method(setviewbox), "setviewbox"},
                          });
}

object *project_open_patcher(object *project, const char *name, long visible)
{
    // The cast below is valid only for a project, so the object is checked first.
    if (!project_is(project) || !name)
        return nullptr;
    auto *x = reinterpret_cast<t_project *>(project);
    const project_category *patchers = project_category_forkind(sym("patcher"));
    project_item *item = project_item_find_in(x, patchers, gensym(name));
    if (!item)
        return nullptr;
    // An open document is returned as it is, whatever visible says; project_item_open would also
    // bring it to the front.
    if (item->openpatcher)
        return item->openpatcher;
    // Opening stores the document in the item. If the file is not found or not loadable,
    // openpatcher stays null and so does the answer.
    project_item_open(x, item, visible);
    return item->openpatcher;
}

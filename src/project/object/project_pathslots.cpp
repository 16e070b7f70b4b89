// project_pathslots.cpp: the numbered slots through which the search path editor edits a project's own
// search path (slot n is entry n - 1; slot 1, the project folder's own entry, cannot be removed or
// included in collectives). Every change marks the search path for a rebuild when the editor closes.
#include <algorithm>
#include <cstring>
#include <string>

#include "files/path/path_lists.h"
#include "kernel/base/method_cast.h"
#include "project/core/project.h"
#include "project/core/project_calls.h"
#include "project/object/project_messages.h"
#include "project/searchpath/project_searchpath.h"
#include "vorl/commonsyms.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;

using vorl::project::answer;

// Slots count from 1 and the list from 0. With three entries, slots 1 to 3 give entries 0 to 2,
// while slots 0 and 4 give null. The entry still belongs to the list, and the search path itself
// must exist.
project_searchpath_entry *slot_entry(t_project *x, long slot)
{
    const long index = slot - 1;
    return index >= 0 && index < static_cast<long>(x->searchpath->size()) ? (*x->searchpath)[index] : nullptr;
}

// Every slot gets a name: slot 1 a fixed one, the others their label or, without one, a name made
// from the index. An unlabelled slot 3 is "project_searchpath_2", and so is slot 3 when it holds
// no entry.
void pathslot_getname(t_project *x, long slot, symbol **out)
{
    if (!out)
        return;
    if (slot == 1) {
        *out = gensym("project default");
        return;
    }
    project_searchpath_entry *entry = slot_entry(x, slot);
    if (entry && entry->label && entry->label->name[0])
        *out = entry->label;
    else
        *out = gensym(("project_searchpath_" + std::to_string(slot - 1)).c_str());
}

// A null name is stored as the empty symbol. Slots without an entry are ignored and do not mark
// the search path as changed.
void pathslot_setname(t_project *x, long slot, symbol *name)
{
    if (project_searchpath_entry *entry = slot_entry(x, slot)) {
        entry->label = name ? name : _common_symbols->s_empty;
        project_searchpath_touched(x);
    }
}

void pathslot_getpath(t_project *x, long slot, symbol **out)
{
    if (!out)
        return;
    project_searchpath_entry *entry = slot_entry(x, slot);
    *out = entry && entry->path ? entry->path : _common_symbols->s_empty;
}

// Replaces the entry with a new one instead of changing its text. The label, the switches and the
// own mark are carried over; a slot with no entry yet starts as enabled, not recursive and not in
// collectives.
void *pathslot_setpath(t_project *x, long slot, symbol *path)
{
    const long index = slot - 1;
    project_searchpath_entry *old = slot_entry(x, slot);
    project_searchpath_entry *made =
        old ? project_searchpath_entry_new(path, old->label, old->recursive, old->enabled, old->includeincollective)
            : project_searchpath_entry_new(path, nullptr, 0, 1, 0);
    if (old) {
        made->own = old->own;
        // The old entry leaves the list before it is freed, and before the new one is added at the
        // same index, so the other slots keep their numbers.
        x->searchpath->erase(x->searchpath->begin() + index);
        project_searchpath_entry_free(old);
    }
    project_searchpath_touched(x);
    // On failure the entry is expected to be in the list all the same, which is why it is taken
    // out again here. It is searched for by pointer, so this does not depend on the position it
    // was given.
    const long result = project_searchpath_doadd(x, made, index);
    if (result != 0) {
        // Not an existing folder: the slot is gone.
        x->searchpath->erase(std::find(x->searchpath->begin(), x->searchpath->end(), made));
        project_searchpath_entry_free(made);
        return answer(-1);
    }
    return answer(result);
}

// Bit 1 stands for subfolders and 0x100 for collectives, and an entry in collectives reports both.
// Recursive alone gives 1, collective alone gives 0x101, and an empty slot gives 0.
void pathslot_getflags(t_project *x, long slot, long *out)
{
    if (!out)
        return;
    project_searchpath_entry *entry = slot_entry(x, slot);
    const bool collective = entry && entry->includeincollective && slot != 1;
    *out = entry ? ((entry->recursive || collective) ? 1 : 0) | (collective ? 0x100 : 0) : 0;
}

// Each switch is taken from its own bit, so 0x100 alone stores the collective switch without the
// recursive one. For slot 1 the collective bit is dropped.
void pathslot_setflags(t_project *x, long slot, long flags)
{
    if (project_searchpath_entry *entry = slot_entry(x, slot)) {
        entry->recursive = flags & 1 ? 1 : 0;
        entry->includeincollective = slot != 1 && (flags & 0x100) ? 1 : 0;
        project_searchpath_touched(x);
    }
}

void *pathslot_isreadonly(t_project *, long slot) { return answer(slot == 1 ? 1 : 0); }
void *pathslot_isincludedincollective(t_project *, long slot) { return answer(slot == 1 ? 1 : 0); }
void *pathslot_getprefsize(t_project *x) { return answer(static_cast<long>(x->searchpath->size())); }

// The flags are read as in pathslot_setflags, and the entry starts enabled. It is handed to the
// list at the slot's index.
void pathslot_addslot(t_project *x, long slot, symbol *path, long flags, symbol *name)
{
    project_searchpath_entry *entry =
        project_searchpath_entry_new(path, name, flags & 1, 1, slot != 1 && (flags & 0x100));
    project_searchpath_touched(x);
    project_searchpath_doadd(x, entry, slot - 1);
}

// What protects the project folder's entry here is its own mark, not its slot number. The pointer
// leaves the list before the entry is freed, so the list never holds a freed entry.
void pathslot_removeslot(t_project *x, long slot)
{
    project_searchpath_entry *entry = slot_entry(x, slot);
    if (!entry || entry->own)
        return;
    x->searchpath->erase(x->searchpath->begin() + (slot - 1));
    project_searchpath_entry_free(entry);
    project_searchpath_touched(x);
}

bool entry_valid(const project_searchpath_entry *entry)
{
    return entry && entry->path && entry->path->name[0] && std::strcmp(entry->path->name, "<none>") != 0 &&
           entry->folder < 0;
}

// The folders of every valid entry (with its subfolders when recursive), one per line, zero-ended.
void *pathslot_listpaths(t_project *x)
{
    // Null means that there are no entries at all. A list with entries but no valid one still
    // gives a handle, holding only the ending zero.
    if (x->searchpath->empty())
        return nullptr;
    std::string text;
    for (project_searchpath_entry *entry : *x->searchpath) {
        if (!entry_valid(entry))
            continue;
        std::vector<short> folders;
        // Each entry is gathered into a fresh vector, so a folder reached through two entries is
        // listed twice.
        project_searchpath_do_gather(entry->folder, entry->recursive, folders);
        for (const short folder : folders) {
            char name[VORL_PATH_CHARS] = "";
            if (path_topathname(folder, "", name) == VORL_ERR_NONE)
                text += std::string(name) + "\n";
        }
    }
    // One byte more than the text, for the ending zero that c_str supplies and the copy takes
    // along. No reference to the handle is kept here, so it is the caller's to free.
    char **handle = sysmem_newhandle(static_cast<long>(text.size()) + 1);
    if (handle)
        std::memcpy(*handle, text.c_str(), text.size() + 1);
    return handle;
}

void *pathslot_isvalid(t_project *x, long slot) { return answer(entry_valid(slot_entry(x, slot)) ? 1 : 0); }

}  // namespace

// The search path editor reaches the slots by these message names, so a renamed function must keep
// its string.
void project_pathslots_register(vorlclass *c)
{
    project_addmethods(c, {
                              {as_method(pathslot_getname), "pathslot_getname"},
                              {as_method(pathslot_setname), "pathslot_setname"},
                              {as_method(pathslot_getpath), "pathslot_getpath"},
                              {as_method(pathslot_setpath), "pathslot_setpath"},
                              {as_method(pathslot_getflags), "pathslot_getflags"},
                              {as_method(pathslot_setflags), "pathslot_setflags"},
                              {as_method(pathslot_isreadonly), "pathslot_isreadonly"},
                              {as_method(pathslot_isincludedincollective), "pathslot_isincludedincollective"},
                              {as_method(pathslot_getprefsize), "pathslot_getprefsize"},
                              {as_method(pathslot_addslot), "pathslot_addslot"},
                              {as_method(pathslot_removeslot), "pathslot_removeslot"},
                              {as_method(pathslot_listpaths), "pathslot_listpaths"},
                              {as_method(pathslot_isvalid), "pathslot_isvalid"},
                          });
}

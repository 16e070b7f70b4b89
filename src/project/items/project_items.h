// project_items.h: a project's items: the category of a file kind, making item records (plainly, located
// through the project, or standing for a device's own patcher), adding, finding, removing, freeing,
// walking and opening them, and the dependency tables between them.
#pragma once

#include <array>
#include <cstdint>

#include "project/core/project_record.h"
#include "vorl/class.h"

// The categories in order, and the one that claims a kind (every kind has one).
const std::array<project_category, kProjectCategoryCount> &project_categories();
bool project_category_claims(const project_category *c, symbol *kind);
const project_category *project_category_forkind(symbol *kind);
// The category of a name, letter case ignored; null for none.
const project_category *project_category_named(symbol *name);
// The reference itself when it is one of the six, else null.
const project_category *project_category_check(const void *reference);

// Item records. Plain: as given (kind from the file name when none, "file" when that fails). Located:
// found through the project, null when the project refuses the file (one inside a collective). For a
// device's own patcher: named after the project, folder 0x7FFF, counted as open.
project_item *project_item_new(symbol *name, symbol *kind, long explicit_, long local, long toplevel, short folder);
project_item *project_item_new_located(t_project *x, symbol *name, symbol *kind, long explicit_, long local,
                                       long toplevel, short folder);
project_item *project_item_new_device(t_project *x, object *patcher);

// Adds the record to the category of its kind (optionally before another item), watches its file and
// notifies "add": 0, or -1 when it has no category.
long project_item_add(t_project *x, project_item *item, project_item *before = nullptr);
// Appends the record to the category's list without notifying (drops and the project file's order).
void project_item_append(t_project *x, const project_category *c, project_item *item);
// Takes the record out of its list without freeing it; answers its former index, or -1.
long project_item_take(t_project *x, project_item *item);
// Moves the record before the entry at the index of its category's list.
void project_item_move(t_project *x, project_item *item, long index);
// Removal: an item others still use becomes implicit; any other (or any, when forced) is freed.
void project_item_remove(t_project *x, project_item *item, bool force);
// Frees the record, closing its open document; notifies "delete".
void project_item_free(t_project *x, project_item *item);
// Frees every record of every category.
void project_items_clear(t_project *x);

// The category an item is listed in, and its list.
const project_category *project_item_category(t_project *x, const project_item *item);
std::vector<project_item *> *project_category_list(t_project *x, const project_category *c);
// The first item of the name, letter case ignored, categories in order; in one category, the exact
// name first.
project_item *project_item_find(t_project *x, symbol *name);
project_item *project_item_find_in(t_project *x, const project_category *c, symbol *name);
long project_item_count(t_project *x);
// The top-level items: how many there are, and the last of them (null for none).
long project_toplevel_items(t_project *x, project_item **last);

// Walks every item, each category from its last item to its first. The walker answers 0 to go on, 1 to
// remove and free the item, 2 to stop; a stopped walk answers -1, a complete one 0.
using project_walker = long (*)(t_project *x, project_item *item, const project_category *c, void *data);
long project_item_walk(t_project *x, project_walker walker, void *data);

// Opens the item's file (visible: shows it): 1 when opened or brought to the front, 0 when not found.
long project_item_open(t_project *x, project_item *item, long visible);
// The item's open document closed: forgets it; answers whether it was one.
bool project_item_closed(t_project *x, object *patcher);
// Takes the item out of every other item's dependency table and drops implicit items nobody uses.
void project_item_update_dependencies(t_project *x, project_item *item);
// The flags word of an item: 1 top-level, 2 explicit, 4 local, 8 missing, 16 changed-local, 32 parent.
long project_item_flags(const project_item *item);
// The file record of a located item: its found name and folder, or its own name and folder 0.
void project_item_filerecord(t_project *x, project_item *item, char *name, short *folder);
// 1 when the item is a single path component of at most 255 bytes (names come from files).
bool project_item_name_acceptable(const char *name);

// Registers the item model's messages of the project class.
void project_itemmessages_register(vorlclass *c);

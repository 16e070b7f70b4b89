// conflicttexts.h: what the device-file conflict window shows and answers, apart from the window: the
// information text of each copy, the action cells' texts, menus, values, colour and style, the conflict
// listing, the window's title and rectangle, and how its rows follow the number of conflicts. The
// window itself joins when the data view exists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vorl/base.h"

namespace vorl::files {

// Merge actions of a collective's entry.
inline constexpr long merge_action_none = 0;
inline constexpr long merge_action_use_device = 2;
inline constexpr long merge_action_use_disk = 3;

// One conflicting entry as the window reads it.
struct ConflictEntry {
    std::string name;
    uint32_t type = 0;
    int64_t device_date = 0;  // seconds since 1904
    int64_t device_size = 0;
    short disk_folder = 0;
    int64_t disk_date = 0;
    int64_t disk_size = 0;
    long action = merge_action_none;
};

// The text of one copy: its local date in the relative form, then, except for externals, its size
// (" - 1023 bytes", " - 1 KB", " - 1 MB", sizes truncated).
std::string resolveconflicts_infostr(uint32_t type, int64_t date, int64_t size);

// The cell texts of the columns "name", "device", "action" and "disk"; empty for another column or a
// missing entry. The name is cut to size - 1 bytes.
std::string rcviewer_celltext(const ConflictEntry *entry, const char *column, long size);
// The action cell's menu: "No Action" and the device and disk items, each saying whether its copy is
// the newer one; empty for a missing entry.
std::vector<std::string> rcviewer_cellmenu(const ConflictEntry *entry);
// The action's menu index (2: 1, 3: 2, else 0) and back (1: 2, 2: 3, else 0).
long rcviewer_action_to_index(long action);
long rcviewer_index_to_action(long index);
// An unresolved action cell is red and bold.
bool rcviewer_unresolved(const ConflictEntry *entry);

// The line "conflict %ld: %s: device (%s), disk (%s)" of the listing, without its line end.
std::string resolveconflicts_listline(long number, const ConflictEntry &entry);

// The window's title, "%s Conflicts" translated, with the device's name.
std::string resolveconflicts_title(const char *owner_name);
// The window's rectangle (left, top, width, height) when none was saved.
inline constexpr double resolveconflicts_default_rect[4] = {200, 100, 660, 380};

// The table keeps filling its container: its new size is the container's less its own left and top.
void rcviewer_fill_container(double left, double top, double container_width, double container_height,
                             double *width, double *height);

// How the rows follow the conflicts: the rows to add (in order) or delete (from the last down).
struct RowChanges {
    std::vector<long> add;
    std::vector<long> remove;
};
RowChanges resolveconflicts_rowchanges(long rows, long conflicts);

}  // namespace vorl::files

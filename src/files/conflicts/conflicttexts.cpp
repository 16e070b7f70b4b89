// conflicttexts.cpp: the conflict window's texts and answers. Every text passes through the
// translation table before it is formatted.
#include "files/conflicts/conflicttexts.h"

#include <cstdio>
#include <cstring>

#include "vorl/symbol.h"
#include "vorl/systime.h"

namespace vorl::files {

namespace {

// Gives the translated symbol's own text, not a copy.
const char *tr(const char *text) { return gensym_tr(text)->name; }

// Cuts the result at 1023 bytes. Arguments go to a C variadic function, so strings must be passed
// as char pointers, and a translated pattern must keep the conversions of the original.
template <class... Args>
std::string format(const char *pattern, Args... args)
{
    char text[1024];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// The texts of the action cells and of the items of their menus, made once.
struct ActionTexts {
    std::string cell[3];
    std::string menu[3];
};

// Translated on the first call and kept, so a later change of the translation table does not reach
// these texts.
const ActionTexts &action_texts()
{
    static const ActionTexts texts = [] {
        ActionTexts t;
        t.cell[0] = tr("Choose...");
        t.cell[1] = format(tr("\xE2\x86\x90 %s"), tr("Use Device Version"));
        t.cell[2] = format(tr("%s \xE2\x86\x92"), tr("Use Disk Version"));
        t.menu[0] = tr("No Action");
        // The inner "%s" is part of an argument, so this pass leaves it alone: the result is "←
        // Use (%s) Device Version", itself a pattern that rcviewer_cellmenu fills with the age.
        t.menu[1] = format(tr("\xE2\x86\x90 %s"), tr("Use (%s) Device Version"));
        t.menu[2] = format(tr("%s \xE2\x86\x92"), tr("Use (%s) Disk Version"));
        return t;
    }();
    return texts;
}

// Entries of this type are shown with their date but no size.
constexpr uint32_t external_type = 0x694C6158;  // 'iLaX'

}  // namespace

std::string resolveconflicts_infostr(uint32_t type, int64_t date, int64_t size)
{
    _datetime when{};
    systime_secondstodate(date, &when);
    char text[256];
    sysdateformat_formatdatetime(&when, SYSDATEFORMAT_RELATIVE, 0, text, sizeof text);
    std::string size_text;
    if (type != external_type) {
        // Divisions drop the remainder: 1023 stays in bytes, 1024 to 2047 show as 1 KB, 1048575 as
        // 1023 KB and 1048576 as 1 MB.
        if (size <= 1023)
            size_text = format(tr(" - %ld bytes"), static_cast<long>(size));
        else if (size <= 1048575)
            size_text = format(tr(" - %ld KB"), static_cast<long>(size / 1024));
        else
            size_text = format(tr(" - %ld MB"), static_cast<long>(size / 1048576));
    }
    return format("%s%s", text, size_text.c_str());
}

// Only the name column heeds size, which counts a terminating zero: with size 5, "filter" becomes
// "filt". A column not known here gives an empty text.
std::string rcviewer_celltext(const ConflictEntry *entry, const char *column, long size)
{
    if (!entry || !column)
        return {};
    if (!std::strcmp(column, "name"))
        return entry->name.substr(0, size > 0 ? static_cast<size_t>(size - 1) : 0);
    if (!std::strcmp(column, "device"))
        return resolveconflicts_infostr(entry->type, entry->device_date, entry->device_size);
    if (!std::strcmp(column, "disk"))
        return resolveconflicts_infostr(entry->type, entry->disk_date, entry->disk_size);
    if (!std::strcmp(column, "action"))
        return action_texts().cell[rcviewer_action_to_index(entry->action)];
    return {};
}

// The order of the items must match rcviewer_index_to_action: none, device, disk.
std::vector<std::string> rcviewer_cellmenu(const ConflictEntry *entry)
{
    if (!entry)
        return {};
    const ActionTexts &texts = action_texts();
    // Each side is newer only when its date is strictly later, so equal dates label both "Older".
    const char *device_age = tr(entry->device_date > entry->disk_date ? "Newer" : "Older");
    const char *disk_age = tr(entry->disk_date > entry->device_date ? "Newer" : "Older");
    return {texts.menu[0], format(texts.menu[1].c_str(), device_age), format(texts.menu[2].c_str(), disk_age)};
}

// An action other than the two choices maps to 0, which keeps the index within the three texts and
// makes the entry count as unresolved.
long rcviewer_action_to_index(long action)
{
    return action == merge_action_use_device ? 1 : action == merge_action_use_disk ? 2 : 0;
}

long rcviewer_index_to_action(long index)
{
    return index == 1 ? merge_action_use_device : index == 2 ? merge_action_use_disk : merge_action_none;
}

// A null entry does not count as unresolved.
bool rcviewer_unresolved(const ConflictEntry *entry)
{
    return entry && rcviewer_action_to_index(entry->action) == 0;
}

std::string resolveconflicts_listline(long number, const ConflictEntry &entry)
{
    // This pattern is not translated; only the size texts within it are. The temporary strings
    // behind the char pointers live until the call is over.
    return format("conflict %ld: %s: device (%s), disk (%s)", number, entry.name.c_str(),
                  resolveconflicts_infostr(entry.type, entry.device_date, entry.device_size).c_str(),
                  resolveconflicts_infostr(entry.type, entry.disk_date, entry.disk_size).c_str());
}

std::string resolveconflicts_title(const char *owner_name)
{
    return format(tr("%s Conflicts"), owner_name ? owner_name : "");
}

// Stretches from the given corner to the container's right and bottom edges: left 10 and top 20 in
// 300 by 200 give 290 by 180.
void rcviewer_fill_container(double left, double top, double container_width, double container_height,
                             double *width, double *height)
{
    *width = container_width - left;
    *height = container_height - top;
}

// Row numbers start at 1, and at most one of the two lists is filled. Going from 2 rows to 4
// conflicts adds 3, 4.
RowChanges resolveconflicts_rowchanges(long rows, long conflicts)
{
    RowChanges changes;
    for (long row = rows + 1; row <= conflicts; ++row)
        changes.add.push_back(row);
    // Removes from the last row down, so the numbers still to be removed do not shift: 4 rows and
    // 2 conflicts give 4, 3.
    for (long row = rows; row > conflicts; --row)
        changes.remove.push_back(row);
    return changes;
}

}  // namespace vorl::files

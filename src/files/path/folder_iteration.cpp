// folder_iteration.cpp: folder listings. Opening a folder reads all of it at once, a platform batch at a
// time, and sorts the entries by name without regard to case (names that compare equal keep the order
// in which the file system listed them); the iterator then hands them out front first. A plain file,
// as the listing tells it, is not examined until its whole record is asked for: callers that read
// only names and types (the menus of a folder's files) spare one status call a file.
#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "files/path/fileref_make.h"
#include "files/path/interned_paths.h"
#include "files/path/pathobject.h"
#include "vorl/symbol.h"

struct folderstate {
    fileref current{};  // first, so that the iterator reads as the record of its current entry
    pathobject folder;
    long entries_read = 1;
    long folders = 0;
    long flags = 0;
    std::string native;  // the folder's native path, ending in '/'
    vorl::platform::FolderReader reader;
    std::vector<vorl::platform::FolderReader::Entry> batch;
    size_t next_in_batch = 0;
    struct Listed {
        fileref ref;
        bool examined;  // false: a plain file whose dates, size and identity are not read yet
    };
    std::vector<Listed> pending;
    size_t next_pending = 0;
};

namespace {

constexpr long flag_no_package_test = 1;
constexpr long flag_no_alias_resolution = 4;
constexpr uint32_t type_folder = 0x666F6C64;  // 'fold'

bool never_listed(const std::string &name) { return name == "." || name == ".." || name == ".DS_Store"; }

// The next entry of the platform's listing, fetching a new batch when this one is used up; false at the
// end of the folder or when it cannot be read.
bool next_platform_entry(folderstate *x, vorl::platform::FolderReader::Entry &entry)
{
    if (!x->reader.is_open() && !x->reader.open(x->native.c_str()))
        return false;
    if (x->next_in_batch >= x->batch.size()) {
        x->next_in_batch = 0;
        if (!x->reader.next_batch(x->batch))
            return false;
    }
    entry = std::move(x->batch[x->next_in_batch++]);
    return true;
}

// 1 when the first name sorts before or with the second, without regard to case.
long folderfiles_cmpfn(const fileref *a, const fileref *b)
{
    return strcasecmp(a->name ? a->name->name : "", b->name ? b->name->name : "") <= 0;
}

// Fills the record of the entry at the native path from its status: false when it is gone.
bool examine(folderstate *x, fileref *ref, const char *native, const char *name, long flags)
{
    vorl::platform::FsStatus status;
    fsref fs;
    return fsref_fromnative(native, fs, &status, false) &&
           fileref_fromfsref_catinfo_doit(ref, &fs, &status, name, &x->folder,
                                          (flags & flag_no_alias_resolution) ? 0 : 1) == VORL_ERR_NONE;
}

// Reads the next entry into the listed record: 1, or 0 at the end of the folder.
long path_foldernextfile_imp(folderstate *x, folderstate::Listed *listed, long flags)
{
    vorl::platform::FolderReader::Entry entry;
    fileref *ref = &listed->ref;
    while (next_platform_entry(x, entry)) {
        ++x->entries_read;
        std::string name;
        if (never_listed(entry.name) || !nfc_text(entry.name.c_str(), name))
            continue;
        const std::string native = x->native + entry.name;
        listed->examined = entry.kind != DT_REG;
        if (!listed->examined) {
            // What the listing says of a plain file stands in for its status until that is read.
            fsref fs{};
            fs.path = vorl::files::interned_path(native);
            const vorl::platform::FsStatus plain_file;
            fileref_fromfsref_catinfo_doit(ref, &fs, &plain_file, name.c_str(), &x->folder, 0);
            return 1;
        }
        if (!examine(x, ref, native.c_str(), name.c_str(), flags))
            continue;  // gone since it was listed
        if ((ref->flags & FILEREF_FLAG_FOLDER) && !(ref->flags & FILEREF_FLAG_PACKAGE)) {
            if (!(flags & flag_no_package_test) && fileref_ispackage(ref))
                ref->flags |= FILEREF_FLAG_PACKAGE;
            else
                ++x->folders;
        }
        return 1;
    }
    return 0;
}

}  // namespace

folderstate *path_openfolder_flags(short path, long flags)
{
    pathobject folder;
    if (path > 0 || path_resolve(path, &folder) != VORL_ERR_NONE)
        return nullptr;
    auto *x = new folderstate;
    x->folder = folder;
    x->flags = flags;
    x->native = fsref_nativepath(folder.ref);
    if (x->native.empty()) {
        delete x;
        return nullptr;
    }
    if (x->native.back() != '/')
        x->native += '/';
    folderstate::Listed listed;
    while (path_foldernextfile_imp(x, &listed, flags))
        x->pending.push_back(listed);
    std::stable_sort(x->pending.begin(), x->pending.end(), [](const auto &a, const auto &b) {
        return !folderfiles_cmpfn(&b.ref, &a.ref);
    });
    return x;
}

folderstate *path_openfolder(short path) { return path_openfolder_flags(path, 0); }

// An entry whose status was not read is examined when its whole record is asked for (ref), and
// passed over when it has gone since.
short path_foldernextfileref(folderstate *x, fileref *ref)
{
    while (x && x->next_pending < x->pending.size()) {
        folderstate::Listed &listed = x->pending[x->next_pending++];
        if (ref && !listed.examined) {
            char name[VORL_PATH_CHARS];
            fileref_getname(&listed.ref, name);
            if (!examine(x, &listed.ref, listed.ref.ref.path, name, x->flags))
                continue;
            listed.examined = true;
        }
        x->current = listed.ref;
        if (ref)
            *ref = x->current;
        return 1;
    }
    return 0;
}

short path_foldernextfile(folderstate *x, uint32_t *type, char *name, short flags)
{
    if (!path_foldernextfileref(x, nullptr))
        return 0;
    if (type) {
        *type = fileref_getfiletype(&x->current, (flags & 2) ? 1 : 0);
        if ((flags & 1) && (x->current.flags & FILEREF_FLAG_PACKAGE))
            *type = type_folder;
    }
    if (name)
        fileref_getname(&x->current, name);
    return 1;
}

void path_closefolder(folderstate *x) { delete x; }

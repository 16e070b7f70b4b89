// vorldb_index.h: indexing folders and files into the file database: the request to index one folder,
// what the indexing of one file needs, the filters of a folder, and the files and folders the path code
// adds and removes one by one.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "vorl/base.h"

namespace vorl::database {

enum : long {
    FOLDER_REQUEST_PROJECT = 1,     // the project name is set
    FOLDER_REQUEST_SUBFOLDERS = 2,  // every subfolder is queued too
};

// A folder to index.
struct folder_request {
    short path = 0;
    long flags = 0;
    symbol *project = nullptr;  // the project of every file, or null
    symbol *kind = nullptr;     // only files of this kind are indexed, or null
    symbol *package = nullptr;  // the package of every file, or null
};

// The filters of a folder: kind -> "ignore", "include", ...
using kind_filters = std::unordered_map<symbol *, symbol *>;

// What indexing one file needs.
struct file_record {
    const char *name = nullptr;
    short path = 0;
    uint32_t type = 0;
    std::string folder;                    // the folder in database path form
    std::string package;
    symbol *kind = nullptr;                // only files of this kind, or null
    const kind_filters *filters = nullptr;  // the folder's filters, or null
    bool include = false;                  // a filter of the folder is "include": only such kinds are taken
    long id = 0;                           // out: the row's _id
    symbol *project = nullptr;
    bool dequeue = false;                  // write the tag queue after this file
    object *db = nullptr;                  // the database referenced by the caller, or null
};

// The filters for a folder (database path form or a "*/name" pattern): -1 when it is to be left out,
// else 0 with the folder's own filters (when it has some) and whether one of them is "include".
long vorldb_getfiltered_kinds(symbol *path, kind_filters *kinds, bool *has_kinds, bool *include);
// Who hears how far the indexing of a large folder has gone: every 1,000 files, the files done and
// the folder's entries.
struct folder_progress {
    static constexpr long every = 1000;
    void (*tell)(void *data, long done, long entries) = nullptr;
    void *data = nullptr;
};

// Indexes one folder against the signature the path cache gives it ("<null>" when none): 0, or -1
// without a request or a database.
long vorldb_addfolder_do(const folder_request *request, const char *signature,
                         const folder_progress *progress = nullptr);
// Writes one file's rows: 0, or -1 for a folder or without a database.
long vorldb_insertfile(file_record &record);
// The signature of the folder's content as the search path's cache has it, "<null>" when none.
std::string vorldb_folder_signature(short path);
// How many folders the indexing opened since the process began (what an unchanged folder is spared).
long vorldb_folders_opened();

}  // namespace vorl::database

// The operations the path code reaches through its table of the file database.
long vorldb_addfile(const char *fullpath, long *id);
long vorldb_removefile(const char *fullpath);
void vorldb_removefolder(short path);

// project_record.h: the record of a project object and of its items, shared by the files of the
// project layer: what a project holds (its name and folder, dates, flags, search path, items and open
// documents) and the class-wide list of the six item categories.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "vorl/dictionary.h"
#include "vorl/jgraphics.h"
#include "vorl/object.h"
#include "vorl/qelem.h"
#include "vorl/systime.h"

struct pathcache_fast;
struct project_misstable;
struct project_foldertable;

// No folder of its own: a project or item that stands for an object in memory.
inline constexpr short kProjectNoFolder = 0x7FFF;
// A folder of its own: neither "not located" (0) nor "no folder".
inline bool project_real_folder(short folder) { return folder && folder != kProjectNoFolder; }
inline constexpr long kProjectCategoryCount = 6;

// A category reference: its first word is the category's name, which callers may read from it.
struct project_category {
    symbol *name = nullptr;
    long index = 0;
    std::vector<symbol *> kinds;  // the file kinds it claims; empty for "other", which claims the rest
};

// One file of a project.
struct project_item {
    symbol *name = nullptr;
    symbol *kind = nullptr;
    int32_t toplevel = 0;
    int32_t explicit_ = 1;
    int32_t local = 0;
    int32_t missing = 0;
    int32_t changedlocal = 0;
    std::vector<project_item *> *parents = nullptr;  // the items that use this one; none when empty
    object *openpatcher = nullptr;
    char reopen = 0;
    int32_t parentmark = 0;
    object *watcher = nullptr;
    short folder = 0;
    object *owner = nullptr;  // the device's own patcher, for the item standing for it
    std::string lowername;
    long category = -1;  // the index of the category whose list holds it, -1 while in none
    short located = 0;   // the folder its file was just found in, until its first file record
};

// The items of a project: one ordered list per category, and every item by its lower-case name.
struct project_items {
    std::array<std::vector<project_item *>, kProjectCategoryCount> lists;
    std::unordered_multimap<std::string, project_item *> by_name;
};

// One entry of a project's own search path.
struct project_searchpath_entry {
    symbol *path = nullptr;  // the folder's path name
    symbol *label = nullptr;
    char recursive = 0;
    char enabled = 1;
    char includeincollective = 0;
    char own = 0;  // the project folder's own entry
    char resolved = 0;
    char relative = 0;              // stored or given relative to the project folder
    char inside = 0;                // the folder lies in the project folder's tree
    short folder = 0;               // the folder once found (a registered, negative identifier)
    _dictionary *stored = nullptr;  // the stored form, kept while the folder cannot be found
};

struct t_project {
    object ob;
    symbol *name;
    short folder;
    _datetime created;
    _datetime modified;
    std::vector<project_searchpath_entry *> *searchpath;
    pathcache_fast *pathcache;
    char searchpathchanged;
    object *viewbox;
    project_items *items;
    object *window;
    char preferlocal;
    char autoorganize;
    char savedautoorganize;
    char hideprojectwindow;
    char showdependencies;
    char autolocalize;
    int64_t openitems;
    object *watchers[kProjectCategoryCount];
    char noautoopen;  // creation flag 1
    object *searchpatheditor;
    t_rect viewrect;
    object *detailsbox;
    object *separatorbox;
    char detailsvisible;
    project_item *cachedselection;
    qelem *update;
    object *ownerpatcher;
    short ownerpath;
    uint32_t kvxdtype;
    symbol *browsertext;
    char noregister;  // creation flag 2: its folders are not registered with the file database
    short pluginvol;
    char readonly;
    char freeing;
    int64_t devpathtype;
    symbol *devpath;
    short devfolder;        // the development folder once resolved
    object *devmarker;      // the watcher of the development folder's marker file, once it is there
    short devmarkerfolder;  // the folder it watches
    char devpathreading;    // the development path is being read from a file
    char devpathmaycreate;  // the user set it: its folders may be made
    int64_t sortmode;
    char viewmode;
    object *windowview;
    project_misstable *missed;      // while an item patcher opens: the names already missed
    project_foldertable *searched;  // and the verdicts on the folders of the patchers being loaded
    char **openactions;
    char includepackages;
    char unfreezing;
    void *obex;
    symbol *regname;
    std::vector<short> *registered;  // the folders registered with the file database
    std::vector<short> *gathered;    // the search path's folders as last gathered (null: gather again)
    char untrusted;                  // not opened from disk by the user: its open actions ask first
};

/* path.h: folders named by 16-bit path identifiers (negative: registered folders, 0: the default path,
   10 and up: collective volumes), the path lists (search, start-up, help, default) with their adds and
   removals, path names in the system's forms and styles, folder listings, and files named by a path
   identifier and a file name, opened as open-file handles.
   Implemented by the files layer. */
#ifndef VORL_PATH_H
#define VORL_PATH_H

#include "vorl/atomarray.h"
#include "vorl/fileref.h"
#include "vorl/sysfile.h"

VORL_BEGIN_C

/* Path names are at most this many bytes with their terminator; name buffers hold that many. */
enum { VORL_PATH_CHARS = 2048 };

/* Styles of path names (separators and prefixes). */
enum {
    PATH_STYLE_DEFAULT = 0,   /* "vol:/a/b" */
    PATH_STYLE_NATIVE = 1,    /* as the default, without normalising native names */
    PATH_STYLE_COLON = 2,     /* "vol:a:b" */
    PATH_STYLE_SLASH = 3,     /* "vol:/a/b" */
    PATH_STYLE_BACKSLASH = 4  /* "vol:\a\b" */
};

/* Kinds of path names, found or asked for. */
enum {
    PATH_TYPE_UNCHANGED = 0,
    PATH_TYPE_ABSOLUTE = 1,     /* "vol:/a/b" */
    PATH_TYPE_RELATIVE = 2,     /* "./a/b": relative to the application folder */
    PATH_TYPE_BOOT = 3,         /* "/a/b" on the boot volume */
    PATH_TYPE_SUPPORT = 4,      /* "Q38:/a" */
    PATH_TYPE_NATIVE = 5,       /* the platform's absolute form */
    PATH_TYPE_DESKTOP = 6,      /* "Desktop:/a" */
    PATH_TYPE_HOME = 7,         /* "~/a" */
    PATH_TYPE_TEMPFOLDER = 8,   /* "Tempfolder:/a" */
    PATH_TYPE_USERFOLDER = 9,   /* "Uservorl:/a" */
    PATH_TYPE_DATABASE = 10,    /* the file database's own form */
    PATH_TYPE_PLUGININFO = 11,  /* "Q38_AU:/name", "Q38_VST3:/name", "Q38_VST:/name" */
    PATH_TYPE_PACKAGE = 12,     /* "Package:/name/a" */
    PATH_TYPE_PROJECT = 13,     /* "Project:/a" */
    PATH_TYPE_PATCHER = 14      /* "Patcher:/a" */
};

/* Converts a path name into the kind asked for, in the style asked for: 0, or -1 with an empty output
   (null arguments: -1, nothing touched). The output holds VORL_PATH_CHARS bytes. */
vorl_err path_nameconform(const char *src, char *dst, long style, long type);

/* Names, without the file system. */
/* 1 when the name holds '/', ':' or a backslash; *flag 1 when it also reads as a path of its own. */
short path_namehasseparators(const char *name, short *flag);
/* 1 when the name is relative (kind 1: ":a", kind 2: "./a"); kind may be null. */
short path_nameisrelative(const char *name, short *kind);
void path_namefrompathname(const char *pathname, char *name);
void path_finalseparator(char *text, long style);
void path_lastname(const char *pathname, char *name);
void path_splitnames(const char *pathname, char *folder, char *name);
/* Removes "." and applies ".." components in place. */
void path_normalize(char *pathname, char separator);
short path_getstyle(const char *pathname);
char path_getseparator(const char *pathname);
/* '/', ':' and backslash in a name as "&#47;", "&#58;", "&#92;", and back. */
void path_sanitizeplugname(const char *name, char *out);
void path_desanitizeplugname(const char *name, char *out);

/* Folders by identifier. Results 0 or -1 unless said. */
vorl_err path_topathname(short path, const char *file, char *name);
vorl_err path_topotentialname(short path, const char *file, char *name, short check);
/* The folder of an absolute name (registered when new) and the file name in it. */
vorl_err path_frompathname(const char *name, short *path, char *filename);
vorl_err path_getname(short path, char *name, short *parent);
/* For a file or folder that may not exist yet: an existing object as path_frompathname gives it;
   otherwise the last part of the name is the file name and the rest must name an existing folder.
   0, or -1 when no folder identifier results. */
vorl_err path_frompotentialpathname(const char *name, short *path, char *filename);
/* The full native name of the file in the folder as zero-terminated UTF-16 in a new block (free it with
   sysmem_freeptr), its count of units in *length (may be null). Both outputs are cleared first; 0, or
   -1 for a null output, else the failed conversion's code. */
vorl_err path_topotentialunicodename(short path, const char *name, unsigned short **out, long *length);
/* The folder and name of a zero-terminated UTF-16 path: with mustexist as path_frompathname, else as
   path_frompotentialpathname. */
vorl_err path_fromunicodepathname(const unsigned short *unicode, short *path, char *name, long mustexist);
/* The file's name as the system's own path (the native name; a name without a volume is copied, at most
   512 bytes), whether or not it exists: 0 or the conversion's code. */
vorl_err path_toabsolutesystempath(short path, const char *name, char *out);
/* The native absolute name of the file (potential: it need not exist): 0 or the conversion's code. */
vorl_err path_toabsoluteplatformpath(short path, const char *name, char *out, long potential);
/* The folder holding the collective file of an open collective volume and the file's name: 0, or -1
   when the volume is not open. */
vorl_err path_collpathnamefrompath(short vol, short *path, char *name);
/* 1 when the object exists, else 0. */
short path_exists(short path, const char *name);
vorl_err path_getmoddate(short path, uint64_t *date);
vorl_err path_getpath(short path, const char *name, short *outpath);
vorl_err path_getpath_pack(short path, const char *name, short *outpath);
vorl_err path_tofsref(short path, const char *name, fsref *ref);
short path_fromfsref(const fsref *ref);
short path_isroot(short path);
short path_getapppath(void);
short path_getsupportpath(void);
/* The absolute native name of the hosted edition's application, which must exist: 0 or -1. The output
   holds VORL_PATH_CHARS bytes. */
vorl_err path_kvz_getapppath(char *name);
/* The folder of the application's own of that name: a subfolder of the support folder, else of the
   application folder. 0 with *path set, or -1 for an empty name or none found. */
vorl_err path_sysnameinpath(const char *name, short *path);
/* Folders found by their own name (the last component of their full name), exactly: the first on the
   search list in list order, else the first of the current project's path list. path_nameinpath with a
   key other than 0 takes only the search-list entries whose parent is the key and the key's own entry,
   and from the project only the key. 0 with *path set, or -1 for an empty name or no match. */
vorl_err nameinpath(const char *name, short *path);
vorl_err path_nameinpath(const char *name, short key, short *path);
vorl_err path_nameinpath_iterate_searchpath(const char *name, short key, short *path);
vorl_err path_nameinpath_iterate_project(const char *name, short key, short *path);
/* The full path of the file the wanted types (count 0: any) find, as a symbol (null on failure): 0
   found; 1 when the name is neither found nor an existing full path; -1 otherwise. */
vorl_err path_absolutepath(symbol **out, symbol *name, const uint32_t *types, long count);
short path_tempfolder(void);
short path_userdocfolder(void);
short path_uservorlfolder(void);
short path_getdefault(void);
void path_setdefault(short path, short recursive);

/* Folder listings, sorted by name without regard to case. Flags of path_openfolder_flags: 1 every
   folder counts as a folder (no package test), 4 aliases are not resolved. */
typedef struct folderstate folderstate;
folderstate *path_openfolder(short path);
folderstate *path_openfolder_flags(short path, long flags);
/* The next entry's type (flags 2: sniff; 1: a package reads 'fold') and name: 1, or 0 at the end. */
short path_foldernextfile(folderstate *state, uint32_t *type, char *name, short flags);
short path_foldernextfileref(folderstate *state, fileref *ref);
void path_closefolder(folderstate *state);

/* The path lists: entries in insertion order, each folder at most once. */
typedef struct pathlink {
    short folder;
    short root;       /* the top folder whose add brought the entry */
    short mark;
    struct pathlink *next;
    short parent;     /* the folder in which this one was found; 0 for a top entry */
    short recursive;
} pathlink;

extern pathlink *g_path_pathlist_search;
extern pathlink *g_path_pathlist_startup;
extern pathlink *g_path_pathlist_support;
extern pathlink *g_path_pathlist_help;
extern pathlink *g_path_pathlist_action;
extern pathlink *g_path_pathlist_default;

/* Listings of a path list: posts " %s" with each entry's full name; a new text handle of the full names,
   each followed by a line break, ended by a zero byte; posts " %s" with the full name of the folder
   path_sysnameinpath finds, or " <no named path>". */
void path_printlist(pathlink *list);
char **path_tobuffer(pathlink *list);
void path_printnamed(const char *name);
/* The name, taken in the default folder, as a full path name: posts "result is %d" and, when that
   worked, "filename is %s and vol is %d"; answers the conversion's result. */
long path_test(symbol *name);

/* Where folders lie. 1 when the search path's cache holds the folder (0 without a cache); 1 when the
   folder is the ancestor or lies inside it (0 when either is 0); 1 for the application's own and the
   user's well-known folders. */
short path_insearchpath(short path);
short path_inpath(short path, short ancestor);
short path_isknownlocation(short path);
/* 1 when the folder (not a known location) holds a project file. */
short path_inprojectfolder_test(short path);
/* 1 when the folder lies in one of the current project's default folders, or it or its parent holds a
   project file; 0 for known locations. */
short path_inprojectfolder(short path);
/* The name resolved in the folder, else in its subfolders depth first in name order: 0 with *outpath
   (and the name) set; -1 for a null name or output or folder 0, else the last failure. */
short path_resolvefile_recursive(char *name, short path, short *outpath);
/* 1 when the folder cannot be opened or holds only names beginning with '.' and folders that are
   themselves essentially empty (a package counts as a folder). */
short path_folder_is_essentially_empty(short path);

/* The user's list of files added to the search path one by one, kept by the file database. */
/* At the database's start: imports "vorlfilepaths.json" of the preferences folder once, then enters
   every listed file (dropping those gone). */
void path_readfiles_frompreferences(void);
/* Whether the file (a full path) is on the list. */
long path_file_inpreferences(const char *name);
/* 1 when files may be added one by one in the folder: it is not on the search path and lies in neither
   the user's nor the shared application folder nor a project folder. */
short path_canaddpath(short path);
/* Enters the file in the search path's cache and the database (inlist: and on the list); a file that is
   gone is taken off the list. 0, or -1 (gone, or in a folder that refuses it), or the cache's code. */
vorl_err path_doaddfile(const char *name, long inlist);
vorl_err path_addfile(const char *name);
/* Takes the file out of the cache and the database (inlist: and off the list); a file in a search-path
   folder is taken out of the cache only when it is on the list. 0, or -1. */
vorl_err path_doremovefile(const char *name, long inlist);
vorl_err path_removefile(const char *name);
/* Adds (or removes) each path symbol of the array in one database transaction: the number added (0). */
long path_addfiles(_atomarray *paths);
long path_removefiles(_atomarray *paths);
/* Adds the folder of each path (a folder itself, or the folder holding a file) that path_canaddpath
   allows to the search path: the number added; 0 without a path cache. */
long path_addfolders(_atomarray *paths);
/* Locates the name again: 0 when it is found unchanged; its new folder when found under another name or
   in another folder; when not found, the folder the search left (0 when none). */
short updatepath_pathhaschanged(const char *name, short path);

/* Adds the folder as a top entry and, when recursive, every subfolder. */
void path_build(pathlink **list, short path, short recursive);
/* path_build on the search list; a preference slot other than 0 also keeps the folder there. */
void path_addpath(short path, short recursive, short slot);
/* Kind 0 start-up, 1 search, 3 help. */
void path_addnamed(long kind, const char *name, short recursive);
void path_removepath(short path);
/* Removes every entry the folder's add brought. */
void path_removefromlist(pathlink **list, short path);
void path_setpermanent(void);
/* The identifier after *path in the list (0: the first): 0, or -1 at the end or when not listed. */
vorl_err path_getnext(pathlink *list, short *path);

/* Search-path preferences. Kinds: 0 the start-up folder's name, 1 a numbered slot of the search path
   (from 1; 0 or less: the first free one), 3 the help folder's name. Slot flags: 1 searched with
   subfolders, 16 one of the application's own. path_setprefstring stores the name in the default style
   and, with the save flag (or when the slot had to move) in editor targets, rewrites the preferences
   file. path_getprefstring gives the name out; 1 when it is "<none>" (an empty slot answers 0). */
void path_setprefstring(long kind, long slot, symbol *path, int64_t flags, symbol *label, long save);
long path_getprefstring(long kind, long slot, symbol **out);

/* Permissions of path_opensysfile. */
enum { READ_PERM = 1, WRITE_PERM = 2, RW_PERM = 3 };

/* Opens an existing file: 0, or -1 with *file null. */
vorl_err path_opensysfile(const char *name, short path, sysfile_handle *file, short perm);
/* Creates the file with the four-character type (an existing one is opened with its contents kept)
   for reading and writing: 0 or the platform's error code, with *file null on failure. */
vorl_err path_createsysfile(const char *name, short path, uint32_t type, sysfile_handle *file);

/* Opens the named file, reads it as text with native line breaks into a new handle (its size in
   *size) and closes it. 0, or 1 after posting why it failed. */
long readtohandle(const char *name, short path, char ***handle, long *size);

/* Deletes the file: 0 or the platform's error code. */
vorl_err path_deletefile(const char *name, short path);

/* What is known of a file: its four-character type and creator (0 for folders and on this platform's
   files without a stored creator) and flags (1 alias, 2 folder, 4 package: 6 a package folder, 5 an
   alias to a package). */
typedef struct fileinfo {
    uint32_t type;
    uint32_t creator;
    uint32_t reserved;
    uint32_t flags;
} fileinfo;

enum { PATH_FILEINFO_ALIAS = 1, PATH_FILEINFO_FOLDER = 2, PATH_FILEINFO_PACKAGE = 4 };

/* The error code of a file or folder that cannot be written. */
enum { PATH_ERR_READONLY = -5000 };

/* Resource forks do not exist on this platform: these answer -1 with a null output. */
vorl_err path_openressysfile(const char *name, short path, sysfile_handle *file, short perm);
vorl_err path_createressysfile(const char *name, short path, uint32_t type, sysfile_handle *file);
vorl_err path_openresfile(const char *name, short path, short *forkref, short perm);
/* The name and folder (registered when new) of the file behind an open handle. */
vorl_err path_infoforopensysfile(sysfile_handle file, char *name, short *path);
/* Remembers the file that the next path_createsysfile replaces (null or empty: forget), so that the
   new file keeps its dates. */
void path_setexistingfile(const char *name, short path);

/* File information. Types found through the file types (types: a list of count wanted types, or null). */
vorl_err path_extendedfileinfo(const char *name, short path, fileinfo *info, const uint32_t *types, long count,
                               long sniff);
vorl_err path_fileinfo(const char *name, short path, fileinfo *info);
vorl_err path_setfileinfo(const char *name, short path, const fileinfo *info);
/* The type among the patcher types, sniffed. */
vorl_err path_getvorlfiletype(const char *name, short path, uint32_t *type);
/* 0 with *type set, or 1 when nothing types the file. */
short getfiletype(const char *name, short path, uint32_t *type);
short path_fileisresource(const char *name, short path, long ignored, long value);
/* Dates are seconds since 1904-01-01 00:00 UTC; each output may be null. */
vorl_err path_getfiledatesandsize(const char *name, short path, uint64_t *created, uint64_t *modified,
                                  uint64_t *accessed, uint64_t *size);
vorl_err path_getfilemoddate(const char *name, short path, uint64_t *date);
vorl_err path_getfilecreationdate(const char *name, short path, uint64_t *date);
vorl_err path_getfilesize(const char *name, short path, uint64_t *size);
vorl_err path_setfilemoddate(const char *name, short path, uint64_t date);

/* Folders. path_createfolder keeps an existing folder of the name; path_createnewfolder replaces it
   with an empty one. 0 with *newpath set, or -1. */
vorl_err path_docreatefolder(short path, const char *name, short *newpath, long replace);
vorl_err path_createfolder(short path, const char *name, short *newpath);
vorl_err path_createnewfolder(short path, const char *name, short *newpath);
/* Copies the source folder into the destination folder under the name (replacing a folder of that
   name); merging keeps an existing folder and copies into it. Without recursion subfolders are left out. */
vorl_err path_copyfolder(short srcpath, short dstpath, const char *name, long recursive, short *newpath);
vorl_err path_mergefolder(short srcpath, short dstpath, const char *name, long recursive, short *newpath);
vorl_err path_movefolder(short srcpath, short dstpath, const char *name, short *newpath);
/* 1 when the name in the folder is a folder (with notpackage: and not a package), else 0. */
short path_namesfolder(short path, const char *name, long notpackage);
/* Deletes the folder tree (an empty name: the folder itself): 0, 1 when nothing is there or no path
   can be formed, else the platform's error. */
long cocoa_utils_path_deletefolder(short path, const char *name);
/* Copies (or moves) the source folder to the destination folder under the name, replacing what is
   there; items with a path component relative to the source equal to one of the symbols of leaveout are
   left out. 0 with *newpath set (may be null), 1 when a path cannot be formed, else the error. */
long cocoa_utils_path_copyfolder(short srcpath, short dstpath, const char *name, short *newpath,
                                 _atomarray *leaveout, long move);

/* Files. Copying or moving a file onto itself does nothing and answers 0. */
vorl_err path_copyfile(short srcpath, const char *srcname, short dstpath, const char *dstname);
vorl_err path_movefile(short srcpath, const char *srcname, short dstpath, const char *dstname);
/* -1 when an object of the new name exists or the platform refuses. */
vorl_err path_renamefile(const char *name, short path, const char *newname);
/* Copies the source's contents over the destination in the same folder and gives it the type. */
vorl_err path_overwritefile(const char *srcname, short path, const char *dstname, uint32_t type);
/* Deletes the file; when that fails, unlinks its name. */
vorl_err path_unlinkfile(const char *name, short path);

/* The user's home and Desktop folders, registered when new; 0 when there is none. */
short path_userfolder(void);
short path_desktopfolder(void);

/* Temporary files. On by default: the temporary folder is the application's own "temp64-" folder in
   the preferences folder, locked for the run; off: the system's temporary folder. */
extern long g_vorl_applocaltempfolder;
/* A unique name ending in '.' and the base name (leading dots dropped) in the temporary folder. 0. */
vorl_err path_tempfilename(const char *basename, char *filename, short *path);
/* Copies the file into the temporary folder under a unique name with the file's suffix, recorded for
   deletion at shut-down. */
vorl_err path_copytotempfile(const char *name, short path, short *outpath, char *outname);
/* Deletes the recorded temporary files and releases the temporary folder's lock. */
void path_deletetempfiles(void);

/* Relative path names, which keep naming a file after the folder holding both was moved. The text from
   the base folder to the full name (out holds VORL_PATH_CHARS bytes): "./a/b", "../a", "." for the
   folder itself; 0, or -1 (with the full name copied out when it lies on another volume). The text
   resolved from the base folder ("..", ".", "./", "../" and a bare name; a colon not followed by a slash
   is refused) into the file's folder and name; with create, missing folders of the text are made. 0,
   or -1. */
vorl_err path_torelativepath(short base, const char *target, char *out);
vorl_err path_fromrelativepath(short base, const char *text, char *outname, short *outpath, long create);

/* Finding files by name. locatefile_extended looks, in this order, in the collectives, the folder of
   the current patcher, the default path, the path cache (or, with slow but complete searching, the
   search list) and answers 0 with the bare name found (a suffix of a wanted type added, the case as the
   file system spells it), its folder or volume and type; 1, with the name as it was, when nothing has
   it. Count 0 wants any type. */
short locatefile_extended(char *name, short *outpath, uint32_t *outtype, const uint32_t *types, short count);
/* The older lookups: a patcher ('vrlb' sets *compiled, or 'TEXT'); one type and creator (0: any); a list
   of types without suffix variants. 0 or 1. */
short locatefile(char *name, short *outpath, short *compiled);
short locatefiletype(char *name, short *outpath, uint32_t type, uint32_t creator);
short locatefilelist(char *name, short *outpath, uint32_t *outtype, const uint32_t *types, short count);
/* Resolves a bare, relative or absolute name against the folder (0: the name is a path name of its
   own): a file or package gives its folder and bare name, a folder itself and an empty name. 0 or -1. */
short path_resolvefile(char *name, short path, short *outpath);

VORL_END_C

#endif

/* path.h: folders named by 16-bit path identifiers (negative: registered folders, 0: the default path,
   10 and up: collective volumes), the path lists (search, start-up, help, default) with their adds and
   removals, path names in the system's forms and styles, folder listings, and files named by a path
   identifier and a file name, opened as open-file handles. */
#ifndef VORL_PATH_H
#define VORL_PATH_H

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

/* Adds the folder as a top entry and, when recursive, every subfolder. */
void path_build(pathlink **list, short path, short recursive);
/* path_build on the search list (a preference slot of 0 stores nothing). */
void path_addpath(short path, short recursive, short slot);
/* Kind 0 start-up, 1 search, 3 help. */
void path_addnamed(long kind, const char *name, short recursive);
void path_removepath(short path);
/* Removes every entry the folder's add brought. */
void path_removefromlist(pathlink **list, short path);
void path_setpermanent(void);
/* The identifier after *path in the list (0: the first): 0, or -1 at the end or when not listed. */
vorl_err path_getnext(pathlink *list, short *path);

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

VORL_END_C

#endif

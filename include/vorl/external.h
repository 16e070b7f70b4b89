/* external.h: externals, the plug-ins that define classes. On this platform an external is an ELF
   shared object for x86-64 (suffix ".qjl_x86_64", file type "ELFX"); it is loaded with its symbols
   kept to itself and resolved at once, against the application's exported interface, and entered
   through its function "ext_main" (or "main"), which defines its classes through the class interface.
   Failed loads are remembered until the main thread's current work is done and are reported once per
   top-level patcher. Also here: the lookups by which a typed name finds a loaded (or loadable) box
   class. Main thread only.
   Implemented by the files layer. */
#ifndef VORL_EXTERNAL_H
#define VORL_EXTERNAL_H

#include "vorl/atom.h"
#include "vorl/base.h"

VORL_BEGIN_C

/* Loads the external file in the folder, expecting it to define the class: 0 when its entry point ran;
   -1 for anything that is not an external file of this platform or does not load. */
short external_load(const char *name, short path, symbol *class_name);
/* Loads the external file (memory must be null: externals are not loaded from memory): 0 when the
   entry point ran, else -1 or the path layer's error. */
short external_bundleload(void *memory, const char *name, const char *class_name, short path);
/* Whether the external may be tried: 0 with its absolute native path in native (VORL_PATH_CHARS
   bytes); -1 when it failed before or is not for this machine (then *wrong_architecture is 1); the
   path layer's error when the file cannot be found. */
short external_bundleload_preload(const char *name, short path, char *native, char *wrong_architecture);
/* 1 when the file is a 64-bit little-endian ELF object for x86-64, else 0. */
long external_bundleload_contains_valid_architecture(const char *native);
/* 1 when the validator lets the external load; *quarantined is 1 when it holds it back for a mark the
   user may lift. */
long external_bundleload_isvalid(const char *native, char *quarantined);
/* 1 when the external must be checked (not recorded as checked before). */
long external_bundleload_checkvalid(short path, const char *name);
void external_bundleload_markaschecked(short path, const char *name);
/* Shows "Could not load external(s) due to system security policy." in the frontmost patcher. */
void external_bundleload_obtrusiveerror(void);
/* The application's text dialog with a check box: 1 when confirmed, *state the box's state. */
long install_showtext_withtoggle(const char *title, const char *text, const char *toggle, char *state);
/* Records a failure under key in the top-level patcher of the current work; *first becomes 1 when
   the name was not recorded there before (left as it was when no patcher is loading). */
void external_log_loadfail_to_toplevel_patcher(symbol *key, symbol *name, symbol *message, char *first);
/* The table of failed externals: adding one (cleared again once the main thread is done with its
   current work), and clearing it. */
void external_loadfailset(short path, const char *name);
void external_loadfailclear(void);

/* The external's information dictionary (the JSON object in its ELF section ".vorlinfo": "version"
   and the object properties under "Q38ObjectProperties"), new, or null when it has none or is no
   external of this machine. */
struct _dictionary *external_getinfo(const char *name, short path);

/* A new object of the loaded box class of that name (found ignoring case), or null; *found is 1 when
   such a class is loaded (or memory is low). */
object *auxtable_search(long *found, symbol *name, short argc, atom *argv);
/* As auxtable_search, loading the class from an external first when it may be looked for on disk. */
object *auxtable_checkname(const char *name, short argc, atom *argv);
/* The name of the box class of that name, loaded when needed; null when there is none. */
symbol *auxtable_checksym(symbol *name);
/* Posts that it is no longer supported; 0. */
long force_install(void);

VORL_END_C

#endif

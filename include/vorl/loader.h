/* loader.h: the document loader, which turns a found file into a running document (JSON patchers,
   older text and compiled patchers, device files), and object creation by a name that is not a loaded
   class (externals, abstractions, the older creation messages of "#N"). A patcher that would load
   itself is refused; JSON files are read and parsed once per outermost load; the load bangs of
   everything built run once, at the end of the outermost load. Main thread only.
   Implemented by the files layer. */
#ifndef VORL_LOADER_H
#define VORL_LOADER_H

#include "vorl/atom.h"
#include "vorl/binbuf.h"
#include "vorl/object.h"
#include "vorl/sysfile.h"

VORL_BEGIN_C

struct _dictionary;
struct _hashtab;

/* The nesting depth of JSON patcher file loads. */
extern int64_t g_jpatcher_loaddepth;
/* 1 while an outermost document load runs. */
extern char g_loader_inlowload;
/* 1 while a document from a collective volume or from memory is built: what it builds cannot be
   unlocked. */
extern char g_vorl_no_unlock;
/* The low-memory mark: while it is non-zero loads are refused or their result discarded. */
extern short g_vorl_memislow;

/* Loading by type and by file; each answers the new patcher (or document) or null. */
object *lowload_type(const char *name, short path, uint32_t type, short argc, atom *argv, long edit);
object *fileload_extended(const char *name, short path, uint32_t type, short argc, atom *argv, short *flag);
object *fileload(const char *name, short path);
object *fileload_type(const char *name, short path, uint32_t type);
object *fileload_unique(const char *name, short path, uint32_t type, long unique);
object *primload(const char *name, short path);
/* A start-up file of a known type, "//" bound to the global object while it loads; 1 when a patcher
   resulted (it is sent "front"), else 0. */
long startupfile(const char *name, short path, uint32_t type);
object *intload(const char *name, short path, long ignored, short argc, atom *argv, long edit);
object *nameload(const char *name, short argc, atom *argv, long vis);
object *nameload_unique(const char *name, short argc, atom *argv, long vis, long unique);
object *nameload_unique_internal(const char *name, short path, uint32_t type, short argc, atom *argv, long vis,
                                 long unique);
object *stringload(const char *name);
object *stringload_unique(const char *name, long unique);
/* The patcher of the open top-level window of the file, or null. */
object *loader_findtoplevelwindow(const char *name, short path);
/* Fills ten atoms with the symbols "#0" to "#9". */
void crosshatch(atom *argv);
/* 1 while a dropped or handed-over document opens (the application raises the count around each drop),
   else 0: loaders treat such a document as the user's own choice. */
long loader_in_dropload(void);

/* JSON patchers. */
object *jpatcher_load(const char *name, short path, short argc, atom *argv);
object *jpatcher_load_namespace(const char *name, short path, short argc, atom *argv, symbol *classnamespace);
object *jpatcher_load_frombuffer(const char *name, short path, const char *text, long length, short argc, atom *argv);
object *jpatcher_load_frombuffer_namespace(const char *name, short path, const char *text, long length, short argc,
                                           atom *argv, symbol *classnamespace);
/* The caller keeps the dictionary. */
object *jpatcher_load_fromdictionary(const char *name, short path, struct _dictionary *d, short argc, atom *argv);
object *jpatcher_load_fromdictionary_namespace(const char *name, short path, struct _dictionary *d, short argc,
                                               atom *argv, symbol *classnamespace);
/* An outermost load from memory (an empty buffer makes an empty patcher). */
object *lowload_jpatcher_frombuffer(const char *text, long length);
object *lowload_jpatcher_frombuffer_withobexprototype(const char *text, long length, struct _hashtab *prototype);
/* Keep one parse cache over many loads. */
void jpatcher_bulk_load_begin(void);
void jpatcher_bulk_load_end(void);
/* The table the next top-level patcher takes its object-extension entries from (null: none); setting
   one answers the previous one. */
struct _hashtab *jpatcher_getnextobexprototype(void);
struct _hashtab *jpatcher_setnextobexprototype(struct _hashtab *prototype);

/* Device files: blocks of a four-character tag (file order), a little-endian 32-bit size and the data.
   The next block of the wanted tag (*tag 0: any): 0 with the tag, size and a new handle given out; -1
   at the end of the file, for a block header cut short and for a size beyond the bytes left (refused
   before anything is allocated). */
long loader_loadkvxd_nextblock_oftype(sysfile_handle file, uint32_t *tag, uint32_t *size, char ***handle);
/* The patcher block ("ptch", after the "kvpf" block) in a new handle the caller frees: 0 or -1. */
long loader_loadkvxd_tohandle(const char *name, short path, char ***handle);
/* The patcher block parsed (the caller frees it); null on any failure. */
void loader_getpatcherdictionary_fromkvxd(const char *name, short path, struct _dictionary **d);
object *lowload_jpatcher_fromkvxd_data(symbol *name, const char *data, long length, struct _hashtab *prototype);
/* The partner host's major version: 0, or -1 when none is bound or readable. */
long zarn_major_version(long *major);
uint32_t kvxdtype_to_fourcharcode(long index);
long is_processing_kvxd_type(uint32_t code);
/* The device-load tests, over this thread's innermost load record of the code (kind 8) that has an
   information dictionary. With a patcher: whether it is the device's top-level patcher, the first
   patcher asked during the load being recorded as that. Without one: whether such a load runs, the
   recorded patcher being forgotten. 0 outside any such load. The codes: 1027 loading a device file
   (kvxd), 1026 loading a device-hosting patcher (vorltilde). */
long fileutils_is_lowload_kvxdpatcher(void *patcher, long code);
long fileutils_is_lowload_kvxd(void *patcher);
long fileutils_is_lowload_vorltilde(void *patcher);
/* The information dictionary of the innermost device load (code 1026 or 1027) on this thread, or null. */
struct _dictionary *fileutils_get_kvxd_info(void);

/* Load-bang suspension and the reader switch. */
int64_t loadbang_suspend(void);
int64_t loadbang_resume(void);
long loader_setdisablesetoldreadatom(long flag);

/* Object creation by name. */
object *newload(symbol *name, short argc, atom *argv);
object *newload_internal(symbol *name, short argc, atom *argv, long setclass);
object *extload(const char *filename, short path, symbol *name, short argc, atom *argv, long ignored);
/* The file the next creation by name takes instead of searching. */
void loader_setpath(uint32_t type, short path);
void loader_initdeprecated(void);
/* The creation messages of the older patcher forms, added to the class "#N" when it is made. */
void qnew_register_vorlpatcher(vorlclass *c);
void qnew_register_internals(vorlclass *c);
object *vpatcher_new(long left, long top, long right, long bottom);
object *qpicture_new(symbol *selector, short argc, atom *argv);
object *comlet_new(symbol *selector, short argc, atom *argv);
/* The buffer holding the text of the last "comlet" message (the next inlet or outlet box takes it). */
extern binbuf *g_inout_binlet;

VORL_END_C

#endif

/* preferences.h: the application's preferences. Every preference is an attribute of the class of the
   global object "vorl", declared by the part of the application (or the external) that uses it, kept
   in "vorlpreferences.vorlpref" in the settings folder and read and written by name through the
   global object, so that its getter, setter and filters apply and its clients hear "attr_modified".
   Beside it the settings folder holds text preference files (messages to "vorl", one per line) and
   the simple preferences, one dictionary any part keeps small settings in by key.
   Implemented by the prefs layer. (The settings folder and the text preference files are the files
   layer's.) */
#ifndef VORL_PREFERENCES_H
#define VORL_PREFERENCES_H

#include "vorl/atom.h"
#include "vorl/binbuf.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"

VORL_BEGIN_C

/* Definition flags of the declaring functions. */
enum {
    PREFERENCES_INVISIBLE = 1, /* not shown in the Preferences window */
    PREFERENCES_NOSAVE = 2     /* not written to the preferences file */
};

/* Save flags of the attribute file writer. */
enum {
    PREFERENCES_SAVE_ALL = 1,          /* attributes whose "save" is 0 as well */
    PREFERENCES_SAVE_NONDEFAULT = 2    /* leave out values equal to the class's prototype value */
};

/* Declaring preferences on the global object's class. An existing attribute of the name (a built-in
   one, or one the file restore made) keeps its value, takes the label, category and style, and the
   setter when given, which is called once with the value it holds. The attribute, or null. */
void *preferences_define(const char *name, const char *type, const char *label, const char *style,
                         const char *category, long attrflags, method get, method set, long flags);
/* An on/off option held in the one-byte flag at flag (null: the attribute holds it), calling notifier
   (when given) with the attribute and the stored byte after each set. */
void *preferences_defineoption(const char *name, const char *label, const char *category, char *flag,
                               method notifier, long flags);
/* The same on another class, always making a new attribute. */
void *preferences_class_define(vorlclass *c, const char *name, const char *type, const char *label,
                               const char *style, const char *category, long attrflags, method get, method set,
                               long flags);
void *preferences_class_defineoption(vorlclass *c, const char *name, const char *label, const char *category,
                                     char *flag, method notifier, long flags);
/* The global object's class, null before it is registered. */
vorlclass *preferences_class(void);
/* The accessors of option attributes, through their "optionpointer". */
long preferences_attr_getoption(object *owner, object *attr, long *ac, atom **av);
long preferences_attr_setoption(object *owner, object *attr, long ac, atom *av);
/* The choices of the default patcher template, made anew on each read: the translated "<none>", then
   the names of the template files, sorted (none at all when there are no template files). */
long preferences_attr_gettemplate_enum(object *owner, object *attr, long *ac, atom **av);

/* Reading and writing by name. The getters give 0 (or null) for a preference that does not exist;
   the setters answer the set's error code. A set made off the main thread is stored at once and heard
   by the global object's clients on the main thread. */
long preferences_getlong(const char *name);
long preferences_setlong(const char *name, long value);
char preferences_getchar(const char *name);
long preferences_setchar(const char *name, char value);
symbol *preferences_getsym(const char *name);
long preferences_setsym(const char *name, symbol *value);
long preferences_getatoms(const char *name, long *ac, atom **av);
long preferences_setatoms(const char *name, long ac, atom *av);
/* The value the preferences file held under the key when it was read at start-up: 0; -1 when no file
   was read or the key was not in it. */
long preferences_getatomforkey(const char *key, atom *a);

/* The settings folder, created when asked: 0 with its path identifier, else -1. A folder inside a
   folder likewise: 0, -1 when missing (and not created), or the creation's error. */
long preferences_path(long create, short *path);
long preferences_subpath(const char *name, short parent, long create, short *path);
/* Dictionary files of the settings folder: 0, or the reader's, writer's or folder's error. Under the
   development target nothing is written. */
long preferences_readdictionary(const char *filename, struct _dictionary **d);
long preferences_writedictionary(struct _dictionary *d, const char *filename);

/* Attribute files: the object's attributes under one key of a JSON object. */
long preferences_restore(object *x, const char *filename, const char *key, short path, struct _dictionary **file,
                         struct _dictionary **sub);
long preferences_savefile(object *x, const char *key, const char *filename, short path, long saveflags);
long preferences_savetohandle(object *x, const char *key, char ***text, long saveflags);

/* The life cycle and the clients, called as fn(kind, settings folder): kind 1 after the start-up
   restore, kind 2 after each save of the preferences file. */
void preferences_preload(void);
void preferences_startup(void);
void preferences_shutdown(void);
void preferences_savenow(void);
typedef void (*preferences_client)(long kind, short path);
void preferences_addclient(preferences_client fn);

/* Fonts the interface uses. */
symbol *preferences_getdefaultfontname(void);
symbol *preferences_getsystemfontname(void);
symbol *preferences_getsystemfontname_style(long bold, long italic);
double preferences_getdefaultfontsize(void);
long preferences_getdefaultjpatcherintegercoordinates(void);

/* Text preference files: a buffer of messages to "vorl" written into the settings folder. Format
   letters: "l" a 32-bit integer, "f" a double, "s" a symbol, "o" an object; others are skipped. */
binbuf *textpreferences_open(void);
void textpreferences_add(binbuf *b, const char *format, ...);
void textpreferences_addoption(binbuf *b, const char *format, ...);
void textpreferences_addraw(binbuf *b, const char *format, ...);
void textpreferences_addrect(binbuf *b, const char *name, long left, long top, long right, long bottom);
/* Writes the buffer into the file and frees it: 0, or the creation's error (nothing written then). */
long textpreferences_close(binbuf *b, const char *filename, short path);
/* Sends the file's messages to "vorl" (path 0 only: any other path reads nothing and answers 0): 0;
   -1 when the file is missing; the folder's error. */
long textpreferences_read(const char *filename, short path, long defaultflag);

/* Hooks that components outside the application bind to symbols for the built-in preferences to call.
   Anything bound there is called only when it is such a record (its magic word first).
   "##setplugpath_fullscan##": the plug-in scanner, asked for a full scan with one atom "full".
   "##nolt_setpreferences##": the export product, handed its log settings as JSON text. */
#define VORL_FULLSCAN_MAGIC 0x66736368u /* 'fsch' */
typedef struct vorl_fullscan_hook {
    uint32_t magic;
    void (*fn)(long ac, atom *av);
} vorl_fullscan_hook;
#define VORL_NOLTPREFS_MAGIC 0x6e6c7470u /* 'nltp' */
typedef struct vorl_noltprefs_hook {
    uint32_t magic;
    void (*fn)(const char *json);
} vorl_noltprefs_hook;

/* Sets the defaults of the built-in preferences that have them (the OSC settings among them). */
void preferences_defaults(void);

/* The simple preferences, written back whenever a key is stored. */
struct _dictionary *simpleprefs_dictionary(void);

VORL_END_C

#endif

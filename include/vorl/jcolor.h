/* jcolor.h: the theme colours, the named colours of the application's own interface (toolbars,
   menus, inlets and outlets, the console and so on). Each is a record under a colour id with an on
   colour and, for two-state elements, an off colour. Views read them by id when they paint, so a
   changed colour shows at the next paint. Main thread.
   Implemented by the prefs layer. */
#ifndef VORL_JCOLOR_H
#define VORL_JCOLOR_H

#include "vorl/dictionary.h"
#include "vorl/jgraphics.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

VORL_BEGIN_C

/* Flag bit 0 of a record: the colour has no off colour. */
#define JCOLOR_FLAG_NO_OFFCOLOR 1

/* A theme-colour record, an object of the class "jcolor" ("nobox"), owned by the id table. Label,
   category and visibility are the interned symbols whose characters they are, or null for none. */
typedef struct _jcolor {
    object ob;
    symbol *id;
    t_jrgba oncolor;
    t_jrgba offcolor; /* meaningful only while flag bit 0 is clear */
    long flags;
    symbol *label;      /* the name shown to users, a second key */
    symbol *category;
    symbol *visibility; /* "hidden", "essential" or anything else */
} t_jcolor;

/* Registers "jcolor" and makes the id table (bound to "jcolor_id2color") and the label table, once;
   the first jcolor_new does it too. The id table is the registry's notifier: clients attached to it
   hear "color_modified" with the colour id as data. */
void jcolor_initclass(void);
/* Registers "jcolorlistener", the follower of an object's linked colour attributes. */
void jcolorlistener_initclass(void);
/* Registers the patcher class "themecolor" ("box"). */
void themecolor_initclass(void);

/* The record of id with both colours (copied; a null on colour is opaque black, a null off colour
   0 0 0 0), entered under its label when it has one. A record already there under id is updated in
   place, so pointers to it stay good. Label, category and visibility may be null; the categories "Vorl
   Window" and "Zarn" are stored as "Vorl Console" and "Zarn Theme Colors". Notifies nothing. */
t_jcolor *jcolor_new(symbol *id, const t_jrgba *oncolor, const t_jrgba *offcolor, long flags,
                     const char *label, const char *category, const char *visibility);
/* jcolor_new, then "color_modified" with the id. */
t_jcolor *jcolor_newnotify(symbol *id, const t_jrgba *oncolor, const t_jrgba *offcolor, long flags,
                           const char *label, const char *category, const char *visibility);
/* The record of an id, or of a label; null when there is none. */
t_jcolor *jcolor_lookup(symbol *id);
t_jcolor *jcolor_lookup_label(symbol *label);
/* Copies the on colour into rgba and, when the record has one, the off colour into off (either may be
   null; an off colour the record lacks leaves off as it was): 0, or -1 for an unknown id with nothing
   written. Ids only, never labels. */
long jcolor_getcolor(symbol *id, t_jrgba *rgba, t_jrgba *off);
/* Replaces the on colour when rgba is given and the off colour when off is given and the record has
   one, then notifies "color_modified" with the id (also when both are null): 0, or -1 for an unknown
   id, with nothing changed. */
long jcolor_setcolor(symbol *id, const t_jrgba *rgba, const t_jrgba *off);
/* Every colour id in table order, in a new block (sysmem_freeptr) of *count symbols; none for an empty
   registry: 0. */
long jcolor_getnames(long *count, symbol ***ids);
/* The listed colours by category, a new dictionary the caller frees (null for an empty registry):
   category -> {label -> colour id as a string}, labels sorted and "Vorl Theme Colors" last. Colours
   without a category or label, of the category "Unused" or "hidden" are left out; with essential set
   only the "essential" colours of the five main categories are kept. */
_dictionary *jcolor_get_categorized_labels(long essential);

/* Links the object's colour attribute to the colour id: it takes the colour's on colour at once and
   follows every later change, for as long as the object lives (its listener lives in the object's
   extension under "colorlistener"): 0, or -1 for an unknown id or an object without an extension. */
long jcolor_linkcolor(object *x, symbol *id, symbol *attribute);
/* The same link, made by the dynamic colours, and its removal. */
long jcolor_linkcolor_fromdynamic(object *x, symbol *id, symbol *attribute);
void jcolor_unlinkcolor_fromdynamic(object *x, symbol *id, symbol *attribute);

/* Enters one colour entry of an interface-colour or theme file: "id" (none: nothing), "oncolor" and
   "offcolor" of three or four numbers (a float 0 to 1, an int 0 to 255; fewer than three numbers give
   opaque black; without "offcolor" there is no off colour), "flags", "label", "category", "visibility".
   With create the entry makes a new record; without, a known id takes the entry's colours and keeps the
   rest (notifying "color_modified"), and an unknown one makes a record, "hidden" unless the entry
   says otherwise. Either way "color_modified" is notified (once more) at the end. */
void jcolor_fromdictionary(_dictionary *entry, long create);

/* Theme files: a dictionary file with "colors" (colour entries), "styledefaults" (the global style's
   default colours) and "defaultsyntaxcolorset"; syntax colour sets hold "styledefaults" with the four
   syntax colours only. */
#define JCOLOR_THEME_WHOLE 2        /* also the style defaults and the syntax colour set */
#define JCOLOR_THEME_NO_STYLECOLORS 4 /* saving: leave out the "Vorl Theme Colors" (in "styledefaults") */
#define JCOLOR_THEME_NO_COLORS 8    /* loading: leave the colours as they are */
/* Enters the interface-colour file as a whole theme, each entry of "colors" making its record: the
   load's answer as jcolor_loadtheme gives it for a whole theme. */
long jcolor_interface_fromfile(const char *name, short path);
/* Applies the file, which changes only what it names: the reader's error ("error reading theme %s" is
   posted) or, with a whole theme, 0 only when it has "styledefaults"; otherwise 0 when it has "colors". */
long jcolor_loadtheme(const char *name, short path, long flags);
/* Writes the registry's colours in id order, each with "id", "oncolor", "offcolor" when it has one,
   "category" and "label" when set: 0, -1 for an empty registry (nothing written), or the writer's error. */
long jcolor_savetheme(const char *name, short path, long flags);
/* Writes the four syntax colours, of the patcher of the active window when fromwindow is set (-1 when
   there is none or it lacks one), else of the global style: 0, -1, or the writer's error. */
long jcolor_savesyntaxcolorset(const char *name, short path, long fromwindow);

/* The installed themes (".vorltheme") and syntax colour sets (".vorlstx"), found once at start-up in the
   "themes" folders of the application's and the packages' "interfaces" folders, in the order found. */
typedef struct _jcolor_themeentry {
    symbol *name;  /* the file name without its last extension */
    short folder;  /* the folder that holds it */
    symbol *file;  /* the full file name */
} t_jcolor_themeentry;
/* Start-up, given the application's "interfaces" folder: registers "themecolor", finds the themes,
   applies "default.vorltheme" as a whole theme, defines the preferences "colortheme", "syntaxcolorset"
   and "followzarntheme" (hoststarted: the partner host started the application), and applies the theme
   the preferences restored when it is installed. */
void jcolor_initthemes(short interfaces, long hoststarted);
/* Adds the themes and syntax colour sets of the folder's "themes" subfolder to the lists: any file whose
   name contains ".vorltheme" is a theme, else one containing ".vorlstx" a syntax colour set. */
void jcolor_initthemes_impl(short folder);
/* 0 and the first theme of that name, or -1. */
long jcolor_getnamedtheme(symbol *name, t_jcolor_themeentry *entry);
/* The lists, valid until the next jcolor_initthemes: 0. */
long jcolor_getthemes(long *count, const t_jcolor_themeentry **themes);
long jcolor_getsyntaxcolorsets(long *count, const t_jcolor_themeentry **sets);
/* The enum texts of "colortheme" (the theme names) and "syntaxcolorset" ("Theme Default", then the set
   names), separated by single blanks, in a new block the caller frees; null for an empty list. */
char *jcolor_theme_getenumstring(void);
char *jcolor_syntaxcolorset_getenumstring(void);
/* The accessors of the three preferences. Setting "colortheme" records the name only; "syntaxcolorset"
   to "Theme Default" reloads the current theme's style defaults and refreshes every window later (a
   whole-theme load skips its style defaults until then), to any other set records it; "followzarntheme"
   2 or more applies "followzarntheme.vorltheme" of the settings folder and refreshes. */
long jcolor_attr_gettheme(object *x, object *attr, long *ac, atom **av);
long jcolor_attr_settheme(object *x, object *attr, long ac, atom *av);
long jcolor_getattr_syntaxcolorset(object *x, object *attr, long *ac, atom **av);
long jcolor_setattr_syntaxcolorset(object *x, object *attr, long ac, atom *av);
long jcolor_attr_getfollowzarntheme(object *x, object *attr, long *ac, atom **av);
long jcolor_attr_setfollowzarntheme(object *x, object *attr, long ac, atom *av);
/* 1 while a refresh after a return to the theme's syntax colours is waiting. */
long jcolor_theme_pendingrefresh(void);

VORL_END_C

#endif

/* style.h: styles: named sets of appearance values (fonts, justification, colours, the background
   fill) that boxes and patchers name in their "style" attribute. A style attribute of an object is
   resolved at every read: the object's own value when it holds one, else its style and that style's
   parents, its patcher and the patcher's style, and finally the global style. Styles live in tables:
   those local to a patcher (the only ones its boxes find, beside the factory styles), the user's style
   library and the factory styles. Style records notify nobody: a change shows at the next read.
   Implemented by the prefs layer. */
#ifndef VORL_STYLE_H
#define VORL_STYLE_H

#include "vorl/atom.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/jgraphics.h"
#include "vorl/object.h"

VORL_BEGIN_C

/* A style record, an object of the class "style" ("nobox"). Its inheritance table (flag bit 0: the
   style defines the attribute) is kept in its extension under "inheritab". */
typedef struct _style {
    object ob;
    int64_t multi;       /* 1: values are kept per box class, else under the class key "default" */
    symbol *name;
    symbol *parentstyle; /* the empty symbol for none; "global" names the global style */
    object *context;     /* the patcher of a local style, else null */
    _dictionary *values; /* attribute -> {class key -> atoms, or one fill dictionary} */
    char unsaved;
    char pastemark;
} t_style;

/* Bit 0 of an attribute's inheritance flags: the object holds its own value (a style: defines it). */
#define INHERITAB_FLAG_OWN 1

/* The style class, the inheritance-table class, the tables and the global style, once. */
void style_initclass(void);

/* Records. */
t_style *style_new(symbol *name);
/* Stores a value under the class name in a multi style, else under "default"; a single dictionary atom
   is stored as a copy. Leaves the inheritance flags as they are. */
void style_setvalueof(t_style *s, symbol *attribute, symbol *classname, long ac, atom *av);
/* 0 with the value (the caller's array when given and large enough, else a new block); -1 when the
   style does not define the attribute. A fill comes back as its dictionary (not a copy) unless the
   caller offers exactly 4 atoms or the object's attribute is no fill attribute: then as its "color". */
long style_getvalueof(t_style *s, symbol *attribute, symbol *ownname, symbol *classname, long *ac, atom **av,
                      object *x);
void style_appendtodictionary(t_style *s, _dictionary *d);
t_style *style_fromdictionary(_dictionary *d);
/* 1 when both hold the same values (colours compared at 8 bits), else 0. */
long style_equal(t_style *a, t_style *b);
void style_copy(object *context, t_style *source, t_style *destination);
/* 0 when it copied the attribute's value for the class key, 1 when the source does not define it. */
long style_mergevalue(t_style *source, t_style *destination, symbol *attribute, symbol *classname);
t_style *style_getglobal(void);
void style_dump(object *x);

/* Tables. A context is a patcher, a style, a box or null. */
object *style_context(object *x);
symbol *style_hash(object *x, symbol *name);
_hashtab *style_gethashtab(object *patcher, long create);
t_style *style_lookup(object *x, symbol *name);
/* Refuses (-1) a store that would make the style its own ancestor; 0 otherwise. */
long style_store(object *context, symbol *name, t_style *s);
void style_remove(object *context, symbol *name, long deletefile);
long style_getnames(object *x, long *count, symbol ***names);
long style_getfactorynames(long *count, symbol ***names);
long style_getfactorygreenroomnames(long *count, symbol ***names);
symbol *style_makeuniquename(object *x, long multi);
void style_mergetopatcher(object *patcher, _dictionary *d, long *conflict);
void style_applydifferences(object *patcher, object *box, symbol *name, _dictionary *d);
void style_removeunused(object *patcher, long keepmarked);
void jpatcher_prepastestyles(object *patcher);
void jpatcher_postpastestyles(object *patcher);

/* Class declarations. */
void class_attr_setstyle(vorlclass *c, const char *attrname);
void class_attr_stylemap(vorlclass *c, const char *attrname, const char *stylename);
void class_addstyleattr(vorlclass *c);
void class_attr_style_alias(vorlclass *c, const char *stylename, const char *aliasname, long legacy);

/* Inheritance flags. */
long object_attr_getinherited(object *x, symbol *attribute);
void object_attr_setinherited(object *x, symbol *attribute, long inherited, long notify);
long inheritab_getflags(object *x, symbol *attribute);
void inheritab_setflag(object *x, symbol *attribute, long bits, long set, long notify);
long object_attr_allinherited(object *x);
long object_attr_style_isdefault(object *x, symbol *attribute);
void object_style_init(object *x);
long object_hasstyle(object *x);
void jpatcher_initstyle(object *patcher);
long object_attr_isstyleattr(object *x, symbol *attribute);
long attribute_isstyleattr(object *attr);
symbol *object_attr_attrname_forstylemap(object *x, symbol *stylename);
symbol *object_attr_stylemapname(object *x, symbol *attribute);
long object_style_identical(long count, object **objects);
t_style *style_define(long count, object **objects, symbol *name);
void object_attr_style_process(object *x, _dictionary *d);
void jpatcher_style_attrchanged(object *patcher, symbol *attribute);

/* Fills: colour attributes whose value is a fill dictionary ("type" "color" or "gradient", "color",
   "color1", "color2", "angle", "proportion", "autogradient", "pt1", "pt2"). Declaring one (after it is
   made a style attribute) adds "<attribute>_dictionary" and one hidden attribute per entry
   ("<attribute>_color1", ...), and, for "bgfillcolor" in a class without "bgcolor", a "bgcolor" that
   reads the fill's middle colour and makes it plain. Flag 1: the class's "jsave" becomes
   "jsave_internal" and the fills are saved flattened after it. */
void class_attr_setfill(vorlclass *c, const char *attrname, long flags);
/* Sets one entry of the object's fill (several atoms as a list; one after its type), starting from the
   fill it reads, which becomes its own: 0. */
long object_style_setfillattribute(object *x, symbol *attribute, symbol *entry, long ac, atom *av);
/* Non-zero for a fill attribute. */
long object_attr_getfill(object *x, symbol *attribute);
/* The fill's colour at a position from 0 to 1 along its gradient, its colour when plain: 0, or -1 with
   rgba untouched when the attribute gives no fill. */
long object_attr_getfillcolor_atposition(object *x, symbol *attribute, t_jrgba *rgba, double position);
/* The fill layer under the style accessors: a read answers the object's own fill dictionary (one atom,
   not a copy), or its "color" when the caller offers exactly 4 atoms; -1 without an own fill. A set takes
   a dictionary, a registered dictionary's name (two atoms, the second a symbol) or a colour, which makes
   the fill plain and keeps its gradient colours. */
long object_style_fill_getvalueof(object *x, symbol *attribute, long *ac, atom **av);
long object_style_fill_setvalueof(object *x, symbol *attribute, long ac, atom *av);

/* The accessors of a fill attribute's "<attribute>_dictionary": the fill as one dictionary atom, and its
   replacement by a copy of the given one (completed on the main thread). */
long object_attr_getfilldictionary(object *x, void *attr, long *ac, atom **av);
long object_attr_setfilldictionary(object *x, void *attr, long ac, atom *av);

/* "jsave" of classes declared with flag 1: the class's own "jsave_internal", then every fill attribute
   that does not hold its default, flattened. */
void fill_jsave(object *x, _dictionary *d);
/* Every entry of the fill but "dynamiccolor" under "<attribute>_<entry>". */
void fill_appendtodictionary(_dictionary *fill, symbol *attribute, _dictionary *d);
/* The entries of the object's current fill that the flattened dictionary has become its own. With
   checkdefault, a subpatcher template's old default gradient is left alone. */
void fill_fromdictionary(object *x, symbol *attribute, _dictionary *d, long checkdefault);
/* 1 when the dictionary's flattened "bgfillcolor" is the old default gradient. */
long fill_isvorl7default(_dictionary *d);
/* The accessors installed on style attributes. */
long object_style_getter(object *x, void *attr, long *ac, atom **av);
long object_style_setter(object *x, void *attr, long ac, atom *av);

VORL_END_C

#endif

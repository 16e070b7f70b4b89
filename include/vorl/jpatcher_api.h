/* jpatcher_api.h: boxes and patchers. Every class whose instances sit in a patcher as boxes begins its
   instance record with the box header t_jbox; the four calls jbox_initclass, jbox_new, jbox_ready and
   jbox_free make the header work. A box mirrors the inlets and outlets of the object it stands for.
   The patcher itself is an object of class "jpatcher" in "nobox"; its record is private. */
#ifndef VORL_JPATCHER_API_H
#define VORL_JPATCHER_API_H

#include "vorl/base.h"
#include "vorl/jgraphics.h"
#include "vorl/object.h"

VORL_BEGIN_C

struct binbuf;

/* Box flags: what a class has (jbox_initclass) and how an instance starts (jbox_new). */
enum {
    BOXF_DRAWFIRSTIN = 0x1,
    BOXF_NOFRAME = 0x2,
    BOXF_DRAWINLAST = 0x4,
    BOXF_NOGROW = 0x10,
    BOXF_GROWY = 0x20,
    BOXF_GROWBOTH = 0x40,
    BOXF_IGNORECLICK = 0x80,
    BOXF_CANHILITE = 0x100,
    BOXF_BACKGROUND = 0x200,
    BOXF_TEXTFIELD = 0x800,
    BOXF_MOUSEDRAGDELTA = 0x1000,
    BOXF_COLOR = 0x2000,
    BOXF_TEXT = 0x4000,
    BOXF_IOLETSWHENLOCKED = 0x8000,
    BOXF_FILLFRAME = 0x10000,
    BOXF_FONTATTRS = 0x40000,
    BOXF_FIXWIDTH = 0x80000,
    BOXF_TEXTJUSTIFICATION = 0x200000,
    BOXF_LEGACYCOLOR = 0x400000,
    BOXF_BOXVIEW = 0x800000,
    BOXF_MULTITOUCH = 0x4000000
};

/* Bits of a box's boxstate. */
enum { JBOX_STATE_READY = 1, JBOX_STATE_DEFERSIZING = 2, JBOX_STATE_REAPPLYING = 4 };

/* The box header. For an object box the header's inlet and outlet chains are the held object's. */
typedef struct _jbox {
    struct object b_ob;
    void *obex;
    struct object *patcher;
    t_rect patching_rect;
    t_rect presentation_rect;
    symbol *varname;
    symbol *id;
    struct object *object;
    struct object *textfield;
    symbol *fontname;
    double fontsize;
    char *hint;
    t_jrgba color;
    struct binbuf *text;
    uint64_t tempmarks;
    uint8_t redrawflags;
    char hidden;
    char canhilite;
    char background;
    char ignoreclick;
    char bogus;
    char drawfirstin;
    char drawframe;
    char growy;
    char growboth;
    char nogrow;
    char drawinlast;
    char paintoverchildren;
    char mousedragdelta;
    char presentation;
    char ioletswhenlocked;
    char fillframe;
    char valuepopup;
    uint8_t fontface;
    char *annotation;
    char opaque;
    char useimagebuffer;
    uint8_t valuepopuplabel;
    symbol *prototypename;
    char objecttext;
    uint8_t boxstate;
    uint8_t textjustification;
} t_jbox;

/* The flags of the latest jbox_initclass call, for the registration hooks it runs. */
extern long jbox_init_context_flags;

/* Turns a class into a box class; call after class_new, before the class's own methods. */
void jbox_initclass(vorlclass *c, long flags);
/* Fills the header from the flags and the construction dictionary (argv: the dictionary alone for a
   dictionary-constructor class, else the patcher and, with argc 2 or more, the dictionary). 0, or -2
   when a dictionary-constructor call brings no patcher ("#P"): the constructor then frees the box. */
int64_t jbox_new(t_jbox *box, long flags, long argc, atom *argv);
/* Completes the header after the class made its inlets, outlets and state. */
void jbox_ready(t_jbox *box);
/* Tears the header down; a destructor calls it after its own clean-up. */
void jbox_free(t_jbox *box);

/* The object the box stands for (the box itself when none was set) and its class name. */
object *jbox_getobject(t_jbox *box);
symbol *jbox_getclassname(t_jbox *box);
char jbox_get_bogus(t_jbox *box);
object *jbox_get_jboxview(t_jbox *box);
symbol *jbox_get_id(t_jbox *box);
object *jbox_get_patcher(t_jbox *box);

/* Inlets and outlets as the box shows them: inlet 0 is the object itself when drawfirstin is set. */
long jbox_numinlets(t_jbox *box);
long jbox_numoutlets(t_jbox *box);
void *jbox_getinlet(t_jbox *box, long n);
void *jbox_getoutlet(t_jbox *box, long n);
/* Sets the box's chains from its object. */
void jbox_io(t_jbox *box);
/* Makes the object the box's held object: the chains are emptied, then an object that answers "imbed"
   is called with the box to set it up; any other is shown with its own first inlet unless its class
   has none, and the chains are set from it. A null object leaves the box holding nothing. */
void jbox_setinlet(t_jbox *box, object *x);

/* The rectangle rule: stores the rectangle named "patching_rect" or "presentation_rect" and tells the
   patcher, unless it holds these values already. */
void jbox_setrect(t_jbox *box, symbol *which, double x, double y, double width, double height);

/* The 16-colour box palette: indexes 1 to 16 copy that entry, any other index the first (white). */
void set_jrgba_from_boxcolor_index(long index, t_jrgba *colour);

/* The box dictionary: the box's keys in their order, the saved attributes (frozen ones as typed, defaults
   left out unless the patcher imprints them) and the stored attribute attributes. */
struct _dictionary;
void jbox_appendtodictionary(t_jbox *box, struct _dictionary *d);
void jbox_appendattributes(t_jbox *box, struct _dictionary *d);
/* Non-zero when the attribute holds its default value. */
long jbox_isdefaultattribute(t_jbox *box, symbol *name);
/* Called by constructors before jbox_new: a box dictionary from a file saved before the current
   interface (or any, with flags bit 1) gets the older default of each attribute in the class's
   "legacydefaults" table that it has no entry for. */
void jbox_processlegacydefaults(t_jbox *box, struct _dictionary *d, long flags);

/* The list of top-level patchers (not owned, in order of creation, under a mutex of its own). */
void patcherutils_init(void);
void patcherutils_addtoplevelpatcher(object *patcher);
void patcherutils_removetoplevelpatcher(object *patcher);
/* The patcher that the object holds at *index (from 0), through its method "subpatcher", or null; the
   index then moves on by one (it stays when the object has no such method). */
object *object_subpatcher(object *x, long *index, void *data);

VORL_END_C

#endif

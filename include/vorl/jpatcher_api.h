/* jpatcher_api.h: boxes and patchers. Every class whose instances sit in a patcher as boxes begins its
   instance record with the box header t_jbox; the four calls jbox_initclass, jbox_new, jbox_ready and
   jbox_free make the header work. A box mirrors the inlets and outlets of the object it stands for.
   The patcher itself is an object of class "jpatcher" in "nobox"; its record is private.
   Implemented by the patcher layer. */
#ifndef VORL_JPATCHER_API_H
#define VORL_JPATCHER_API_H

#include "vorl/base.h"
#include "vorl/jgraphics.h"
#include "vorl/object.h"
#include "vorl/systhread.h"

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

/* The rectangle rule: the rectangle named "patching_rect" or "presentation_rect" passes the size
   limits and is stored, and the patcher told, unless the box holds these values already. Validating
   applies both rectangles again, the size limits running even for unchanged sizes (not while the box's
   sizing waits for its patcher to be shown). */
void jbox_setrect(t_jbox *box, symbol *which, double x, double y, double width, double height);
void jbox_validaterects(t_jbox *box);

/* Redraw requests, whole box or contents only: marks the box and asks its patcher for one redraw pass,
   however many requests come before it runs. Any thread. */
void jbox_redraw(t_jbox *box);
void jbox_redrawcontents(t_jbox *box);

/* What the box views paint a box frame with, from the patcher's box metrics. */
typedef struct _jboxdrawparams {
    float inletheight;
    float inletoffset;
    float outletheight;
    float outletoffset;
    float cornersize;
    float borderthickness; /* 0 for a box that draws no frame */
    t_jrgba bordercolor;
    t_jrgba boxfillcolor;
} t_jboxdrawparams;

/* Copies the box's text buffer into its text field as text. The safe form with a non-zero lock converts
   inside the timer critical region of the box's scheduler, the mutex form holding the mutex (none: as
   the safe form), for a buffer the scheduler thread may change. */
void jbox_updatetextfield(t_jbox *box);
void jbox_updatetextfield_safe(t_jbox *box, long lock);
void jbox_updatetextfield_lockmutex(t_jbox *box, systhread_mutex mutex);

/* The one-based box colour index: indexes 1 to 16 give that colour, any other index the first (white). */
void set_jrgba_from_boxcolor_index(long index, t_jrgba *colour);
/* The legacy palettes in 16-bit red, green and blue. The box colours: 16 entries kept in
   "vorlboxcolors.txt" of the settings folder; entries 1 to 15 can be set (any other index: nothing),
   and with the save flag the file is written. box_getcolor copies entry 0 to 15 (and reports that it
   was asked); palette_getcolor copies entry 0 to 47 of the constant palette; the owner is ignored and
   an index outside the range copies nothing. boxcolor_rgb2index: the lowest box colour equal to the
   colour, or -1. boxcolor_init reads the file, boxcolor_saveprefs writes it. Main thread. */
typedef struct _rgbcolor {
    unsigned short red;
    unsigned short green;
    unsigned short blue;
} t_rgbcolor;
void palette_getcolor(void *owner, long index, t_rgbcolor *colour);
void box_getcolor(void *owner, long index, t_rgbcolor *colour);
long boxcolor_rgb2index(const t_rgbcolor *colour);
void boxcolor_setcolor(long index, const t_rgbcolor *colour, long save);
void boxcolor_init(void);
void boxcolor_saveprefs(void);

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

/* Walking every patcher: the function is called on each patcher of every top-level tree, once each;
   a non-zero answer ends the walk of that tree. */
typedef long (*patcher_eachdo_fn)(object *patcher, void *arg);
void patcher_eachdo(patcher_eachdo_fn fn, void *arg);
/* 1 when the object's class is "bpatcher", else 0. */
long isbpatcher(object *x);
/* -1 when the object is an object box whose answer to "understands" with the message is non-zero, else 0. */
long newex_knows(object *x, symbol *message);
/* For constructors of boxes made from dictionaries: 1 while the box is made by a patcher load, inside a
   user-interface command or inside a load bang, else 0. */
long is_loading_patcher_or_in_ui_command(void);
/* Kinds of patchers: 1 when the "classnamespace" is missing, empty or "box"; a box-namespace patcher
   wants the quick reference, any other answers "wantsquickref" itself (0 when it does not understand
   it); 1 when the patcher's assoc object is of class "joxa.patcher" (respectively "noltpatcher"). */
long jpatcher_is_box_namespace(object *p);
long jpatcher_wantsquickref(object *p);
long jpatcher_is_joxa_patcher(object *p);
long jpatcher_is_nolt_patcher(object *p);
/* The next number of the process-wide send context; the first call answers 1. */
int64_t jpatcher_inc_vorlsendcontext(void);
/* What receives drags for the box: the answer of its class's "dragtarget" method, else its object. */
object *jbox_get_dragtarget(t_jbox *box, long flag);
/* Device attributes of a patcher made for the partner host, kept in the record the patcher's
   "defineattributes" makes: the attribute's value from (to) the first atom. Both answer -1 without a
   record, count or atoms, or for a name that is none of the six; the getter makes room for one atom when
   given none (-4 when it cannot). */
long jpatcher_vorlforzarn_attribute_setter(object *p, object *attr, long ac, atom *av);
long jpatcher_vorlforzarn_attribute_getter(object *p, object *attr, long *ac, atom **av);
/* Makes the audio engine's mixer owner of the patcher's top-level patcher, unless it has one already or
   no mixer engine is bound to "##mixerengineinstance##". */
void jpatcher_domakemixerpatcherowner(object *p);
/* The constant palette as colours: entry 0 to 47 (any other index the first) with alpha 1; and the
   index of the box colour whose 16-bit components equal the colour's (alpha ignored), or -1. */
void set_jrgba_from_palette_index(long index, t_jrgba *colour);
long get_boxcolor_index_from_jrgba(const t_jrgba *colour);
/* The system font of the interface preferences: its name as a symbol, and as text quoted when it holds
   blanks or special characters (a buffer of the calling thread, rewritten by the next call). */
symbol *systemfontsym(void);
const char *systemfontname(void);

/* Accessors. Each reads or sets the attribute of that name, so the attribute's own rules and reports
   apply. A getter of one value gives 0 (or null) when the object lacks the attribute; a setter answers 0
   or the attribute machinery's error (-1 without the attribute). A getter of several values answers 0
   when the attribute gave exactly that many, -1 for null arguments or another count, and writes its out
   value only then; a setter of several values answers -1 for a null object (or value). */
typedef struct _size {
    double width;
    double height;
} t_size;

/* Any object, attribute named by the caller. */
long object_attr_getcolor(void *x, symbol *name, t_jrgba *colour);
long object_attr_setcolor(void *x, symbol *name, t_jrgba *colour);
long object_attr_get_rect(void *x, symbol *name, t_rect *rect);
long object_attr_set_rect(void *x, symbol *name, t_rect *rect);
void object_attr_set_xywh(void *obj, symbol *name, double x, double y, double width, double height);
long object_attr_getpt(void *x, symbol *name, t_pt *pt);
long object_attr_setpt(void *x, symbol *name, t_pt *pt);
long object_attr_getsize(void *x, symbol *name, t_size *size);
long object_attr_setsize(void *x, symbol *name, t_size *size);
/* Fills the colour from the first four atoms: 0, or -1 with fewer than four. */
long jrgba_attr_set(t_jrgba *colour, long argc, atom *argv);

/* Patchers. */
long jpatcher_is_patcher(object *p);
object *jpatcher_get_box(object *p);
/* The box even while it is being made: the "box" attribute, else the box under "###box###" in the
   patcher's extension store, else the box being made around the patcher when it was made. */
object *jpatcher_get_box_loadsafe(object *p);
char jpatcher_get_noedit(object *p);
object *jpatcher_get_collective(object *p);
long jpatcher_get_count(object *p);
char jpatcher_get_locked(object *p);
long jpatcher_set_locked(object *p, char locked);
char jpatcher_get_presentation(object *p);
long jpatcher_set_presentation(object *p, char presentation);
object *jpatcher_get_firstobject(object *p);
object *jpatcher_get_lastobject(object *p);
object *jpatcher_get_firstline(object *p);
object *jpatcher_get_firstview(object *p);
symbol *jpatcher_get_title(object *p);
long jpatcher_set_title(object *p, symbol *title);
symbol *jpatcher_get_name(object *p);
symbol *jpatcher_get_filepath(object *p);
symbol *jpatcher_get_filename(object *p);
char jpatcher_get_dirty(object *p);
long jpatcher_set_dirty(object *p, char dirty);
char jpatcher_get_bglocked(object *p);
long jpatcher_get_locked_bgcolor(object *p, t_jrgba *colour);
long jpatcher_get_bgcolor(object *p, t_jrgba *colour);
long jpatcher_get_editing_bgcolor(object *p, t_jrgba *colour);
long jpatcher_set_bgcolor(object *p, t_jrgba *colour);
/* Either out pointer may be null. */
long jpatcher_get_gridsize(object *p, double *x, double *y);
long jpatcher_set_gridsize(object *p, double x, double y);
object *jpatcher_get_controller(object *p);
object *jpatcher_get_parentpatcher(object *p);
object *jpatcher_get_toppatcher(object *p);
symbol *jpatcher_get_vorlclass(object *p);
symbol *jpatcher_get_parentclass(object *p);
long jpatcher_get_rect(object *p, t_rect *rect);
long jpatcher_set_rect(object *p, t_rect *rect);
long jpatcher_get_defrect(object *p, t_rect *rect);
long jpatcher_set_defrect(object *p, t_rect *rect);
symbol *jpatcher_get_default_fontname(object *p);
float jpatcher_get_default_fontsize(object *p);
long jpatcher_get_default_fontface(object *p);
char jpatcher_get_imprint(object *p);
long jpatcher_get_fileversion(object *p);
long jpatcher_get_currentfileversion(void);
/* The outlets-disabled flag, read and written directly, without notification. */
char jpatcher_get_outletsdisabled(object *p);
void jpatcher_set_outletsdisabled(object *p, char disabled);

/* Boxes. For an object box an attribute the box lacks is the held object's. */
/* The presentation rectangle when both the box and the given view are in presentation, else the
   patching rectangle; setting picks by the view alone. */
long jbox_get_rect_for_view(t_jbox *box, object *view, t_rect *rect);
long jbox_set_rect_for_view(t_jbox *box, object *view, t_rect *rect);
long jbox_get_rect_for_sym(t_jbox *box, symbol *name, t_rect *rect);
long jbox_set_rect_for_sym(t_jbox *box, symbol *name, t_rect *rect);
/* Sets the presentation value, then the patching one; an error of the first is answered at once. */
long jbox_set_rect(t_jbox *box, t_rect *rect);
long jbox_set_position(t_jbox *box, t_pt *pt);
long jbox_set_size(t_jbox *box, t_size *size);
long jbox_get_patching_rect(t_jbox *box, t_rect *rect);
long jbox_set_patching_rect(t_jbox *box, t_rect *rect);
long jbox_get_presentation_rect(t_jbox *box, t_rect *rect);
long jbox_set_presentation_rect(t_jbox *box, t_rect *rect);
long jbox_get_patching_position(t_jbox *box, t_pt *pt);
long jbox_set_patching_position(t_jbox *box, t_pt *pt);
long jbox_get_presentation_position(t_jbox *box, t_pt *pt);
long jbox_set_presentation_position(t_jbox *box, t_pt *pt);
long jbox_get_patching_size(t_jbox *box, t_size *size);
long jbox_set_patching_size(t_jbox *box, t_size *size);
long jbox_get_presentation_size(t_jbox *box, t_size *size);
long jbox_set_presentation_size(t_jbox *box, t_size *size);
char jbox_get_presentation(t_jbox *box);
symbol *jbox_get_vorlclass(t_jbox *box);
object *jbox_get_object(t_jbox *box);
char jbox_get_hidden(t_jbox *box);
long jbox_set_hidden(t_jbox *box, char hidden);
symbol *jbox_get_fontname(t_jbox *box);
long jbox_set_fontname(t_jbox *box, symbol *name);
double jbox_get_fontsize(t_jbox *box);
/* 1 when the box's "fontface" is italic, respectively bold. */
long jbox_get_font_slant(t_jbox *box);
long jbox_get_font_weight(t_jbox *box);
long jbox_set_fontsize(t_jbox *box, double size);
long jbox_get_color(t_jbox *box, t_jrgba *colour);
long jbox_set_color(t_jbox *box, t_jrgba *colour);
symbol *jbox_get_hint(t_jbox *box);
/* The hint and annotation texts, never null (empty when unset); setting stores a copy directly,
   without the attribute's setter or notification. */
const char *jbox_get_hintstring(t_jbox *box);
void jbox_set_hintstring(t_jbox *box, const char *text);
const char *jbox_get_annotation(t_jbox *box);
void jbox_set_annotation(t_jbox *box, const char *text);
/* No longer supported: each posts so (setting a true flag answers -1). */
char jbox_get_hinttrack(t_jbox *box);
long jbox_set_hinttrack(t_jbox *box, char track);
object *jbox_get_nextobject(t_jbox *box);
object *jbox_get_prevobject(t_jbox *box);
symbol *jbox_get_varname(t_jbox *box);
long jbox_set_varname(t_jbox *box, symbol *name);
char jbox_get_canhilite(t_jbox *box);
char jbox_get_background(t_jbox *box);
long jbox_set_background(t_jbox *box, char background);
char jbox_get_ignoreclick(t_jbox *box);
long jbox_set_ignoreclick(t_jbox *box, char ignoreclick);
char jbox_get_drawfirstin(t_jbox *box);
char jbox_get_outline(t_jbox *box);
long jbox_set_outline(t_jbox *box, char outline);
char jbox_get_growy(t_jbox *box);
char jbox_get_growboth(t_jbox *box);
char jbox_get_nogrow(t_jbox *box);
char jbox_get_drawinlast(t_jbox *box);
char jbox_get_mousedragdelta(t_jbox *box);
long jbox_set_mousedragdelta(t_jbox *box, char delta);
object *jbox_get_textfield(t_jbox *box);
/* 1 when the box answers "understands" with the message non-zero, else 0. */
long jbox_get_understanding(t_jbox *box, symbol *message);
/* The object's "autocompletion" answer when the application's completion object exists, else null. */
object *jbox_get_autocompletion(object *x);
/* The prototype name, read and written directly, without notification. */
symbol *jbox_get_prototypename(t_jbox *box);
void jbox_set_prototypename(t_jbox *box, symbol *name);

/* Box messages and queries. A box hears its own notifications through jbox_notify, which classes
   that answer "notify" themselves call for what they leave alone; notifications of other senders are
   ignored. */
struct _dictionary;
vorl_err jbox_notify(t_jbox *box, symbol *s, symbol *message, void *sender, void *data);
/* The patcher's views are told "showcaption" / "hidecaption" for the box; the patcher is sent
   "grabfocus" with the box. */
void jbox_show_caption(t_jbox *box);
void jbox_hide_caption(t_jbox *box);
void jbox_grabfocus(t_jbox *box);
/* The box ids from the outermost patcher in to the box, joined by "::" (an instance of an object that
   numbers its patchers adds "." and the instance number to its box's id); null for a box without id,
   the empty symbol for a path beyond 2047 characters or 1023 patchers. */
symbol *jbox_get_boxpath(t_jbox *box);
/* The box's patcher replaces the box by one made from the dictionary (its "replace" message). */
void jbox_swapme(t_jbox *box, struct _dictionary *d);
/* 1 when the box's object is of class "bpatcher" or a patcher shown in a box of that kind; of class
   "vst~"; of class "vorl~" or "kvxd~". Else 0. */
long jbox_containsbpatcher(t_jbox *box);
long jbox_containsvsttilde(t_jbox *box);
long jbox_containsvorltilde(t_jbox *box);

/* Patch cords and wiretaps. */
long jpatchline_get_startpoint(object *line, double *x, double *y);
long jpatchline_get_endpoint(object *line, double *x, double *y);
long jpatchline_get_nummidpoints(object *line);
char jpatchline_get_pending(object *line);
char jpatchline_get_hidden(object *line);
long jpatchline_set_hidden(object *line, char hidden);
long jpatchline_get_color(object *line, t_jrgba *colour);
long jpatchline_set_color(object *line, t_jrgba *colour);
t_jbox *jpatchline_get_box1(object *line);
t_jbox *jpatchline_get_box2(object *line);
long jpatchline_get_outletnum(object *line);
long jpatchline_get_inletnum(object *line);
double jpatchline_get_straightthresh(object *line);
long jpatchline_set_straightthresh(object *line, double threshold);
char jpatchline_get_straightstart(object *line);
long jpatchline_set_straightstart(object *line, char straight);
char jpatchline_get_straightend(object *line);
long jpatchline_set_straightend(object *line, char straight);
object *jpatchline_get_nextline(object *line);
object *jpatchline_get_wiretap(object *line);
long wiretap_get_id(object *wiretap);
long wiretap_get_flags(object *wiretap);
long wiretap_set_flags(object *wiretap, long flags);
/* A painter of the cords whose outlet carries one type: called with the cord, the view painting it (into
   whose drawing context it draws) and whether the cord is selected and under the mouse. */
typedef void (*jpatchline_paint_fn)(object *line, object *view, long selected, long mouseover);
/* Cords of the type are painted by fn from now on; a and b are kept with it. Registering a type again
   replaces its painter, for the cords painted by it too. */
void jpatchline_addpaintmethod(symbol *type, jpatchline_paint_fn fn, double a, double b);

/* Patcher views. */
char patcherview_get_visible(object *view);
long patcherview_set_visible(object *view, char visible);
long patcherview_get_rect(object *view, t_rect *rect);
long patcherview_set_rect(object *view, t_rect *rect);
char patcherview_get_locked(object *view);
long patcherview_set_locked(object *view, char locked);
char patcherview_get_presentation(object *view);
long patcherview_set_presentation(object *view, char presentation);
double patcherview_get_zoomfactor(object *view);
long patcherview_set_zoomfactor(object *view, double zoom);
object *patcherview_get_nextview(object *view);
object *patcherview_get_patcher(object *view);
object *patcherview_get_topview(object *view);
/* The audio mixer owner of the view's top-level patcher (kept in its obex under "##mixerpatcherowner##"),
   or null for a patcher without audio or a null view. */
object *patcherview_getmixerpatcherowner(object *view);
/* The drawing context the view is painting with, for the objects it paints; null for a null view.
   The setter answers -1 for a null view, else 0. */
t_jgraphics *patcherview_get_jgraphics(object *view);
long patcherview_set_jgraphics(object *view, t_jgraphics *g);
/* The view's own "canvastoscreen" and "screentocanvas" methods, called directly. */
long patcherview_canvas_to_screen(object *view, double cx, double cy, long *sx, long *sy);
long patcherview_screen_to_canvas(object *view, long sx, long sy, double *cx, double *cy);

/* Text fields. */
object *textfield_get_owner(object *tf);
long textfield_get_textcolor(object *tf, t_jrgba *colour);
long textfield_set_textcolor(object *tf, t_jrgba *colour);
long textfield_get_bgcolor(object *tf, t_jrgba *colour);
long textfield_set_bgcolor(object *tf, t_jrgba *colour);
/* Each out pointer may be null. */
long textfield_get_textmargins(object *tf, double *left, double *top, double *right, double *bottom);
long textfield_set_textmargins(object *tf, double left, double top, double right, double bottom);
symbol *textfield_get_emptytext(object *tf);
long textfield_set_emptytext(object *tf, symbol *text);
#define VORL_TEXTFIELD_FLAG_ACCESSORS(name) \
    char textfield_get_##name(object *tf);  \
    long textfield_set_##name(object *tf, char value);
VORL_TEXTFIELD_FLAG_ACCESSORS(editonclick)
VORL_TEXTFIELD_FLAG_ACCESSORS(selectallonedit)
VORL_TEXTFIELD_FLAG_ACCESSORS(noactivate)
VORL_TEXTFIELD_FLAG_ACCESSORS(readonly)
VORL_TEXTFIELD_FLAG_ACCESSORS(wordwrap)
VORL_TEXTFIELD_FLAG_ACCESSORS(useellipsis)
VORL_TEXTFIELD_FLAG_ACCESSORS(autoscroll)
VORL_TEXTFIELD_FLAG_ACCESSORS(wantsreturn)
VORL_TEXTFIELD_FLAG_ACCESSORS(wantstab)
VORL_TEXTFIELD_FLAG_ACCESSORS(underline)
VORL_TEXTFIELD_FLAG_ACCESSORS(justification)
VORL_TEXTFIELD_FLAG_ACCESSORS(autofixwidth)
#undef VORL_TEXTFIELD_FLAG_ACCESSORS

/* The mouse record that the box views fill for boxes that take multitouch input. */
typedef struct _mouseevent_ext {
    int32_t type; /* 1 mouse, 2 touch, 3 any other (pen) */
    int64_t index;
    t_pt position;
    int32_t modifiers;
    double pressure;
    double orientation;
    double rotation;
    double tiltX;
    double tiltY;
    t_pt screenposition;
    t_rect contactrect; /* all 0 when the event has no contact area */
} t_mouseevent_ext;
int32_t mouseevent_gettype(const t_mouseevent_ext *e);
int64_t mouseevent_getindex(const t_mouseevent_ext *e);
t_pt mouseevent_getposition(const t_mouseevent_ext *e);
int32_t mouseevent_getmodifiers(const t_mouseevent_ext *e);
double mouseevent_getpressure(const t_mouseevent_ext *e);
double mouseevent_getorientation(const t_mouseevent_ext *e);
double mouseevent_getrotation(const t_mouseevent_ext *e);
double mouseevent_gettiltX(const t_mouseevent_ext *e);
double mouseevent_gettiltY(const t_mouseevent_ext *e);
t_pt mouseevent_getscreenposition(const t_mouseevent_ext *e);
t_rect mouseevent_getcontactrect(const t_mouseevent_ext *e);

/* Undoable edits of a patcher through its controller (jpatcher_get_controller). A transaction groups
   edits into one step of the patcher's Undo: begin opens one (nested begins only count), end closes a
   level (0, or -1 with none open). Set the view the edits are made for before each. setattr sets the
   attribute of every box to the values (mode -1 leaves its style inheritance, 0 or 1 sets it);
   dictionary_setattr sets "<prefix>_<key>" to each entry of the dictionary. 0, or -1 for bad arguments. */
long jpatchercontroller_begintransaction(object *controller, const char *name);
long jpatchercontroller_endtransaction(object *controller);
void jpatchercontroller_setpatcherview(object *controller, object *view);
long jpatchercontroller_setattr(object *controller, long count, atom *boxes, symbol *name, long mode, long argc,
                                atom *argv);
long jpatchercontroller_dictionary_setattr(object *controller, symbol *prefix, struct _dictionary *d, long mode,
                                           long count, atom *boxes);

/* The kinds of data now on the clipboard, as a bit mask (0 when there is no clipboard class). */
long jclipboard_datatypes(void);

VORL_END_C

#endif

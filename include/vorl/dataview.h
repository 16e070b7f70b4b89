/* dataview.h: the table widget's model. A dataview ("jdataview") shows rows that its client names by
   opaque row identifiers, grouped in sections and divided into columns ("jcolumn"); it stores no cell
   contents but asks its client for them by message name. Every patcher view that shows the client
   gets a view of the dataview, which the dataview tells about each change by a named notification.
   Main thread only, but for the redraw requests, which any thread may make.
   Implemented by the views layer. */
#ifndef VORL_DATAVIEW_H
#define VORL_DATAVIEW_H

#include <stdint.h>

#include "vorl/atom.h"
#include "vorl/base.h"
#include "vorl/dictionary.h"
#include "vorl/jfont.h"
#include "vorl/jgraphics.h"
#include "vorl/symbol.h"

VORL_BEGIN_C

typedef struct _jdataview t_jdataview;
typedef struct _jcolumn t_jcolumn;
typedef struct _jdv_section t_jdv_section;

/* What a view receives with the cell notifications: the row's index in its section, the column id
   (-1 for no column), the section, and a value whose meaning depends on the notification (the enable
   flag, or the number of columns when a cell is scrolled into view). */
typedef struct _celldesc {
    int64_t row;
    int64_t column;
    t_jdv_section *section;
    int64_t data;
} t_celldesc;

/* One notification as a view receives it; data is valid only during the call. */
typedef struct _jdv_notifier {
    t_jdataview *dataview;
    symbol *name;
    void *data;
} t_jdv_notifier;

/* The module-wide record of the sort in progress, handed to the client's "sortdata" and read by a
   column's custom comparison. */
typedef struct _jdv_sortrecord {
    t_jcolumn *column;
    char forward; /* 1 forward, 0 backward */
    object *client;
    t_jdataview *dataview;
} t_jdv_sortrecord;

/* The class set-up, once, from the patcher interface's set-up. */
void jdataview_initclass(void);

/* Creation, client and context. A dataview is freed with object_free. */
t_jdataview *jdataview_new(void);
void jdataview_setclient(t_jdataview *dv, object *client);
object *jdataview_getclient(t_jdataview *dv);
void jdataview_setcontext(t_jdataview *dv, void *context);
void *jdataview_getcontext(t_jdataview *dv);

/* Views: one per patcher view (null: the first view). */
void jdataview_patchervis(t_jdataview *dv, object *patcherview, object *box);
void jdataview_patcherinvis(t_jdataview *dv, object *patcherview);
void jdataview_obscuring(t_jdataview *dv, object *patcherview);
void jdataview_repaintforview(t_jdataview *dv, object *patcherview);
void jdataview_notifycomponents(t_jdataview *dv, symbol *name, void *data);
void jdataview_init_nonotify_begin(t_jdataview *dv);
void jdataview_init_nonotify_end(t_jdataview *dv);

/* Appearance. Setters taking a long store non-zero as 1; those taking a char store it as given. */
void jdataview_setheight(t_jdataview *dv, long height);
void jdataview_setcolumnheaderheight(t_jdataview *dv, double height);
double jdataview_getcolumnheaderheight(t_jdataview *dv);
void jdataview_setrowcolor1(t_jdataview *dv, const t_jrgba *c);
void jdataview_setrowcolor2(t_jdataview *dv, const t_jrgba *c);
void jdataview_setselectcolor(t_jdataview *dv, const t_jrgba *c);
void jdataview_getselectcolor(t_jdataview *dv, t_jrgba *c);
void jdataview_setusegradient(t_jdataview *dv, long way);
long jdataview_getusegradient(t_jdataview *dv);
void jdataview_setcanselectmultiple(t_jdataview *dv, long way);
long jdataview_getcanselectmultiple(t_jdataview *dv);
void jdataview_setcancopy(t_jdataview *dv, long way);
long jdataview_getcancopy(t_jdataview *dv);
void jdataview_setcanpaste(t_jdataview *dv, long way);
long jdataview_getcanpaste(t_jdataview *dv);
long jdataview_getinset(t_jdataview *dv);
void jdataview_setautosizeright(t_jdataview *dv, long way);
void jdataview_setautosizebottom(t_jdataview *dv, long way);
void jdataview_setautosizerightcolumn(t_jdataview *dv, long way);
long jdataview_getautosizerightcolumn(t_jdataview *dv);
void jdataview_setborderthickness(t_jdataview *dv, long thickness);
long jdataview_getborderthickness(t_jdataview *dv);
void jdataview_setbordercolor(t_jdataview *dv, const t_jrgba *c);
/* 1 with the colour once one was set, else 0 with c untouched. */
long jdataview_getbordercolor(t_jdataview *dv, t_jrgba *c);
void jdataview_setkeyfocusable(t_jdataview *dv, long way);
long jdataview_getkeyfocusable(t_jdataview *dv);
long jdataview_getenabledeletekey(t_jdataview *dv);
void jdataview_setusecharheightfont(t_jdataview *dv, long way);
void jdataview_setdrawgrid(t_jdataview *dv, char way);
char jdataview_getdrawgrid(t_jdataview *dv);
void jdataview_setrowinset(t_jdataview *dv, long top, long bottom);
void jdataview_getrowinset(t_jdataview *dv, long *top, long *bottom);
void jdataview_setfontname(t_jdataview *dv, symbol *name);
symbol *jdataview_getfontname(t_jdataview *dv);
void jdataview_setfontsize(t_jdataview *dv, double size);
double jdataview_getfontsize(t_jdataview *dv);
void jdataview_setusesystemfont(t_jdataview *dv, long way);
long jdataview_getusesystemfont(t_jdataview *dv);
void jdataview_setheadertextcolor(t_jdataview *dv, const t_jrgba *c);
void jdataview_getheadertextcolor(t_jdataview *dv, t_jrgba *c);
void jdataview_getheaderbgcolor(t_jdataview *dv, t_jrgba *c);
void jdataview_setheadersolidcolor(t_jdataview *dv, char way);
char jdataview_getheadersolidcolor(t_jdataview *dv);
void jdataview_setdrawheadertopline(t_jdataview *dv, char way);
char jdataview_getdrawheadertopline(t_jdataview *dv);
void jdataview_setdrawheaderbottomline(t_jdataview *dv, char way);
char jdataview_getdrawheaderbottomline(t_jdataview *dv);
void jdataview_setpaintcellseparator(t_jdataview *dv, char way);
char jdataview_getpaintcellseparator(t_jdataview *dv);
void jdataview_setcustomselectcolor(t_jdataview *dv, char way);
char jdataview_getcustomselectcolor(t_jdataview *dv);
void jdataview_setshowcolumnheadercaptions(t_jdataview *dv, char way);
char jdataview_getshowcolumnheadercaptions(t_jdataview *dv);
void jdataview_setcolumnheadercluemsg(t_jdataview *dv, symbol *msg);
void jdataview_setdragenabled(t_jdataview *dv, long way);
long jdataview_getdragenabled(t_jdataview *dv);
void jdataview_setoverridefocus(t_jdataview *dv, long way);
long jdataview_setscrollvisible(t_jdataview *dv, long vertical, long horizontal);

/* Scrolling. The getters answer 0, or -1 without a first view or such a scroll bar. */
long jdataview_gethorizscrollvalues(t_jdataview *dv, double *min, double *max, double *start, double *size);
long jdataview_getvertscrollvalues(t_jdataview *dv, double *min, double *max, double *start, double *size);
void jdataview_sethorizscrollvalues(t_jdataview *dv, double start, double size);
void jdataview_setvertscrollvalues(t_jdataview *dv, double start, double size);
void jdataview_scrolltotop(t_jdataview *dv);
void jdataview_scrolltosection(t_jdataview *dv, t_jdv_section *section);
void jdataview_showrow(t_jdataview *dv, void *rowid);
void jdataview_forcecellvisible(t_jdataview *dv, symbol *colname, void *rowid);

/* Container sizing: 1 when autosizing applies (width and height written as it asks), else 0. */
long jdataview_containersize(t_jdataview *dv, object *box, double *width, double *height, double containerwidth,
                             double containerheight);
long jdataview_containersizechange(object *box, double *width, double *height, long right, long bottom,
                                   double containerwidth, double containerheight);

/* Columns. Ids are unique across all dataviews; an unknown insert-before name appends. */
t_jcolumn *jdataview_addcolumn(t_jdataview *dv, symbol *name, symbol *before);
t_jcolumn *jdataview_addcolumn_hidden(t_jdataview *dv, symbol *name, symbol *before);
void jdataview_deletecolumn(t_jdataview *dv, t_jcolumn *column);
void jdataview_colname_delete(t_jdataview *dv, symbol *name);
void jdataview_movecolumn(t_jdataview *dv, t_jcolumn *column, long index);
t_jcolumn *jdataview_getnamedcolumn(t_jdataview *dv, symbol *name);
t_jcolumn *jdataview_getnthcolumn(t_jdataview *dv, long position);
t_jcolumn *jdataview_id2column(t_jdataview *dv, long id);
symbol *jdataview_id2colname(t_jdataview *dv, long id);
long jdataview_colname2id(t_jdataview *dv, symbol *name);
long jdataview_column2visibleindex(t_jdataview *dv, t_jcolumn *column);
int32_t jdataview_getnumcolumns(t_jdataview *dv);
void jdataview_colname_setvisible(t_jdataview *dv, symbol *name, long way);
long jdataview_colname_getvisible(t_jdataview *dv, symbol *name);
void jdataview_savecolumnwidths(t_jdataview *dv, _dictionary **widths);
void jdataview_restorecolumnwidths(t_jdataview *dv, _dictionary *widths);

t_jcolumn *jcolumn_new(void);
void jcolumn_free(t_jcolumn *c);
long jcolumn_getid(t_jcolumn *c);
symbol *jcolumn_getname(t_jcolumn *c);
void jcolumn_update(t_jcolumn *c, symbol *notification);
void jcolumn_setwidth(t_jcolumn *c, long width);
int32_t jcolumn_getwidth(t_jcolumn *c);
void jcolumn_setmaxwidth(t_jcolumn *c, long width);
int32_t jcolumn_getmaxwidth(t_jcolumn *c);
void jcolumn_setminwidth(t_jcolumn *c, long width);
int32_t jcolumn_getminwidth(t_jcolumn *c);
void jcolumn_setautosize(t_jcolumn *c, long way);
long jcolumn_getautosize(t_jcolumn *c);
void jcolumn_setlabel(t_jcolumn *c, symbol *label);
symbol *jcolumn_getlabel(t_jcolumn *c);
symbol *jcolumn_getinsertbefore(t_jcolumn *c);
void jcolumn_setnumeric(t_jcolumn *c, long way);
long jcolumn_getnumeric(t_jcolumn *c);
void jcolumn_setcustomsort(t_jcolumn *c, symbol *msg);
void jcolumn_setoverridesort(t_jcolumn *c, char way);
char jcolumn_getsortdirection(t_jcolumn *c);
void jcolumn_setcustompaint(t_jcolumn *c, symbol *msg);
symbol *jcolumn_getcustompaint(t_jcolumn *c);
void jcolumn_setsortable(t_jcolumn *c, long way);
long jcolumn_getsortable(t_jcolumn *c);
void jcolumn_setdraggable(t_jcolumn *c, long way);
long jcolumn_getdraggable(t_jcolumn *c);
void jcolumn_setinitiallysorted(t_jcolumn *c, long way);
long jcolumn_getinitiallysorted(t_jcolumn *c);
void jcolumn_sethideable(t_jcolumn *c, long way);
long jcolumn_gethideable(t_jcolumn *c);
void jcolumn_setvisible(t_jcolumn *c, long way);
long jcolumn_getvisible(t_jcolumn *c);
void jcolumn_setreference(t_jcolumn *c, void *reference);
void *jcolumn_getreference(t_jcolumn *c);
void jcolumn_setcheckbox(t_jcolumn *c, symbol *msg);
void jcolumn_setvaluemsg(t_jcolumn *c, symbol *msg, symbol *beginmsg, symbol *endmsg);
long jcolumn_getcomponent(t_jcolumn *c);
void jcolumn_setrowcomponentmsg(t_jcolumn *c, symbol *msg);
symbol *jcolumn_getrowcomponentmsg(t_jcolumn *c);
void jcolumn_setindentspacing(t_jcolumn *c, double spacing);
void jcolumn_setcellcluemsg(t_jcolumn *c, symbol *msg);
void jcolumn_setcelltextcolormsg(t_jcolumn *c, symbol *msg);
void jcolumn_setcelltextstylemsg(t_jcolumn *c, symbol *msg);
void jcolumn_setcellentermsg(t_jcolumn *c, symbol *msg);
void jcolumn_setcellexitmsg(t_jcolumn *c, symbol *msg);
void jcolumn_setcellmovedmsg(t_jcolumn *c, symbol *msg);
void jcolumn_setcellclickmsg(t_jcolumn *c, symbol *msg);
symbol *jcolumn_getcellclickmsg(t_jcolumn *c);
symbol *jcolumn_getcustommenu_setmsg(t_jcolumn *c);
void jcolumn_setshowinfobutton(t_jcolumn *c, char way);
char jcolumn_getshowinfobutton(t_jcolumn *c);
void jcolumn_setjustification(t_jcolumn *c, t_jgraphics_text_justification justification);
t_jgraphics_text_justification jcolumn_getjustification(t_jcolumn *c);

/* Sections. The functions without a section act on the first one. */
t_jdv_section *jdataview_newsection(t_jdataview *dv, const char *name, void *assoc, void *icon, char open,
                                    char headervisible);
long jdataview_numsections(t_jdataview *dv);
t_jdv_section *jdataview_getnthsection(t_jdataview *dv, long index);
symbol *jdataview_section_getname(t_jdataview *dv, t_jdv_section *section);
void *jdataview_section_geticon(t_jdataview *dv, t_jdv_section *section);
long jdataview_section_isopen(t_jdataview *dv, t_jdv_section *section);
long jdataview_section_headervisible(t_jdataview *dv, t_jdv_section *section);
void jdataview_section_setheadervisible(t_jdataview *dv, t_jdv_section *section, long way);
void jdataview_section_setopen(t_jdataview *dv, t_jdv_section *section, long way);
void jdataview_getsectionopenness(t_jdataview *dv, char **state);
void jdataview_setsectionopenness(t_jdataview *dv, const char *state);
long jdataview_section_getnumrows(t_jdataview *dv, t_jdv_section *section);
/* Row arrays are ended by a null entry; those handed out are freed with sysmem_freeptr. */
void **jdataview_section_getallrows(t_jdataview *dv, t_jdv_section *section, long *count);

/* Rows. */
void jdataview_addrowtosection(t_jdataview *dv, t_jdv_section *section, void *rowid);
void jdataview_addrow(t_jdataview *dv, void *rowid);
void jdataview_addrowstosection(t_jdataview *dv, t_jdv_section *section, long count, void **rowids);
void jdataview_addrows(t_jdataview *dv, long count, void **rowids);
void jdataview_insertrow(t_jdataview *dv, long index, void *rowid);
void jdataview_deleterowfromsection(t_jdataview *dv, t_jdv_section *section, void *rowid);
void jdataview_deleterow(t_jdataview *dv, void *rowid);
void jdataview_deleterowsfromsection(t_jdataview *dv, t_jdv_section *section, long count, void **rowids);
void jdataview_deleterows(t_jdataview *dv, long count, void **rowids);
void jdataview_deleteselectedrows(t_jdataview *dv);
void jdataview_deleteselectedrowsforview(t_jdataview *dv, object *patcherview);
void jdataview_clear(t_jdataview *dv);
long jdataview_getnumrows(t_jdataview *dv);
void **jdataview_getallrows(t_jdataview *dv);
long jdataview_row2id(t_jdataview *dv, void *rowid, t_jdv_section **section);
void *jdataview_id2row(t_jdataview *dv, t_jdv_section *section, long index);
void jdataview_gettextinrows(t_jdataview *dv, void **rows, const char *separator, char **text);
void jdataview_applytorows(t_jdataview *dv, symbol *msg, long bycell, void **rows);
void jdataview_applytoselectedrows(t_jdataview *dv, symbol *msg, long bycell);

/* Selection; the views hold it. */
void **jdataview_getselectedrows(t_jdataview *dv);
void **jdataview_getselectedrowsforview(t_jdataview *dv, object *patcherview);
long jdataview_selectedrowcount(t_jdataview *dv);
long jdataview_selectedrowcountforview(t_jdataview *dv, object *patcherview);
long jdataview_has_selection(t_jdataview *dv);
void jdataview_selectrow(t_jdataview *dv, void *rowid, long deselectothers);
void jdataview_selectnone(t_jdataview *dv);
void jdataview_selectcell(t_jdataview *dv, symbol *colname, void *rowid);
void jdataview_selectcellinview(t_jdataview *dv, object *patcherview, symbol *colname, void *rowid);
void jdataview_selectmulti(t_jdataview *dv, symbol *colname, long count, void **rowids);
void jdataview_selected(t_jdataview *dv, symbol *colname, void *rowid);
void jdataview_selectedrow(t_jdataview *dv, void *rowid);
void jdataview_unselected(t_jdataview *dv);

/* Sorting. */
void jdataview_sortcolumn(t_jdataview *dv, symbol *colname, int forward);
void jdataview_resort(t_jdataview *dv);
t_jcolumn *jdataview_getsortcolumn(t_jdataview *dv);
void jdataview_sort(t_jdataview *dv, symbol *colname, int forward);

/* Type-ahead and the return key. */
void jdataview_setsearchcolumn(t_jdataview *dv, t_jcolumn *column);
long jdataview_keynavigate(t_jdataview *dv, const char *text);
void jdataview_setreturnkeycolumn(t_jdataview *dv, t_jcolumn *column);
t_jcolumn *jdataview_getreturnkeycolumn(t_jdataview *dv);
void jdataview_setreturnkeymessage(t_jdataview *dv, symbol *msg);
long jdataview_handlereturnkey(t_jdataview *dv, void *rowid);

/* The kinds of cell component a column or the client's row component message names, and the option
   flag that shows a cell disabled. */
enum {
    cellkind_none = 0,
    cellkind_checkbox = 1,
    cellkind_text = 2,
    cellkind_slider = 3,
    cellkind_color = 4,
    cellkind_menu = 5
};
enum { cellflag_disabled = 0x1000 };
/* The options of a text cell (cellkind_text) that the client answers with the kind. */
enum {
    textflag_onesymbol = 0x1,      /* edited text is sent as one symbol */
    textflag_icon = 0x4,           /* the client's icon is drawn left of the text */
    textflag_button = 0x8,         /* the cell has a button, chosen by the next bits ("edit" without them) */
    textflag_choosefile = 0x10,    /* "choose": a file or folder dialog */
    textflag_viewbutton = 0x20,    /* "view" */
    textflag_editbutton = 0x40,    /* "edit": a modal text editor */
    textflag_unitfloat = 0x80,     /* the value is a number and a unit (its last atom); the number drags */
    textflag_float = 0x100,        /* the text drags as a decimal number */
    textflag_int = 0x200,          /* the text drags as an integer */
    textflag_noedit = 0x400,       /* no editing on double click */
    textflag_pickmenu = 0x800,     /* arrows and a value menu from the client, with "Other..." */
    textflag_filtered = 0x2000,    /* the editor refuses the characters the client names */
    textflag_stringobject = 0x4000, /* edited text is sent as a string object */
    textflag_unitvalue = 0x8000,   /* a number and a unit, without dragging */
    textflag_clearbutton = 0x10000, /* "clear" with text, "set" without */
    textflag_scanbutton = 0x20000  /* "scan" */
};
/* The options of a slider cell (cellkind_slider). */
enum {
    sliderflag_notextbox = 0x1,  /* no text box beside the slider */
    sliderflag_unitrange = 0x2,  /* the range is 0 to 1 (else the toolkit slider's default) */
    sliderflag_hasdefault = 0x4  /* a double click restores the client's default value */
};
/* The options of a menu cell (cellkind_menu). The menu comes from the first of font, style, parameter
   and the client's cell menu that the flags name; with menuflag_index a choice reports its index. */
enum {
    menuflag_index = 0x1,        /* the value is an index into the client's cell menu */
    menuflag_font = 0x2,         /* the font menu */
    menuflag_paint = 0x4,        /* the view paints the cell as a plain cell */
    menuflag_nofontpanel = 0x10, /* "Show Fonts" disabled */
    menuflag_clearitem = 0x20,   /* the font menu has "Clear" */
    menuflag_style = 0x40,       /* the style menu */
    menuflag_fixedwidth = 0x80,  /* only fixed-width recent fonts */
    menuflag_parameter = 0x100,  /* the parameter-connection menu */
    menuflag_celltext = 0x200    /* the cell shows the client's cell text */
};

/* Questions to the client about a cell. Those answering a long give 0, or -1 without a column name,
   row or client (and, for the text length, without the client's method); text buffers are emptied
   before the client is asked, so a client that writes nothing yields an empty text. */
long jdataview_getcelltext(t_jdataview *dv, symbol *colname, void *rowid, char *text, long size);
long jdataview_getcelltextlength(t_jdataview *dv, symbol *colname, void *rowid, long *length);
long jdataview_getcellvalue(t_jdataview *dv, symbol *colname, void *rowid, long *count, atom *values);
long jdataview_getcelldefaultvalue(t_jdataview *dv, symbol *colname, void *rowid, long *count, atom *values);
long jdataview_getcellunitsyms(t_jdataview *dv, symbol *colname, void *rowid, long *count, atom **units);
long jdataview_getcellmenu(t_jdataview *dv, symbol *colname, void *rowid, long *count, atom **items,
                           char **enabled, long *current);
long jdataview_getcelltooltip(t_jdataview *dv, symbol *colname, void *rowid, t_rect *cell, char *text, long size);
long jdataview_getbackgroundtooltip(t_jdataview *dv, char *text, long size);
void jdataview_getcellicon(t_jdataview *dv, symbol *colname, void *rowid, void **icon);
long jdataview_getcellfiletypes(t_jdataview *dv, symbol *colname, void *rowid, long *count, uint32_t **types,
                                char *third);
long jdataview_getcelldescription(t_jdataview *dv, symbol *colname, void *rowid, char **description);
void *jdataview_getcellfilterval(t_jdataview *dv, symbol *colname, void *rowid);
/* 1 without a column name, row, client or the client's "getcelleditable". */
long jdataview_getcelleditable(t_jdataview *dv, symbol *colname, void *rowid);
/* The column's indent spacing times the client's indentation level; 0 for an unknown column. */
double jdataview_getcellindent(t_jdataview *dv, symbol *colname, void *rowid);
/* Preset to the theme's text colour, which the column's text colour message may overwrite. */
void jdataview_getcelltextcolor(t_jdataview *dv, symbol *colname, void *rowid, t_jrgba *color);
void jdataview_getcelltextstyle(t_jdataview *dv, symbol *colname, void *rowid, long *style, long *second);
/* The client's "getrowcolor"; without it rowcolor1 on odd rows, rowcolor2 on even ones. */
void jdataview_getrowcolor(t_jdataview *dv, void *rowid, long isodd, t_jrgba *color);
long jdataview_colorbycell(t_jdataview *dv);
void jdataview_getcellcolor(t_jdataview *dv, symbol *colname, void *rowid, long isodd, t_jrgba *color);
/* The kind of cell component (cellkind_none for an unknown column or without a client). */
long jdataview_getcellcomponent(t_jdataview *dv, symbol *colname, void *rowid, long *options, symbol **optionsym);
void jdataview_clientpaintcell(t_jdataview *dv, symbol *msg, object *patcherview, symbol *colname, void *rowid,
                               int width, int height, long selected, long index);
void jdataview_getcellclue(t_jdataview *dv, symbol *colname, void *rowid, char **text);
void jdataview_getcolumnheaderclue(t_jdataview *dv, t_jcolumn *column, char **headline, char **text);
void *jdataview_getrowobject(t_jdataview *dv, void *rowid);
void *jdataview_getdragreceiver(t_jdataview *dv);
long jdataview_getpaintoverchildren(t_jdataview *dv);
void jdataview_paintoverchildren(t_jdataview *dv, object *patcherview);
void jdataview_getcolumnmenuforcell(t_jdataview *dv, symbol *colname, void *rowid, long *count, atom **items,
                                    char **enabled);
void jdataview_cellcolumnmenuresult(t_jdataview *dv, symbol *colname, void *rowid, long result);

/* Reports to the client. A user change of a cell is bracketed by begincellchange and endcellchange,
   with any number of setcellvalue calls between them. */
void jdataview_setcellvalue(t_jdataview *dv, symbol *colname, void *rowid, long count, atom *values);
void jdataview_begincellchange(t_jdataview *dv, symbol *colname, void *rowid);
void jdataview_endcellchange(t_jdataview *dv, symbol *colname, void *rowid);
void jdataview_doubleclick(t_jdataview *dv, symbol *colname, void *rowid, long x, long y, t_rect *cell);
void jdataview_contextualclick(t_jdataview *dv, symbol *colname, void *rowid);
long jdataview_cellclick(t_jdataview *dv, symbol *colname, void *rowid, long x, long y, t_rect *cell);
long jdataview_cellenter(t_jdataview *dv, symbol *colname, void *rowid, long x, long y);
void jdataview_cellexit(t_jdataview *dv, symbol *colname, void *rowid, long x, long y);
void jdataview_cellmove(t_jdataview *dv, symbol *colname, void *rowid, long x, long y);
void jdataview_focusgained(t_jdataview *dv, object *patcherview);
void jdataview_focuslost(t_jdataview *dv, object *patcherview);
void jdataview_setfontmenurow(t_jdataview *dv, void *rowid);
void jdataview_updatefontpanelforclient(t_jdataview *dv, long show);
void jdataview_entermodalstate(t_jdataview *dv, long way);

/* Redrawing, from any thread: the views hear "cellschanged" (once however often it is asked before the
   main thread runs), "rowchanged" or "columnchanged" on the main thread. A cell of a closed section is
   not redrawn; a null row or column name redraws every cell. */
void jdataview_redrawcell(t_jdataview *dv, symbol *colname, void *rowid);
void jdataview_redrawrow(t_jdataview *dv, void *rowid);
void jdataview_redrawcolumn(t_jdataview *dv, symbol *colname);
void jdataview_enablerow(t_jdataview *dv, void *rowid, long way);
void jdataview_enablecell(t_jdataview *dv, symbol *colname, void *rowid, long way);
/* Opens the cell's editor in every view 300 ms later, unless the row has gone by then. */
void jdataview_editcell(t_jdataview *dv, symbol *colname, void *rowid);
/* The first view's answer when asked to enable its cell text menu; 0 without a view. */
char jdataview_iscelltextselected(t_jdataview *dv, char way);
void jdataview_cellcut(t_jdataview *dv);
void jdataview_cellcopy(t_jdataview *dv);
void jdataview_cellpaste(t_jdataview *dv);

VORL_END_C

#endif

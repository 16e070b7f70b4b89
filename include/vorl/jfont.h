/* jfont.h: fonts and text of the drawing interface. A font (t_jfont) is a reference-counted handle
   around a toolkit font whose size is its height in points; a text layout (t_jtextlayout) holds the
   glyphs of a text placed in a rectangle with justification, wrapping and an ellipsis, and a colour. A
   drawing context has a current font of its own that its text calls use. The legacy font numbers of
   older patcher files, the font-name substitutions and the conversion of text in legacy encodings are
   here too. Null handles make the calls do nothing and return 0 (or the stated default). Main thread
   only.
   Implemented by the graphics layer. */
#ifndef VORL_JFONT_H
#define VORL_JFONT_H

#include "vorl/jgraphics.h"
#include "vorl/object.h"

VORL_BEGIN_C

typedef struct t_jfont t_jfont;
typedef struct t_jtextlayout t_jtextlayout;
/* Attributed text: runs of text, each in its font and colour. */
typedef struct t_jstring t_jstring;

typedef enum _jgraphics_font_slant {
    JGRAPHICS_FONT_SLANT_NORMAL = 0,
    JGRAPHICS_FONT_SLANT_ITALIC = 1
} t_jgraphics_font_slant;

typedef enum _jgraphics_font_weight {
    JGRAPHICS_FONT_WEIGHT_NORMAL = 0,
    JGRAPHICS_FONT_WEIGHT_BOLD = 1
} t_jgraphics_font_weight;

/* Bits, as the toolkit's justification flags. */
typedef enum _jgraphics_text_justification {
    JGRAPHICS_TEXT_JUSTIFICATION_LEFT = 1,
    JGRAPHICS_TEXT_JUSTIFICATION_RIGHT = 2,
    JGRAPHICS_TEXT_JUSTIFICATION_HCENTERED = 4,
    JGRAPHICS_TEXT_JUSTIFICATION_TOP = 8,
    JGRAPHICS_TEXT_JUSTIFICATION_BOTTOM = 16,
    JGRAPHICS_TEXT_JUSTIFICATION_VCENTERED = 32,
    JGRAPHICS_TEXT_JUSTIFICATION_HJUSTIFIED = 64,
    JGRAPHICS_TEXT_JUSTIFICATION_CENTERED = 36
} t_jgraphics_text_justification;

typedef enum _jgraphics_textlayout_flags {
    JGRAPHICS_TEXTLAYOUT_NOWRAP = 1,      /* one line, cut at the width */
    JGRAPHICS_TEXTLAYOUT_USEELLIPSIS = 2  /* with NOWRAP: the cut line ends in an ellipsis */
} t_jgraphics_textlayout_flags;

/* The two advances are always 0. */
typedef struct _jgraphics_font_extents {
    double ascent;
    double descent;
    double height;
    double max_x_advance;
    double max_y_advance;
} t_jgraphics_font_extents;

/* Fonts. A null or empty family is the toolkit's default font; families without an installed face of
   their own are drawn with their nearest installed one, the font keeping the name asked for. */
t_jfont *jfont_create(const char *family, t_jgraphics_font_slant slant, t_jgraphics_font_weight weight,
                      double size);
t_jfont *jfont_reference(t_jfont *font);
void jfont_destroy(t_jfont *font);
long jfont_isequalto(t_jfont *a, t_jfont *b);
void jfont_set_family(t_jfont *font, symbol *family);
symbol *jfont_get_family(t_jfont *font);
/* Italic (bold) exactly when the value is 1. */
void jfont_set_slant(t_jfont *font, t_jgraphics_font_slant slant);
t_jgraphics_font_slant jfont_get_slant(t_jfont *font);
void jfont_set_weight(t_jfont *font, t_jgraphics_font_weight weight);
t_jgraphics_font_weight jfont_get_weight(t_jfont *font);
void jfont_set_font_size(t_jfont *font, double size);
double jfont_get_font_size(t_jfont *font);
void jfont_set_underline(t_jfont *font, long underline);
long jfont_get_underline(t_jfont *font);
double jfont_get_heighttocharheightratio(t_jfont *font);
void jfont_get_em_dimensions(t_jfont *font, double *width, double *height);
void jfont_extents(t_jfont *font, t_jgraphics_font_extents *extents);
void jfont_text_measure(t_jfont *font, const char *text, double *width, double *height);
void jfont_text_measuretext_wrapped(t_jfont *font, const char *text, double wrapwidth, long includewhitespace,
                                    double *width, double *height, long *numlines);
/* Shortens the text in place to what fits in width with a trailing ellipsis, when the whole does not
   fit; size is the buffer's size in bytes. */
void jfont_ellipsifytext(t_jfont *font, char *text, long size, double width);
t_jfont *jfont_create_from_vorlfont(short number, short size);
/* With a null buffer, remembers the toolkit's default font name; else copies it (terminated). */
void jfont_copy_juce_platform_fontname(char *buffer, long size);
/* The process-wide factor of font sizes: 1.0. */
double jgraphics_getfontscale(void);

/* Installed faces, one entry per family and style ("Family", or "Family Style" for a style other than
   Regular): 0 with *list a block freed with sysmem_freeptr, or -1. */
long jfont_getfontlist(long *count, symbol ***list);
/* The installed family and the style that draw a font name (family and style may each be null). */
void jfont_normalizefontname(symbol *name, symbol **family, symbol **style);
long jfont_isfixedwidth(const char *name);
const char *jfont_get_default_fixedwidth_name(void);

/* Text through a context, in its current font. */
void jgraphics_select_font_face(t_jgraphics *g, const char *family, t_jgraphics_font_slant slant,
                                t_jgraphics_font_weight weight);
void jgraphics_select_jfont(t_jgraphics *g, t_jfont *font);
void jgraphics_set_font_size(t_jgraphics *g, double size);
void jgraphics_set_underline(t_jgraphics *g, long underline);
void jgraphics_font_extents(t_jgraphics *g, t_jgraphics_font_extents *extents);
void jgraphics_text_measure(t_jgraphics *g, const char *text, double *width, double *height);
void jgraphics_text_measuretext_wrapped(t_jgraphics *g, const char *text, double wrapwidth, long includewhitespace,
                                        double *width, double *height, long *numlines);
/* Draws the text with its baseline at the current point, which moves to the text's end. */
void jgraphics_show_text(t_jgraphics *g, const char *text);
/* Adds the text's outlines to the path as show_text would draw them. */
void jgraphics_text_path(t_jgraphics *g, const char *text);
long jgraphics_system_canantialiastexttotransparentbg(void);

/* Text layouts. */
t_jtextlayout *jtextlayout_create(void);
/* As jtextlayout_create: no background is drawn. */
t_jtextlayout *jtextlayout_withbgcolor(t_jgraphics *g, const t_jrgba *bgcolor);
void jtextlayout_destroy(t_jtextlayout *layout);
void jtextlayout_settextcolor(t_jtextlayout *layout, const t_jrgba *color);
/* One line, baseline at (0, 0). */
void jtextlayout_settext(t_jtextlayout *layout, const char *text, t_jfont *font);
/* In the rectangle; a width or height of 0 leaves the layout empty. */
void jtextlayout_set(t_jtextlayout *layout, const char *text, t_jfont *font, double x, double y, double width,
                     double height, t_jgraphics_text_justification justification,
                     t_jgraphics_textlayout_flags flags);
/* count -1: to the end. */
void jtextlayout_measuretext(t_jtextlayout *layout, long startindex, long count, long includewhitespace,
                             double *width, double *height, long *numlines);
long jtextlayout_getnumchars(t_jtextlayout *layout);
long jtextlayout_getcharbox(t_jtextlayout *layout, long index, t_rect *rect);
long jtextlayout_getchar(t_jtextlayout *layout, long index, long *character);
t_jpath *jtextlayout_createpath(t_jtextlayout *layout);
void jtextlayout_draw(t_jtextlayout *layout, t_jgraphics *g);

/* Attributed text, justified left and top; each appended run is length bytes of UTF-8 text. */
t_jstring *jstring_create(void);
void jstring_appendlength(t_jstring *s, const char *text, long length, t_jfont *font, const t_jrgba *color);
void jstring_destroy(t_jstring *s);
/* The runs one after the other on one line, baseline at (0, 0). */
void jtextlayout_settext_jstring(t_jtextlayout *layout, t_jstring *s);
/* In the rectangle as jtextlayout_set lays out plain text. */
void jtextlayout_settext_jstring_justified(t_jtextlayout *layout, t_jstring *s, double x, double y, double width,
                                           double height, t_jgraphics_text_justification justification,
                                           t_jgraphics_textlayout_flags flags);

/* Legacy font numbers: a built-in table of families by number, extended by the "fontinfo" message. */
void fontinfo_init(void);
long fontinfo_add(long number, symbol *name);
/* "Arial" for a number without a family. */
symbol *fontinfo_getname(short number);
/* Any case; -1 when the name has no number. */
short fontinfo_getnumber(symbol *name);
double fontinfo_getsize(long size);
long fontinfo_getencoding(void);
long fontinfo_prefcheckencoding(void);
long fontinfo_makefile(symbol *s);
long fontinfo_makecode(symbol *s);
/* Legacy text encodings (0 Mac Roman, 1 and 0xA01 Shift JIS, 0x201 ISO Latin 1, 0x500 Windows Latin 1,
   0x600 ASCII) to UTF-8: 0 with *out a terminated block freed with sysmem_freeptr, or an error status
   reported through x. */
long fontinfo_convert(object *x, const char *source, long length, long encoding, char **out);
/* Re-reads a handle's text that was decoded as Mac Roman in the given encoding instead. */
void fontinfo_reconverthandle(object *x, char **text, long encoding);

/* Font-name substitutions. */
void fontmap_init(void);
long fontmap_add(symbol *from, symbol *to);
long fontmap_addgeneric(symbol *from, symbol *to);
long fontmap_addsave(symbol *from, symbol *to);
long fontmap_addsavegeneric(symbol *from, symbol *to);
/* The substitute of name with *found 1, or name itself with *found 0. */
symbol *fontmap_getmapping(symbol *name, char *found);

/* Display settings and retired messages (each reports that it is no longer supported). */
double jgraphics_getglobalzoomfactor(void);
void jgraphics_setglobalzoomfactor(double factor);
void jgraphics_setdebugrepaints(long on);
void jgraphics_setcoalescerepaintrectangles(long on);
void jgraphics_settriggerrepaintsfrommainthread(long on);

VORL_END_C

#endif

/* jgraphics.h: the drawing interface. A drawing context (t_jgraphics) holds a current path, a source,
   a user transform and a stack of saved states; paths are built in user space and kept in device space
   (user space mapped through the user transform); painting hands them to the toolkit through the
   context's base transform. Colours are doubles from 0 to 1, converted to 8-bit channels only when
   they reach the toolkit. Contexts, surfaces and patterns are reference counted: the maker holds the
   first reference, the family's destroy call drops one. Main thread only.
   Implemented by the graphics layer. */
#ifndef VORL_JGRAPHICS_H
#define VORL_JGRAPHICS_H

#include "vorl/atom.h"
#include "vorl/base.h"

VORL_BEGIN_C

/* A colour (red, green, blue, alpha), a point and a rectangle. */
typedef struct _jrgba {
    double red;
    double green;
    double blue;
    double alpha;
} t_jrgba;

typedef struct _pt {
    double x;
    double y;
} t_pt;

typedef struct _rect {
    double x;
    double y;
    double width;
    double height;
} t_rect;

/* An affine matrix mapping (x, y) to (xx·x + xy·y + x0, yx·x + yy·y + y0). */
typedef struct _jgraphics_matrix {
    double xx;
    double yx;
    double xy;
    double yy;
    double x0;
    double y0;
} t_jgraphics_matrix;

typedef enum _jgraphics_format {
    JGRAPHICS_FORMAT_ARGB32 = 0, /* premultiplied colour with alpha */
    JGRAPHICS_FORMAT_RGB24 = 1,
    JGRAPHICS_FORMAT_A8 = 2
} t_jgraphics_format;

typedef enum _jgraphics_line_cap {
    JGRAPHICS_LINE_CAP_BUTT = 0,
    JGRAPHICS_LINE_CAP_ROUND = 1,
    JGRAPHICS_LINE_CAP_SQUARE = 2
} t_jgraphics_line_cap;

typedef enum _jgraphics_line_join {
    JGRAPHICS_LINE_JOIN_MITER = 0,
    JGRAPHICS_LINE_JOIN_ROUND = 1,
    JGRAPHICS_LINE_JOIN_BEVEL = 2
} t_jgraphics_line_join;

typedef enum _jgraphics_fill_rule {
    JGRAPHICS_FILL_RULE_WINDING = 0,
    JGRAPHICS_FILL_RULE_EVEN_ODD = 1
} t_jgraphics_fill_rule;

typedef enum _jgraphics_pattern_type {
    JGRAPHICS_PATTERN_TYPE_SOLID = 0,
    JGRAPHICS_PATTERN_TYPE_SURFACE = 1,
    JGRAPHICS_PATTERN_TYPE_LINEAR = 2,
    JGRAPHICS_PATTERN_TYPE_RADIAL = 3
} t_jgraphics_pattern_type;

/* Stored and reported only: the toolkit tiles images and pads gradients whatever the value. */
typedef enum _jgraphics_extend {
    JGRAPHICS_EXTEND_NONE = 0,
    JGRAPHICS_EXTEND_REPEAT = 1,
    JGRAPHICS_EXTEND_REFLECT = 2,
    JGRAPHICS_EXTEND_PAD = 3
} t_jgraphics_extend;

/* The side of a speech bubble that carries the arrow. */
typedef enum _jgraphics_bubble_side {
    JGRAPHICS_BUBBLE_SIDE_TOP = 0,
    JGRAPHICS_BUBBLE_SIDE_LEFT = 1,
    JGRAPHICS_BUBBLE_SIDE_BOTTOM = 2,
    JGRAPHICS_BUBBLE_SIDE_RIGHT = 3
} t_jgraphics_bubble_side;

typedef enum _jpath_element_type {
    JPATH_ELEMENT_MOVE_TO = 0,
    JPATH_ELEMENT_LINE_TO = 1,
    JPATH_ELEMENT_QUADRATIC_TO = 2,
    JPATH_ELEMENT_CUBIC_TO = 3,
    JPATH_ELEMENT_CLOSE = 4
} t_jpath_element_type;

/* One element of a path; points an element does not use are 0. */
typedef struct _jpath_element {
    float x1;
    float y1;
    float x2;
    float y2;
    float x3;
    float y3;
    int32_t type;
} t_jpath_element;

typedef struct t_jgraphics t_jgraphics;
typedef struct t_jsurface t_jsurface;
typedef struct t_jpattern t_jpattern;
typedef struct t_jpath t_jpath;

/* Contexts. With a null target the context draws on a private 1 × 1 surface freed with it. */
t_jgraphics *jgraphics_create(t_jsurface *target);
t_jgraphics *jgraphics_create_zoomed(t_jsurface *target, double zoom);
t_jgraphics *jgraphics_reference(t_jgraphics *g);
void jgraphics_destroy(t_jgraphics *g);
t_jsurface *jgraphics_get_target(t_jgraphics *g);
t_jsurface *jgraphics_get_group_target(t_jgraphics *g);

/* The state stack: save copies the state (not the path); restore with nothing saved does nothing. */
void jgraphics_save(t_jgraphics *g);
void jgraphics_restore(t_jgraphics *g);

/* The user transform; each call acts on what is added afterwards only. */
void jgraphics_translate(t_jgraphics *g, double tx, double ty);
void jgraphics_scale(t_jgraphics *g, double sx, double sy);
void jgraphics_rotate(t_jgraphics *g, double angle);
void jgraphics_transform(t_jgraphics *g, const t_jgraphics_matrix *matrix);
void jgraphics_set_matrix(t_jgraphics *g, const t_jgraphics_matrix *matrix);
void jgraphics_get_matrix(t_jgraphics *g, t_jgraphics_matrix *matrix);
void jgraphics_identity_matrix(t_jgraphics *g);

/* Groups: drawing between push and pop goes to an offscreen surface. */
void jgraphics_push_group(t_jgraphics *g);
t_jpattern *jgraphics_pop_group(t_jgraphics *g);
void jgraphics_pop_group_to_source(t_jgraphics *g);
t_jsurface *jgraphics_pop_group_surface(t_jgraphics *g);

/* Clip and line settings. */
void jgraphics_clip(t_jgraphics *g, double x, double y, double width, double height);
void jgraphics_set_line_width(t_jgraphics *g, double width);
double jgraphics_get_line_width(t_jgraphics *g);
void jgraphics_set_line_cap(t_jgraphics *g, t_jgraphics_line_cap cap);
t_jgraphics_line_cap jgraphics_get_line_cap(t_jgraphics *g);
void jgraphics_set_line_join(t_jgraphics *g, t_jgraphics_line_join join);
t_jgraphics_line_join jgraphics_get_line_join(t_jgraphics *g);
void jgraphics_set_fill_rule(t_jgraphics *g, t_jgraphics_fill_rule rule);
t_jgraphics_fill_rule jgraphics_get_fill_rule(t_jgraphics *g);
/* count 0 (or no lengths) draws solid lines; the offset is stored only. */
void jgraphics_set_dash(t_jgraphics *g, const double *lengths, long count, double offset);

/* Start-up, shut-down and utilities. */
void jgraphics_init(void);
void jgraphics_initpatterns(void);
void jgraphics_set_source_shared(t_jgraphics *g);
void jgraphics_cleanup(void);
void jmonitor_getdisplayrect(long workarea, long index, t_rect *rect);
/* The integer nearest to x + 1.5e-8, ties to even. */
int32_t jgraphics_round(double x);

/* Geometry of rectangles and points; pure computation, callable from any thread. Right and bottom edges
   lie outside a rectangle for points; the tests answering -1 answer it with all bits set. */
long jgraphics_rectintersectsrect(t_rect a, t_rect b);
/* The overlap of a and b; (0, 0, 0, 0) when they do not overlap (touching edges included). */
t_rect jgraphics_intersectrects(t_rect a, t_rect b);
long jgraphics_rectcontainsrect(t_rect outer, t_rect inner);
long jgraphics_ptinrect(t_pt pt, t_rect rect);
long jgraphics_ptinroundedrect(t_pt pt, double cornerwidth, double cornerheight, t_rect rect);
/* Halves away from zero. */
void jgraphics_pt_round(t_pt *pt);
void jgraphics_rectangle_round(t_rect *rect);
/* 1 with the crossing point in (*x, *y) when the segment crosses an edge of the rectangle (tested top,
   left, right, bottom, in single precision); 0 otherwise, and then (*x, *y) means nothing. */
long jgraphics_line_intersects_rect(double *x, double *y, double x1, double y1, double x2, double y2,
                                    t_rect rect);
/* 1 when both points lie strictly on one side of the line through (x1, y1) and (x2, y2). */
long jgraphics_points_on_same_side_of_line(double ax, double ay, double bx, double by, double x1, double y1,
                                           double x2, double y2);

/* Building the current path (user space). */
void jgraphics_new_path(t_jgraphics *g);
void jgraphics_close_path(t_jgraphics *g);
void jgraphics_move_to(t_jgraphics *g, double x, double y);
void jgraphics_line_to(t_jgraphics *g, double x, double y);
void jgraphics_curve_to(t_jgraphics *g, double x1, double y1, double x2, double y2, double x3, double y3);
void jgraphics_rel_move_to(t_jgraphics *g, double dx, double dy);
void jgraphics_rel_line_to(t_jgraphics *g, double dx, double dy);
void jgraphics_rel_curve_to(t_jgraphics *g, double dx1, double dy1, double dx2, double dy2, double dx3,
                            double dy3);
void jgraphics_arc(t_jgraphics *g, double xc, double yc, double radius, double angle1, double angle2);
void jgraphics_arc_negative(t_jgraphics *g, double xc, double yc, double radius, double angle1,
                            double angle2);
void jgraphics_ovalarc(t_jgraphics *g, double xc, double yc, double radiusx, double radiusy, double angle1,
                       double angle2);
void jgraphics_piesegment(t_jgraphics *g, double xc, double yc, double radius, double angle1, double angle2,
                          double innercircleproportion);
void jgraphics_rectangle(t_jgraphics *g, double x, double y, double width, double height);
void jgraphics_rectangle_rounded(t_jgraphics *g, double x, double y, double width, double height,
                                 double ovalwidth, double ovalheight);
void jgraphics_ellipse(t_jgraphics *g, double x, double y, double width, double height);
/* Device coordinates: the user transform is not applied. */
void jgraphics_oval(t_jgraphics *g, double x, double y, double width, double height);
void jgraphics_triangle(t_jgraphics *g, double x1, double y1, double x2, double y2, double x3, double y3);
void jgraphics_bubble(t_jgraphics *g, double x, double y, double width, double height, double cornersize,
                      double arrowtipx, double arrowtipy, t_jgraphics_bubble_side side, double arrowedgeprop,
                      double arrowwidth);
void jgraphics_append_path(t_jgraphics *g, t_jpath *path);
void jgraphics_path_roundcorners(t_jgraphics *g, double radius);

/* Queries on the current path. */
void jgraphics_get_current_point(t_jgraphics *g, double *x, double *y);
void jgraphics_user_to_device(t_jgraphics *g, double *x, double *y);
void jgraphics_device_to_user(t_jgraphics *g, double *x, double *y);
long jgraphics_in_fill(t_jgraphics *g, double x, double y);
long jgraphics_path_intersects_line(t_jgraphics *g, double x1, double y1, double x2, double y2);
void jgraphics_fill_extents(t_jgraphics *g, double *x1, double *y1, double *x2, double *y2);
t_jpath *jgraphics_copy_path(t_jgraphics *g);

/* Path objects (no transform applied). */
void jgraphics_path_destroy(t_jpath *path);
t_jpath *jgraphics_path_createstroked(t_jpath *path, double thickness, t_jgraphics_line_join join,
                                      t_jgraphics_line_cap cap);
long jgraphics_path_intersectsline(t_jpath *path, double x1, double y1, double x2, double y2);
double jgraphics_path_getlength(t_jpath *path);
void jgraphics_path_getpointalongpath(t_jpath *path, double distance, double *x, double *y);
/* px and py are optional. */
double jgraphics_path_getnearestpoint(t_jpath *path, double x, double y, double *px, double *py);
/* *elems receives a block the caller frees with sysmem_freeptr. */
long jgraphics_path_getpathelems(t_jpath *path, t_jpath_element **elems);

/* Colour arithmetic; out may be the same as an input. */
void jgraphics_jrgba_set_brightness(t_jrgba *c, double amount);
void jgraphics_jrgba_brighter(t_jrgba *out, const t_jrgba *in, double amount);
void jgraphics_jrgba_darker(t_jrgba *out, const t_jrgba *in, double amount);
void jgraphics_jrgba_contrasting(t_jrgba *out, const t_jrgba *in, double amount);
void jgraphics_jrgba_contrastwith(t_jrgba *out, const t_jrgba *c1, const t_jrgba *c2);
void jgraphics_jrgba_overlay(t_jrgba *out, const t_jrgba *base, const t_jrgba *over);
void jgraphics_jrgba_interpolate(t_jrgba *out, const t_jrgba *c1, const t_jrgba *c2, double proportion);
void jgraphics_jrgba_gethsb(const t_jrgba *c, double *h, double *s, double *b);
void jgraphics_jrgba_fromhsb(t_jrgba *out, double h, double s, double b, double a);
void jgraphics_clip_rgba(t_jrgba *c);
/* RRGGBB, or AARRGGBB with withalpha; a static buffer the next call overwrites. */
char *jgraphics_jrgba_tohexstring(const t_jrgba *c, long withalpha);

/* Matrices. The init calls are exact; the others go through the toolkit in single precision. */
void jgraphics_matrix_init(t_jgraphics_matrix *m, double xx, double yx, double xy, double yy, double x0,
                           double y0);
void jgraphics_matrix_init_identity(t_jgraphics_matrix *m);
void jgraphics_matrix_init_translate(t_jgraphics_matrix *m, double tx, double ty);
void jgraphics_matrix_init_scale(t_jgraphics_matrix *m, double sx, double sy);
void jgraphics_matrix_init_rotate(t_jgraphics_matrix *m, double angle);
void jgraphics_matrix_translate(t_jgraphics_matrix *m, double tx, double ty);
void jgraphics_matrix_scale(t_jgraphics_matrix *m, double sx, double sy);
void jgraphics_matrix_rotate(t_jgraphics_matrix *m, double angle);
void jgraphics_matrix_invert(t_jgraphics_matrix *m);
/* result = a followed by b; result may be a or b. */
void jgraphics_matrix_multiply(t_jgraphics_matrix *result, const t_jgraphics_matrix *a,
                               const t_jgraphics_matrix *b);
void jgraphics_matrix_transform_point(const t_jgraphics_matrix *m, double *x, double *y);

/* Patterns. */
t_jpattern *jgraphics_pattern_create_rgba(double r, double g, double b, double a);
t_jpattern *jgraphics_pattern_create_for_surface(t_jsurface *surface);
t_jpattern *jgraphics_pattern_create_linear(double x0, double y0, double x1, double y1);
t_jpattern *jgraphics_pattern_create_radial(double cx0, double cy0, double r0, double cx1, double cy1,
                                            double r1);
void jgraphics_pattern_add_color_stop_rgba(t_jpattern *p, double offset, double r, double g, double b,
                                           double a);
void jgraphics_pattern_add_color_for_proportion(t_jpattern *p, double proportion);
t_jpattern *jgraphics_pattern_reference(t_jpattern *p);
void jgraphics_pattern_destroy(t_jpattern *p);
t_jgraphics_pattern_type jgraphics_pattern_get_type(t_jpattern *p);
void jgraphics_pattern_set_extend(t_jpattern *p, t_jgraphics_extend extend);
t_jgraphics_extend jgraphics_pattern_get_extend(t_jpattern *p);
void jgraphics_pattern_set_matrix(t_jpattern *p, const t_jgraphics_matrix *matrix);
void jgraphics_pattern_get_matrix(t_jpattern *p, t_jgraphics_matrix *matrix);
void jgraphics_pattern_translate(t_jpattern *p, double tx, double ty);
void jgraphics_pattern_scale(t_jpattern *p, double sx, double sy);
void jgraphics_pattern_rotate(t_jpattern *p, double angle);
void jgraphics_pattern_identity_matrix(t_jpattern *p);
t_jsurface *jgraphics_pattern_get_surface(t_jpattern *p);

/* Image surfaces. A width or height of 0 becomes 1; above 16384 a side or 2^28 pixels: null. */
t_jsurface *jgraphics_image_surface_create(t_jgraphics_format format, long width, long height);
t_jsurface *jgraphics_surface_reference(t_jsurface *s);
void jgraphics_surface_destroy(t_jsurface *s);
long jgraphics_image_surface_get_width(t_jsurface *s);
long jgraphics_image_surface_get_height(t_jsurface *s);
void jgraphics_image_surface_set_pixel(t_jsurface *s, long x, long y, t_jrgba color);
void jgraphics_image_surface_get_pixel(t_jsurface *s, long x, long y, t_jrgba *color);
/* Loading. Every loader answers null on failure. A surface loaded through create_referenced is shared by
   everybody who asks for the same file name and path until the last of them destroys it. */
t_jsurface *jgraphics_image_surface_create_referenced(const char *filename, short path);
t_jsurface *jgraphics_image_surface_create_from_file(const char *filename, short path);
/* PNG, JPEG or GIF data, decoded where it lies. */
t_jsurface *jgraphics_image_surface_create_from_filedata(const void *data, unsigned long size);
/* Base64 without line breaks; text that decodes to no image gives the built-in missing-image picture. */
t_jsurface *jgraphics_image_surface_create_from_base64(const char *text, unsigned long length);
/* A bundle is the absolute path of a bundle folder (a const char *); resources are the files of its
   "Contents/Resources" folder. */
t_jsurface *jgraphics_image_surface_create_from_resource(const void *bundle, const char *name);
/* The resource's bytes in a new block (sysmem_newptr); tries name with each extension symbol, then
   alone. Always 0; the outputs are untouched when nothing is found. */
long jgraphics_get_resource_data(const void *bundle, const char *name, long count, atom *extensions, void **data,
                                 long *size);
/* Caller memory, not copied: freefun(freearg) runs when the toolkit lets go of the pixels, maybe after
   the surface is gone. The line stride must hold width pixels (4 bytes each, 3 for RGB24). The _premult
   form first premultiplies ARGB32 pixels in place. */
t_jsurface *jgraphics_image_surface_create_for_data(unsigned char *data, t_jgraphics_format format, long width,
                                                    long height, long stride, void (*freefun)(void *),
                                                    void *freearg);
t_jsurface *jgraphics_image_surface_create_for_data_premult(unsigned char *data, t_jgraphics_format format,
                                                            long width, long height, long stride,
                                                            void (*freefun)(void *), void *freearg);
/* Writing, named by path and file name (the file need not exist): 0, or -1. PNG files record dpi as
   their resolution; JPEG files are written at the best quality, without alpha. */
long jgraphics_image_surface_writepng(t_jsurface *s, const char *filename, short path, long dpi);
long jgraphics_image_surface_writejpeg(t_jsurface *s, const char *filename, short path);
/* Format 0 PNG, 1 JPEG, into a new block (sysmem_newptr) or Base64 text without line breaks. */
void jgraphics_write_image_surface_to_filedata(t_jsurface *s, long format, void **data, long *size);
void jgraphics_write_image_surface_to_base64(t_jsurface *s, long format, char **text, long *length);
/* One lock at a time: locking again ends the previous lock. The strides are written when given. */
unsigned char *jgraphics_image_surface_lockpixels(t_jsurface *s, int x, int y, int width, int height,
                                                  int *linestride, int *pixelstride);
unsigned char *jgraphics_image_surface_lockpixels_readonly(t_jsurface *s, int x, int y, int width, int height,
                                                           int *linestride, int *pixelstride);
void jgraphics_image_surface_unlockpixels(t_jsurface *s, unsigned char *data);
void jgraphics_image_surface_unlockpixels_readonly(t_jsurface *s, unsigned char *data);
/* To transparent black. */
void jgraphics_image_surface_clear(t_jsurface *s, int x, int y, int width, int height);
/* Moves the section by (dx, dy); *invalid, when given, receives a new path of what the move uncovers. */
void jgraphics_image_surface_scroll(t_jsurface *s, int x, int y, int width, int height, int dx, int dy,
                                    t_jpath **invalid);
/* The Graphics' origin follows the offset, rounded. */
void jgraphics_surface_set_device_offset(t_jsurface *s, double x, double y);
void jgraphics_surface_get_device_offset(t_jsurface *s, double *x, double *y);
/* Draws src of the surface into dest with the state colour's opacity; only dest's two corners are
   transformed. draw_fast draws unscaled at the user origin. */
void jgraphics_image_surface_draw(t_jgraphics *g, t_jsurface *s, t_rect src, t_rect dest);
void jgraphics_image_surface_draw_fast(t_jgraphics *g, t_jsurface *s);
/* The 34 four-character codes of the file types images are read from (*types belongs to the interface,
   *alloc is 0). */
void jgraphics_getfiletypes(void *dummy, long *count, uint32_t **types, char *alloc);
/* Does nothing. */
void jgraphics_setscrollmultiplier(double multiplier);

/* Sources, filling and stroking. */
void jgraphics_set_source(t_jgraphics *g, t_jpattern *pattern);
void jgraphics_set_source_rgba(t_jgraphics *g, double red, double green, double blue, double alpha);
void jgraphics_set_source_rgb(t_jgraphics *g, double red, double green, double blue);
void jgraphics_set_source_jrgba(t_jgraphics *g, const t_jrgba *color);
/* The surface's top-left corner at user point (x, y). */
void jgraphics_set_source_surface(t_jgraphics *g, t_jsurface *surface, double x, double y);
/* Scale and offset of the colours set afterwards: c' = offset + c × scale, per channel. */
void jgraphics_scale_source_rgba(t_jgraphics *g, double red, double green, double blue, double alpha);
void jgraphics_translate_source_rgba(t_jgraphics *g, double red, double green, double blue, double alpha);
void jgraphics_fill(t_jgraphics *g);
void jgraphics_fill_preserve(t_jgraphics *g);
void jgraphics_fill_with_alpha(t_jgraphics *g, double alpha);
void jgraphics_fill_preserve_with_alpha(t_jgraphics *g, double alpha);
void jgraphics_stroke(t_jgraphics *g);
void jgraphics_stroke_preserve(t_jgraphics *g);
void jgraphics_stroke_with_alpha(t_jgraphics *g, double alpha);
void jgraphics_stroke_preserve_with_alpha(t_jgraphics *g, double alpha);
/* The whole clip; the path is untouched. */
void jgraphics_paint(t_jgraphics *g);
void jgraphics_paint_with_alpha(t_jgraphics *g, double alpha);

/* Immediate calls: the state's colour, whatever the source; the path is neither used nor changed. */
void jgraphics_rectangle_fill_fast(t_jgraphics *g, double x, double y, double width, double height);
/* The outline lies inside the rectangle. */
void jgraphics_rectangle_draw_fast(t_jgraphics *g, double x, double y, double width, double height,
                                   double linewidth);
void jgraphics_line_draw_fast(t_jgraphics *g, double x1, double y1, double x2, double y2, double linewidth);
/* Parallel 45° lines, spacing apart in width, over a width × height area from its top-left corner (x is
   not used; y is in units of the width); the caller's clip trims them. */
void jgraphics_diagonal_line_fill(t_jgraphics *g, double spacing, double x, double y, double width, double height);

VORL_END_C

#endif

/* jsvg.h: SVG images for the drawing interface: handles made from files or XML text, their size,
   drawing through a context's transforms or fitted into a rectangle, a process-wide cache of SVG files
   by name, and recoloured copies. Main thread only.
   Implemented by the graphics layer. */
#ifndef VORL_JSVG_H
#define VORL_JSVG_H

#include "vorl/jgraphics.h"

VORL_BEGIN_C

typedef struct t_jsvg t_jsvg;
typedef struct t_jsvg_remap t_jsvg_remap;

/* Flags of jgraphics_draw_jsvg: fit the image's content area (its view box) and clip to it, instead
   of fitting its drawn bounds. */
enum { JGRAPHICS_SVG_FIT_CONTENT_AREA = 2 };

/* New handles, or null when the file or text gives no document. A path identifier above 0 names the
   folder of the file; otherwise the name is a path name of its own. */
t_jsvg *jsvg_create_from_file(const char *filename, short path);
t_jsvg *jsvg_create_from_xmlstring(const char *xml);
/* The bundle's resource of that name with the extension "svg" (see jgraphics_get_resource_data). */
t_jsvg *jsvg_create_from_resource(const void *bundle, const char *name);
void jsvg_destroy(t_jsvg *svg);
/* The right and bottom edges of the image's drawn bounds; 0 and 0 without an image. */
void jsvg_get_size(t_jsvg *svg, double *width, double *height);
/* Draws at opacity 1 through the context's user and base transforms. */
void jsvg_render(t_jsvg *svg, t_jgraphics *g);
/* Draws centred in the rectangle, scaled up or down to just fit, keeping proportions; through the
   context's base transform only. */
void jgraphics_draw_jsvg(t_jgraphics *g, t_jsvg *svg, const t_rect *dest, int flags, double opacity);

/* The cache: the handle of that name (read on first use), kept until it is uncached; *svg is left
   alone when the file is not found or does not parse. */
void jsvg_load_cached(symbol *name, t_jsvg **svg);
void jsvg_uncache_drawable(symbol *name);
/* Destroys every cached handle and the cache. */
void jgraphics_shutdown(void);

/* Recolouring: a remap handle refers to the handle's image (destroy it first); perform gives a new
   recoloured handle, which the caller destroys with jsvg_destroy. */
t_jsvg_remap *jsvg_remap_create(t_jsvg *svg);
void jsvg_remap_destroy(t_jsvg_remap *remap);
void jsvg_remap_addcolor(t_jsvg_remap *remap, const t_jrgba *from, const t_jrgba *to);
void jsvg_remap_addsinglecolor(t_jsvg_remap *remap, const t_jrgba *color);
void jsvg_remap_perform(t_jsvg_remap *remap, t_jsvg **out);

VORL_END_C

#endif

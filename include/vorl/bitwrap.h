/* bitwrap.h: filtered resampling of images of 8-bit four-channel pixels the caller owns: two separable
   passes (rows, then columns) with a reconstruction filter, the image's edges mirrored. Pure
   computation, callable from any thread once bitwrap_init has run.
   Implemented by the graphics layer. */
#ifndef VORL_BITWRAP_H
#define VORL_BITWRAP_H

#include "vorl/base.h"

VORL_BEGIN_C

/* A pixel buffer: pixel (x, y) starts at data + y * rowbytes + x * bytesperpixel. The four bytes of a
   pixel are resampled alike, as independent channels (nothing is premultiplied). */
typedef struct _bitwrap_image {
    unsigned char *data;
    int32_t width;
    int32_t height;
    int32_t rowbytes;
    int32_t bytesperpixel;     /* only 4 is accepted */
    int32_t bitspercomponent;  /* source and destination must agree */
} t_bitwrap_image;

/* A reconstruction filter: the weight of a sample at a signed distance. */
typedef double (*t_bitwrap_filter)(double distance);

/* Between these, the built-in filters resample; outside them resampling with a built-in filter is
   refused. */
void bitwrap_init(void);
void bitwrap_quit(void);

/* Mitchell. */
t_bitwrap_filter bitwrap_filter_default(void);

/* Resamples the whole source into the whole destination: 0, or -1 when refused (no filter, bytes per
   pixel not 4 or unequal, unequal bits per component, sizes not positive, rows shorter than their
   pixels, no data, a built-in filter outside bitwrap_init and bitwrap_quit), leaving the destination untouched. The
   support is read for other filters only: a built-in filter has its own. */
long bitwrap_interp(const t_bitwrap_image *src, t_bitwrap_image *dst, t_bitwrap_filter filter, double support);

/* The built-in filters, with their supports: box 0.5, triangle 1, bell 1.5, B-spline 2, Mitchell 2,
   Lanczos 3, cubic 1. */
double bitwrap_box_filter(double t);
double bitwrap_triangle_filter(double t);
double bitwrap_bell_filter(double t);
double bitwrap_bspline_filter(double t);
double bitwrap_mitchell_filter(double t);
double bitwrap_lanczos3_filter(double t);
double bitwrap_filter_filter(double t);

/* Retired: reports so and returns 1. */
long bitwrap_wrap_gworld(void);

VORL_END_C

#endif

/* qd.h: the legacy pen-and-rectangle drawing calls of older externals, kept working on a drawing
   context: a state object (class "qd") holds the pen, the foreground and background colours and what
   is being recorded; rectangles are whole numbers given as top, left, bottom, right and colours are
   16-bit channels. Main thread only, as the context.
   Implemented by the graphics layer. */
#ifndef VORL_QD_H
#define VORL_QD_H

#include "vorl/jgraphics.h"
#include "vorl/object.h"

VORL_BEGIN_C

typedef struct _qdrect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
} t_qdrect;

typedef struct _qdrgb {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
} t_qdrgb;

/* What a state is recording: the pen's moves and lines build the context's path instead of drawing. */
enum { QD_RECORD_NONE = 0, QD_RECORD_POLY = 1, QD_RECORD_RGN = 2 };

typedef struct _qd {
    object ob;
    double penx;
    double peny;
    t_jgraphics *g; /* not owned */
    t_jrgba fore;
    t_jrgba back;
    double penwidth;
    double penheight;
    int16_t mode;
} t_qd;

/* Registers the class "qd" in "nobox", once. */
void qd_initclass(void);
/* Pen at (0, 0), both colours opaque black, pen 1 by 1, recording nothing; free it with object_free.
   The context must outlive the state. */
t_qd *qd_new(t_jgraphics *g);
void qd_initialize(t_qd *x, t_jgraphics *g);
/* Everything but the context. */
void qd_copystate(t_qd *dst, const t_qd *src);

void qd_PenNormal(t_qd *x);
void qd_PenSize(t_qd *x, double width, double height);
void qd_GetPenLoc(t_qd *x, double *px, double *py);
/* The foreground calls make the colour the context's source; the background is used by erasing only. */
void qd_SetForeJColor(t_qd *x, const t_jrgba *c);
void qd_SetBackJColor(t_qd *x, const t_jrgba *c);
void qd_GetForeJColor(t_qd *x, t_jrgba *c);
void qd_GetBackJColor(t_qd *x, t_jrgba *c);
void qd_RGBForeColor(t_qd *x, const t_qdrgb *c);
void qd_RGBBackColor(t_qd *x, const t_qdrgb *c);
void qd_GetForeColor(t_qd *x, t_qdrgb *c);
void qd_GetBackColor(t_qd *x, t_qdrgb *c);
void qd_RGBColorToJRGBA(const t_qdrgb *in, t_jrgba *out);
void qd_JRGBAToRGBColor(const t_jrgba *in, t_qdrgb *out);
/* The colour of a legacy box-colour index (offered by the patcher layer, which keeps that palette). */
void qd_BoxcolorIndexForeColor(t_qd *x, long index);
void qd_Black(t_qd *x);
void qd_White(t_qd *x);
void qd_SetCPixel(t_jsurface *s, long x, long y, const t_qdrgb *c);
void qd_GetCPixel(t_jsurface *s, double x, double y, t_qdrgb *c);

void qd_MoveTo(t_qd *x, double px, double py);
void qd_Move(t_qd *x, double dx, double dy);
void qd_LineTo(t_qd *x, double px, double py);
void qd_Line(t_qd *x, double dx, double dy);
/* The pen does not move. */
void qd_LineSegment(t_qd *x, double x1, double y1, double x2, double y2);

void qd_SetRect(t_qdrect *r, int16_t left, int16_t top, int16_t right, int16_t bottom);
void qd_InsetRect(t_qdrect *r, int16_t dh, int16_t dv);
void qd_OffsetRect(t_qdrect *r, int16_t dh, int16_t dv);
void qd_InsetTRect(t_rect *r, double dx, double dy);
void qd_OffsetTRect(t_rect *r, double dx, double dy);
long qd_EqualTRect(const t_rect *a, const t_rect *b);
/* Both edges included. */
long qd_TPtInTRect(const t_rect *r, double px, double py);
void qd_TRectToRect(const t_rect *in, t_qdrect *out);
void qd_RectToTRect(const t_qdrect *in, t_rect *out);
void qd_TRectToRectZero(const t_rect *in, t_qdrect *out);

void qd_PaintRect(t_qd *x, const t_qdrect *r);
void qd_PaintTRect(t_qd *x, const t_rect *r);
void qd_FrameRect(t_qd *x, const t_qdrect *r);
void qd_EraseRect(t_qd *x, const t_qdrect *r);
void qd_PaintOval(t_qd *x, const t_qdrect *r);
void qd_FrameOval(t_qd *x, const t_qdrect *r);
/* Angles in degrees, clockwise from twelve o'clock. */
void qd_PaintArc(t_qd *x, const t_qdrect *r, int16_t start, int16_t arc);
void qd_FrameArc(t_qd *x, const t_qdrect *r, int16_t start, int16_t arc);
void qd_PaintRoundRect(t_qd *x, const t_qdrect *r, int16_t cornerwidth, int16_t cornerheight);
void qd_FrameRoundRect(t_qd *x, const t_qdrect *r, int16_t cornerwidth, int16_t cornerheight);

/* Recording: a close that matches the open answers a copy of the path (the caller's, destroyed with
   qd_KillPoly or qd_DisposeRgn); otherwise null. */
void qd_OpenPoly(t_qd *x);
t_jpath *qd_ClosePoly(t_qd *x);
void qd_OpenRgn(t_qd *x);
t_jpath *qd_CloseRgn(t_qd *x);
void qd_PaintPoly(t_qd *x, t_jpath *path);
void qd_PaintRgn(t_qd *x, t_jpath *path);
void qd_FramePoly(t_qd *x, t_jpath *path);
void qd_FrameRgn(t_qd *x, t_jpath *path);
void qd_KillPoly(t_qd *x, t_jpath *path);
void qd_DisposeRgn(t_qd *x, t_jpath *path);

VORL_END_C

#endif

// qd.cpp: the legacy drawing state (class "qd"): the pen, the colours in both forms, the legacy
// rectangles and their conversions. The drawing calls are in qd_drawing.cpp.
#include "vorl/qd.h"

#include <algorithm>
#include <cmath>

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace {

// Holds the state that the drawing calls read and converts between 16-bit legacy colours and
// rectangles and their floating-point forms. The class has to be registered before qd_new can find
// it and allocate an object, which qd_initialize then fills. The foreground is stored and also
// sent to the context as its source at once, while the background is only stored until something
// asks for it. Legacy colour setters convert and pass through the floating-point ones, so both
// forms share the same two fields.
constexpr double channel_max = 65535.0;
constexpr t_jrgba opaque_black{0.0, 0.0, 0.0, 1.0};
constexpr t_jrgba opaque_white{1.0, 1.0, 1.0, 1.0};

// Each channel times 65535, rounded half up; out-of-range colours are held to the legacy range.
uint16_t legacy_channel(double v) { return static_cast<uint16_t>(std::clamp(v, 0.0, 1.0) * channel_max + 0.5); }

// Cuts toward zero: 2.9 gives 2 and -2.9 gives -2. The value must fit 16 bits once cut, as the
// language leaves other conversions undefined.
int16_t truncated(double v) { return static_cast<int16_t>(v); }

// The registered constructor makes nothing; qd_new allocates from the class directly instead.
void *qd_create() { return nullptr; }

}  // namespace

void qd_initclass()
{
    // A function-local static runs its initialiser once, so repeated calls do not register the
    // class again.
    static const bool made = [] {
        vorlclass *c = class_new("qd", vorl::as_method(qd_create), nullptr, sizeof(t_qd), nullptr, 0);
        class_register(_common_symbols->s_nobox, c);
        return true;
    }();
    (void)made;
}

// Returns null when the class is not registered yet or the allocation fails.
t_qd *qd_new(t_jgraphics *g)
{
    vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym("qd"));
    auto *x = c ? static_cast<t_qd *>(object_alloc(c)) : nullptr;
    if (x)
        qd_initialize(x, g);
    return x;
}

// Writes the drawing fields but neither the object header nor the context, whose source stays as
// it was until a foreground is set.
void qd_initialize(t_qd *x, t_jgraphics *g)
{
    if (!x)
        return;
    x->penx = x->peny = 0.0;
    x->g = g;
    x->fore = x->back = opaque_black;
    x->penwidth = x->penheight = 1.0;
    x->mode = QD_RECORD_NONE;
}

// The header and the context belong to dst itself, so they are set aside before the whole record
// is overwritten and put back after. The copied foreground is not sent to dst's context.
void qd_copystate(t_qd *dst, const t_qd *src)
{
    if (!dst || !src)
        return;
    t_jgraphics *g = dst->g;
    const object header = dst->ob;
    *dst = *src;
    dst->ob = header;
    dst->g = g;
}

void qd_PenNormal(t_qd *x) { qd_PenSize(x, 1.0, 1.0); }

void qd_PenSize(t_qd *x, double width, double height)
{
    if (x) {
        x->penwidth = width;
        x->penheight = height;
    }
}

void qd_GetPenLoc(t_qd *x, double *px, double *py)
{
    if (!x)
        return;
    if (px)
        *px = x->penx;
    if (py)
        *py = x->peny;
}

// Changes the context along with the field, so that later fills and strokes use the colour
// immediately.
void qd_SetForeJColor(t_qd *x, const t_jrgba *c)
{
    if (!x || !c)
        return;
    x->fore = *c;
    jgraphics_set_source_jrgba(x->g, c);
}

void qd_SetBackJColor(t_qd *x, const t_jrgba *c)
{
    if (x && c)
        x->back = *c;
}

void qd_GetForeJColor(t_qd *x, t_jrgba *c)
{
    if (x && c)
        *c = x->fore;
}

void qd_GetBackJColor(t_qd *x, t_jrgba *c)
{
    if (x && c)
        *c = x->back;
}

// Legacy colours carry no opacity, so the result is always opaque: 65535 becomes 1.0 and 0 becomes
// 0.0.
void qd_RGBColorToJRGBA(const t_qdrgb *in, t_jrgba *out)
{
    if (in && out)
        *out = {in->red / channel_max, in->green / channel_max, in->blue / channel_max, 1.0};
}

// Alpha is dropped. A channel of 0.5 becomes 32767.5, then 32768 after rounding.
void qd_JRGBAToRGBColor(const t_jrgba *in, t_qdrgb *out)
{
    if (in && out)
        *out = {legacy_channel(in->red), legacy_channel(in->green), legacy_channel(in->blue)};
}

void qd_RGBForeColor(t_qd *x, const t_qdrgb *c)
{
    t_jrgba converted{};
    qd_RGBColorToJRGBA(c, &converted);
    // A null colour leaves converted at zero, which is transparent black, so the test keeps that
    // from becoming the foreground.
    if (c)
        qd_SetForeJColor(x, &converted);
}

void qd_RGBBackColor(t_qd *x, const t_qdrgb *c)
{
    t_jrgba converted{};
    qd_RGBColorToJRGBA(c, &converted);
    if (c)
        qd_SetBackJColor(x, &converted);
}

void qd_GetForeColor(t_qd *x, t_qdrgb *c)
{
    // Only x needs a test before its field's address is taken; the conversion itself ignores a
    // null c.
    if (x)
        qd_JRGBAToRGBColor(&x->fore, c);
}

void qd_GetBackColor(t_qd *x, t_qdrgb *c)
{
    if (x)
        qd_JRGBAToRGBColor(&x->back, c);
}

void qd_Black(t_qd *x) { qd_SetForeJColor(x, &opaque_black); }

void qd_White(t_qd *x) { qd_SetForeJColor(x, &opaque_white); }

void qd_SetCPixel(t_jsurface *s, long x, long y, const t_qdrgb *c)
{
    t_jrgba converted{};
    qd_RGBColorToJRGBA(c, &converted);
    if (s && c)
        jgraphics_image_surface_set_pixel(s, x, y, converted);
}

// Coordinates are cut toward zero, so 3.9 reads pixel 3. The pixel's alpha is lost in the
// conversion.
void qd_GetCPixel(t_jsurface *s, double x, double y, t_qdrgb *c)
{
    if (!s || !c)
        return;
    t_jrgba pixel{};
    jgraphics_image_surface_get_pixel(s, static_cast<long>(x), static_cast<long>(y), &pixel);
    qd_JRGBAToRGBColor(&pixel, c);
}

void qd_SetRect(t_qdrect *r, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    // The arguments run left, top, right, bottom, but the record's fields run top, left, bottom,
    // right.
    if (r)
        *r = {top, left, bottom, right};
}

// Opposite edges move toward each other, and negative amounts enlarge. Left 10 and right 90 with
// dh 5 become 15 and 85. Nothing stops the edges from crossing when the inset exceeds half the
// size.
void qd_InsetRect(t_qdrect *r, int16_t dh, int16_t dv)
{
    if (r)
        *r = {static_cast<int16_t>(r->top + dv), static_cast<int16_t>(r->left + dh),
              static_cast<int16_t>(r->bottom - dv), static_cast<int16_t>(r->right - dh)};
}

void qd_OffsetRect(t_qdrect *r, int16_t dh, int16_t dv)
{
    if (r)
        *r = {static_cast<int16_t>(r->top + dv), static_cast<int16_t>(r->left + dh),
              static_cast<int16_t>(r->bottom + dv), static_cast<int16_t>(r->right + dh)};
}

void qd_InsetTRect(t_rect *r, double dx, double dy)
{
    // The size shrinks by twice the inset because the origin has already moved in by one.
    if (r)
        *r = {r->x + dx, r->y + dy, r->width - 2.0 * dx, r->height - 2.0 * dy};
}

void qd_OffsetTRect(t_rect *r, double dx, double dy)
{
    if (r) {
        r->x += dx;
        r->y += dy;
    }
}

// Compares exactly, with no tolerance; a null on either side, or on both, counts as unequal.
long qd_EqualTRect(const t_rect *a, const t_rect *b)
{
    return a && b && a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height;
}

// All four edges are inside: a rectangle from 0 with width 10 holds both 0 and 10, so two touching
// rectangles both claim a point on their shared edge.
long qd_TPtInTRect(const t_rect *r, double px, double py)
{
    return r && px >= r->x && px <= r->x + r->width && py >= r->y && py <= r->y + r->height;
}

// The far edges are summed before they are cut, so the width can differ from the cut width. With x
// 0.6 and width 1.6 the edges are 0 and 2, while qd_TRectToRectZero gives a right edge of 1.
void qd_TRectToRect(const t_rect *in, t_qdrect *out)
{
    if (in && out)
        *out = {truncated(in->y), truncated(in->x), truncated(in->y + in->height), truncated(in->x + in->width)};
}

void qd_RectToTRect(const t_qdrect *in, t_rect *out)
{
    // The subtraction is done in int, so edges at -30000 and 30000 give 60000 without overflowing
    // 16 bits.
    if (in && out)
        *out = {static_cast<double>(in->left), static_cast<double>(in->top), static_cast<double>(in->right - in->left),
                static_cast<double>(in->bottom - in->top)};
}

void qd_TRectToRectZero(const t_rect *in, t_qdrect *out)
{
    if (in && out)
        *out = {0, 0, truncated(in->height), truncated(in->width)};
}

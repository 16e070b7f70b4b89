// jbox_ioplacement.cpp: where a box's inlets and outlets sit along its top and bottom edges, from the
// patcher's iolet metrics: spread over the width between the insets, narrowed when they crowd.
#include "patcher/cords/jbox_ioplacement.h"

#include <cmath>

#include "patcher/model/jpatcher.h"




// Takes its sizes from the patcher, or fixed defaults when the box has none, finds the iolet's
// centre in left and its width, then turns both into rect->x. A lone iolet shrinks when it would
// pass the point 3 units before the box's right side; several are spaced evenly between the first
// and last centres.
long jbox_ioplacement(t_jbox *box, long, long index, t_rect *rect, double *extra, long is_outlet)
{
    const long n = is_outlet ? jbox_numoutlets(box) : jbox_numinlets(box);
    if (!box || !rect || index >= n)
        return -1;
    auto *p = reinterpret_cast<_jpatcher *>(box->patcher);
    const double target = p ? p->inlettargetwidth : 7.0;
    const double ratio = p ? p->inletscaleratio : 0.85;
    const double inset = p ? p->inletinset : 6.0;
    const double corner = p ? p->cornersize : 0.0;
    const double width_box = box->patching_rect.width;
    if (is_outlet) {
        const float height = p ? static_cast<float>(p->outletheight) : 8.0f;
        const float offset = p ? static_cast<float>(p->outletoffset) : 0.0f;
        rect->height = height;
        rect->y = static_cast<float>(box->patching_rect.height) - offset - height / 2.0f;
    } else {
        const float height = p ? static_cast<float>(p->inletheight) : 8.0f;
        const float offset = p ? static_cast<float>(p->inletoffset) : 0.0f;
        rect->height = height;
        rect->y = offset - height / 2.0f;
    }
    double left = target / 2.0 + inset;
    double width = target;
    if (n < 2) {
        const double edge = width_box - 3.0;
        if (target / 2.0 + left <= edge)
            width = target;
        else if (edge - left >= 3.0)
            width = 2.0 * (edge - left);
        else {
            rect->x = edge - 6.0 > 1.0 ? edge - 6.0 : 0.1 * width_box;
            rect->width = 0.8 * width_box <= 6.0 ? 0.8 * width_box : 6.0;
            if (extra && p)
                *extra = p->ioletextra;
            return 0;
        }
    } else {
        // The width at which each iolet fills ratio of its 1/n share of the whole run, outer edge
        // to outer edge. With the defaults, 5 inlets on a box 40 wide give 21 * 0.85 / 4.15, about
        // 4.3, which is used as it lies between 4 and the target 7.
        const double m = (width_box - 2.0 * left) * ratio / (static_cast<double>(n) - ratio);
        if (target < m)
            width = target;
        else if (m < 4.0) {
            width = 4.0;
            // Iolets 4 wide would overlap here, so the row is packed 4 apart and centred: 10 on a
            // box 40 wide put the centres at 2, 6, up to 38.
            if (n * 4.0 > width_box - 2.0 * left + 4.0)
                left = std::fmax(0.3 * corner, (width_box - 4.0 * static_cast<double>(n - 1)) / 2.0);
        } else
            width = m;
        if (index > 0)
            left += (width_box - 2.0 * left) * static_cast<double>(index) / static_cast<double>(n - 1);
    }
    double x = left - width / 2.0;
    if (x < 0.0)
        x = 0.0;
    if (index == 0 && x > inset) {
        x = inset;
        width = target;
    }
    rect->x = x;
    rect->width = width;
    if (extra && p)
        *extra = p->ioletextra;
    return 0;
}

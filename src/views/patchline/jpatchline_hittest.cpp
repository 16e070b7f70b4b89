// jpatchline_hittest.cpp: hit testing cords. A curved cord is tested along its cached drawing path
// against the rectangle's four edges; a segmented one segment by segment, with a cheap reject when both
// ends lie beyond one side of the rectangle.
#include "views/patchline/jpatchline_hittest.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

#include "patcher/cords/jpatchline.h"
#include "views/patchline/jpatchline_drawpath.h"
#include "vorl/atom.h"
#include "vorl/jgraphics.h"

namespace {

// The rectangle's edges as lines: top, right, bottom, left.
std::array<std::array<t_pt, 2>, 4> edges(const t_rect &r)
{
    const t_pt tl{r.x, r.y}, tr{r.x + r.width, r.y}, br{r.x + r.width, r.y + r.height}, bl{r.x, r.y + r.height};
    return {{{tl, tr}, {tr, br}, {br, bl}, {bl, tl}}};
}

// Answers 0 or -1 only, since a cord without midpoints is all segment 0. A curve lying wholly
// inside the rectangle crosses no edge and gives -1.
long path_part(t_jpath *path, const t_rect &r)
{
    for (const auto &[a, b] : edges(r))
        if (jgraphics_path_intersectsline(path, a.x, a.y, b.x, b.y))
            return 0;
    return -1;
}

// Needs a trail, which the caller has checked. Segment i ends at midpoint i, so two midpoints give
// segments 0, 1 and 2, the last running to the end point; the lowest crossing number wins. The
// pieces are tested as straight lines, without the drawn path's rounded corners.
long segment_part(_jpatchline *x, const t_rect &r)
{
    const int64_t n = x->trail->count;
    t_pt from{};
    jpatchline_getstartpoint(x, &from.x, &from.y);
    for (int64_t i = 0; i < n; ++i) {
        const t_pt &to = x->trail->points[i];
        if (jpatchline_lineintersectsrect(from, to, r))
            return static_cast<long>(i);
        from = to;
    }
    t_pt end{};
    if (x->box2 && jpatchline_getendpoint(x, &end.x, &end.y) == 0 && jpatchline_lineintersectsrect(from, end, r))
        return static_cast<long>(n);
    return -1;
}

}  // namespace

long jpatchline_hittest(_jpatchline *x, symbol *, long argc, atom *argv, atom *rv)
{
    if (argc < 4 || !argv)
        return -1;
    // For a segmented cord the path only has to exist; the test itself reads the midpoints and
    // ends.
    t_jpath *path = jpatchline_getpath(x);
    if (!path)
        return -1;
    const t_rect r{atom_getfloat(argv), atom_getfloat(argv + 1), atom_getfloat(argv + 2), atom_getfloat(argv + 3)};
    const long part = x->trail && x->trail->count > 0 ? segment_part(x, r) : path_part(path, r);
    // A miss is no failure: the result is -1 while the call still returns 0.
    if (rv)
        atom_setlong(rv, part);
    return 0;
}

bool jpatchline_lineintersectsrect(t_pt p1, t_pt p2, const t_rect &r)
{
    const double right = r.x + r.width, bottom = r.y + r.height;
    // Rejects only when both ends lie beyond the same side. With a rectangle (0, 0, 10, 10), (12,
    // 5)-(20, 5) stops here, while (18, 5)-(5, 18) passes and is found to miss by the edge tests.
    if ((p1.x < r.x && p2.x < r.x) || (p1.y < r.y && p2.y < r.y) || (p1.x > right && p2.x > right) ||
        (p1.y > bottom && p2.y > bottom))
        return false;
    const auto f = [](double v) { return static_cast<float>(v); };
    const t_pt tl{r.x, r.y}, tr{right, r.y}, br{right, bottom}, bl{r.x, bottom};
    for (const auto &[a, b] : {std::array{tl, bl}, std::array{tl, tr}, std::array{bl, br}, std::array{tr, br}})
        if (juce_lineIntersection(f(p1.x), f(p1.y), f(p2.x), f(p2.y), f(a.x), f(a.y), f(b.x), f(b.y)))
            return true;
    return false;
}

// Takes plain floats so that the header needs no toolkit types.
bool juce_lineIntersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    return juce::Line<float>(x1, y1, x2, y2).intersects(juce::Line<float>(x3, y3, x4, y4));
}

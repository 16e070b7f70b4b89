// jgraphics_matrix.cpp: affine matrices of doubles; every operation beyond setting the six values runs
// through the toolkit's transform, so results come back in single precision.
#include <cmath>

#include "graphics/context/jgraphics_juce.h"

namespace vorl::graphics {

// Builds matrices and combines them by converting to the toolkit's transform, working there and
// converting back into the caller's matrix. Translating, scaling and rotating act on the output of
// the existing matrix, unlike the drawing context's calls of similar name, which act on its input.
juce::AffineTransform to_transform(const t_jgraphics_matrix &m)
{
    return {static_cast<float>(m.xx), static_cast<float>(m.xy), static_cast<float>(m.x0),
            static_cast<float>(m.yx), static_cast<float>(m.yy), static_cast<float>(m.y0)};
}

t_jgraphics_matrix to_matrix(const juce::AffineTransform &t)
{
    // The matrix lists its values column by column, the toolkit's constructor row by row, hence
    // the different order here.
    return {t.mat00, t.mat10, t.mat01, t.mat11, t.mat02, t.mat12};
}

}  // namespace vorl::graphics

using vorl::graphics::to_matrix;
using vorl::graphics::to_transform;

void jgraphics_matrix_init(t_jgraphics_matrix *m, double xx, double yx, double xy, double yy, double x0, double y0)
{
    *m = {xx, yx, xy, yy, x0, y0};
}

void jgraphics_matrix_init_identity(t_jgraphics_matrix *m) { *m = {1, 0, 0, 1, 0, 0}; }

void jgraphics_matrix_init_translate(t_jgraphics_matrix *m, double tx, double ty) { *m = {1, 0, 0, 1, tx, ty}; }

void jgraphics_matrix_init_scale(t_jgraphics_matrix *m, double sx, double sy) { *m = {sx, 0, 0, sy, 0, 0}; }

void jgraphics_matrix_init_rotate(t_jgraphics_matrix *m, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    *m = {c, s, -s, c, 0, 0};
}

// The offset is added after the matrix has acted: with a scale of 2, translating by 10 sends 1 to
// 12, not 22.
void jgraphics_matrix_translate(t_jgraphics_matrix *m, double tx, double ty)
{
    *m = to_matrix(to_transform(*m).translated(static_cast<float>(tx), static_cast<float>(ty)));
}

void jgraphics_matrix_scale(t_jgraphics_matrix *m, double sx, double sy)
{
    *m = to_matrix(to_transform(*m).scaled(static_cast<float>(sx), static_cast<float>(sy)));
}

void jgraphics_matrix_rotate(t_jgraphics_matrix *m, double angle)
{
    *m = to_matrix(to_transform(*m).rotated(static_cast<float>(angle)));
}

void jgraphics_matrix_invert(t_jgraphics_matrix *m)
{
    // A singular matrix has no inverse and is left unchanged, with no sign to the caller.
    const auto t = to_transform(*m);
    if (!t.isSingularity())
        *m = to_matrix(t.inverted());
}

// Points go through a first, then b. The product is complete before it is stored, so result may be
// a or b.
void jgraphics_matrix_multiply(t_jgraphics_matrix *result, const t_jgraphics_matrix *a, const t_jgraphics_matrix *b)
{
    *result = to_matrix(to_transform(*a).followedBy(to_transform(*b)));
}

void jgraphics_matrix_transform_point(const t_jgraphics_matrix *m, double *x, double *y)
{
    auto px = static_cast<float>(*x);
    auto py = static_cast<float>(*y);
    to_transform(*m).transformPoint(px, py);
    *x = px;
    *y = py;
}

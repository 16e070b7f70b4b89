// mgraphics_relative.h: the drawing object's relative coordinates: the origin in the middle of the
// area, x from -a at the left edge to a at the right (a the width over the height), y from 1 at the
// top to -1 at the bottom, lengths in half heights. Each conversion is computed from the current size.
#pragma once

namespace vorl::graphics::mgraphics {

struct Relative {
    double width;
    double height;

    double aspect() const { return width / height; }
    double length(double l) const { return l * height * 0.5; }
    void point(double &x, double &y) const
    {
        const double a = aspect();
        x = (x + a) * width / (2.0 * a);
        y = (1.0 - y) * height * 0.5;
    }
    void offset(double &dx, double &dy) const
    {
        dx = length(dx);
        dy = -length(dy);
    }
    // A translation keeps the sign of its y component.
    void translation(double &tx, double &ty) const
    {
        tx = length(tx);
        ty = length(ty);
    }
    // Device coordinates back into relative ones.
    void point_back(double &x, double &y) const
    {
        const double a = aspect();
        x = 2.0 * a * x / width - a;
        y = -(2.0 * y / height - 1.0);
    }
    double translation_back(double t) const { return t * 2.0 / height; }
};

}  // namespace vorl::graphics::mgraphics

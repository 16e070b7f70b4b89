// jgraphics_tester.h: the figures box (class "jgraphics_tester"), which paints one of a catalogue of
// drawing figures under a user transform and an optional background pattern, shows an image or SVG
// file it reads, and sets its own cursors; it exercises the whole drawing interface inside a patcher.
#pragma once

#include <array>
#include <vector>

#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jsvg.h"

namespace vorl::views {

// A figure: drawn in the context at the size given (1 by 1 when the box scales its unit square).
using TesterFigure = void (*)(t_jgraphics *g, double width, double height);

struct ColourStop {
    double offset;
    double red;
    double green;
    double blue;
    double alpha;
};

}  // namespace vorl::views

struct t_jgraphics_tester {
    t_jbox box;
    vorl::views::TesterFigure paintmethod;
    int64_t cursor;
    std::array<double, 4> params;
    t_jgraphics_matrix transform;
    t_jpattern *pattern;
    t_jgraphics_matrix patterntransform;
    t_jsurface *image;
    t_jsvg *svg;
    std::array<double, 6> geometry;
    char radial;
    std::vector<vorl::views::ColourStop> *stops;
    char autoscale;
    symbol *text;
};

// Registers "jgraphics_tester" in "box", once.
void jgraphics_tester_initclass();

namespace vorl::views {

inline constexpr int tester_figure_count = 32;
// The figures selected by "int", in their fixed order.
extern const std::array<TesterFigure, tester_figure_count> tester_figures;
// The figures that show what "read" loaded, outside the table.
void jgraphics_tester_image(t_jgraphics *g, double width, double height);
void jgraphics_tester_svg(t_jgraphics *g, double width, double height);
void jgraphics_tester_rectangle(t_jgraphics *g, double width, double height);
// The figures drawn in pixels of the box, from the doughnut on.
void snippet_doughnut(t_jgraphics *g, double w, double h);
void jgraphics_tester_fill_path_with_surface(t_jgraphics *g, double w, double h);
void jgraphics_tester_antialiased_lines(t_jgraphics *g, double w, double h);
void jgraphics_tester_image_surface_draw(t_jgraphics *g, double w, double h);
void jgraphics_tester_textlayout(t_jgraphics *g, double w, double h);
void jgraphics_tester_scroll(t_jgraphics *g, double w, double h);
void jgraphics_tester_showtext(t_jgraphics *g, double w, double h);
void jgraphics_tester_strokeroundedrect(t_jgraphics *g, double w, double h);
void jgraphics_tester_textlayouttransformed(t_jgraphics *g, double w, double h);
void jgraphics_tester_ellipsevsoval(t_jgraphics *g, double w, double h);
void jgraphics_tester_gradientmath(t_jgraphics *g, double w, double h);
void jgraphics_tester_edges(t_jgraphics *g, double w, double h);

// The tester whose figure is being painted (the image, SVG and text figures read their data from it),
// or null outside its paint.
t_jgraphics_tester *current_tester();
void set_current_tester(t_jgraphics_tester *x);

}  // namespace vorl::views

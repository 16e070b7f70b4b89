// svgcolor.h: the box class "svgcolor", a button drawn from an SVG file whose colours are recoloured per
// state. The box keeps five remap tables (global, mouse over, mouse down, on, off), each of up to eight
// source colours and their replacements; every patcher view that shows the box gets its own
// SvgButtonComponent, which picks the table in force from the mouse and its state.
#pragma once

#include <unordered_map>

#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {
class SvgButtonComponent;
}

enum : long {
    SVGCOLOR_REMAP_GLOBAL = 0,
    SVGCOLOR_REMAP_MOUSEOVER = 1,
    SVGCOLOR_REMAP_MOUSEDOWN = 2,
    SVGCOLOR_REMAP_ON = 3,
    SVGCOLOR_REMAP_OFF = 4,
    SVGCOLOR_REMAP_TABLES = 5,
    SVGCOLOR_REMAP_ENTRIES = 8
};

struct t_svgcolor_remap {
    t_jrgba sources[SVGCOLOR_REMAP_ENTRIES];
    t_jrgba replacements[SVGCOLOR_REMAP_ENTRIES];
    long count;
};

struct t_svgcolor {
    t_jbox box;
    std::unordered_map<object *, vorl::views::SvgButtonComponent *> *views;  // patcher view to its button
    symbol *filename;
    symbol *dataname;
    symbol *dragrole;
    long dataindex;
    long value;
    char togglemode;
    char draggable;
    char freesize;
    char pulsating;
    char visible;
    char drawcontentarea;
    t_svgcolor_remap remaps[SVGCOLOR_REMAP_TABLES];
    object *dictionary;
    long bordersize;
    double remapstorage[4];  // what the four remap attributes read; their setters never write it
    symbol *annotation_name;
};

// Registers the class "svgcolor" in "box", once.
void svgcolor_initclass();

namespace vorl::views {

// The state table in force, by the mouse and the button's state: the mouse-down table while the button
// is held, else (or when it is empty) the mouse-over table while the mouse is over; the on table when
// that gave nothing or the mouse is not over and the state is on; the off table when still nothing.
long svgcolor_pick_remap(const t_svgcolor *x, bool down, bool over, int state);

}  // namespace vorl::views

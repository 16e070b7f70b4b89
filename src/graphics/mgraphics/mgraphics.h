// mgraphics.h: the records of the scriptable drawing object "mgraphics" and of its three companions,
// which carry a pattern, a path and an SVG drawing across the message boundary of a script host, and
// the set-up that registers the four classes.
#pragma once

#include <cstdint>

#include "vorl/jgraphics.h"
#include "vorl/jsvg.h"
#include "vorl/object.h"

struct t_mgraphics {
    object ob;
    void *obex;
    int64_t autosketch;       // stored for the client
    int64_t autopaint;        // stored for the client
    int64_t autofill;         // the shape messages fill the path at once
    int64_t relative_coords;  // coordinates centred and in half heights
    t_jgraphics *jgraphics;   // owned only by an offscreen object
    t_jsurface *surface;      // the offscreen object's own; null when bound to a box
    object *box;              // the owning box, not owned
    int64_t size[2];          // width and height in device pixels
    object *view;             // the patcher view being painted, not owned
};

struct t_mgraphics_pattern {
    object ob;
    t_jpattern *pattern;  // owned; null when made by the class's own constructor
};

struct t_mgraphics_path {
    object ob;
    t_jpath *path;  // owned; null when made by the class's own constructor
};

struct t_mgraphics_svg {
    object ob;
    t_jsvg *svg;           // owned; null when nothing is loaded
    int64_t loaded;        // 1 while a drawing is held
    t_jsvg_remap *remap;   // owned; bound to svg, null until the first "mapcolor"
};

// Registers "mgraphics", "mgraphics_pattern", "mgraphics_path" and "mgraphics_svg" in "nobox" and
// builds the message table; once.
void mgraphics_initclass();

// photogrid.h: the box "photogrid": a scrolling grid of square thumbnails of files. It runs no query:
// it pulls the results one at a time from its controller (the object bound to its "controllername"),
// which hears of clicks, hovering, drags and menu choices; an image supplier, when set, gives the
// pictures and plays previews. Without a controller it shows the files dropped on it or named by
// "additem". Main thread only.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

#include "vorl/jpatcher_api.h"
#include "vorl/qelem.h"

namespace vorl::views {
class PhotoGrid2Component;
}

struct t_photogrid2 {
    t_jbox box;
    // The grid component of the box's last view; the view owns it, so it reads null once that has gone.
    juce::Component::SafePointer<vorl::views::PhotoGrid2Component> *component;
    object *view;
    object *controller;
    symbol *controllername;
    object *imagesupplier;
    long bgcolorcount;
    double bgcolor[4];
    long imagebgcolorcount;
    double imagebgcolor[4];
    int64_t resultcount;
    int64_t nextresult;
    // Loads one result a run, so that a long list fills while the grid keeps painting.
    qelem *loader;
    symbol *kind;
    long itemsize;
    char centeringmode;
    char scalingmode;
    char canpreview;
    char readpending;
    char multiselect;
};

// Registers the box class "photogrid" in "box" and makes the shared cache of items; once.
void photogrid2_initclass();

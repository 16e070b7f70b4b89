// results.h: the box "results": a list whose rows, colours, clicks, previews, drags and menus belong to
// its controller, the object bound to its "controllername". Every request is a message to the
// controller named from the box's "prefix", an underscore and a fixed word ("results_count",
// "filtertab_getitem"); a controller that does not answer leaves the initial values (no rows, rows of
// 22 pixels, no preview). Main thread only.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/jpatcher_api.h"

namespace vorl::views {
class ResultsComponent;
}

struct t_results {
    t_jbox box;
    // The list component of the box's last view; the view owns it, so it reads null once that has gone.
    juce::Component::SafePointer<vorl::views::ResultsComponent> *component;
    object *controller;
    symbol *prefix;
    symbol *kind;
    symbol *controllername;
    char multiselect;
    long bgcolorcount;
    double bgcolor[4];
    long indent;
};

// Registers the box class "results" in "box"; once.
void results_initclass();

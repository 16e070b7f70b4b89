// draglist.h: the drag list: a flat list of equally tall items that the owning box paints itself, shown
// in a patcher view, whose items are clicked, hovered, dragged, reordered and dropped on. The box makes
// a "draglist" with itself as its argument and forwards "newpatcherview" to it; everything the list
// shows and does is asked of, or told to, the box by message name.
#pragma once

#include "vorl/object.h"

namespace vorl::views {
class PlaylistComponent;
}

struct _draglist {
    object ob;
    object *owner;
    object *patcherview;  // of the latest "newpatcherview"
    void *rootitem;       // the list component's root item, or null
    vorl::views::PlaylistComponent *component;  // owned by the patcher view
    double itemheight;
};

// Registers the nobox class "draglist", once.
void draglist_initclass();

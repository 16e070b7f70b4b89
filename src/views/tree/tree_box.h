// tree_box.h: what the two boxes that show a tree widget share: the head of their records (box, tree,
// outlet), making and freeing it, and the messages they answer alike.
#pragma once

#include "views/tree/jdatatree.h"
#include "vorl/jpatcher_api.h"

struct t_treebox {
    t_jbox box;
    _jdatatree *tree;
    void *outlet;
};

namespace vorl::views {

// Makes the box of the class from its dictionary, with its tree, its outlet, and listening to its
// patcher's boxes; null without a dictionary.
t_treebox *treebox_new(vorlclass *c, long argc, atom *argv);
void treebox_free(t_treebox *x);
// The class with the box header, the messages both boxes answer alike and the default size.
vorlclass *treebox_class(const char *name, method make, method free, long size);

}  // namespace vorl::views

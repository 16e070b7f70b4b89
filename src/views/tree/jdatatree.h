// jdatatree.h: the tree widget: a model object "jdatatree" that belongs to a box, items "jdatatreeitem"
// each with its view component, and the tree component a patcher view shows in the box's place. The
// components ask the box for texts and tell it of selection, opening and clicks by message name; an
// item is freed when its component goes.
#pragma once

#include "vorl/object.h"

namespace vorl::views {
class DataTreeComponent;
class DataTreeItemComponent;
}  // namespace vorl::views

struct _jdatatreeitem {
    object ob;
    symbol *name;
    void *assoc;  // the owner's
    vorl::views::DataTreeItemComponent *component;  // owned by its parent component or by the tree view
};

struct _jdatatree {
    object ob;
    object *owner;
    _jdatatreeitem *root;  // attached to, so that its freeing is heard
    vorl::views::DataTreeComponent *component;  // the latest patcher view's, which owns it
    char rootvisible;
    char defaultopen;
};

_jdatatreeitem *jdatatreeitem_new(symbol *name, void *assoc);
// Does nothing: an item goes with its component.
void jdatatreeitem_free(_jdatatreeitem *item);
_jdatatree *jdatatree_new();
void jdatatree_free(_jdatatree *tree);
void jdatatree_notify(_jdatatree *tree, symbol *sender_name, symbol *message, void *sender, void *data);
// Makes the tree's component for the view, hands it to the view in the owner's place and shows the root
// item in it (none when null).
void jdatatree_patchervis(_jdatatree *tree, object *view, _jdatatreeitem *root);
// The item's component adds the child item's component as its last sub-item.
void jdatatreeitem_addsubitem(_jdatatreeitem *parent, _jdatatreeitem *child);
// Applies the tree's root-visible flag to its component, when it has one.
void jdatatree_showroot(_jdatatree *tree, long visible);
// Forgets the root item (detaching from it) and the component, as when the patcher view goes.
void jdatatree_forgetview(_jdatatree *tree);

// Registers "jdatatreeitem", "jdatatree", "jdatatreetest" and "jdtquery", once.
void jdatatree_initclass();
void jdtquery_initclass();
// The box class "jdatatreetest".
void jdatatreetest_initclass();

// datatree_component.h: the views of the tree widget: the tree a patcher view shows and the component of
// one item. They hold no data: texts, the disclosure style and every user action go to the tree's owner
// by message name, and an item's object is told to free itself when its component goes.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/object.h"

namespace vorl::views {

class DataTreeComponent : public juce::TreeView {
public:
    DataTreeComponent(object *tree, object *owner);
    // Takes the root item out of the tree before deleting it with every item below it.
    ~DataTreeComponent() override;

    object *getTree() const { return tree; }
    object *getOwner() const { return owner; }

private:
    object *tree;
    object *owner;
};

class DataTreeItemComponent : public juce::TreeViewItem {
public:
    DataTreeItemComponent(void *item, symbol *name, void *assoc);
    // Tells the item object "free_cb".
    ~DataTreeItemComponent() override;

    void *getItem() const { return item; }
    // Forgets the item object, which goes first.
    void forgetItem() { item = nullptr; }

    bool mightContainSubItems() override { return getNumSubItems() > 0; }
    void paintOpenCloseButton(juce::Graphics &g, const juce::Rectangle<float> &area, juce::Colour colour,
                              bool isMouseOver) override;
    void paintItem(juce::Graphics &g, int width, int height) override;
    void itemOpennessChanged(bool isNowOpen) override;
    void itemClicked(const juce::MouseEvent &e) override;
    void itemDoubleClicked(const juce::MouseEvent &e) override;
    void itemSelectionChanged(bool isNowSelected) override;
    juce::String getUniqueName() const override;

    // The owner the tree view's component answers to, or null outside a tree.
    object *owner() const;

private:
    void *item;
    symbol *name;
    void *assoc;
};

}  // namespace vorl::views

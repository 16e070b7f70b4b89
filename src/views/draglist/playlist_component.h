// playlist_component.h: the view of a drag list: a tree view with a hidden root and one level of items
// of one height, each painted by the owner, the owner told of every mouse event, selection, drag and
// drop on them.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "vorl/jgraphics.h"
#include "vorl/object.h"

struct _draglist;

namespace vorl::views {

class PlaylistComponent;

class PlaylistItem : public juce::TreeViewItem {
public:
    PlaylistItem(PlaylistComponent &list, object *owner, object *view, int index);

    bool mightContainSubItems() override { return index < 0; }
    int getItemWidth() const override { return -1; }
    int getItemHeight() const override;
    bool canBeSelected() const override { return true; }
    std::unique_ptr<juce::Component> createItemComponent() override;
    bool customComponentUsesTreeViewMouseHandler() const override { return true; }
    void itemSelectionChanged(bool isNowSelected) override;
    juce::String getTooltip() override;
    juce::var getDragSourceDescription() override;
    bool isInterestedInFileDrag(const juce::StringArray &files) override;
    void filesDropped(const juce::StringArray &files, int insertIndex) override;
    bool isInterestedInDragSource(const juce::DragAndDropTarget::SourceDetails &source) override;
    void itemDropped(const juce::DragAndDropTarget::SourceDetails &source, int insertIndex) override;

    int getIndex() const { return index; }
    void setDragHandle(bool on) { dragHandle = on; }

private:
    PlaylistComponent &list;
    object *owner;
    object *view;
    int index;  // from 0; -1 for the root
    bool dragAccepted = false;
    bool dragHandle = false;
};

// A tree view that leaves every key to the patcher view.
class PlaylistTreeView : public juce::TreeView {
public:
    bool keyPressed(const juce::KeyPress &) override { return false; }
};

class PlaylistComponent : public juce::Component {
public:
    PlaylistComponent(object *view, _draglist *draglist, object *owner, double itemHeight);
    ~PlaylistComponent() override;

    // Makes one item for each the owner counts, numbered from 0.
    void buildItems();
    void setItemHeight(double height);
    double getItemHeight() const { return itemHeight; }
    void setBackgroundColour(const t_jrgba &c) { backgroundColour = c; }
    // The draglist goes first: the component no longer tells it that it goes.
    void forgetDraglist() { draglist = nullptr; }

    juce::TreeView &getTreeView() { return tree; }
    PlaylistItem &getRootItem() { return root; }
    object *getPatcherView() const { return view; }
    object *getOwner() const { return owner; }

    void paint(juce::Graphics &g) override;
    void resized() override { tree.setBounds(getLocalBounds()); }
    // Keys go on to the patcher view.
    bool keyPressed(const juce::KeyPress &) override { return false; }

private:
    PlaylistItem root;
    PlaylistTreeView tree;
    object *view;
    _draglist *draglist;
    object *owner;
    t_jrgba backgroundColour{1, 1, 1, 1}, elementColour{0, 0, 0, 1};
    double itemHeight;
};

}  // namespace vorl::views

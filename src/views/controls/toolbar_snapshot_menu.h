// toolbar_snapshot_menu.h: the snapshot menu box ("toolbarsnapshotmenu" in "box"): unlike the other
// toolbar controls a box, placed in a patcher (typically one that builds a bar of its own), over which it
// lays an invisible click area. A click opens a menu of the snapshots of its snapshot object (attribute
// "snapshotobject"), the current one marked, then "New..."; a choice restores that snapshot or adds one.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/controls/basic_menu.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {

class ToolbarSnapshotMenuComponent : public juce::Component, public BasicMenu {
public:
    // The value of the entry that adds a snapshot.
    static constexpr int kNewSnapshot = -99;

    ToolbarSnapshotMenuComponent(object *box, object *view);

    void mouseDown(const juce::MouseEvent &e) override;
    // The click area draws nothing: the patcher under it shows the menu.
    void paint(juce::Graphics &) override {}
    void itemSelected() override;

private:
    object *box;
};

}  // namespace vorl::views

struct t_toolbarsnapshotmenu {
    t_jbox box;
    juce::Component::SafePointer<vorl::views::ToolbarSnapshotMenuComponent> component;  // the view owns it
    object *view;            // the patcher view showing the box; attached to
    char visible;            // attribute "visible"
    object *snapshotobject;  // attribute "snapshotobject"; attached to
};

// Registers the box class in the "box" namespace.
void toolbarsnapshotmenu_initclass();

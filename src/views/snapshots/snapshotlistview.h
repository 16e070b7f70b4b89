// snapshotlistview.h: the snapshot list view, box class "snapshotlistview", which the snapshot window
// places in its patcher: one row per snapshot of the shown object (current-state triangle, embed circle
// and name) under a "Snapshots" header, and a last row "New..." that adds one. Rows are clicked to
// restore, their embed flag toggled, renamed in place, dragged to a new place and given a menu; the
// commands go to the box's owner, the window. Everything is asked of the shown object by message.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

#include "views/lists/hierarchical_listbox.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {
class SnapshotListViewComponent;
}

struct t_snapshotlistview {
    t_jbox box;
    symbol *fontname;
    double scrollpos;
    object *owner;      // the window told of the view's commands; not attached
    object *refobject;  // the shown object
    char focused;
    long rowtoedit;
    long draggedrow;
    long insertionindex;
    long lastselectedrow;
    t_jrgba dummycolor;
    juce::Component::SafePointer<vorl::views::SnapshotListViewComponent> *component;
};

void snapshotlistview_initclass();

namespace vorl::views {

class SnapshotListBox;

// The in-place name editor over a row.
class SnapshotLabel final : public juce::Label {
public:
    explicit SnapshotLabel(t_snapshotlistview *view);
    void setColours();
    void parentHierarchyChanged() override;
    // Return and a click elsewhere keep the typed name, Escape the old one; either way the rename ends.
    void editorAboutToBeHidden(juce::TextEditor *editor) override;

private:
    t_snapshotlistview *view;
};

class SnapshotListBoxModel final : public HierarchicalListBoxModel {
public:
    explicit SnapshotListBoxModel(t_snapshotlistview *view);
    ~SnapshotListBoxModel() override;

    void makeIcons();
    // The icons a snapshot row shows: indices into the seven icons, -1 for none.
    std::array<int, 2> iconsOf(int row);
    // A click at x within the row, as a pop-up-menu click or not.
    void itemClicked(int row, int x, bool popup, juce::Point<int> screen);

    int getNumSections() override { return 1; }
    void *getSectionAtIndex(int) override;
    bool isSectionOpen(void *) override { return true; }
    bool sectionShowsAll(void *) override { return true; }
    bool isSectionHeaderVisible(void *) override { return true; }
    int getNumRowsForSection(void *) override;
    juce::String getSectionHeaderName(void *) override { return "Snapshots"; }
    bool getSectionHeaderShowItemCount(void *) override { return false; }
    int getSectionDefaultShowingItemCount(void *) override { return 30; }
    void getSectionItem(void *section, int row, juce::Image &icon, juce::Image *secondIcon, juce::String &name,
                        juce::String &detail) override;
    juce::Font getSectionItemFont(void *section, int row) override;
    void sectionItemClicked(void *section, int row, const juce::MouseEvent &e) override;
    void sectionItemDoubleClicked(void *section, int row, const juce::MouseEvent &e) override;
    void selectedRowsChangedInSection(void *section, int row) override;
    bool paintSectionRowItem(void *section, int row, juce::Graphics &g, int width, int height, bool selected) override;
    bool paintSectionHeader(void *section, juce::Graphics &g, int width, int height, bool selected) override;
    juce::Component *refreshComponentForSectionRow(void *section, int row, bool rowSelected,
                                                   juce::Component *existing) override;
    juce::Colour getSectionHeaderBackgroundColour(void *, bool) override;
    juce::Colour getSectionHeaderTextColour(void *, bool) override;
    juce::Colour getSectionItemTextColour(void *, int, bool) override;
    juce::Colour getSectionItemBackgroundColour(void *section, int row, bool rowSelected) override;
    int getRowHeight() override { return 24; }
    void deleteKeyPressed(void *section, int row) override;
    void returnKeyPressed(void *section, int row) override;
    bool getSelectionIsCircular() override { return false; }
    juce::String getSectionDragSourceDescription(void *section, const juce::SparseSet<int> &rows) override;

    SnapshotLabel &getLabel() { return *label; }

private:
    bool isNewRow(int row);
    t_snapshotlistview *view;
    int editedRow = -1;
    std::unique_ptr<SnapshotLabel> label;
    std::array<juce::Image, 7> icons;
};

class SnapshotListBox final : public HierarchicalListBox {
public:
    SnapshotListBox(t_snapshotlistview *view, SnapshotListBoxModel *model);
    void selectNext() override;
    // A selection of "New..." moves to the snapshot above it (none without snapshots).
    void fixSelection();
    bool keyPressed(const juce::KeyPress &key) override;

private:
    t_snapshotlistview *view;
};

class SnapshotListViewComponent final : public juce::Component, public juce::DragAndDropContainer {
public:
    explicit SnapshotListViewComponent(t_snapshotlistview *view);
    ~SnapshotListViewComponent() override;

    void refresh();
    void resized() override;
    // The box hears when the list takes and loses the keys ("focusgained", "focuslost").
    void focusOfChildComponentChanged(FocusChangeType cause) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;
    // The drag of "draggedrow" over the snapshot index before which it would land, and its drop.
    void dragOver(long insertion);
    void drop();

    SnapshotListBox &getListBox() { return *listBox; }
    SnapshotListBoxModel &getModel() { return *model; }

private:
    t_snapshotlistview *view;
    std::unique_ptr<SnapshotListBoxModel> model;
    std::unique_ptr<SnapshotListBox> listBox;
};

// What the list view asks of the shown object.
long snapshot_count(object *shown);
long snapshot_current(object *shown);
// The message inside the snapshot user-action context of the object: its edits become undoable.
void snapshot_user_action(object *shown, symbol *message, long ac, atom *av);

}  // namespace vorl::views

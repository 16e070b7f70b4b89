// project_tree.h: the tree of a project view: the tree view, which offers the "addprojectitem" menu over
// its empty space, the category header rows and the item rows. They paint themselves from the project's
// answers and send the project what the user did: clicks, double clicks, selections, menu choices,
// drags out and drops of files and items.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <vector>

#include "vorl/atom.h"
#include "vorl/object.h"

namespace vorl::views::project {

class ProjectViewComponent;

class ProjectViewTreeView : public juce::TreeView {
public:
    explicit ProjectViewTreeView(object *patcherview);
    void mouseDown(const juce::MouseEvent &e) override;

private:
    object *patcherview;
};

// A category's header row; the tree's invisible root is one with no category.
class ProjectCategoryHeaderItem : public juce::TreeViewItem {
public:
    ProjectCategoryHeaderItem(ProjectViewComponent *owner, const void *category, bool isRoot);

    bool mightContainSubItems() override { return true; }
    void itemOpennessChanged(bool) override {}
    int getItemWidth() const override { return -1; }
    int getItemHeight() const override { return 24; }
    bool canBeSelected() const override { return true; }
    void paintItem(juce::Graphics &g, int width, int height) override;
    void paintOpenCloseButton(juce::Graphics &g, const juce::Rectangle<float> &area, juce::Colour background,
                              bool isMouseOver) override;
    void itemClicked(const juce::MouseEvent &e) override;
    void itemSelectionChanged(bool selected) override;
    juce::var getDragSourceDescription() override;
    bool isInterestedInFileDrag(const juce::StringArray &files) override;
    void filesDropped(const juce::StringArray &files, int insertIndex) override;
    bool isInterestedInDragSource(const juce::DragAndDropTarget::SourceDetails &details) override;
    void itemDropped(const juce::DragAndDropTarget::SourceDetails &details, int insertIndex) override;

    const void *getCategory() const { return category; }
    bool isRootItem() const { return isRoot; }

private:
    // The name of the category's item at the index (the first without one), null outside its items.
    symbol *itemNameAt(int index) const;

    ProjectViewComponent *owner;
    const void *category;
    bool isRoot;
};

// An item's row; in view mode 0 its implicit items are rows beneath it.
class ProjectItem : public juce::TreeViewItem {
public:
    ProjectItem(ProjectViewComponent *owner, const void *category, symbol *name);

    bool mightContainSubItems() override { return getNumSubItems() > 0; }
    int getItemWidth() const override { return -1; }
    int getItemHeight() const override;
    bool canBeSelected() const override { return true; }
    void paintItem(juce::Graphics &g, int width, int height) override;
    void paintOpenCloseButton(juce::Graphics &g, const juce::Rectangle<float> &area, juce::Colour background,
                              bool isMouseOver) override;
    void itemClicked(const juce::MouseEvent &e) override;
    void itemDoubleClicked(const juce::MouseEvent &e) override;
    void itemSelectionChanged(bool selected) override;
    juce::String getTooltip() override;
    juce::var getDragSourceDescription() override;
    bool isInterestedInFileDrag(const juce::StringArray &) override { return false; }
    void filesDropped(const juce::StringArray &files, int insertIndex) override;
    bool isInterestedInDragSource(const juce::DragAndDropTarget::SourceDetails &) override { return false; }
    void itemDropped(const juce::DragAndDropTarget::SourceDetails &details, int insertIndex) override;

    const void *getCategory() const { return category; }
    symbol *getName() const { return name; }
    // Whether the row is an implicit item beneath an explicit one.
    bool isImplicitRow() const;
    // The row's background colour, as paintItem fills it.
    juce::Colour background() const;

private:
    ProjectViewComponent *owner;
    const void *category;
    symbol *name;
};

// A project's answer of a number, given as the message's result.
inline long answer_of(void *answer) { return static_cast<long>(reinterpret_cast<intptr_t>(answer)); }
// Messages to the project shared by the rows and the component.
long project_viewmode(object *project);
// Symbol atoms of the dropped paths, non-ASCII paths made normalised UTF-8 first.
std::vector<atom> path_atoms(const juce::StringArray &files);
// Sends "dropfiles" and rebuilds the tree when the project answers non-zero.
void drop_files(ProjectViewComponent *owner, const void *category, symbol *item, const juce::StringArray &files);
// Makes the drag object again from the description text, sends the drop and rebuilds on a non-zero answer.
bool drop_item(ProjectViewComponent *owner, const void *category, symbol *item, const juce::var &description);

}  // namespace vorl::views::project

// projectview_component.h: the component a project view box gives each patcher view: the tree of the
// project's categories and items, built from the project's answers (filtered, in the project's order or
// sorted by name), the "+" shown over an empty tree, and the delete keys.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "views/project/projectview.h"
#include "vorl/object.h"

namespace vorl::views::project {

class ProjectViewTreeView;
class ProjectCategoryHeaderItem;

class ProjectViewComponent : public juce::Component {
public:
    ProjectViewComponent(t_projectview *box, object *patcherview, object *project);
    ~ProjectViewComponent() override;

    void paint(juce::Graphics &g) override;
    bool keyPressed(const juce::KeyPress &key) override;
    void focusGained(FocusChangeType) override {}
    void focusLost(FocusChangeType) override {}
    void resized() override;

    // Builds the tree again from the project's answers, keeping the selected item row.
    void regenerateTree();
    // Selects the row of that name under the header of that category, deselecting the others.
    void restoreSelection(const void *category, symbol *name);
    // The selected item row's category and name: false when no item row is selected.
    bool getSelection(const void **category, symbol **name) const;
    void deselect();

    t_projectview *getBox() const { return box; }
    object *getPatcherView() const { return patcherview; }
    object *getProject() const { return box ? box->model : project; }
    ProjectCategoryHeaderItem *getRoot() const { return root.get(); }
    ProjectViewTreeView *getTree() const { return tree.get(); }

private:
    std::unique_ptr<ProjectCategoryHeaderItem> root;
    std::unique_ptr<ProjectViewTreeView> tree;
    t_projectview *box;
    object *patcherview;
    object *project;
};

}  // namespace vorl::views::project

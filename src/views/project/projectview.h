// projectview.h: the box "projectview", which shows a project's categories and items as a tree in each
// patcher view that shows the box. The box holds no items: its tree asks the project (its `model`)
// for everything by message name, so any object that answers those messages can be shown.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/jpatcher_api.h"

namespace vorl::views::project {
class ProjectViewComponent;
class ProjectCategoryHeaderItem;
}  // namespace vorl::views::project

struct t_projectview {
    t_jbox box;
    vorl::views::project::ProjectCategoryHeaderItem *root;  // the root of the last component made
    juce::Component::SafePointer<vorl::views::project::ProjectViewComponent> *component;  // owned by its view
    object *model;
    symbol *dragrole;  // the kind of the item being dragged out
    symbol *name;      // the file name of the item being dragged out
    object *patcherview;
    symbol *filtertext;
};

// Registers "projectview" in "box", once.
void projectview_initclass();

namespace vorl::views::project {

// The height of every project tree's item rows, 24 at first; "size" changes it.
double item_height();
// The component made for the box's last view, or null.
ProjectViewComponent *component_of(t_projectview *x);

}  // namespace vorl::views::project

// project_view_fixture.h: the project view's tests: a real project (no folder of its own) whose items
// the tests add by name and kind, shown by a "projectview" box in an unlocked patcher view inside a
// component, the box linked to the project as the project window links it; the tree read back as text
// and clicks made on its rows.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

#include "project/core/project_record.h"
#include "views/project/project_tree.h"
#include "views/project/projectview.h"
#include "views/project/projectview_component.h"
#include "views/support/canvas_fixture.h"

namespace vorl::test {

class ProjectView : public Canvas {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds an item of the kind; flags as the project keeps them: top-level, explicit, local.
    void add(const char *name, const char *kind, bool toplevel = false, bool explicit_ = true, bool local = true);
    // Makes the item used by the other (an implicit item of a patcher).
    void uses(const char *user, const char *used);
    // Shows the box, height high, in a view of that size; the tree built.
    void show(int width = 300, int height = 400);
    // The tree as lines: "<Header>" for a header, "  name" for a row, "    name" for a row beneath it.
    std::vector<std::string> lines() const;
    // The rows, in order as the tree shows them (headers and items).
    juce::TreeViewItem *row(int index) const;
    // A mouse press (and release) at the point of the tree's content.
    void click(juce::Point<int> at, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier);
    void setattr(const char *name, long value);

    views::project::ProjectViewComponent *component() const;
    t_projectview *viewbox() const { return reinterpret_cast<t_projectview *>(boxobject); }

    t_project *project = nullptr;
    object *boxobject = nullptr;
};

}  // namespace vorl::test

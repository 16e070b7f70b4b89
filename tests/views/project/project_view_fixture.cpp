// project_view_fixture.cpp: the project, the view box and the tree of the project view's tests.
#include "views/project/project_view_fixture.h"

#include "project/core/project.h"
#include "project/items/project_items.h"
#include "project/object/project_class.h"
#include "support/kernel/main_queue.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {

// The project is made only after the project class, its categories and the view class have been
// set up, all on top of the canvas the base fixture prepares.
void ProjectView::SetUp()
{
    Canvas::SetUp();
    project_init();
    project_categories();
    projectview_initclass();
    project = project_new(gensym("Song"), kProjectNoFolder, 1);
    // A fatal failure here keeps the test body from running, but TearDown still runs, which is why
    // it checks the pointer before freeing.
    ASSERT_NE(project, nullptr);
}

void ProjectView::TearDown()
{
    // The canvas is torn down while the project is still alive, because the box made by show() has
    // that project as its model.
    Canvas::TearDown();
    if (project)
        object_free(project);
    project = nullptr;
    // Comes last, so that work queued by the two steps above is run before the next test starts.
    drain_main_queue();
}

void ProjectView::add(const char *name, const char *kind, bool toplevel, bool explicit_, bool local)
{
    // The constructor takes explicit, local, top-level in that order, while add() takes top-level
    // first; swapping two of these flags would still compile.
    project_item *item = project_item_new(gensym(name), gensym(kind), explicit_, local, toplevel, 0);
    ASSERT_EQ(project_item_add(project, item), 0) << name;
}

void ProjectView::uses(const char *user, const char *used)
{
    // Both items must have been added already. The link is kept on the used item, as a pointer to
    // its user, and calling this twice for the same pair stores the pointer twice.
    project_item *parent = project_item_find(project, gensym(user));
    project_item *child = project_item_find(project, gensym(used));
    ASSERT_TRUE(parent && child);
    if (!child->parents)
        child->parents = new std::vector<project_item *>;
    child->parents->push_back(parent);
}

void ProjectView::show(int width, int height)
{
    openJson(R"({"patcher": {"rect": [0, 0, )" + std::to_string(width) + ", " + std::to_string(height) +
                 R"(], "boxes": [{"box": {"id": "obj-1", "vorlclass": "projectview", "patching_rect": [0, 0, )" +
                 std::to_string(width) + ", " + std::to_string(height) + "]}}]}}",
             width, height);
    boxobject = box(0);
    ASSERT_NE(boxobject, nullptr);
    // Box and project are linked in both directions before the refresh, so that the refresh finds
    // the model whose categories and items become the rows.
    object_attr_setobj(boxobject, gensym("model"), &project->ob);
    object_method(&project->ob, gensym("setviewbox"), boxobject);
    object_method(boxobject, gensym("refresh"));
    ASSERT_NE(component(), nullptr);
    component()->setSize(width, height);
}

views::project::ProjectViewComponent *ProjectView::component() const
{
    return views::project::component_of(viewbox());
}

std::vector<std::string> ProjectView::lines() const
{
    std::vector<std::string> out;
    juce::TreeView *tree = component() ? static_cast<juce::TreeView *>(component()->getTree()) : nullptr;
    // A TreeView counts only rows that are currently open to view, so children of a closed item do
    // not appear in the result.
    for (int i = 0; tree && i < tree->getNumRowsInTree(); ++i) {
        juce::TreeViewItem *item = tree->getItemOnRow(i);
        if (auto *header = dynamic_cast<views::project::ProjectCategoryHeaderItem *>(item)) {
            char *name = nullptr;
            // The name comes back through the pointer argument; if nothing is written there, the
            // line reads "<>".
            object_method(&project->ob, gensym("getcategoryheadername"), const_cast<void *>(header->getCategory()),
                          &name);
            out.push_back("<" + std::string(name ? name : "") + ">");
        } else if (auto *row = dynamic_cast<views::project::ProjectItem *>(item)) {
            out.push_back(std::string(row->isImplicitRow() ? "    " : "  ") + row->getName()->name);
        }
    }
    return out;
}

juce::TreeViewItem *ProjectView::row(int index) const
{
    // Needs a component, so show() must have run. An index past the last row gives null.
    return static_cast<juce::TreeView *>(component()->getTree())->getItemOnRow(index);
}

void ProjectView::click(juce::Point<int> at, juce::ModifierKeys mods)
{
    auto *tree = static_cast<juce::TreeView *>(component()->getTree());
    // The tree lays its rows out on the message loop.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    // The press goes straight to the viewport's content, so the point is relative to the content
    // and not to the visible part. With rows 24 high, y = 36 lies in row 1, the first row under
    // the header.
    juce::Component *content = tree->getViewport()->getViewedComponent();
    const juce::Time now = juce::Time::getCurrentTime();
    const juce::MouseEvent e(juce::Desktop::getInstance().getMainMouseSource(), at.toFloat(), mods, 0, 0, 0, 0, 0,
                             content, content, now, at.toFloat(), now, 1, false);
    content->mouseDown(e);
    content->mouseUp(e.withNewPosition(at.toFloat()));
}

void ProjectView::setattr(const char *name, long value) { object_attr_setlong(&project->ob, gensym(name), value); }

}  // namespace vorl::test

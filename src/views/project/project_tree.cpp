// project_tree.cpp: the project view's tree view and its category header rows: the header's look, its
// clicks (folding at the left, the "addprojectitem" menu on a popup click), its first item dragged out
// for it, and the files and items dropped on it or, through the root, below the last row.
#include "views/project/project_tree.h"

#include <cstring>

#include "graphics/drag/jdrag_record.h"
#include "kernel/charset/charset.h"
#include "views/project/projectview_component.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views::project {

namespace {

// Starts from black, so a name for which the lookup leaves the colour untouched still gives a
// defined one.
juce::Colour scheme(const char *name)
{
    juce::Colour colour = juce::Colours::black;
    jcolor_getjucecolor(gensym(name), colour);
    return colour;
}

// Shows the "addprojectitem" menu at the point of the patcher view's canvas.
void popup_addmenu(object *patcherview, juce::Point<int> screen)
{
    static symbol *const popupmenu = gensym("popupmenu");
    t_jmenu *menu = jmenu_lookup(gensym("addprojectitem"));
    if (!patcherview || !menu)
        return;
    // The message takes untyped arguments, so each coordinate is widened to pointer size through
    // intptr_t before it is passed as a pointer.
    object_method(patcherview, popupmenu, menu, reinterpret_cast<void *>(static_cast<intptr_t>(screen.x)),
                  reinterpret_cast<void *>(static_cast<intptr_t>(screen.y)));
}

// The category's item names ("getitemsforcategory"), freed when it goes.
struct CategoryNames {
    // Both members hold their initial values before the constructor's body runs, so a skipped
    // message leaves 0 and null, and at() then answers null for any index. Copying is deleted
    // because two holders would free the same array.
    CategoryNames(object *project, const void *category)
    {
        static symbol *const message = gensym("getitemsforcategory");
        if (project && category)
            object_method(project, message, const_cast<void *>(category), &count, &names);
    }
    ~CategoryNames() { sysmem_freeptr(names); }
    CategoryNames(const CategoryNames &) = delete;
    CategoryNames &operator=(const CategoryNames &) = delete;
    symbol *at(int index) const { return names && index >= 0 && index < count ? atom_getsym(names + index) : nullptr; }
    long count = 0;
    atom *names = nullptr;
};

// Null for a description without text, which the callers take as a drag they cannot use. The local
// string keeps the characters alive while jdrag_fromstring reads them.
t_jdrag *drag_of(const juce::var &description)
{
    const juce::String text = description.toString();
    return text.isEmpty() ? nullptr : jdrag_fromstring(text.toRawUTF8());
}

}  // namespace

// A null project reads as view mode 0.
long project_viewmode(object *project)
{
    static symbol *const viewmode = gensym("viewmode");
    return project ? object_attr_getlong(project, viewmode) : 0;
}

// Gives one atom per file in the order of the files, so the size of the result can be sent as the
// file count.
std::vector<atom> path_atoms(const juce::StringArray &files)
{
    std::vector<atom> atoms(static_cast<size_t>(files.size()));
    for (int i = 0; i < files.size(); ++i) {
        const char *path = files[i].toRawUTF8();
        char *conformed = nullptr;
        // Only a result of 1 together with a buffer counts as a conformed path; otherwise the path
        // goes in unchanged. The buffer has to be freed here, and only after gensym has read it.
        if (vorlstring_conform(path, static_cast<long>(std::strlen(path)), &conformed, nullptr) == 1 && conformed) {
            atom_setsym(&atoms[static_cast<size_t>(i)], gensym(conformed));
            sysmem_freeptr(conformed);
        } else {
            atom_setsym(&atoms[static_cast<size_t>(i)], gensym(path));
        }
    }
    return atoms;
}

void drop_files(ProjectViewComponent *owner, const void *category, symbol *item, const juce::StringArray &files)
{
    static symbol *const dropfiles = gensym("dropfiles");
    std::vector<atom> paths = path_atoms(files);
    // The project gets a pointer into the local vector, which is gone once this function returns.
    if (answer_of(object_method(owner->getProject(), dropfiles, const_cast<void *>(category), item,
                                reinterpret_cast<void *>(static_cast<intptr_t>(paths.size())), paths.data())))
        owner->regenerateTree();
}

// False covers two cases: a description that makes no drag object, where the project is not asked
// at all, and a drop that the project answered with zero.
bool drop_item(ProjectViewComponent *owner, const void *category, symbol *item, const juce::var &description)
{
    static symbol *const dragdrop = gensym("item_dragdrop");
    t_jdrag *drag = drag_of(description);
    if (!drag)
        return false;
    const bool changed = answer_of(object_method(owner->getProject(), dragdrop, const_cast<void *>(category), item, drag));
    if (changed)
        owner->regenerateTree();
    return changed;
}

ProjectViewTreeView::ProjectViewTreeView(object *patcherview_) : juce::TreeView(""), patcherview(patcherview_)
{
    // With no indent and a hidden root, the category rows start at the left edge, where their
    // fixed fold area lies. Rows begin unfolded, and single selection fits the one category and
    // name that the box reports as its selection.
    setIndentSize(0);
    setDefaultOpenness(true);
    setRootItemVisible(false);
    setMultiSelectEnabled(false);
    setColour(juce::TreeView::dragAndDropIndicatorColourId, scheme("inspector_selectedrow"));
}

void ProjectViewTreeView::mouseDown(const juce::MouseEvent &e)
{
    if (e.mods.isPopupMenu())
        popup_addmenu(patcherview, e.getScreenPosition());
}

// The category is kept as an opaque pointer: the row passes it back to the project in messages and
// does not look inside it.
ProjectCategoryHeaderItem::ProjectCategoryHeaderItem(ProjectViewComponent *owner_, const void *category_, bool isRoot_)
    : owner(owner_), category(category_), isRoot(isRoot_)
{
}

symbol *ProjectCategoryHeaderItem::itemNameAt(int index) const
{
    // The names are asked for again on each call, so the index refers to the project's present
    // list. The temporary frees its array at the end of this statement, after at() has read the
    // symbol pointer out of it.
    return CategoryNames(owner->getProject(), category).at(index);
}

void ProjectCategoryHeaderItem::paintItem(juce::Graphics &g, int width, int height)
{
    static symbol *const headername = gensym("getcategoryheadername");
    if (width <= 0 || height <= 0)
        return;
    g.setColour(scheme("inspector_header_background"));
    g.fillRect(0, 0, width, height);
    g.setColour(scheme("inspector_headerline"));
    g.fillRect(0, 0, width, 1);
    // Stays null without a category or project, or when the project gives no name; the row is then
    // just its background and the line along its top.
    char *name = nullptr;
    if (category && owner->getProject())
        object_method(owner->getProject(), headername, const_cast<void *>(category), &name);
    if (!name)
        return;
    g.setColour(scheme("vorlwindow_posttext"));
    g.setFont(juce::Font(systemfontname(), 15.0f, juce::Font::bold));
    // The text starts at 29 to clear the triangle, which ends at 18. A row 200 wide leaves 171 for
    // the name; one 20 wide would give -9, which is raised to 0.
    g.drawText(juce::String::fromUTF8(name), juce::Rectangle<int>(29, 0, std::max(0, width - 29), height - 1),
               juce::Justification::centredLeft, true);
}

void ProjectCategoryHeaderItem::paintOpenCloseButton(juce::Graphics &g, const juce::Rectangle<float> &area,
                                                     juce::Colour, bool)
{
    g.setColour(scheme("inspector_header_background"));
    g.fillRect(0.0f, 0.0f, area.getWidth(), area.getHeight());
    // The triangle is placed around the middle of the height. At a height of 24, m is 12: an open
    // row points down from y 8 to 16, a folded one points right from x 10 to 17.
    const float m = area.getHeight() / 2;
    juce::Path triangle;
    if (isOpen())
        triangle.addTriangle(9, m - 4, 13.5f, m + 4, 18, m - 4);
    else
        triangle.addTriangle(10, m - 4.5f, 17, m, 10, m + 4.5f);
    g.setColour(juce::Colours::white);
    g.fillPath(triangle);
}

void ProjectCategoryHeaderItem::itemClicked(const juce::MouseEvent &e)
{
    static symbol *const clicked = gensym("headeritemclicked");
    // A popup click ends here, so it neither folds the row nor reports a header click.
    if (e.mods.isPopupMenu()) {
        popup_addmenu(owner->getPatcherView(), e.getScreenPosition());
        return;
    }
    // Folding does not end the click: at x 24 the row folds and the project is still told, at x 25
    // the project is told and the fold stays as it is.
    if (e.x <= 24)
        setOpen(!isOpen());
    if (!isRoot && owner->getProject())
        object_method(owner->getProject(), clicked, const_cast<void *>(category));
}

void ProjectCategoryHeaderItem::itemSelectionChanged(bool nowSelected)
{
    static symbol *const headerselected = gensym("headeritemselected");
    // Losing the selection sends nothing; the project hears just of the row that gains it.
    if (nowSelected && owner->getProject())
        object_method(owner->getProject(), headerselected, const_cast<void *>(category));
}

// A category without items gives a void description, with which JUCE starts no drag.
juce::var ProjectCategoryHeaderItem::getDragSourceDescription()
{
    symbol *first = itemNameAt(0);
    if (!first)
        return {};
    // A temporary row, never added to the tree, builds the description, so dragging the header
    // gives the same one as dragging its first item.
    ProjectItem stand_in(owner, category, first);
    return stand_in.getDragSourceDescription();
}

bool ProjectCategoryHeaderItem::isInterestedInFileDrag(const juce::StringArray &files)
{
    static symbol *const candropfiles = gensym("candropfiles");
    // The root accepts without asking the project; the answer to "dropfiles" decides when the
    // files land.
    if (isRoot)
        return true;
    std::vector<atom> paths = path_atoms(files);
    // No insert position is known yet while the drag hovers, so the first item's name stands in
    // for it.
    return answer_of(object_method(owner->getProject(), candropfiles, const_cast<void *>(category), itemNameAt(0),
                                   reinterpret_cast<void *>(static_cast<intptr_t>(paths.size())), paths.data())) != 0;
}

void ProjectCategoryHeaderItem::filesDropped(const juce::StringArray &files, int insertIndex)
{
    if (isRoot)
        drop_files(owner, nullptr, nullptr, files);
    else
        drop_files(owner, category, itemNameAt(insertIndex), files);
}

bool ProjectCategoryHeaderItem::isInterestedInDragSource(const juce::DragAndDropTarget::SourceDetails &details)
{
    static symbol *const accepts = gensym("item_acceptsdrag");
    if (isRoot)
        return false;
    // The drag object is made from the description again here and once more on the drop; nothing
    // is kept between the two.
    t_jdrag *drag = drag_of(details.description);
    return drag && answer_of(object_method(owner->getProject(), accepts, const_cast<void *>(category), itemNameAt(0),
                                           drag)) != 0;
}

void ProjectCategoryHeaderItem::itemDropped(const juce::DragAndDropTarget::SourceDetails &details, int insertIndex)
{
    // The result can be ignored, as drop_item has already rebuilt the tree if the project changed.
    drop_item(owner, category, itemNameAt(insertIndex), details.description);
}

}  // namespace vorl::views::project

// project_item.cpp: the item rows of the project view: how a row paints itself from the project's
// answer (icon, stripes, parent mark, the colours of missing and changed items, bold top-level and
// italic global items, implicit items set in and faded), its triangle in view mode 0, its clicks and
// contextual menu, its tooltip, dragging it out and drops on it.
#include <cmath>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/drag/jdrag_record.h"
#include "views/project/project_tree.h"
#include "views/project/projectview_component.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/attribute.h"
#include "vorl/filekindicon.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views::project {

namespace {

// The flags of an item as the project answers them.
enum : long { item_toplevel = 1, item_local = 4, item_missing = 8, item_changedlocal = 16, item_parent = 32 };

// Shows one project item as a tree row and passes what the user does with it back to the project.
// A row holds no copy of the item's state: it keeps the category and name as a key, and sends both
// with its messages, so each painting reflects the project's current answer. The owner supplies
// the project, which may be null, and the box that stands for the item in a drag. Colours are
// looked up by name and start from black.
juce::Colour named_colour(const char *name)
{
    juce::Colour colour = juce::Colours::black;
    jcolor_getjucecolor(gensym(name), colour);
    return colour;
}

}  // namespace

// The owner is kept as a plain pointer and used without a null check, so it must outlive the row.
// The category is opaque here and only handed back.
ProjectItem::ProjectItem(ProjectViewComponent *owner_, const void *category_, symbol *name_)
    : owner(owner_), category(category_), name(name_)
{
}

int ProjectItem::getItemHeight() const { return static_cast<int>(std::lround(item_height())); }

// A row counts as implicit when it hangs under another item row; under any other parent, or none,
// the cast gives null.
bool ProjectItem::isImplicitRow() const { return dynamic_cast<ProjectItem *>(getParentItem()) != nullptr; }

juce::Colour ProjectItem::background() const
{
    // Selection hides the stripe, and a selected row fades to half when the focus is outside the
    // tree.
    if (isSelected()) {
        juce::TreeView *tree = getOwnerView();
        const bool focused = tree && (tree->hasKeyboardFocus(true));
        return named_colour("inspector_selectedrow").withMultipliedAlpha(focused ? 1.0f : 0.5f);
    }
    return named_colour(getRowNumberInTree() % 2 == 1 ? "refbar_stripe2" : "inspector_background");
}

void ProjectItem::paintItem(juce::Graphics &g, int width, int height)
{
    static symbol *const getitem = gensym("getitemincategory");
    const char *shown = nullptr;
    const char *kind = nullptr;
    long flags = 0;
    object *project = owner->getProject();
    // The project fills in the three answers. They start as null and 0, so without a project, or
    // for an item it does not answer for, shown stays null and the row is left unpainted.
    if (project)
        object_method(project, getitem, const_cast<void *>(category), name, &shown, &kind, &flags);
    if (!shown)
        return;
    const long viewmode = project_viewmode(project);
    const bool implicit = isImplicitRow();
    g.setColour(background());
    g.fillRect(0, 0, width, height);
    // Drawn after the fill, which would otherwise cover the frame.
    if (flags & item_parent) {
        g.setColour(juce::Colour(139, 0, 0));
        g.drawRect(0, 0, width, height, 2);
    }
    // A missing or empty kind, and one that has no icon, both fall back to the plain file icon.
    t_jsurface *icon = filekind_nametoicon(gensym(kind && *kind ? kind : "file"));
    if (!icon)
        icon = filekind_nametoicon(gensym("file"));
    if (icon) {
        g.drawImageAt(jgraphics_image_from_surface(icon), viewmode == 1 || !implicit ? 26 : 36, 4);
        // The surface is this method's to release, and only after the drawing.
        jgraphics_surface_destroy(icon);
    }
    const char *colour = "vorlwindow_posttext";
    if (flags & item_missing)
        colour = "vorlwindow_errortext";
    // Tested after the missing flag, so a row with both flags gets the warning colour.
    if (flags & item_changedlocal)
        colour = "vorlwindow_warningtext";
    g.setColour(named_colour(colour).withMultipliedAlpha(implicit ? 0.7f : 1.0f));
    int style = juce::Font::plain;
    if (flags & item_toplevel)
        style |= juce::Font::bold;
    // Italic marks the absence of the local flag, and adds to the bold of a top-level item.
    if (!(flags & item_local))
        style |= juce::Font::italic;
    g.setFont(juce::Font(systemfontname(), 13.0f, style));
    // In view mode 0 an implicit row has its icon at 36 and text at 58 instead of 26 and 48, so
    // both move in by 10.
    const int x = implicit && viewmode == 0 ? 58 : 48;
    g.drawText(juce::String::fromUTF8(shown), juce::Rectangle<int>(x, 0, std::max(0, width - x), height),
               juce::Justification::centredLeft, true);
}

void ProjectItem::paintOpenCloseButton(juce::Graphics &g, const juce::Rectangle<float> &area, juce::Colour, bool)
{
    // Only view mode 0 has triangles, and only rows with children get one.
    if (project_viewmode(owner->getProject()) != 0 || getNumSubItems() == 0)
        return;
    g.setColour(background());
    g.fillRect(0.0f, 0.0f, area.getWidth(), area.getHeight());
    const float m = area.getHeight() / 2;
    juce::Path triangle;
    // Open points down, with the tip at m + 2; closed points right, with the tip at x 16.
    if (isOpen())
        triangle.addTriangle(10.5f, m - 2, 13.5f, m + 2, 16.5f, m - 2);
    else
        triangle.addTriangle(11, m - 2.5f, 16, m, 11, m + 2.5f);
    g.setColour(juce::Colours::white);
    g.strokePath(triangle, juce::PathStrokeType(1.0f));
}

void ProjectItem::itemClicked(const juce::MouseEvent &e)
{
    static symbol *const getmenu = gensym("getcontextualmenu"), *const result = gensym("contextualmenuresult"),
                         *const clicked = gensym("categoryitemclicked");
    // The whole tree, since a click can move the focus, on which the selected row's colour
    // depends.
    if (juce::TreeView *tree = getOwnerView())
        tree->repaint();
    object *project = owner->getProject();
    if (!project)
        return;
    if (e.mods.isPopupMenu()) {
        long count = 0;
        symbol **labels = nullptr;
        object_method(project, getmenu, const_cast<void *>(category), name, &count, &labels);
        object *view = owner->getPatcherView();
        if (count > 0 && labels && view) {
            const juce::Point<int> at = e.getScreenPosition();
            const long chosen = jmenu_proxy_popup(count, labels, view, at.x, at.y);
            // The index travels as a pointer-sized argument. A negative one means nothing was
            // chosen, and the project is not told.
            if (chosen >= 0)
                object_method(project, result, const_cast<void *>(category), name,
                              reinterpret_cast<void *>(static_cast<intptr_t>(chosen)));
        }
        // The label array is released here whether or not a menu was shown, so it must stay valid
        // until the popup returns.
        sysmem_freeptr(labels);
        return;
    }
    // The strip left of the icon, which starts at 26 or later, toggles the row; the click is still
    // reported to the project below.
    if (e.x <= 24)
        setOpen(!isOpen());
    object_method(project, clicked, const_cast<void *>(category), name, nullptr);
}

void ProjectItem::itemDoubleClicked(const juce::MouseEvent &)
{
    static symbol *const doubleclicked = gensym("categoryitemdoubleclicked");
    if (object *project = owner->getProject())
        object_method(project, doubleclicked, const_cast<void *>(category), name);
}

void ProjectItem::itemSelectionChanged(bool nowSelected)
{
    static symbol *const itemselected = gensym("categoryitemselected");
    // A deselected row sends null for both, which tells the project that this selection is gone.
    if (object *project = owner->getProject())
        object_method(project, itemselected, nowSelected ? const_cast<void *>(category) : nullptr,
                      nowSelected ? name : nullptr);
}

juce::String ProjectItem::getTooltip()
{
    static symbol *const pathname = gensym("getitempathname");
    char *text = nullptr;
    if (object *project = owner->getProject())
        object_method(project, pathname, const_cast<void *>(category), name, &text);
    return text ? juce::String::fromUTF8(text) : juce::String();
}

// A void result tells the tree that the row cannot be dragged. That is the outcome unless the
// project answers the description request with 1.
juce::var ProjectItem::getDragSourceDescription()
{
    static symbol *const describe = gensym("getdragdescription"), *const setname = gensym("setname"),
                         *const dragrole = gensym("dragrole");
    t_jdrag *drag = jdrag_new();
    t_projectview *box = owner->getBox();
    object *project = owner->getProject();
    symbol *file = nullptr, *kind = nullptr;
    if (!drag || !box || !project ||
        answer_of(object_method(project, describe, const_cast<void *>(category), name, &file, &kind)) != 1)
        return {};
    // The view's own box acts as the drag source, so it takes on this item's kind and file before
    // it is added.
    object_attr_setsym(&box->box.b_ob, dragrole, kind);
    object_method(&box->box.b_ob, setname, file);
    jdrag_addsource(drag, &box->box.b_ob, nullptr);
    return juce::String(jdrag_tostring(drag));
}

// The insert index is ignored: files land on this item, not between rows.
void ProjectItem::filesDropped(const juce::StringArray &files, int) { drop_files(owner, category, name, files); }

void ProjectItem::itemDropped(const juce::DragAndDropTarget::SourceDetails &details, int)
{
    static symbol *const cache = gensym("regenerate_cacheselection"), *const restore = gensym("regenerate_restoreselection");
    object *project = owner->getProject();
    const void *selected_category = nullptr;
    symbol *selected_name = nullptr;
    const bool cached = project && owner->getSelection(&selected_category, &selected_name);
    // The selection is cached while it still stands, and only then dropped from the tree.
    if (cached) {
        object_method(project, cache, const_cast<void *>(selected_category), selected_name);
        owner->deselect();
    }
    drop_item(owner, category, name, details.description);
    // Sent only when a selection was cached; it uses locals alone and reads no member of this row
    // after the drop.
    if (cached)
        object_method(project, restore);
}

}  // namespace vorl::views::project

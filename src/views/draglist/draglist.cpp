// draglist.cpp: the nobox class "draglist": the list component made for each patcher view, its item
// height, rebuilding, background colour and the repainting of single items.
#include "views/draglist/draglist.h"

#include <memory>

#include "graphics/context/jgraphics_juce.h"
#include "kernel/base/method_cast.h"
#include "views/draglist/playlist_component.h"
#include "views/widgets/contained_component.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
using vorl::views::PlaylistComponent;

// Gives a box a list view that lives and dies with a patcher view, while the draglist object only
// points to it. "newpatcherview" makes the component and must come before the other messages can
// reach it; until then they change the stored state or do nothing. A message that alters the
// list's look ends by redrawing the owner as well.
vorlclass *g_class = nullptr;

void *draglist_new(object *owner)
{
    auto *x = static_cast<_draglist *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->owner = owner;
    x->itemheight = 30;
    return x;
}

// The component belongs to the patcher view, which may keep it longer.
void draglist_free(_draglist *x)
{
    // Without this the component's destructor would write through a pointer to the freed draglist.
    if (x->component)
        x->component->forgetDraglist();
}

void draglist_newpatcherview(_draglist *x, object *view)
{
    x->patcherview = view;
    auto made = std::make_unique<PlaylistComponent>(view, x, x->owner, x->itemheight);
    made->setVisible(true);
    PlaylistComponent *component = made.get();
    x->component = nullptr;
    x->rootitem = nullptr;
    // The pointers are set only once the view has taken the component, so after a failure both
    // stay null and the other methods skip it.
    if (vorl::views::contain_in_view(view, x->owner, std::move(made))) {
        x->component = component;
        x->rootitem = &component->getRootItem();
    }
}

void draglist_freepatcherview(_draglist *, object *) {}

void redraw_owner(_draglist *x)
{
    // The cast holds only if the object that makes a draglist is a box.
    if (x->owner)
        jbox_redraw(reinterpret_cast<t_jbox *>(x->owner));
}

void draglist_size(_draglist *x, double height)
{
    if (height == x->itemheight)
        return;
    x->itemheight = height;
    if (x->component)
        x->component->setItemHeight(height);
    redraw_owner(x);
}

void draglist_refresh(_draglist *x)
{
    if (x->component)
        x->component->buildItems();
    redraw_owner(x);
}

void draglist_bgcolor(_draglist *x, t_jrgba *colour)
{
    if (x->component && colour)
        x->component->setBackgroundColour(*colour);
}

void draglist_showview(_draglist *x)
{
    if (x->component)
        x->component->setVisible(true);
}

void draglist_repaintitem(_draglist *x, long index)
{
    // With 5 items, 0 to 4 pass and 5 is refused. An item scrolled out of sight may have no
    // component; it is painted when it next appears.
    if (!x->component || index < 0 || index >= x->component->getRootItem().getNumSubItems())
        return;
    if (juce::Component *c = x->component->getTreeView().getItemComponent(
            x->component->getRootItem().getSubItem(int(index))))
        c->repaint();
}

}  // namespace

void draglist_initclass()
{
    if (g_class)
        return;
    vorlclass *c = class_new("draglist", as_method(draglist_new), as_method(draglist_free), sizeof(_draglist),
                             nullptr, AT_OBJECT, 0);
    class_addmethod(c, as_method(draglist_newpatcherview), "newpatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(draglist_freepatcherview), "freepatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(draglist_size), "size", AT_FLOAT, 0);
    class_addmethod(c, as_method(draglist_refresh), "refresh", 0);
    class_addmethod(c, as_method(draglist_bgcolor), "bgcolor", AT_DIRECT, 0);
    class_addmethod(c, as_method(draglist_showview), "showview", AT_DIRECT, 0);
    class_addmethod(c, as_method(draglist_repaintitem), "repaintitem", AT_DIRECT, 0);
    // The class pointer is stored last and guards the function, so a second call registers
    // nothing.
    class_register(_common_symbols->s_nobox, c);
    g_class = c;
}

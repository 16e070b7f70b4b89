// toolbar_viewmode_menu.cpp: the view-mode button and its control class.
#include "views/controls/toolbar_viewmode_menu.h"

#include "kernel/base/method_cast.h"
#include "views/controls/toolbar_control.h"
#include "views/glue/ui_event_scope.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

symbol *sym_layoutname()
{
    static symbol *const s = gensym("layoutname");
    return s;
}

// The view's layout name; the empty symbol when it has none (or cannot have any).
symbol *layout_name(object *view)
{
    // The first call checks that the attribute can be read before its symbol is fetched. Callers
    // get a non-null symbol and can compare it by pointer.
    symbol *name =
        view && object_attr_get(view, sym_layoutname()) ? object_attr_getsym(view, sym_layoutname()) : nullptr;
    return name ? name : _common_symbols->s_empty;
}

}  // namespace

// The view is taken once, here, and is not replaced later in this class. It may be null, so the
// methods test it before they act on it.
ToolbarPatcherviewModeMenuComponent::ToolbarPatcherviewModeMenuComponent(PatcherToolbarItemComponent *hostingItem,
                                                                         object *controlObject, t_jcontrol *definition)
    : ToolbarMenuComponent(hostingItem, controlObject, definition),
      layoutIcon(loadIcon("layout.svg")),
      presentationIcon(loadIcon("presentation.svg")),
      patcherView(hostingItem ? hostingItem->getActivePatcherview() : nullptr)
{
}

// The order of the items is a contract with itemSelected, which works from indexes alone. With two
// layouts, 0 and 1 are the layouts, 2 the separator, 3 "Patching" and 4 "Presentation".
void ToolbarPatcherviewModeMenuComponent::buildMenu(long count, symbol **names)
{
    symbol *current = layout_name(patcherView);
    layoutCount = static_cast<int>(count);
    items.clear();
    selection = -1;
    for (long i = 0; i < count; ++i) {
        items.emplace_back(names[i]->name, 0);
        // Symbols are unique for each name, so comparing pointers is enough.
        if (names[i] == current)
            selection = i;
    }
    items.push_back(MenuItem::separatorItem());
    items.emplace_back("Patching", 0);
    items.emplace_back("Presentation", 0);
    // Reached when no listed layout is current: the mode is marked instead, count + 1 for patching
    // or count + 2 for presentation.
    if (selection < 0)
        selection = patcherview_get_presentation(patcherView) ? count + 2 : count + 1;
    repaint();
}

// The kind of click and the enabled state are not asked here: without layouts any click switches the
// mode, and with layouts the popup itself leaves a context click alone.
void ToolbarPatcherviewModeMenuComponent::mouseDown(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    mouseExit(e);
    static symbol *const getlayoutlist = gensym("getlayoutlist");
    long count = 0;
    symbol **names = nullptr;
    // The message is sent only to a view that has a method for it; otherwise count stays 0 and the
    // click switches the mode.
    if (patcherView && zgetfn(patcherView, getlayoutlist))
        object_method(patcherView, getlayoutlist, &count, &names);
    if (count > 0 && names) {
        buildMenu(count, names);
        // The array is this method's to free. buildMenu reads it, so it goes after that call, and
        // before the menu opens.
        sysmem_freeptr(names);
        mouseDownMenu(e, true);
        return;
    }
    // An array can come back even with a count of 0, so this path frees it too.
    if (names)
        sysmem_freeptr(names);
    // Drops the count of an earlier menu, so getLayoutCount reports that there are no layouts now.
    layoutCount = 0;
    if (patcherView)
        patcherview_set_presentation(patcherView, patcherview_get_presentation(patcherView) ? 0 : 1);
    repaint();
}

void ToolbarPatcherviewModeMenuComponent::itemSelected()
{
    if (!patcherView || selection < 0 || selection >= static_cast<int64_t>(items.size()))
        return;
    // Indexes above layoutCount are the two modes: with two layouts, 4 sets presentation to 1 and
    // 3 sets it to 0. A layout is set by turning the item's text back into its symbol.
    if (selection > layoutCount)
        patcherview_set_presentation(patcherView, selection == layoutCount + 2 ? 1 : 0);
    else
        object_attr_setsym(patcherView, sym_layoutname(), gensym(items[static_cast<size_t>(selection)].name.c_str()));
}

bool ToolbarPatcherviewModeMenuComponent::showsLayoutIcon() const
{
    // layout_name turns a missing name into this same symbol, so one pointer comparison covers no
    // view, no attribute and no layout.
    return layout_name(patcherView) != _common_symbols->s_empty;
}

bool ToolbarPatcherviewModeMenuComponent::isHighlighted() const
{
    return showsLayoutIcon() || (patcherView && patcherview_get_presentation(patcherView));
}

void ToolbarPatcherviewModeMenuComponent::paint(juce::Graphics &g)
{
    UiEventScope scope(UiEventKind::paint);
    juce::Colour on, off;
    getEnabledColors(on, off);
    // The layout and the mode are read from the view at each paint, so a repaint is enough to show
    // a change.
    drawIcon(g, showsLayoutIcon() ? layoutIcon.get() : presentationIcon.get(), isHighlighted() ? on : off,
             getBackgroundColor());
}

}  // namespace vorl::views

namespace {

using vorl::views::PatcherToolbarItemComponent;

// Null until toolbarpatcherviewmode_initclass has run, which must therefore happen before the
// first object is made.
vorlclass *s_viewmode_class = nullptr;

void *toolbarpatcherviewmode_new(PatcherToolbarItemComponent *item, t_jcontrol *control)
{
    return vorl::views::toolbarcontrol_new(s_viewmode_class, item, control);
}

void toolbarpatcherviewmode_createcomponent(t_toolbarcontrol *x, juce::Component **out)
{
    // The component gets the control's own object as its owner; setcomponent receives both the new
    // component and the caller's out pointer.
    vorl::views::toolbarcontrol_setcomponent(
        x, new vorl::views::ToolbarPatcherviewModeMenuComponent(x->item, &x->ob, x->control), out);
}

// Accepts notifications and does nothing with them; this class keeps no copy of the view's state
// that could need updating.
void toolbarpatcherviewmode_notify(t_toolbarcontrol *, symbol *, symbol *, object *, void *) {}

}  // namespace

void toolbarpatcherviewmode_initclass()
{
    using vorl::as_method;
    // The test makes repeated calls harmless. The class adds no fields to the common record, hence
    // its plain size, and passes no free function.
    if (!s_viewmode_class)
        s_viewmode_class = vorl::views::toolbarcontrol_register(
            "toolbarpatcherviewmode", as_method(toolbarpatcherviewmode_new), nullptr, sizeof(t_toolbarcontrol),
            {{as_method(toolbarpatcherviewmode_createcomponent), "createcomponent"},
             {as_method(toolbarpatcherviewmode_notify), "notify"}});
}

// patcher_tabs.cpp: the tab component of a patcher window, its records and buttons, and the frame's
// side of it: the tab component takes the canvas's place while the patcher's tab list has entries and
// gives it back when the list empties.
#include "views/frame/patcher_tabs.h"

#include <algorithm>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "views/frame/help_menu.h"
#include "views/frame/patcherframecomponent.h"
#include "views/glue/interface_help.h"
#include "views/windows/vorl_lookandfeel.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpopupmenu.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// The frame's updateTabs() creates or removes the tab component, whose own updateTabs() rebuilds
// the buttons from the patcher's list. One TabData record per entry survives these rebuilds and
// holds the entry's view and canvas; the toolkit's tabs know only the canvas, so records are found
// through it. A change of selection reaches currentTabChanged(), which activates the new view
// unless the rebuilding flag is set. globalFocusChanged() notes the focused component in the
// current record, and activation gives the focus back to it.
const juce::String kSeeAlsoTab = "?";
constexpr int kShowRootItem = 1;

// Looks the method up before calling it, so a null object or one that lacks the method gives null.
object *object_answer(object *x, const char *message)
{
    symbol *name = gensym(message);
    return x && zgetfn(x, name) ? static_cast<object *>(object_method(x, name)) : nullptr;
}

_jpatcher *patcher_of(object *view)
{
    static symbol *const patcher = gensym("patcher");
    return view ? reinterpret_cast<_jpatcher *>(object_attr_getobj(view, patcher)) : nullptr;
}

juce::Component *canvas_of(object *view)
{
    return reinterpret_cast<juce::Component *>(object_answer(view, "patchercomponent"));
}

bool has_tabs(const _jpatcher *p) { return p && p->tabs && linklist_getsize(p->tabs) > 0; }

}  // namespace

// Records.

TabData::TabData(object *v, object *t) : view(v), tab(t)
{
    static symbol *const tabpatcher = gensym("tabpatcher");
    static symbol *const visible = gensym("visible");
    // May be null for an entry that names no patcher; the record then has neither view nor canvas,
    // and its tab stays empty.
    object *shown = object_attr_getobj(tab, tabpatcher);
    object *tabView = nullptr;
    if (shown && shown == reinterpret_cast<object *>(patcher_of(view))) {
        // The frame's own view is borrowed, so ownsTabView stays false and the destructor leaves
        // it alone.
        tabView = view;
    } else if (shown) {
        atom args[3];
        atom_setobj(args, shown);
        atom_setsym(args + 1, gensym("jwind"));
        atom_setobj(args + 2, object_answer(view, "getholder"));
        tabView = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 3, args));
        ownsTabView = tabView != nullptr;
        // A view made while the frame's view is already visible has to be told so itself.
        if (tabView && object_attr_getlong(view, visible))
            object_method(tabView, gensym("vis"));
    }
    if (tabView) {
        // A weak reference, because the view can be freed elsewhere while this record still
        // stands.
        tabview = weakptr_new(tabView);
        content = canvas_of(tabView);
    }
}

TabData::~TabData()
{
    // Read before the weak reference is freed, as it is the only way to the view. It gives null
    // when the view is already gone, so nothing is freed twice.
    object *made = ownsTabView ? getTabView() : nullptr;
    if (tabview)
        object_free(tabview);
    if (made)
        object_free(made);
}

object *TabData::getTabView() const { return tabview ? weakptr_get(tabview) : nullptr; }

// Buttons.

PatcherTabBarButton::PatcherTabBarButton(const juce::String &name, juce::TabbedButtonBar &bar,
                                         PatcherTabbedComponent &o, bool isSeeAlso)
    : juce::TabBarButton(name, bar), owner(o), seeAlso(isSeeAlso)
{
    setTriggeredOnMouseDown(seeAlso);
}

void PatcherTabBarButton::clicked(const juce::ModifierKeys &modifiers)
{
    // The base class would select the tab, so the "see also" button does not call it.
    if (seeAlso)
        owner.showSeeAlsoMenu(*this, getButtonText());
    else
        juce::TabBarButton::clicked(modifiers);
}

TabbedButtonBarMouseListener::TabbedButtonBarMouseListener(PatcherTabbedComponent &o, juce::TabbedButtonBar &b)
    : owner(o), bar(b)
{
}

// Needs the row to be alive still, which is why the tab component resets this listener in its own
// destructor.
TabbedButtonBarMouseListener::~TabbedButtonBarMouseListener() { bar.removeMouseListener(this); }

void TabbedButtonBarMouseListener::mouseDown(const juce::MouseEvent &event)
{
    static symbol *const showroot = gensym("showrootpatcherontab");
    if (!event.mods.isPopupMenu())
        return;
    _jpatcher *p = patcher_of(owner.getView());
    if (!p)
        return;
    // The current value ticks the item, and choosing the item writes the opposite.
    const bool shown = object_attr_getlong(p, showroot) != 0;
    t_jpopupmenu *menu = jpopupmenu_create();
    if (!menu)
        return;
    jpopupmenu_additem(menu, kShowRootItem, gensym_tr("Show Root Patcher on Tab")->name, nullptr, shown ? 1 : 0, 0,
                       nullptr);
    const juce::Point<float> at = event.getScreenPosition().toFloat();
    const int chosen = jpopupmenu_popup_centered(menu, {at.x, at.y}, 0);
    jpopupmenu_destroy(menu);
    // A menu closed without a choice changes nothing; nor does a patcher without a controller,
    // through which the attribute is set.
    if (chosen != kShowRootItem || !p->controller)
        return;
    atom flag;
    atom_setlong(&flag, shown ? 0 : 1);
    jpatchercontroller_setpatcherattr(p->controller, showroot, 1, &flag);
}

// The tab component.

PatcherTabbedComponent::PatcherTabbedComponent(object *v)
    : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop), holder(object_answer(v, "getholder")), view(v)
{
    setOutline(0);
    juce::TabbedButtonBar &row = getTabbedButtonBar();
    tabRowListener = std::make_unique<TabbedButtonBarMouseListener>(*this, row);
    row.setInterceptsMouseClicks(true, true);
    // The last argument also brings in clicks on the tab buttons, which cover parts of the row.
    row.addMouseListener(tabRowListener.get(), true);
    juce::Desktop::getInstance().addFocusChangeListener(this);
}

PatcherTabbedComponent::~PatcherTabbedComponent()
{
    // Goes first, so that no focus change reaches a component that is half taken down.
    juce::Desktop::getInstance().removeFocusChangeListener(this);
    tabRowListener.reset();
    // The tabs let go of their canvases before the records free the views behind them.
    clearTabs();
    tabData.clear();
}

TabData *PatcherTabbedComponent::recordOfContent(const juce::Component *c) const
{
    // Tabs without a view have a null canvas. Without this test a null would match the first such
    // record, whichever tab was asked about.
    if (!c)
        return nullptr;
    for (const auto &record : tabData)
        if (record->content == c)
            return record.get();
    return nullptr;
}

TabData *PatcherTabbedComponent::currentRecord() const
{
    const int index = getCurrentTabIndex();
    return index >= 0 ? recordOfContent(getTabContentComponent(index)) : nullptr;
}

object *PatcherTabbedComponent::getCurrentTabView() const
{
    const TabData *record = currentRecord();
    return record ? record->getTabView() : nullptr;
}

int PatcherTabbedComponent::indexOfTabView(const object *tabView) const
{
    for (int i = 0; i < getNumTabs(); ++i) {
        const TabData *record = recordOfContent(getTabContentComponent(i));
        if (record && record->getTabView() == tabView)
            return i;
    }
    return -1;
}

void PatcherTabbedComponent::updateTabs()
{
    _jpatcher *p = patcher_of(view);
    if (!p)
        return;
    // Taken before clearTabs(), which loses the current index.
    object *selected = getCurrentTabView();
    const object *activeBefore = selected;
    rebuilding = true;
    // Each record counts as stale until its entry turns up in the list again; those still stale
    // afterwards are erased.
    for (auto &record : tabData)
        record->stale = true;
    // Clearing must come before the erasing below, since a record frees the view it made and a tab
    // may still be holding that view's canvas.
    clearTabs();
    if (p->tabs)
        for (void *tab : jpatcher_listitems(p->tabs))
            addPatchertabIfNeededElseUpdateName(static_cast<object *>(tab));
    // Going backwards keeps the indices still to be visited valid after an erase.
    for (size_t i = tabData.size(); i-- > 0;)
        if (tabData[i]->stale)
            tabData.erase(tabData.begin() + static_cast<std::ptrdiff_t>(i));
    // Cleared before the selection is restored, so that setCurrentTabIndex() can activate the view
    // through currentTabChanged().
    rebuilding = false;

    // The tab whose view was selected; without one, the first tab that has no view.
    int index = -1;
    for (int i = 0; i < getNumTabs() && index < 0; ++i) {
        const TabData *record = recordOfContent(getTabContentComponent(i));
        object *tabView = record ? record->getTabView() : nullptr;
        if (selected ? tabView == selected : !tabView)
            index = i;
    }
    // Falls back to the first tab when the selected entry has left the list. If that entry only
    // moved, say from first to third, the index is 2 and the selection follows it.
    index = std::max(index, 0);
    // The toolkit selects the first tab added to an empty row, and rebuilding kept that quiet. The
    // index is therefore usually 0 here, and restoring the first tab brings no notice.
    const int current = getCurrentTabIndex();
    setCurrentTabIndex(index, true);
    // The toolkit tells of a change of index only; the view at the same index may be another.
    if (current == index && getCurrentTabView() != activeBefore)
        activateCurrentTabPatcherview();
}

void PatcherTabbedComponent::addPatchertabIfNeededElseUpdateName(object *tab)
{
    static symbol *const tabname = gensym("tabname");
    // The name is read anew on each rebuild, while the record is matched by the entry's pointer,
    // so a renamed tab keeps its view and last focus.
    symbol *name = object_attr_getsym(tab, tabname);
    TabData *record = nullptr;
    for (const auto &candidate : tabData)
        if (candidate->tab == tab)
            record = candidate.get();
    if (record) {
        record->stale = false;
    } else {
        // A new record starts out not stale, so it survives the erasing in updateTabs().
        tabData.push_back(std::make_unique<TabData>(view, tab));
        record = tabData.back().get();
    }
    // The toolkit's row expects a non-empty name for every tab.
    const juce::String text = name && name->name[0] ? juce::String::fromUTF8(name->name) : juce::String("unnamed");
    // The false keeps the tab component from deleting the canvas, which belongs to the view.
    addTab(text, juce::Colours::white, record->content, false);
}

void PatcherTabbedComponent::activateCurrentTabPatcherview()
{
    static symbol *const activate = gensym("activate");
    static symbol *const activewindow = gensym("activewindow");
    static symbol *const refreshtoolbars = gensym("refreshtoolbars");
    static symbol *const activetabviewchanged = gensym("activetabviewchanged");
    TabData *record = currentRecord();
    object *active = record ? record->getTabView() : nullptr;
    // A tab without a view, or whose view is gone, activates the frame's own view instead.
    if (!active)
        active = view;
    if (active) {
        object_method(active, activate, reinterpret_cast<void *>(1L));
        // The object bound to the symbol "vorl" records the holder as the active window; without
        // that object or a holder this step is skipped.
        if (auto *global = static_cast<object *>(gensym("vorl")->thing); global && holder)
            object_attr_setobj(global, activewindow, holder);
        if (zgetfn(active, refreshtoolbars))
            object_method(active, refreshtoolbars);
        // Sent in the name of the frame's view, with the active one as data, so whoever watches
        // the frame's view hears of each switch.
        object_notify(view, activetabviewchanged, active);
    }
    // lastFocus is a weak reference and may have emptied; a component that is not showing is
    // passed over as well.
    if (juce::Component *last = record ? record->lastFocus.get() : nullptr; last && last->isShowing())
        last->grabKeyboardFocus();
}

void PatcherTabbedComponent::showSeeAlsoMenu(juce::Button &button, const juce::String &)
{
    t_jpopupmenu *menu = nullptr;
    _linklist *seealso = nullptr;
    symbol *helpname = nullptr, *helpname2 = nullptr, *refname = nullptr;
    interface_help_tabmenu_makehelpfilemenu(view, &menu, &seealso, &helpname, &helpname2, &refname);
    // Without a menu there is nothing to run, as when no help entries were made.
    if (menu)
        run_help_menu(menu, seealso, button.getScreenBounds(), HelpMenuPlace::below, helpname, helpname2, refname);
}

void PatcherTabbedComponent::paint(juce::Graphics &g)
{
    auto *look = dynamic_cast<VorlLookAndFeel *>(&getLookAndFeel());
    if (!look)
        return;
    const juce::TabbedButtonBar &row = getTabbedButtonBar();
    // Limits the painting to the tab row, leaving the canvas area below untouched. Under another
    // look and feel nothing is painted.
    g.reduceClipRegion(row.getBounds());
    look->paintBarBackground(g, row.getWidth(), row.getHeight(), false, false);
}

void PatcherTabbedComponent::currentTabChanged(int, const juce::String &)
{
    // During a rebuild the index changes as tabs are cleared and added, and each change would
    // otherwise activate a view in passing.
    if (!rebuilding)
        activateCurrentTabPatcherview();
}

juce::TabBarButton *PatcherTabbedComponent::createTabButton(const juce::String &name, int)
{
    // The toolkit's tab bar takes ownership of the button. Only a name of exactly "?" gives the
    // menu button.
    return new PatcherTabBarButton(name, getTabbedButtonBar(), *this, name == kSeeAlsoTab);
}

void PatcherTabbedComponent::globalFocusChanged(juce::Component *focused)
{
    TabData *record = currentRecord();
    // Focus moving outside the current canvas, or to nothing, leaves the last component noted, so
    // it can still be restored later.
    if (focused && record && record->content && record->content->isParentOf(focused))
        record->lastFocus = focused;
}

// The frame's side.

PatcherTabbedComponent *PatcherFrameComponent::getTabComponent() const
{
    return dynamic_cast<PatcherTabbedComponent *>(tabComponent.getComponent());
}

object *PatcherFrameComponent::getActivePatcherview() const
{
    const PatcherTabbedComponent *tabs = getTabComponent();
    object *current = tabs ? tabs->getCurrentTabView() : nullptr;
    // Also covers a selected tab that has no view, so this differs from the frame's view only when
    // a tab has one of its own.
    return current ? current : patcherview;
}

void PatcherFrameComponent::updateTabs()
{
    juce::Component *canvas = patchercomponent.getComponent();
    if (has_tabs(patcher_of(patcherview))) {
        PatcherTabbedComponent *tabs = getTabComponent();
        if (!tabs) {
            tabs = new PatcherTabbedComponent(patcherview);
            tabComponent = tabs;
            tabs->setTabBarDepth(PatcherTabbedComponent::kTabRowDepth);
            tabs->addComponentListener(this);
            // Read before the canvas is removed, so the tabs take over its place among the
            // children. Without a canvas, -1 puts them in front.
            const int at = canvas ? focusContainer->getIndexOfChildComponent(canvas) : -1;
            if (canvas) {
                tabs->setBounds(canvas->getBounds());
                // The frame listens to whichever component fills the place, so it lets go of the
                // canvas here and takes it up again when the tabs go.
                canvas->removeComponentListener(this);
                focusContainer->removeChildComponent(canvas);
            }
            focusContainer->addChildComponent(tabs, at);
            tabs->setVisible(true);
            resized();
        }
        tabs->updateTabs();
        return;
    }
    PatcherTabbedComponent *tabs = getTabComponent();
    if (!tabs)
        return;
    // The canvas goes back where the tabs were, at their place among the frame's children, so that the
    // bars and toolbars still lie over it.
    tabComponent = nullptr;
    // Detaches the canvas from its tab before it is added to the frame again. tabComponent is
    // already null, so getActivePatcherview() answers the frame's own view from here on.
    tabs->clearTabs();
    const juce::Rectangle<int> place = tabs->getBounds();
    // Both the bounds and the index have to be read while the tabs are still a child.
    const int at = focusContainer->getIndexOfChildComponent(tabs);
    focusContainer->removeChildComponent(tabs);
    if (canvas) {
        canvas->setBounds(place);
        focusContainer->addChildComponent(canvas, at);
        canvas->setVisible(true);
        // Added after the bounds and visibility are set, so these changes do not reach the frame
        // as events.
        canvas->addComponentListener(this);
    }
    tabs->removeComponentListener(this);
    // Comes last, as it frees the records and with them the views made for other patchers.
    delete tabs;
    resized();
}

}  // namespace vorl::views

// toolbar_debug_menu.cpp: the debugging button and its control class, which stays attached to the
// patcher to hear its mode change.
#include "views/controls/toolbar_debug_menu.h"

#include "kernel/base/method_cast.h"
#include "kernel/inout/debugqueue.h"
#include "kernel/inout/msg_stack.h"
#include "prefs/translation/translation.h"
#include "views/controls/toolbar_control.h"
#include "views/glue/ui_event_scope.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Offers a debugging menu that changes with the patcher's tracing mode and pulses its icon in
// illustration mode. Each press rebuilds the menu from the current state, and itemSelected turns
// the chosen row into a debugger call or a message to the view. The control object attaches to the
// patcher and passes changes of its "tracing" attribute to the component, which starts or stops
// the timer. Both work from the view that was active when the object was made.
symbol *sym_tracing()
{
    static symbol *const s = gensym("tracing");
    return s;
}

void tell_view(object *view, const char *message)
{
    // The message is sent only when there is a view and it has a method of that name.
    if (symbol *s = gensym(message); view && zgetfn(view, s))
        object_method(view, s);
}

void clear_held_events(object *patcher)
{
    if (object *queue = debugqueue_getinstance())
        object_method(queue, _common_symbols->s_clear, patcher);
}

bool events_held()
{
    static symbol *const getsize = gensym("getsize");
    object *queue = debugqueue_getinstance();
    // The method's untyped result carries a number, so it is cast back to an integer. Without a
    // queue, nothing counts as held.
    return queue && reinterpret_cast<intptr_t>(object_method(queue, getsize)) != 0;
}

}  // namespace

// The opacity falls from 1 to 0.6 in eight steps and climbs back. The last entry is 0.95, so the
// wrap to 1.0 continues the climb without showing a value twice.
const float ToolbarDebugMenuComponent::illustrationCycle[kBreathSteps] = {
    1.0f, 0.95f, 0.9f, 0.85f, 0.8f, 0.75f, 0.7f, 0.65f, 0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 0.95f};

ToolbarDebugMenuComponent::ToolbarDebugMenuComponent(PatcherToolbarItemComponent *hostingItem, object *controlObject,
                                                     t_jcontrol *definition, object *debuggedView)
    : ToolbarMenuComponent(hostingItem, controlObject, definition),
      traceIcon(loadIcon("trace.svg")),
      patcher(debuggedView && object_attr_get(debuggedView, _common_symbols->s_patcher)
                  ? object_attr_getobj(debuggedView, _common_symbols->s_patcher)
                  : nullptr),
      patcherView(debuggedView)
{
}

ToolbarDebugMenuComponent::~ToolbarDebugMenuComponent() { stopTimer(); }

// Without a patcher the state reads as 0, which gives the plain menu and the unlit icon.
long ToolbarDebugMenuComponent::getTracing() const { return patcher ? object_attr_getchar(patcher, sym_tracing()) : 0; }

void ToolbarDebugMenuComponent::addPendingEventsItem()
{
    // The entry takes a row whether or not it can be chosen, as itemSelected counts the rows after
    // it by fixed numbers.
    if (events_held())
        items.emplace_back(str_tr("Cancel Pending Events"), 0);
    else
        addDisabledItem(str_tr("Cancel Pending Events"));
}

// Row positions matter here, since itemSelected matches them by number. Titles and separators
// count too: in the debugging menu the title is 0, Step 1, the separator 4 and Disable Debugging
// 6. Moving or adding a row means changing the cases there as well. The two longer menus appear
// only while a message is held in the trace loop; otherwise the plain menu is built, even with
// tracing on.
void ToolbarDebugMenuComponent::buildMenu(long tracing)
{
    items.clear();
    selection = -1;
    const bool held = msg_debug_intraceloop() != 0;
    if (tracing == 1 && held) {
        items.emplace_back(str_tr("Debugging"));
        for (const char *entry : {"Step", "Continue", "Abort"})
            items.emplace_back(str_tr(entry), 0);
        items.push_back(MenuItem::separatorItem());
        addPendingEventsItem();
        items.emplace_back(str_tr("Disable Debugging"), 0);
        menuKind = debuggingMenu;
    } else if (tracing == 2 && held) {
        const bool paused = msg_debug_illustrationpaused() != 0;
        items.emplace_back(str_tr("Illustration Mode"));
        items.emplace_back(str_tr("Pause"), 0);
        // Pause and Continue exclude each other, so exactly one of them is enabled.
        items.back().disabled = paused;
        items.emplace_back(str_tr("Continue"), 0);
        items.back().disabled = !paused;
        items.push_back(MenuItem::separatorItem());
        addPendingEventsItem();
        items.emplace_back(str_tr("Disable Illustration Mode"), 0);
        menuKind = illustrationMenu;
    } else {
        items.emplace_back(str_tr("Debugging"), 0);
        items.emplace_back(str_tr("Illustration Mode"), 0);
        // Marks the current mode: tracing 1 selects row 0 and tracing 2 selects row 1. With any
        // other value the selection stays at -1.
        if (tracing == 1 || tracing == 2)
            selection = tracing - 1;
        menuKind = plainMenu;
    }
}

void ToolbarDebugMenuComponent::tracingChanged()
{
    // Full opacity is restored first; otherwise, leaving illustration mode in the middle of a
    // pulse would keep the icon dimmed once the timer stops.
    alpha = 1.0f;
    if (getTracing() == 2) {
        step = 0;
        startTimer(kBreathMilliseconds);
    } else {
        stopTimer();
    }
    repaint();
}

void ToolbarDebugMenuComponent::mouseEnter(const juce::MouseEvent &e)
{
    if (getTracing() == 2 && msg_debug_intraceloop())
        repaint();
    ToolbarControlComponent::mouseEnter(e);
}

void ToolbarDebugMenuComponent::mouseExit(const juce::MouseEvent &e) { ToolbarControlComponent::mouseExit(e); }

// No enabled check: the menu offers a way out of a held message even where the toolbar is disabled.
void ToolbarDebugMenuComponent::mouseDown(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    const long tracing = getTracing();
    // The item hears that the mouse has left before the menu opens.
    mouseExit(e);
    buildMenu(tracing);
    mouseDownMenu(e, false);
}

void ToolbarDebugMenuComponent::paint(juce::Graphics &g)
{
    UiEventScope scope(UiEventKind::paint);
    juce::Colour on, off;
    getEnabledColors(on, off);
    drawIcon(g, traceIcon.get(), (getTracing() ? on : off).withAlpha(alpha), getBackgroundColor());
}

void ToolbarDebugMenuComponent::itemSelected()
{
    // Menu and row are packed into one number, which works while a menu has at most ten rows. A
    // selection of -1 gives a number ending in 9, which matches no case, so nothing is sent.
    switch (menuKind * 10 + static_cast<int>(selection)) {
    case plainMenu * 10 + 0: tell_view(patcherView, "traceenable"); break;
    case plainMenu * 10 + 1: tell_view(patcherView, "illustration"); break;
    case debuggingMenu * 10 + 1: msg_debug_step(); break;
    case debuggingMenu * 10 + 2: msg_debug_continue(); break;
    case debuggingMenu * 10 + 3: msg_debug_abort(); break;
    case debuggingMenu * 10 + 5: clear_held_events(patcher); break;
    // The same message that turned debugging on from the plain menu is sent to turn it off;
    // illustration mode does likewise.
    case debuggingMenu * 10 + 6: tell_view(patcherView, "traceenable"); break;
    case illustrationMenu * 10 + 1: msg_debug_pause(); break;
    case illustrationMenu * 10 + 2: msg_debug_continue(); break;
    case illustrationMenu * 10 + 4: clear_held_events(patcher); break;
    case illustrationMenu * 10 + 5: tell_view(patcherView, "illustration"); break;
    default: break;
    }
    repaint();
}

void ToolbarDebugMenuComponent::timerCallback()
{
    UiEventScope scope(UiEventKind::timer);
    // The step is advanced after each use and can reach kBreathSteps, so it wraps before it
    // indexes the table.
    if (step == kBreathSteps)
        step = 0;
    alpha = illustrationCycle[step++];
    repaint();
}

}  // namespace vorl::views

namespace {

using vorl::views::PatcherToolbarItemComponent;
using vorl::views::ToolbarDebugMenuComponent;

// The family's record has to come first, because toolbarcontrol_new fills the object through a
// pointer to that type.
struct t_toolbardebug {
    t_toolbarcontrol family;
    object *view;     // the item's active view when made
    object *patcher;  // its patcher, attached to
};

vorlclass *s_debug_class = nullptr;

void *toolbardebug_new(PatcherToolbarItemComponent *item, t_jcontrol *control)
{
    auto *x = static_cast<t_toolbardebug *>(vorl::views::toolbarcontrol_new(s_debug_class, item, control));
    if (!x)
        return nullptr;
    // The view is kept so that the component, made later, reads the same patcher this object
    // attaches to, even if another view has become active by then.
    x->view = item ? item->getActivePatcherview() : nullptr;
    x->patcher = x->view && object_attr_get(x->view, _common_symbols->s_patcher)
                     ? object_attr_getobj(x->view, _common_symbols->s_patcher)
                     : nullptr;
    if (x->patcher)
        object_attach_byptr(&x->family.ob, x->patcher);
    return x;
}

void toolbardebug_free(t_toolbardebug *x)
{
    if (x->patcher)
        object_detach_byptr(&x->family.ob, x->patcher);
}

void toolbardebug_createcomponent(t_toolbardebug *x, juce::Component **out)
{
    vorl::views::toolbarcontrol_setcomponent(
        &x->family, new ToolbarDebugMenuComponent(x->family.item, &x->family.ob, x->family.control, x->view), out);
}

void toolbardebug_notify(t_toolbardebug *x, symbol *, symbol *message, object *, void *data)
{
    static symbol *const tracing = gensym("tracing");
    // The data of this notification is the changed attribute, which is asked for its name. A
    // change can arrive before "createcomponent" has run, hence the test of the component.
    if (message == _common_symbols->s_attr_modified && data && x->family.component &&
        object_method(data, _common_symbols->s_getname) == tracing)
        static_cast<ToolbarDebugMenuComponent *>(x->family.component)->tracingChanged();
}

}  // namespace

void toolbardebug_initclass()
{
    using vorl::as_method;
    // The size passed is that of the whole debug record, so the allocation has room for the view
    // and patcher after the shared fields. Later calls keep the class already registered.
    if (!s_debug_class)
        s_debug_class = vorl::views::toolbarcontrol_register(
            "toolbardebug", as_method(toolbardebug_new), as_method(toolbardebug_free), sizeof(t_toolbardebug),
            {{as_method(toolbardebug_createcomponent), "createcomponent"},
             {as_method(toolbardebug_notify), "notify"}});
}

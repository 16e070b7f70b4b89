// patcherframecomponent.cpp: making and taking down the frame of a patcher view, its toolbar mode, the
// bars it shows and hides, the drawer's opening, the click screen, the focus container, and the message
// bar's reports. Layout and window bounds are in patcherframe_layout.cpp.
#include "views/frame/patcherframecomponent.h"

#include <algorithm>
#include <utility>

#include "kernel/interface/interface_vorlcore.h"
#include "patcher/views/jpatcher_errors.h"
#include "views/formatpalette/formatpalette.h"
#include "views/frame/bar_container.h"
#include "views/frame/info_strip.h"
#include "views/frame/save_by_name.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "views/widgets/find_component.h"
#include "views/windows/barextension_registry.h"
#include "views/windows/toolbar_progress_component.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/menu.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

constexpr int kTransportHeight = 26;
constexpr int kClueHeight = 30;
// Read when a divider drag ends: a drawer released at 50 stays open with that width, one released
// at 49 closes.
constexpr int kNarrowestOpenDrawer = 50;
constexpr int kNarrowestBrowserBar = 100;

// A new view of the top-bar extension that the view's patcher registered as its "transportbar"; null
// when it has none.
object *topbar_view(object *view)
{
    static symbol *const patcher = gensym("patcher"), *const transportbar = gensym("transportbar"),
                         *const createview = gensym("createview");
    // A missing view, or a lookup that finds no extension, ends in null, and callers then fall
    // back to the frame's own bar.
    object *extension = view ? barextension_lookup(object_attr_getobj(view, patcher), transportbar) : nullptr;
    return extension ? static_cast<object *>(object_method(extension, createview, view)) : nullptr;
}

std::unique_ptr<BarComponent> make_bar(const char *name, int height)
{
    auto bar = std::make_unique<BarComponent>(name);
    bar->setSize(300, height);
    return bar;
}

}  // namespace

// Focus container.

PatcherFrameComponentFocusContainer::PatcherFrameComponentFocusContainer(PatcherFrameComponent &owner) : frame(owner)
{
    // The container covers the whole frame, so it lets clicks on its bare parts through while its
    // children still receive theirs.
    setInterceptsMouseClicks(false, true);
    setWantsKeyboardFocus(true);
    // The listener is registered with the desktop, which outlives the container; the destructor
    // has to take it off again.
    juce::Desktop::getInstance().addFocusChangeListener(this);
}

PatcherFrameComponentFocusContainer::~PatcherFrameComponentFocusContainer()
{
    juce::Desktop::getInstance().removeFocusChangeListener(this);
}

// The container does not keep the focus it is given. It hands it to the child that had it last, or
// else to the canvas of the active view. If that component is not showing, the focus stays here.
void PatcherFrameComponentFocusContainer::focusGained(FocusChangeType)
{
    if (juce::Component *last = lastFocused.get()) {
        if (last->isShowing())
            last->grabKeyboardFocus();
        return;
    }
    static symbol *const patchercomponent = gensym("patchercomponent");
    object *view = frame.getActivePatcherview();
    auto *canvas = view ? static_cast<juce::Component *>(object_method(view, patchercomponent)) : nullptr;
    if (!canvas)
        return;
    // The canvas's inner content is its first child that wants the focus, when it has one.
    for (juce::Component *child : canvas->getChildren())
        if (child->getWantsKeyboardFocus()) {
            if (child->isShowing())
                child->grabKeyboardFocus();
            return;
        }
    if (canvas->isShowing())
        canvas->grabKeyboardFocus();
}

// Focus arriving anywhere inside the container makes the view active. Focus that has gone
// elsewhere is ignored, and so is a view that is already active, which avoids sending it a second
// activate message.
void PatcherFrameComponentFocusContainer::focusOfChildComponentChanged(FocusChangeType)
{
    static symbol *const active = gensym("active");
    static symbol *const activate = gensym("activate");
    juce::Component *focused = juce::Component::getCurrentlyFocusedComponent();
    object *view = frame.getActivePatcherview();
    if (!view || !focused || !(focused == this || isParentOf(focused)))
        return;
    if (object_attr_getlong(view, active) == 0)
        object_method(view, activate, reinterpret_cast<void *>(1L));
}

void PatcherFrameComponentFocusContainer::globalFocusChanged(juce::Component *focused)
{
    // The container itself is not its own parent, so it is never remembered and focusGained()
    // cannot hand the focus back to itself.
    if (focused && isParentOf(focused))
        lastFocused = focused;
    else if (vorl_target_flags_get() & VORL_TARGET_HOSTED)
        lastFocused = nullptr;
}

// Click screen.

PatcherFrameClickScreenComponent::PatcherFrameClickScreenComponent(PatcherFrameComponent &f, object *o)
    : frame(f), owner(o)
{
    // The screen takes the clicks itself, so while it lies over the canvas they do not reach what
    // is below.
    setInterceptsMouseClicks(true, false);
}

void PatcherFrameClickScreenComponent::mouseDown(const juce::MouseEvent &)
{
    static symbol *const clickinscreen = gensym("clickinscreen");
    if (owner)
        object_method(owner, clickinscreen);
}

// The frame.

PatcherFrameComponent::PatcherFrameComponent(object *view)
    : patcherview(view),
      messageBarComponent(std::make_unique<MessageBarComponent>()),
      transportComponent(make_bar("transport", kTransportHeight)),
      focusContainer(std::make_unique<PatcherFrameComponentFocusContainer>(*this))
{
    static symbol *const canvasMessage = gensym("patchercomponent");
    static symbol *const toolbarvisible = gensym("toolbarvisible");
    // The frame leaves keyboard focus to the focus container, which knows where to pass it.
    setWantsKeyboardFocus(false);
    addAndMakeVisible(*focusContainer);
    // The view may be null, and so may its component; the frame is then built without a canvas,
    // and layout() returns early.
    patchercomponent = view ? static_cast<juce::Component *>(object_method(view, canvasMessage)) : nullptr;
    if (juce::Component *canvas = content())
        focusContainer->addAndMakeVisible(canvas);
    // Called before the toolbars exist. That works because false asks for no window change and the
    // frame has no parent window yet, so nothing is measured or laid out.
    setToolbarMode(view && object_attr_getlong(view, toolbarvisible) != 0 ? 2 : 0, false);

    // The index is the toolbar's position, used throughout: 0 bottom, 1 top, 2 left, 3 right. They
    // are added hidden and shown further down if they have items.
    for (int position : {0, 1, 2, 3}) {
        toolbars[static_cast<size_t>(position)] =
            std::make_unique<PatcherToolbarComponent>(this, static_cast<PatcherToolbarComponent::Position>(position));
        focusContainer->addChildComponent(*toolbars[static_cast<size_t>(position)]);
    }
    infoComponent = std::make_unique<PatcherFrameInfoComponent>(*this);
    infoComponent->setToolbarItemLocator([this](symbol *command) -> juce::Component * {
        return getToolbarItemForCommand(command);
    });
    PatcherToolbarComponent *bottom = toolbars[0].get(), *top = toolbars[1].get(), *left = toolbars[2].get(),
                            *right = toolbars[3].get();

    using C = PatcherFrameBarContainerComponent;
    using P = ComponentPositioner;
    // The order of creation matters from here on: each container is given pointers to its
    // neighbours, so the left and right ones come before the column that stretches between them.
    auto &bars = containers;
    bars[leftContainer] = std::make_unique<C>(this, nullptr, P::left, top, P::resize, left, P::move, bottom,
                                              P::resize, nullptr, P::move);
    bars[rightContainer] = std::make_unique<C>(this, nullptr, P::right, top, P::resize, nullptr, P::move, bottom,
                                               P::resize, right, P::move);
    // The column under the top toolbar, each bar below the one before, stretched between the side bars.
    const auto underneath = [&](juce::Component *bar, juce::Component *above) {
        return std::make_unique<C>(this, bar, P::top, above, P::move, bars[leftContainer].get(), P::resize, nullptr,
                                   P::move, bars[rightContainer].get(), P::resize);
    };
    // From top to bottom the column is format palette, find bar, message bar, transport bar. Each
    // one names the container above it and moves when that one does.
    bars[formatPaletteContainer] = underneath(nullptr, top);
    // The find bar is made at its first showing: most windows never show it.
    bars[findContainer] = underneath(nullptr, bars[formatPaletteContainer].get());
    messageBarComponent->addListener(this);
    bars[messageContainer] = underneath(messageBarComponent.get(), bars[findContainer].get());
    bars[transportContainer] = underneath(transportComponent.get(), bars[messageContainer].get());
    bars[clueContainer] =
        std::make_unique<C>(this, clueBarComponent.get(), P::bottom, nullptr, P::move, bars[leftContainer].get(),
                            P::resize, bottom, P::move, bars[rightContainer].get(), P::resize);

    // A toolbar without items is hidden, and measureRoom() then gives it no room.
    for (auto &toolbar : toolbars)
        toolbar->setVisible(toolbar->getNumItems() > 0);
    // Every bar slides in from under a toolbar.
    for (Bar bar : {transportContainer, messageContainer, findContainer, formatPaletteContainer, clueContainer,
                    rightContainer, leftContainer})
        focusContainer->addAndMakeVisible(*bars[bar]);
    // toBehind() puts a component directly behind the one named, so the last one placed is the
    // nearest. From front to back this gives bottom, top, right, left.
    top->toBehind(bottom);
    left->toBehind(top);
    right->toBehind(top);
    // By the same rule the clue container ends up nearest behind the right toolbar, followed by
    // the right container, format palette, find, message and transport. A higher bar in the column
    // thus lies over the lower ones.
    for (Bar bar :
         {transportContainer, messageContainer, findContainer, formatPaletteContainer, rightContainer, clueContainer})
        bars[bar]->toBehind(right);
    bars[leftContainer]->toBehind(left);

    messageBarComponent->setVisible(false);
    // getProgressComponent() dereferences this bar without a test, so it has to exist for the
    // frame's whole life.
    bottom->addProgressBar();
    // Listening to the canvas lets the drawer and toolbars follow an animated canvas; listening to
    // the animator tells the frame when the movement has ended.
    if (juce::Component *canvas = content())
        canvas->addComponentListener(this);
    desktop.getAnimator().addChangeListener(this);
}

PatcherFrameComponent::~PatcherFrameComponent()
{
    // The container lets go of the component first, and only then is the object that supplied it
    // closed, so the container is not left holding a component whose owner is shutting down.
    if (formatPaletteObject) {
        containers[formatPaletteContainer]->setBarComponent(nullptr);
        object_method(formatPaletteObject, gensym("close"));
    }
    if (transportObject) {
        containers[transportContainer]->setBarComponent(nullptr);
        closeTransportObject();
    }
    // Taken off before the animation is cancelled, so that changeListenerCallback() does not run a
    // layout on a frame that is being taken apart.
    desktop.getAnimator().removeChangeListener(this);
    if (canvasAnimating && content())
        desktop.getAnimator().cancelAnimation(content(), false);
    messageBarComponent->removeListener(this);
    // The tab component is deleted here, while the canvas below is merely detached: it came from
    // the view and the frame does not own it.
    if (juce::Component *tabs = tabComponent.getComponent()) {
        tabs->removeComponentListener(this);
        focusContainer->removeChildComponent(tabs);
        delete tabs;
    }
    if (juce::Component *canvas = patchercomponent.getComponent()) {
        canvas->removeComponentListener(this);
        focusContainer->removeChildComponent(canvas);
    }
    if (browserController)
        object_free(browserController);
    browserDivider.reset();
    // The containers were given plain pointers to the bars, so they go first and the bars they
    // showed are released at the end.
    for (auto &container : containers)
        container.reset();
    saveByName.reset();
    infoComponent.reset();
    clickScreen.reset();
    drawer.reset();
    divider.reset();
    for (auto &toolbar : toolbars)
        toolbar.reset();
    focusContainer.reset();
    clueBarComponent.reset();
    browserBar.reset();
    findComponent.reset();
    messageBarComponent.reset();
}

void PatcherFrameComponent::setToolbarMode(int mode, bool resizeWindow)
{
    static symbol *const toolbarid = gensym("toolbarid");
    // A running change is finished while the old mode is still set, so its last layout uses the
    // measures it began with.
    cancelCurrentWindowAnimation();
    if (mode == 2) {
        symbol *id = patcherview ? object_attr_getsym(patcherview, toolbarid) : nullptr;
        const juce::String name = id ? juce::String::fromUTF8(id->name) : juce::String();
        // Mode 2 is kept only for these two toolbar sets. Any other id, a missing one or a missing
        // view turns it into mode 1.
        if (name != "patchereditor" && name != "zarneditor9")
            mode = 1;
    }
    toolbarMode = mode;
    // A full-screen window cannot grow, so the new mode shows up at once as a different canvas
    // size.
    if (auto *window = dynamic_cast<juce::ResizableWindow *>(getTopLevelComponent());
        window && window->isFullScreen()) {
        layout(0);
        return;
    }
    // With centreGrowth the width gained is split between both sides and every visible toolbar
    // counts as taking room. With resizeWindow false the mode is only recorded, and no layout
    // follows from here.
    if (resizeWindow) {
        centreGrowth = true;
        updateWindowBounds();
    }
}

void PatcherFrameComponent::toolbarChanged()
{
    for (auto &toolbar : toolbars)
        toolbar->rebuild();
    layout(0);
}

int PatcherFrameComponent::getShownBarHeight(TopBar bar) const
{
    // Any value other than the format palette and the find bar is answered with the message bar's
    // height. A container without a shown bar gives 0 whatever its own height is.
    const Bar container = bar == formatPaletteBar ? formatPaletteContainer
                          : bar == findBar        ? findContainer
                                                  : messageContainer;
    return containers[container]->showsBar() ? containers[container]->getHeight() : 0;
}

void PatcherFrameComponent::toolbarPinChanged(PatcherToolbarComponent &toolbar)
{
    // Marking the toolbar first makes measureRoom() count it even when it has just been unpinned,
    // and tells layout() which side takes the window's change in width.
    setChangingComponent(&toolbar);
    if (auto *window = dynamic_cast<juce::ResizableWindow *>(getTopLevelComponent()); window && window->isFullScreen())
        layout(0);
    else
        updateWindowBounds();
}

// Shared by the bars that come and go on request. The layout follows the start of the slide, so it
// measures the container in the state that call left it in.
void PatcherFrameComponent::slide(Bar bar, bool in, int milliseconds)
{
    containers[bar]->animateBar(in, milliseconds);
    layout(0);
}

// Hiding keeps the find component for the next showing. It is deactivated before its bar slides
// away, and only if it was ever made.
void PatcherFrameComponent::setFindVisible(bool visible, bool selectAll)
{
    if (!visible) {
        if (findComponent)
            findComponent->activateFind(false);
        slide(findContainer, false, kFindMilliseconds);
        return;
    }
    if (!findComponent) {
        findComponent = std::make_unique<FindComponent>(true);
        containers[findContainer]->setBarComponent(findComponent.get());
    }
    // The options are set and the component made visible before the search is activated; the slide
    // comes last, when the bar is ready to be seen.
    findComponent->setSelectAllVisible(selectAll);
    findComponent->setVisible(true);
    findComponent->activateFind(true);
    slide(findContainer, true, kFindMilliseconds);
}

bool PatcherFrameComponent::isFindBarVisible() const { return findComponent && containers[findContainer]->showsBar(); }

void PatcherFrameComponent::setFormatPaletteVisible(bool visible)
{
    static symbol *const getcomponent = gensym("getcomponent");
    static symbol *const close = gensym("close");
    auto &container = *containers[formatPaletteContainer];
    if (visible) {
        // A second call to show while the palette is open uses the object that is there, so no
        // extra view is made and left behind.
        if (!formatPaletteObject)
            formatPaletteObject = formatpalette_createview(getActivePatcherview());
        // The object writes its component through the pointer. It stays null if there is no object
        // or no answer, and the container is then given no bar.
        juce::Component *component = nullptr;
        if (formatPaletteObject)
            object_method(formatPaletteObject, getcomponent, &component);
        formatPaletteComponent = component;
        container.setBarComponent(component);
    } else {
        container.setBarComponent(nullptr);
        formatPaletteComponent = nullptr;
        // The member is emptied before the message is sent, so code that runs during the closing
        // already finds no palette here.
        if (object *palette = std::exchange(formatPaletteObject, nullptr))
            object_method(palette, close);
    }
    slide(formatPaletteContainer, visible, kBarMilliseconds);
}

bool PatcherFrameComponent::isFormatPaletteVisible() const
{
    return formatPaletteComponent && containers[formatPaletteContainer]->showsBar();
}

// The transport bar shows the view of the patcher's top-bar extension when it has one, else the frame's
// own empty bar (the one it was made with, at first). The extension's view is made for each showing and
// closed at each hiding.
void PatcherFrameComponent::setTransportBarVisible(bool visible)
{
    static symbol *const getcomponent = gensym("getcomponent");
    auto &container = *containers[transportContainer];
    // While an extension's component is showing, a further request to show makes no second view
    // and goes straight to the slide.
    if (visible && !transportObjectComponent) {
        transportObject = topbar_view(getActivePatcherview());
        juce::Component *component = nullptr;
        if (transportObject)
            object_method(transportObject, getcomponent, &component);
        transportObjectComponent = component;
        if (component) {
            container.setBarComponent(component);
        } else if (!container.getBarComponent()) {
            if (!transportComponent)
                transportComponent = make_bar("transport", kTransportHeight);
            container.setBarComponent(transportComponent.get());
        }
    } else if (!visible && container.getBarComponent()) {
        // The container is emptied before the bar is destroyed and the extension's view closed, so
        // it does not point at either of them afterwards.
        container.setBarComponent(nullptr);
        transportComponent.reset();
        closeTransportObject();
    }
    slide(transportContainer, visible, kBarMilliseconds);
}

bool PatcherFrameComponent::isTransportBarVisible() const
{
    // One of the two components has to exist as well as the container showing its bar: the frame's
    // own plain bar, or the one from the extension.
    return (transportComponent || transportObjectComponent) && containers[transportContainer]->showsBar();
}

// A view whose component is gone went with its patcher: there is nothing left to close.
void PatcherFrameComponent::closeTransportObject()
{
    static symbol *const close = gensym("close");
    // Emptying the member first makes a second call harmless: it finds null and sends no message.
    object *view = std::exchange(transportObject, nullptr);
    if (view && transportObjectComponent)
        object_method(view, close);
    transportObjectComponent = nullptr;
}

void PatcherFrameComponent::setClueBarVisible(bool visible)
{
    auto &container = *containers[clueContainer];
    if (visible) {
        // A request to rebuild takes effect at the next showing. The container lets go of the old
        // bar before it is destroyed, and the block below makes a new one.
        if (rebuildClueBar) {
            container.setBarComponent(nullptr);
            clueBarComponent.reset();
            rebuildClueBar = false;
        }
        if (!clueBarComponent) {
            clueBarComponent = make_bar("clue", kClueHeight);
            container.setBarComponent(clueBarComponent.get());
        }
        infoComponent->setParent(clueBarComponent.get(), false);
    } else {
        // The info component lives inside the clue bar while that is shown. It has to move back to
        // the frame before the bar is destroyed, or it would lose its parent under it.
        container.setBarComponent(nullptr);
        infoComponent->setParent(this, true);
        clueBarComponent.reset();
    }
    slide(clueContainer, visible, kBarMilliseconds);
}

bool PatcherFrameComponent::isClueBarVisible() const
{
    return clueBarComponent && containers[clueContainer]->showsBar();
}

// The controller is made once, with the active view as its single argument, and kept until the
// destructor frees it. The result may be null, so callers test it.
object *PatcherFrameComponent::browserControllerMadeOnFirstNeed()
{
    if (!browserController) {
        atom view;
        atom_setobj(&view, getActivePatcherview());
        browserController = static_cast<object *>(
            object_new_typed(_common_symbols->s_nobox, gensym("patcherbrowsercontroller"), 1, &view));
    }
    return browserController;
}

// Does not return null: without a controller or a command the answer is the empty symbol. Asking
// is enough to create the controller, even when the browser bar has never been opened.
symbol *PatcherFrameComponent::getActiveBrowserCommand()
{
    static symbol *const getactivecommand = gensym("getactivecommand");
    object *controller = browserControllerMadeOnFirstNeed();
    if (!controller)
        return _common_symbols->s_empty;
    // The state is passed in the width of a pointer, as the message's argument, and tells the
    // controller whether the browser bar is showing.
    const long barShown = containers[leftContainer]->showsBar() ? 1 : 0;
    auto *command =
        static_cast<symbol *>(object_method(controller, getactivecommand, reinterpret_cast<void *>(barShown)));
    return command ? command : _common_symbols->s_empty;
}

juce::Component *PatcherFrameComponent::getBrowserBarComponent() const { return browserBar.get(); }

void PatcherFrameComponent::disableBrowserBar(bool disabled)
{
    if (browserBar)
        browserBar->disable(disabled);
}

void PatcherFrameComponent::setBrowserBarVisible(bool visible)
{
    static symbol *const browserbaropened = gensym("browserbaropened"),
                         *const browserbarclosed = gensym("browserbarclosed");
    auto &container = *containers[leftContainer];
    if (visible) {
        // The divider is made once and survives hidings, when layout() parks it outside the frame.
        // It acts on the container, not on the bar, because the bar is made anew for each showing.
        if (!browserDivider) {
            browserDivider = std::make_unique<DividerComponent>(&container, this, DividerComponent::targetOnLeft,
                                                                kNarrowestBrowserBar);
            browserDivider->setSize(DividerComponent::kWidth, container.getHeight());
            focusContainer->addAndMakeVisible(*browserDivider);
            browserDivider->toFront(false);
        }
        if (!browserBar) {
            browserBar = std::make_unique<BarComponent>("browser");
            // browserWidth was stored at the last hiding, so the bar comes back as wide as it was.
            browserBar->setSize(browserWidth, container.getHeight());
            container.setBarComponent(browserBar.get());
        }
        if (object *controller = browserControllerMadeOnFirstNeed()) {
            // The controller may change the width through the pointer. If it does, the bar is
            // resized and given to the container again, so that the container works with the new
            // size before the slide starts.
            long width = browserBar->getWidth();
            object_method(controller, browserbaropened, getActivePatcherview(), &width);
            if (width != browserBar->getWidth()) {
                browserBar->setSize(static_cast<int>(width), browserBar->getHeight());
                container.setBarComponent(browserBar.get());
            }
        }
        browserBar->setVisible(true);
        container.setVisible(true);
    } else if (browserBar) {
        // The width is saved while the bar still exists. The controller hears of the closing
        // before the bar is destroyed, so getBrowserBarComponent() still gives it a live component
        // during that message.
        browserWidth = browserBar->getWidth();
        container.setBarComponent(nullptr);
        if (object *controller = browserControllerMadeOnFirstNeed())
            object_method(controller, browserbarclosed, getActivePatcherview());
        browserBar.reset();
    }
    slide(leftContainer, visible, kBarMilliseconds);
}

void PatcherFrameComponent::showSaveByName(object *owner)
{
    // The strip is made at its first use. Its owner is set before it is activated, so it does not
    // start up with the owner of an earlier use.
    SaveByNameComponent &strip = getSaveByName();
    strip.setOwner(owner);
    strip.activate(true);
}

SaveByNameComponent &PatcherFrameComponent::getSaveByName()
{
    if (!saveByName)
        saveByName = std::make_unique<SaveByNameComponent>(*this);
    return *saveByName;
}

bool PatcherFrameComponent::anyTopBarsHaveFocus() const
{
    juce::Component *focused = juce::Component::getCurrentlyFocusedComponent();
    if (!focused)
        return false;
    // Only these three bars are asked; focus in the transport, clue or browser bar gives false.
    // Focus on the container itself counts as well as focus on anything inside it.
    for (Bar bar : {findContainer, formatPaletteContainer, messageContainer})
        if (focused == containers[bar].get() || containers[bar]->isParentOf(focused))
            return true;
    return false;
}

// Brings the message bar in line with the patcher's error at index 0: fills it in, slides it in or
// out, and lays out again. It is the place where the bar, hidden in the constructor, is made
// visible.
void PatcherFrameComponent::updateObtrusiveErrors()
{
    static symbol *const patcher = gensym("patcher");
    auto *p = patcherview ? reinterpret_cast<_jpatcher *>(object_attr_getobj(patcherview, patcher)) : nullptr;
    if (!p || !messageBarComponent)
        return;
    // Set to null beforehand, so that an output the call leaves untouched reads as an empty text
    // and not as a stray pointer.
    object *about = nullptr;
    const char *message = nullptr, *linktext = nullptr, *hyperlink = nullptr;
    symbol *key = nullptr;
    jpatcher_get_obtrusiveerror(p, 0, &about, &message, nullptr, nullptr, &linktext, &hyperlink, &key);
    const juce::String title = about ? juce::String::fromUTF8(object_classname(about)->name) : juce::String();
    // The result says whether there is nothing to show, and so its opposite is the direction of
    // the slide.
    const bool nothing = messageBarComponent->setMessage(
        title, juce::String::fromUTF8(message ? message : ""), juce::String::fromUTF8(linktext ? linktext : ""),
        juce::String::fromUTF8(hyperlink ? hyperlink : ""), key, {});
    messageBarComponent->setVisible(true);
    // A bar without height has nothing to slide, so the container is left as it is; the layout
    // below runs either way.
    if (messageBarComponent->getHeight() > 0)
        containers[messageContainer]->animateBar(!nothing, kBarMilliseconds);
    layout(0);
}

// The drawer's opening and closing, as far as the frame's layout needs it.

void PatcherFrameComponent::openDrawer(juce::Component *drawerContent)
{
    if (!drawer) {
        drawer = std::make_unique<DrawerComponent>(*this);
        addChildComponent(*drawer);
        divider = std::make_unique<DividerComponent>(drawer.get(), this, DividerComponent::targetOnRight, 0);
        divider->setSize(DividerComponent::kWidth, getHeight());
        focusContainer->addChildComponent(*divider);
    }
    // Any earlier movement is brought to its end first, so that the canvas size measured below is
    // a final one and not a half-way state.
    cancelCurrentWindowAnimation();
    drawer->setContentComponent(drawerContent);
    layout(0);
    if (drawerOpen)
        return;
    drawerOpen = true;
    // Each opening first tries to widen the window; updateWindowBounds() raises the flag again if
    // the monitor, full screen or the aspect setting stands in the way.
    resizeCanvasInstead = false;
    divider->setVisible(true);
    drawer->setVisible(true);
    changingComponent = drawer.get();
    // The width and both visibilities have to be set before updateWindowBounds(), because
    // getBarsRoom() adds only a visible drawer, with the width it has then.
    drawer->setSize(drawer->getRememberedWidth(), drawer->getHeight());
    updateWindowBounds();
}

void PatcherFrameComponent::closeDrawer()
{
    if (!drawer || !drawerOpen)
        return;
    cancelCurrentWindowAnimation();
    // Clearing this before the bounds are computed takes the drawer and divider out of the target.
    // The drawer stays visible while it closes, and changeListenerCallback() hides it at the end.
    drawerOpen = false;
    changingComponent = drawer.get();
    updateWindowBounds();
}

int PatcherFrameComponent::getDrawerWidth() const { return drawer && drawerOpen ? drawer->getWidth() : 0; }

// In the dynamic toolbar mode the toolbars that slid over the canvas go away while the drawer is sized.
void PatcherFrameComponent::dividerBarDragStart(juce::Component *target)
{
    if (!drawer || target != drawer.get() || toolbarMode != 2)
        return;
    for (int position : {3, 2, 1, 0}) {
        PatcherToolbarComponent &toolbar = getToolbar(position);
        if (toolbar.isShown() && !toolbar.isPinned())
            toolbar.setShown(false);
    }
}

void PatcherFrameComponent::dividerBarDragged(juce::Component *target, int width, int height)
{
    // The browser bar's divider resizes the container and then lays out around it. The drawer's
    // divider leaves the sizing to layout(), where a width of 0 means no change, so a drag to
    // exactly 0 keeps the last width.
    if (target == containers[leftContainer].get()) {
        target->setSize(width, height);
        layout(0);
    } else if (drawer && target == drawer.get()) {
        layout(width);
    }
}

void PatcherFrameComponent::dividerBarDragStop(juce::Component *target, juce::Rectangle<int>)
{
    static symbol *const drawerwidth = gensym("drawerwidth");
    if (!drawer || target != drawer.get())
        return;
    const int width = drawer->getWidth();
    // A width of 50 or more is remembered, both in the drawer and in its controller. Below that
    // the drawer closes and nothing is stored here, so the narrow width is not what the next
    // opening asks for.
    if (width >= kNarrowestOpenDrawer) {
        drawer->setRememberedWidth(width);
        if (object *controller = drawer->getDrawerController())
            object_attr_setlong(controller, drawerwidth, width);
    } else if (drawerOpen) {
        closeDrawer();
    }
}

// The click screen.

void PatcherFrameComponent::addClickScreen(object *owner, const std::array<int, 4> &sides)
{
    clickScreenSides = sides;
    clickScreen = std::make_unique<PatcherFrameClickScreenComponent>(*this, owner);
    sizeClickScreen();
    addAndMakeVisible(*clickScreen);
    clickScreen->toFront(false);
}

void PatcherFrameComponent::removeClickScreen() { clickScreen.reset(); }

void PatcherFrameComponent::sizeClickScreen()
{
    if (!clickScreen)
        return;
    const auto [topSide, leftSide, bottomSide, rightSide] = clickScreenSides;
    const PatcherToolbarComponent &top = getToolbar(1), &bottom = getToolbar(0), &left = getToolbar(2),
                                  &right = getToolbar(3);
    int bars = 0;
    for (Bar bar : {findContainer, messageContainer, formatPaletteContainer})
        if (containers[bar]->showsBar())
            bars += containers[bar]->getHeight();
    // In a frame of 800 by 600 with top and left set, toolbars 30 thick and a find bar 25 high,
    // the screen lies at 30, 55 and measures 770 by 545.
    const int x = leftSide ? left.getWidth() : 0;
    const int y = (topSide ? top.getHeight() : 0) + bars;
    const int width = getWidth() - (leftSide ? left.getWidth() : 0) - (rightSide ? right.getWidth() : 0);
    const int height = getHeight() - (topSide ? top.getHeight() : 0) - (bottomSide ? bottom.getHeight() : 0) - bars;
    clickScreen->setBounds(x, y, width, height);
}

ToolbarProgressComponent &PatcherFrameComponent::getProgressComponent() const { return *toolbars[0]->getProgressBar(); }

// Callbacks.

void PatcherFrameComponent::paint(juce::Graphics &)
{
    if (layOutAtPaint) {
        // Cleared before the layout, so one request gives one layout, even if that layout causes a
        // further paint.
        layOutAtPaint = false;
        layout(0);
    }
}

void PatcherFrameComponent::resized()
{
    // At a new frame size there may be room again, so the next change starts by trying the window.
    // This also runs at each step of a window animation, and the layout below is what carries the
    // children along.
    resizeCanvasInstead = false;
    layout(0);
    sizeClickScreen();
}

// The canvas resized by the animator (in place of the window) moves the drawer and the toolbars with it.
// Otherwise a canvas sized by other code keeps its size until the frame itself is resized.
void PatcherFrameComponent::componentMovedOrResized(juce::Component &component, bool, bool wasResized)
{
    // layout() sets the canvas's bounds itself and can come back here. That ends by itself: the
    // animation branches keep the canvas width, and setting unchanged bounds sends no further
    // notice.
    if (wasResized && &component == content() && (canvasAnimating || windowAnimating))
        layout(0);
}

void PatcherFrameComponent::messageBarClicked(MessageBarComponent *)
{
    static symbol *const patcher = gensym("patcher");
    static symbol *const tinge = gensym("tinge");
    static symbol *const hashP = gensym("#P");
    auto *p = patcherview ? reinterpret_cast<_jpatcher *>(object_attr_getobj(patcherview, patcher)) : nullptr;
    object *about = nullptr;
    // A nonzero result or an error without an object leaves nothing to point at, and the click
    // does nothing.
    if (!p || jpatcher_get_obtrusiveerror(p, 0, &about, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) != 0 ||
        !about)
        return;
    object *owning = nullptr;
    // Looks up the patcher that holds the object. It decides whether the object can be lit in this
    // view or has to be revealed elsewhere.
    object_obex_lookup(about, hashP, &owning);
    if (!owning)
        return;
    object *shower = patcherview;
    if (owning != reinterpret_cast<object *>(p)) {
        vorlcore_object_reveal(about, (vorl_target_flags_get() & VORL_TARGET_HOSTED) ? 0 : 1);
        return;
    }
    // The object lies in this view's patcher: the view lights it.
    atom a;
    // The atom lives on the stack, so it is valid just for the length of the call. The numbers are
    // cast to pointer width to match the other arguments of the message.
    atom_setobj(&a, about);
    object_method(shower, tinge, reinterpret_cast<void *>(1L), &a, nullptr, reinterpret_cast<void *>(1L),
                  reinterpret_cast<void *>(1L), reinterpret_cast<void *>(0L));
}

void PatcherFrameComponent::messageBarClearButtonClicked(MessageBarComponent *)
{
    static symbol *const patcher = gensym("patcher");
    // Clears index 0, the same entry that updateObtrusiveErrors() reads. The bar is not changed
    // here; it takes a later update to slide it away.
    if (auto *p = patcherview ? reinterpret_cast<_jpatcher *>(object_attr_getobj(patcherview, patcher)) : nullptr)
        jpatcher_clear_obtrusiveerror(p, 0);
}

void PatcherFrameComponent::messageBarLinkButtonClicked(MessageBarComponent *, juce::Button *button)
{
    static symbol *const patcher = gensym("patcher");
    auto *link = dynamic_cast<juce::HyperlinkButton *>(button);
    if (!link)
        return;
    // A copy that can be written to, because the text is passed as a plain char pointer. Both
    // strings live until the call has returned.
    std::string text = link->getButtonText().toStdString();
    const std::string address = link->getURL().toString(true).toStdString();
    object *p = patcherview ? object_attr_getobj(patcherview, patcher) : nullptr;
    jpatcher_obtrusiveerror_linkclicked(p, text.data(), address.c_str());
}

// Compares the command records found by lookup, not the names. The toolbars are searched in index
// order, so a command present on two of them is found on the earlier one; items of another type
// are passed over.
PatcherToolbarItemComponent *PatcherFrameComponent::getToolbarItemForCommand(symbol *command) const
{
    t_jcommand *wanted = command ? jcommand_lookup(command) : nullptr;
    if (!wanted)
        return nullptr;
    for (const auto &toolbar : toolbars)  // bottom, top, left, right
        for (int i = 0; i < toolbar->getNumItems(); ++i)
            if (auto *item = dynamic_cast<PatcherToolbarItemComponent *>(toolbar->getItemComponent(i));
                item && item->getCommand() == wanted)
                return item;
    return nullptr;
}

}  // namespace vorl::views

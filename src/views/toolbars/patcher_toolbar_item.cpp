// patcher_toolbar_item.cpp: making a toolbar item from its entry (a command, a menu or a control whose
// class makes the component), its sizes along the toolbar, and what a press, a hold, a drag and a click do.
#include "views/toolbars/patcher_toolbar_item.h"

#include "graphics/drag/jdrag_record.h"
#include "views/glue/ui_event_scope.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "vorl/commonsyms.h"
#include "vorl/jpopupmenu.h"
#include "vorl/message.h"

namespace vorl::views {

namespace {

// Lengths along the toolbar, in pixels, for items without a control. The first item prefers 34 and
// the others 29, and any of them may be squeezed to 27 or stretched to 37.
constexpr int kFirstItemLength = 34, kItemLength = 29, kShortestItem = 27, kLongestItem = 37;
// A drag within the item this long after the press restarts a pending hold at the shorter delay.
constexpr double kDragRestartsHoldAfter = 400;
// Each further drag event inside the item restarts the delay while the hold is pending. A move 420
// ms after the press replaces the 80 ms left of the 500 with a new 150, so the menu opens 150 ms
// after the last move.
constexpr int kRestartedHoldMilliseconds = 150;

double now_ms() { return juce::Time::getMillisecondCounterHiRes(); }

// The context click (the right button here) belongs to the toolbar's edit menu.
bool is_popup_click(const juce::MouseEvent &e) { return e.mods.isPopupMenu(); }

}  // namespace

// The entry's name is tried as a command, then as a menu, and only then is the entry asked for a
// control, so at most one of the three members is set. A name shared by a command and a menu makes
// a command item.
PatcherToolbarItemComponent::PatcherToolbarItemComponent(PatcherToolbarComponent &owner, int id,
                                                         t_jtoolbaritem *entry)
    : juce::ToolbarItemComponent(id, {}, true), definition(entry), toolbar(owner)
{
    using desktop::menus::ToolbarLook;
    symbol *name = jtoolbaritem_getentryname(entry);
    ToolbarLook look;
    if ((command = name ? jcommand_lookup(name) : nullptr)) {
        look = desktop::menus::command_look(command);
        hideCaptionOnClick = (jcommand_getflags(command) & hideCaptionOnClickFlag) != 0;
        if (jcommand_getflags(command) & glowFlag)
            glow = std::make_unique<juce::GlowEffect>();
    } else if ((menu = name ? jmenu_lookup(name) : nullptr)) {
        look = desktop::menus::menu_look(menu);
        hideCaptionOnClick = true;
        // A menu without a default action opens on the press. With one, the click waits for the
        // release, which leaves time for the hold to open the menu instead.
        setTriggeredOnMouseDown((jmenu_getflags(menu) & JMENU_FLAG_RUNDEFAULT) == 0);
    } else if ((control = jtoolbaritem_getcontrol(entry))) {
        makeControl();
    }
    icon = createDrawableForIcon(look.icon);
    downIcon = createDrawableForIcon(look.downIcon);
}

// The component goes before the control object whose method made it, so it never outlives that
// object.
PatcherToolbarItemComponent::~PatcherToolbarItemComponent()
{
    stopTimer();
    hideCaption();
    controlComponent.reset();
    if (controlObject)
        object_free(controlObject);
}

// Makes an object of the control's class, handing it this item and the control, then asks it for a
// component through an out pointer. If either step fails, controlComponent stays null, which its
// users check for. An object without a component is kept, since it may still answer the caption
// messages.
void PatcherToolbarItemComponent::makeControl()
{
    static symbol *const createcomponent = gensym("createcomponent");
    symbol *classname = jcontrol_getclassname(control);
    controlObject = classname ? static_cast<object *>(object_new(_common_symbols->s_nobox, classname, this, control))
                              : nullptr;
    if (!controlObject)
        return;
    juce::Component *made = nullptr;
    if (zgetfn(controlObject, createcomponent))
        object_method(controlObject, createcomponent, &made);
    if (!made)
        return;
    // The item owns the component from here on and deletes it.
    controlComponent.reset(made);
    addAndMakeVisible(*made);
    made->setBounds(getLocalBounds());
    made->setEnabled(isEnabled());
}

object *PatcherToolbarItemComponent::getActivePatcherview() const { return toolbar.getActivePatcherview(); }

long PatcherToolbarItemComponent::ownCommandFlags() const { return command ? jcommand_getflags(command) : 0; }

// Reads the command the entry itself reports, not the one the constructor found by name. Dragging,
// the glow and the menu marker go by these flags. Without a command the result is 0, so every flag
// test fails.
long PatcherToolbarItemComponent::definitionCommandFlags() const
{
    t_jcommand *c = jtoolbaritem_getcommand(definition);
    return c ? jcommand_getflags(c) : 0;
}

// In an area 29 wide and 28 high, the 16 pixel square starts at (6.5, 6).
juce::Rectangle<float> PatcherToolbarItemComponent::getContentCenterArea(float width, float height) const
{
    const float w = width > 0 ? width : static_cast<float>(getWidth());
    const float h = height > 0 ? height : static_cast<float>(getHeight());
    return {(w - iconSize) / 2, (h - iconSize) / 2, iconSize, iconSize};
}

void PatcherToolbarItemComponent::dialValueChanged() { updateCaption(getActivePatcherview()); }

// The return value tells the toolkit whether to show the item at all. The view decides by entry
// name; without a view, or with one that does not know the message, the item shows. The sizes are
// filled in either way.
bool PatcherToolbarItemComponent::getToolbarItemSizes(int, bool, int &preferred, int &minimum, int &maximum)
{
    static symbol *const toolbarcommandvisible = gensym("toolbarcommandvisible");
    object *view = getActivePatcherview();
    const bool visible = !view || !zgetfn(view, toolbarcommandvisible) ||
                         object_method(view, toolbarcommandvisible, jtoolbaritem_getentryname(definition),
                                       reinterpret_cast<void *>(1)) != nullptr;
    if (control) {
        preferred = maximum = static_cast<int>(control->length);
        minimum = static_cast<int>(control->minlength);
    } else {
        preferred = getItemId() == 1 ? kFirstItemLength : kItemLength;
        minimum = kShortestItem;
        maximum = kLongestItem;
    }
    return visible;
}

void PatcherToolbarItemComponent::refreshState(bool toggled, object *view)
{
    // No notification, because this only mirrors the command's state and must not act as a click.
    setToggleState(toggled, juce::dontSendNotification);
    updateCaption(view);
    // What the view paints over the icon can change while the toggle state stays the same, and
    // then the toolkit would not repaint by itself.
    if (ownCommandFlags() & viewPaintsOverIconFlag)
        repaint();
}

void PatcherToolbarItemComponent::resized()
{
    juce::ToolbarItemComponent::resized();
    if (controlComponent)
        controlComponent->setBounds(getLocalBounds());
}

void PatcherToolbarItemComponent::enablementChanged()
{
    UiEventScope scope(UiEventKind::window);
    if (controlComponent)
        controlComponent->setEnabled(isEnabled());
    // The icon's colour depends on the enabled state, so it has to be painted anew.
    repaint();
}

void PatcherToolbarItemComponent::visibilityChanged()
{
    UiEventScope scope(UiEventKind::window);
    hideCaption();
}

// Clicks, holds and menus.

void PatcherToolbarItemComponent::clicked()
{
    UiEventScope scope(UiEventKind::mouse);
    // popupMenu sets menuOpen while its popup is up; a click arriving then must not open a second
    // one.
    if (menuOpen || !definition)
        return;
    static symbol *const getwind = gensym("getwind");
    object *view = getActivePatcherview();
    object *window = view && zgetfn(view, getwind) ? static_cast<object *>(object_method(view, getwind)) : nullptr;
    // The item's bottom left corner in screen coordinates, passed on as the place of the click.
    const juce::Point<int> anchor = localPointToGlobal(juce::Point<int>(0, getHeight()));
    if (hideCaptionOnClick)
        hideCaption();
    // Running a command or a menu can delete this item, for instance by closing its window. The
    // pointer turns null then, and the toolbar is not reached through a dead item.
    juce::Component::SafePointer<PatcherToolbarItemComponent> self(this);
    if (!menu || (jmenu_getflags(menu) & JMENU_FLAG_RUNDEFAULT))
        jtoolbaritem_processclick(definition, window, view, 0, anchor.x, anchor.y);
    else
        popupMenu(view);
    if (self)
        toolbar.updateToolbar();
}

void PatcherToolbarItemComponent::popupMenu(object *view)
{
    if (!menu)
        return;
    juce::Component::SafePointer<PatcherToolbarItemComponent> self(this);
    PatcherToolbarComponent *owner = &toolbar;
    jmenu_update(menu, view);
    jmenu_invalidate(menu, view);
    t_jpopupmenu *popup = jpopupmenu_makefromjmenu_idbased(menu, nullptr, nullptr);
    jpopupmenu_setstandardstyle(popup, 1, 0, 11);
    symbol *defaultCommand = jmenu_getdefaultcommand(menu);
    menuOpen = true;
    // The default command counts as on while the popup shows, and the refresh below makes the
    // toolbar display that. It is switched off again once the popup closes.
    if (defaultCommand)
        jmenu_command_setstate(defaultCommand, 1);
    owner->updateToolbar();
    const juce::Rectangle<int> b = getScreenBounds();
    const t_rect r{double(b.getX()), double(b.getY()), double(b.getWidth()), double(b.getHeight())};
    // The popup opens away from the window's edge: below the item for the top toolbar, above it
    // for every other position.
    const int chosen = toolbar.getPosition() == PatcherToolbarComponent::top ? jpopupmenu_popup_belowrect(popup, r, 0)
                                                                             : jpopupmenu_popup_aboverect(popup, r, 0);
    jpopupmenu_destroy(popup);
    if (defaultCommand)
        jmenu_command_setstate(defaultCommand, 0);
    if (self) {
        owner->updateToolbar();
        menuOpen = false;
    }
    static symbol *const getwind = gensym("getwind");
    // Zero or less means that nothing was chosen. The active view is asked for again, since it may
    // have changed while the popup was up.
    if (chosen > 0) {
        object *active = owner->getActivePatcherview();
        object *window =
            active && zgetfn(active, getwind) ? static_cast<object *>(object_method(active, getwind)) : nullptr;
        jmenu_processitem(menu, chosen, window);
    }
    static symbol *const updatecommand = gensym("updatecommand");
    if (view && defaultCommand && zgetfn(view, updatecommand))
        object_method(view, updatecommand, defaultCommand);
    if (self)
        owner->updateToolbar();
}

void PatcherToolbarItemComponent::mouseDown(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    if (is_popup_click(e))
        return;  // the toolbar's edit menu
    pressedForMenu = holdTimerFired = false;
    // Only an enabled menu item with a default action arms the hold; other items leave
    // pressedForMenu false and the timer idle.
    if (isEnabled() && menu && (jmenu_getflags(menu) & JMENU_FLAG_RUNDEFAULT)) {
        pressedForMenu = true;
        pressTime = now_ms();
        startTimer(kHoldMilliseconds);
    }
    // Comes last, because for a menu that triggers on the press it calls clicked() from inside,
    // which can run the whole popup.
    juce::ToolbarItemComponent::mouseDown(e);
}

void PatcherToolbarItemComponent::timerCallback()
{
    UiEventScope scope(UiEventKind::timer);
    // The toolkit's timers repeat, so the hold stops its own after one shot. The fired flag is set
    // before the popup opens, so that the release that follows is not taken for a click.
    stopTimer();
    holdTimerFired = true;
    object *view = getActivePatcherview();
    // The item pops its own menu up: asking the command model for the menu as well would show it twice.
    if (pressedForMenu && view)
        popupMenu(view);
}

void PatcherToolbarItemComponent::mouseDrag(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    // Items that cannot be dragged, and any item whose menu is open, keep the toolkit's own drag
    // handling.
    if (!isEnabled() || !(definitionCommandFlags() & draggableFlag) || menuOpen) {
        juce::ToolbarItemComponent::mouseDrag(e);
        return;
    }
    if (pressedForMenu && !holdTimerFired && isTimerRunning()) {
        // Leaving the item gives up the hold for good; coming back within the same press does not
        // arm it again.
        if (!getLocalBounds().contains(e.getPosition())) {
            stopTimer();
            pressedForMenu = false;
        } else if (now_ms() - pressTime > kDragRestartsHoldAfter) {
            startTimer(kRestartedHoldMilliseconds);
        }
    }
    if (e.mouseWasDraggedSinceMouseDown())
        startDragOut(e);
}

// The item leaves as a drag of its entry, which a patcher (in this window or another) takes as the
// object its command makes; the picture is the item's icon on a dark square.
void PatcherToolbarItemComponent::startDragOut(const juce::MouseEvent &e)
{
    // A drag already under way keeps its record: describing the item again would remake it.
    auto *container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    if (!container || container->isDragAndDropActive())
        return;
    t_jdrag *drag = jdrag_new();
    jdrag_addsource(drag, reinterpret_cast<object *>(definition), nullptr);
    const juce::String description = juce::String::fromUTF8(jdrag_tostring(drag));
    if (description.isEmpty())
        return;
    constexpr int kSide = 24;
    // The item's own paint code draws the picture, so it carries the current state's colours, with
    // the 16 pixel icon starting at (4, 4) of the 24 pixel square.
    juce::Image image(juce::Image::ARGB, kSide, kSide, true);
    {
        juce::Graphics g(image);
        g.fillAll(juce::Colour(83, 88, 95));
        paintButtonArea(g, kSide, kSide, false, false);
    }
    image.multiplyAllAlphas(0.9f);
    const juce::Point<int> offset =
        juce::Point<int>(kSide / 2, kSide / 2) + (e.getPosition() - getLocalBounds().getCentre());
    // The true lets the drag leave the window it began in, which a drop on a patcher in another
    // window needs.
    container->startDragging(description, this, juce::ScaledImage(image), true, &offset, &e.source);
}

void PatcherToolbarItemComponent::mouseUp(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    hideCaption();
    if (pressedForMenu && holdTimerFired) {
        pressedForMenu = false;
        // The hold opened the menu: the release clicks nothing, but the button lets go of its press.
        setState(juce::Button::buttonNormal);
        return;
    }
    stopTimer();
    // A drag that leaves the icon ends without a click.
    auto *container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    // A drag released inside the icon's square still counts as a click: in an item 29 wide, that
    // is from x 6.5 to 22.5. Elsewhere the base class is skipped, as it could click when the
    // pointer is still over the item's margin.
    if (container && container->isDragAndDropActive() && !getContentCenterArea().contains(e.position)) {
        setState(juce::Button::buttonNormal);
        return;
    }
    pressedForMenu = false;
    juce::ToolbarItemComponent::mouseUp(e);
}

}  // namespace vorl::views

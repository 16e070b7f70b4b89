// patchercomponent.cpp: making and deleting a patcher view's canvas, its layers and veils, and the
// order of the layers as the view locks and unlocks.
#include "views/patchercomponent/patchercomponent.h"

#include <algorithm>

#include "graphics/context/jgraphics_juce.h"
#include "kernel/base/method_cast.h"
#include "parameters/colors/zarn_default_colors.h"
#include "patcher/boxes/jbox_geometry.h"
#include "patcher/model/attribute_answers.h"
#include "patcher/model/jpatchline_record.h"
#include "patcher/workspace/vorlworkspace.h"
#include "prefs/preferences/preferences.h"
#include "views/glue/listener_preferences.h"
#include "views/settings/views_settings.h"
#include "views/overlays/palette_target_component.h"
#include "views/overlays/tinge_component.h"
#include "views/windows/jcolor_juce.h"
#include "views/windows/patcher_lookandfeel.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::views {

PatcherComponentDisableScreen::PatcherComponentDisableScreen(juce::Component &c, juce::Colour fill)
    : covered(c), colour(fill)
{
    setInterceptsMouseClicks(true, true);
    setAlwaysOnTop(true);
    setBounds(0, 0, covered.getWidth(), covered.getHeight());
    covered.addComponentListener(this);
    covered.addChildComponent(this);
}

PatcherComponentDisableScreen::~PatcherComponentDisableScreen() { covered.removeComponentListener(this); }

void PatcherComponentDisableScreen::paint(juce::Graphics &g) { g.fillAll(colour); }

void PatcherComponentDisableScreen::setVeilColour(juce::Colour fill)
{
    colour = fill;
    repaint();
}

void PatcherComponentDisableScreen::componentMovedOrResized(juce::Component &c, bool, bool resized)
{
    if (resized)
        setBounds(0, 0, c.getWidth(), c.getHeight());
}


namespace {

// The theme colours of assistance bubbles and selections.
void read_theme_colours()
{
    jcolor_getjucecolor(gensym("toolbar_background_active"), PatcherComponent::s_assistance_bgcolor);
    jcolor_getjucecolor(gensym("vorlwindow_posttext"), PatcherComponent::s_assistance_textcolor);
    jcolor_getjucecolor(gensym("box_selection_background"), PatcherComponent::s_selection_color);
    PatcherComponent::s_activeselection_color = PatcherComponent::s_selection_color;
}

// Once per process: the theme colours and the preferences.
void first_use()
{
    static const bool done = [] {
        read_theme_colours();
        preferences_define("patcher_boxsnapmargin", "long", "Box Snap Margin", nullptr, "Patching", 0,
                           vorl::as_method(patchercomponent_getboxsnapmargin),
                           vorl::as_method(patchercomponent_setboxsnapmargin), 0);
        preferences_define("patchingmarginpercent", "float64", nullptr, nullptr, nullptr, 0,
                           vorl::as_method(patchercomponent_getpatchingmarginpercent),
                           vorl::as_method(patchercomponent_setpatchingmarginpercent), 0);
        return true;
    }();
    (void)done;
}

// The layer of the selection's handles and the other parts that hide while boxes are dragged: the
// handles of newly selected boxes are made as it paints, before its children are painted.
class HandleLayer final : public juce::Component {
public:
    explicit HandleLayer(PatcherComponent &o) : owner(o) {}
    void paint(juce::Graphics &) override { owner.makeSizingHandlesAwaitingPaint(); }

private:
    PatcherComponent &owner;
};

}  // namespace

void PatcherComponent::lookAndFeelChanged()
{
    static symbol *const updatelookandfeel = gensym("updatelookandfeel");
    read_theme_colours();
    if (patcherView && zgetfn(patcherView, updatelookandfeel))
        object_method(patcherView, updatelookandfeel);
}

juce::Colour PatcherComponent::freezeColour()
{
    t_jrgba freeze;
    zarn_default_color_rgba(&freeze, zarn_default_color_freeze);
    return juce_color_from_jrgba(&freeze).withAlpha(100 / 255.0f);
}

void PatcherComponent::colorsChanged()
{
    freezeScreen->setVeilColour(freezeColour());
    lookAndFeelChanged();
}

PatcherComponent::PatcherComponent(object *p, object *view, const char &locked, const char &presentation)
    : DragRecipient(this), patcher(p), patcherView(view), viewLocked(locked), viewPresentation(presentation)
{
    first_use();
    boundsQelem = sysqelem_new(this, updateBoundsForPatcherComponent, 0, 0);
    contentComponent = std::make_unique<PatcherContentComponent>(*this);
    for (auto *layer : {&backgroundBoxLayer, &foregroundBoxLayer, &patchlineLayer, &toolsLayer, &patchingToolsLayer})
        *layer = std::make_unique<juce::Component>();
    hideWhenDraggingLayer = std::make_unique<HandleLayer>(*this);
    disableScreen = std::make_unique<PatcherComponentDisableScreen>(*this, juce::Colour(245, 245, 245).withAlpha(0.7f));
    freezeScreen = std::make_unique<PatcherComponentDisableScreen>(*this, freezeColour());
    backgroundBoxLayer->setInterceptsMouseClicks(false, false);
    foregroundBoxLayer->setInterceptsMouseClicks(false, true);
    patchlineLayer->setInterceptsMouseClicks(false, false);
    for (auto *layer : {toolsLayer.get(), hideWhenDraggingLayer.get(), patchingToolsLayer.get()})
        layer->setInterceptsMouseClicks(false, true);
    zoomController = std::make_unique<ZoomController>(this, contentComponent.get());
    selectedBoxes.setOwner(this);
    selectedPatchlines.setOwner(this);
    for (auto *layer : {backgroundBoxLayer.get(), foregroundBoxLayer.get(), patchlineLayer.get(), toolsLayer.get(),
                        hideWhenDraggingLayer.get(), patchingToolsLayer.get()})
        contentComponent->addAndMakeVisible(layer);
    viewport = std::make_unique<PatcherViewport>(this);
    addAndMakeVisible(*viewport);
    viewport->setLookAndFeel(&PatcherLookAndFeel::getShared());
    viewport->setViewedComponent(contentComponent.get(), false);
    // Presses on empty canvas land on the canvas component; the gestures they start are handled here.
    contentComponent->addMouseListener(this, false);
    juce::Desktop::getInstance().getAnimator().addChangeListener(this);
    define_listener_preferences();
    addOwnListeners();
}

// The selections go before the views they hold, cords before boxes, and the veils and the viewport
// before the canvas.
PatcherComponent::~PatcherComponent()
{
    juce::Desktop::getInstance().getAnimator().removeChangeListener(this);
    // The listeners' bubbles and guides go first, while what they point at is still there.
    listeners.clear();
    inspectorButton.reset();
    patchlineDeleter.reset();
    deselectAll(PatcherComponentSelectionPatchlines);
    deleteViews(patchlineComponents, {patchlineLayer.get()});
    deselectAll(PatcherComponentSelectionBoxes);
    deleteViews(boxComponents, {backgroundBoxLayer.get(), foregroundBoxLayer.get()});
    tingeComponents.clear();
    paletteTarget.reset();
    hideWhenDraggingLayer.reset();
    toolsLayer.reset();
    patchingToolsLayer.reset();
    disableScreen.reset();
    freezeScreen.reset();
    viewport.reset();
    object_free(boundsQelem);
}

// A component that goes looks itself up among its parent's children from the first one on, so views
// deleted in their layer would walk all their siblings each: closing a patcher of n boxes took time
// growing as n squared. The layers let their children go first, from the last one back; then each
// view goes, taking itself out of its table.
void PatcherComponent::deleteViews(juce::Array<SelectableComponent *> &views,
                                   std::initializer_list<juce::Component *> layers)
{
    for (juce::Component *layer : layers)
        layer->removeAllChildren();
    while (!views.isEmpty())
        delete views.removeAndReturn(views.size() - 1);
}

void PatcherComponent::addBoxComponent(object *box, SelectableComponent *view)
{
    boxComponentTable.set(box, view);
    boxComponents.add(view);
    boxIndex.invalidate();
}

const BoxIndex &PatcherComponent::getBoxIndex()
{
    if (!boxIndex.isCurrentFor(patcher))
        boxIndex.rebuild(patcher, boxComponentTable, {boxComponents.begin(), boxComponents.end()});
    return boxIndex;
}

void PatcherComponent::addPatchlineComponent(object *line, SelectableComponent *view)
{
    patchlineComponentTable.set(line, view);
    patchlineComponents.add(view);
    cordViewIndex.invalidate();
}

const CordViewIndex &PatcherComponent::getCordViewIndex()
{
    if (!cordViewIndex.isCurrent())
        cordViewIndex.rebuild({patchlineComponents.begin(), patchlineComponents.end()});
    return cordViewIndex;
}

void PatcherComponent::notifyBoxComponentIsAboutToDie(object *box)
{
    // A pressed box view that goes never hears its release: its gesture ends here, or every later press
    // would be taken for a second pointer.
    if (mouseIsDown && mouseDownComponent == boxComponentTable.find(box)) {
        mouseDownComponent = nullptr;
        mouseIsDown = false;
        mouseSourceIndex = -1;
        gesture.mode = HitTestNone;
    }
    selectedAtDragStart.erase(boxComponentTable.find(box));
    freeSizingHandlesOf(boxComponentTable.find(box));
    boxComponentTable.erase(box);
    boxIndex.invalidate();
}

void PatcherComponent::notifyPatchlineComponentIsAboutToDie(object *line)
{
    selectedAtDragStart.erase(patchlineComponentTable.find(line));
    patchlineComponentTable.erase(line);
    cordViewIndex.invalidate();
}

void PatcherComponent::deselectAll(PatcherComponentSelection which)
{
    if (which & PatcherComponentSelectionBoxes) {
        freeBoxSizingComponentsFor(selectedBoxes.getItemArray());
        selectedBoxes.deselectAll();
        // A member singled out of its group no longer is once nothing is selected.
        setGroupIndividualSelection(nullptr);
    }
    if (which & PatcherComponentSelectionPatchlines)
        selectedPatchlines.deselectAll();
}

bool PatcherComponent::getLocked() const { return viewLocked != 0; }

bool PatcherComponent::cordShownIn(object *line, jbox_viewmodes modes)
{
    return !modes.presentation && (!modes.locked || !reinterpret_cast<const _jpatchline *>(line)->hidden);
}

bool PatcherComponent::getPresentation() const { return viewPresentation != 0; }

// The fade of a visibility change: none for a component not on the screen; an animation lasts the
// patcher's "boxanimatetime", seven times longer while Shift is held.
int PatcherComponent::fadeTime(bool animate, bool fade) const
{
    static symbol *const boxanimatetime = gensym("boxanimatetime");
    if (!isShowing())
        return 0;
    if (!animate)
        return fade ? s_boxfadetime : 0;
    const long ms = object_attr_getlong(patcher, boxanimatetime);
    return static_cast<int>(juce::ModifierKeys::getCurrentModifiers().isShiftDown() ? ms * 7 : ms);
}

void PatcherComponent::fadeOutOrHide(SelectableComponent &view) const
{
    if (s_boxfadetime > 0 && view.getHasBeenPainted() && !vorlworkspace_inside_restore(vorlworkspace_getglobal(), nullptr))
        juce::Desktop::getInstance().getAnimator().fadeOut(&view, s_boxfadetime);
    view.setVisible(false);
}

void PatcherComponent::updateViewsForMode(bool locked, bool presentation, int ms)
{
    const jbox_viewmodes modes{locked, presentation};
    for (SelectableComponent *view : boxComponents) {
        auto *box = reinterpret_cast<t_jbox *>(view->getObject());
        view->updateComponentBoundsAndVisibility(!jbox_hiddenin(box, modes), ms);
        view->repaint();
        const bool clicks = !(locked && box->ignoreclick);
        view->setInterceptsMouseClicks(clicks, clicks);
    }
    for (SelectableComponent *view : patchlineComponents)
        view->updateComponentBoundsAndVisibility(cordShownIn(view->getObject(), modes), ms);
}

void PatcherComponent::updateVisibilityOfContent(bool animate, bool fade)
{
    static symbol *const startdrag = gensym("startdrag");
    static symbol *const enddrag = gensym("enddrag");
    const int ms = fadeTime(animate, fade);
    viewport->repaint();
    const bool locked = getLocked();
    if (locked || getPresentation())
        freeInspectorButtonIfSafe();
    // A move or sizing begun in the other mode's rectangles is rolled back; other updates leave it be.
    if (locked || (startRectKind && startRectKind != rectKind()))
        cancelMoveAndSize();
    updateViewsForMode(locked, getPresentation(), ms);
    notifyBoxesLocked(locked);
    object_notify(patcherView, startdrag, nullptr);
    selectedBoxes.updateSelectionForView();
    selectedPatchlines.updateSelectionForView();
    object_notify(patcherView, enddrag, nullptr);
    if (locked || patchlinesBehindBoxesUnlocked)
        patchlineLayer->toBehind(foregroundBoxLayer.get());
    else
        patchlineLayer->toBehind(toolsLayer.get());
    patchlineLayer->setVisible(locked || patchlinesVisibleUnlocked);
    patchingToolsLayer->setVisible(!getPresentation());
    patchernotify_bglocked();
    static symbol *const ismappingenabled = gensym("ismappingenabled");
    viewport->getMappingOverlay()->updateVisibility(patcherView && object_attr_getlong(patcherView, ismappingenabled));
    contentComponent->repaint();
}

namespace {

// Takes the content's invalidations and passes none on; paints the content as if it were not there.
class RepaintStop final : public juce::CachedComponentImage {
public:
    explicit RepaintStop(juce::Component &c) : owner(c) {}
    void paint(juce::Graphics &g) override { owner.paintEntireComponent(g, false); }
    bool invalidateAll() override { return false; }
    bool invalidate(const juce::Rectangle<int> &) override { return false; }
    void releaseResources() override {}

private:
    juce::Component &owner;
};

}  // namespace

PatcherComponent::HeldRepaints::HeldRepaints(PatcherComponent &canvas) : content(*canvas.contentComponent)
{
    content.setCachedComponentImage(new RepaintStop(content));
}

// Letting the stop go repaints the content whole.
PatcherComponent::HeldRepaints::~HeldRepaints() { content.setCachedComponentImage(nullptr); }

void PatcherComponent::patchernotify_bglocked()
{
    backgroundBoxLayer->setInterceptsMouseClicks(false, getLocked() || !jpatcher_get_bglocked(patcher));
}

}  // namespace vorl::views

long patchercomponent_getboxsnapmargin(object *, void *, long *ac, atom **av)
{
    return vorl::patcher::out_long(vorl::views::views_settings().boxsnapmargin, ac, av);
}

long patchercomponent_setboxsnapmargin(object *, void *, long ac, atom *av)
{
    if (ac > 0 && av) {
        vorl::views::Settings settings = vorl::views::views_settings();
        settings.boxsnapmargin = std::max(atom_getlong(av), 0L);
        vorl::views::views_set_settings(settings);
    }
    return 0;
}

long patchercomponent_getpatchingmarginpercent(object *, void *, long *ac, atom **av)
{
    return vorl::patcher::out_long(vorl::views::views_settings().patchingmarginpercent, ac, av);
}

long patchercomponent_setpatchingmarginpercent(object *, void *, long ac, atom *av)
{
    if (ac > 0 && av) {
        vorl::views::Settings settings = vorl::views::views_settings();
        settings.patchingmarginpercent = std::clamp(atom_getlong(av), 0L, 100L);
        vorl::views::views_set_settings(settings);
    }
    return 0;
}

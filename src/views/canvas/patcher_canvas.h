// patcher_canvas.h: what the items of a patcher view's canvas (box and cord views, their handles and
// bubbles, the listeners of its gestures) ask of the patcher component they lie in. The component
// (views/patchercomponent/) is the one implementation; declared here, below those items, it lets them
// reach it without including it, so that the component's own files may include theirs.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "patcher/boxes/jbox_geometry.h"
#include "views/canvas/box_index.h"
#include "views/canvas/hittest_result.h"
#include "views/canvas/selected_component_set.h"
#include "views/canvas/sizing_mode.h"
#include "views/zoom/zoom_controller.h"
#include "vorl/atom.h"
#include "vorl/jgraphics.h"
#include "vorl/object.h"

struct _jpatchline;

namespace vorl::views {

class BoxComponent;
class PatchlineComponent;
class SelectableComponent;
class VorlTooltipClient;

// Which selection deselectAll clears.
enum PatcherComponentSelection { PatcherComponentSelectionBoxes = 1, PatcherComponentSelectionPatchlines = 2 };

class PatcherCanvas : public juce::Component {
public:
    // The class-wide identifier under which canvas items keep their selection state.
    static const juce::Identifier PROP_SELECTED;
    // The start rectangle and font size of a box being moved or sized, which its view keeps under these
    // properties until the gesture ends.
    static const juce::Identifier PROP_START_X, PROP_START_Y, PROP_START_WIDTH, PROP_START_HEIGHT,
        PROP_START_FONTSIZE;
    // Milliseconds of fading when the views change visibility without an explicit animation; a snapshot
    // taken without fades sets it to 0 while it runs.
    static int s_boxfadetime;
    // Theme colours read once per process by the first patcher component: the background and text of
    // assistance bubbles, and the colour of selections, the active one included.
    static juce::Colour s_assistance_bgcolor, s_assistance_textcolor, s_selection_color, s_activeselection_color;

    // A pending cord, with the reconnect offset it keeps: the number its dragged end had before a handle
    // drag.
    struct PendingLine {
        _jpatchline *line;
        long reconnectOffset;
    };

    // Makes the proposed edges keep start's aspect ratio, the edge the handle drags following the other.
    static void constrainAspectRatio(SizingMode mode, double &left, double &top, double &right, double &bottom,
                                     const t_rect &start);

    // The patcher, its view, and the view's lock and presentation.
    virtual object *getPatcher() const = 0;
    virtual object *getPatcherView() const = 0;
    virtual bool getLocked() const = 0;
    virtual bool getPresentation() const = 0;
    jbox_viewmodes getViewModes() const { return {getLocked(), getPresentation()}; }
    virtual ZoomController *getZoomController() const = 0;

    // The canvas component and the layers the items are placed in.
    virtual juce::Component *getContentComponent() const = 0;
    virtual juce::Component *getHideWhenDraggingLayer() const = 0;
    virtual juce::Component *getToolsLayer() const = 0;
    virtual juce::Component *getPatchingToolsLayer() const = 0;

    // Conversions between the screen, components under this one and the canvas.
    virtual void screenToCanvas(int x, int y, double &cx, double &cy) const = 0;
    virtual void canvasToScreen(double cx, double cy, int &x, int &y) const = 0;
    virtual t_pt componentPositionToCanvas(juce::Component *c, juce::Point<float> p) const = 0;
    virtual void quantizeRect(t_rect &r, bool integers) const = 0;
    virtual bool integerCoordinates() const = 0;

    // The views of boxes and cords, and the selections.
    virtual BoxComponent *boxComponentFromBox(object *box) const = 0;
    virtual PatchlineComponent *patchlineComponentFromLine(object *line) const = 0;
    virtual void notifyBoxComponentIsAboutToDie(object *box) = 0;
    virtual void notifyPatchlineComponentIsAboutToDie(object *line) = 0;
    virtual void boxnotify_zorder(object *box) = 0;
    virtual const BoxIndex &getBoxIndex() = 0;
    virtual void cordViewIndexChanged() = 0;
    virtual SelectedComponentSet &getSelectedBoxes() = 0;
    virtual SelectedComponentSet &getSelectedPatchlines() = 0;
    virtual void deselectAll(PatcherComponentSelection which) = 0;
    virtual void setSelectedBoxes(long count, atom *atoms) = 0;
    virtual void setSelectedLines(long count, atom *atoms) = 0;
    virtual BoxComponent *getGroupIndividualSelection() const = 0;
    // A selection changed: its listeners hear of it ("boxes" or "lines"), and its boxes' sizing handles
    // follow it.
    virtual void notifySelectionChanged(symbol *kind) = 0;
    virtual void updateBoxSizingComponents(SelectableComponent *c) = 0;
    virtual void freeBoxSizingComponentsFor(const juce::Array<SelectableComponent *> &boxes) = 0;
    // Whether the point (canvas units) lies on any shown box.
    virtual bool hitsAnyBox(t_pt canvasPoint) = 0;

    // The mouse gestures a box view hands on to the canvas, with the box it reached.
    using juce::Component::mouseDoubleClick;
    using juce::Component::mouseDown;
    using juce::Component::mouseDrag;
    using juce::Component::mouseEnter;
    using juce::Component::mouseExit;
    using juce::Component::mouseMove;
    using juce::Component::mouseUp;
    virtual bool mouseEnter(const juce::MouseEvent &e, BoxComponent *box) = 0;
    virtual bool mouseMove(const juce::MouseEvent &e, BoxComponent *box) = 0;
    virtual bool mouseDown(const juce::MouseEvent &e, BoxComponent *box, _HitTestResult part, long index,
                           bool fromBoxView, bool wantsUnlockedInteraction) = 0;
    virtual bool mouseDrag(const juce::MouseEvent &e, BoxComponent *box) = 0;
    virtual bool mouseDoubleClick(const juce::MouseEvent &e, BoxComponent *box) = 0;
    virtual bool mouseWheelMoveOverBox(const juce::MouseEvent &e, const juce::MouseWheelDetails &wheel,
                                       BoxComponent *box) const = 0;
    virtual bool mouseUp(const juce::MouseEvent &e, BoxComponent *box) = 0;
    virtual bool mouseExit(const juce::MouseEvent &e, BoxComponent *box) = 0;
    virtual _HitTestResult hitTestBox(BoxComponent *box, t_pt canvasPoint, long modifiers, long *index) = 0;
    virtual bool keyPressedFromContentComponent(const juce::KeyPress &key) = 0;
    virtual BoxComponent *getCurrentUseBox() const = 0;
    virtual void setCurrentUseBox(BoxComponent *box) = 0;
    virtual BoxComponent *getCurrentEditBox() const = 0;
    virtual void setCurrentEditBox(BoxComponent *box) = 0;
    virtual bool getAutoLockUnselected(BoxComponent *box) const = 0;
    virtual bool boxActsLocked(BoxComponent *box) const = 0;
    virtual bool boxTakesKeys(BoxComponent *box) const = 0;
    virtual bool sendKeyMessageToObject(object *obj, const juce::KeyPress &key, symbol *message) const = 0;
    virtual VorlTooltipClient *getTooltipClientForHintObjectUnderMouse() const = 0;
    virtual void freeInspectorButtonIfSafe() = 0;
    virtual void showCircleMenuFor(BoxComponent *box) = 0;

    // What the mouse is near, the cord-end handle being dragged, and the cords being drawn.
    virtual juce::Component *getMouseNearComponent() const = 0;
    virtual _HitTestResult getMouseNearPart() const = 0;
    virtual long getMouseNearIndex() const = 0;
    virtual void setDraggedHandle(juce::Component *handle) = 0;
    virtual juce::Component *getDraggedHandle() const = 0;
    virtual const std::vector<PendingLine> &getPendingLines() const = 0;
    virtual void hiliteConnectedLines(BoxComponent *box, int index, bool outlets) = 0;

    // Moving and sizing boxes, and sizing the open rectangle.
    virtual void beginMoveBoxes(long count, atom *boxes, const char *name, bool byMouse) = 0;
    virtual void moveBoxes(double dx, double dy) = 0;
    virtual void endMoveBoxes(bool cancel) = 0;
    virtual bool getMovingBoxes() const = 0;
    virtual bool getMovingOrSizingBoxes() const = 0;
    virtual SizingMode getSizingHandle() const = 0;
    virtual const std::vector<juce::Component::SafePointer<BoxComponent>> &getMovedBoxViews() const = 0;
    virtual bool getSizingOpenRectWidth() const = 0;
    virtual bool getSizingOpenRectHeight() const = 0;
    virtual bool getSizingDeviceWidth() const = 0;
    virtual const t_rect &getOpenRectAtPress() const = 0;
    virtual void getEffectiveSnapSettings(bool &snapToGrid, bool &snapToObjects) = 0;
    virtual std::vector<atom> boxesAlongLine(bool vertical, double at, double tolerance) = 0;
};

}  // namespace vorl::views

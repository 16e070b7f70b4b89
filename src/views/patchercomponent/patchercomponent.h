// patchercomponent.h: the editing canvas of one patcher view, the toolkit component that the view
// object makes and owns. It holds the zoom controller, the canvas component (the reference of the
// canvas coordinates) with its six layers, in which box and cord views are placed, and the two veils
// that cover the view while its interface is disabled or frozen.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "graphics/drag/drag_recipient.h"
#include "patcher/boxes/jbox_geometry.h"
#include "views/canvas/patcher_canvas.h"
#include "views/canvas/patchercomponent_listener.h"
#include "views/canvas/view_table.h"
#include "views/glue/vorl_tooltip.h"
#include "views/patchercomponent/box_gesture.h"
#include "views/patchercomponent/cord_view_index.h"
#include "views/patchercomponent/patcher_content_component.h"
#include "views/patchercomponent/patcher_viewport.h"
#include "views/zoom/zoom_controller.h"
#include "vorl/atom.h"
#include "vorl/jgraphics.h"
#include "vorl/menu.h"
#include "vorl/object.h"
#include "vorl/sysqelem.h"

struct _jbox;
struct _jpatchline;
struct _pvselinfo;
// What a point of the canvas hits (views/canvas/hittest_result.h).

namespace vorl::views {

class BoxComponent;
class BoxSizingComponent;
struct BoxSizingFrame;
class InspectorButtonComponent;
class PaletteTargetComponent;
class PatchlineComponent;
class PatchlineDeleterComponent;
class TingeComponent;

// A veil over the whole patcher component: it takes every click, stays on top and follows the
// component's size; it is hidden until the view shows it.
class PatcherComponentDisableScreen final : public juce::Component, private juce::ComponentListener {
public:
    PatcherComponentDisableScreen(juce::Component &covered, juce::Colour colour);
    ~PatcherComponentDisableScreen() override;
    void paint(juce::Graphics &g) override;
    juce::Colour getColour() const { return colour; }
    void setVeilColour(juce::Colour fill);

private:
    void componentMovedOrResized(juce::Component &c, bool moved, bool resized) override;

    juce::Component &covered;
    juce::Colour colour;
};

// The function of a patcher component's bounds queue element: doUpdateBounds(false, true) on the
// component given, nothing for none.
void updateBoundsForPatcherComponent(void *patcherComponent, sysqelem *q);

class PatcherComponent final : public PatcherCanvas,
                               public VorlTooltipClient,
                               public DragRecipient,
                               private juce::ChangeListener {
public:
    // How deep patcher views may lie inside the boxes of others.
    static constexpr int kMaxNestedViews = 16;

    // The view's lock and presentation flags are read where the view keeps them: the canvas asks for
    // them at every placing and paint of a box.
    PatcherComponent(object *patcher, object *patcherView, const char &viewLocked, const char &viewPresentation);
    ~PatcherComponent() override;

    // Milliseconds an animated scroll lasts; 0 makes every scroll jump.
    static int s_scrollanimatetime;

    // Zooms the canvas keeping the canvas point centre under the same pixel of this component; a
    // factor within half a percent of 1 becomes 1, and one within 0.001 of the current factor changes
    // nothing. A factor that is not finite and positive is refused (false).
    bool ZoomTo(double zoom, t_pt centre);
    // The same about the middle of the selected boxes, which are then scrolled into view, or else about
    // the middle of the visible area.
    bool ZoomTo(double zoom);
    // Re-applies the view's lock and presentation to the layers: in a locked view (or when asked) the
    // cord layer lies just behind the foreground boxes, else just behind the tools.
    void updateVisibilityOfContent(bool animate, bool fade);
    // While one lives, the repaints the canvas's views ask for stop at the canvas content, which is
    // repainted whole when it goes: a new view fills its canvas in one go, and each of the repaints of
    // its thousands of views would otherwise climb through every component up to the window.
    class HeldRepaints {
    public:
        explicit HeldRepaints(PatcherComponent &canvas);
        ~HeldRepaints();
        HeldRepaints(const HeldRepaints &) = delete;
        HeldRepaints &operator=(const HeldRepaints &) = delete;

    private:
        juce::Component &content;
    };
    // The box views that cache themselves let their images go (the next paint makes them anew), and the
    // viewport stops buffering.
    void freeCachedImages();
    // Whether cords are drawn behind the boxes in an unlocked view too (they always are in a locked one).
    bool getPatchlinesBehindBoxesUnlocked() const { return patchlinesBehindBoxesUnlocked; }
    void setPatchlinesBehindBoxesUnlocked(bool behind) { patchlinesBehindBoxesUnlocked = behind; }
    // The boxes of the background layer take clicks while the view is locked or the patcher's
    // background is not locked; the layer itself never does.
    void patchernotify_bglocked();

    // Empties the selections named (either or both), last item first, telling each set's listeners first
    // when it held any.
    void deselectAll(PatcherComponentSelection which) override;
    void resized() override;
    // Nested in a box that holds it, a locked component leaves the holder's own presses to it.
    bool hitTest(int x, int y) override;
    // Whether the point (canvas units) lies on any shown box.
    bool hitsAnyBox(t_pt canvasPoint) override;

    // The patcher's announcements of boxes and cords coming and going, which keep one box view per box
    // and one cord view per cord in step with the model.
    void boxnotify_newobject(object *box);
    // Makes the views of the boxes given in the patcher's order, as a new view is filled; the views
    // learn the view's lock from the visibility update that must follow.
    void makeBoxViewsInOrder(const std::vector<void *> &boxes);
    void boxnotify_free(object *box);
    // Puts the box view in the layer its box's "background" asks for, behind the view of the box that
    // follows it in the patcher's order.
    void boxnotify_zorder(object *box) override;
    // The box's other changes, each passed on to its view; a box without a view is passed over, except
    // that a change of visibility or presentation place still asks for a bounds update.
    void boxnotify_canhilite(object *box);
    // Tells every box view the view's lock.
    void notifyBoxesLocked(bool locked);
    void boxnotify_ignoreclick(object *box);
    void boxnotify_hidden(object *box);
    void boxnotify_presentation(object *box);
    void boxnotify_presentation_rect(object *box);
    // "redraw" and "redrawcontents" alike: the box's inside is painted again.
    void boxnotify_redraw(object *box);
    void boxnotify_color(object *box);
    // Any change of the box's text or of how its text field shows it.
    void boxnotify_textchanged(object *box);
    void boxnotify_textmargins(object *box);
    // The box view takes the keyboard focus and its box's annotation shows in the clue bar.
    void boxnotify_grabfocus(object *box);
    void boxnotify_inletoutlet(object *box);
    void boxnotify_annotation(object *box);
    void boxnotify_pendingoutletcalls(object *box);
    void boxnotify_opaque(object *box);
    void boxnotify_useimagebuffer(object *box);
    // The box's text field takes clicks again as its "editonclick" now asks.
    void boxnotify_editonclick(object *box);
    void boxnotify_showannotation(object *box);
    void boxnotify_clearannotation(object *box);
    void linenotify_newobject(object *line);
    // Makes the views of the cords given, as a new view is filled; like the boxes' views, they are
    // placed by the visibility update that must follow.
    void makeCordViews(const std::vector<void *> &lines);
    void linenotify_free(object *line);
    // Shows the cord view exactly when the view is outside presentation and unlocked or the cord not
    // hidden.
    void linenotify_hidden(object *line);
    // The cord view paints again in the cord's new colour.
    void linenotify_color(object *line);
    // A cord whose geometry or look changed: its view, badge and handles are placed again and the
    // view's own followers (badge, message animation) hear of it.
    void linenotify_linechanged(object *line);
    // The cord's badge follows a wiretap coming or going, its message animation the debugger's state of
    // the cord, and its watchpoint bubble the messages the wiretap saw.
    void linenotify_wiretapchanged(object *line);
    void linenotify_pulsate(object *line);
    void linenotify_watchpoint_gotmessage(object *line);
    // The views of a box and of a cord; null when there is none.
    BoxComponent *boxComponentFromBox(object *box) const override;
    PatchlineComponent *patchlineComponentFromLine(object *line) const override;
    // The selected boxes as object atoms between before and after empty atoms (SelectedComponentSet's
    // getSelectedObjects); -1 with nothing while the view maps parameters.
    long getSelectedBoxes(long *count, atom **atoms, long before, long after);
    long getSelectedLines(long *count, atom **atoms);
    // Selects exactly the views of the boxes the atoms name (objects, indexes or scripting names),
    // passing over what names no box view and, in presentation, boxes not in presentation.
    void setSelectedBoxes(long count, atom *atoms) override;
    // The same for cords; nothing in presentation.
    void setSelectedLines(long count, atom *atoms) override;

    // A picture of a canvas area as shown, without selection highlight: area in canvas units, or, when it
    // is empty, the selected boxes with 10 units around them (onlySelected) or else the whole canvas.
    // onlySelected hides every view but the selected boxes and the cords between them. With a file name
    // the area is written as a one-page PDF instead and the picture is null. Selections, visibility and
    // fading are as before afterwards.
    juce::Image createPatcherSnapshot(const t_rect *area, bool onlySelected, bool noFade, const char *fileName,
                                      short folder);
    // Writes the canvas pixels of area as one PDF page, 1:1; an error on the console when the file name
    // cannot be formed.
    void renderPDF(const char *fileName, short folder, juce::Rectangle<int> area);
    // Whether a snapshot is being taken, during which the canvas paints no device frame.
    bool getTakingSnapshot() const { return takingSnapshot; }

    // In a locked view, the front-most box view under the screen point whose box has a hint (in
    // presentation, only boxes in presentation); null when none.
    BoxComponent *getHintBoxAt(juce::Point<int> screenPosition) const;
    // The tooltip source under the mouse: that box view as a tooltip client of ours, or null.
    VorlTooltipClient *getTooltipClientForHintObjectUnderMouse() const override;
    juce::String getTooltip() override;
    int getDelayBeforeTipAppears() override;
    void updateTooltipBounds(const juce::String &text, juce::Point<int> position, juce::Rectangle<int> parentArea,
                             juce::Rectangle<int> &bounds) override;

    // Keeps a new view of a box or a cord in its table and list.
    void addBoxComponent(object *box, SelectableComponent *view);
    void addPatchlineComponent(object *line, SelectableComponent *view);
    // Told by a box or cord view that goes, which takes it out of the table.
    void notifyBoxComponentIsAboutToDie(object *box) override;
    void notifyPatchlineComponentIsAboutToDie(object *line) override;
    // Every box view in the order made, and every cord view.
    const juce::Array<SelectableComponent *> &getBoxComponents() const { return boxComponents; }
    // The packed copy of the boxes' rectangles and flags that searches over all boxes read, made again
    // when it was dropped; boxIndexChanged drops it, for every change of a box that it copies.
    const BoxIndex &getBoxIndex() override;
    void boxIndexChanged() { boxIndex.invalidate(); }
    // A box moved or was resized: its place in the copy is brought up to date.
    void boxIndexMoved(object *box) { boxIndex.moved(reinterpret_cast<const t_jbox *>(box)); }
    const juce::Array<SelectableComponent *> &getPatchlineComponents() const { return patchlineComponents; }
    // The cord views' packed bounds, likewise; a cord view drops it as it moves or is resized.
    const CordViewIndex &getCordViewIndex();
    void cordViewIndexChanged() override { cordViewIndex.invalidate(); }

    // Sizes the canvas to hold the origin, the boxes, the area in view and the view's minimum span, and
    // moves the world offset so that the same canvas point stays at the top-left of the view. Unless
    // forced it waits while updates are held or components are animated.
    void doUpdateBounds(bool force, bool keepScrolledArea);
    // Asks for a doUpdateBounds(false, true) on the main thread, once however often asked.
    void requestBoundsUpdate();
    void setBoundsUpdatesHeld(bool held) { boundsUpdatesHeld = held; }
    bool getBoundsUpdatePending() const { return boundsUpdatePending; }
    // Scrolls so that the canvas point lies at the top-left of the visible area, at once or animated.
    void scrollViewportTo(t_pt canvasPoint, bool animate);
    // Scrolls as little as shows the canvas rectangle; one larger than the view shows the edge it came
    // from.
    void scrollViewportToShow(t_rect canvasRect, bool animate);
    // Shows the selected boxes with 20 units around them; nothing while the view maps parameters.
    void scrollSelectedObjectsIntoView(bool animate);

    // Conversions between the screen, components under this one and the canvas.
    void screenToCanvas(int x, int y, double &cx, double &cy) const override;
    void canvasToScreen(double cx, double cy, int &x, int &y) const override;
    t_pt componentPositionToCanvas(juce::Component *c, juce::Point<float> p) const override;
    // Moves a canvas point onto the nearest whole pixel at the current zoom.
    void quantizeCanvasPositionForCurrentZoomFactor(double &x, double &y) const;

    // The patcher's background in the locked or editing look, made opaque when the window holding the
    // view is opaque and, with asShown, only while this is the view its frame shows.
    juce::Colour backgroundColour(bool locked, bool asShown) const;
    // The rubber band the canvas paints over its views while a selecting drag runs (content pixels).
    void setRubberBand(bool active, juce::Rectangle<int> rect);
    bool getRubberBandActive() const { return rubberBandActive; }
    juce::Rectangle<int> getDragRect() const { return dragRect; }
    // Whether boxes are being moved or sized, while which their views draw no selection outline.
    void setMovingBoxes(bool moving) { movingBoxes = moving; }
    void setSizingBoxes(bool sizing) { sizingBoxes = sizing; }
    bool getMovingBoxes() const override { return movingBoxes; }
    bool getMovingOrSizingBoxes() const override { return movingBoxes || sizingBoxes; }
    // Whether a drag hovers over the view, which the canvas then outlines.
    void setDragActive(bool active);
    bool getDragActive() const { return dragActive; }

    // The cord-end handle the mouse last entered, which a press on it drags; it stays while a drag runs
    // even when its cord is deselected.
    void setDraggedHandle(juce::Component *handle) override { draggedHandle = handle; }
    juce::Component *getDraggedHandle() const override { return draggedHandle.getComponent(); }
    // The box or cord view the mouse was last reported near; null when none.
    juce::Component *getMouseNearComponent() const override { return mouseNearComponent.getComponent(); }

    // Mouse gestures on the canvas outside any box view: a press on empty canvas, the rubber band, panning
    // and scrolling while dragging, sizing the open rectangle, and the new-object box of a double click.
    // A gesture runs from the press to the release of one mouse source; the others are ignored meanwhile.
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;
    // Over empty canvas and cords: pending cords follow the mouse, and a cord under it is reported as
    // what the mouse is near.
    void mouseMove(const juce::MouseEvent &e) override;
    // A double click is taken at its second release.
    void mouseDoubleClick(const juce::MouseEvent &) override {}
    // Marks the start of a press of e's source on the component pressed (none for null).
    void beginMouseDown(const juce::MouseEvent &e, juce::Component *pressed);
    // Selects the boxes (and, with patchlines, the cords) that qualify in the view and lie in rect, or all
    // of them for none; with toggle those in rect flip against the selection when the drag began.
    void selectWithin(bool boxes, bool patchlines, const juce::Rectangle<int> *rect, bool toggle);
    // Pans with the pointer (Command and Shift held at the press).
    void handleDragScroll(const juce::MouseEvent &e);
    // Scrolls one step towards a viewport edge the pointer passed, at most every 15 ms, keeping drag
    // events coming while the pointer rests outside.
    void handleDragAutoScroll(const juce::MouseEvent &e);
    // Whether e lies on the right (width) or bottom (height) border of the open rectangle, and whether
    // the width is the patcher's "devicewidth"; the flags come in cleared.
    bool canSizeOpenRect(const juce::MouseEvent &e, bool &width, bool &height, bool &deviceWidth);
    // Opens the new-object box at the event (snapped to the grid when the view snaps).
    void showObjectPalette(const juce::MouseEvent &e);
    // The rubber band from a fractional press position to an integer pointer position, content pixels.
    static juce::Rectangle<int> rubberBandRect(juce::Point<float> press, juce::Point<int> at);
    // How far one auto-scroll step moves the view along an axis for a pointer at position when the
    // visible span ends at limit: 0 inside, else 6 to 15 pixels towards the side the pointer left.
    static int autoScrollStep(int position, int limit);
    // The mouse over box views, which each box view passes here first: the answer says whether its
    // object gets the event. In a locked view, and for boxes used in place or acting locked, the object
    // does; otherwise the press edits: it connects from an inlet or outlet, selects, or presses a cord
    // lying over the box.
    using juce::Component::mouseDown;
    using juce::Component::mouseDrag;
    using juce::Component::mouseEnter;
    using juce::Component::mouseMove;
    using juce::Component::mouseUp;
    using juce::Component::mouseExit;
    bool mouseEnter(const juce::MouseEvent &e, BoxComponent *box) override;
    bool mouseMove(const juce::MouseEvent &e, BoxComponent *box) override;
    // In an unlocked view outside presentation, the circle button shows while the mouse rests over a
    // box's circle area (a box that wraps an object or is a drag target, not an object box being
    // typed into, no modifier key, at most one box selected); elsewhere it goes and Option shows the
    // box's parameter connection.
    void updateCircleButton(const juce::MouseEvent &e, BoxComponent *box, _HitTestResult part, object *o);
    bool mouseDown(const juce::MouseEvent &e, BoxComponent *box, _HitTestResult part, long index, bool fromBoxView,
                   bool wantsUnlockedInteraction) override;
    bool mouseDrag(const juce::MouseEvent &e, BoxComponent *box) override;
    // In an unlocked view a double click on a grouped box singles it out of its group; it reaches the
    // object in a locked view, on the box used in place, and with Command or a box that locks
    // automatically and wants double clicks.
    bool mouseDoubleClick(const juce::MouseEvent &e, BoxComponent *box) override;
    // Whether a box's object may take the wheel over it: only in a locked view.
    bool mouseWheelMoveOverBox(const juce::MouseEvent &e, const juce::MouseWheelDetails &wheel,
                               BoxComponent *box) const override;
    // The part of the box under a canvas point, and the inlet, outlet or handle there, for the
    // application's modifier mask (Option widens a selected box's frame).
    _HitTestResult hitTestBox(BoxComponent *box, t_pt canvasPoint, long modifiers, long *index) override;
    // The box view used in place: an unlocked interaction began on it, and its presses go to its object
    // until the canvas is pressed or the box loses the focus. Changing it repaints the old and new one.
    BoxComponent *getCurrentUseBox() const override;
    void setCurrentUseBox(BoxComponent *box) override;
    bool mouseUp(const juce::MouseEvent &e, BoxComponent *box) override;
    bool mouseExit(const juce::MouseEvent &e, BoxComponent *box) override;

    // Moving and sizing boxes. A move or a sizing is one transaction of the controller (or joins the
    // one the gesture opened), and each step one bulk update of the patcher. The moved views keep their
    // rectangle at the start under the properties PROP_START_X and the others until the gesture ends.
    void beginMoveSelectedBoxes(bool byMouse);
    // Starts moving the boxes; a move already running is only ended.
    void beginMoveBoxes(long count, atom *boxes, const char *name, bool byMouse) override;
    // Places every moved box at its start plus (dx, dy) canvas units; Shift drops a small second axis.
    void moveBoxes(double dx, double dy) override;
    void endMoveBoxes(bool cancel) override;
    void beginSizeSelectedBoxes(bool byMouse, SizingMode mode);
    // Starts sizing the boxes by the handle; a sizing already running is finished first.
    void beginSizeBoxes(long count, atom *boxes, bool byMouse, SizingMode mode);
    // Sizes every sized box from its start rectangle by the handle moved (dx, dy) canvas units.
    void sizeBoxes(double dx, double dy);
    // Ends a sizing that runs and commits it, or rolls it back when cancel.
    void endSizeBoxes(bool cancel = false);
    // Locking the view or showing presentation rolls back a move or sizing that runs.
    void cancelMoveAndSize();
    // Records every moved or sized box with the controller and closes the transaction (rolled back
    // when cancel).
    void finishMoveOrSizeObjects(bool cancel);
    SizingMode getSizingHandle() const override { return sizingHandle; }
    // The box views being moved or sized, in the order the gesture took them.
    const std::vector<juce::Component::SafePointer<BoxComponent>> &getMovedBoxViews() const override
    {
        return movedBoxViews;
    }
    // The sizing of the window rectangle that runs: which sides, whether the width is the device width,
    // and the rectangle at the press.
    bool getSizingOpenRectWidth() const override { return sizingOpenRectWidth; }
    bool getSizingOpenRectHeight() const override { return sizingOpenRectHeight; }
    bool getSizingDeviceWidth() const override { return sizingDeviceWidth; }
    const t_rect &getOpenRectAtPress() const override { return openRectAtPress; }
    // A rectangle's corners moved onto whole pixels at the zoom, and onto whole units with integers (the
    // patcher's "integercoordinates").
    void quantizeRect(t_rect &r, bool integers) const override;
    bool integerCoordinates() const override;
    // Deletes the selected boxes and cords; Shift with one box that cords pass through first joins its
    // sources to its destinations.
    void deleteSelection();
    // A box in a group selects its whole group, or only itself once a member of it is singled out; into
    // collects the views instead of the selection. False for a box in no group.
    bool handleBoxGroup(BoxComponent *box, juce::Array<SelectableComponent *> *into);
    BoxComponent *getGroupIndividualSelection() const override;
    void setGroupIndividualSelection(BoxComponent *box);
    void addBoxesToSelection(long count, atom *boxes);
    // Drag-over badges of the moved or sized boxes and of the boxes they lie over, brought up to date at
    // each step and all removed at the end (final).
    void updateDragoverFeedback(bool final);
    void addDragoverFeedbackBadge(BoxComponent *box, object *other);
    void removeDragoverFeedbackBadge(object *box);
    // Told by the selections of each change, with "box" or "patchline".
    void notifySelectionChanged(symbol *kind) override;
    // The sizing handles of selected box views, owned here: made and freed as a box view's selection
    // changes, by the view's mode and the box's growth; none for a grouped box that is not singled out.
    // The handles are listed box by box in selection order, each box's in the order they were made.
    void createBoxSizingComponent(BoxComponent *box, SizingMode actionMode, SizingMode positionMode,
                                  const BoxSizingFrame &frame);
    void freeBoxSizingComponentsForBoxComponent(BoxComponent *box);
    // Frees the handles of many box views at once, as a selection that changes whole does.
    void freeBoxSizingComponentsFor(const juce::Array<SelectableComponent *> &boxes) override;
    // A selected box view out of sight gets its handles only when the view area or the box view moves
    // it into sight: handles nobody can see or reach are what selecting many boxes costs most. One in
    // sight gets them at the next paint of their layer, so that a selection replaced before anything is
    // shown, as a paste replaces it, makes and frees none.
    void updateBoxSizingComponents(SelectableComponent *c) override;
    // The handles waiting for that paint are made first.
    std::vector<BoxSizingComponent *> getBoxSizingComponents();
    // Makes the handles of the box views waiting for their layer's paint (the layer calls it as it paints).
    void makeSizingHandlesAwaitingPaint();
    // Told by the viewport when the part of the canvas it shows changes.
    void viewAreaChanged();

    // Snapping of dragged items and moved boxes under the held keys and the view's "gridsnap" and
    // "snaptoobjects": Option inverts them (unless it duplicates), Command turns them off, or on for
    // boxes when both are off.
    void getEffectiveSnapSettings(bool &snapToGrid, bool &snapToObjects) override;
    // The boxes in view that meet the vertical (or horizontal) line at that canvas coordinate, or come
    // within the tolerance of it: those whose edges or middle could snap to it.
    std::vector<atom> boxesAlongLine(bool vertical, double at, double tolerance) override;
    void setDuplicateOptionHeld(bool held) { duplicateOptionHeld = held; }
    // The drop target: items dragged over an unlocked view snap to the grid or to box edges, with
    // guides, and arrive in canvas units.
    object *getDragReceiver() override;
    object *getDragReference() override;
    void itemDragExit(const SourceDetails &details) override;
    void itemDropped(const SourceDetails &details) override;
    void filesDropped(const juce::StringArray &files, int x, int y) override;
    // Moves position (this component's pixels) to where the dragged item snaps; unchanged for colours
    // and in a locked view.
    void itemSnapDragPosition(const SourceDetails &details, juce::Point<int> &position) override;
    // The canvas point, truncated, at which an item dragged with the pointer at offset within its image
    // lands; snapped receives the snapped image corner in this component's pixels.
    juce::Point<int> dropPositionOnCanvas(const SourceDetails &details, juce::Point<int> offset,
                                          juce::Point<int> *snapped = nullptr);
    juce::Component *getAlignmentGuide(int which) const;

    // A pinch step: zooms by scale from the last step's unsnapped factor (from the view's own after a
    // second's pause), snapping to the nearest 50 % just above it, about the pointer.
    void mouseMagnify(const juce::MouseEvent &e, float scale) override;

    // Pending cords: cords of the model with one loose end that follows the mouse while a connection is
    // drawn. The free ends move to the content pixel p and the inlet (outlet) they would reach lights.
    void updatePendingLinesEndpoint(juce::Point<float> p);
    // Adds a corner at the content pixel p to the cord's loose end (segmented cords).
    void insertPendingLineEndpoint(_jpatchline *line, juce::Point<float> p);
    // Chooses the inlet (or outlet) the pending cords would reach from the canvas point (x, y), with a
    // prediction from the recent movement, and reports it as what the mouse is near.
    void updateHighlightedInletOrOutlet(double x, double y);
    // Tells the listeners, last first, what the mouse stopped and started being near; the same values
    // again tell nothing.
    void updateMouseNearParameters(_HitTestResult part, juce::Component *c, long index);
    // The cord view under the mouse (the dragged handle's cord first), with the segment hit; null when
    // none.
    PatchlineComponent *getPatchLineForMouseEvent(const juce::MouseEvent &e, int *segment);
    // The side of the square around the mouse that finds cords: 3.5 units at the zoom, at least 2
    // pixels, else 1.
    static int cordProbeSize(double zoom);
    // Remembers a canvas point of the pointer, newest first, keeping the last ten.
    void addMousePositionToHistory(juce::Point<float> contentPosition);

    // Connecting: a new pending cord from outlet (or inlet) index of the box; null when none could be
    // made. Finishing completes the pending cords on the inlet or outlet the mouse is near, as one
    // transaction, or drops them; with Shift a new one starts from the same end. Abandoning drops them,
    // fading for 125 ms (2000 ms with Shift held), at once when asked.
    _jpatchline *startConnecting(object *box, long index, bool fromOutlet);
    void finishPendingLine(const juce::MouseEvent &e);
    void abandonPendingLine(bool immediately);
    // A press on a cord: Command removes the corner before the segment; Shift adds it to the selection;
    // else it is selected alone and a middle segment starts being dragged.
    void handleClickOnPatchline(const juce::MouseEvent &e, PatchlineComponent *cord, int segment);
    // One drag step of the pressed middle segment.
    void handleDragPatchline(const juce::MouseEvent &e);
    // The first drag step of a cord-end handle: the selected cords ending where the handle lies become
    // pending cords from their other ends (moved, or copied with Option), one transaction.
    void handleDragConnection(const juce::MouseEvent &e);
    // The hovered look of the cords named by the atoms.
    void setHilitedLines(long count, atom *cords, bool on);
    // Lights the cords at one inlet or outlet of a box; index -1 only clears the last ones lit.
    void hiliteConnectedLines(BoxComponent *box, int index, bool outlets) override;
    // Dropping a dragged box into a cord: on each move step of a Shift-drag of one unconnected box, the
    // cord under its inlet 0 that could run through it lights; at the release the box goes into it, in
    // the cord's colour, the cord's corners split at the segment hit.
    void handleDragBoxOverLineHitTest();
    void clearDragBoxOverLineState();
    void handleDragBoxOverLineMouseUp();
    PatchlineComponent *getBoxOverLine() const { return boxOverLine; }
    // The pending cords, in the order they were made.
    const std::vector<PendingLine> &getPendingLines() const override { return pendingLines; }
    bool getPendingLineFromOutlet() const { return pendingLineFromOutlet; }
    bool getSegmentedPatchlines() const { return segmentedPatchlines; }
    bool getContinueConnecting() const { return continueConnecting; }
    // A handle drag that re-connects the pending cords: their free ends fan out by their reconnect
    // offsets from the dragged one's, reconnectIndex, at the target's inlet spacing.
    void setReconnect(object *box, long index, bool moves);
    void setReconnectOffset(size_t pending, long offset) { pendingLines.at(pending).reconnectOffset = offset; }
    _HitTestResult getMouseNearPart() const override { return mouseNearPart; }
    long getMouseNearIndex() const override { return mouseNearIndex; }
    PatchlineComponent *getDraggedSegmentLine() const { return draggedSegmentLine; }

    // Observers of the gestures, owned here; told last added first. The component makes its own six
    // first: assistance, sizing, signal probe, cord hover, inlet and outlet hover, event probe.
    void addListener(std::unique_ptr<PatcherComponentListener> listener);
    void addOwnListeners();
    const std::vector<std::unique_ptr<PatcherComponentListener>> &getListeners() const { return listeners; }
    // The first listener of that class; null when none.
    template <typename L>
    L *findListener() const
    {
        for (const auto &l : listeners)
            if (auto *found = dynamic_cast<L *>(l.get()))
                return found;
        return nullptr;
    }
    template <typename F>
    void tellListeners(F &&tell)
    {
        for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
            tell(**it);
    }

    bool getMouseIsDown() const { return mouseIsDown; }
    int getPressMode() const { return gesture.mode; }
    bool getContextClickLatch() const { return contextClickLatch; }

    // The keys the canvas forwards: the canvas's own commands in an unlocked view, the view's key
    // delegate otherwise or when they leave the key; every press reported once to the key objects.
    // Answers whether the key was used.
    bool keyPressedFromContentComponent(const juce::KeyPress &key) override;
    // Reports the release of each key held that is no longer down, to the key objects and the key
    // delegate; always false.
    bool keyStateChangedFromContentComponent(bool isKeyDown);

    bool getLocked() const override;
    bool getPresentation() const override;
    // Both, as the rules of which boxes a view hides take them.
    jbox_viewmodes getViewModes() const { return {getLocked(), getPresentation()}; }
    // Whether a view in those modes shows the cord: never in presentation, a hidden one not while locked.
    static bool cordShownIn(object *line, jbox_viewmodes modes);
    // Whether a box view acts as in a locked view while unselected: the view's "autolockunselected",
    // except for boxes that ignore clicks or answer "noautolockunselected"; without a box, the setting.
    bool getAutoLockUnselected(BoxComponent *box) const override;
    // Whether a box view acts as in a locked view, so that the focus, the keys and the mouse over it go
    // to its object: in a locked view or one with "unlockedinteraction" set, else only for an unselected
    // box that locks automatically.
    bool boxActsLocked(BoxComponent *box) const override;
    // The same for keys, which no box gets while the view maps parameters.
    bool boxTakesKeys(BoxComponent *box) const override;
    // Sends a key message to the object with the view, the key code, the modifier mask and the
    // character, between the view's "keymessage_begin" and "keymessage_end" notices; a "key" the object
    // leaves (answers 0) goes to the patcher's "uistory" object when it has one. False when the object
    // has no such method, else whether the answer was non-zero.
    bool sendKeyMessageToObject(object *obj, const juce::KeyPress &key, symbol *message) const override;

    // The box view whose text is being edited, one for a window: a patcher component inside a box
    // keeps its edit box on the outermost patcher component. Setting it redraws the frame of the box
    // that was edited before and tells the view's listeners that its "editbox" changed.
    BoxComponent *getCurrentEditBox() const override;
    void setCurrentEditBox(BoxComponent *box) override;
    // Deselects everything and opens the box's view for editing, with text put in when given; nothing
    // when the box has no view here.
    void beginEditBox(object *box, const char *text);
    // Ends the edit of the current edit box; the view of the box it left (perhaps made again), or null.
    BoxComponent *endEditBox();

    // The edit menu's operations (none while the view maps parameters): the box being typed into takes
    // them first, then the box holding the keyboard focus ("bcut", "bcopy", "bpaste", "bclear"), then
    // the selection through the patcher's controller. Paste goes at the last mouse position when asked,
    // else where the controller puts pastes.
    void menu_cut();
    void menu_copy(bool compressed);
    void menu_paste(bool atMouse);
    void menu_clear();
    // Duplicates the selected boxes; a duplicate repeats the displacement between the previous copy and
    // where that copy now lies.
    void menu_dup();
    // The selected boxes' reference pages, else the page of the typed text, else the last page shown.
    void menu_reference();
    // The view lists, for the first selected box, its prototypes, transforms, general help or context
    // items into the command's menu.
    void menu_listprototypes(t_jmenu *menu, t_jcommand *command);
    void menu_listtransforms(t_jmenu *menu, t_jcommand *command);
    void menu_listgeneralhelp(t_jmenu *menu, t_jcommand *command);
    void menu_listboxcontextitems(t_jmenu *menu, t_jcommand *command);
    // Counts what the selection holds (cords first, then boxes).
    void menu_selectioninfo(_pvselinfo *info);
    // The colour of the first selected cord, else of the first selected box; false with neither.
    bool getColorOfSelection(t_jrgba *colour);
    // The frame that scales the selected boxes (mode 0) or only their spacing (mode 1): asked for again
    // in its own mode it goes; otherwise one in that mode takes the place of any other, over the
    // selection as the view allows it, when a box is selected.
    void handle_scale_menu(int mode);
    bool isScaleActive() const;
    bool isScaleSpaceActive() const;
    // A new theme: the assistance and selection colours are read again and the view hears
    // "updatelookandfeel".
    void lookAndFeelChanged() override;
    // The host's colours changed: the freeze veil takes the host's freeze colour again and the look
    // and feel is read again.
    void colorsChanged();
    // The veil over a view the host froze: the host's freeze colour at alpha 100/255.
    static juce::Colour freezeColour();
    // The box view that holds the keyboard focus for the menus: one of this component's, and in an
    // unlocked view only when its object keeps the focus there ("unlockedinteraction_continuousfocus").
    BoxComponent *getMenuFocusedBox() const;

    // The box that has the learning focus of parameter mapping, which with reveal the view is asked to
    // show.
    void setLearningFocusBox(BoxComponent *box, bool reveal);
    BoxComponent *getLearningFocusBox() const;
    // Whether the box's parameter is mapped in that kind of mapping.
    bool isBoxMapped(BoxComponent *box, symbol *kind) const;
    // Mapping mode turned on or off: on, the first selected parameter box takes the learning focus
    // and the selection empties; off, the learning focus goes.
    void patcherviewnotify_mappingenabled(bool enabled, symbol *kind, t_jrgba *colour);
    // The view's lock changed: the canvas takes the keyboard focus its window holds, a box's text edit
    // ends, pending cords go, the mouse is near nothing, and the content follows the mode.
    void patcherviewnotify_internal(bool animate, bool fade);
    // The viewport's scroll bars (and scrolling by dragging a touch) follow the view's "enablehscroll"
    // and "enablevscroll" while it is locked; unlocked, both are on.
    void patcherviewnotify_enablescrollbars();

    // Highlights. A tinge flashes over rect (canvas units), in the hilite or the object colour, after
    // scrolling it into view when asked; a timed one goes by itself (null is answered), a kept one stays
    // until fadeTingeAndDelete (ms below 0: at once).
    TingeComponent *tinge(const t_rect &rect, bool hilite, bool scroll, bool scrollAnimated, bool keep);
    // A tinge over a part of the box: the whole box (parts 1 and 7) or one inlet (2) or outlet (3).
    void structuredTinge(_HitTestResult part, object *box, long index);
    void fadeTingeAndDelete(void *tinge, long ms);
    // Called by a timed tinge that has faded out.
    void deleteTinge(TingeComponent *tinge);
    const std::vector<std::unique_ptr<TingeComponent>> &getTinges() const { return tingeComponents; }
    // The pulsing mark where a palette's object will go, replacing the one before; hideTarget removes it.
    void showTarget(int x, int y);
    void hideTarget();
    PaletteTargetComponent *getPaletteTarget() const { return paletteTarget.get(); }
    // The circle button over the box view under the mouse, at most one: shown for a box (replacing the
    // one of another box), deleted by moves over the canvas, editing presses, mode changes, Escape and
    // the menu it opens.
    void showInspectorButtonFor(BoxComponent *box);
    void freeInspectorButtonIfSafe() override;
    InspectorButtonComponent *getInspectorButton() const;
    // Pops up the box's action menu from the middle of the view's left edge; the button goes with it.
    void showCircleMenuFor(BoxComponent *box) override;
    // The button over a cord that deletes it, with its top-left at the canvas point; at most one.
    void showPatchlineDeleter(PatchlineComponent *cord, int x, int y);
    void deletePatchlineDeleter();
    PatchlineDeleterComponent *getPatchlineDeleter() const;

    // Shows the canvas point (-x, -y) at the top-left of the viewport, letting the view go beyond the
    // canvas there.
    void updateOffset(double x, double y);
    // Hidden or taken off the screen: the mouse is near nothing any more and the box views drop their
    // cached images.
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    // The patcher a canvas component shows; null for any other component.
    static object *patcherFromContentComponent(juce::Component *c);

    object *getPatcher() const override { return patcher; }
    object *getPatcherView() const override { return patcherView; }
    ZoomController *getZoomController() const override { return zoomController.get(); }
    PatcherViewport *getViewport() const { return viewport.get(); }
    SelectedComponentSet &getSelectedBoxes() override { return selectedBoxes; }
    SelectedComponentSet &getSelectedPatchlines() override { return selectedPatchlines; }
    juce::Component *getContentComponent() const override { return contentComponent.get(); }
    juce::Component *getHideWhenDraggingLayer() const override { return hideWhenDraggingLayer.get(); }
    juce::Component *getToolsLayer() const override { return toolsLayer.get(); }
    juce::Component *getPatchingToolsLayer() const override { return patchingToolsLayer.get(); }
    juce::Component *getBackgroundBoxLayer() const { return backgroundBoxLayer.get(); }
    juce::Component *getForegroundBoxLayer() const { return foregroundBoxLayer.get(); }
    juce::Component *getPatchlineLayer() const { return patchlineLayer.get(); }
    PatcherComponentDisableScreen *getDisableScreen() const { return disableScreen.get(); }
    PatcherComponentDisableScreen *getFreezeScreen() const { return freezeScreen.get(); }

private:
    // What a canvas command did with a key: used or not, and whether the press is still reported.
    enum class KeyOutcome { used, unused, usedUnreported, unusedUnreported };
    KeyOutcome canvasCommand(const juce::KeyPress &key);
    // Command-arrow: the next box that way (the patcher's first without a selection) alone selected.
    bool selectNextBox(long direction);
    // Option-arrow: from one box to its first cord in or out, from one cord to its ends or along the
    // cords beside it; false when neither one box nor one cord is selected.
    bool walkCords(const juce::KeyPress &key);
    // Mapping mode's Tab: the learning focus goes to the next parameter box (the previous one), in
    // reading order, round the ends; to the first (the last) when none has it.
    void moveLearningFocus(bool backwards);
    // One undoable move of the selected boxes by a unit or the grid step.
    void moveSelectionByArrow(const juce::KeyPress &key);
    // A one-letter key command of the global object's table: the view's method it names runs at the
    // mouse and its instructions show in the clue bar; false when the key has none, when it is disabled
    // for the patcher's class namespace, or when it names a method that is no key command (refused).
    bool runKeyCommand(const juce::KeyPress &key);
    // The patcher's class namespace, "box" when it names none.
    symbol *classNamespace() const;
    // Whether a key of that code is held, so that this press repeats it.
    static bool isHeld(const juce::KeyPress &key);
    // Reports a press to the key objects unless it repeats a held key or a patcher component holds this
    // one.
    void reportKeyDown(const juce::KeyPress &key);

    static void deleteViews(juce::Array<SelectableComponent *> &views, std::initializer_list<juce::Component *> layers);
    int fadeTime(bool animate, bool fade) const;
    // Shows the box and cord views the mode shows, and lets a locked view's boxes that ignore clicks
    // pass them on.
    void updateViewsForMode(bool locked, bool presentation, int ms);
    // A box or cord view that goes fades out when it was painted before, outside a workspace restore;
    // the toolkit's animator fades an image of it, so the view itself can go at once.
    void fadeOutOrHide(SelectableComponent &view) const;
    // Whether the box would show, inside this view, a patcher that this view or one around it shows.
    bool showsEnclosingPatcher(object *box) const;
    // A pending bounds update runs once the toolkit's animator has nothing left to animate.
    void changeListenerCallback(juce::ChangeBroadcaster *source) override;
    // Keeps the view position inside the canvas, when the viewport does.
    void clampViewPosition();
    // The content pixel of a canvas point, rounded.
    juce::Point<int> contentPosition(double x, double y) const;
    // The canvas point of a content pixel.
    t_pt contentToCanvas(juce::Point<float> p) const;
    // The end of every press: the pressed component dropped, no press in progress, and a bounds update
    // that waited for it carried out.
    void endMouseDown();
    bool sameSource(const juce::MouseEvent &e) const;
    void repaintDragRect();
    // One drag step of the rubber band and of the open rectangle's sizing.
    void dragRubberBand(const juce::MouseEvent &e);
    void dragOpenRect(const juce::MouseEvent &e);
    void beginSizingOpenRect(bool width, bool height, bool device);
    void pressWithPendingLines(const juce::MouseEvent &e);
    // The common end of an editing press on a box: the mouse history starts there and the view hears
    // "startdrag"; false.
    bool endBoxPress(const juce::MouseEvent &e);
    bool armsEditOnRelease(const juce::MouseEvent &e, BoxComponent *box, bool wasSelected, bool fromBoxView);
    bool pressGoesToObject(const juce::MouseEvent &e, BoxComponent *box, _HitTestResult part,
                           bool wantsUnlockedInteraction);
    bool pressGoesToAutoLockedContent(const juce::MouseEvent &e, BoxComponent *box, _HitTestResult part);
    void clickActionAtRelease(const juce::MouseEvent &e, BoxComponent *box);

    object *patcher;
    object *patcherView;
    const char &viewLocked;
    const char &viewPresentation;
    bool patchlinesVisibleUnlocked = true;
    bool patchlinesBehindBoxesUnlocked = false;
    std::unique_ptr<ZoomController> zoomController;
    std::unique_ptr<PatcherViewport> viewport;
    std::unique_ptr<PatcherContentComponent> contentComponent;
    std::unique_ptr<juce::Component> backgroundBoxLayer, foregroundBoxLayer, patchlineLayer, hideWhenDraggingLayer,
        toolsLayer, patchingToolsLayer;
    // Hashed by address, so that finding the view of a box stays as quick in a patcher of many boxes.
    ViewTable boxComponentTable;
    ViewTable patchlineComponentTable;
    juce::Array<SelectableComponent *> boxComponents;
    juce::Array<SelectableComponent *> patchlineComponents;
    BoxIndex boxIndex;
    CordViewIndex cordViewIndex;
    // The box and cord views selected when the current or last rubber band began; a view leaves it as it
    // goes.
    std::unordered_set<const SelectableComponent *> selectedAtDragStart;
    SelectedComponentSet selectedBoxes, selectedPatchlines;
    sysqelem *boundsQelem = nullptr;
    bool boundsUpdatesHeld = false;
    // While a new view is filled in the patcher's order and every box view so far was made by that fill,
    // no later box has a view yet.
    bool fillingInOrder = false;
    // Set while a new view makes its cord views: the visibility update that follows places them all.
    bool cordsPlacedLater = false;
    bool boundsUpdatePending = false;
    bool movingBoxes = false;
    bool sizingBoxes = false;
    bool rubberBandActive = false;
    juce::Rectangle<int> dragRect;
    // The gesture state shared by the canvas handlers; only the gesture's previous mode and contextClickLatch
    // outlive a gesture.
    bool mouseIsDown = false;
    int mouseSourceType = 0, mouseSourceIndex = -1;
    juce::Component::SafePointer<juce::Component> mouseDownComponent;
    BoxGesture gesture;
    juce::Point<float> pressPosition, lastMousePosition;
    bool inCanvasDrag = false;
    bool transactionOpen = false;
    bool sizingOpenRectWidth = false, sizingOpenRectHeight = false, sizingDeviceWidth = false;
    t_rect openRectAtPress{};
    bool contextClickLatch = false;
    bool dragScrollActive = false;
    juce::Point<int> dragScrollAccumulated;
    double lastAutoScrollTime = 0;
    bool dragActive = false;
    bool takingSnapshot = false;
    juce::Component::SafePointer<juce::Component> draggedHandle;
    juce::Component::SafePointer<juce::Component> mouseNearComponent;
    _HitTestResult mouseNearPart{};
    long mouseNearIndex = 0;
    bool pendingLineHandled = false;
    juce::Component::SafePointer<juce::Component> mouseOverBox;
    std::vector<PendingLine> pendingLines;
    bool pendingLineFromOutlet = false, segmentedPatchlines = false, continueConnecting = false;
    bool reconnectStarted = false, reconnectMoves = false;
    object *reconnectBox = nullptr;
    long reconnectIndex = -1;
    double groupSpacing = 0;
    // Canvas points of the pointer during a connection, newest first.
    std::vector<juce::Point<float>> mouseHistory;
    PatchlineComponent *draggedSegmentLine = nullptr;
    int draggedSegmentIndex = 0;
    bool firstSegmentMove = false;
    std::vector<atom> highlightedLines;
    PatchlineComponent *boxOverLine = nullptr;
    long boxOverLineSegment = 0;
    std::vector<std::unique_ptr<PatcherComponentListener>> listeners;
    // The boxes that answer "testdragoverfeedback", found at a gesture's first step.
    std::vector<object *> dragoverCandidates;
    bool dragoverCandidatesKnown = false;
    // Moving, sizing, snapping and pinching.
    symbol *rectKind() const;
    void rememberStartRects(long count, atom *boxes);
    void hideDraggingLayer(bool hide);
    // Cords between moved boxes keep their corners where the boxes went.
    void findCordsWithCorners();
    void moveCornersWithBoxes(BoxComponent *first, const t_rect &before);
    std::vector<atom> cordsWithCorners;
    void setSizedRect(BoxComponent *view, symbol *kind, t_rect &r, bool scaleFont, bool &fontScaled);
    // A drag step of the pressed box: at the first, Option duplicates the selection or Shift extracts the
    // box; then the selection moves.
    void dragSelectedBoxes(BoxComponent *box, double dx, double dy);
    // Guide 0 (across) or 1 (down) from the box's edge to the canvas point c.
    void addAlignmentGuide(int which, object *box, t_pt c);
    // Snaps one coordinate of c to that kind of edge of the nearest box in view within the snap distance;
    // the box, or null.
    _jbox *snapToEdges(long edge, t_pt &c);
    void freeSizingHandlesOf(const juce::Component *box);
    // By box view, so that freeing a box's handles reads only its own, whatever the selection's size.
    std::unordered_map<const juce::Component *, std::vector<std::unique_ptr<juce::Component>>> boxSizingComponents;
    // The selected box views waiting out of sight for their handles, followed as they move (made on first
    // need; its class is the sizing handles' own).
    std::unique_ptr<juce::ComponentListener> handleSight;
    bool inSightForHandles(const BoxComponent &box) const;
    void makeBoxSizingComponents(BoxComponent *box);
    // The selected box views in sight whose handles wait for the next paint, in the order they were
    // selected; an entry counts only while its box view is in the set (freeing its handles takes it out).
    std::vector<BoxComponent *> handlesAwaitingPaint;
    std::unordered_set<const juce::Component *> awaitingPaint;
    bool draggingLayerHidden = false;
    bool firstMoveStep = false, duplicateOptionHeld = false;
    SizingMode sizingHandle = SizeNone;
    std::vector<juce::Component::SafePointer<BoxComponent>> movedBoxViews;
    // How each box being sized may grow (nogrow, growy, growboth) and its start rectangle, read once when
    // the sizing begins, in the order of movedBoxViews; and whether its font was scaled since.
    struct Growth {
        bool none, y, both;
        t_rect start;
        bool fontScaled;
    };
    std::vector<Growth> sizedGrowth;
    // The rectangle the start properties were read from: the view's own when the gesture began, which
    // stays the gesture's even when the view turns to presentation before it ends.
    symbol *startRectKind = nullptr;
    // While duplicated boxes move, both their rectangles move: where the one that is not the view's own
    // started (the start properties hold the view's own).
    std::unordered_map<const juce::Component *, t_pt> otherRectStarts;
    juce::Component::SafePointer<BoxComponent> groupIndividualSelection;
    juce::Component::SafePointer<BoxComponent> currentUseBox;
    std::unique_ptr<juce::Component> alignmentGuides[2];
    double lastMagnifyZoom = 0, lastMagnifyTime = 0;
    std::unique_ptr<PatcherComponentDisableScreen> disableScreen, freezeScreen;
    PatcherComponent &outermost();
    const PatcherComponent &outermost() const;
    juce::Component::SafePointer<BoxComponent> currentEditBox, learningFocusBox;
    // The tinges shown, kept and timed; a timed one asks to go once it has faded.
    std::vector<std::unique_ptr<TingeComponent>> tingeComponents;
    std::unique_ptr<PaletteTargetComponent> paletteTarget;
    // Kept as plain components, so that the canvas code here need not know their classes.
    std::unique_ptr<juce::Component> inspectorButton, patchlineDeleter;
    // The frame of the scale menu, when one is shown, and its mode.
    std::unique_ptr<juce::Component> scaleComponent;
    int scaleMode = -1;
    // The span of the boxes the last duplicate was made from; empty before the first.
    t_rect previousDuplicateSpan{};
};

}  // namespace vorl::views

extern "C" {

// The getter and setter of the preference "patcher_boxsnapmargin" in the views' settings: one long; the
// setter stores values at or below 0 as 0 and ignores a call without atoms.
long patchercomponent_getboxsnapmargin(object *x, void *attr, long *ac, atom **av);
long patchercomponent_setboxsnapmargin(object *x, void *attr, long ac, atom *av);
// The same for "patchingmarginpercent", which stores values below 0 as 0 and above 100 as 100.
long patchercomponent_getpatchingmarginpercent(object *x, void *attr, long *ac, atom **av);
long patchercomponent_setpatchingmarginpercent(object *x, void *attr, long ac, atom *av);
}  // extern "C"

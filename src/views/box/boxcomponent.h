// boxcomponent.h: the view of one box on a patcher canvas. It lies 7 canvas units outside the box on
// every side, so that the selection outline and hilited inlets have room, paints the box's background,
// the object's own painting, its outline and its inlets and outlets through the view's drawing context
// (in box coordinates, origin at the box's corner) and keeps the background and frame in cached layers,
// redrawn only when the drawing values change. A box with a text field shows it in a child component.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <vector>

#include "views/box/box_mouse_listener.h"
#include "views/glue/vorl_tooltip.h"
#include "views/canvas/selectable_component.h"
#include "views/textfield/textfield_owner.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {

class AutoCompletionComponent;
class MyBubbleMessageComponent;
class MyComponentMovementWatcher;
class ParamConnectionComponent;
class PendingOutletCallsComponent;
class TextfieldComponent;

// Who hears a patcher view's message about the box: its object when that has the method, else the box
// when its own class has it (a box that shows a patcher holds the patcher as its object); null for none.
object *boxViewMessageReceiver(object *box, symbol *message);

class BoxComponent : public SelectableComponent, public VorlTooltipClient, private TextfieldOwner {
public:
    // The margin around the box, in canvas units.
    static constexpr double kMargin = 7.0;
    // Set on every box view, so that code holding a plain component recognises one.
    static const juce::Identifier PROP_BOXCOMPONENT;
    // A view is cached in an image only while both sides are below this (an application setting).
    static int s_imageBufferLimit;
    // Above this zoom no view is cached in an image.
    static constexpr double kImageBufferZoomLimit = 4.0;

    BoxComponent(PatcherCanvas &owner, object *box);
    // Takes itself out of its patcher component's table of box views.
    ~BoxComponent() override;

    object *getObject() override { return box; }
    // The box as the patcher knows it: every box view stands for a box.
    t_jbox *getBox() const { return reinterpret_cast<t_jbox *>(box); }
    symbol *getType() override;
    // The box's rectangle for the view grown by the margin.
    t_rect getTargetBoundsCanvasRelative() const override;
    double getUnpaintedRim() const override;
    double getMargin() const { return kMargin; }

    PatcherCanvas &getPatcherComponent() const { return owner; }
    // Whether the box is shown in the view (not hidden while locked, and in presentation when the view
    // is).
    bool isVisibleInView() const;
    TextfieldComponent *getTextfield() const { return textfield.get(); }

    // The named drawing layer of the box in this view, made when missing; null when it cannot be.
    object *getLayer(symbol *name);
    // -1 when the box has no layers in the view, else the table's answer.
    long removeLayer(symbol *name);
    // 0, or -1 when there is no such layer.
    long invalidateLayer(symbol *name);
    void invalidateAllLayers();
    // Invalidates the frame and background layers, when the view has drawn either since they were last
    // invalidated: only this view draws them, and each view invalidates them as it goes, so until then
    // the patcher view holds none of them valid for the box.
    void invalidateFrame();

    // Caches the view in an image (from its second paint on) while it is small enough and the zoom at
    // most 4.
    void setBufferedToImage(bool wanted);
    bool getWantsImageBuffer() const { return wantsImageBuffer; }
    // Repaints the box outline shrunk by inset units (a negative inset reaches into the margin).
    void repaintCanvasInset(double inset);
    // The inlet (or outlet) drawn hilited; -1 for none.
    void setHilitedInletOutlet(int index, bool outlet);
    int getHilitedInlet() const { return hilitedInlet; }
    int getHilitedOutlet() const { return hilitedOutlet; }
    // The mouse over the box's edit frame (or Shift over the box) in an unlocked view.
    void setFrameHover(bool hover);
    bool getFrameHover() const { return frameHover; }
    // Set while the circle button that opens the box's action menu is shown over it; repaints, since a
    // box acting locked shows its selection frame meanwhile.
    void setInspectorButtonShown(bool shown);
    bool getInspectorButtonShown() const { return inspectorButtonShown; }

    // What the patcher component passes on of its box's changes: the view is placed again (after
    // its cached frame, for the presentation rectangle), its text field reads the box again or is placed
    // again, it takes the keyboard focus as the box's "canhilite" asks in a locked view, and it shows
    // as the view's presentation asks.
    void notify_rect();
    void notify_presentation_rect();
    void notify_textchanged();
    void notify_textmargins();
    void notify_canhilite(bool locked);
    void notify_locked(bool locked);
    void notify_presentation();
    // The text field, when there is one, takes clicks as its "editonclick" now asks.
    void notify_editonclick();
    // The badge of waiting calls follows the first outlet that has some; it goes when none has.
    void notify_pendingoutletcalls();
    PendingOutletCallsComponent *getPendingOutletCalls() const { return pendingOutletCallsComponent.get(); }
    void deletePendingOutletCalls();

    // A progress bar over the box that follows the caller's value (0 to 1), which must outlive it;
    // starting it again while it shows changes nothing.
    void startProgress(double *progress);
    void stopProgress();
    juce::ProgressBar *getProgressBar() const { return progressBar.get(); }
    // A component shown inside the box, within its margin: with transformed it follows the canvas zoom
    // through a transform, else it is sized in pixels. An unlocked view keeps clicks from it. Null takes
    // it away (without deleting it); the view deletes one still inside when it goes.
    void setContainedComponent(juce::Component *c, bool transformed);
    juce::Component *getContainedComponent() const { return containedComponent.getComponent(); }
    // Whether the view shows a patcher view inside the box instead of the box (then it never edits text).
    virtual bool doesDisplayPatcherView() const { return false; }
    // Lets go of the contained component without deleting it; a plain box view keeps it.
    virtual void forgetContainedComponent() {}
    // The box's annotation in the clue bar, under the name its object gives it or else the box's
    // description, or without an annotation the box's class (unless the view has an owner, which may
    // show annotations itself through "boxannotation"); clearAnnotation empties the bar.
    void showAnnotation();
    void clearAnnotation();
    bool getAnnotationShowing() const { return annotationShowing; }
    // In a locked view, a box with "valuepopup" on shows its object's value in a bubble below it, which
    // follows the value until the mouse leaves (hideValuePopup).
    void showValuePopup();
    void hideValuePopup();
    MyBubbleMessageComponent *getValuePopup() const { return valuePopup.get(); }
    // With show, the overlay of the parameter connection from this box, when the patcher's parameter
    // connector links it to a box; without, it goes.
    void visualizeParamConnect(bool show);
    ParamConnectionComponent *getParamConnection() const { return paramConnectionComponent.get(); }

    void paint(juce::Graphics &g, const juce::AffineTransform &transform) override;
    void paintOverChildren(juce::Graphics &g, const juce::AffineTransform &transform) override;
    // The border, the inlets and outlets and the presentation frame, in box coordinates.
    virtual void paintFrame(t_jgraphics *g, t_jboxdrawparams *params);

    void resized() override;
    // Places the contained component and the progress bar.
    void moved() override;
    void lookAndFeelChanged() override;

    // Editing the box's text in place. A box can be edited when it has a text field and its view is
    // locked, its field has "editwhenunlocked", or it is unselected and locks automatically.
    bool canEdit() const;
    // Opens the text for editing, typing firstKey into it when given (and not Return); ends the edit
    // of any other box of the view first. False when the box cannot be edited.
    bool beginEdit(const juce::KeyPress *firstKey);
    // Enters the edited text into the box. The view may be gone afterwards (the box made again).
    void endEdit();
    bool isEditing() const;
    // While editing: the whole text replaced by text, the caret after it; a selection of length
    // characters from start (a negative length reaches the end); the caret moved.
    void insertText(const char *text);
    void setTextHighlightedRegion(int start, int length);
    void setTextCaretPosition(int position);
    // The edit menu's commands on the text being edited (nothing when not editing): cut and copy take
    // the highlighted text, paste puts in the clipboard's text, clear deletes the highlighted text.
    bool canCutOrCopyTextEditing() const;
    void menu_cut();
    void menu_copy();
    void menu_paste();
    void menu_clear();
    // While editing, the completion popup of the box's provider (made when missing) completes what is
    // typed so far. Nothing for a box without a provider.
    void showAutocompletion();
    // The completion popup of the edit in progress, or null.
    AutoCompletionComponent *getAutocompletion() const { return autocompletion.get(); }

    // Tooltips: the box's hint, in a locked view (or over an unselected box that locks automatically),
    // unless the box has "hint_disabled", "hidden" or "valuepopup" set; a box without a hint speaks for
    // the box with one under the mouse. The tip lies centred below the box, inside the parent area.
    juce::TooltipClient *getTooltipClientUnderMouse();
    juce::String getTooltip() override;
    int getDelayBeforeTipAppears() override;
    void updateTooltipBounds(const juce::String &text, juce::Point<int> position, juce::Rectangle<int> parentArea,
                             juce::Rectangle<int> &bounds) override;

    // Input. Mouse messages reach the object only from the sources whose press reached it (every
    // source for a multitouch object, unless it stores "multitouch_disable"); the answer is the object's,
    // or 0 when the event was filtered out, went to a multitouch message or found no method.
    long sendMouseMessage(const juce::MouseEvent &e, symbol *message);
    // The event's position relative to the box's rectangle for the view (canvas units), its modifier
    // mask and, when ext is given, the whole extended record.
    void getMouseEventDetails(const juce::MouseEvent &e, t_pt *position, long *modifiers,
                              t_mouseevent_ext *ext) const;
    // Registers the event's source as pressed on the object, opening the mouse gesture with the first.
    void beginMouseDown(const juce::MouseEvent &e);
    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseMove(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void mouseDoubleClick(const juce::MouseEvent &e) override;
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;
    void mouseWheelMove(const juce::MouseEvent &e, const juce::MouseWheelDetails &wheel) override;
    // Whether a double click means something to the box's object, so that it goes to the object rather
    // than to the edit of the text.
    bool boxWantsDoubleClick() const;
    // Opens the box's help (an Option-click in an unlocked view); answers 0.
    long help(bool open);
    // The menu of the box's inlets (its arguments are not used): see inlet_menu.h.
    void showInletMenu(long inlet, long);
    // The box's parts as its hit test gives them, with Option held widening a selected box's frame.
    bool hitTest(int x, int y) override;

    // Focus entering or leaving the view or a child: "focusgained" and "focuslost" to the object.
    void focusOfChildComponentChanged(FocusChangeType type) override;
    void handleFocusGained(FocusChangeType type);
    void handleFocusLost(FocusChangeType type);
    // Keys: "key" to the object for each press, "keyup" for each key no longer held, the last pressed
    // first; losing the focus releases every key held.
    bool keyPressed(const juce::KeyPress &key) override;
    bool keyStateChanged(bool isKeyDown) override;
    void focusLost(FocusChangeType type) override;
    // A box whose text is being edited is not selected. Selecting the box takes the focus from its object
    // ("focuslost"); deselecting a box that locks automatically and holds the focus gives it back.
    bool canSelect() override;
    void selectionStatusChanged(bool selected) override;

private:
    // What the text field asks while it edits.
    jbox_viewmodes textfieldViewModes() const override;
    void textfieldTextChanged(const char *text) override;
    void textfieldEndEdit(const juce::KeyPress *endingKey) override;
    void textfieldBeginEdit() override;
    void textfieldMouseDownOnCharacter(int index, int character, const juce::String &word) override;
    VorlTooltipClient *textfieldTooltipClient() override { return this; }
    void textfieldShowAnnotation(bool show) override { show ? showAnnotation() : clearAnnotation(); }
    void textfieldEditorEntered() override;
    void textfieldAttributeCount(int count) override;
    // Keys go to the completion popup first (made at the first key when the box has a provider), then
    // to the object's "keyfilter", which may change them; a key either takes goes no further.
    bool textfieldFilterKey(juce::KeyPress &key) override;
    AutoCompletionComponent *makeAutocompletion();
    // The editor of the text field while editing, else null.
    juce::TextEditor *editor() const;

    // The box's rectangle: for the view when the box is in presentation, else its patching rectangle.
    t_rect paintedRect() const;
    // A drawing context on g in box coordinates, registered as the view's current one.
    t_jgraphics *beginPainting(juce::Graphics &g, const juce::AffineTransform &transform, const t_rect &r);
    void endPainting(t_jgraphics *context);
    // Draws the layer through its cached image, calling draw with the layer's context when it must be
    // redrawn.
    template <typename Draw>
    void paintLayer(symbol *name, const t_rect &r, Draw draw);
    void paintSelection(t_jgraphics *g, const t_rect &r, double cornersize);
    struct IoletColours;
    void paintIolets(t_jgraphics *g, const IoletColours &colours, bool outlets, bool drawUnconnected);
    void updateImageCaching();
    // The patcher view message that answers for this box's layers.
    long layerMessage(const char *message, symbol *name);

    PatcherCanvas &owner;
    object *box;
    std::unique_ptr<TextfieldComponent> textfield;
    std::unique_ptr<AutoCompletionComponent> autocompletion;
    std::unique_ptr<PendingOutletCallsComponent> pendingOutletCallsComponent;
    // Held in place: every box view has one, and one allocated apart costs an allocation a box.
    std::optional<BoxComponentMouseListener> mouseListener;
    std::unique_ptr<ParamConnectionComponent> paramConnectionComponent;
    std::unique_ptr<MyComponentMovementWatcher> movementWatcher;
    std::unique_ptr<juce::ProgressBar> progressBar;
    std::unique_ptr<MyBubbleMessageComponent> valuePopup;
    object *valuePopupObject = nullptr;  // the "valuepopup" object writing into valuePopup
protected:
    juce::Component::SafePointer<juce::Component> containedComponent;

private:
    bool annotationShowing = false;
    bool containedComponentTransformed = true, containedInterceptsClicks = false,
         containedInterceptsChildClicks = false;
    bool wantsImageBuffer = false;
    int hilitedInlet = -1;
    int hilitedOutlet = -1;
    bool frameHover = false;
    bool inspectorButtonShown = false;
    t_jboxdrawparams lastBackgroundParams{};
    t_jboxdrawparams lastFrameParams{};
    // Whether the frame or background layer was drawn since invalidateFrame last invalidated them.
    bool frameLayersDrawn = false;
    // The mouse sources whose press reached the object: type (1 mouse, 2 touch, 3 pen) and index.
    struct Source {
        int type;
        int index;
        bool operator==(const Source &) const = default;
    };
    static Source sourceOf(const juce::MouseEvent &e);
    bool isActive(const juce::MouseEvent &e) const;
    // Takes the event's source out of the active ones, closing the mouse gesture after the last.
    void endMouseSource(const juce::MouseEvent &e);
    // Closes a gesture kind; the flag stays only while another kind is open.
    void endGesture(uint64_t kind);
    bool mouseDragDelta() const;
    void tellBoxListenersBeforeMouseDown(t_pt *position, long modifiers);
    // Sends "keyup" for each key given, in order.
    void sendKeyUps(const std::vector<juce::KeyPress> &keys);
    std::vector<Source> activeSources;
    bool gestureOpen = false;
    bool objectHasFocus = false;
    juce::Point<int> lastDragPosition;
    juce::Path selectionPath;
    double selectionPathInset = 0.0, selectionPathCornerSize = 0.0, selectionPathWidth = 0.0,
           selectionPathHeight = 0.0;
};

}  // namespace vorl::views

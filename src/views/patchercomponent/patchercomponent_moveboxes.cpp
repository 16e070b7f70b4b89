// patchercomponent_moveboxes.cpp: moving and sizing boxes with the mouse or the keys. A gesture keeps
// each box's rectangle at its start on the box view and places the box from there at every step, inside
// one bulk update of the patcher so the views hear of a step once; at the end the controller records
// each box's start and end as one transaction, which a cancel rolls back.
#include <cmath>

#include "patcher/boxes/jbox_geometry.h"
#include "patcher/boxes/jbox_textsizing.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/cords/jpatcher_bulkupdate.h"
#include "patcher/cords/jpatcher_connections.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/editing/jpatchercontroller_cords.h"
#include "patcher/editing/jpatchercontroller_geometry.h"
#include "patcher/interface/interface_preferences.h"
#include "prefs/translation/translation.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/attribute.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

t_jbox *jboxOf(BoxComponent *view) { return view->getBox(); }

bool mapping(object *view)
{
    static symbol *const ismappingenabled = gensym("ismappingenabled");
    return object_attr_getlong(view, ismappingenabled) != 0;
}

// The rectangle a view's start properties hold; the box's present one stands in for missing values.
t_rect startRect(BoxComponent *view, symbol *kind)
{
    // All four values are there during a gesture, so the usual case returns without asking the
    // box. If some are missing, those present are still used and only the gaps come from the box.
    const juce::NamedValueSet &p = view->getProperties();
    const juce::var *x = p.getVarPointer(PatcherComponent::PROP_START_X), *y = p.getVarPointer(PatcherComponent::PROP_START_Y),
                    *w = p.getVarPointer(PatcherComponent::PROP_START_WIDTH),
                    *h = p.getVarPointer(PatcherComponent::PROP_START_HEIGHT);
    if (x && y && w && h)
        return {*x, *y, *w, *h};
    t_rect r{};
    jbox_getrect(jboxOf(view), kind, &r);
    return {p.getWithDefault(PatcherComponent::PROP_START_X, r.x),
            p.getWithDefault(PatcherComponent::PROP_START_Y, r.y),
            p.getWithDefault(PatcherComponent::PROP_START_WIDTH, r.width),
            p.getWithDefault(PatcherComponent::PROP_START_HEIGHT, r.height)};
}

void forgetStart(BoxComponent *view)
{
    // The identifiers themselves, not copies: a move forgets five for every box.
    for (const juce::Identifier *id :
         {&PatcherComponent::PROP_START_X, &PatcherComponent::PROP_START_Y, &PatcherComponent::PROP_START_WIDTH,
          &PatcherComponent::PROP_START_HEIGHT, &PatcherComponent::PROP_START_FONTSIZE})
        view->getProperties().remove(*id);
}

// Holds the patcher's notifications for the time of one step, so its views hear of it once.
class BulkUpdate {
public:
    // The update is open from construction to destruction, so the braces around a step's loop
    // decide when the views hear of it. An early exit from the loop closes it too.
    explicit BulkUpdate(object *patcher) : p(reinterpret_cast<_jpatcher *>(patcher)) { jpatcher_beginbulkupdate(p); }
    ~BulkUpdate() { jpatcher_finishbulkupdate(p); }
    // A copy would finish the same update a second time.
    BulkUpdate(const BulkUpdate &) = delete;
    BulkUpdate &operator=(const BulkUpdate &) = delete;

private:
    _jpatcher *p;
};

}  // namespace

// The list of boxes belongs to this method and is freed as soon as beginMoveBoxes returns, so that
// method may not hold on to it. It keeps the box views instead.
void PatcherComponent::beginMoveSelectedBoxes(bool byMouse)
{
    long count = 0;
    atom *boxes = nullptr;
    if (mapping(patcherView) || selectedBoxes.getSelectedObjects(&count, &boxes, 0, 0) != 0)
        return;
    if (count > 0)
        beginMoveBoxes(count, boxes, str_tr("Move"), byMouse);
    sysmem_freeptr(boxes);
}

void PatcherComponent::beginMoveBoxes(long count, atom *boxes, const char *name, bool byMouse)
{
    static symbol *const startmoveboxes = gensym("startmoveboxes"), *const things = gensym("things");
    // A begin during a running move ends that move and starts no new one; the caller has to begin
    // again.
    if (movingBoxes) {
        endMoveBoxes(false);
        return;
    }
    // A transaction already open is joined, not nested. finishMoveOrSizeObjects closes it and
    // clears the flag.
    if (!transactionOpen) {
        const char *key = count < 2 ? "box" : "boxes";
        // The bare key stands in when the preferences have no word for it: three boxes with the
        // name Move then give "Move boxes", and one gives "Move box".
        const char *word = interface_preferences_localize(things, gensym(key));
        const juce::String title = juce::String(name) + " " + (word ? word : key);
        jpatchercontroller_begintransaction(jpatcher_get_controller(patcher), title.toRawUTF8());
        transactionOpen = true;
    }
    // Has to come before the search for cords, which goes through the box views gathered here.
    rememberStartRects(count, boxes);
    // No cord comes or goes while the boxes move: the cords between them are found once.
    findCordsWithCorners();
    movingBoxes = firstMoveStep = true;
    // A move by the keys begins and ends within one key press, with nothing painted between: hiding and
    // showing the layer again would only churn its children.
    if (byMouse)
        hideDraggingLayer(true);
    // The listeners are told once the start rectangles and the moving flag are set, so they find
    // the gesture already under way.
    tellListeners([this, byMouse](PatcherComponentListener &l) { l.moveBoxBegin(this, byMouse); });
    object_notify(patcherView, startmoveboxes, nullptr);
}

// Stores where each box starts and fills movedBoxViews, which the steps and the finish work
// through. Boxes without a view here or without a rectangle of this kind are left out of the
// gesture.
void PatcherComponent::rememberStartRects(long count, atom *boxes)
{
    static symbol *const patching_rect = gensym("patching_rect"), *const presentation_rect =
                                                                         gensym("presentation_rect");
    symbol *const kind = rectKind(), *const otherKind = kind == patching_rect ? presentation_rect : patching_rect;
    // Kept so that the finish records the same kind of rectangle as the start, even if the view
    // changes to or from presentation in between.
    startRectKind = kind;
    // The list is walked from its end, so the last box becomes the front of movedBoxViews.
    // finishMoveOrSizeObjects walks that list backwards too, which brings back the order given
    // here.
    for (long i = count - 1; i >= 0; --i) {
        object *box = static_cast<object *>(atom_getobj(boxes + i));
        auto *view = box ? boxComponentFromBox(box) : nullptr;
        // A box view's object is a box: its rectangle is read in place, not through the attribute.
        const t_rect *start = view ? jbox_rect_as_attribute(reinterpret_cast<t_jbox *>(box), kind) : nullptr;
        if (!start)
            continue;
        // Copied, because the pointer leads to the box's own rectangle, which changes as the box
        // moves.
        const t_rect r = *start;
        if (t_rect other{};
            gesture.duplicating && jbox_get_rect_for_sym(reinterpret_cast<t_jbox *>(box), otherKind, &other) == 0)
            otherRectStarts[view] = {other.x, other.y};
        juce::NamedValueSet &p = view->getProperties();
        p.set(PROP_START_X, r.x);
        p.set(PROP_START_Y, r.y);
        p.set(PROP_START_WIDTH, r.width);
        p.set(PROP_START_HEIGHT, r.height);
        movedBoxViews.emplace_back(view);
        view->repaint();
    }
}

symbol *PatcherComponent::rectKind() const
{
    static symbol *const patching_rect = gensym("patching_rect"), *const presentation_rect =
                                                                         gensym("presentation_rect");
    return getPresentation() ? presentation_rect : patching_rect;
}

// Hiding spares the component on which the mouse went down; showing again makes all the children
// visible.
void PatcherComponent::hideDraggingLayer(bool hide)
{
    draggingLayerHidden = hide;
    for (juce::Component *c : hideWhenDraggingLayer->getChildren())
        if (!hide || c != mouseDownComponent.getComponent())
            c->setVisible(!hide);
}

bool PatcherComponent::integerCoordinates() const
{
    static symbol *const integercoordinates = gensym("integercoordinates");
    return object_attr_getchar(patcher, integercoordinates) != 0;
}

// Both corners are snapped and the size is taken from them, so the right and bottom edges land on
// the grid as well. If 10.2 snaps to 10 and 30.4 to 30.5, the width becomes 20.5, not the 20.2 it
// was.
void PatcherComponent::quantizeRect(t_rect &r, bool integers) const
{
    double right = r.x + r.width, bottom = r.y + r.height;
    quantizeCanvasPositionForCurrentZoomFactor(r.x, r.y);
    quantizeCanvasPositionForCurrentZoomFactor(right, bottom);
    r.width = right - r.x;
    r.height = bottom - r.y;
    // Rounding to whole units comes last, since the zoom's grid may be finer than that.
    if (integers)
        jgraphics_rectangle_round(&r);
}

// The deltas are the whole distance from the start of the gesture, not from the last step.
// Rounding therefore does not add up over the steps, and a step can be repeated without harm.
void PatcherComponent::moveBoxes(double dx, double dy)
{
    static symbol *const patching_rect = gensym("patching_rect"), *const presentation_rect =
                                                                         gensym("presentation_rect");
    if (!movingBoxes || movedBoxViews.empty())
        return;
    const juce::ModifierKeys mods = juce::ModifierKeys::getCurrentModifiers();
    // With 12, 5 the vertical part is dropped, while 12, 11 goes through whole. Equal distances
    // count as horizontal, so 6, 6 becomes 6, 0. Shift together with the command key does not
    // constrain.
    if (mods.isShiftDown() && !mods.isCommandDown()) {
        // Shift keeps the move on the main axis until the other has gone 10 units.
        if (std::abs(dy) > std::abs(dx) && std::abs(dx) < 10)
            dx = 0;
        if (std::abs(dy) <= std::abs(dx) && std::abs(dy) < 10)
            dy = 0;
    }
    const bool presentation = getPresentation();
    // A duplicating move carries both rectangles along; any other changes only the one the view is
    // showing.
    const bool movePatching = !presentation || gesture.duplicating,
               movePresentation = presentation || gesture.duplicating;
    // The front box stands for all when the corners of cords are moved. If its view has gone, the
    // corners stay where they are for this step.
    BoxComponent *first = movedBoxViews.front().getComponent();
    t_rect before{};
    if (movePatching && first)
        jbox_getrect(jboxOf(first), patching_rect, &before);
    symbol *const kind = rectKind();
    const bool integers = integerCoordinates();
    {
        // Closed by the end of this block, before the listeners are told and the corners of the
        // cords move.
        BulkUpdate bulk(patcher);
        for (const auto &moved : movedBoxViews) {
            // A view can go away during the gesture, which leaves a null entry; the other loops
            // over this list skip such entries as well.
            BoxComponent *view = moved.getComponent();
            if (!view)
                continue;
            const t_rect start = startRect(view, kind);
            for (symbol *which : {patching_rect, presentation_rect}) {
                if (which == patching_rect ? !movePatching : !movePresentation)
                    continue;
                t_rect r{};
                // Read for its size: the position is overwritten from the start below, and the
                // width and height stay as they are now.
                jbox_getrect(jboxOf(view), which, &r);
                // Each rectangle moves from its own start.
                const auto other = which == kind ? otherRectStarts.end() : otherRectStarts.find(view);
                // A second rectangle whose start was not recorded moves from the start of the one
                // shown.
                const t_pt from = other != otherRectStarts.end() ? other->second : t_pt{start.x, start.y};
                r.x = from.x + dx;
                r.y = from.y + dy;
                quantizeCanvasPositionForCurrentZoomFactor(r.x, r.y);
                if (integers)
                    jgraphics_rectangle_round(&r);
                jbox_set_rect_for_sym(jboxOf(view), which, &r);
            }
        }
    }
    tellListeners([this](PatcherComponentListener &l) { l.movedBox(this); });
    // The corners follow only the patching rectangles, so a plain move in presentation leaves them
    // alone.
    if (movePatching && first)
        moveCornersWithBoxes(first, before);
    // Cleared after the corners have been moved, because moveCornersWithBoxes hands it to the
    // controller.
    firstMoveStep = false;
    updateDragoverFeedback(false);
}

void PatcherComponent::findCordsWithCorners()
{
    cordsWithCorners.clear();
    // Most patchers have no cord with corners: one look at the cords spares the search among the boxes.
    const auto hasCorners = [](void *item, void *) -> long {
        // A nonzero answer stops the search, so the first cord with a corner settles it.
        const auto *cord = static_cast<const _jpatchline *>(item);
        return cord->trail && cord->trail->count > 0 ? 1 : 0;
    };
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    void *cornered = nullptr;
    if (p->lines)
        linklist_findfirst(p->lines, &cornered, hasCorners, nullptr);
    if (!cornered)
        return;
    std::vector<atom> boxes;
    for (const auto &moved : movedBoxViews)
        if (BoxComponent *view = moved.getComponent()) {
            boxes.emplace_back();
            // The controller side works with atoms holding box objects, so the views still alive
            // are turned into such a list.
            atom_setobj(&boxes.back(), view->getObject());
        }
    long count = 0;
    atom *cords = nullptr;
    if (jpatcher_getfullyconnectedlines(reinterpret_cast<_jpatcher *>(patcher), static_cast<long>(boxes.size()),
                                        boxes.data(), &count, &cords) != 0)
        return;
    for (long i = 0; i < count; ++i) {
        const auto *cord = static_cast<const _jpatchline *>(atom_getobj(cords + i));
        // The atom is copied into the member list, so the array can be freed below while the cords
        // stay known for the whole move.
        if (cord && cord->trail && cord->trail->count > 0)
            cordsWithCorners.push_back(cords[i]);
    }
    sysmem_freeptr(cords);
}

// Corners have no stored start and are moved by what changed in this step. That change is measured
// on the first box after snapping: if the mouse asks for 10.3 and the box goes from 100 to 110,
// the corners move by 10.
void PatcherComponent::moveCornersWithBoxes(BoxComponent *first, const t_rect &before)
{
    static symbol *const patching_rect = gensym("patching_rect");
    t_rect after{};
    jbox_getrect(jboxOf(first), patching_rect, &after);
    const double ddx = after.x - before.x, ddy = after.y - before.y;
    // A step that snapped back to the same place leaves the corners alone.
    if (ddx == 0 && ddy == 0)
        return;
    object *controller = jpatcher_get_controller(patcher);
    for (atom &cord : cordsWithCorners)
        jpatchercontroller_movelines(controller, firstMoveStep, 1, &cord, ddx, ddy);
}

// Ends the move and settles the transaction. Only the first part depends on a move being under
// way; the rest runs on any call, which is why cancelMoveAndSize tests the flag first.
void PatcherComponent::endMoveBoxes(bool cancel)
{
    static symbol *const endmoveboxes = gensym("endmoveboxes");
    if (movingBoxes) {
        // Told while the boxes still have their start values, before anything is recorded or
        // rolled back.
        tellListeners([this](PatcherComponentListener &l) { l.moveBoxEnd(this); });
        movingBoxes = false;
    }
    cordsWithCorners.clear();
    object_notify(patcherView, endmoveboxes, nullptr);
    updateDragoverFeedback(true);
    finishMoveOrSizeObjects(cancel);
    hideDraggingLayer(false);
    // The selected cords are painted anew after the boxes have their final places.
    for (SelectableComponent *cord : selectedPatchlines.getItemArray())
        cord->repaint();
}

void PatcherComponent::beginSizeSelectedBoxes(bool byMouse, SizingMode mode)
{
    long count = 0;
    atom *boxes = nullptr;
    if (mapping(patcherView) || selectedBoxes.getSelectedObjects(&count, &boxes, 0, 0) != 0)
        return;
    if (count > 0)
        beginSizeBoxes(count, boxes, byMouse, mode);
    sysmem_freeptr(boxes);
}

void PatcherComponent::beginSizeBoxes(long count, atom *boxes, bool byMouse, SizingMode mode)
{
    // A sizing still under way is finished first and the new one then goes ahead, unlike a second
    // beginMoveBoxes, which only ends the first.
    endSizeBoxes();
    if (!transactionOpen) {
        jpatchercontroller_begintransaction_localized(jpatcher_get_controller(patcher),
                                                      gensym(count < 2 ? "sizebox" : "sizeboxes"));
        transactionOpen = true;
    }
    rememberStartRects(count, boxes);
    // No box's growth or start changes while it is sized: each is read once, not at every step.
    sizedGrowth.clear();
    symbol *const kind = rectKind();
    // The growth list runs parallel to movedBoxViews by index. A view that has gone still gets an
    // empty entry, or the later ones would be paired with the wrong boxes.
    for (const auto &sized : movedBoxViews) {
        BoxComponent *view = sized.getComponent();
        t_jbox *box = view ? jboxOf(view) : nullptr;
        sizedGrowth.push_back(box ? Growth{jbox_get_nogrow(box) != 0, jbox_get_growy(box) != 0,
                                           jbox_get_growboth(box) != 0, startRect(view, kind), false}
                                  : Growth{});
    }
    sizingBoxes = true;
    sizingHandle = mode;
    hideDraggingLayer(true);
    tellListeners([this, byMouse](PatcherComponentListener &l) { l.sizeBoxBegin(this, byMouse); });
}

void PatcherComponent::endSizeBoxes(bool cancel)
{
    // Makes a call without a running sizing harmless, which beginSizeBoxes and cancelMoveAndSize
    // rely on.
    if (!sizingBoxes)
        return;
    tellListeners([this](PatcherComponentListener &l) { l.sizeBoxEnd(this); });
    sizingBoxes = false;
    sizingHandle = SizeNone;
    hideDraggingLayer(false);
    updateDragoverFeedback(true);
    finishMoveOrSizeObjects(cancel);
}

void PatcherComponent::cancelMoveAndSize()
{
    endSizeBoxes(true);
    if (movingBoxes)
        endMoveBoxes(true);
    getContentComponent()->setMouseCursor(juce::MouseCursor::NormalCursor);
}

// As in moveBoxes, the deltas count from the start of the gesture. The handle decides which edges
// they reach: one on the right edge alone, dragged by 10, 5, gives a right delta of 10 and zero
// for the other three.
void PatcherComponent::sizeBoxes(double dx, double dy)
{
    static symbol *const fontsize = gensym("fontsize");
    if (!sizingBoxes)
        return;
    const int mode = sizingHandle;
    const double leftDelta = sizingMovesLeft(mode) ? dx : 0, rightDelta = sizingMovesRight(mode) ? dx : 0;
    const double topDelta = sizingMovesTop(mode) ? dy : 0, bottomDelta = sizingMovesBottom(mode) ? dy : 0;
    const bool shift = juce::ModifierKeys::getCurrentModifiers().isShiftDown();
    symbol *const kind = rectKind();
    const bool integers = integerCoordinates();
    {
        BulkUpdate bulk(patcher);
        for (size_t i = 0; i < movedBoxViews.size() && i < sizedGrowth.size(); ++i) {
            BoxComponent *view = movedBoxViews[i].getComponent();
            Growth &growth = sizedGrowth[i];
            if (!view || growth.none)
                continue;
            t_jbox *box = jboxOf(view);
            const bool growY = growth.y, growBoth = growth.both;
            // Shift keeps the proportions. So does a box whose growy flag is set without growboth,
            // whether Shift is down or not.
            const bool keepAspect = shift || (growY && !growBoth);
            const bool heightSizable = growY || growBoth;
            // A box that cannot be sized in height grows its font under Shift instead, provided it
            // has a font size attribute.
            const bool scaleFont = shift && !heightSizable && object_attr_get(view->getObject(), fontsize);
            const t_rect start = growth.start;
            double dl = leftDelta, dr = rightDelta, dt = topDelta, db = bottomDelta;
            t_rect r{};
            // The first pass asks for the dragged size and the second corrects for what the box
            // refused. There is no third, so limits that keep shifting cannot hold up the drag.
            for (int pass = 0; pass < 2; ++pass) {
                double left = start.x + dl, top = start.y + dt;
                double right = start.x + start.width + dr, bottom = start.y + start.height + db;
                if (keepAspect)
                    constrainAspectRatio(static_cast<SizingMode>(mode), left, top, right, bottom, start);
                r = {left, top, right - left, bottom - top};
                quantizeRect(r, integers);
                // A box sized in width only keeps its starting top and height, whatever the aspect
                // or the snapping made of them.
                if (!heightSizable && !scaleFont) {
                    r.y = start.y;
                    r.height = start.height;
                }
                setSizedRect(view, kind, r, scaleFont, growth.fontScaled);
                // The height follows the font here, so the result is not compared with the size
                // asked for.
                if (scaleFont)
                    break;
                // The box applies its limits as the rectangle is set; one that refused the size keeps its
                // fixed edges where they were, and is sized once more.
                t_rect accepted{};
                jbox_getrect(box, kind, &accepted);
                bool changed = false;
                // Suppose the left edge of a box at 100, 50 wide, is dragged by 40: the request is
                // left 140, width 10. If the box insists on 20, dw is 10 and dl drops to 30, so
                // the next pass gives left 130 and the right edge stays at 150.
                if (const double dw = accepted.width - r.width; dw != 0) {
                    (sizingMovesLeft(mode) ? dl : dr) += sizingMovesLeft(mode) ? -dw : dw;
                    changed = true;
                }
                // A height the drag does not size stays at the start whatever the deltas say.
                if (const double dh = accepted.height - r.height; dh != 0 && heightSizable) {
                    (sizingMovesTop(mode) ? dt : db) += sizingMovesTop(mode) ? -dh : dh;
                    changed = true;
                }
                // The box took the size as asked, so no second pass is needed.
                if (!changed)
                    break;
            }
        }
    }
    tellListeners([this](PatcherComponentListener &l) { l.sizedBox(this); });
    updateDragoverFeedback(false);
}

// Sets one step's rectangle and keeps the font in line with it. Shift can be pressed and let go
// during a drag, so each step may have to scale the font or put it back.
void PatcherComponent::setSizedRect(BoxComponent *view, symbol *kind, t_rect &r, bool scaleFont, bool &fontScaled)
{
    t_jbox *box = jboxOf(view);
    juce::NamedValueSet &p = view->getProperties();
    // The start font is looked up only for a box whose font a step has scaled.
    const double startFont = fontScaled ? static_cast<double>(p.getWithDefault(PROP_START_FONTSIZE, 0.0)) : 0.0;
    if (scaleFont) {
        // Recorded before the first scaling only; a later step would otherwise store an already
        // scaled size as the start.
        if (startFont == 0)
            p.set(PROP_START_FONTSIZE, jbox_get_fontsize(box));
        fontScaled = true;
        jbox_setrect_scalefontsize(box, kind, &r);
        return;
    }
    // With Shift let go the font returns to its starting size before the plain rectangle is set.
    if (startFont > 0)
        jbox_set_fontsize(box, startFont);
    jbox_set_rect_for_sym(box, kind, &r);
}

// The common end of moving and sizing: it hands each box's start to the controller, closes the
// transaction, clears the gesture's lists and brings the boxes into view.
void PatcherComponent::finishMoveOrSizeObjects(bool cancel)
{
    static symbol *const getvisiblecanvasrect = gensym("getvisiblecanvasrect");
    object *controller = jpatcher_get_controller(patcher);
    symbol *const kind = startRectKind ? startRectKind : rectKind();
    startRectKind = nullptr;
    std::vector<atom> boxes;
    for (const auto &moved : movedBoxViews)
        if (BoxComponent *view = moved.getComponent()) {
            boxes.emplace_back();
            atom_setobj(&boxes.back(), view->getObject());
        }
    t_rect span{};
    if (!boxes.empty())
        jpatcher_boxspan(patcher, patcherView, static_cast<long>(boxes.size()), boxes.data(), &span);
    // Backwards through a list that was built backwards, so the controller gets the boxes in the
    // order the gesture was given them.
    for (auto it = movedBoxViews.rbegin(); it != movedBoxViews.rend(); ++it) {
        BoxComponent *view = it->getComponent();
        if (!view)
            continue;
        const t_rect start = startRect(view, kind);
        // Zero when no step scaled the font, since the property is then absent.
        const double startFont = view->getProperties().getWithDefault(PROP_START_FONTSIZE, 0.0);
        jpatchercontroller_finishmoveorsizebox(controller, jboxOf(view), kind, &start, startFont);
        // The start values go only after both have been read and handed over; left in place, they
        // would be taken for the start of a later gesture.
        forgetStart(view);
        view->repaint();
    }
    movedBoxViews.clear();
    sizedGrowth.clear();
    otherRectStarts.clear();
    // Closed after the loop, so that the changes of all the boxes fall inside the one transaction
    // that is ended or cancelled.
    if (transactionOpen) {
        if (cancel)
            jpatchercontroller_canceltransaction(controller, 1);
        else
            jpatchercontroller_endtransaction(controller);
        transactionOpen = false;
    }
    if (boxes.empty())
        return;
    t_rect visible{};
    object_method(patcherView, getvisiblecanvasrect, &visible);
    // Boxes that still touch the visible area only need the canvas bounds brought up to date.
    // Boxes wholly outside it are scrolled to.
    if (jgraphics_rectintersectsrect(span, visible))
        doUpdateBounds(false, true);
    else
        scrollViewportToShow(span, true);
}

}  // namespace vorl::views

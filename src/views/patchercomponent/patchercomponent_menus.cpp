// patchercomponent_menus.cpp: the edit menu's operations of a patcher's canvas (cut, copy, paste,
// clear, duplicate, reference, the lists of the selected box) and the summary of the selection that
// the menus' enablers read. Each goes first to the box being typed into, then to the box holding the
// keyboard focus, then to the selection through the patcher's controller.
#include <cmath>
#include <cstring>

#include "kernel/base/owned_atoms.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/editing/jpatchercontroller_paste.h"
#include "patcher/model/jpatchline_record.h"
#include "views/box/box_scaling_component.h"
#include "views/box/boxcomponent.h"
#include "views/canvas/canvas_view.h"
#include "views/canvas/selection_info.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/canvas/patcherview_controllerview.h"
#include "views/patchline/jpatchline_paint.h"
#include "patcher/interface/interface_preferences.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

// The class a subpatcher box's object has in a patcher of that namespace.
symbol *subpatcherClass(symbol *name_space)
{
    // The static symbols are looked up once, on the first call. Equal names give the same symbol,
    // so the comparisons here and in countBox are of pointers.
    static symbol *const jpatcher = gensym("jpatcher"), *const p = gensym("p"), *const joxa = gensym("joxa"),
                         *const nolt = gensym("nolt");
    if (name_space == _common_symbols->s_box)
        return jpatcher;
    // A namespace other than the two named here, a null one included, ends at joxa.
    return name_space == nolt ? p : joxa;
}

// Adds one cord to the totals and resets nothing, so the caller must have zeroed the record. The
// line has to be a patchline, since its fields are read through a plain cast.
void countLine(_pvselinfo &info, object *line)
{
    static symbol *const disabled = gensym("disabled");
    const auto *record = reinterpret_cast<const _jpatchline *>(line);
    ++info.lines;
    if (jpatchline_get_hidden(line))
        ++info.hiddenlines;
    // The flags count only on a cord that has a wiretap. With flags of 3 the cord adds one to
    // flag1, flag2 and anyflag; with flags of 4 it adds one to anyflag alone.
    if (record->wiretap) {
        ++info.wiretaps;
        info.wiretapsflag1 += (record->wiretap_flags & 1) != 0;
        info.wiretapsflag2 += (record->wiretap_flags & 2) != 0;
        info.wiretapsanyflag += record->wiretap_flags != 0;
    }
    if (jpatchline_get_nummidpoints(line) > 0)
        ++info.midpointlines;
    if (object_attr_getlong(line, disabled))
        ++info.disabledlines;
    if (jpatchline_issignaltype(record))
        ++info.signallines;
}

// The totals overlap: a hidden box with a colour of its own raises boxes, hiddenboxes and
// coloredboxes by one each. The subpatcher class comes from the caller, which works it out once
// for the whole selection.
void countBox(_pvselinfo &info, object *b, symbol *subpatcher)
{
    static symbol *const ignoreclick = gensym("ignoreclick"), *const info_ = gensym("info"),
                         *const bfixwidth = gensym("bfixwidth"), *const dblclick = gensym("dblclick");
    auto *box = reinterpret_cast<t_jbox *>(b);
    object *obj = jbox_get_object(box);
    ++info.boxes;
    if (jbox_get_hidden(box))
        ++info.hiddenboxes;
    // A box that ignores clicks counts as unclickable only where the user may change that
    // attribute, so the two totals can add up to less than the number of boxes.
    if (!jbox_get_ignoreclick(box))
        ++info.clickableboxes;
    else if (object_attr_usercanset(b, ignoreclick))
        ++info.unclickableboxes;
    if (jbox_get_background(box))
        ++info.backgroundboxes;
    t_jrgba colour;
    // A result of zero means the box gave a colour. The colour itself is dropped, as only the
    // count matters.
    if (jbox_get_color(box, &colour) == 0)
        ++info.coloredboxes;
    if (jbox_get_understanding(box, info_))
        ++info.infoboxes;
    // The method is looked up but not called: having it is what counts.
    if (zgetfn(b, bfixwidth))
        ++info.fixwidthboxes;
    // A box may hold no object, so the pointer is tested before its class name is asked for.
    if (obj && object_classname(obj) == subpatcher)
        ++info.subpatchers;
    if (jbox_get_presentation(box))
        ++info.presentationboxes;
    if (jbox_get_understanding(box, dblclick))
        ++info.dblclickboxes;
}

}  // namespace

// Finds the box of this canvas that should get an edit command through the keyboard focus, or null
// when the selection should have it.
BoxComponent *PatcherComponent::getMenuFocusedBox() const
{
    static symbol *const continuousfocus = gensym("unlockedinteraction_continuousfocus");
    auto *focused = juce::Component::getCurrentlyFocusedComponent();
    // The focused component may be the box view or something inside it. The parent search starts
    // above the component, so the component itself has to be tried first.
    auto *boxView = focused ? dynamic_cast<BoxComponent *>(focused) : nullptr;
    if (focused && !boxView)
        boxView = focused->findParentComponentOfClass<BoxComponent>();
    // The focus is one for the whole application, so the box found may belong to another patcher
    // component and must not take this one's commands.
    if (!boxView || &boxView->getPatcherComponent() != this)
        return nullptr;
    object *obj = jbox_get_object(boxView->getBox());
    if (!obj)
        return nullptr;
    // In a locked view the focus is enough. In an unlocked one the object must also have the
    // continuous-focus method and answer non-null; otherwise the command goes on to the selection.
    if (viewLocked)
        return boxView;
    method m = zgetfn(obj, continuousfocus);
    return m && reinterpret_cast<void *(*)(object *)>(m)(obj) ? boxView : nullptr;
}

namespace {

// The first places an edit command goes: none while the view maps parameters, then the box being
// typed into (its text command), then the box holding the focus (the message with the view). Whether
// one of them took the command.
bool takenBeforeSelection(PatcherComponent &pc, const char *focusedMessage, void (BoxComponent::*textCommand)())
{
    // Answering true here drops the command, because the callers touch the selection only after a
    // false.
    if (patcherview_get_ismappingenabled(pc.getPatcherView()))
        return true;
    if (BoxComponent *edited = pc.getCurrentEditBox()) {
        (edited->*textCommand)();
        return true;
    }
    BoxComponent *focused = pc.getMenuFocusedBox();
    if (!focused)
        return false;
    // The object is not null: getMenuFocusedBox gives no box without one. The command counts as
    // taken whatever the object does with the message.
    object_method(jbox_get_object(focused->getBox()), gensym(focusedMessage), pc.getPatcherView());
    return true;
}

// The controller's edit of the selected boxes, made for the view; nothing without selected boxes.
template <typename Edit>
void editSelectedBoxes(PatcherComponent &pc, Edit edit)
{
    // The edit is any callable taking the controller, a count and the atoms, so a controller
    // function or a lambda both fit. A nonzero result from getSelectedBoxes is a failure and ends
    // the edit like an empty list.
    owned_atoms boxes;
    if (pc.getSelectedBoxes(&boxes.ac, &boxes.av, 0, 0) != 0 || boxes.ac == 0)
        return;
    object *controller = jpatcher_get_controller(pc.getPatcher());
    // The scope object must be alive while the edit runs, so it is a named local that lasts to the
    // end of the function.
    const ControllerView scope(controller, pc.getPatcherView());
    edit(controller, boxes.ac, boxes.av);
}

}  // namespace

void PatcherComponent::menu_cut()
{
    if (!takenBeforeSelection(*this, "bcut", &BoxComponent::menu_cut))
        editSelectedBoxes(*this, jpatchercontroller_cutboxes);
}

void PatcherComponent::menu_copy(bool compressed)
{
    // The controller's copy takes a fourth argument, so a lambda carries the flag where menu_cut
    // can pass its function directly.
    if (!takenBeforeSelection(*this, "bcopy", &BoxComponent::menu_copy))
        editSelectedBoxes(*this, [compressed](object *controller, long count, atom *boxes) {
            jpatchercontroller_copyboxes(controller, count, boxes, compressed ? 1 : 0);
        });
}

void PatcherComponent::menu_clear()
{
    // Clearing leaves the selection to deleteSelection and skips editSelectedBoxes, which would do
    // nothing when only cords are selected.
    if (!takenBeforeSelection(*this, "bclear", &BoxComponent::menu_clear))
        deleteSelection();
}

void PatcherComponent::menu_paste(bool atMouse)
{
    static symbol *const integercoordinates = gensym("integercoordinates");
    if (takenBeforeSelection(*this, "bpaste", &BoxComponent::menu_paste))
        return;
    // Reached only when neither a text edit nor a focused box took the paste.
    deselectAll(PatcherComponentSelectionPatchlines);
    object *controller = jpatcher_get_controller(patcher);
    const ControllerView scope(controller, patcherView);
    if (!atMouse) {
        jpatchercontroller_paste(controller);
        return;
    }
    t_pt at = componentPositionToCanvas(this, lastMousePosition);
    // The mouse point can fall between whole units at a zoom. A patcher with integer coordinates
    // gets it rounded first: 10.5, 20.4 becomes 11, 20.
    if (object_attr_getlong(patcher, integercoordinates)) {
        at.x = std::round(at.x);
        at.y = std::round(at.y);
    }
    jpatchercontroller_pasteat(controller, at.x, at.y);
}

// Unlike the other edits this one does not go to the box being typed into. It ends the typing and
// duplicates that box with the rest of the selection.
void PatcherComponent::menu_dup()
{
    static symbol *const constrainduplicates = gensym("constrainduplicates");
    if (patcherview_get_ismappingenabled(patcherView) || viewLocked)
        return;
    // The box whose edit ended joins the selection before the selection is read below. One
    // belonging to another patcher component is left out.
    if (getCurrentEditBox())
        if (BoxComponent *ended = endEditBox(); ended && &ended->getPatcherComponent() == this)
            selectedBoxes.addToSelection(ended);
    owned_atoms boxes;
    if (getSelectedBoxes(&boxes.ac, &boxes.av, 0, 0) != 0 || boxes.ac == 0)
        return;
    t_rect span{};
    jpatcher_boxspan(patcher, patcherView, boxes.ac, boxes.av, &span);
    object *controller = jpatcher_get_controller(patcher);
    const ControllerView scope(controller, patcherView);
    bool offsetDisabled = false;
    // A previous span without width and height means there is no earlier duplicate to measure
    // from. Otherwise the distance from that span to this one is repeated: if the last duplicated
    // box stood at x 100 and its copy was dragged to 130, dx is 30 and the next copy is aimed at
    // 160.
    if (previousDuplicateSpan.width != 0 || previousDuplicateSpan.height != 0) {
        const double dx = span.x - previousDuplicateSpan.x, dy = span.y - previousDuplicateSpan.y;
        bool allowed = !interface_preferences_getlong(constrainduplicates);
        if (!allowed) {
            t_rect visible{};
            object_method(patcherView, gensym("getvisiblecanvasrect"), &visible);
            const double x = span.x + dx, y = span.y + dy;
            // Only the top left corner of the coming copy is tested, with the right and bottom
            // edges excluded. In a visible area from 0 to 150 a copy aimed at 160 is refused, and
            // the duplicate goes ahead without the offset set here.
            allowed = x >= visible.x && y >= visible.y && x < visible.x + visible.width &&
                      y < visible.y + visible.height;
        }
        if (allowed) {
            jpatcher_setoffset(reinterpret_cast<_jpatcher *>(patcher), dx, dy);
            jpatchercontroller_disableoffset(controller, 1);
            offsetDisabled = true;
        }
    }
    deselectAll(PatcherComponentSelectionPatchlines);
    jpatchercontroller_duplicateboxes(controller, boxes.ac, boxes.av);
    // Switched back only if it was switched above, so that it holds for this one duplicate.
    if (offsetDisabled)
        jpatchercontroller_disableoffset(controller, 0);
    // What is kept is the span of the boxes duplicated, not of their copies. The early returns
    // above leave the older span in place.
    previousDuplicateSpan = span;
}

void PatcherComponent::menu_reference()
{
    static symbol *const referenceMessage = gensym("reference"), *const showlastrefpage = gensym("showlastrefpage");
    owned_atoms boxes;
    // The selection is not even read while parameters are mapped; that case falls through to the
    // last page shown, as an empty selection does.
    if (!patcherview_get_ismappingenabled(patcherView) && getSelectedBoxes(&boxes.ac, &boxes.av, 0, 0) == 0 &&
        boxes.ac > 0) {
        for (long i = 0; i < boxes.ac; ++i)
            object_method(boxes.object_at(i), referenceMessage);
        return;
    }
    // The reference page of a typed class name is the application's to open; the last page shown stands
    // in for it.
    if (auto *global = static_cast<object *>(gensym("vorl")->thing); global && zgetfn(global, showlastrefpage))
        object_method_typed(global, showlastrefpage, 0, nullptr, nullptr);
}

void PatcherComponent::menu_selectioninfo(_pvselinfo *info)
{
    *info = {};
    owned_atoms lines, boxes;
    getSelectedLines(&lines.ac, &lines.av);
    for (long i = 0; i < lines.ac; ++i)
        countLine(*info, lines.object_at(i));
    getSelectedBoxes(&boxes.ac, &boxes.av, 0, 0);
    symbol *const subpatcher = subpatcherClass(object_attr_getsym(patcher, gensym("classnamespace")));
    symbol *firstClass = nullptr;
    // Assumed true until a box of another class than the first turns up, and cleared below when
    // nothing is selected. Classes A, A, B give 0; cords without boxes leave it at 1. The class
    // compared is the box's own, while countBox looks at the object inside it.
    info->singleclass = 1;
    for (long i = 0; i < boxes.ac; ++i) {
        countBox(*info, boxes.object_at(i), subpatcher);
        symbol *cls = object_classname(boxes.object_at(i));
        if (i == 0)
            firstClass = cls;
        else if (cls != firstClass)
            info->singleclass = 0;
    }
    if (boxes.ac == 0 && lines.ac == 0)
        info->singleclass = 0;
    info->editing = getCurrentEditBox() ? 1 : 0;
}

bool PatcherComponent::getColorOfSelection(t_jrgba *colour)
{
    static symbol *const colorattrname = gensym("colorattrname");
    if (patcherview_get_ismappingenabled(patcherView) || !colour)
        return false;
    owned_atoms lines, boxes;
    object *chosen = nullptr;
    // A selected cord comes before any box, and only the first of several is asked. The colour is
    // not written when the answer is false.
    if (getSelectedLines(&lines.ac, &lines.av) == 0 && lines.ac > 0)
        chosen = lines.object_at(0);
    else if (getSelectedBoxes(&boxes.ac, &boxes.av, 0, 0) == 0 && boxes.ac > 0)
        chosen = boxes.object_at(0);
    if (!chosen)
        return false;
    // An object can name the attribute that holds its main colour; with no name or an empty one
    // the common colour attribute is read.
    symbol *name = object_attr_getsym(chosen, colorattrname);
    if (!name || name == _common_symbols->s_empty)
        name = _common_symbols->s_color;
    object_attr_getjrgba(chosen, name, colour);
    return true;
}

// Choosing the mode that is already open closes it. Choosing the other one replaces it, but with
// no box selected the open one stays as it is.
void PatcherComponent::handle_scale_menu(int mode)
{
    if (scaleComponent && scaleMode == mode) {
        scaleComponent.reset();
        return;
    }
    selectedBoxes.updateSelectionForView();
    if (selectedBoxes.getNumSelected() == 0)
        return;
    // The old component has to be gone before the new one is built; the assignment alone would
    // destroy it only afterwards.
    scaleComponent.reset();
    scaleComponent = std::make_unique<BoxScalingComponent>(*this, static_cast<BoxScalingComponent::Mode>(mode), 0,
                                                           nullptr, true);
    scaleMode = mode;
}

// The mode keeps its last value after the component closes, so both have to be tested, here and in
// isScaleSpaceActive.
bool PatcherComponent::isScaleActive() const { return scaleComponent && scaleMode == BoxScalingComponent::ScaleObjects; }

bool PatcherComponent::isScaleSpaceActive() const
{
    return scaleComponent && scaleMode == BoxScalingComponent::ScaleSpacing;
}

namespace {

// Asks the view to list for the first selected box into the menu.
void listForFirstBox(PatcherComponent &pc, const char *message, t_jmenu *menu, t_jcommand *command)
{
    // Does nothing to the menu when parameters are mapped or no box is selected. The four list
    // commands below differ only in the message they pass.
    owned_atoms boxes;
    if (patcherview_get_ismappingenabled(pc.getPatcherView()) ||
        pc.getSelectedBoxes(&boxes.ac, &boxes.av, 0, 0) != 0 || boxes.ac == 0)
        return;
    object_method(pc.getPatcherView(), gensym(message), boxes.object_at(0), menu, command);
}

}  // namespace

void PatcherComponent::menu_listprototypes(t_jmenu *menu, t_jcommand *command)
{
    listForFirstBox(*this, "listboxprototype", menu, command);
}

void PatcherComponent::menu_listtransforms(t_jmenu *menu, t_jcommand *command)
{
    listForFirstBox(*this, "listboxtransform", menu, command);
}

void PatcherComponent::menu_listgeneralhelp(t_jmenu *menu, t_jcommand *command)
{
    listForFirstBox(*this, "listboxgeneralhelp", menu, command);
}

void PatcherComponent::menu_listboxcontextitems(t_jmenu *menu, t_jcommand *command)
{
    listForFirstBox(*this, "boxcontextitems", menu, command);
}

}  // namespace vorl::views

// patchercomponent_keys.cpp: the keys that reach a patcher's canvas. Arrows move or walk the
// selection, Delete removes it, typing opens the selected box for editing, Escape and Tab clear
// states, one-letter key commands place objects at the mouse, and anything else goes to the view's key
// delegate; every press and release is reported once
// to the key objects, by the outermost patcher component, with our own record of the keys held.
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "desktop/menus/key_commands.h"
#include "graphics/context/jgraphics_juce.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/owned_atoms.h"
#include "parameters/api/parameter_api.h"
#include "patcher/cords/jpatcher_connections.h"
#include "patcher/document/jpatcher_dictwrite.h"
#include "patcher/editing/jpatcher_spatial.h"
#include "patcher/editing/jpatchercontroller_cords.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "platform/keys.h"
#include "views/box/boxcomponent.h"
#include "views/canvas/canvas_view.h"
#include "views/glue/held_keys.h"
#include "views/settings/views_settings.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/keyfeed.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

// Shared by every patcher component: a patcher inside a box reports nothing of its own. Made before any
// code runs (it needs no construction), so each key reaches it without a guard.
constinit HeldKeys s_canvas_keys_down;

bool isArrow(const juce::KeyPress &key)
{
    const int code = key.getKeyCode();
    return code == juce::KeyPress::upKey || code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey ||
           code == juce::KeyPress::rightKey;
}

// Any key that is not up, down or left counts as right, so callers must check isArrow first, as
// canvasCommand does.
long direction(const juce::KeyPress &key)
{
    const int code = key.getKeyCode();
    return code == juce::KeyPress::upKey     ? JPATCHER_DIR_UP
           : code == juce::KeyPress::downKey ? JPATCHER_DIR_DOWN
           : code == juce::KeyPress::leftKey ? JPATCHER_DIR_LEFT
                                             : JPATCHER_DIR_RIGHT;
}

// The one-character symbol of a key's character: the ASCII ones are made once, as keys come often.
symbol *characterSymbol(juce::juce_wchar c)
{
    static std::array<symbol *, 128> ascii{};
    // The lower bound matters where wchar_t is signed, as a negative value would index outside the
    // table. Characters from 128 up are looked up anew each time.
    if (c >= 0 && c < static_cast<juce::juce_wchar>(ascii.size())) {
        symbol *&known = ascii[static_cast<size_t>(c)];
        if (!known) {
            const char text[2] = {static_cast<char>(c), 0};
            known = gensym(text);
        }
        return known;
    }
    return gensym(juce::String::charToString(c).toRawUTF8());
}

// The character in the other letter case; itself when it has none. ASCII is the common case and needs
// no locale tables.
juce::juce_wchar otherCase(juce::juce_wchar c)
{
    // For example 'q' is 113, and 113 - 97 + 65 gives 81, which is 'Q'. Digits and punctuation
    // come back unchanged, which tells runKeyCommand that there is no second case to try.
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 'A';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 'a';
    if (c < 128)
        return c;
    return juce::CharacterFunctions::isUpperCase(c) ? juce::CharacterFunctions::toLowerCase(c)
                                                    : juce::CharacterFunctions::toUpperCase(c);
}

// The position of the key that typed it, under the keyboard layout, which key mappings are named by.
long keyPositionCode(const juce::KeyPress &key)
{
    return vorl::platform::virtual_key_of_character(static_cast<int>(vorl_character_from_juce_keypress(key)));
}

// Goes by the typed character alone, in either case and whatever the modifiers. These letters are
// let through while a cord is being drawn or the mouse is down, when other keys are held back.
bool isUndoOrHelpCharacter(const juce::KeyPress &key)
{
    const juce::juce_wchar c = key.getTextCharacter();
    return c == 'H' || c == 'Z' || c == 'h' || c == 'z';
}

}  // namespace

// Offers the key to one taker after another: mapping mode, a cord being drawn, the canvas
// commands, then the key delegate. True means the key was used up; false lets JUCE offer it
// elsewhere.
bool PatcherComponent::keyPressedFromContentComponent(const juce::KeyPress &key)
{
    static symbol *const key_message = gensym("key");
    static symbol *const finddoneclicked = gensym("finddoneclicked");
    // Mapping mode takes every key except those with Command. These keys return before
    // reportKeyDown, so they never enter the record of held keys.
    if (patcherview_get_ismappingenabled(patcherView)) {
        if (key.getModifiers().isCommandDown())
            return false;
        symbol *mode = nullptr;
        // Escape ends the patcher's mapping mode, which every view then hears.
        if (key.isKeyCode(juce::KeyPress::escapeKey) && parameter_map_ismapping(patcher, &mode))
            parameter_map_mappingenabled(patcher, mode, 0);
        else if (key.isKeyCode(juce::KeyPress::escapeKey))
            patcherview_mappingenabled(reinterpret_cast<_patcherview *>(patcherView), 0, _common_symbols->s_empty,
                                       nullptr);
        else if (key.isKeyCode(juce::KeyPress::tabKey))
            moveLearningFocus(key.getModifiers().isShiftDown());
        else
            vorl_unicodekeydown_flags(vorl_character_from_juce_keypress(key), keyPositionCode(key),
                                      vorl_modifiers_from_juce_modifier_keys(key.getModifiers(), 0),
                                      vorl_keycode_from_juce_keycode(key.getKeyCode()), 1);
        return true;
    }
    // While a cord is being drawn, Escape abandons it and other keys are swallowed, except the
    // undo and help letters, which go on to the code below.
    if (!pendingLines.empty()) {
        if (key.isKeyCode(juce::KeyPress::escapeKey)) {
            abandonPendingLine(true);
            return true;
        }
        if (!isUndoOrHelpCharacter(key))
            return true;
    }
    bool used = false;
    // The view's own field: the attribute call behind getLocked costs more than the rest of a key.
    if (!viewLocked && (!mouseIsDown || isUndoOrHelpCharacter(key))) {
        // The two unreported outcomes return at once, so neither the delegate nor reportKeyDown
        // sees the key. The other two both go on to reportKeyDown and differ in whether the
        // delegate is asked.
        switch (canvasCommand(key)) {
        case KeyOutcome::usedUnreported:
            return true;
        case KeyOutcome::unusedUnreported:
            return false;
        case KeyOutcome::used:
            used = true;
            break;
        case KeyOutcome::unused:
            break;
        }
    }
    // The delegate gets what the canvas did not use, which in a locked view is every key that
    // comes this far.
    if (!used)
        used = sendKeyMessageToObject(patcherview_get_keydelegate(patcherView), key, key_message);
    // This has to come after canvasCommand: runKeyCommand takes a key already in the held record
    // for a repeat, so recording it earlier would stop every command key.
    reportKeyDown(key);
    if (used)
        return true;
    // An Escape that nobody used is also told to the view, if it has a method for it. The key
    // still counts as unused.
    if (key.isKeyCode(juce::KeyPress::escapeKey) && zgetfn(patcherView, finddoneclicked))
        object_method(patcherView, finddoneclicked);
    return false;
}

// The order of the tests decides what a key means: Command combinations first, then walking along
// cords, Tab, moving, deleting, editing, the inspector button, and last the one-letter commands.
PatcherComponent::KeyOutcome PatcherComponent::canvasCommand(const juce::KeyPress &key)
{
    const juce::ModifierKeys mods = key.getModifiers();
    const bool option = mods.isAltDown();
    // With Command held only the arrows mean anything here. Other combinations are returned unused
    // and unreported.
    if (mods.isCommandDown()) {
        if (!isArrow(key))
            return KeyOutcome::unusedUnreported;
        return selectNextBox(direction(key)) ? KeyOutcome::usedUnreported : KeyOutcome::unusedUnreported;
    }
    // When walkCords declines, the key falls through. With three boxes selected, Option and an
    // arrow therefore move them like a plain arrow.
    if (option && isArrow(key) && !getPresentation() && walkCords(key))
        return KeyOutcome::usedUnreported;
    if (key.isKeyCode(juce::KeyPress::tabKey)) {
        deselectAll(static_cast<PatcherComponentSelection>(PatcherComponentSelectionBoxes |
                                                           PatcherComponentSelectionPatchlines));
        contentComponent->grabKeyboardFocus();
        return KeyOutcome::usedUnreported;
    }
    const int boxes = selectedBoxes.getNumSelected();
    const int cords = selectedPatchlines.getNumSelected();
    // An arrow pressed during a move already under way must not start a second one, as
    // moveSelectionByArrow begins and ends a move of its own.
    if (isArrow(key) && boxes > 0 && !movingBoxes) {
        moveSelectionByArrow(key);
        return KeyOutcome::used;
    }
    if (boxes > 0 || cords > 0) {
        if (key.isKeyCode(juce::KeyPress::deleteKey) || key.isKeyCode(juce::KeyPress::backspaceKey)) {
            deleteSelection();
            return KeyOutcome::used;
        }
        // The pressed key is passed to beginEdit. Without the autoboxedit_patching setting only
        // Return opens the box, and if beginEdit refuses, the key goes on to the tests below.
        if (boxes == 1 && cords == 0 && !key.isKeyCode(juce::KeyPress::escapeKey) && !option &&
            (views_settings().autoboxedit_patching || key.isKeyCode(juce::KeyPress::returnKey))) {
            auto *box = dynamic_cast<BoxComponent *>(selectedBoxes.getSelectedItem(0));
            if (box && box->beginEdit(&key)) {
                deselectAll(PatcherComponentSelectionBoxes);
                return KeyOutcome::used;
            }
        }
    }
    if (inspectorButton && key.isKeyCode(juce::KeyPress::escapeKey)) {
        freeInspectorButtonIfSafe();
        return KeyOutcome::used;
    }
    return runKeyCommand(key) ? KeyOutcome::used : KeyOutcome::unused;
}

// Looks up the typed character as a command and runs it at the mouse position. False at any stage
// leaves the key unused, so it goes to the delegate.
bool PatcherComponent::runKeyCommand(const juce::KeyPress &key)
{
    static symbol *const gridsnap = gensym("gridsnap");
    static symbol *const integercoordinates = gensym("integercoordinates");
    const juce::juce_wchar c = key.getTextCharacter();
    // A held key's repeats run no command; nothing is looked up where nobody keeps commands.
    if (c <= ' ' || !patcherview_keycommandsanswered() || isHeld(key))
        return false;
    symbol *found = characterSymbol(c);
    const atom *entry = patcherview_lookupkeycommand(found);
    // The exact case is tried first, so 'n' and 'N' can each have a command. If only 'n' has one,
    // typing 'N' finds it, and found then names the entry that was matched, which the instructions
    // call below needs.
    if (const juce::juce_wchar other = otherCase(c); !entry && other != c) {
        found = characterSymbol(other);
        entry = patcherview_lookupkeycommand(found);
    }
    if (!entry || !interface_keycommand_enabled(entry, classNamespace()))
        return false;
    t_pt p = componentPositionToCanvas(this, getMouseXYRelative().toFloat());
    // Snapping comes before rounding, so a grid point that falls on a fraction still ends up whole
    // when integercoordinates is set: 22.7 becomes 23.
    if (object_attr_getlong(patcherView, gridsnap))
        jpatcher_snappointtogrid(patcher, &p.x, &p.y);
    if (object_attr_getlong(patcher, integercoordinates)) {
        p.x = std::round(p.x);
        p.y = std::round(p.y);
    }
    if (!patcherview_runkeycommand(patcherView, entry, p))
        return false;
    patcherview_showkeycommandinstructions(patcherView, found);
    return true;
}

// A patcher whose class namespace is null or empty is treated as being in the box namespace.
symbol *PatcherComponent::classNamespace() const
{
    symbol *name = reinterpret_cast<_jpatcher *>(patcher)->classnamespace;
    return name && name != _common_symbols->s_empty ? name : _common_symbols->s_box;
}

void PatcherComponent::moveLearningFocus(bool backwards)
{
    // The parameter boxes top to bottom, left to right on a line.
    std::vector<std::pair<t_rect, BoxComponent *>> order;
    for (SelectableComponent *view : boxComponents) {
        auto *boxView = dynamic_cast<BoxComponent *>(view);
        auto *b = boxView ? boxView->getBox() : nullptr;
        if (!b || !parameter_api_objectisparameter(patcher, jbox_get_object(b)))
            continue;
        t_rect r{};
        // The rectangle is the one the box has in this view, so the order follows what the view
        // shows.
        jbox_get_rect_for_view(b, patcherView, &r);
        order.emplace_back(r, boxView);
    }
    if (order.empty())
        return;
    // Boxes share a line only if their y is exactly equal: one at y 100.5 comes after one at y 100
    // however far left it lies. Boxes at the same point keep their order in boxComponents.
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) {
        return a.first.y != b.first.y ? a.first.y < b.first.y : a.first.x < b.first.x;
    });
    const long count = static_cast<long>(order.size());
    // With no box in focus, Tab starts at the first box and Shift-Tab at the last.
    long next = backwards ? count - 1 : 0;
    if (BoxComponent *focus = getLearningFocusBox()) {
        const auto at = std::find_if(order.begin(), order.end(), [focus](const auto &e) { return e.second == focus; });
        if (at == order.end())
            return;
        // Adding count - 1 steps back without going negative. With 4 boxes, going back from index
        // 0 gives (0 + 3) % 4 = 3, and going forward from index 3 gives (3 + 1) % 4 = 0.
        next = ((at - order.begin()) + (backwards ? count - 1 : 1)) % count;
    }
    setLearningFocusBox(order[static_cast<size_t>(next)].second, true);
}

// With nothing selected the direction is ignored and the patcher's first object is taken. With
// several boxes selected, the search starts from the first one in the selection.
bool PatcherComponent::selectNextBox(long towards)
{
    t_jbox *next = nullptr;
    if (selectedBoxes.getNumSelected() == 0)
        next = reinterpret_cast<t_jbox *>(jpatcher_get_firstobject(patcher));
    else
        jpatcher_findnextbox(patcher, patcherView, reinterpret_cast<t_jbox *>(selectedBoxes.getSelectedItem(0)->getObject()),
                             towards, 0, nullptr, &next);
    // The pointer stays null when there is no box to go to; the selection is then left alone and
    // the key is returned unused.
    if (!next)
        return false;
    atom a;
    atom_setobj(&a, next);
    setSelectedBoxes(1, &a);
    scrollSelectedObjectsIntoView(true);
    return true;
}

// Steps between a selected box and its cords, or among neighbouring cords. True means the key is
// used up, even if the selection did not change; false means that neither one box nor exactly one
// cord is selected.
bool PatcherComponent::walkCords(const juce::KeyPress &key)
{
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    const bool up = key.isKeyCode(juce::KeyPress::upKey), down = key.isKeyCode(juce::KeyPress::downKey);
    if (selectedBoxes.getNumSelected() == 1) {
        // Left and right are used up here without effect, so with Option held they do not nudge a
        // single selected box.
        if (!up && !down)
            return true;
        atom box;
        atom_setobj(&box, selectedBoxes.getSelectedItem(0)->getObject());
        owned_atoms lines;
        if (up)
            jpatcher_getinletlines(p, 1, &box, &lines.ac, &lines.av);
        else
            jpatcher_getoutletlines(p, 1, &box, &lines.ac, &lines.av);
        if (lines.ac > 0) {
            // Sorting puts the cords in the patcher's own order, so the walk starts from the first
            // cord in that order.
            jpatcher_sortlines(p, lines.ac, lines.av);
            deselectAll(PatcherComponentSelectionBoxes);
            setSelectedLines(1, lines.av);
        }
        return true;
    }
    if (selectedPatchlines.getNumSelected() != 1)
        return false;
    object *cord = selectedPatchlines.getSelectedItem(0)->getObject();
    if (up || down) {
        atom box;
        // Up leads to the box the cord comes from, down to the box it goes to.
        atom_setobj(&box, up ? jpatchline_get_box1(cord) : jpatchline_get_box2(cord));
        deselectAll(PatcherComponentSelectionPatchlines);
        setSelectedBoxes(1, &box);
        return true;
    }
    // The cords leaving the source box and entering the destination box, each once, in cord order.
    atom ends[2];
    atom_setobj(ends, jpatchline_get_box1(cord));
    atom_setobj(ends + 1, jpatchline_get_box2(cord));
    owned_atoms leaving, entering;
    jpatcher_getoutletlines(p, 1, ends, &leaving.ac, &leaving.av);
    jpatcher_getinletlines(p, 1, ends + 1, &entering.ac, &entering.av);
    std::vector<atom> along(leaving.av, leaving.av + leaving.ac);
    // A cord joining these two boxes is in both lists, the selected one included. If A and B leave
    // the source and B and C enter the destination, the result is A, B and C, not B twice.
    for (long i = 0; i < entering.ac; ++i)
        if (std::none_of(along.begin(), along.end(), [&](const atom &a) { return atom_getobj(&a) == entering.object_at(i); }))
            along.push_back(entering.av[i]);
    jpatcher_sortlines(p, static_cast<long>(along.size()), along.data());
    const auto at = std::find_if(along.begin(), along.end(), [&](const atom &a) { return atom_getobj(&a) == cord; });
    if (at == along.end())
        return true;
    // The walk stops at either end instead of wrapping: with 3 cords and the last selected, right
    // gives index 3, which is clamped to 2, so the same cord stays selected.
    const long index = std::clamp(static_cast<long>(at - along.begin()) + (key.isKeyCode(juce::KeyPress::leftKey) ? -1 : 1),
                                  0L, static_cast<long>(along.size()) - 1);
    setSelectedLines(1, &along[static_cast<size_t>(index)]);
    return true;
}

void PatcherComponent::moveSelectionByArrow(const juce::KeyPress &key)
{
    static symbol *const gridsnap = gensym("gridsnap");
    double gx = 1.0, gy = 1.0;
    // The two conditions act as an exclusive or: Shift reverses the snap setting. With snapping
    // on, a plain arrow moves by the grid size and Shift-arrow by 1; with snapping off it is the
    // other way round.
    if ((object_attr_getlong(patcherView, gridsnap) != 0) != key.getModifiers().isShiftDown())
        jpatcher_get_gridsize(patcher, &gx, &gy);
    const int code = key.getKeyCode();
    const double dx = code == juce::KeyPress::leftKey ? -gx : code == juce::KeyPress::rightKey ? gx : 0.0;
    const double dy = code == juce::KeyPress::upKey ? -gy : code == juce::KeyPress::downKey ? gy : 0.0;
    // Each press is a complete move, begun and ended here, so no move is left open between two
    // presses.
    beginMoveSelectedBoxes(false);
    moveBoxes(dx, dy);
    endMoveBoxes(false);
}

// Compares key codes only, so a key still counts as held after the modifiers or the typed
// character have changed.
bool PatcherComponent::isHeld(const juce::KeyPress &key)
{
    const int code = key.getKeyCode();
    const auto &keys = s_canvas_keys_down.getHeld();
    return std::any_of(keys.begin(), keys.end(), [code](const juce::KeyPress &k) { return k.getKeyCode() == code; });
}

void PatcherComponent::reportKeyDown(const juce::KeyPress &key)
{
    // A patcher component inside another one returns before touching the shared record. If it
    // recorded the key first, the outermost component would take the same press for a repeat and
    // not report it.
    if (findParentComponentOfClass<PatcherComponent>())
        return;
    // Held from now on; a key already held is a repeat, which is not reported.
    if (s_canvas_keys_down.pressed(key).autoRepeat)
        return;
    vorl_unicodekeydown(vorl_character_from_juce_keypress(key), keyPositionCode(key),
                        vorl_modifiers_from_juce_modifier_keys(key.getModifiers(), 0),
                        vorl_keycode_from_juce_keycode(key.getKeyCode()));
}

// The argument is ignored, and each key on record is checked against JUCE's current key state
// instead. Only reportKeyDown adds to that record, so a press that was never reported gets no
// release either. False lets other components hear the change too.
bool PatcherComponent::keyStateChangedFromContentComponent(bool)
{
    static symbol *const keyup = gensym("keyup");
    object *delegate = patcherview_get_keydelegate(patcherView);
    s_canvas_keys_down.released([](int code) { return juce::KeyPress::isKeyCurrentlyDown(code); },
                                  [this, delegate](const juce::KeyPress &key) {
                                      vorl_unicodekeyup(vorl_character_from_juce_keypress(key), keyPositionCode(key),
                                                        vorl_modifiers_from_juce_modifier_keys(key.getModifiers(), 0),
                                                        vorl_keycode_from_juce_keycode(key.getKeyCode()));
                                      sendKeyMessageToObject(delegate, key, keyup);
                                  });
    return false;
}

}  // namespace vorl::views

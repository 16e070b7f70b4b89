// boxcomponent_keys.cpp: the keyboard focus and the keys of a box view. The keys held down are one list
// shared by every box view, so that the view that has the focus when a key comes up sends its "keyup",
// and a view losing the focus releases every key still held, the last pressed first.
#include "views/box/boxcomponent.h"
#include "views/glue/held_keys.h"
#include "views/glue/ui_event_scope.h"
#include "views/canvas/patcher_canvas.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/usergesture.h"

namespace vorl::views {

namespace {

HeldKeys &s_current_box_keys_down()
{
    static HeldKeys keys;
    return keys;
}

void sendToObject(object *box, const char *message, object *view)
{
    object *o = jbox_get_object(reinterpret_cast<t_jbox *>(box));
    if (o && zgetfn(o, gensym(message)))
        object_method(o, gensym(message), view);
}

}  // namespace

void BoxComponent::focusOfChildComponentChanged(FocusChangeType type)
{
    UiEventScope scope(UiEventKind::window);
    if (hasKeyboardFocus(true))
        handleFocusGained(type);
    else
        handleFocusLost(type);
}

void BoxComponent::handleFocusGained(FocusChangeType)
{
    static symbol *const noactivate = gensym("noactivate"), *const editwhenunlocked = gensym("editwhenunlocked");
    const juce::Component::SafePointer<BoxComponent> alive(this);
    if (owner.boxActsLocked(this)) {
        sendToObject(box, "focusgained", owner.getPatcherView());
        objectHasFocus = true;
        if (!alive)
            return;
        // The focus arriving opens the text, unless the field asks not to be or is edited as a patcher edit.
        object *field = jbox_get_textfield(reinterpret_cast<t_jbox *>(box));
        if (textfield && !isEditing() &&
            !(field && (object_attr_getlong(field, noactivate) || object_attr_getlong(field, editwhenunlocked))))
            beginEdit(nullptr);
    }
    if (!alive)
        return;
    repaint();
    object_notify(owner.getPatcherView(), gensym("focusgained"), box);
}

void BoxComponent::handleFocusLost(FocusChangeType)
{
    const juce::Component::SafePointer<BoxComponent> alive(this);
    repaint();
    if (objectHasFocus) {
        objectHasFocus = false;
        sendToObject(box, "focuslost", owner.getPatcherView());
        if (!alive)
            return;
    }
    object_notify(owner.getPatcherView(), gensym("focuslost"), box);
}

bool BoxComponent::canSelect() { return !isEditing(); }

void BoxComponent::selectionStatusChanged(bool selected)
{
    if (selected) {
        // The flag stays, so that losing the focus later tells the object again.
        if (objectHasFocus)
            sendToObject(box, "focuslost", owner.getPatcherView());
    } else if (owner.getAutoLockUnselected(this) && hasKeyboardFocus(false)) {
        objectHasFocus = true;
        sendToObject(box, "focusgained", owner.getPatcherView());
    }
}

void BoxComponent::sendKeyUps(const std::vector<juce::KeyPress> &keys)
{
    static symbol *const keyup = gensym("keyup");
    for (const juce::KeyPress &key : keys)
        owner.sendKeyMessageToObject(jbox_get_object(reinterpret_cast<t_jbox *>(box)), key, keyup);
}

bool BoxComponent::keyPressed(const juce::KeyPress &key)
{
    static symbol *const keymessage = gensym("key");
    UiEventScope scope(UiEventKind::keyboard);
    if (!owner.boxTakesKeys(this))
        return false;
    HeldKeys &held = s_current_box_keys_down();
    const bool first = held.getHeld().empty();
    held.pressed(key);
    if (first && !usergesture_isopen(USERGESTURE_KEYBOARD)) {
        usergesture_begin(USERGESTURE_KEYBOARD);
        gestureOpen = true;
    }
    if (owner.sendKeyMessageToObject(jbox_get_object(reinterpret_cast<t_jbox *>(box)), key, keymessage))
        return true;
    // A key the object leaves alone: Escape hands the keyboard back to the canvas.
    if (key.isKeyCode(juce::KeyPress::escapeKey))
        owner.getContentComponent()->grabKeyboardFocus();
    return false;
}

bool BoxComponent::keyStateChanged(bool)
{
    UiEventScope scope(UiEventKind::keyboard);
    HeldKeys &held = s_current_box_keys_down();
    sendKeyUps(held.released([](int code) { return juce::KeyPress::isKeyCurrentlyDown(code); }));
    if (held.getHeld().empty() && gestureOpen)
        endGesture(USERGESTURE_KEYBOARD);
    return false;
}

void BoxComponent::focusLost(FocusChangeType)
{
    UiEventScope scope(UiEventKind::window);
    sendKeyUps(s_current_box_keys_down().released([](int) { return false; }));
}

}  // namespace vorl::views

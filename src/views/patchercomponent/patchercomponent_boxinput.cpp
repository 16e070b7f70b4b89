// patchercomponent_boxinput.cpp: what the patcher component decides for the input of its box views:
// whether a box acts as locked, so that its object rather than the editing of the canvas hears the
// focus, the keys and the mouse, which box is used in place, and how a key reaches an object.
#include "graphics/context/jgraphics_juce.h"
#include "kernel/base/method_cast.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::views {

bool PatcherComponent::boxActsLocked(BoxComponent *box) const
{
    static symbol *const unlockedinteraction = gensym("unlockedinteraction");
    if (getLocked() || object_attr_getchar(patcherView, unlockedinteraction))
        return true;
    return getAutoLockUnselected(box) && !box->isSelected();
}

BoxComponent *PatcherComponent::getCurrentUseBox() const { return currentUseBox.getComponent(); }

void PatcherComponent::setCurrentUseBox(BoxComponent *box)
{
    if (currentUseBox.getComponent() == box)
        return;
    if (BoxComponent *old = currentUseBox.getComponent())
        old->repaint();
    currentUseBox = box;
    if (box)
        box->repaint();
}

bool PatcherComponent::mouseWheelMoveOverBox(const juce::MouseEvent &, const juce::MouseWheelDetails &,
                                              BoxComponent *) const
{
    return getLocked();
}

bool PatcherComponent::boxTakesKeys(BoxComponent *box) const
{
    static symbol *const ismappingenabled = gensym("ismappingenabled");
    return !object_attr_getlong(patcherView, ismappingenabled) && boxActsLocked(box);
}

bool PatcherComponent::sendKeyMessageToObject(object *obj, const juce::KeyPress &key, symbol *message) const
{
    if (!obj || !zgetfn(obj, message))
        return false;
    static symbol *const keymessage_begin = gensym("keymessage_begin"), *const keymessage_end =
                                                                          gensym("keymessage_end");
    static symbol *const key_message = gensym("key"), *const uistory = gensym("uistory");
    const long code = vorl_keycode_from_juce_keycode(key.getKeyCode());
    const long modifiers = vorl_modifiers_from_juce_modifier_keys(key.getModifiers(), 0);
    const long character = vorl_character_from_juce_keypress(key);
    object_notify(patcherView, keymessage_begin, obj);
    method m = object_method_direct_getmethod(obj, message);
    long answer = vorl::as_fn<long (*)(void *, object *, long, long, long)>(m)(
        object_method_direct_getobject(obj, message), patcherView, code, modifiers, character);
    object_notify(patcherView, keymessage_end, obj);
    // A key the object left goes to the patcher's interface story, when it keeps one.
    if (answer == 0 && message == key_message)
        if (object *story = object_attr_getobj(patcher, uistory); story && zgetfn(story, key_message)) {
            method s = object_method_direct_getmethod(story, key_message);
            answer = vorl::as_fn<long (*)(void *, object *, object *, long, long, long)>(s)(
                object_method_direct_getobject(story, key_message), obj, patcherView, code, modifiers, character);
        }
    return answer != 0;
}

}  // namespace vorl::views

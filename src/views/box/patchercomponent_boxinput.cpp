// patchercomponent_boxinput.cpp: what the patcher component decides for the input of its box views:
// whether a box acts as locked, so that its object rather than the editing of the canvas hears the
// focus, the keys and the mouse, which box is used in place, and how a key reaches an object.
#include "graphics/jgraphics_juce.h"
#include "kernel/base/method_cast.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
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
    method m = object_method_direct_getmethod(obj, message);
    const long answer = vorl::as_fn<long (*)(void *, object *, long, long, long)>(m)(
        object_method_direct_getobject(obj, message), patcherView, vorl_keycode_from_juce_keycode(key.getKeyCode()),
        vorl_modifiers_from_juce_modifier_keys(key.getModifiers(), 0), vorl_character_from_juce_keypress(key));
    return answer != 0;
}

}  // namespace vorl::views

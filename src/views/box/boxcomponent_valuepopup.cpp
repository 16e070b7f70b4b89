// boxcomponent_valuepopup.cpp: the value bubble of a box in a locked view. A "valuepopup" object, attached
// to the box, gives the first text and writes each new value into the bubble while the mouse is over the
// box.
#include "views/box/boxcomponent.h"

#include "views/bubbles/mybubble_message_component.h"
#include "views/bubbles/valuepopup.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"
#include "vorl/sysmem.h"

namespace vorl::views {

void BoxComponent::showValuePopup()
{
    static symbol *const valuepopup = gensym("valuepopup");
    if (!object_attr_getlong(box, valuepopup))
        return;
    hideValuePopup();
    valuePopup = std::make_unique<MyBubbleMessageComponent>();
    valuePopup->setFadeTimes(250, 250);
    valuePopup->setRound(6.0);
    valuePopup->setMargins(7, 7, 0);
    valuePopup->setMinimumWidth(20);
    valuePopup->setHorizontalPreference(0);
    valuePopup->addToDesktop(kBubbleWindowStyle);
    valuePopupObject = static_cast<object *>(
        object_new(_common_symbols->s_nobox, valuepopup, box, static_cast<MyBubbleMessageComponent *>(valuePopup.get())));
    if (!valuePopupObject)
        return;
    char *text = nullptr;
    valuepopup_gettext(reinterpret_cast<t_valuepopup *>(valuePopupObject), &text);
    if (text) {
        valuePopup->showAt(this, juce::String::fromUTF8(text));
        sysmem_freeptr(text);
    }
}

// The object goes first: it writes into the bubble.
void BoxComponent::hideValuePopup()
{
    if (valuePopupObject)
        object_free(valuePopupObject);
    valuePopupObject = nullptr;
    valuePopup.reset();
}

}  // namespace vorl::views

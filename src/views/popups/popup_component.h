// popup_component.h: popups that objects show next to their box from any thread (the "print" object's
// with its "popup" attribute on). A messenger takes the text on any thread and hands it to the main
// thread, where a bubble pointing at the object's box shows it for a moment.
#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstddef>
#include <vector>

#include "views/box/boxcomponent.h"
#include "views/bubbles/mybubble_message_component.h"
#include "views/popups/packed_text.h"
#include "vorl/object.h"

namespace vorl::views {

// A text bubble pointing at a box view, which goes 1.5 s after it was shown.
class PopupComponent : public MyBubbleMessageComponent {
public:
    explicit PopupComponent(BoxComponent *box);
    BoxComponent *getBoxView() const { return boxView.getComponent(); }

private:
    juce::Component::SafePointer<BoxComponent> boxView;
};

class Popper : public juce::AsyncUpdater {
public:
    ~Popper() override;
    // Any thread: keeps the target and the text and asks the main thread for an update.
    void show(object *target, const char *text);
    // Any thread: forgets the target, so that an update still due shows nothing.
    void forgetTarget();
    // Main thread: shows the text last given beside the target's box in its patcher's first view.
    void handleAsyncUpdate() override;

    PopupComponent *getPopup() const { return popup.getComponent(); }
    // How many updates ran, which however many texts came between them show only the last of.
    int getUpdateCount() const { return updates; }

private:
    // Takes a text too long to pack, under the lock.
    void keepLongText(object *newTarget, const char *given);

    // The size of a cache line. The lock, the target and the packed text share one (measured, a call whose
    // stores reach a second line costs about a third more), and the flag the main thread clears has its
    // own.
    static constexpr std::size_t kLine = 64;

    // Held for a copy only: a flag spun on (freed without a locked instruction), and the text, packed
    // when short, otherwise in storage kept from call to call.
    alignas(kLine) std::atomic_flag lock;
    object *target = nullptr;
    PackedText shortText;
    std::vector<char> longText;
    // An update is asked for and has not started: the texts given meanwhile need no other. Read without
    // a locked instruction, it spares a stream of texts the toolkit's own check at each one.
    alignas(kLine) std::atomic<bool> pending{false};
    juce::Component::SafePointer<PopupComponent> popup;
    int updates = 0;
};

}  // namespace vorl::views

extern "C" {

// A messenger with no target, no text and no popup.
void *popup_new(void);
// Deletes the messenger and its popup (nothing for null); off the main thread the deleting waits for
// the main thread, and an update still due shows nothing.
void popup_free(void *popper);
// Any thread: shows the text beside the target's box (nothing for a null messenger).
void popup_show(void *popper, object *target, const char *text);

}  // extern "C"

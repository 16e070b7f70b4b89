// popup_component.cpp: the popup messenger, which crosses from any thread to the main thread with the
// toolkit's asynchronous updater, and the bubble it shows at the target's box.
#include "views/popups/popup_component.h"

#include <string>
#include <string_view>
#include <thread>

#include "views/patchercomponent/patchercomponent.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Waits for a messenger's lock another thread holds, then takes it. Out of line, so that taking a free
// lock saves no registers for the waiting.
[[gnu::noinline, gnu::cold]] void waitAndTake(std::atomic_flag &flag)
{
    do
        while (flag.test(std::memory_order_relaxed))
            std::this_thread::yield();
    while (flag.test_and_set(std::memory_order_acquire));
}

// Holds a messenger's lock for the length of a scope.
class HeldLock {
public:
    explicit HeldLock(std::atomic_flag &f) : flag(f)
    {
        if (flag.test_and_set(std::memory_order_acquire)) [[unlikely]]
            waitAndTake(flag);
    }
    ~HeldLock() { flag.clear(std::memory_order_release); }
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;

private:
    std::atomic_flag &flag;
};

// The box view of the object's box in the first view of the box's patcher; null when there is none, and
// false when the chain breaks before the patcher component.
bool findBoxView(object *target, BoxComponent *&view)
{
    static symbol *const patchercomponent = gensym("patchercomponent");
    view = nullptr;
    object *box = nullptr;
    if (object_obex_lookup(target, _common_symbols->s_pound_B, &box) != 0 || !box)
        return false;
    object *patcher = jbox_get_patcher(reinterpret_cast<t_jbox *>(box));
    object *first = patcher ? jpatcher_get_firstview(patcher) : nullptr;
    auto *pc = first ? dynamic_cast<PatcherComponent *>(static_cast<juce::Component *>(object_method(first, patchercomponent)))
                     : nullptr;
    if (!pc)
        return false;
    view = pc->boxComponentFromBox(box);
    return true;
}

}  // namespace

PopupComponent::PopupComponent(BoxComponent *box) : boxView(box)
{
    setInterceptsMouseClicks(true, true);
    setActivityIndicator(std::make_unique<ActivityIndicator>(*this, juce::Colour(255, 230, 128),
                                                             juce::Colour(153, 153, 153), false));
    setFadeTimes(0, 250);
    setDisplayTime(1500);
    setShowArrow(true);
    setArrowGap(1);
}

Popper::~Popper()
{
    cancelPendingUpdate();
    delete popup.getComponent();
}

void Popper::show(object *newTarget, const char *newText)
{
    // A short text is read and packed before the lock is taken and goes in under it with one store: reads
    // after the locked instruction that takes the lock wait for it, and it waits for every store still
    // pending, so each store under the lock costs every call.
    const char *given = newText ? newText : "";
    PackedText packed;
    if (packed.pack(given)) [[likely]] {
        const HeldLock held(lock);
        target = newTarget;
        shortText = packed;
    } else {
        keepLongText(newTarget, given);
    }
    // The update clears the flag before it takes the lock to copy, so a text stored here is either
    // copied by the update under way or finds the flag clear and asks for another.
    if (!pending.load(std::memory_order_acquire) && !pending.exchange(true, std::memory_order_acq_rel))
        triggerAsyncUpdate();
}

void Popper::keepLongText(object *newTarget, const char *given)
{
    const std::string_view whole(given);
    const HeldLock held(lock);
    target = newTarget;
    shortText.clear();
    longText.assign(whole.begin(), whole.end());
}

void Popper::forgetTarget()
{
    const HeldLock held(lock);
    target = nullptr;
}

void Popper::handleAsyncUpdate()
{
    object *shownTarget = nullptr;
    std::string shownText;
    pending.store(false, std::memory_order_release);
    {
        const HeldLock held(lock);
        shownTarget = target;
        shownText = shortText.holdsText() ? shortText.text() : std::string_view(longText.data(), longText.size());
    }
    ++updates;
    if (!shownTarget)
        return;
    if (!popup.getComponent()) {
        BoxComponent *view = nullptr;
        if (!findBoxView(shownTarget, view))
            return;
        popup = new PopupComponent(view);
    }
    PopupComponent *p = popup.getComponent();
    if (!p->isOnDesktop())
        p->addToDesktop(juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowIgnoresKeyPresses);
    p->setText(juce::String::fromUTF8(shownText.data(), static_cast<int>(shownText.size())));
    if (p->showContentAt(p->getBoxView()))
        p->startActivityIndicator();
}

}  // namespace vorl::views

void *popup_new(void) { return new vorl::views::Popper; }

void popup_free(void *popper)
{
    auto *p = static_cast<vorl::views::Popper *>(popper);
    if (!p)
        return;
    if (juce::MessageManager::getInstance()->isThisTheMessageThread()) {
        delete p;
        return;
    }
    // Components go on the main thread only; until then an update due finds no target.
    p->forgetTarget();
    juce::MessageManager::callAsync([p] { delete p; });
}

void popup_show(void *popper, object *target, const char *text)
{
    if (auto *p = static_cast<vorl::views::Popper *>(popper))
        p->show(target, text);
}

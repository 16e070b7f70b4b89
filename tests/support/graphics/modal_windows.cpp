// modal_windows.cpp: the modal-window helpers of the tests.
#include "support/graphics/modal_windows.h"

#include <gtest/gtest.h>

#include <memory>

namespace vorl::test {

void when_modal(std::function<void(juce::Component &)> fn)
{
    // The count and the function are shared because the attempts run from the message loop after
    // when_modal has returned.
    auto waited = std::make_shared<int>(0);
    // The function holds a pointer to itself so that it can schedule its next attempt; clearing it
    // on success or on giving up breaks that cycle.
    auto attempt = std::make_shared<std::function<void()>>();
    *attempt = [fn, waited, attempt] {
        if (juce::Component *modal = juce::Component::getCurrentlyModalComponent(); modal && modal->isShowing()) {
            fn(*modal);
            *attempt = nullptr;
        } else if (++*waited < 500) {
            // Attempts are 10 ms apart and end at the 500th, about five seconds in.
            juce::Timer::callAfterDelay(10, [attempt] { if (*attempt) (*attempt)(); });
        } else {
            ADD_FAILURE() << "no modal window came";
            // Dismissing everything modal lets a modal loop the test is blocked in return.
            juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
            *attempt = nullptr;
        }
    };
    // Posted rather than called, so that the caller can go on to open the window whose loop will
    // run the attempts.
    juce::MessageManager::callAsync([attempt] { (*attempt)(); });
}

juce::StringArray button_texts(juce::Component &c)
{
    juce::StringArray texts;
    // Looks at direct children only; a button nested in another component is not listed.
    for (juce::Component *child : c.getChildren())
        if (auto *button = dynamic_cast<juce::TextButton *>(child))
            texts.add(button->getButtonText());
    return texts;
}

}  // namespace vorl::test

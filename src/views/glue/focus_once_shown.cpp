// focus_once_shown.cpp: a request for the keyboard focus retried on a short timer until the component's
// window takes it.
#include "views/glue/focus_once_shown.h"

namespace vorl::views {

namespace {

constexpr int kRetryMilliseconds = 10;

bool holds_focus(const juce::Component &c) { return c.hasKeyboardFocus(true); }

// Deletes itself once the request is met or dropped, or at shut-down.
class PendingFocus final : private juce::Timer, public juce::DeletedAtShutdown {
public:
    PendingFocus(juce::Component &asking, int patience)
        : target(&asking), before(juce::Component::getCurrentlyFocusedComponent()),
          deadline(juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(patience))
    {
        startTimer(kRetryMilliseconds);
    }

private:
    void timerCallback() override
    {
        if (!target || !target->isShowing() || holds_focus(*target) || focusTakenElsewhere() ||
            juce::Time::getMillisecondCounter() > deadline) {
            delete this;
            return;
        }
        target->grabKeyboardFocus();
        if (holds_focus(*target))
            delete this;
    }

    // The user (or the program) has put the focus into another window since the request.
    bool focusTakenElsewhere() const
    {
        juce::Component *now = juce::Component::getCurrentlyFocusedComponent();
        return now && now != before && now->getTopLevelComponent() != target->getTopLevelComponent();
    }

    juce::Component::SafePointer<juce::Component> target;
    juce::Component *before;
    juce::uint32 deadline;
};

}  // namespace

void grab_focus_once_shown(juce::Component &component, int patienceMilliseconds)
{
    component.grabKeyboardFocus();
    if (!holds_focus(component) && component.isShowing())
        new PendingFocus(component, patienceMilliseconds);
}

}  // namespace vorl::views

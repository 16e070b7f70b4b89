// modal_windows.h: running a test's code while a modal window of the toolkit is up (an alert, a dialog),
// from inside its modal loop, and reading the buttons it offers.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vorl::test {

// Runs fn with the modal component of that type once one is up (from inside its modal loop); a
// component that never comes is given up after a few seconds, every modal component being dismissed.
void when_modal(std::function<void(juce::Component &)> fn);
template <class T>
void when_modal_is(std::function<void(T &)> fn)
{
    when_modal([fn](juce::Component &c) {
        if (auto *t = dynamic_cast<T *>(&c))
            fn(*t);
        else
            juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    });
}

// The texts of the component's buttons, in the order they were added.
juce::StringArray button_texts(juce::Component &c);

}  // namespace vorl::test

// shown_toolkit.cpp: the toolkit and the classes of shown patchers brought up, settling, menu choices.
#include "support/views/shown_toolkit.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "objects/outside/outside_boxes.h"
#include "support/platform/slowdown.h"
#include "views/patcherview/patcherview.h"
#include "views/textfield/textfield.h"
#include "vorl/jfont.h"
#include "vorl/sched.h"

namespace vorl::test {

// Brings up the toolkit first and then the classes that draw on it, once for the process, so that
// tests can show patchers, turn the loop and queue, and make menu choices.
void shown_patchers_up()
{
    // A static pointer that is not deleted here: later calls reuse the toolkit, which outlives
    // each single test.
    static juce::ScopedJuceInitialiser_GUI *const toolkit = new juce::ScopedJuceInitialiser_GUI();
    (void)toolkit;
    patcherview_initclass();
    textfield_initclass();
    jfont_copy_juce_platform_fontname(nullptr, 0);
    outside_boxes_initclass();
}

bool settle_until(const std::function<bool()> &condition, int seconds)
{
    // Forty turns of 25 ms make a second, so 10 seconds at a slowdown of 1 are 400 turns.
    for (int i = 0; i < seconds * 40 * slowdown() && !condition(); ++i) {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(25);
        sched_dequeue();
    }
    // Asked again, as the last turn may have fulfilled it.
    return condition();
}

bool choose_entry(views::BasicMenu &menu, const std::string &name)
{
    for (size_t i = 0; i < menu.getItems().size(); ++i)
        if (menu.getItems()[i].name == name) {
            menu.setSelection(static_cast<int64_t>(i));
            menu.itemSelected();
            return true;
        }
    return false;
}

}  // namespace vorl::test

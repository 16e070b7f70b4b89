// boxcomponent_menu.cpp: the edit menu's commands while a box's text is being typed: they act on the
// text editor of the box's field, which talks to the system clipboard itself.
#include "views/box/boxcomponent.h"

namespace vorl::views {

bool BoxComponent::canCutOrCopyTextEditing() const
{
    const juce::TextEditor *e = editor();
    return e && !e->getHighlightedRegion().isEmpty();
}

void BoxComponent::menu_cut()
{
    if (juce::TextEditor *e = editor())
        e->cutToClipboard();
}

void BoxComponent::menu_copy()
{
    if (juce::TextEditor *e = editor())
        e->copyToClipboard();
}

void BoxComponent::menu_paste()
{
    if (juce::TextEditor *e = editor())
        e->pasteFromClipboard();
}

void BoxComponent::menu_clear()
{
    if (juce::TextEditor *e = editor(); e && !e->getHighlightedRegion().isEmpty())
        e->insertTextAtCaret({});
}

}  // namespace vorl::views

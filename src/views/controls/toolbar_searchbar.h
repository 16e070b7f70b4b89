// toolbar_searchbar.h: the search field of the toolbar ("toolbarsearchbar"): a text field with a
// magnifying glass and a clear button. Where the view's owner answers "performsearch" the search runs
// as the user types; elsewhere Return opens the file browser on a search for the text.
#pragma once

#include <memory>

#include "views/controls/toolbar_control_component.h"
#include "views/widgets/clearable_text_editor.h"

namespace vorl::views {

class ToolbarSearchBarComponent : public ToolbarControlComponent,
                                  public juce::TextEditor::Listener,
                                  public ClearableTextEditorListener {
public:
    static constexpr int kFieldHeight = 22;

    ToolbarSearchBarComponent(PatcherToolbarItemComponent *item, object *owner, t_jcontrol *control);
    ~ToolbarSearchBarComponent() override;

    ClearableTextEditor &getField() const { return *field; }
    // Takes the theme's search-field colours and repaints.
    void updateColors();
    // Sends the text to the control: while typing only when the view's owner searches live.
    void performSearch(bool typing);

    void mouseDown(const juce::MouseEvent &) override {}
    void enablementChanged() override;
    void resized() override;
    void textEditorTextChanged(juce::TextEditor &) override;
    void textEditorReturnKeyPressed(juce::TextEditor &) override;
    void textEditorEscapeKeyPressed(juce::TextEditor &) override {}

private:
    std::unique_ptr<ClearableTextEditor> field;
};

}  // namespace vorl::views

// Registers the control class in the "nobox" namespace.
void toolbarsearchbar_initclass();

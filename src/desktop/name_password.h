// name_password.h: the name-and-password prompt of network connections, in a dialog window of its own
// with the native title bar. The typed password is copied only into the caller's buffer; every copy
// the dialog made of it is zeroed once it closes, and it is never logged.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace vorl::desktop {

// A dialog window whose close button hides it, ending its modal loop with 0.
class NativeDialogWindow : public juce::DialogWindow {
public:
    NativeDialogWindow(const juce::String &title, juce::Colour background, bool escape_closes);
    void closeButtonPressed() override;
    // Shows the content (not owned, resized to fit) centred on the component (the screen when null)
    // and runs the modal loop: its result.
    static int showModalDialog(const juce::String &title, juce::Component *content, juce::Component *centre_around,
                               juce::Colour background, bool escape_closes, bool resizable, bool corner_resizer);
};

// The prompt's content: a prompt, the two labelled editors, an optional toggle and two buttons. The
// second button and Return end the dialog with 1, the first and Escape with 0.
class NameAndPasswordContentComponent : public juce::Component,
                                        public juce::Button::Listener,
                                        public juce::TextEditor::Listener {
public:
    NameAndPasswordContentComponent(const juce::String &prompt, const juce::String &name_label,
                                    const juce::String &password_label, const juce::String &name,
                                    const juce::String &password, const juce::String &toggle_text,
                                    const juce::String &first_button, const juce::String &second_button,
                                    bool toggle_state);
    ~NameAndPasswordContentComponent() override;
    // Where the editors' texts and the toggle's state go as they change; the current ones are copied
    // at once.
    void set_results(std::string *name, std::string *password, char *remember);

    void resized() override;
    void buttonClicked(juce::Button *button) override;
    void textEditorTextChanged(juce::TextEditor &editor) override;
    void textEditorReturnKeyPressed(juce::TextEditor &editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor &editor) override;

private:
    void finish(int result);

    juce::Label prompt_, name_label_, password_label_;
    juce::TextEditor name_, password_;
    juce::ToggleButton toggle_;
    juce::TextButton first_, second_;
    std::string *name_result_ = nullptr;
    std::string *password_result_ = nullptr;
    char *remember_result_ = nullptr;
};

}  // namespace vorl::desktop

// Asks for a name and a password (each in a 512-byte buffer, in and out; longer texts are cut with a
// log line) and, given a place for it, whether to remember them: true when confirmed, the buffers
// filled; false when cancelled or while dialogs are suppressed, the buffers untouched.
bool jdialog_getnameandpasswordandremember(char *name, char *password, char *remember);
bool jdialog_getnameandpassword(char *name, char *password);

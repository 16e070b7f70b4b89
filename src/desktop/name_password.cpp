// name_password.cpp: the name-and-password dialog and the dialog window it is shown in.
#include "desktop/name_password.h"

#include <cstring>

#include "desktop/dialogs.h"
#include "desktop/file_dialogs.h"
#include "desktop/bounded_text.h"

namespace vorl::desktop {

namespace {

// Asks for a name and password in a modal window and hands them back only when the user confirms.
// The public function builds the content on the stack, points it at local result strings and
// blocks in the modal loop. Each edit refreshes those strings, and a button, Return or Escape ends
// the loop with 1 to connect or 0 to cancel. The caller's name and password buffers must each hold
// credential_bytes.
constexpr size_t credential_bytes = 512;

void wipe_string(std::string &text)
{
    // Wiping comes before clear, which sets the length to 0 but need not erase the characters.
    wipe(text.data(), text.size());
    text.clear();
}

}  // namespace

NativeDialogWindow::NativeDialogWindow(const juce::String &title, juce::Colour background, bool escape_closes)
    : juce::DialogWindow(title, background, escape_closes, true)
{
    setUsingNativeTitleBar(true);
}

// Hiding a modal window ends its loop with 0, so closing counts as cancelling.
void NativeDialogWindow::closeButtonPressed() { setVisible(false); }

int NativeDialogWindow::showModalDialog(const juce::String &title, juce::Component *content,
                                        juce::Component *centre_around, juce::Colour background, bool escape_closes,
                                        bool resizable, bool corner_resizer)
{
    NativeDialogWindow window(title, background, escape_closes);
    // The content stays the caller's and outlives this window. The window takes its size from the
    // content, which must therefore be sized already, and the centring below relies on that size.
    window.setContentNonOwned(content, true);
    window.centreAroundComponent(centre_around, window.getWidth(), window.getHeight());
    window.setResizable(resizable, corner_resizer);
    return window.runModalLoop();
}

NameAndPasswordContentComponent::NameAndPasswordContentComponent(
    const juce::String &prompt, const juce::String &name_label, const juce::String &password_label,
    const juce::String &name, const juce::String &password, const juce::String &toggle_text,
    const juce::String &first_button, const juce::String &second_button, bool toggle_state)
    : password_("password", juce::juce_wchar(0x2022))
{
    prompt_.setText(prompt, juce::dontSendNotification);
    name_label_.setText(name_label, juce::dontSendNotification);
    password_label_.setText(password_label, juce::dontSendNotification);
    name_label_.setJustificationType(juce::Justification::centredRight);
    password_label_.setJustificationType(juce::Justification::centredRight);
    name_.setText(name, false);
    password_.setText(password, false);
    toggle_.setButtonText(toggle_text);
    toggle_.setToggleState(toggle_state, juce::dontSendNotification);
    first_.setButtonText(first_button);
    second_.setButtonText(second_button);
    for (juce::Component *child : std::initializer_list<juce::Component *>{
             &prompt_, &name_label_, &password_label_, &name_, &password_, &toggle_, &first_, &second_})
        addAndMakeVisible(child);
    // The loop above has made every child visible, so the toggle is hidden only now; an empty text
    // means there is no such choice.
    toggle_.setVisible(toggle_text.isNotEmpty());
    name_.addListener(this);
    password_.addListener(this);
    toggle_.addListener(this);
    first_.addListener(this);
    second_.addListener(this);
}

NameAndPasswordContentComponent::~NameAndPasswordContentComponent()
{
    // The editor's own copy of the password goes with it; ours are the caller's to wipe.
    password_.clear();
}

// The pointers stay the caller's and must remain valid while the dialog can still receive edits or
// clicks.
void NameAndPasswordContentComponent::set_results(std::string *name, std::string *password, char *remember)
{
    name_result_ = name;
    password_result_ = password;
    remember_result_ = remember;
    // The constructor set the initial texts before there was anywhere to store them. Copying them
    // here means that confirming without typing returns those texts and not empty strings.
    textEditorTextChanged(name_);
    textEditorTextChanged(password_);
}

void NameAndPasswordContentComponent::resized()
{
    const int width = getWidth();
    prompt_.setBounds(50, 24, width - 100, 46);
    for (auto [label, y] : {std::pair{&name_label_, 75}, std::pair{&password_label_, 105}}) {
        const int text_width = label->getFont().getStringWidth(label->getText());
        // Places the label by its text width so that both end at the same edge: a text 60 wide
        // starts at 110 and is 65 wide, ending at 175, 5 short of the fields at 180.
        label->setBounds(170 - text_width, y, text_width + 5, 25);
    }
    name_.setBounds(180, 75, 230, 25);
    password_.setBounds(180, 105, 230, 25);
    toggle_.setBounds(108, 140, 300, 18);
    first_.setBounds(237, 180, 79, 23);
    second_.setBounds(330, 180, 79, 23);
}

void NameAndPasswordContentComponent::buttonClicked(juce::Button *button)
{
    // The toggle only records its state and leaves the dialog open; the second button ends it with
    // 1, the first with 0.
    if (button == &toggle_) {
        if (remember_result_)
            *remember_result_ = toggle_.getToggleState() ? 1 : 0;
    } else {
        finish(button == &second_ ? 1 : 0);
    }
}

void NameAndPasswordContentComponent::textEditorTextChanged(juce::TextEditor &editor)
{
    std::string *result = &editor == &name_ ? name_result_ : password_result_;
    if (!result)
        return;
    // The old text is wiped first because the assignment may move to a new buffer and release the
    // old one with its characters still in it.
    wipe_string(*result);
    *result = editor.getText().toStdString();
}

void NameAndPasswordContentComponent::textEditorReturnKeyPressed(juce::TextEditor &) { finish(1); }
void NameAndPasswordContentComponent::textEditorEscapeKeyPressed(juce::TextEditor &) { finish(0); }

void NameAndPasswordContentComponent::finish(int result)
{
    // Does nothing when the content is not inside a dialog window.
    if (auto *window = findParentComponentOfClass<juce::DialogWindow>())
        window->exitModalState(result);
}

}  // namespace vorl::desktop

using namespace vorl::desktop;

// The buffers are both input and output: their UTF-8 text fills the fields at the start, and they
// change only when the result is true. A null remember leaves the toggle out.
bool jdialog_getnameandpasswordandremember(char *name, char *password, char *remember)
{
    if (g_vorl_testing_dialogsuppress || !name || !password || !dialog_can_show("name and password dialog"))
        return false;
    NameAndPasswordContentComponent content("enter name and password", "Name:", "Password:",
                                            juce::String::fromUTF8(name), juce::String::fromUTF8(password),
                                            remember ? "Remember Me" : "", "Cancel", "Connect",
                                            remember && *remember);
    content.setSize(430, 220);
    std::string name_result, password_result;
    // Starts from the caller's value because the toggle writes it only when clicked.
    char remember_result = remember ? *remember : 0;
    content.set_results(&name_result, &password_result, &remember_result);
    const int result = NativeDialogWindow::showModalDialog({}, &content, nullptr, juce::Colours::white, false, false,
                                                           false);
    if (result == 1) {
        copy_bounded(name, credential_bytes, name_result, "name", "name+password");
        copy_bounded(password, credential_bytes, password_result, "password", "name+password");
        if (remember)
            *remember = remember_result;
    }
    // Runs after the copies and on the cancelled path too, since the string then still holds what
    // was typed.
    wipe_string(password_result);
    return result == 1;
}

bool jdialog_getnameandpassword(char *name, char *password)
{
    return jdialog_getnameandpasswordandremember(name, password, nullptr);
}

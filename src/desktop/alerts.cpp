// alerts.cpp: three-button alerts and text dialogs as the toolkit's alert windows, run modally. Their
// answers and buttons are decided by desktop/dialogs.h; here they are shown.
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

#include "desktop/desktop.h"
#include "desktop/dialogs.h"
#include "desktop/file_dialogs.h"
#include "vorl/dialog.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::desktop;

// Builds a JUCE alert window on the stack, gives each button a code, runs the window modally and
// turns the code that comes back into the caller's answer through advise_answer or
// textdialog_answer. The text dialog also takes a field and a checkbox when textdialog_layout asks
// for them, and reads both after the modal loop, while the window still exists. Null strings are
// shown as empty ones.
juce::String text_of(const char *utf8) { return utf8 ? juce::String::fromUTF8(utf8) : juce::String(); }

// The button is found by its title among the window's children, so this must run after addButton
// has made it.
void enable_button(juce::AlertWindow &alert, const juce::String &title, bool enabled)
{
    for (juce::Component *child : alert.getChildren())
        if (auto *button = dynamic_cast<juce::TextButton *>(child); button && button->getButtonText() == title)
            button->setEnabled(enabled);
}

// Once the dialog is up, its field holds the keyboard focus with all of its text selected.
void focus_field_when_shown(juce::AlertWindow &alert)
{
    // The call runs later from the message queue, once the modal loop is turning. The dialog may
    // be gone by then, in which case the safe pointer is null and nothing is touched.
    juce::Component::SafePointer<juce::TextEditor> field(alert.getTextEditor("text"));
    juce::MessageManager::callAsync([field] {
        if (field) {
            field->grabKeyboardFocus();
            field->selectAll();
        }
    });
}

}  // namespace

namespace vorl::graphics {

// The cast adjusts nothing, so the pointer must have been a juce::Component pointer when it became
// void, not one to a derived class with another base in front.
juce::Component *view_component(void *view) { return static_cast<juce::Component *>(view); }

}  // namespace vorl::graphics

long wind_advise_impl(void *view, const char *message, const char *informative, const char *first,
                      const char *second, const char *third, long enable_first, long enable_second,
                      long enable_third)
{
    if (!message)
        return 0;
    juce::AlertWindow alert(text_of(message), text_of(informative), juce::MessageBoxIconType::NoIcon,
                            vorl::graphics::view_component(view));
    const struct {
        const char *title;
        long code, enabled;
    } buttons[] = {{first, alert_first_button, enable_first},
                   {second, alert_second_button, enable_second},
                   {third, alert_third_button, enable_third}};
    for (const auto &b : buttons) {
        // A null title gives no button, and an empty one gives none either, except for the first
        // button. So "OK", "" and null show a single button.
        if (!b.title || (b.title != first && !b.title[0]))
            continue;
        alert.addButton(text_of(b.title), static_cast<int>(b.code),
                        b.code == alert_first_button ? juce::KeyPress(juce::KeyPress::returnKey) : juce::KeyPress());
        enable_button(alert, text_of(b.title), b.enabled != 0);
    }
    return advise_answer(alert.runModalLoop(), third);
}

long cocoa_utils_textdialog(const char *message, const char *text, const char *checkbox_title, long flags,
                            char **text_out, char *checkbox_state)
{
    // Cleared before the first return, so the caller finds null on every path that yields no text.
    if (text_out)
        *text_out = nullptr;
    if (!dialog_can_show("text dialog", message))
        return 0;
    const TextDialogLayout layout = textdialog_layout(flags);
    // The text has one of two places: the field's initial contents when there is a field,
    // otherwise the body of the alert.
    juce::AlertWindow alert(text_of(message), layout.field ? juce::String() : text_of(text),
                            juce::MessageBoxIconType::NoIcon);
    if (layout.field)
        alert.addTextEditor("text", text_of(text), {}, layout.password);
    // The alert does not own a custom component; this pointer does. Being declared after the
    // alert, it is destroyed first, which is why the checkbox is taken out of the window before
    // the end.
    std::unique_ptr<juce::ToggleButton> checkbox;
    if (layout.checkbox) {
        checkbox = std::make_unique<juce::ToggleButton>(checkbox_title && checkbox_title[0]
                                                            ? text_of(checkbox_title)
                                                            : juce::String::fromUTF8("Do not show this message again"));
        checkbox->setToggleState(checkbox_state && *checkbox_state, juce::dontSendNotification);
        checkbox->setSize(300, 24);
        alert.addCustomComponent(checkbox.get());
    }
    // The old value was needed above for the initial tick, so it is cleared only here. It stays 0
    // when the layout has no checkbox.
    if (checkbox_state)
        *checkbox_state = 0;
    alert.addButton(juce::String::fromUTF8(layout.default_button.c_str()), textdialog_default_code,
                    juce::KeyPress(juce::KeyPress::returnKey));
    if (!layout.other_button.empty())
        alert.addButton(juce::String::fromUTF8(layout.other_button.c_str()), textdialog_other_code);
    if (!layout.cancel_button.empty())
        alert.addButton(juce::String::fromUTF8(layout.cancel_button.c_str()), textdialog_cancel_code,
                        juce::KeyPress(juce::KeyPress::escapeKey));
    if (layout.field)
        focus_field_when_shown(alert);

    const long answer = textdialog_answer(alert.runModalLoop(), layout);
    // The tick is reported whichever button closed the dialog, unlike the text, which needs answer
    // 1.
    if (checkbox && checkbox_state)
        *checkbox_state = checkbox->getToggleState() ? 1 : 0;
    if (answer == 1 && layout.field) {
        juce::TextEditor *field = alert.getTextEditor("text");
        const juce::String entered = field->getText();
        char *returned = textdialog_returntext({entered.toRawUTF8(), entered.getNumBytesAsUTF8()}, layout.password);
        // The entered text is held in its own string by now, so emptying the editor does not
        // affect what is returned.
        field->clear();
        if (text_out) {
            *text_out = returned;
        } else if (layout.password && returned) {
            wipe(returned, entered.getNumBytesAsUTF8());
            sysmem_freeptr(returned);
        }
    }
    // The checkbox is the only custom component added, hence index 0.
    if (checkbox)
        alert.removeCustomComponent(0);
    return answer;
}

// dialogs.h: what the alerts and text dialogs decide apart from their windows: whether any can be shown,
// the answer of a three-button alert, the buttons and field a text dialog's flags ask for, its answer,
// and the text it hands back.
#pragma once

#include <string>
#include <string_view>

namespace vorl::desktop {

// Whether a dialog can be shown now. Without a display none can: the dialog answers as cancelled, and
// the line "<what>: no display to ask on, answered as cancelled" is posted for it. What names the
// dialog with the text it would have asked with, when it has one ("open dialog \"Choose a file\"").
bool dialog_can_show(const char *what, const char *text = nullptr);

// The return codes of an alert's first, second and third buttons; any other ending gives another code.
inline constexpr long alert_first_button = 1000;
inline constexpr long alert_second_button = 1001;
inline constexpr long alert_third_button = 1002;

// The answer of a three-button alert: 1 for the first button, 3 for the second; any other ending gives
// 2 when a non-empty third title was given, else 3.
long advise_answer(long return_code, const char *third_title);

// Text dialog flags.
inline constexpr long textdialog_password = 0x2;
inline constexpr long textdialog_no_field = 0x4;
inline constexpr long textdialog_no_cancel = 0x8;
inline constexpr long textdialog_yes_no = 0x10;
inline constexpr long textdialog_checkbox = 0x20;
inline constexpr long textdialog_yes_no_only = 0x40;

// The codes of a text dialog's buttons.
inline constexpr int textdialog_default_code = 1;
inline constexpr int textdialog_other_code = 2;
inline constexpr int textdialog_cancel_code = 0;

// What a text dialog shows for its flags; button titles are translated, an empty title is no button.
struct TextDialogLayout {
    std::string default_button;  // "OK", or "Yes"
    std::string other_button;    // "No" in the yes/no form
    std::string cancel_button;   // "Cancel" unless left out
    bool field = true;           // a text field holds the text, else the text is informative
    bool password = false;       // the field hides what is typed
    bool checkbox = false;
};
TextDialogLayout textdialog_layout(long flags);

// The dialog's answer for the code of the button that ended it: 1 confirmed, 2 answered No, else 0.
long textdialog_answer(int code, const TextDialogLayout &layout);

// Hands the entered text to the caller and frees (after wiping) the text handed back before. A plain
// text stays the dialog's until the next text is handed back, and callers copy it; a password is given
// to the caller as its own copy, which the caller wipes and frees with sysmem_freeptr, and the dialog
// keeps none of it.
char *textdialog_returntext(std::string_view text, bool password);
// The plain text handed back last (null when none is held).
const char *textdialog_lastreturnedtext();
// Overwrites size bytes with zeros in a way the compiler keeps.
void wipe(void *block, size_t size);

}  // namespace vorl::desktop

// dialogs.cpp: whether dialogs can be shown, the answers of alerts and text dialogs and the text a text
// dialog hands back.
#include "desktop/dialogs.h"

#include <cstring>

#include "graphics/devices/globalmouse.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::desktop {

namespace {

// Turns a text dialog's flags into a layout and the code of the button that ended a dialog into
// its answer, and copies entered text into a block for the caller. One static record holds the
// last plain text, so that pointer is good only until the next text is handed back, password or
// not. Nothing here locks that record.
struct ReturnedText {
    char *block = nullptr;
    size_t size = 0;
};
ReturnedText s_last;

char *new_text_block(std::string_view text)
{
    // The zeroed extra byte is the terminator, so an empty text still gives a valid empty string.
    auto *block = static_cast<char *>(sysmem_newptrclear(text.size() + 1));
    if (block)
        std::memcpy(block, text.data(), text.size());
    return block;
}

void forget_last()
{
    if (s_last.block) {
        wipe(s_last.block, s_last.size);
        sysmem_freeptr(s_last.block);
    }
    s_last = {};
}

std::string tr(const char *text) { return gensym_tr(text)->name; }

}  // namespace

bool dialog_can_show(const char *what, const char *text)
{
    if (vorl::graphics::window_system_present())
        return true;
    if (text && text[0])
        error("%s \"%s\": no display to ask on, answered as cancelled", what, text);
    else
        error("%s: no display to ask on, answered as cancelled", what);
    return false;
}

long advise_answer(long return_code, const char *third_title)
{
    if (return_code == alert_first_button)
        return 1;
    if (return_code == alert_second_button)
        return 3;
    // The third button and any other ending both land here: code 1002 gives 2 with a third title
    // "Cancel", but 3 with a null or empty one.
    return third_title && third_title[0] ? 2 : 3;
}

TextDialogLayout textdialog_layout(long flags)
{
    TextDialogLayout layout;
    // Flag 0x10 gives Yes, No and Cancel; 0x40 gives Yes and No alone.
    const bool yes_no = flags & (textdialog_yes_no | textdialog_yes_no_only);
    layout.default_button = tr(yes_no ? "Yes" : "OK");
    if (yes_no)
        layout.other_button = tr("No");
    if (!(flags & (textdialog_no_cancel | textdialog_yes_no_only)))
        layout.cancel_button = tr("Cancel");
    layout.field = !(flags & textdialog_no_field);
    // The password flag counts only while there is a field to hide.
    layout.password = layout.field && (flags & textdialog_password);
    layout.checkbox = flags & textdialog_checkbox;
    return layout;
}

long textdialog_answer(int code, const TextDialogLayout &layout)
{
    if (code == textdialog_default_code)
        return 1;
    // Code 2 counts as No only when the layout has that button; otherwise it reads as cancelled.
    return code == textdialog_other_code && !layout.other_button.empty() ? 2 : 0;
}

char *textdialog_returntext(std::string_view text, bool password)
{
    // The old block goes before the new copy is made, so text must not point into what
    // textdialog_lastreturnedtext answers.
    forget_last();
    char *block = new_text_block(text);
    if (!password && block)
        s_last = {block, text.size() + 1};
    return block;
}

const char *textdialog_lastreturnedtext() { return s_last.block; }

void wipe(void *block, size_t size)
{
    // Writes through a volatile pointer may not be dropped, even when the block is freed right
    // after.
    volatile auto *bytes = static_cast<volatile unsigned char *>(block);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = 0;
}

}  // namespace vorl::desktop

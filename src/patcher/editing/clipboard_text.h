// clipboard_text.h: what the clipboard's text holds, told from the text alone: a patcher in the older
// text form, a patcher or an attribute set as JSON (plain or compressed), how many objects a copied
// patcher has, and the plain-text rendering the older form carries. Clipboard text comes from any
// program, so every scan stays inside the text it is given.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vorl/binbuf.h"

namespace vorl::patcher {

// The data type bits of the clipboard.
enum : long {
    CLIPBOARD_TEXT = 1,
    CLIPBOARD_OLDFORM = 2,
    CLIPBOARD_PATCHER = 4,
    CLIPBOARD_IMAGE = 8,
    CLIPBOARD_ATTRIBUTES = 16,
};

// Texts longer than this are not looked at: a paste is not worth a bigger parse.
constexpr size_t kClipboardTextLimit = 64u << 20;

// After leading white space the text begins with "vorl v2;", "#P" or "#N".
bool clipboard_is_oldform(std::string_view text);
// 1 for a JSON patcher (first non-blank "{" and the quoted key "boxes") or compressed patcher text,
// 2 for a JSON attribute set (the quoted key "attributes" without "boxes"), else 0.
long clipboard_json_kind(std::string_view text);
// The data type bits of a text (the text bit always among them).
long clipboard_text_datatypes(std::string_view text);
// 0, 1, or 2 for two or more objects in a plain JSON patcher or an older-form patcher; 0 otherwise.
long clipboard_text_objectcount(std::string_view text);
// The plain-text rendering of an older-form text ("window clipboard copytext" up to "#E", its quotes
// dropped); none without the marker or for JSON.
std::optional<std::string> clipboard_copytext(std::string_view text);
// The text as an older-form patcher: unchanged when it holds "vorl v2;", else wrapped into a patcher
// of the default size.
std::string clipboard_wrapped_patcher(std::string_view text);
// Whether every message of the buffer goes to "#N", "#P" or "#X", the only receivers a pasted patcher
// text needs; anything else would reach whatever object is bound to that name.
bool clipboard_oldform_is_patcher_only(binbuf *b);

}  // namespace vorl::patcher

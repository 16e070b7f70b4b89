// clipboard.h: the class "clipboard", the one place that knows how patchers travel on the system
// clipboard as text and what the clipboard holds. A caller makes an instance, sends it one message and
// frees it; what the clipboard holds is cached by its change numbers, since the Edit menu asks each time
// it is shown.
#pragma once

#include "vorl/object.h"

// Registers "clipboard" in "nobox", once. Its messages, all called with plain arguments:
// "datatypes" the data type bits (patcher/editing/clipboard_text.h); "hasdatatype" (mask) 1 when any is
// there; "objectcount" 0, 1 or 2; "tobinbuf" (buffer, in-out flag: wrap plain text, out: the text was a
// patcher); "frombinbuf" (buffer); "todictionary" (out dictionary, the caller's); "fromdictionary"
// (dictionary); "fromdictionary_compress" (dictionary, flag); "getcopytext" (handle); "clear";
// "getdatasize" (type); "getdata" (handle, type); "setdata" (length, type, text); "getimage" (out
// surface); "newfrom" (below). Reading messages answer the system clipboard's error when there is no
// text.
void clipboard_initclass();
// "newfrom": New From Clipboard. A patcher on the clipboard becomes a new patcher (from the default
// template of "box" when there is one) named "Untitled<n>", unlocked, shown and dirty; other text opens
// in a new text editor ("jed") of that name, which is sent "paste". 0.
long clipboard_newfrom(object *clipboard);

namespace vorl::patcher {

// A "clipboard" object for one patcher's edit, with the system clipboard working for that patcher for
// the session's lifetime.
class ClipboardSession {
public:
    explicit ClipboardSession(object *patcher);
    ~ClipboardSession();
    ClipboardSession(const ClipboardSession &) = delete;
    ClipboardSession &operator=(const ClipboardSession &) = delete;

    // The message's answer; -1 when the class is missing.
    long send(const char *message, void *a = nullptr, void *b = nullptr);

private:
    object *clipboard_;
};

}  // namespace vorl::patcher

// textpreferences.h: the preferences folder and the text preferences files, whose messages to "vorl"
// are read back into the global object's methods. The search path keeps its folders in such a file.
#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>

#include "vorl/atom.h"
#include "vorl/binbuf.h"

// The preferences folder (with a subfolder name: that subfolder), created when asked: 0 with its
// identifier in *path, else non-zero after posting why.
long preferences_path(const char *subfolder, long create, short *path);
// Reads the named text file in the folder (0: the preferences folder) and evaluates its messages;
// the default path is as it was afterwards. 0; -1, posting nothing, when the file does not exist; else
// non-zero when it cannot be read.
long textpreferences_read(const char *name, short path, long flags);
// Reads the named text file in the folder (0: the preferences folder) as data, never evaluating it:
// each message to "vorl" whose selector is one of the accepted ones is handed to the reader with its
// arguments; any other line is skipped. Answers as textpreferences_read.
using textpreferences_reader = std::function<void(symbol *selector, long argc, atom *argv)>;
long textpreferences_readdata(const char *name, short path, std::initializer_list<std::string_view> accepted,
                              const textpreferences_reader &reader);
// Appends the message "vorl" followed by the atoms of the format's letters ('s' a symbol, 'l' a long).
void textpreferences_add(binbuf *b, const char *format, ...);
// Writes the buffer as text into the named file in the folder, replacing it, and frees the buffer. A
// file that already holds that text is left as it is: each replacement waits for the disk.
long textpreferences_close(binbuf *b, const char *name, short path);

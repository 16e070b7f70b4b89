// textpreferences.h: the settings folder and the text preference files in it, whose messages to "vorl"
// are sent to the global object (vorl/preferences.h holds the exported functions). The search path, the
// dialog folders, the recent items and the box colours keep their settings in such files.
#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>

#include "vorl/atom.h"
#include "vorl/binbuf.h"
#include "vorl/preferences.h"

// The settings folder, or with a subfolder name that folder inside it, created when asked: 0 with its
// identifier in *path, else non-zero.
long preferences_path(const char *subfolder, long create, short *path);
// Reads the named text file in the folder (0: the settings folder) as data, never evaluating it:
// each message to "vorl" whose selector is one of the accepted ones is handed to the reader with its
// arguments; any other line is skipped. 0; -1, posting nothing, when the file does not exist; else
// non-zero when it cannot be read.
using textpreferences_reader = std::function<void(symbol *selector, long argc, atom *argv)>;
long textpreferences_readdata(const char *name, short path, std::initializer_list<std::string_view> accepted,
                              const textpreferences_reader &reader);
// As textpreferences_readdata for the messages to any of the receivers, handed over with their receiver.
using textpreferences_message_reader = std::function<void(symbol *receiver, symbol *selector, long argc, atom *argv)>;
long textpreferences_readmessages(const char *name, short path, std::initializer_list<std::string_view> receivers,
                                  const textpreferences_message_reader &reader);

// command_line.h: what the command line names, taken once the application has started: documents are
// opened through the document loader, a deep link ("q38vorl://command/argument") goes to the global
// object, options ("--log", "--sms", ...) are read elsewhere and passed over here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The target flags the executable starts with, fixed by the name it was started under: "vorl-runtime"
// (the link beside the executable) is the runtime, 6, and 70 as the server instance ("--sms" among the
// arguments); any other name is the editor, 0x1, and 0x41 as the server instance.
int vorlapp_target_flags(std::string_view program, const std::vector<std::string> &arguments);

// Takes the arguments (without the program name) in order. A deep link or "--kvz" ends the processing;
// a name that is no file is posted as the error "Vorl: unable to open <name>" and the next argument is
// taken. When documents were named and none opened, the console shows.
void vorlapp_process_command_line(const std::vector<std::string> &arguments);
// Whether the command line processed held "--kvz".
bool vorlapp_kvz_startup();

// Opens a document the user asked for, as the command line and File > Open do: it shows, in a window
// when there is a display. Whether it opened; one that did not has posted why.
bool vorlapp_open_document(const char *name, short path);
// When documents asked for all fail to open, the console shows (with a display) with the lines that
// say why, since no window would.
void vorlapp_show_why_nothing_opened();

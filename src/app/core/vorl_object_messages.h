// vorl_object_messages.h: the global object's message families that this folder defines beside the
// class itself: identity and targets, the messages accepted and ignored for older patchers and
// start-up files, quitting, the scheduler and display settings, the diagnostics, the menu commands,
// the key commands and engines, and the button of command lines. Each adds its messages to the class
// "vorl".
#pragma once

#include <cstdint>
#include <string_view>

#include "vorl/class.h"

void vorl_add_identity_messages(vorlclass *c);
void vorl_add_ignored_messages(vorlclass *c);
void vorl_add_quit_messages(vorlclass *c);
void vorl_add_shortcut_messages(vorlclass *c);
void vorl_add_sched_messages(vorlclass *c);
void vorl_add_diagnostic_messages(vorlclass *c);
void vorl_add_command_messages(vorlclass *c);
void vorl_add_keycommand_messages(vorlclass *c);
void vorl_add_doc_messages(vorlclass *c);

// Whether the address may go to the desktop's opener: a web or file address with something after
// its scheme, never anything the opener could read as an option.
bool vorl_browsable_url(std::string_view url);

// Whether "hidecursor" hides the cursor now.
long vorl_cursorhidden();

// How many "traceenable 1" are in force, and the switch itself: on takes an overdrive lock with
// overdrive off when tracing starts; off releases it when the last ends.
extern int64_t g_vorl_tracecount;
void vorl_trace_enable(long on);
// Set by "optionsdirty".
extern long g_vorl_optionsdirty;

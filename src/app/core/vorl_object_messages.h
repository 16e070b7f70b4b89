// vorl_object_messages.h: the global object's message families that this folder defines beside the
// class itself: identity and targets, the messages accepted and ignored for older patchers and
// start-up files, quitting, the scheduler and display settings, the diagnostics, the menu commands,
// the key commands and engines, and the button of command lines. Each adds its messages to the class
// "vorl".
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "vorl/class.h"
#include "vorl/eventcontext.h"

void vorl_add_identity_messages(vorlclass *c);
void vorl_add_ignored_messages(vorlclass *c);
void vorl_add_quit_messages(vorlclass *c);
void vorl_add_shortcut_messages(vorlclass *c);
void vorl_add_sched_messages(vorlclass *c);
void vorl_add_diagnostic_messages(vorlclass *c);
void vorl_add_command_messages(vorlclass *c);
void vorl_add_keycommand_messages(vorlclass *c);
void vorl_add_doc_messages(vorlclass *c);
void vorl_add_browser_messages(vorlclass *c);
void vorl_add_file_command_messages(vorlclass *c);
void vorl_add_preference_command_messages(vorlclass *c);
void vorl_add_menu_filler_messages(vorlclass *c);
void vorl_add_listing_messages(vorlclass *c);
void vorl_add_plugscan_messages(vorlclass *c);
void vorl_add_document_messages(vorlclass *c);
void vorl_add_link_messages(vorlclass *c);
void vorl_add_device_messages(vorlclass *c);
void vorl_add_appearance_messages(vorlclass *c);
void vorl_add_record_messages(vorlclass *c);
void vorl_add_theme_messages(vorlclass *c);

// The documentation browser at the page (empty: its start), in the mode (null: none), in a window of
// its own when the flag is set; for the command named.
void vorl_showbrowser(const char *command, const char *page, symbol *mode, long flag);

// A message of the global object with its argument types (at most four; the rest stay 0, which ends
// them), for the tables through which the class adds its messages in order.
struct VorlMessage {
    const char *name;
    method fn;
    std::array<short, 4> args;
};
void vorl_add_messages(vorlclass *c, std::initializer_list<VorlMessage> messages);

// A message of the global object taking one argument type (or a list), shown in the listings.
struct VorlListedMessage {
    const char *name;
    method fn;
    short arg;
};
void vorl_add_listed_messages(vorlclass *c, std::initializer_list<VorlListedMessage> messages);

// Whether the target flags make this an editor (editor or development): the commands marked for
// editors act only then.
bool vorl_editor_target();

// Runs the call with no event context current, so that what it opens is not taken for part of the
// event that chose the command.
template <typename Call>
void vorl_outside_event_context(Call call)
{
    eventcontext *saved = eventcontext_set(nullptr);
    call();
    eventcontext_set(saved);
}

// Says on the console that this build has nothing to show for the command (what names the missing
// window or tool).
void vorl_command_unavailable(const char *command, const char *what);
// An object of the "nobox" class that shows what a command asks for (a window, a browser, an editor);
// when this build has no such class the console says that the command has nothing to show, and the
// answer is null.
object *vorl_new_for_command(const char *command, const char *classname, long ac, atom *av);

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

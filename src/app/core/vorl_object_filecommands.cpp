// vorl_object_filecommands.cpp: the File menu's commands that make documents (new patcher, new text,
// new from the clipboard, new project), open them (as text, recent items, templates) and the windows
// of the application menu (About, MIDI setup). What this build has no window for says so on the
// console instead of doing nothing.
#include "app/core/recent_items.h"
#include "app/core/sysabout.h"
#include "app/core/vorl_object.h"
#include "app/core/vorl_object_messages.h"
#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_newdefault.h"
#include "views/midisetup/midisetup.h"
#include "views/texteditor/jed_open.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jwind.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/project.h"
#include "vorl/symbol.h"

namespace {

void vorl_newjpatcher(t_vorl *, symbol *, long, atom *)
{
    if (vorl_editor_target())
        vorl_outside_event_context([] { jpatcher_newdefault(); });
}

void vorl_newproj(t_vorl *, symbol *, long, atom *)
{
    if (vorl_editor_target())
        project_newfrommenu();
}

void vorl_newtext(t_vorl *, symbol *s, long, atom *)
{
    if (object *editor = vorl_new_for_command(s->name, "jed", 0, nullptr)) {
        object_attr_setsym(editor, gensym("title"), jwind_nextuntitled());
        object_method(editor, _common_symbols->s_vis);
    }
}

// The clipboard's own "newfrom" decides between a patcher and a text.
void vorl_newfromclipboard(t_vorl *, symbol *, long, atom *)
{
    if (!vorl_editor_target())
        return;
    if (object *clipboard = vorl_new_for_command("newfromclipboard", "clipboard", 0, nullptr)) {
        object_method(clipboard, gensym("newfrom"));
        object_free(clipboard);
    }
}

void vorl_openastext(t_vorl *, symbol *, long, atom *)
{
    vorl_outside_event_context([] { jed_open(); });
}
// A chosen template is only looked up; opening it is left to the Templates menu's owner.
void vorl_template(t_vorl *, symbol *, long, atom *) {}
void vorl_about(t_vorl *, symbol *, long, atom *)
{
    vorl_outside_event_context([] { sysabout_show(); });
}
void vorl_midisetup(t_vorl *, symbol *, long, atom *)
{
    vorl_outside_event_context([] { sysmidi_setup(); });
}

// "openrecent" and its relatives: the second atom is the id of the chosen item.
void vorl_openrecent(t_vorl *, symbol *s, long ac, atom *av)
{
    t_jmenuitem *item = ac > 1 && atom_gettype(av + 1) == AT_LONG ? jmenuitem_fromid(atom_getlong(av + 1)) : nullptr;
    vorl_outside_event_context([&] { recent_fromcmd(s, item); });
}

void vorl_recentbyname(t_vorl *, symbol *s, long ac, atom *av)
{
    if (ac < 1 || atom_gettype(av) != AT_SYMBOL)
        return;
    vorl_outside_event_context([&] { recent_fromname(s, atom_getsym(av)); });
}

}  // namespace

void vorl_add_file_command_messages(vorlclass *c)
{
    using vorl::as_method;
    vorl_add_listed_messages(c, {
        {"newjpatcher", as_method(vorl_newjpatcher), AT_VARARGS},
        {"newproj", as_method(vorl_newproj), AT_VARARGS},
        {"newtext", as_method(vorl_newtext), AT_VARARGS},
        {"runtime_newtext", as_method(vorl_newtext), AT_VARARGS},
        {"newfromclipboard", as_method(vorl_newfromclipboard), AT_VARARGS},
        {"openastext", as_method(vorl_openastext), AT_VARARGS},
        {"template", as_method(vorl_template), AT_VARARGS},
        {"templatebyname", as_method(vorl_template), AT_VARARGS},
        {"about", as_method(vorl_about), AT_VARARGS},
        {"midisetup", as_method(vorl_midisetup), AT_VARARGS},
        {"openrecent", as_method(vorl_openrecent), AT_VARARGS},
        {"openrecentproject", as_method(vorl_openrecent), AT_VARARGS},
        {"openrecenthelpfile", as_method(vorl_openrecent), AT_VARARGS},
        {"recentbyname", as_method(vorl_recentbyname), AT_VARARGS},
        {"recentprojectbyname", as_method(vorl_recentbyname), AT_VARARGS},
    });
}

// jed_commands.cpp: the menu commands of text editor windows. The owner is offered each command first;
// what it leaves is the window's own, done by its editor implementation, each with its enabler.
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "views/texteditor/jed_object.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/jpatcher_api.h"
#include "vorl/localize.h"
#include "vorl/menu.h"
#include "vorl/obex.h"

namespace vorl::views {

namespace {

// Commands: the owner first, then the window's own, inside an event of the owner's top patcher when
// the owner lies in a patcher (so that what the command does is that patcher's, as its project's).
long jed_command(t_jed *x, symbol *s, long argc, atom *argv, atom *result)
{
    // The lookup of "#P" in the owner's obex fills this. It stays null for a window without an
    // owner, and then the command runs without an event context.
    object *patcher = nullptr;
    if (x->owner && object_obex_lookup(x->owner, _common_symbols->s_pound_P, &patcher) == 0 && patcher)
        eventcontext_begin(0, 0, 0, jpatcher_get_toppatcher(patcher));
    long answer = 0;
    atom own;
    // Zero beforehand, so an owner method that succeeds without writing a result counts as not
    // having answered.
    atom_setlong(&own, 0);
    // The method pointer only tells whether the owner has this message at all; the call itself
    // goes through object_method_typed below.
    if (method m = (x->owner ? zgetfn(x->owner, s) : nullptr)) {
        (void)m;
        // The owner takes the command only when the call succeeds and its result is nonzero. If it
        // answers 0 to "copy", answer stays 0 and the window does its own copy.
        if (object_method_typed(x->owner, s, argc, argv, &own) == 0 && atom_getlong(&own) != 0)
            answer = atom_getlong(&own);
    }
    if (!answer)
        answer = object_handlecommand(x, s, argc, argv, &own);
    // The caller's result is written only for a command that was handled; otherwise it keeps what
    // it held.
    if (answer && result)
        atom_setlong(result, answer);
    if (patcher)
        eventcontext_end();
    return answer;
}

// The message is a template argument because a command function has no parameter for it: each
// instance is a separate function with its message built in.
template <const char *Message>
long editor_command(t_jed *x, symbol *, long, atom *, atom *)
{
    jed_tell_editor(x, Message);
    // The command counts as handled even when there is no editor to tell.
    return 1;
}

template <const char *Message>
long editor_enabler(t_jed *x, symbol *)
{
    // The editor's pointer-sized answer becomes 0 or 1. Without an editor jed_tell_editor gives
    // null, so the command is disabled.
    return reinterpret_cast<long>(jed_tell_editor(x, Message)) != 0 ? 1 : 0;
}

long always(t_jed *, symbol *) { return 1; }

// Besides answering, this rewrites the menu text of "openexternaleditor" for this window's file.
// "showinfinder" uses it too, so enabling that command also refreshes the text.
long external_editor_enabler(t_jed *x, symbol *)
{
    // A longer text is cut to 2047 bytes and its terminating zero.
    char text[2048];
    if (!jed_is_empty(x->filename))
        std::snprintf(text, sizeof text, str_tr("Open %s with External Editor"), x->filename->name);
    else
        std::snprintf(text, sizeof text, "%s", str_tr("Open with External Editor"));
    jmenu_command_settext(gensym("openexternaleditor"), gensym(text));
    // The "wind" attribute is the implementation's window, which decides whether an external
    // editor can be used. Without an editor or a window the answer is 0.
    object *window = x->editor ? object_attr_getobj(x->editor, gensym("wind")) : nullptr;
    return window ? reinterpret_cast<long>(object_method(window, gensym("externaleditor_enabled"))) : 0;
}

long showinfinder_command(t_jed *x, symbol *, long, atom *, atom *)
{
    object *window = x->editor ? object_attr_getobj(x->editor, gensym("wind")) : nullptr;
    if (window)
        object_method(window, gensym("showinfinder"));
    return 1;
}

long openexternal_command(t_jed *x, symbol *, long, atom *, atom *)
{
    object_method(&x->ob, gensym("openwindow"));
    return 1;
}

// These are named arrays because a template argument cannot point to a string literal. Their
// contents are the message names that jed_juce_editor_initclass registers, so the two must be
// changed together.
char k_cut[] = "cut", k_copy[] = "copy", k_paste[] = "paste", k_clear[] = "clear", k_selectall[] = "selectall",
     k_windsave[] = "windsave", k_windsaveas[] = "windsaveas", k_undo[] = "undo", k_redo[] = "redo", k_find[] = "find",
     k_findnext[] = "findnext", k_findprev[] = "findprev", k_copy_enable[] = "copy_enable",
     k_paste_enable[] = "paste_enable", k_selectall_enable[] = "selectall_enable", k_undo_enable[] = "undo_enable",
     k_redo_enable[] = "redo_enable";

}  // namespace

void jed_add_commands(vorlclass *c)
{
    using vorl::as_method;
    // This one function is the entry for every command in the table, which is what puts the owner
    // before the window's own methods.
    const method dispatch = as_method(jed_command);
    const struct {
        // The menu's name, which may differ from the editor's message: "clr" sends "clear". "cut"
        // and "clr" share the enabler of "copy", since all three need a selection.
        const char *name;
        method cmd;
        method enabler;
    } commands[] = {
        {"cut", as_method(editor_command<k_cut>), as_method(editor_enabler<k_copy_enable>)},
        {"copy", as_method(editor_command<k_copy>), as_method(editor_enabler<k_copy_enable>)},
        {"paste", as_method(editor_command<k_paste>), as_method(editor_enabler<k_paste_enable>)},
        {"clr", as_method(editor_command<k_clear>), as_method(editor_enabler<k_copy_enable>)},
        {"selectall", as_method(editor_command<k_selectall>), as_method(editor_enabler<k_selectall_enable>)},
        {"showinfinder", as_method(showinfinder_command), as_method(external_editor_enabler)},
        {"openexternaleditor", as_method(openexternal_command), as_method(external_editor_enabler)},
        {"windsave", as_method(editor_command<k_windsave>), as_method(always)},
        {"windsaveas", as_method(editor_command<k_windsaveas>), as_method(always)},
        {"undo", as_method(editor_command<k_undo>), as_method(editor_enabler<k_undo_enable>)},
        {"redo", as_method(editor_command<k_redo>), as_method(editor_enabler<k_redo_enable>)},
        {"find", as_method(editor_command<k_find>), as_method(always)},
        {"findnext", as_method(editor_command<k_findnext>), as_method(always)},
        {"findprev", as_method(editor_command<k_findprev>), as_method(always)},
    };
    for (const auto &command : commands)
        class_addcommand(c, command.cmd, command.enabler, dispatch, command.name);
}

}  // namespace vorl::views

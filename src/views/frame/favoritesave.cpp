// favoritesave.cpp: the snippet save owner's class, its answers to the save-by-name strip, and the serial
// number and disappearance time that every snippet save of the run shares.
#include "views/frame/favoritesave.h"

#include <juce_core/juce_core.h>

#include <cstdio>
#include <cstring>

#include "kernel/base/method_cast.h"
#include "prefs/translation/translation.h"
#include "database/snippets/snippets.h"
#include "views/filebrowser/snippets.h"
#include "views/frame/patcherframecomponent.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

// Holds one pending snippet save and answers, through registered messages, the strip that asks for
// its name. Creation is refused within a second of the last recorded disappearance; otherwise the
// record is filled and the frame is asked to show the strip with it. Return saves under the typed
// text, a click on edit opens the snippet by its id, and cleanup resets the command's state and
// frees the record. The serial, the disappearance time and the text buffer belong to the file, so
// they outlive any single save.
struct t_favoritesave {
    object ob;
    object *view;
    symbol *command;
    int64_t count;
    atom *boxes;
    // Stays -1 until a save fills it in, and editclicked does nothing while it is -1.
    int64_t snippetid;
};

constexpr int64_t kReopenMilliseconds = 1000;

vorlclass *g_class = nullptr;
// The proposed names run on through the whole run: 001, 002, ...
long g_serial = 1;
int64_t g_disappeared = 0;
// One buffer serves every save, so the text behind a pointer from gettext changes at the next
// gettext call.
char g_text[512];

// A box held by a patcher: an object box, or a user-interface object, which is its own box.
bool is_box(object *x)
{
    static symbol *const newobj = gensym("newobj");
    vorlclass *c = object_class(x);
    return object_classname(x) == newobj || (c && class_is_ui(c));
}

// Forwards to the public function, so creation by name passes the same one-second check.
void *favoritesave_make(object *view, vorl::views::PatcherFrameComponent *frame, symbol *command, int64_t count,
                        atom *boxes)
{
    return favoritesave_new(view, frame, command, count, boxes);
}

void favoritesave_notify(t_favoritesave *, void *, symbol *, void *) {}

long favoritesave_gettext(t_favoritesave *x, const char **text)
{
    auto *named = x->boxes ? static_cast<object *>(atom_getobj(x->boxes)) : nullptr;
    // An object box has the class "newobj", so the object inside it is asked instead; otherwise
    // the class of that object would be missing from the name.
    if (named && is_box(named))
        named = jbox_get_object(reinterpret_cast<t_jbox *>(named));
    symbol *classname = named ? object_classname(named) : nullptr;
    // The serial is padded to at least three digits: class "abc" with serial 7 gives
    // "snippet-abc007", and without a named object it is "snippet-007".
    std::snprintf(g_text, sizeof g_text, "snippet-%s%.3ld", classname ? classname->name : "", g_serial);
    *text = g_text;
    // Measured in the buffer, since snprintf's result would also count characters that did not
    // fit.
    return static_cast<long>(std::strlen(g_text));
}

void favoritesave_getcmd(t_favoritesave *x, symbol **command) { *command = x->command; }

void favoritesave_getcount(t_favoritesave *x, int64_t *count) { *count = x->count; }

void favoritesave_editclicked(t_favoritesave *x)
{
    if (x->snippetid != -1)
        snippet_showbrowserforid(x->snippetid);
}

void favoritesave_focuslost(t_favoritesave *, const char *) {}

void favoritesave_returnkey(t_favoritesave *x, const char *text)
{
    patcherview_savesnippetwithname(x->view, text, 0, &x->snippetid);
    // Moves on at Return and not when a name is proposed, so asking for the text repeatedly gives
    // the same number.
    ++g_serial;
}

void favoritesave_cleanup(t_favoritesave *x)
{
    static symbol *const commandupdate = gensym("commandupdate");
    jmenu_command_setstate(x->command, 0);
    if (x->view)
        object_method(x->view, commandupdate);
    // Must come last, as the steps above still read the command and the view from x.
    object_free(x);
}

const char *favoritesave_successstring(t_favoritesave *) { return str_tr("Snippet Saved!"); }

const char *favoritesave_descriptionstring(t_favoritesave *) { return str_tr("Save Snippet"); }

void favoritesave_disappeartime(t_favoritesave *, long milliseconds) { g_disappeared = milliseconds; }

}  // namespace

void favoritesave_initclass()
{
    // The static's initializer runs once, so repeated calls do not register the class again.
    static vorlclass *const made = [] {
        using vorl::as_method;
        vorlclass *c = class_new("favoritesave", as_method(favoritesave_make), nullptr, sizeof(t_favoritesave),
                                 nullptr, 0);
        class_addmethod(c, as_method(favoritesave_notify), "notify", AT_DIRECT, 0);
        class_addmethod(c, as_method(favoritesave_gettext), "gettext", AT_DIRECT, 0);
        class_addmethod(c, as_method(favoritesave_getcmd), "getcmd", AT_DIRECT, 0);
        class_addmethod(c, as_method(favoritesave_editclicked), "editclicked", AT_DIRECT, 0);
        class_addmethod(c, as_method(favoritesave_getcount), "getcount", AT_DIRECT, 0);
        class_addmethod(c, as_method(favoritesave_focuslost), "savebynamefocuslost", AT_DIRECT, 0);
        class_addmethod(c, as_method(favoritesave_returnkey), "savebynamereturnkey", AT_DIRECT, 0);
        class_addmethod(c, as_method(favoritesave_cleanup), "cleanup", AT_DIRECT, 0);
        class_addmethod(c, as_method(favoritesave_successstring), "savebynamesuccessstring", AT_DIRECT, 0);
        class_addmethod(c, as_method(favoritesave_descriptionstring), "savebynamedescriptionstring", AT_DIRECT, 0);
        class_addmethod(c, as_method(favoritesave_disappeartime), "disappeartime", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    g_class = made;
}

object *favoritesave_new(object *view, vorl::views::PatcherFrameComponent *frame, symbol *command, int64_t count,
                         atom *boxes)
{
    // A disappearance at 10000 ms refuses calls up to 10999 and lets 11000 through.
    if (juce::Time::currentTimeMillis() - g_disappeared < kReopenMilliseconds)
        return nullptr;
    favoritesave_initclass();
    auto *x = static_cast<t_favoritesave *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    // Only the pointers are kept: the boxes are read again at each gettext and the view is
    // messaged in cleanup, so they must stay valid until then.
    x->view = view;
    x->command = command;
    x->count = count;
    x->boxes = boxes;
    x->snippetid = -1;
    // Done after the fields are set, because the strip may ask for the text, command and count
    // once it has the object.
    if (frame)
        frame->showSaveByName(&x->ob);
    return &x->ob;
}

// jpatcher_boxnotify.cpp: box notifications. A box may tell its patcher of a change on any thread; the
// notification is handed to the main thread (defer), where the patcher's scripting-name table, its
// new-object record, its views and the cords of a moved box follow it. The global scripting-name
// notifier lets listeners hear every name given and given up.
#include "patcher/boxes/jpatcher_boxnotify.h"

#include "kernel/base/method_cast.h"
#include "patcher/cords/jpatcher_bulkupdate.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_namenumbers.h"
#include "patcher/model/jpatcher_notify.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/hashtab.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/object.h"
#include "vorl/qelem.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace {

symbol *s_boxnotify() { static symbol *const s = gensym("boxnotify"); return s; }
symbol *s_varname_set() { static symbol *const s = gensym("varname_set"); return s; }
symbol *s_varname_unset() { static symbol *const s = gensym("varname_unset"); return s; }

// The global scripting-name notifier: an object that listeners attach to; it has no state of its own.
object *new_varname_notifier()
{
    vorlclass *c = class_new("varname_notifier", nullptr, nullptr, sizeof(object), nullptr, 0);
    class_register(_common_symbols->s_nobox, c);
    auto *notifier = static_cast<object *>(object_alloc(c));
    if (notifier)
        object_register(_common_symbols->s_nobox, symbol_unique(), notifier);
    gensym("##varname_notifier##")->thing = notifier;
    return notifier;
}

object *g_varname_notifier = nullptr;

bool named(t_jbox *box) { return box->varname && box->varname->name[0]; }

// Tells the global scripting-name notifier's listeners the message with the name (run on the main thread).
void announce_name(object *notifier, symbol *message, long argc, atom *argv)
{
    if (argc >= 1 && argv)
        object_notify(notifier, message, atom_getsym(argv));
}

// Names given while a load builds the patcher are not announced: the patcher is not running yet. The
// event contexts are searched once per construction.
bool constructing_in_load(_jpatcher *p)
{
    if (!(p->constructionstate & JPATCHER_CONSTRUCTING))
        return false;
    if (!(p->constructionstate & JPATCHER_LOADCONTEXTSEARCHED)) {
        p->constructionstate |= JPATCHER_LOADCONTEXTSEARCHED;
        if (eventcontext_insideclass(8))
            p->constructionstate |= JPATCHER_INLOADCONTEXT;
    }
    return p->constructionstate & JPATCHER_INLOADCONTEXT;
}

// Tells the patcher's clients and the global notifier's listeners, later on the main thread.
void announce_given(_jpatcher *p, symbol *name)
{
    atom a;
    atom_setsym(&a, name);
    defer_low(p, vorl::as_method(announce_name), s_varname_set(), 1, &a);
    if (object *notifier = vorl::patcher::varname_notifier())
        defer_low(notifier, vorl::as_method(announce_name), s_varname_set(), 1, &a);
}

// Keeps the scripting-name table in step with the box's name. A name given up is told to the patcher's
// clients at once and to the listeners of the global notifier later, on the main thread. A name given
// is told to both later, once load bangs have reached the patcher.
void update_names(_jpatcher *p, symbol *message, t_jbox *box)
{
    if (!p->namedboxes || !named(box))
        return;
    if (message == s_varname_set()) {
        hashtab_storeflags(p->namedboxes, box->varname, &box->b_ob, HASHTAB_FLAG_NOT_OWNED);
        if (p->loadbangserial != 0 && !constructing_in_load(p))
            announce_given(p, box->varname);
        return;
    }
    if (message != s_varname_unset() && message != _common_symbols->s_free)
        return;
    object *holder = nullptr;
    if (hashtab_lookup(p->namedboxes, box->varname, &holder) != 0 || holder != &box->b_ob)
        return;
    symbol *name = box->varname;
    object_notify(p, s_varname_unset(), name);
    hashtab_chuckkey(p->namedboxes, name);
    if (p->namenumbers)
        p->namenumbers->given_up(name);
    if (object *notifier = vorl::patcher::varname_notifier()) {
        atom a;
        atom_setsym(&a, name);
        defer_low(notifier, vorl::as_method(announce_name), s_varname_unset(), 1, &a);
    }
}

}  // namespace

namespace vorl::patcher {

object *varname_notifier() { return g_varname_notifier; }

void make_varname_notifier() { g_varname_notifier = new_varname_notifier(); }

}  // namespace vorl::patcher

using vorl::patcher::defer_notification;
using vorl::patcher::tell_views;

void jpatcher_boxnotify(_jpatcher *p, t_jbox *box, symbol *message)
{
    if (p && box)
        defer_notification(p, jpatcher_doboxnotify, message, box);
}

void jpatcher_doboxnotify(_jpatcher *p, symbol *, long argc, atom *argv)
{
    if (argc < 2 || !argv)
        return;
    symbol *message = atom_getsym(argv);
    auto *box = static_cast<t_jbox *>(atom_getobj(argv + 1));
    if (!box)
        return;
    if (message == _common_symbols->s_free && p->newobjectslog)
        linklist_chuckobject(p->newobjectslog, box);
    update_names(p, message, box);
    tell_views(p, s_boxnotify(), argv);
    // A freed box has freed its cords before it tells (they hang on its object's inlets and outlets).
    if (message == _common_symbols->s_patching_rect)
        jpatcher_boxmoved(p, box);
}

// jpatcher_notify.cpp: box, cord and patcher notifications, redraw requests and edit transactions. Box
// and cord notifications may be raised on any thread and are handed to the main thread (defer), so that
// the patcher's name table, views and cords change only there.
#include "patcher/jpatcher_notify.h"

#include <cstring>

#include "patcher/jpatcher_bulkupdate.h"
#include "patcher/jpatchline.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "kernel/dispatch/method_cast.h"

namespace {

symbol *s_boxnotify() { static symbol *const s = gensym("boxnotify"); return s; }
symbol *s_varname_set() { static symbol *const s = gensym("varname_set"); return s; }
symbol *s_varname_unset() { static symbol *const s = gensym("varname_unset"); return s; }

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
    if (object *notifier = vorl::patcher::varname_notifier()) {
        atom a;
        atom_setsym(&a, name);
        defer_low(notifier, vorl::as_method(announce_name), s_varname_unset(), 1, &a);
    }
}

// Hands the notification (the message and the box or cord) to the main thread.
void defer_notification(_jpatcher *p, void (*handler)(_jpatcher *, symbol *, long, atom *), symbol *message, void *about)
{
    atom av[2];
    atom_setsym(av, message);
    atom_setobj(av + 1, about);
    defer(p, vorl::as_method(handler), message, 2, av);
}

// Sends each view of the patcher the message with the notification's two atoms.
void tell_views(_jpatcher *p, symbol *method_name, atom *argv)
{
    if (p->views)
        for (long i = 0, n = linklist_getsize(p->views); i < n; ++i)
            object_method_typed(linklist_getindex(p->views, i), method_name, 2, argv, nullptr);
}

// Notifies each view of the patcher (its clients, and the view itself when it listens to itself).
void notify_views(_jpatcher *p, symbol *message)
{
    if (p->views)
        for (long i = 0, n = linklist_getsize(p->views); i < n; ++i)
            object_notify(linklist_getindex(p->views, i), message, nullptr);
}

// The view given, or every view of the patcher without one.
void notify_view_or_views(_jpatcher *p, object *view, symbol *message)
{
    if (view)
        object_notify(view, message, nullptr);
    else if (p)
        notify_views(p, message);
}

}  // namespace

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

void jpatcher_dolinenotify(_jpatcher *p, symbol *, long argc, atom *argv)
{
    static symbol *const linenotify = gensym("linenotify");
    if (p && argc >= 2 && argv)
        tell_views(p, linenotify, argv);
}

long jpatcher_updateline_func(object *cord, _jpatcher *)
{
    jpatchline_notifychanged(reinterpret_cast<_jpatchline *>(cord));
    return 0;
}

namespace {

void doredraw(_jpatcher *p, symbol *, long, atom *) { notify_views(p, _common_symbols->s_redraw); }
void dorefresh(_jpatcher *p, symbol *, long, atom *) { jpatcher_dorefresh(p); }

// The prefix the window layer gives the names of untitled patchers.
constexpr const char *untitled_prefix = "Untitled";

// An untitled patcher never saved leaves no snapshots behind: nothing could restore them.
void forget_unsaved_snapshots(_jpatcher *p)
{
    static symbol *const deleteallsnapshots = gensym("deleteallsnapshots");
    const bool unsaved = !p->filename || p->filename == _common_symbols->s_empty;
    const char *name = p->name ? p->name->name : "";
    if (p->snapshots && unsaved && name[0] && std::strncmp(name, untitled_prefix, std::strlen(untitled_prefix)) == 0)
        object_method(p->snapshots, deleteallsnapshots);
}

}  // namespace

void jpatcher_patchernotify(_jpatcher *p, symbol *message)
{
    if (!p || !message)
        return;
    if (message == _common_symbols->s_free)
        forget_unsaved_snapshots(p);
    // A patcher shown on a tab: the tab's name follows its title.
    if (message == _common_symbols->s_title && p->tabimpl)
        object_method(p->tabimpl, gensym("updatename"));
    atom av[2];
    atom_setsym(av, message);
    atom_setobj(av + 1, p);
    defer(p, vorl::as_method(jpatcher_dopatchernotify), message, 2, av);
}

void jpatcher_dopatchernotify(_jpatcher *p, symbol *, long argc, atom *argv)
{
    static symbol *const patchernotify = gensym("patchernotify");
    if (argc >= 2 && argv)
        tell_views(p, patchernotify, argv);
}

void jpatcher_redraw(_jpatcher *p)
{
    if (p)
        defer(p, vorl::as_method(doredraw), nullptr, 0, nullptr);
}

void jpatcher_refresh(_jpatcher *p)
{
    if (p)
        defer_low(p, vorl::as_method(dorefresh), nullptr, 0, nullptr);
}

void jpatcher_dorefresh(_jpatcher *p)
{
    static symbol *const refresh = gensym("refresh");
    if (p)
        notify_views(p, refresh);
}

long jpatcher_attrsetlockedbgcolor(_jpatcher *p, void *, long argc, atom *argv)
{
    static symbol *const locked_bgcolor = gensym("locked_bgcolor");
    if (!p || argc < 1 || !argv)
        return VORL_ERR_GENERIC;
    double rgba[4] = {0, 0, 0, 1};
    for (long i = 0; i < argc && i < 4; ++i)
        rgba[i] = atom_getfloat(argv + i);
    p->locked_bgcolor = {rgba[0], rgba[1], rgba[2], rgba[3]};
    jpatcher_patchernotify(p, locked_bgcolor);
    object_notify(p, locked_bgcolor, &p->locked_bgcolor);
    return VORL_ERR_NONE;
}

long jpatcher_attrseteditingbgcolor(_jpatcher *p, void *, long argc, atom *argv)
{
    if (!p)
        return VORL_ERR_GENERIC;
    if (long err = jrgba_attr_set(&p->editing_bgcolor, argc, argv))
        return err;
    jpatcher_patchernotify(p, _common_symbols->s_bgcolor);
    return VORL_ERR_NONE;
}

void jpatcher_notifybegintransaction(_jpatcher *p, object *view)
{
    static symbol *const begintransaction = gensym("begintransaction");
    notify_view_or_views(p, view, begintransaction);
}

void jpatcher_notifyendtransaction(_jpatcher *p, object *view)
{
    notify_view_or_views(p, view, _common_symbols->s_endtransaction);
}

void jpatcher_linenotify(_jpatcher *p, object *line, symbol *message)
{
    if (p && line)
        defer_notification(p, jpatcher_dolinenotify, message, line);
}

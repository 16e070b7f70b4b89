// jpatcher_notify.cpp: cord and patcher notifications, redraw requests and edit transactions. Cord
// notifications may be raised on any thread and are handed to the main thread (defer), so that the
// patcher's views hear of them only there; box notifications go the same way (jpatcher_boxnotify.cpp).
#include "patcher/model/jpatcher_notify.h"

#include <string_view>

#include "files/textfile/untitled.h"
#include "kernel/base/method_cast.h"
#include "patcher/model/jpatcher.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/systhread.h"

namespace {

// Notifies each view of the patcher (its clients, and the view itself when it listens to itself).
void notify_views(_jpatcher *p, symbol *message)
{
    if (p->views)
        for (long i = 0, n = linklist_getsize(p->views); i < n; ++i)
            object_notify(linklist_getindex(p->views, i), message, nullptr);
}

// Whether the patcher has a view to tell: the boxes and cords of a loaded patcher raise their notices
// before its first view is made, and a walk over no views still takes and gives back the list's lock
// twice.
bool has_views(const _jpatcher *p) { return p->views && linklist_getsize(p->views) > 0; }

// The view given, or every view of the patcher without one.
void notify_view_or_views(_jpatcher *p, object *view, symbol *message)
{
    if (view)
        object_notify(view, message, nullptr);
    else if (p)
        notify_views(p, message);
}

}  // namespace

namespace vorl::patcher {

void defer_notification(_jpatcher *p, void (*handler)(_jpatcher *, symbol *, long, atom *), symbol *message,
                        void *about)
{
    atom av[2];
    atom_setsym(av, message);
    atom_setobj(av + 1, about);
    defer(p, vorl::as_method(handler), message, 2, av);
}

void tell_views(_jpatcher *p, symbol *method_name, atom *argv)
{
    if (!has_views(p))
        return;
    jpatcher_typedmessage message{method_name, 2, argv};
    linklist_funall(p->views, jpatcher_call_object_method_typed, &message);
}

}  // namespace vorl::patcher

long jpatcher_call_object_method_typed(void *x, void *message)
{
    const auto *m = static_cast<const jpatcher_typedmessage *>(message);
    object_method_typed(x, m->selector, m->count, m->atoms, nullptr);
    return 0;
}

using vorl::patcher::defer_notification;
using vorl::patcher::tell_views;

void jpatcher_dolinenotify(_jpatcher *p, symbol *, long argc, atom *argv)
{
    static symbol *const linenotify = gensym("linenotify");
    if (p && argc >= 2 && argv)
        tell_views(p, linenotify, argv);
}

namespace {

void doredraw(_jpatcher *p, symbol *, long, atom *) { notify_views(p, _common_symbols->s_redraw); }
void dorefresh(_jpatcher *p, symbol *, long, atom *) { jpatcher_dorefresh(p); }

// An untitled patcher never saved leaves no snapshots behind: nothing could restore them.
void forget_unsaved_snapshots(_jpatcher *p)
{
    static symbol *const deleteallsnapshots = gensym("deleteallsnapshots");
    const bool unsaved = !p->filename || p->filename == _common_symbols->s_empty;
    const char *name = p->name ? p->name->name : "";
    if (p->snapshots && unsaved && std::string_view(name).starts_with(vorl::textfile::untitled_prefix))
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
    if (!p || !line)
        return;
    // On the main thread the notice would be told at once, to no one when the patcher has no views.
    if (systhread_ismainthread() && !has_views(p))
        return;
    defer_notification(p, jpatcher_dolinenotify, message, line);
}

// jpatcher_oschooks.cpp: where a patcher tree meets the network. Its hub holder owns the parameter info
// (the tree's OSC address space) and is the client of at most one UDP receiver, which hands it
// datagrams; every patcher may have a UDP sender. The classes ("paraminfo", "udpreceiver",
// "udpsender") are registered by the layers above at start-up and made here by name.
#include <utility>

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/services/jpatcher_osc.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

symbol *sym(const char *text) { return gensym(text); }

symbol *paraminfo_key()
{
    static symbol *const s = gensym("paraminfo");
    return s;
}

// The hub holder makes its parameter info with the patcher and two atoms: the patcher and its last
// load-bang serial.
object *make_paraminfo(_jpatcher *p)
{
    atom args[2];
    atom_setobj(args, &p->p_ob);
    atom_setlong(args + 1, static_cast<long>(p->loadbangserial));
    auto *info = static_cast<object *>(object_new(_common_symbols->s_nobox, paraminfo_key(), p, 2L, args));
    if (!info) {
        object_warn(&p->p_ob, "couldn't create paraminfo object");
        return nullptr;
    }
    object_attach_byptr(&p->p_ob, info);
    object_obex_store(p, paraminfo_key(), info);
    return info;
}

void leave_receiver(_jpatcher *p)
{
    if (object *receiver = std::exchange(p->udpreceiver, nullptr))
        object_method(receiver, sym("removeclient"), p->paraminfo);
}

}  // namespace

_hashtab *jpatcher_oscquery_sources()
{
    auto *table = static_cast<object *>(sym("###OSCQuery_sources###")->thing);
    return table && object_classname(table) == sym("hashtab") ? reinterpret_cast<_hashtab *>(table) : nullptr;
}

bool jpatcher_isoscholder(_jpatcher *p)
{
    if (jpatcher_get_hubholder(p) != p)
        return false;
    return !(p->constructionstate & JPATCHER_CONSTRUCTING) || !jpatcher_getparentpatcher_loadsafe(p);
}

object *jpatcher_getparaminfo(_jpatcher *p)
{
    if (!p)
        return nullptr;
    if (p->paraminfo)
        return p->paraminfo;
    if (jpatcher_isoscholder(p))
        return p->paraminfo = make_paraminfo(p);
    _jpatcher *holder = jpatcher_get_hubholder(p);
    return holder && holder != p ? p->paraminfo = jpatcher_getparaminfo(holder) : nullptr;
}

void jpatcher_stopudpsender(_jpatcher *p)
{
    if (object *sender = std::exchange(p->udpsender, nullptr))
        object_free(sender);
}

void jpatcher_startudpsender(_jpatcher *p, symbol *host, long port)
{
    jpatcher_stopudpsender(p);
    p->udpsender = static_cast<object *>(object_new(_common_symbols->s_nobox, sym("udpsender"), p, host, port));
}

void jpatcher_startudpreceiver(_jpatcher *p, long port)
{
    if (!jpatcher_isoscholder(p))
        return;
    object *info = jpatcher_getparaminfo(p);
    if (!info)
        return;
    leave_receiver(p);
    auto *receiver = static_cast<object *>(object_new(_common_symbols->s_nobox, sym("udpreceiver"), port, 1L));
    if (!receiver)
        return;
    p->udpreceiver = receiver;
    object_method(receiver, sym("addclient"), info, zgetfn(info, sym("enqueuedgram")));
}

void jpatcher_stopudpreceiver(_jpatcher *p)
{
    if (jpatcher_isoscholder(p))
        leave_receiver(p);
}

void jpatcher_osc_free(_jpatcher *p)
{
    leave_receiver(p);
    jpatcher_stopudpsender(p);
    if (p->paraminfo && jpatcher_isoscholder(p)) {
        // The parameter info goes with the patcher: the query table must not keep it.
        if (_hashtab *sources = jpatcher_oscquery_sources())
            hashtab_chuckkey(sources, reinterpret_cast<symbol *>(p->paraminfo));
        object_detach_byptr(&p->p_ob, p->paraminfo);
        p->paraminfo = nullptr;
    }
}

symbol *jpatcher_getoscprefix(_jpatcher *p) { return p->oscprefix; }
long jpatcher_getoscvaluemode(_jpatcher *p) { return static_cast<long>(p->oscvaluemode); }
long jpatcher_getoscuseparamprefix(_jpatcher *p) { return static_cast<long>(p->oscuseparamprefix); }
long jpatcher_getoscenableddefault(_jpatcher *p) { return static_cast<long>(p->oscparamenableddefault); }

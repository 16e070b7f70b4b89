// mixer_owner.cpp: the least "mixerpatcherowner": the engine's mixer owner of a top-level patcher, made
// with the mixer engine and the patcher, entered on the patcher as "##mixerpatcherowner##" (and freed
// with it). Its "started" says whether the engine's audio runs, following the engine's "attr_dspstate",
// and tells its clients (the patcher's audio switch) when that changes; its command "audiopower" turns
// the engine's audio on (1) or off (0). The engine's audio is one for every patcher here.
#include <cstddef>

#include "audiomidi/mixer/mixer_standins.h"
#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace vorl::audiomidi {

namespace {

struct t_mixerpatcherowner {
    object ob;
    object *engine;    // the mixer engine, listened to; not owned
    int64_t started;   // "started": the engine's audio runs
};

vorlclass *s_owner = nullptr;

symbol *dspstate() { return gensym("attr_dspstate"); }

void *owner_new(object *engine, object *top)
{
    if (!engine || !top)
        return nullptr;
    auto *x = static_cast<t_mixerpatcherowner *>(object_alloc(s_owner));
    x->engine = engine;
    x->started = object_attr_getlong(engine, dspstate());
    object_attach_byptr_register(&x->ob, engine, _common_symbols->s_nobox);
    object_obex_store(top, gensym("##mixerpatcherowner##"), &x->ob);
    return x;
}

void owner_free(t_mixerpatcherowner *x)
{
    if (x->engine)
        object_detach_byptr(&x->ob, x->engine);
}

void owner_notify(t_mixerpatcherowner *x, symbol *, symbol *message, object *sender, void *data)
{
    if (sender != x->engine)
        return;
    if (message == _common_symbols->s_free) {
        x->engine = nullptr;
    } else if (message == _common_symbols->s_attr_modified && data &&
               object_method(data, _common_symbols->s_getname) == dspstate()) {
        object_attr_setlong(&x->ob, gensym("started"), object_attr_getlong(x->engine, dspstate()));
    }
}

long owner_audiopower(t_mixerpatcherowner *x, symbol *, long argc, atom *argv, atom *)
{
    if (x->engine)
        object_method(x->engine, gensym(argc > 0 && atom_getlong(argv) ? "start" : "stop"));
    return 0;
}

}  // namespace

}  // namespace vorl::audiomidi

void mixerpatcherowner_initclass()
{
    using namespace vorl::audiomidi;
    using vorl::as_method;
    if (s_owner)
        return;
    s_owner = class_new("mixerpatcherowner", as_method(owner_new), as_method(owner_free), sizeof(t_mixerpatcherowner),
                        nullptr, AT_DIRECT, 0);
    class_addattr(s_owner, static_cast<object *>(attr_offset_new("started", _common_symbols->s_long, 0,
                                                                  nullptr, nullptr,
                                                                  offsetof(t_mixerpatcherowner, started))));
    class_addmethod(s_owner, as_method(owner_notify), "notify", AT_DIRECT, 0);
    class_addcommand(s_owner, as_method(owner_audiopower), nullptr, nullptr, "audiopower");
    class_register(_common_symbols->s_nobox, s_owner);
}

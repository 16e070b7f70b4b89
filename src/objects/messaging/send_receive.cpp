// send_receive.cpp: the "send" and "receive" boxes, the two ends of a channel by name. A send hands
// what it gets to the name's distribution point; a receive connects its outlet there, on the scheduler
// of its patcher, so that messages from another scheduler reach it on its own.
#include "objects/messaging/messaging.h"

#include <cstddef>
#include <cstdio>
#include <vector>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "objects/messaging/through.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/strutil.h"
#include "vorl/symbol.h"
#include "vorl/systhread.h"

namespace {

constexpr long kClassFlagNamedChannel = 0x10000000;

struct t_send {
    object ob;
    void *obex;
    t_through *master;
    scheduler *sched;
    object *device;
};

struct t_receive {
    object ob;
    void *obex;
    t_through *master;
    scheduler *sched;
    outlet *out;
    symbol *name;
    bool connected;
};

vorlclass *g_send_class = nullptr;
vorlclass *g_receive_class = nullptr;

// The patcher being built, recorded on the box's object so that its scheduler is the patcher's.
object *record_patcher(void *x)
{
    auto *patcher = static_cast<object *>(_common_symbols->s_pound_P->thing);
    if (patcher)
        object_obex_store(x, _common_symbols->s_pound_P, patcher);
    return patcher;
}

void *send_new(symbol *name)
{
    auto *x = static_cast<t_send *>(object_alloc(g_send_class));
    if (!x)
        return nullptr;
    x->master = through_new(name);
    if (!x->master) {
        object_free(x);
        return nullptr;
    }
    if (object *patcher = record_patcher(x))
        object_obex_lookup(patcher, gensym("##plugdevice##"), &x->device);
    x->sched = scheduler_fromobject(x);
    return x;
}

void send_free(t_send *x) { through_detach(x->master); }

void send_anything(t_send *x, symbol *s, long argc, atom *argv)
{
    through_scheduler_sendit(x->master, x->sched, x->device, 0, s, argc, argv);
}

void send_bang(t_send *x) { send_anything(x, _common_symbols->s_bang, 0, nullptr); }

void send_int(t_send *x, int64_t n)
{
    atom a;
    atom_setlong(&a, n);
    send_anything(x, _common_symbols->s_int, 1, &a);
}

void send_float(t_send *x, double f)
{
    atom a;
    atom_setfloat(&a, f);
    send_anything(x, _common_symbols->s_float, 1, &a);
}

constexpr size_t kPresetMessageAtoms = 256;

// Copies each message of the collected buffer into the preset being made, addressed to the send: its
// first atom becomes the send, its second the symbol "send".
void copy_preset_messages(t_send *x, binbuf *collected, binbuf *preset)
{
    std::vector<atom> message;
    const auto flush = [&] {
        if (!message.empty()) {
            atom_setobj(&message[0], x);
            if (message.size() > 1)
                atom_setsym(&message[1], gensym("send"));
            binbuf_insert(preset, nullptr, static_cast<short>(message.size()), message.data());
        }
        message.clear();
    };
    long type_index = 0;
    long value_offset = 0;
    atom a;
    while (binbuf_getatom(collected, &type_index, &value_offset, &a) == 0) {
        if (atom_gettype(&a) == AT_SEMICOLON)
            flush();
        else if (message.size() < kPresetMessageAtoms)
            message.push_back(a);
    }
    flush();
}

// The receivers store their values into a buffer of the send's own, bound as the preset being
// collected; receivers on other schedulers are skipped. What they stored joins the outer preset
// addressed to the send, which resends the values when the preset is recalled.
void send_preset(t_send *x)
{
    symbol *preset = _common_symbols->s__preset;
    auto *outer = static_cast<binbuf *>(preset->thing);
    binbuf *collected = binbuf_new();
    preset->thing = collected;
    through_scheduler_sendit(x->master, x->sched, x->device, THROUGH_FLAG_NODEFER, gensym("preset"), 0, nullptr);
    preset->thing = outer;
    if (outer)
        copy_preset_messages(x, collected, outer);
    object_free(collected);
}

// Whether the object (an outlet about to be connected) asks for exact matches of its messages.
long send_checkin(t_send *, object *candidate)
{
    static symbol *const getexact = gensym("getexact");
    return candidate && object_getmethod(candidate, getexact) && object_method(candidate, getexact) ? 1 : 0;
}

void send_assist(t_send *x, void *, long, long, char *text)
{
    std::snprintf(text, 512, "Message to Send to receive %s", through_getname(x->master)->name);
}

// Connects the receive's outlet; a busy list is tried once more from the main thread's queue.
void receive_retry(t_receive *x, symbol *, short, atom *)
{
    if (!x->master || x->connected)
        return;
    if (through_add(x->master, x->sched, x->out) == 0)
        x->connected = true;
    else
        object_error(&x->ob, "can't connect receive (probably busy)");
}

void receive_connect(t_receive *x)
{
    if (through_add(x->master, x->sched, x->out) == 0)
        x->connected = true;
    else
        defer_low(x, vorl::as_method(receive_retry), nullptr, 0, nullptr);
}

void receive_disconnect(t_receive *x)
{
    if (x->connected)
        through_rm(x->master, x->sched, x->out);
    x->connected = false;
    through_detach(x->master);
    x->master = nullptr;
}

void *receive_new(symbol *name)
{
    const bool named = name && name != _common_symbols->s_empty;
    g_receive_class->no_inlet = named ? 1 : 0;
    auto *x = static_cast<t_receive *>(object_alloc(g_receive_class));
    if (!x)
        return nullptr;
    x->out = outlet_new(x, nullptr);
    x->name = named ? name : _common_symbols->s_empty;
    if (!named)
        return x;
    x->master = through_new(name);
    if (!x->master) {
        object_free(x);
        return nullptr;
    }
    record_patcher(x);
    x->sched = scheduler_fromobject(x);
    receive_connect(x);
    return x;
}

void receive_free(t_receive *x) { receive_disconnect(x); }

void receive_doset(t_receive *x, symbol *, short argc, atom *argv)
{
    symbol *name = argc > 0 ? atom_getsym(argv) : _common_symbols->s_empty;
    if (name == x->name)
        return;
    if (name == _common_symbols->s_empty) {
        receive_disconnect(x);
        x->name = name;
        return;
    }
    t_through *master = through_new(name);
    if (!master)
        return;
    receive_disconnect(x);
    x->master = master;
    x->name = name;
    receive_connect(x);
}

void receive_set(t_receive *x, symbol *name)
{
    atom a;
    atom_setsym(&a, name ? name : _common_symbols->s_empty);
    if (systhread_ismainthread())
        receive_doset(x, nullptr, 1, &a);
    else
        defer(x, vorl::as_method(receive_doset), nullptr, 1, &a);
}

symbol *receive_getname(t_receive *x) { return x->master ? x->name : nullptr; }

void receive_assist(t_receive *x, void *, long io, long, char *text)
{
    const bool named = x->master != nullptr;
    if (io == 1)
        std::snprintf(text, 512, "set Changes Receive Source (currently %s)", named ? x->name->name : "not assigned");
    else
        std::snprintf(text, 512, "Message Received from send %s", named ? x->name->name : "");
}

void does_nothing(object *) {}

// "Show Others" belongs to the editor; here the menu and double-click entries only exist.
void add_editor_entries(vorlclass *c)
{
    using vorl::as_method;
    vorl::objects::add_dblclick(c, as_method(does_nothing), "\"Show Others\"");
    class_addmethod(c, as_method(does_nothing), "objectspecific_enumerate", AT_DIRECT, 0);
    class_addmethod(c, as_method(does_nothing), "objectspecific_itemchosen", AT_DIRECT, 0);
}

vorlclass *make_send_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("send", as_method(send_new), as_method(send_free), sizeof(t_send), nullptr, AT_SYMBOL, 0);
    class_obexoffset_set(c, offsetof(t_send, obex));
    class_addmethod(c, as_method(send_bang), "bang", 0);
    class_addmethod(c, as_method(send_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(send_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(send_anything), "list", AT_VARARGS, 0);
    class_addmethod(c, as_method(send_anything), "anything", AT_VARARGS, 0);
    class_addmethod(c, as_method(send_preset), "preset", 0);
    class_addmethod(c, as_method(send_checkin), "checkin", AT_DIRECT, 0);
    class_addmethod(c, as_method(send_assist), "assist", AT_DIRECT, 0);
    add_editor_entries(c);
    c->flags |= kClassFlagNamedChannel;
    class_register(_common_symbols->s_box, c);
    class_alias(c, gensym("s"));
    return c;
}

vorlclass *make_receive_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("receive", as_method(receive_new), as_method(receive_free), sizeof(t_receive), nullptr,
                             AT_SYMBOL_OPT, 0);
    class_obexoffset_set(c, offsetof(t_receive, obex));
    class_addmethod(c, as_method(receive_set), "set", AT_SYMBOL_OPT, 0);
    class_addmethod(c, as_method(receive_getname), "getname", AT_DIRECT, 0);
    class_addmethod(c, as_method(receive_assist), "assist", AT_DIRECT, 0);
    add_editor_entries(c);
    c->flags |= kClassFlagNamedChannel;
    class_register(_common_symbols->s_box, c);
    class_alias(c, gensym("r"));
    return c;
}

}  // namespace

void send_initclass()
{
    through_initclass();
    static vorlclass *const made = make_send_class();
    g_send_class = made;
}

void receive_initclass()
{
    through_initclass();
    static vorlclass *const made = make_receive_class();
    g_receive_class = made;
}

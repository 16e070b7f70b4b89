// sysmidi_class.cpp: the class "sysmidi", whose one instance, bound to "#SM", is the MIDI manager:
// its making and freeing, and the messages by which the global object's "midi", the preferences
// files and the MIDI setup change its ports and reach its drivers. Main thread only.
#include <cstring>
#include <string>

#include "audiomidi/sysmidi/sysmidi.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "logging/vorllog.h"
#include "vorl/class.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmidi.h"

namespace vorl::audiomidi {

namespace {

std::atomic<Manager *> s_manager{nullptr};
vorlclass *s_sysmidi_class = nullptr;

// The direction argument of "abbrev", "offset", "portabbrev" and "portoffset": "innum" is input.
long direction_of(symbol *s) { return s == gensym("innum") ? 1 : 0; }

bool is_listed(Manager *m, midiportinfo *port, long input)
{
    for (const auto &p : m->ports(input))
        if (p.get() == port)
            return true;
    return false;
}

// Another port of the direction that has the letter.
bool letter_taken(Manager *m, midiportinfo *port, long input, long value)
{
    for (const auto &p : m->ports(input))
        if (p.get() != port && p->abbrev == value)
            return true;
    return false;
}

// The settings a message changes on a live port are followed by "updateobjects"; a missing record
// (found while a preferences file is read) has no objects to tell and no driver to ask.
void set_abbrev(midiportinfo *port, long input, long value)
{
    Manager *m = manager();
    if (!m || !port || (value != 0 && letter_taken(m, port, input, value)))
        return;
    port->abbrev = static_cast<int16_t>(value);
    if (is_listed(m, port, input))
        sysmidi_updateobjects(port, input);
}

void set_offset(midiportinfo *port, long input, long value)
{
    Manager *m = manager();
    if (!m || !port)
        return;
    port->channeloffset = static_cast<int16_t>(value);
    if (is_listed(m, port, input))
        sysmidi_updateobjects(port, input);
}

void sysmidi_abbrev(t_sysmidi *, symbol *direction, long index, long value)
{
    if (sysmidi_hasdriver())
        set_abbrev(sysmidi_indextoport(index, direction_of(direction)), direction_of(direction), value);
}

void sysmidi_offset(t_sysmidi *, symbol *direction, long index, long value)
{
    if (sysmidi_hasdriver())
        set_offset(sysmidi_indextoport(index, direction_of(direction)), direction_of(direction), value);
}

void sysmidi_portabbrev(t_sysmidi *, symbol *direction, symbol *name, long value)
{
    if (sysmidi_hasdriver())
        set_abbrev(sysmidi_nametoport(name, direction_of(direction)), direction_of(direction), value);
}

void sysmidi_portoffset(t_sysmidi *, symbol *direction, symbol *name, long value)
{
    if (sysmidi_hasdriver())
        set_offset(sysmidi_nametoport(name, direction_of(direction)), direction_of(direction), value);
}

// "portenable" and "mappingenable" take the direction as 0 for input, anything else for output.
void sysmidi_portenable(t_sysmidi *, symbol *name, long flag, long output)
{
    Manager *m = manager();
    const long input = output ? 0 : 1;
    midiportinfo *port = sysmidi_hasdriver() ? sysmidi_nametoport(name, input) : nullptr;
    if (!port)
        return;
    if (!is_listed(m, port, input)) {
        port->enable = flag ? 1 : 0;
        return;
    }
    sysmidi_doportenable(port, flag);
    sysmidi_updateobjects(port, input);
}

void sysmidi_mappingenable(t_sysmidi *, symbol *name, long flag, long output)
{
    Manager *m = manager();
    const long input = output ? 0 : 1;
    midiportinfo *port = sysmidi_hasdriver() ? sysmidi_nametoport(name, input) : nullptr;
    if (!port)
        return;
    if (!is_listed(m, port, input)) {
        port->mapping = flag ? 1 : 0;
        return;
    }
    sysmidi_domappingenable(port, flag, input);
    sysmidi_updateobjects(port, input);
}

void enable_indexed(long index, long flag, long input)
{
    if (!sysmidi_hasdriver())
        return;
    if (midiportinfo *port = sysmidi_indextoport(index, input))
        sysmidi_doportenable(port, flag);
}

void sysmidi_enable(t_sysmidi *, long index, long flag) { enable_indexed(index, flag, 1); }
void sysmidi_outenable(t_sysmidi *, long index, long flag) { enable_indexed(index, flag, 0); }

void sysmidi_autosetup_message(t_sysmidi *x)
{
    sysmidi_autosetup();
    object_method(x, gensym("midisetup_invalidate"));
}

void sysmidi_revert(t_sysmidi *) { post("sysmidi: revert"); }

void each_driver(symbol *selector)
{
    Manager *m = manager();
    if (!m)
        return;
    const std::vector<sysmididriver *> drivers = m->drivers;
    for (sysmididriver *driver : drivers)
        if (has_method(driver, selector))
            object_method(driver, selector);
}

void sysmidi_systemsetup(t_sysmidi *) { each_driver(gensym("setupdialog")); }

void sysmidi_driverselect(t_sysmidi *, symbol *) {}

sysmididriver *driver_named(const char *name)
{
    Manager *m = manager();
    if (!m)
        return nullptr;
    for (sysmididriver *driver : m->drivers)
        if (driver->name && !strcasecmp(driver->name->name, name))
            return driver;
    return nullptr;
}

// The port name a "createinport"/"deleteinport" message (or its output twin) begins with, or null
// after saying what is wrong with its arguments.
symbol *port_name_argument(symbol *s, long argc, atom *argv)
{
    if (argc < 1 || !argv) {
        error("sysmidi: %s: missing arguments", s->name);
        return nullptr;
    }
    if (atom_gettype(argv) != AT_SYMBOL) {
        error("sysmidi: %s: bad arguments", s->name);
        return nullptr;
    }
    return atom_getsym(argv);
}

void sysmidi_createinport(t_sysmidi *, symbol *s, long argc, atom *argv)
{
    symbol *name = port_name_argument(s, argc, argv);
    if (!name)
        return;
    const long input = s == gensym("createinport") ? 1 : 0;
    if (port_named(name, input)) {
        error("sysmidi: %s: port %s already exists", s->name, name->name);
        return;
    }
    const char *wanted = argc > 1 && atom_gettype(argv + 1) == AT_SYMBOL ? atom_getsym(argv + 1)->name : default_driver;
    sysmididriver *driver = driver_named(wanted);
    if (!driver) {
        error("sysmidi: %s: no driver %s", s->name, wanted);
        return;
    }
    if (!has_method(driver, s)) {
        error("sysmidi: %s: %s does not support dynamic port creation", s->name, driver->name->name);
        return;
    }
    typedmess(driver, s, argc, argv);
}

void sysmidi_deleteinport(t_sysmidi *, symbol *s, long argc, atom *argv)
{
    symbol *name = port_name_argument(s, argc, argv);
    if (!name)
        return;
    const long input = s == gensym("deleteinport") ? 1 : 0;
    midiportinfo *port = port_named(name, input);
    if (!port) {
        error("sysmidi: %s: no port %s", s->name, name->name);
        return;
    }
    if (!port->driver || !has_method(port->driver, s)) {
        error("sysmidi: %s: driver doesn't delete ports", s->name);
        return;
    }
    short answer = 0;
    object_method(port->driver, s, port, reinterpret_cast<void *>(static_cast<intptr_t>(input)), &answer);
    if (!answer) {
        error("sysmidi: %s: port %s cannot be deleted", s->name, name->name);
        return;
    }
    port->deleted = 1;
    sysmidi_deletemarked(input);
}

// A preferences line "#SM createport innum|outnum <name>" of a port made on request: the driver whose
// file is read makes it again when it can make ports, else the line is only logged.
void sysmidi_createport_message(t_sysmidi *, symbol *, long argc, atom *argv)
{
    auto *driver = reinterpret_cast<sysmididriver *>(vorl::symbol_boundobject(gensym("#MD")));
    if (argc < 2 || atom_gettype(argv) != AT_SYMBOL || atom_gettype(argv + 1) != AT_SYMBOL || !driver)
        return;
    const long input = direction_of(atom_getsym(argv));
    symbol *name = atom_getsym(argv + 1);
    if (port_named(name, input))
        return;
    symbol *creation = gensym(input ? "createinport" : "createoutport");
    if (!has_method(driver, creation)) {
        vorllogger_log(nullptr, VORLLOG_INFO, "sysmidi: %s cannot make the port %s again", driver->name->name,
                       name->name);
        return;
    }
    atom message[2];
    atom_setsym(message, name);
    atom_setsym(message + 1, driver->name);
    typedmess(driver, creation, 2, message);
}

void forward_to_driver(object *driver, symbol *s, short argc, atom *argv) { typedmess(driver, s, argc, argv); }

void sysmidi_driver(t_sysmidi *, symbol *, long argc, atom *argv)
{
    Manager *m = manager();
    if (argc < 1 || !argv || atom_gettype(argv) != AT_SYMBOL) {
        error("sysmidi_driver: bad message");
        return;
    }
    sysmidi_openports(nullptr);
    symbol *selector = atom_getsym(argv);
    const std::vector<sysmididriver *> drivers = m->drivers;
    for (sysmididriver *driver : drivers)
        if (has_method(driver, selector))
            defer(driver, vorl::as_method(forward_to_driver), selector, static_cast<short>(argc - 1), argv + 1);
}

void port_info(symbol *s, symbol *name, symbol *receiver, long input)
{
    midiportinfo *port = port_named(name, input);
    if (!port) {
        error("sysmidi: %s: no port %s", s->name, name->name);
        return;
    }
    object *to = receiver ? vorl::symbol_boundobject(receiver) : nullptr;
    if (!to)
        return;
    atom info[8];
    atom_setsym(info, port->name);
    atom_setsym(info + 1, port->driver && port->driver->name ? port->driver->name : gensym(""));
    const int64_t values[] = {port->id, port->abbrev, port->channeloffset, port->enable, port->dynamic, port->mapping};
    for (size_t i = 0; i < 6; ++i)
        atom_setlong(info + 2 + i, values[i]);
    typedmess(to, gensym("infolist"), 8, info);
}

void sysmidi_inportinfo(t_sysmidi *, symbol *name, symbol *receiver) { port_info(gensym("inportinfo"), name, receiver, 1); }
void sysmidi_outportinfo(t_sysmidi *, symbol *name, symbol *receiver)
{
    port_info(gensym("outportinfo"), name, receiver, 0);
}

void sysmidi_notify(t_sysmidi *x, symbol *, symbol *message, void *, void *)
{
    if (message == gensym("driverchanged"))
        object_notify(x, gensym("sysmidi_changed"), nullptr);
}

void sysmidi_adddriver_message(t_sysmidi *, symbol *name, sysmididriver *driver)
{
    if (driver && !driver->name)
        driver->name = name;
    sysmidi_adddriver(driver);
}

void *sysmidi_getinports_message(t_sysmidi *x) { return vorl::audiomidi::sysmidi_getinports(x); }
void *sysmidi_getoutports_message(t_sysmidi *x) { return vorl::audiomidi::sysmidi_getoutports(x); }

// The hooks the MIDI setup replaces; here they do nothing.
void sysmidi_hook(t_sysmidi *, void *, long) {}

// The instance pointer is already cleared: the drivers, the ring and the lists go, then the hook
// hears "uninit", its calls answering as without a manager.
void sysmidi_free(t_sysmidi *x)
{
    Manager *state = x->state;
    for (sysmididriver *driver : state->drivers)
        object_free(driver);
    release_ports(*state);
    delete state;
    x->state = nullptr;
    object_method(x, gensym("uninit"));
}

void *free_at_quit(void *)
{
    free_instance();
    return nullptr;
}

}  // namespace

Manager *manager() { return s_manager.load(std::memory_order_acquire); }

PortList *sysmidi_getinports(void *x)
{
    Manager *state = x ? static_cast<t_sysmidi *>(x)->state : nullptr;
    return state ? &state->inports : nullptr;
}

PortList *sysmidi_getoutports(void *x)
{
    Manager *state = x ? static_cast<t_sysmidi *>(x)->state : nullptr;
    return state ? &state->outports : nullptr;
}

void free_instance()
{
    Manager *m = s_manager.exchange(nullptr, std::memory_order_acq_rel);
    if (!m)
        return;
    if (gensym("#SM")->thing == m->self)
        gensym("#SM")->thing = nullptr;
    object_unregister(&m->self->ob);
    object_free(m->self);
}

void send_hook(symbol *hook, midiportinfo *port, long input)
{
    if (Manager *m = manager())
        object_method(m->self, hook, port, reinterpret_cast<void *>(static_cast<intptr_t>(input)));
}

bool has_method(void *x, symbol *name) { return x && object_getmethod(x, name) != vorl::as_method(method_false); }

}  // namespace vorl::audiomidi

using vorl::audiomidi::Manager;
using vorl::audiomidi::t_sysmidi;

void sysmidi_initclass()
{
    using namespace vorl::audiomidi;
    if (s_sysmidi_class)
        return;
    using vorl::as_method;
    vorlclass *c = class_new("sysmidi", nullptr, as_method(sysmidi_free), sizeof(t_sysmidi), nullptr, 0);
    class_addmethod(c, as_method(sysmidi_autosetup_message), "autosetup", 0);
    class_addmethod(c, as_method(sysmidi_revert), "revert", 0);
    class_addmethod(c, as_method(sysmidi_systemsetup), "systemsetup", 0);
    class_addmethod(c, as_method(sysmidi_abbrev), "abbrev", AT_SYMBOL, AT_LONG, AT_LONG, 0);
    class_addmethod(c, as_method(sysmidi_offset), "offset", AT_SYMBOL, AT_LONG, AT_LONG, 0);
    class_addmethod(c, as_method(sysmidi_portabbrev), "portabbrev", AT_SYMBOL, AT_SYMBOL, AT_LONG, 0);
    class_addmethod(c, as_method(sysmidi_portoffset), "portoffset", AT_SYMBOL, AT_SYMBOL, AT_LONG, 0);
    class_addmethod(c, as_method(sysmidi_portenable), "portenable", AT_SYMBOL, AT_LONG, AT_LONG_OPT, 0);
    class_addmethod(c, as_method(sysmidi_mappingenable), "mappingenable", AT_SYMBOL, AT_LONG, AT_LONG_OPT, 0);
    class_addmethod(c, as_method(sysmidi_enable), "enable", AT_LONG, AT_LONG, 0);
    class_addmethod(c, as_method(sysmidi_outenable), "outenable", AT_LONG, AT_LONG, 0);
    class_addmethod(c, as_method(sysmidi_driverselect), "driverselect", AT_SYMBOL_OPT, 0);
    class_addmethod(c, as_method(sysmidi_createinport), "createinport", AT_VARARGS, 0);
    class_addmethod(c, as_method(sysmidi_createinport), "createoutport", AT_VARARGS, 0);
    class_addmethod(c, as_method(sysmidi_deleteinport), "deleteinport", AT_VARARGS, 0);
    class_addmethod(c, as_method(sysmidi_deleteinport), "deleteoutport", AT_VARARGS, 0);
    class_addmethod(c, as_method(sysmidi_createport_message), "createport", AT_VARARGS, 0);
    class_addmethod(c, as_method(sysmidi_driver), "driver", AT_VARARGS, 0);
    class_addmethod(c, as_method(sysmidi_inportinfo), "inportinfo", AT_SYMBOL, AT_SYMBOL, 0);
    class_addmethod(c, as_method(sysmidi_outportinfo), "outportinfo", AT_SYMBOL, AT_SYMBOL, 0);
    class_addmethod(c, as_method(sysmidi_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(sysmidi_adddriver_message), "adddriver", AT_DIRECT, 0);
    class_addmethod(c, as_method(sysmidi_getinports_message), "getinports", AT_DIRECT, 0);
    class_addmethod(c, as_method(sysmidi_getoutports_message), "getoutports", AT_DIRECT, 0);
    class_addmethod(c, as_method(sysmidi_hook), "pclose", AT_DIRECT, 0);
    for (const char *hook : {"init", "uninit", "open", "updateobjects", "midisetup_invalidate", "reassignobjects"})
        class_addmethod(c, as_method(sysmidi_hook), hook, AT_DIRECT, 0);
    class_register(gensym("nobox"), c);
    s_sysmidi_class = c;
}

void sysmidi_createinstance()
{
    using namespace vorl::audiomidi;
    if (manager())
        return;
    sysmidi_initclass();
    auto *x = static_cast<t_sysmidi *>(object_alloc(s_sysmidi_class));
    if (!x)
        return;
    x->state = new Manager;
    x->state->self = x;
    object_register_unique(gensym("nobox"), gensym("sysmidi"), &x->ob);
    gensym("#SM")->thing = x;
    s_manager.store(x->state, std::memory_order_release);
    object_method(x, gensym("init"));
    static const bool installed = [] {
        quittask_install(free_at_quit, nullptr);
        return true;
    }();
    (void)installed;
}

void *sysmidi_getinstance()
{
    Manager *m = vorl::audiomidi::manager();
    return m ? m->self : nullptr;
}

// sysmidi_ports.cpp: the MIDI manager's port lists, the lookups over them, the ports' switches and
// the output call. Each call answers as without a manager (no ports, 16 channels, nothing sent) before
// the instance is made and after it is freed, so the table the application installs for the MIDI
// objects and the scheduler can forward to them at any time.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "audiomidi/sysmidi/sysmidi.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::audiomidi {

namespace {

constexpr long channels_per_port = 16;

std::atomic<int64_t> s_next_id{1};
// The output ports whose mapping is on.
std::atomic<int64_t> s_outgoing_mapping{0};

std::string lowered(const char *text)
{
    std::string out(text, strnlen(text, 512));
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The first port of the direction that passes the test, under the lists' lock.
template <typename Test>
midiportinfo *find_port(long input, Test test)
{
    Manager *m = manager();
    if (!m)
        return nullptr;
    std::shared_lock lock(m->ports_mutex);
    for (const auto &port : m->ports(input))
        if (test(*port))
            return port.get();
    return nullptr;
}

bool name_taken(Manager *m, long input, symbol *name)
{
    const auto &list = m->ports(input);
    return std::any_of(list.begin(), list.end(), [&](const auto &p) { return p->name == name; });
}

long port_count(long input)
{
    Manager *m = manager();
    if (!m)
        return 0;
    std::shared_lock lock(m->ports_mutex);
    return static_cast<long>(m->ports(input).size());
}

void post_ports(const char *title, long input)
{
    post("%s", title);
    Manager *m = manager();
    std::shared_lock lock(m->ports_mutex);
    long position = 1;
    for (const auto &port : m->ports(input)) {
        const char letter = port->abbrev > 0 && port->abbrev <= 26 ? static_cast<char>('a' + port->abbrev - 1) : '-';
        post(" %ld -- %s (%s) %c %ld %ld %ld", position++, port->name->name,
             port->driver && port->driver->name ? port->driver->name->name : "", letter,
             static_cast<long>(reinterpret_cast<intptr_t>(port->data)), static_cast<long>(port->id),
             static_cast<long>(port->channeloffset));
    }
}

void count_mapping(const midiportinfo &port, long input, int64_t step)
{
    if (!input && port.mapping)
        s_outgoing_mapping.fetch_add(step, std::memory_order_relaxed);
}

// The direction's missing record of the name, made (with the next id, the driver whose preferences
// are read, saved) when there is none.
midiportinfo *missing_record(Manager *m, symbol *name, long input, sysmididriver *driver)
{
    {
        std::shared_lock lock(m->ports_mutex);
        for (const auto &record : m->missing(input))
            if (record->name == name)
                return record.get();
    }
    return sysmidi_createport(sysmidi_uniqueid(), nullptr, name, driver, input, SYSMIDI_PORT_SAVE | SYSMIDI_PORT_MISSING);
}

}  // namespace

void release_ports(Manager &m)
{
    std::unique_lock lock(m.ports_mutex);
    for (const auto &port : m.outports)
        count_mapping(*port, 0, -1);
    m.inports.clear();
    m.outports.clear();
    m.missinginports.clear();
    m.missingoutports.clear();
}

midiportinfo *port_named(symbol *name, long input)
{
    return name ? find_port(input, [&](const midiportinfo &p) { return p.name == name; }) : nullptr;
}

}  // namespace vorl::audiomidi

using vorl::audiomidi::Manager;
using vorl::audiomidi::manager;

long sysmidi_hasdriver()
{
    Manager *m = manager();
    if (!m)
        return 0;
    std::shared_lock lock(m->ports_mutex);
    return m->drivers.empty() ? 0 : 1;
}

long sysmidi_usingdriver() { return sysmidi_hasdriver(); }

int64_t sysmidi_uniqueid() { return vorl::audiomidi::s_next_id.fetch_add(1, std::memory_order_relaxed); }

midiportinfo *sysmidi_createport(int64_t id, void *data, symbol *name, sysmididriver *driver, long input, long flags)
{
    Manager *m = manager();
    if (!m || !name)
        return nullptr;
    auto port = std::make_unique<midiportinfo>();
    std::unique_lock lock(m->ports_mutex);
    const bool missing = flags & SYSMIDI_PORT_MISSING;
    symbol *unique = name;
    for (int n = 2; !missing && vorl::audiomidi::name_taken(m, input, unique); ++n) {
        char text[512];
        std::snprintf(text, sizeof text, "%s #%d", name->name, n);
        unique = gensym(text);
    }
    port->name = unique;
    port->driver = driver;
    port->data = data;
    port->id = id;
    port->enable = flags & SYSMIDI_PORT_ENABLE ? 1 : 0;
    port->dynamic = flags & SYSMIDI_PORT_DYNAMIC ? 1 : 0;
    port->save = flags & SYSMIDI_PORT_SAVE ? 1 : 0;
    port->mapping = input ? 1 : 0;
    if (missing) {
        m->missing(input).push_back(std::move(port));
        return m->missing(input).back().get();
    }
    // The settings the preferences kept for a port of this name go over to it.
    auto &remembered = m->missing(input);
    for (auto at = remembered.begin(); at != remembered.end(); ++at) {
        if ((*at)->name != unique)
            continue;
        port->abbrev = (*at)->abbrev;
        port->channeloffset = (*at)->channeloffset;
        port->enable = (*at)->enable;
        port->mapping = (*at)->mapping;
        remembered.erase(at);
        break;
    }
    vorl::audiomidi::count_mapping(*port, input, 1);
    m->ports(input).push_back(std::move(port));
    return m->ports(input).back().get();
}

void sysmidi_deletemarked(long input)
{
    Manager *m = manager();
    while (m) {
        std::unique_ptr<midiportinfo> taken;
        {
            std::unique_lock lock(m->ports_mutex);
            auto &list = m->ports(input);
            auto at = std::find_if(list.begin(), list.end(), [](const auto &p) { return p->deleted; });
            if (at == list.end())
                return;
            taken = std::move(*at);
            list.erase(at);
        }
        // The objects let go of the port before its record is freed.
        vorl::audiomidi::send_hook(gensym("reassignobjects"), taken.get(), input ? 1 : 0);
        vorl::audiomidi::count_mapping(*taken, input, -1);
    }
}

void sysmidi_doportenable(midiportinfo *port, long flag)
{
    if (!port)
        return;
    const long previous = port->enable;
    // The drivers' threads read the switch while it changes.
    __atomic_store_n(&port->enable, static_cast<char>(flag ? 1 : 0), __ATOMIC_RELAXED);
    static symbol *const portenable = gensym("portenable");
    if (vorl::audiomidi::has_method(port->driver, portenable))
        object_method(port->driver, portenable, port, reinterpret_cast<void *>(static_cast<intptr_t>(previous)));
}

void sysmidi_domappingenable(midiportinfo *port, long flag, long input)
{
    if (!port)
        return;
    const int64_t now = flag ? 1 : 0;
    if (!input && port->mapping != now)
        vorl::audiomidi::s_outgoing_mapping.fetch_add(now ? 1 : -1, std::memory_order_relaxed);
    port->mapping = now;
}

long sysmidi_has_outgoing_mapping() { return vorl::audiomidi::s_outgoing_mapping.load(std::memory_order_relaxed) > 0; }

void sysmidi_updateobjects(midiportinfo *port, long input)
{
    vorl::audiomidi::send_hook(gensym("updateobjects"), port, input ? 1 : 0);
}

void sysmidi_iterate(void (*fn)(midiportinfo *port, void *arg), void *arg, long input)
{
    Manager *m = manager();
    if (!m || !fn)
        return;
    std::vector<midiportinfo *> ports;
    {
        std::shared_lock lock(m->ports_mutex);
        for (const auto &port : m->ports(input))
            ports.push_back(port.get());
    }
    for (midiportinfo *port : ports)
        fn(port, arg);
}

symbol *sysmidi_indextoname(long index, long input)
{
    Manager *m = manager();
    if (!m || index < 0)
        return nullptr;
    std::shared_lock lock(m->ports_mutex);
    const auto &list = m->ports(input);
    return static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)]->name : nullptr;
}

long sysmidi_porttoindex(midiportinfo *port, long input)
{
    Manager *m = manager();
    if (!m || !port)
        return -1;
    std::shared_lock lock(m->ports_mutex);
    long index = 0;
    for (const auto &p : m->ports(input)) {
        if (p.get() == port)
            return p->deleted ? -1 : index;
        if (!p->deleted)
            ++index;
    }
    return -1;
}

long sysmidi_getindexedports(long input, midiportinfo ***ports)
{
    if (!ports)
        return 0;
    *ports = nullptr;
    Manager *m = manager();
    if (!m)
        return 0;
    std::shared_lock lock(m->ports_mutex);
    const auto &list = m->ports(input);
    *ports = static_cast<midiportinfo **>(sysmem_newptrclear((list.size() + 1) * sizeof(midiportinfo *)));
    if (!*ports)
        return 0;
    long count = 0;
    for (const auto &p : list)
        if (!p->deleted)
            (*ports)[count++] = p.get();
    return count;
}

midiportinfo *sysmidi_data1toport(int64_t data1, long input)
{
    return vorl::audiomidi::find_port(input, [&](const midiportinfo &p) { return p.data1 == data1; });
}

long sysmidi_purge_missing()
{
    if (Manager *m = manager()) {
        std::unique_lock lock(m->ports_mutex);
        m->missinginports.clear();
        m->missingoutports.clear();
    }
    return 0;
}

void sysmidi_autosetup()
{
    Manager *m = manager();
    if (!m)
        return;
    std::unique_lock lock(m->ports_mutex);
    for (auto *list : {&m->inports, &m->outports}) {
        int16_t k = 0;
        for (const auto &port : *list) {
            port->abbrev = static_cast<int16_t>(k + 1);
            port->channeloffset = static_cast<int16_t>(vorl::audiomidi::channels_per_port * k);
            ++k;
        }
    }
}

midiportinfo *sysmidi_idtoport(int64_t id, long input)
{
    return vorl::audiomidi::find_port(input, [&](const midiportinfo &p) { return p.id == id; });
}

midiportinfo *sysmidi_abbrevtoport(long abbrev, long input)
{
    return vorl::audiomidi::find_port(input, [&](const midiportinfo &p) { return p.abbrev == abbrev; });
}

midiportinfo *sysmidi_offsettoport(long offset, long input)
{
    return vorl::audiomidi::find_port(input, [&](const midiportinfo &p) { return p.channeloffset == offset; });
}

midiportinfo *sysmidi_indextoport(long index, long input)
{
    return vorl::audiomidi::find_port(input, [&](const midiportinfo &p) { return !p.deleted && index-- == 0; });
}

midiportinfo *sysmidi_nametoport(symbol *name, long input) { return sysmidi_nametoport_flags(name, input, 0); }

midiportinfo *sysmidi_nametoport_flags(symbol *name, long input, long loose)
{
    if (!name)
        return nullptr;
    if (midiportinfo *port = vorl::audiomidi::find_port(input, [&](const midiportinfo &p) { return p.name == name; }))
        return port;
    if (loose) {
        const std::string wanted = vorl::audiomidi::lowered(name->name);
        if (midiportinfo *port = vorl::audiomidi::find_port(input, [&](const midiportinfo &p) {
                return !p.deleted && vorl::audiomidi::lowered(p.name->name).find(wanted) != std::string::npos;
            }))
            return port;
    }
    // While a driver's preferences are read, every setting of an absent port lands on its missing
    // record, which the port takes over when the driver announces it.
    Manager *m = manager();
    auto *reading = reinterpret_cast<sysmididriver *>(vorl::symbol_boundobject(gensym("#MD")));
    return m && reading ? vorl::audiomidi::missing_record(m, name, input, reading) : nullptr;
}

long sysmidi_idtooffset(int64_t id, long input)
{
    const midiportinfo *port = sysmidi_idtoport(id, input);
    return port ? port->channeloffset : 0;
}

long sysmidi_numinports() { return std::max(vorl::audiomidi::port_count(1), 1L); }
long sysmidi_numoutports() { return std::max(vorl::audiomidi::port_count(0), 1L); }
long sysmidi_inchans() { return vorl::audiomidi::channels_per_port * sysmidi_numinports(); }
long sysmidi_outchans() { return vorl::audiomidi::channels_per_port * sysmidi_numoutports(); }

int64_t sysmidi_parseport(symbol *name, long input, short *abbrev, short *found)
{
    *abbrev = 0;
    *found = 0;
    if (!manager() || !name || !std::strcmp(name->name, "none") || !std::strcmp(name->name, "all"))
        return 0;
    midiportinfo *port = sysmidi_nametoport(name, input);
    if (!port && name->name[0] && !name->name[1])
        port = sysmidi_abbrevtoport(static_cast<unsigned char>(name->name[0]) - 96, input);
    if (!port) {
        const midiportinfo *first = vorl::audiomidi::find_port(input, [](const midiportinfo &) { return true; });
        return first ? first->id : -1;
    }
    *abbrev = port->abbrev;
    *found = 1;
    return port->id;
}

void sysmidi_listinfo()
{
    if (!manager())
        return;
    vorl::audiomidi::post_ports("input ports", 1);
    vorl::audiomidi::post_ports("output ports", 0);
}

void sysmidi_openports(object *x)
{
    Manager *m = manager();
    if (!m)
        return;
    if (x && object_attr_get(x, gensym("plugcontext")) && object_attr_getlong(x, gensym("plugcontext")) != 2)
        return;
    std::vector<sysmididriver *> drivers;
    {
        std::unique_lock lock(m->ports_mutex);
        if (m->portsopened)
            return;
        m->portsopened = true;
        drivers = m->drivers;
    }
    static symbol *const openports = gensym("openports");
    for (sysmididriver *driver : drivers)
        if (object_getmethod(driver, openports) != vorl::as_method(method_false))
            object_method(driver, openports);
}

void sysmidi_sendbytes(midiportinfo *port, long count, long byte1, long byte2, long byte3)
{
    if (!manager() || !port || !port->driver || !port->driver->sendfn)
        return;
    port->driver->sendfn(port->driver, port, count, byte1, byte2, byte3);
}

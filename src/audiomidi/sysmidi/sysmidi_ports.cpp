// sysmidi_ports.cpp: the MIDI manager's instance, drivers and port lists, the lookups over them and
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
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace vorl::audiomidi {

namespace {

constexpr long channels_per_port = 16;

std::atomic<Manager *> s_manager{nullptr};
std::atomic<int64_t> s_next_id{1};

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

void *free_at_quit(void *)
{
    free_instance();
    return nullptr;
}

}  // namespace

Manager *manager() { return s_manager.load(std::memory_order_acquire); }

void free_instance() { delete s_manager.exchange(nullptr, std::memory_order_acq_rel); }

}  // namespace vorl::audiomidi

using vorl::audiomidi::Manager;
using vorl::audiomidi::manager;

void sysmidi_createinstance()
{
    if (manager())
        return;
    vorl::audiomidi::s_manager.store(new Manager, std::memory_order_release);
    static const bool installed = [] {
        quittask_install(vorl::audiomidi::free_at_quit, nullptr);
        return true;
    }();
    (void)installed;
}

void *sysmidi_getinstance() { return manager(); }

void sysmidi_adddriver(sysmididriver *driver)
{
    Manager *m = manager();
    if (!m || !driver)
        return;
    std::unique_lock lock(m->ports_mutex);
    m->drivers.push_back(driver);
}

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
    auto &list = missing ? m->missing(input) : m->ports(input);
    list.push_back(std::move(port));
    return list.back().get();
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
    if (!loose)
        return nullptr;
    const std::string wanted = vorl::audiomidi::lowered(name->name);
    return vorl::audiomidi::find_port(input, [&](const midiportinfo &p) {
        return !p.deleted && vorl::audiomidi::lowered(p.name->name).find(wanted) != std::string::npos;
    });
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

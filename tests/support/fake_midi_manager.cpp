// fake_midi_manager.cpp: the test MIDI manager's ports, lookups and recorded output.
#include "support/fake_midi_manager.h"

#include <cctype>
#include <cstdio>
#include <span>
#include <vector>

#include "objects/midi/midi_manager.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

FakeMidiManager *g_fake = nullptr;

void make_port(midiportinfo &port, const char *name, int64_t id, int16_t letter, int16_t offset, bool input)
{
    port.name = gensym(name);
    port.id = id;
    port.abbrev = letter;
    port.channeloffset = offset;
    port.enable = 1;
    port.mapping = input ? 1 : 0;
}

std::string lower(const char *text)
{
    std::string out(text);
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// The table's functions, which reach the fake that is installed.
struct FakeMidiManagerTable {
    static std::span<midiportinfo> ports(long input)
    {
        if (!g_fake)
            return {};
        return input ? std::span<midiportinfo>(g_fake->inputs_) : std::span<midiportinfo>(g_fake->outputs_);
    }

    template <typename Test>
    static midiportinfo *find(long input, Test test)
    {
        for (midiportinfo &port : ports(input))
            if (test(port))
                return &port;
        return nullptr;
    }

    static long channels() { return 16 * 2; }

    static midiportinfo *nametoport(symbol *name, long input, long loose)
    {
        if (midiportinfo *port = find(input, [&](const midiportinfo &p) { return p.name == name; }))
            return port;
        if (!loose)
            return nullptr;
        const std::string wanted = lower(name->name);
        return find(input, [&](const midiportinfo &p) { return lower(p.name->name).find(wanted) != std::string::npos; });
    }

    static int64_t parseport(symbol *name, long input, short *abbrev, short *found)
    {
        *abbrev = 0;
        *found = 0;
        if (name == gensym("none") || name == gensym("all"))
            return 0;
        midiportinfo *port = find(input, [&](const midiportinfo &p) { return p.name == name; });
        if (!port && name->name[0] && !name->name[1])
            port = find(input, [&](const midiportinfo &p) { return p.abbrev == name->name[0] - 96; });
        if (!port)
            return ports(input).empty() ? -1 : ports(input).front().id;
        *abbrev = port->abbrev;
        *found = 1;
        return port->id;
    }

    static void sendbytes(midiportinfo *port, long count, long b1, long b2, long b3)
    {
        if (!g_fake || !port)
            return;
        std::string text = std::string(port->name->name) + ":";
        const long bytes[] = {b1, b2, b3};
        for (long i = 0; i < count && i < 3; ++i) {
            char hex[8];
            std::snprintf(hex, sizeof hex, " %02lX", bytes[i] & 0xFF);
            text += hex;
        }
        std::lock_guard lock(g_fake->mutex_);
        g_fake->sent_.push_back(text);
    }

    static void openports(object *)
    {
        if (!g_fake)
            return;
        std::lock_guard lock(g_fake->mutex_);
        ++g_fake->openports_calls_;
    }
};

namespace {

using Table = FakeMidiManagerTable;

const vorl::objects::midi::MidiManager g_table{
    [] { return 1L; },
    [] {},
    [](int64_t id, long input) { return Table::find(input, [&](const midiportinfo &p) { return p.id == id; }); },
    [](long letter, long input) { return Table::find(input, [&](const midiportinfo &p) { return p.abbrev == letter; }); },
    [](long index, long input) -> midiportinfo * {
        auto ports = Table::ports(input);
        return index >= 0 && static_cast<size_t>(index) < ports.size() ? &ports[static_cast<size_t>(index)] : nullptr;
    },
    [](long offset, long input) {
        return Table::find(input, [&](const midiportinfo &p) { return p.channeloffset == offset; });
    },
    Table::channels,
    Table::channels,
    Table::nametoport,
    Table::openports,
    Table::parseport,
    Table::sendbytes,
};

}  // namespace

FakeMidiManager::FakeMidiManager()
{
    make_port(inputs_[0], "Fake In A", 1, 1, 0, true);
    make_port(inputs_[1], "Fake In B", 2, 2, 16, true);
    make_port(outputs_[0], "Fake Out A", 3, 1, 0, false);
    make_port(outputs_[1], "Fake Out B", 4, 2, 16, false);
    g_fake = this;
    vorl::objects::midi::set_midi_manager(&g_table);
}

FakeMidiManager::~FakeMidiManager()
{
    vorl::objects::midi::set_midi_manager(nullptr);
    g_fake = nullptr;
}

std::vector<std::string> FakeMidiManager::sent()
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.swap(sent_);
    return out;
}

void FakeMidiManager::receive(int input, std::vector<unsigned char> bytes)
{
    double now = 0;
    scheduler_gettime(scheduler_get(), &now);
    sched_midipacket_scheduler(&inputs_[input], bytes.data(), static_cast<long>(bytes.size()), nullptr, now);
}

long FakeMidiManager::openports_calls() const
{
    std::lock_guard lock(mutex_);
    return openports_calls_;
}

}  // namespace vorl::test

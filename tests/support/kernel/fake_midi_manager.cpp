// fake_midi_manager.cpp: the test MIDI manager's ports, lookups and recorded output.
#include "support/kernel/fake_midi_manager.h"

#include <cctype>
#include <cstdio>

#include "kernel/sched/midipacket.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {

namespace {

// Stands in for the kernel's MIDI manager with two fixed ports in each direction, kept in member
// arrays. Lookups by id, letter, offset or name share one linear search and hand back pointers
// into those arrays, so a port pointer is good only while the manager lives. Output bytes become
// text lines that sent() takes away, while receive() passes a packet straight into the scheduler's
// dispatch. One mutex guards the recorded lines and the openports count; the ports are not locked.
constexpr long port_count = 2;

void make_port(midiportinfo &port, const char *name, int64_t id, int16_t letter, int16_t offset, bool input)
{
    port.name = gensym(name);
    port.id = id;
    port.abbrev = letter;
    port.channeloffset = offset;
    port.enable = 1;
    // Inputs start with mapping on and outputs with it off, so has_outgoing_mapping() answers 0
    // until a test sets an output's mapping.
    port.mapping = input ? 1 : 0;
}

std::string lower(const char *text)
{
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, so each char passes through
    // unsigned char first.
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

FakeMidiManager::FakeMidiManager()
{
    make_port(inputs_[0], "Fake In A", 1, 1, 0, true);
    make_port(inputs_[1], "Fake In B", 2, 2, 16, true);
    make_port(outputs_[0], "Fake Out A", 3, 1, 0, false);
    make_port(outputs_[1], "Fake Out B", 4, 2, 16, false);
    previous_ = set_sysmidi_interface(this);
}

// Managers whose lives overlap must end in reverse order of their making, as each puts back the
// table it found.
FakeMidiManager::~FakeMidiManager() { set_sysmidi_interface(previous_); }

template <typename Test>
midiportinfo *FakeMidiManager::find(long input, Test test)
{
    midiportinfo *list = ports(input);
    for (long i = 0; i < port_count; ++i)
        if (test(list[i]))
            return &list[i];
    return nullptr;
}

long FakeMidiManager::has_outgoing_mapping()
{
    return find(0, [](const midiportinfo &p) { return p.mapping != 0; }) ? 1 : 0;
}

long FakeMidiManager::getindexedports(long input, midiportinfo ***out)
{
    // The extra slot stays null from the clearing and ends the list. The entries point into the
    // manager's own arrays and must not be freed.
    auto **array = static_cast<midiportinfo **>(sysmem_newptrclear((port_count + 1) * sizeof(midiportinfo *)));
    for (long i = 0; array && i < port_count; ++i)
        array[i] = &ports(input)[i];
    *out = array;
    return array ? port_count : 0;
}

midiportinfo *FakeMidiManager::idtoport(int64_t id, long input)
{
    return find(input, [&](const midiportinfo &p) { return p.id == id; });
}

midiportinfo *FakeMidiManager::abbrevtoport(long abbrev, long input)
{
    return find(input, [&](const midiportinfo &p) { return p.abbrev == abbrev; });
}

midiportinfo *FakeMidiManager::indextoport(long index, long input)
{
    return index >= 0 && index < port_count ? &ports(input)[index] : nullptr;
}

midiportinfo *FakeMidiManager::offsettoport(long offset, long input)
{
    return find(input, [&](const midiportinfo &p) { return p.channeloffset == offset; });
}

midiportinfo *FakeMidiManager::nametoport_flags(symbol *name, long input, long loose)
{
    if (midiportinfo *port = find(input, [&](const midiportinfo &p) { return p.name == name; }))
        return port;
    if (!loose)
        return nullptr;
    // Loose matching takes the first port whose lowercased name contains the wanted text: "in b"
    // finds "Fake In B", while "fake" gives port 0.
    const std::string wanted = lower(name->name);
    return find(input, [&](const midiportinfo &p) { return lower(p.name->name).find(wanted) != std::string::npos; });
}

void FakeMidiManager::openports(object *)
{
    std::lock_guard lock(mutex_);
    ++openports_calls_;
}

int64_t FakeMidiManager::parseport(symbol *name, long input, short *abbrev, short *found)
{
    *abbrev = 0;
    *found = 0;
    if (name == gensym("none") || name == gensym("all"))
        return 0;
    midiportinfo *port = nametoport_flags(name, input, 0);
    // A one-character name that is no port name is read as a letter: 'b' is 98, less 96 gives 2,
    // the second port. An uppercase 'B' gives -30 and matches none.
    if (!port && name->name[0] && !name->name[1])
        port = abbrevtoport(name->name[0] - 96, input);
    // An unknown name still yields the first port's id, so only found staying 0 tells it from a
    // match.
    if (!port)
        return ports(input)[0].id;
    *abbrev = port->abbrev;
    *found = 1;
    return port->id;
}

void FakeMidiManager::sendbytes(midiportinfo *port, long count, long byte1, long byte2, long byte3)
{
    if (!port)
        return;
    std::string text = std::string(port->name->name) + ":";
    const long bytes[] = {byte1, byte2, byte3};
    for (long i = 0; i < count && i < 3; ++i) {
        char hex[8];
        // The mask holds each byte to two digits: -1 is written as FF.
        std::snprintf(hex, sizeof hex, " %02lX", bytes[i] & 0xFF);
        text += hex;
    }
    std::lock_guard lock(mutex_);
    sent_.push_back(text);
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
    // As the poll hands on what the drivers queue: with the parameters' mapping hook too.
    sched_midipacket_scheduler_impl(&inputs_[input], bytes.data(), static_cast<long>(bytes.size()), nullptr, 1, now);
}

long FakeMidiManager::openports_calls() const
{
    std::lock_guard lock(mutex_);
    return openports_calls_;
}

}  // namespace vorl::test

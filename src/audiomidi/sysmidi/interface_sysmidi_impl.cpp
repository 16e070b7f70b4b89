// interface_sysmidi_impl.cpp: what the scheduler and the MIDI port objects ask of the MIDI manager, answered
// by its exported calls, and the packets the poll takes, from its input queue. Every call answers as
// without a manager while there is no instance, so the table may be installed before it is made.
#include "audiomidi/sysmidi/interface_sysmidi_impl.h"

#include "audiomidi/sysmidi/sysmidi.h"
#include "vorl/sysmidi.h"

namespace {

class vorlapp_sysmidi final : public interface_sysmidi {
public:
    long hasdriver() override { return ::sysmidi_hasdriver(); }
    void listinfo() override { ::sysmidi_listinfo(); }
    midiportinfo *idtoport(int64_t id, long input) override { return ::sysmidi_idtoport(id, input); }
    midiportinfo *abbrevtoport(long abbrev, long input) override { return ::sysmidi_abbrevtoport(abbrev, input); }
    midiportinfo *indextoport(long index, long input) override { return ::sysmidi_indextoport(index, input); }
    midiportinfo *offsettoport(long offset, long input) override { return ::sysmidi_offsettoport(offset, input); }
    long inchans() override { return ::sysmidi_inchans(); }
    long outchans() override { return ::sysmidi_outchans(); }
    midiportinfo *nametoport_flags(symbol *name, long input, long loose) override
    {
        return ::sysmidi_nametoport_flags(name, input, loose);
    }
    void openports(object *x) override { ::sysmidi_openports(x); }
    int64_t parseport(symbol *name, long input, short *abbrev, short *found) override
    {
        return ::sysmidi_parseport(name, input, abbrev, found);
    }
    long has_outgoing_mapping() override { return ::sysmidi_has_outgoing_mapping(); }
    long getindexedports(long input, midiportinfo ***ports) override { return ::sysmidi_getindexedports(input, ports); }
    void sendbytes(midiportinfo *port, long count, long byte1, long byte2, long byte3) override
    {
        ::sysmidi_sendbytes(port, count, byte1, byte2, byte3);
    }
    long usingdriver() override { return ::sysmidi_usingdriver(); }
    long haspacket() override { return ::sysmidi_haspacket(); }
    bool takepacket(vorl::sched::MidiPacket &packet) override
    {
        vorl::audiomidi::Manager *m = vorl::audiomidi::manager();
        return m && vorl::audiomidi::take_packet(*m, packet);
    }
    void stop() override { ::sysmidi_stop(); }
};

}  // namespace

interface_sysmidi &vorl::audiomidi::sysmidi_interface()
{
    static vorlapp_sysmidi table;
    return table;
}

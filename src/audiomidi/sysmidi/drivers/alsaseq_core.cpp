// alsaseq_core.cpp: the "alsaseq" driver's ports, its reading thread and its output over a sequencer.
#include "audiomidi/sysmidi/drivers/alsaseq_core.h"

#include <algorithm>
#include <cstring>

#include "vorl/symbol.h"

namespace vorl::alsaseq {

namespace {

// ALSA's coder keeps at most this much of a message; longer system exclusive comes as its own events.
constexpr size_t coder_buffer = 256;

}  // namespace

// Each coder may be left null if its allocation fails; to_bytes and to_event then return false,
// though system exclusive, which needs no decoder, still passes.
Translator::Translator()
{
    if (snd_midi_event_new(coder_buffer, &decoder_) == 0)
        snd_midi_event_no_status(decoder_, 1);  // every message with its status byte
    snd_midi_event_new(coder_buffer, &encoder_);
}

Translator::~Translator()
{
    if (decoder_)
        snd_midi_event_free(decoder_);
    if (encoder_)
        snd_midi_event_free(encoder_);
}

bool Translator::to_bytes(const snd_seq_event_t &event, std::vector<unsigned char> &out)
{
    out.clear();
    // System exclusive data hangs off the event by pointer and is copied straight out, so its
    // length is not bound by coder_buffer.
    if (event.type == SND_SEQ_EVENT_SYSEX) {
        const auto *data = static_cast<const unsigned char *>(event.data.ext.ptr);
        if (!data || event.data.ext.len == 0)
            return false;
        out.assign(data, data + event.data.ext.len);
        return true;
    }
    if (!decoder_)
        return false;
    unsigned char bytes[coder_buffer];
    // Start each event from a clean state. A note-on on the first channel, key 60, velocity 100
    // decodes to 0x90 0x3C 0x64, so count is 3.
    snd_midi_event_reset_decode(decoder_);
    const long count = snd_midi_event_decode(decoder_, bytes, sizeof bytes, &event);
    if (count <= 0)
        return false;
    out.assign(bytes, bytes + count);
    return true;
}

bool Translator::to_event(const unsigned char *bytes, long count, snd_seq_event_t &event)
{
    if (!encoder_ || !bytes || count < 1)
        return false;
    snd_seq_ev_clear(&event);
    snd_midi_event_reset_encode(encoder_);
    // The encoder returns 1 at the byte that completes a message, which must be the last one
    // given. 0x90 0x3C 0x64 completes at i = 2 of 3 and is accepted; 0xC0 0x05 0x00 completes at i
    // = 1 and is refused; 0x90 0x3C alone never completes.
    for (long i = 0; i < count; ++i)
        if (snd_midi_event_encode_byte(encoder_, bytes[i], &event) == 1)
            return i == count - 1 && event.type != SND_SEQ_EVENT_NONE;
    return false;
}

Core::Core(std::unique_ptr<Sequencer> sequencer) : sequencer_(std::move(sequencer)) {}

// The thread must be joined before the members go: destroying a joinable std::thread terminates
// the program.
Core::~Core() { stop(); }

midiportinfo *Core::add_port(sysmididriver *driver, symbol *name, long input, long flags)
{
    const int number = sequencer_ ? sequencer_->make_port(name->name, input != 0) : -1;
    if (number < 0)
        return nullptr;
    midiportinfo *port = sysmidi_createport(sysmidi_uniqueid(), nullptr, name, driver, input, flags);
    if (!port) {
        // Undo the sequencer port, so that none exists without a manager record.
        sequencer_->remove_port(number);
        return nullptr;
    }
    port->data1 = number;
    // Listed last, when number and record are both valid; until then the reader finds no match and
    // drops events for it.
    std::lock_guard lock(ports_lock_);
    ports_.push_back({number, port});
    return port;
}

void Core::remove_port(midiportinfo *port)
{
    int number = -1;
    {
        // Once the entry is erased under the lock, the reader can no longer queue to this port.
        // The sequencer call follows outside the lock.
        std::lock_guard lock(ports_lock_);
        auto at = std::find_if(ports_.begin(), ports_.end(), [&](const Port &p) { return p.port == port; });
        if (at == ports_.end())
            return;
        number = at->number;
        ports_.erase(at);
    }
    sequencer_->remove_port(number);
}

void Core::start()
{
    // The test order counts: without a sequencer running_ stays false, so stop() never touches the
    // null pointer. A second start finds it true and does nothing.
    if (!sequencer_ || running_.exchange(true))
        return;
    reader_ = std::thread([this] { read_loop(); });
}

void Core::stop()
{
    // Clear the flag before waking, or the reader could see it still set and wait again. The join
    // happens without ports_lock_, which the reader may need to finish its pass.
    if (running_.exchange(false)) {
        sequencer_->wake();
        reader_.join();
    }
    std::lock_guard lock(ports_lock_);
    ports_.clear();
}

void Core::read_loop()
{
    std::vector<unsigned char> bytes;
    while (running_.load()) {
        // The 200 ms limit makes the loop look at running_ again even if no wake arrives.
        snd_seq_event_t *event = sequencer_->next_event(200);
        if (!event || !reading_.to_bytes(*event, bytes))
            continue;
        // Held while queuing, so remove_port cannot unlist the port halfway through.
        std::lock_guard lock(ports_lock_);
        for (const Port &p : ports_)
            if (p.number == event->dest.port && sysmidi_portenabled(p.port))
                sysmidi_enqbigpacket(p.port, bytes.data(), static_cast<long>(bytes.size()), 1, 0.0);
    }
}

void Core::send(midiportinfo *port, long count, long b1, long b2, long b3)
{
    if (!port || !sysmidi_portenabled(port) || count < 1 || count > 3)
        return;
    int number = -1;
    {
        std::lock_guard lock(ports_lock_);
        for (const Port &p : ports_)
            if (p.port == port)
                number = p.number;
    }
    if (number < 0)
        return;
    // Only the low eight bits of each value are kept, and to_event reads just the first count
    // bytes.
    const unsigned char bytes[3] = {static_cast<unsigned char>(b1), static_cast<unsigned char>(b2),
                                    static_cast<unsigned char>(b3)};
    snd_seq_event_t event;
    // The encoder keeps state between bytes, so senders take turns; this lock is separate so that
    // they do not hold up the reader.
    std::lock_guard lock(writing_lock_);
    if (writing_.to_event(bytes, count, event))
        sequencer_->send(event, number);
}

}  // namespace vorl::alsaseq

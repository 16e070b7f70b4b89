// jmidifile.cpp: the MIDI file object's class, its events as its callers see them (in milliseconds),
// the edits of their times, and the building of events from single recorded bytes.
#include "audiomidi/midifile/jmidifile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace {

vorlclass *s_jmidifile_class = nullptr;

constexpr uint32_t first_capacity = 64;
// A recorded system-exclusive message stops growing here: a stream that never sends its end byte must
// not take all memory. Its end byte is still taken.
constexpr uint32_t most_sysex_bytes = 1u << 20;
constexpr unsigned char sysex_start = 0xF0;
constexpr unsigned char sysex_end = 0xF7;

double to_ms(double seconds) { return seconds * 1000.0; }
double to_seconds(double ms) { return ms / 1000.0; }

void *jmidifile_new()
{
    return object_alloc(s_jmidifile_class);
}

void jmidifile_free(t_jmidifile *x)
{
    delete std::exchange(x->events, nullptr);
    delete std::exchange(x->recorded, nullptr);
    delete std::exchange(x->multitrack, nullptr);
    if (x->bytes)
        sysmem_freeptr(std::exchange(x->bytes, nullptr));
}

long jmidifile_getfirsttempoevent(t_jmidifile *x, double *tempo)
{
    if (tempo)
        *tempo = x->firsttempo;
    return x->firsttempo == 0 ? -1 : 0;
}

long jmidifile_getnumevents(t_jmidifile *x) { return x->events ? x->events->getNumEvents() : 0; }

long jmidifile_getevent(t_jmidifile *x, long index, _midifile_event *event)
{
    if (!event || !x->events || index < 0 || index >= x->events->getNumEvents())
        return -1;
    juce::MidiMessage &m = x->events->getEventPointer(static_cast<int>(index))->message;
    event->time = to_ms(m.getTimeStamp());
    event->size = m.getRawDataSize();
    event->data = const_cast<unsigned char *>(m.getRawData());
    return 0;
}

// Every event's time moved by the same number of seconds.
void shift_events(t_jmidifile *x, double seconds)
{
    for (int i = 0; i < x->events->getNumEvents(); ++i) {
        juce::MidiMessage &m = x->events->getEventPointer(i)->message;
        m.setTimeStamp(m.getTimeStamp() + seconds);
    }
}

long jmidifile_delayevents(t_jmidifile *x, double ms)
{
    if (ms == 0 || !x->events || x->events->getNumEvents() == 0)
        return -1;
    if (x->events->getStartTime() + to_seconds(ms) < 0)
        return -1;
    shift_events(x, to_seconds(ms));
    return 0;
}

long jmidifile_scaleevents(t_jmidifile *x, double factor)
{
    if (!x->events)
        return -1;
    for (int i = 0; i < x->events->getNumEvents(); ++i) {
        juce::MidiMessage &m = x->events->getEventPointer(i)->message;
        m.setTimeStamp(m.getTimeStamp() * factor);
    }
    return 0;
}

long jmidifile_clear(t_jmidifile *x)
{
    if (x->events)
        x->events->clear();
    if (x->recorded)
        x->recorded->clear();
    delete std::exchange(x->multitrack, nullptr);
    return 0;
}

long jmidifile_setinitialdelay(t_jmidifile *x, double ms)
{
    if (ms < 0 || !x->events)
        return -1;
    if (x->events->getNumEvents() > 0)
        shift_events(x, to_seconds(ms) - x->events->getStartTime());
    return 0;
}

long jmidifile_includemeta(t_jmidifile *x, long flag)
{
    x->includemeta = flag ? 1 : 0;
    return 0;
}

// The number of bytes a message of that status takes, 0 for one that completes with whatever is
// collected, -1 for a status that is none.
int bytes_wanted(unsigned char status)
{
    switch (status & 0xF0) {
        case 0x80: case 0x90: case 0xA0: case 0xB0: case 0xE0: return 3;
        case 0xC0: case 0xD0: return 2;
        case 0xF0: return 0;
        default: return -1;
    }
}

bool make_room(t_jmidifile *x)
{
    if (x->length + 1 < x->capacity)
        return true;
    const uint32_t size = x->bytes ? x->capacity * 2 : first_capacity;
    auto *grown = static_cast<unsigned char *>(x->bytes ? sysmem_resizeptr(x->bytes, size) : sysmem_newptr(size));
    if (!grown)
        return false;
    x->bytes = grown;
    x->capacity = size;
    return true;
}

// The collected bytes as a toolkit message, added to the events when it used no more than were
// collected: the bytes it used, or 0.
long complete_message(t_jmidifile *x)
{
    const bool sysex = x->status == sysex_start;
    int used = 0;
    juce::MidiMessage m(x->bytes, static_cast<int>(x->length), used, sysex ? 0 : x->status, to_seconds(x->lasttime),
                        false);
    if (used < static_cast<int>(x->length))
        cpost("jmidifile_addbytes: only used %d bytes from %d. MIDI stream probably corrupt.\n", used,
              static_cast<int>(x->length));
    if (used > static_cast<int>(x->length))
        return used;
    x->length = 0;
    if (!x->events)
        x->events = new juce::MidiMessageSequence;
    if (!x->recorded)
        x->recorded = new juce::MidiMessageSequence;
    x->events->addEvent(m);
    x->recorded->addEvent(m);
    return used;
}

long jmidifile_addbyte(t_jmidifile *x, _midifile_byte *b)
{
    if (!b)
        return 0;
    // A new buffer starts without a running status.
    if (!x->bytes)
        x->status = 0;
    const unsigned char byte = b->byte;
    if (byte == sysex_start) {
        x->status = sysex_start;
        x->insysex = 1;
    } else if (!x->insysex && (byte & 0x80)) {
        x->status = byte;
        // Bytes before a status byte belong to no message: kept, they would stop every later message
        // from reaching its length.
        if (x->length > 0) {
            cpost("jmidifile_addbytes: status byte should be first");
            x->length = 0;
        }
    }
    if (byte == sysex_end) {
        if (x->insysex)
            x->insysex = 0;
        else
            cpost("jmidifile_addbytes: end sysex without start");
    }
    if ((x->insysex && x->length + 1 >= most_sysex_bytes) || !make_room(x))
        return 0;
    x->bytes[x->length++] = byte;
    x->lasttime = b->time;
    if (x->insysex)
        return 0;
    const int wanted = bytes_wanted(x->status);
    if (wanted < 0) {
        cpost("unknown status byte %d\n", x->status & 0xF0);
        return 0;
    }
    if (wanted > 0 && x->length != static_cast<uint32_t>(wanted))
        return 0;
    return complete_message(x);
}

vorlclass *make_jmidifile_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("jmidifile", as_method(jmidifile_new), as_method(jmidifile_free), sizeof(t_jmidifile),
                             nullptr, 0);
    const auto add = [c](auto fn, const char *name) { class_addmethod(c, as_method(fn), name, AT_DIRECT, 0); };
    add(jmidifile_read, "read");
    add(jmidifile_write, "write");
    add(jmidifile_getfirsttempoevent, "getfirsttempoevent");
    add(jmidifile_getnumevents, "getnumevents");
    add(jmidifile_getevent, "getevent");
    add(jmidifile_delayevents, "delayevents");
    add(jmidifile_scaleevents, "scaleevents");
    add(jmidifile_clear, "clear");
    add(jmidifile_setinitialdelay, "setinitialdelay");
    add(jmidifile_addbyte, "addbyte");
    add(jmidifile_includemeta, "includemeta");
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void jmidifile_initclass()
{
    static vorlclass *const made = make_jmidifile_class();
    s_jmidifile_class = made;
}

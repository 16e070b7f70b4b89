// midifile_double.cpp: the MIDI file stand-in, with events kept in a vector.
#include "midifile_double.h"

#include <cstdint>

#include "kernel/base/method_cast.h"
#include "objects/midi/midiseq.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace vorl::test {

namespace {

// The object header comes first so that a pointer to the struct can be used as an object pointer
// and cast back. The vectors are held by pointer because object_alloc hands out plain memory and
// runs no C++ constructors.
struct midifile_double {
    object ob;
    std::vector<MidiEvent> *events;
    std::vector<unsigned char> *building;
    double building_time;
};

vorlclass *g_class = nullptr;

// Methods called by name return a pointer-sized value, so a count or a status such as -1 is
// carried in the pointer itself.
void *answer(long n) { return reinterpret_cast<void *>(static_cast<intptr_t>(n)); }

void *double_new()
{
    auto *x = static_cast<midifile_double *>(object_alloc(g_class));
    x->events = new std::vector<MidiEvent>;
    x->building = new std::vector<unsigned char>;
    return x;
}

// Releases just the two vectors made in double_new; the struct's own memory is not freed here.
void double_free(midifile_double *x)
{
    delete x->events;
    delete x->building;
}

void *double_getnumevents(midifile_double *x) { return answer(static_cast<long>(x->events->size())); }

// Answers -1 for a null event or an index out of range. On success the event points into the
// stored bytes without copying them, so it is valid until the events are changed.
void *double_getevent(midifile_double *x, long index, _midifile_event *event)
{
    if (!event || index < 0 || static_cast<size_t>(index) >= x->events->size())
        return answer(-1);
    MidiEvent &e = (*x->events)[static_cast<size_t>(index)];
    *event = {e.time, static_cast<int64_t>(e.bytes.size()), e.bytes.data()};
    return answer(0);
}

// Channel messages only: a status byte starts a message, which is complete at its size.
void *double_addbyte(midifile_double *x, _midifile_byte *b)
{
    // A new status byte drops a message that was left unfinished.
    if (b->byte & 0x80)
        x->building->clear();
    // A finished event carries the time of its first byte, not of the one that completes it.
    if (x->building->empty())
        x->building_time = b->time;
    x->building->push_back(b->byte);
    const unsigned char kind = x->building->front() & 0xF0;
    // Program change and channel pressure have one data byte; other channel messages have two.
    const size_t size = kind == 0xC0 || kind == 0xD0 ? 2 : 3;
    if (x->building->size() < size)
        return answer(0);
    x->events->push_back({x->building_time, *x->building});
    x->building->clear();
    // A completed message answers with its size, while an unfinished one answers 0 above.
    return answer(static_cast<long>(size));
}

void *double_clear(midifile_double *x)
{
    x->events->clear();
    return answer(0);
}

// Moves every event by the same amount, so the gaps are kept. With events at 500 and 700, a delay
// of 100 gives a shift of -400 and times of 100 and 300. A negative delay or an empty list answers
// -1 and changes nothing.
long double_setinitialdelay(midifile_double *x, double ms)
{
    if (ms < 0 || x->events->empty())
        return -1;
    const double shift = ms - x->events->front().time;
    for (MidiEvent &e : *x->events)
        e.time += shift;
    return 0;
}

// Reports that there is no tempo event, by -1 and a tempo of 0.
void *double_getfirsttempoevent(midifile_double *, double *tempo)
{
    *tempo = 0;
    return answer(-1);
}

void *double_includemeta(midifile_double *, long) { return answer(0); }

}  // namespace

void midifile_double_up()
{
    // A static local is initialised once, so later calls do not register the class again.
    static const bool made = [] {
        using vorl::as_method;
        g_class = class_new("jmidifile", as_method(double_new), as_method(double_free), sizeof(midifile_double),
                            nullptr, 0);
        class_addmethod(g_class, as_method(double_getnumevents), "getnumevents", AT_DIRECT, 0);
        class_addmethod(g_class, as_method(double_getevent), "getevent", AT_DIRECT, 0);
        class_addmethod(g_class, as_method(double_addbyte), "addbyte", AT_DIRECT, 0);
        class_addmethod(g_class, as_method(double_clear), "clear", AT_DIRECT, 0);
        class_addmethod(g_class, as_method(double_setinitialdelay), "setinitialdelay", AT_DIRECT, 0);
        class_addmethod(g_class, as_method(double_getfirsttempoevent), "getfirsttempoevent", AT_DIRECT, 0);
        class_addmethod(g_class, as_method(double_includemeta), "includemeta", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, g_class);
        return true;
    }();
    (void)made;
}

std::vector<MidiEvent> &midifile_events(object *midifile)
{
    return *reinterpret_cast<midifile_double *>(midifile)->events;
}

}  // namespace vorl::test

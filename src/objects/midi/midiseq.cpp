// midiseq.cpp: recording, playback with its tempo rules and external clock, and the shared messages of
// the sequencer core.
#include "objects/midi/midiseq.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

// Keeps a sequence of timed events in a MIDI file object and moves it in and out as bytes.
// Recording stamps each byte with its time in midiseq_int. Playback runs in midiseq_step, driven
// by the record's own clock or by the pulses given to midiseq_tick; both ways share index,
// position and factor, which midiseq_start sets up. Starting, appending and stopping call
// close_sysex while the recording flag still stands, so that an open message gets its end byte in
// the right place.
constexpr double unit_speed = 1024;
constexpr double start_tempo = 120;
constexpr long sysex_start = 0xF0;
constexpr long sysex_end = 0xF7;
constexpr long active_sensing = 0xFE;
constexpr int64_t printed_events = 16;

symbol *sym(const char *name) { return gensym(name); }

// The MIDI file object's methods answer 0 for done and -1 for refused; a float goes to them as it is.
bool done(void *answer) { return reinterpret_cast<intptr_t>(answer) == 0; }

constexpr double pulse_ms = 20.83333333;  // one clock pulse: 24 to the quarter note at 120 beats per minute
// Together with pulse_ms, these two limits hold an external clock's factor between about 0.096 and
// 60.
constexpr double shortest_pulse = 2;
constexpr double longest_pulse = 1249.9999998;

// A system-exclusive message still open is ended with its end byte, recorded while recording and
// otherwise played.
void close_sysex(t_midiseq *x)
{
    if (!x->insysex)
        return;
    object_post(&x->ob, "incomplete sysex");
    // midiseq_int stores the end byte only while recording is set, so callers must clear that flag
    // after this call, not before.
    if (x->recording)
        midiseq_int(x, sysex_end);
    else if (x->midiout)
        outlet_int(x->midiout, sysex_end);
    x->insysex = 0;
}

// Sends the event at index when its time has come, then waits for the next one.
void midiseq_step(t_midiseq *x)
{
    _midifile_event event{};
    // Under an external clock, an event later than position waits for a further pulse. A callback
    // still pending after "stop" also ends here.
    if (!x->playing || !midiseq_getevent(x, x->index, &event) || event.time > x->position)
        return;
    if (event.size > 0 && event.data[0] == 0xFF) {
        // A meta event shorter than its type and length says nothing.
        if (event.size >= 4)
            midiseq_sendmeta(x, event);
    } else if (x->midiout) {
        // The bytes are the MIDI file object's until its events change, which a receiver may make them
        // do ("clear", "record", "read") while they are sent.
        const std::vector<unsigned char> bytes(event.data, event.data + event.size);
        for (unsigned char byte : bytes)
            outlet_int(x->midiout, byte);
    }
    _midifile_event next{};
    if (!midiseq_getevent(x, x->index + 1, &next)) {
        // Cleared before the bang, so that a receiver answering it with "start" is not stopped
        // again.
        x->playing = 0;
        if (x->doneout)
            outlet_bang(x->doneout);
        return;
    }
    ++x->index;
    const double gap = next.time - event.time;
    // The clock waits the gap in sequence time multiplied by factor: 100 ms at factor 0.5 takes 50
    // ms. position moves to the next event's time, so that the callback finds it due.
    if (!x->tickmode) {
        x->position = next.time;
        clock_fdelay(x->clock, gap * x->factor);
    } else if (next.time <= x->position) {
        // Several events may fall within one pulse; the clock spreads these out, and a later one
        // is left to midiseq_tick. With position at 125, an event at 110 follows one at 100 after
        // 10 ms times factor.
        clock_fdelay(x->clock, gap * x->factor);
    }
}

void midiseq_start(t_midiseq *x, long speed)
{
    double first_tempo = 0;
    // Scales from the file's tempo to the wanted one: tempo 60 against a first tempo of 120 gives
    // 512, which at unit speed makes factor 2 and doubles the gaps. Without a first tempo, scale
    // stays as it was.
    if (x->midifile && done(object_method(x->midifile, sym("getfirsttempoevent"), &first_tempo)) && first_tempo != 0)
        x->scale = x->tempo * unit_speed / first_tempo;
    // A negative speed hands playback to midiseq_tick. Any speed below 1 also puts the speed field
    // at 1024.
    x->tickmode = speed < 0 ? -1 : 0;
    x->speed = speed >= 1 ? static_cast<double>(speed) : unit_speed;
    midiseq_update_factor(x);
    close_sysex(x);
    x->playing = 0;
    x->recording = 0;
    _midifile_event first{};
    if (!midiseq_getevent(x, 0, &first))
        return;
    x->playing = 1;
    x->index = 0;
    x->position = first.time;
    x->tickcount = 0;
    // The silence before the first event is kept here. With an external clock, position already
    // stands at that event, and the second pulse sends it.
    if (!x->tickmode)
        clock_fdelay(x->clock, first.time * x->factor);
}

void midiseq_bang(t_midiseq *x) { midiseq_start(x, static_cast<long>(unit_speed)); }

void begin_recording(t_midiseq *x)
{
    x->recording = 1;
    x->recordstart = midiseq_now(x);
    x->insysex = 0;
}

void midiseq_record(t_midiseq *x)
{
    if (x->midifile)
        object_method(x->midifile, sym("clear"));
    x->playing = 0;
    x->appendoffset = 0;
    begin_recording(x);
}

void midiseq_append(t_midiseq *x)
{
    // Has to come before the count is taken, since it may still record an end byte.
    close_sysex(x);
    x->playing = 0;
    x->recording = 0;
    _midifile_event last{};
    const int64_t count = midiseq_numevents(x);
    // New bytes carry on from the last event's time: with that at 2000 ms, a byte arriving 300 ms
    // into the recording gets 2300.
    x->appendoffset = count > 0 && midiseq_getevent(x, count - 1, &last) ? last.time : 0;
    begin_recording(x);
}

void midiseq_delay(t_midiseq *x, long ms)
{
    if (midiseq_numevents(x) == 0) {
        object_warn(&x->ob, "empty");
        return;
    }
    if (!midiseq_call_double(x, "setinitialdelay", static_cast<double>(ms)))
        object_warn(&x->ob, "cannot set delay before time 0");
}

// The bytes of a system-exclusive event as the print shows them: the first 16, "... " when there are
// more, and "247" when its end marker comes later in the event.
std::string sysex_bytes(const _midifile_event &event, bool *open)
{
    std::string text;
    const int64_t shown = std::min<int64_t>(event.size, printed_events);
    for (int64_t i = 0; i < shown; ++i)
        text += std::to_string(event.data[i]) + " ";
    // Searched for in the whole event, not just the shown bytes, because open tells print_event
    // whether a later event may continue this message.
    const bool ends = std::find(event.data, event.data + event.size, sysex_end) != event.data + event.size;
    if (event.size > shown) {
        text += "... ";
        if (ends)
            text += "247";
    }
    *open = !ends;
    return text;
}

void print_event(t_midiseq *x, const _midifile_event &event, bool *sysex_open)
{
    const long time = static_cast<long>(event.time);
    if (event.size == 0) {
        object_post(&x->ob, "(%ld)-> empty", time);
    } else if (event.data[0] == 0xFF) {
        object_post(&x->ob, "(%ld) -> meta event", time);
    } else if (event.data[0] == sysex_start || event.data[0] == sysex_end) {
        // An event that begins with the end byte counts as a continuation while an earlier message
        // is open, and as an error otherwise.
        if (event.data[0] == sysex_start)
            object_post(&x->ob, "(%ld) -> sysex start", time);
        else if (!*sysex_open) {
            object_post(&x->ob, "(%ld) -> erroneous sysex end marker", time);
            return;
        }
        object_post(&x->ob, " -> %s", sysex_bytes(event, sysex_open).c_str());
    } else if (event.size == 2) {
        object_post(&x->ob, "(%ld) %d %d", time, event.data[0], event.data[1]);
    } else if (event.size == 3) {
        object_post(&x->ob, "(%ld) %d %d %d", time, event.data[0], event.data[1], event.data[2]);
    } else {
        object_post(&x->ob, "(%ld) -> unknown event %02x", time, event.data[0]);
    }
}

void midiseq_print(t_midiseq *x)
{
    const int64_t count = midiseq_numevents(x);
    if (count == 0) {
        object_post(&x->ob, "no sequence");
        return;
    }
    object_post(&x->ob, "midiseq:");
    bool sysex_open = false;
    for (int64_t i = 0; i < std::min(count, printed_events); ++i) {
        _midifile_event event{};
        if (midiseq_getevent(x, i, &event))
            print_event(x, event, &sysex_open);
    }
    if (count > printed_events)
        object_post(&x->ob, "...");
}

}  // namespace

void midiseq_setup(t_midiseq *x, outlet *midiout, outlet *doneout, outlet *metaout)
{
    x->midiout = midiout;
    x->doneout = doneout;
    x->metaout = metaout;
    x->clock = clock_new(x, vorl::as_method(midiseq_step));
    x->midifile = static_cast<object *>(object_new(_common_symbols->s_nobox, sym("jmidifile")));
    if (x->midifile)
        object_method(x->midifile, sym("includemeta"), reinterpret_cast<void *>(1));
    x->speed = unit_speed;
    x->tempo = start_tempo;
    x->sequencetempo = start_tempo;
    x->scale = unit_speed;
    midiseq_update_factor(x);
}

void midiseq_free(t_midiseq *x)
{
    if (x->clock) {
        // Unset first, so that no callback reaches a record that is being freed.
        clock_unset(x->clock);
        freeobject(reinterpret_cast<object *>(x->clock));
        x->clock = nullptr;
    }
    if (x->midifile) {
        object_method(x->midifile, sym("clear"));
        freeobject(x->midifile);
        x->midifile = nullptr;
    }
}

void midiseq_int(t_midiseq *x, long byte)
{
    // Active sensing is a repeated keep-alive byte that would only fill the sequence.
    if (!x->recording || byte == active_sensing)
        return;
    if (byte == sysex_start)
        x->insysex = 1;
    else if (byte == sysex_end && x->insysex)
        x->insysex = 0;
    if (!x->midifile)
        return;
    _midifile_byte b{midiseq_now(x) - x->recordstart + x->appendoffset, static_cast<unsigned char>(byte)};
    object_method(x->midifile, sym("addbyte"), &b);
}

void midiseq_stop(t_midiseq *x)
{
    close_sysex(x);
    x->playing = 0;
    x->recording = 0;
}

void midiseq_tick(t_midiseq *x)
{
    const auto now = static_cast<int64_t>(midiseq_now(x));
    const int64_t previous = x->lasttick;
    x->lasttick = now;
    if (!x->playing || !x->tickmode)
        return;
    // The first pulse after "start" only gives the next one its interval.
    if (x->tickcount++ == 0)
        return;
    const double interval = std::clamp(static_cast<double>(now - previous), shortest_pulse, longest_pulse);
    // Pulses 42 ms apart give a factor of about 2.02. It replaces the one made from scale and
    // speed, and spreads out events that fall within the same pulse.
    x->factor = interval / pulse_ms;
    // The sequence moves on by a fixed step however long the pulse really took, which is how the
    // external clock sets the speed.
    x->position += pulse_ms;
    midiseq_step(x);
}

// factor multiplies waiting times, so a larger scale or speed plays faster: 2048 in one and 1024
// in the other give 0.5.
void midiseq_update_factor(t_midiseq *x) { x->factor = (unit_speed / x->scale) * (unit_speed / x->speed); }

void midiseq_override_scale(t_midiseq *x)
{
    // A playback tempo of 90 over a sequence tempo of 120 gives 768, and at unit speed a factor of
    // about 1.33.
    x->scale = std::max(1.0, x->tempo / x->sequencetempo * unit_speed);
    midiseq_update_factor(x);
}

void midiseq_set_tempo(t_midiseq *x, double tempo)
{
    const bool changed = x->tempo != tempo;
    x->tempo = tempo;
    // The new tempo does not change the pace by itself: scale goes back to 1024 until
    // midiseq_start or midiseq_override_scale works it out again.
    x->scale = unit_speed;
    midiseq_update_factor(x);
    if (changed)
        object_attr_touch(x, sym("tempo"));
}

void midiseq_tempo_reset(t_midiseq *x)
{
    x->sequencetempo = start_tempo;
    midiseq_set_tempo(x, start_tempo);
}

bool midiseq_call_double(t_midiseq *x, const char *message, double value)
{
    using Fn = long (*)(object *, double);
    if (!x->midifile)
        return false;
    method m = object_method_direct_getmethod(x->midifile, sym(message));
    // nullfn counts as no method, so a message the object does not answer gives false.
    if (!m || m == vorl::as_method(nullfn))
        return false;
    // The double is passed by value, so the method is called through a pointer of its own type,
    // not through object_method.
    return vorl::as_fn<Fn>(m)(static_cast<object *>(object_method_direct_getobject(x->midifile, sym(message))), value) ==
           0;
}

int64_t midiseq_numevents(t_midiseq *x)
{
    return x->midifile ? reinterpret_cast<int64_t>(object_method(x->midifile, sym("getnumevents"))) : 0;
}

bool midiseq_getevent(t_midiseq *x, int64_t index, _midifile_event *event)
{
    return x->midifile && index >= 0 &&
           done(object_method(x->midifile, sym("getevent"), reinterpret_cast<void *>(index), event));
}

double midiseq_now(t_midiseq *x)
{
    double now = 0;
    scheduler_gettime(scheduler_fromobject(x), &now);
    return now;
}

// midiseq_int and midiseq_tick are not added here; a class that records or follows an external
// clock has to connect them to messages itself.
void midiseq_addmethods(vorlclass *c)
{
    using vorl::as_method;
    class_obexoffset_set(c, offsetof(t_midiseq, obex));
    class_addmethod(c, as_method(midiseq_start), "start", AT_LONG_OPT, 0);
    class_addmethod(c, as_method(midiseq_bang), "bang", 0);
    class_addmethod(c, as_method(midiseq_stop), "stop", 0);
    class_addmethod(c, as_method(midiseq_record), "record", 0);
    class_addmethod(c, as_method(midiseq_append), "append", 0);
    class_addmethod(c, as_method(midiseq_delay), "delay", AT_LONG, 0);
    class_addmethod(c, as_method(midiseq_print), "print", 0);
    class_addmethod(c, as_method(midiseq_read), "read", AT_VARARGS, 0);
    class_addmethod(c, as_method(midiseq_write), "write", AT_VARARGS, 0);
    class_addmethod(c, as_method(midiseq_dump), "dump", 0);
}

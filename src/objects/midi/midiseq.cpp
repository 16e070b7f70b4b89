// midiseq.cpp: recording, playback and the shared messages of the sequencer core.
#include "objects/midi/midiseq.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/base/fourcc.h"
#include "vorl/binbuf.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

constexpr double unit_speed = 1024;
constexpr double start_tempo = 120;
constexpr long sysex_start = 0xF0;
constexpr long sysex_end = 0xF7;
constexpr long active_sensing = 0xFE;
constexpr int64_t printed_events = 16;

symbol *sym(const char *name) { return gensym(name); }

// The MIDI file object's methods answer 0 for done and -1 for refused; a float goes to them as it is.
bool done(void *answer) { return reinterpret_cast<intptr_t>(answer) == 0; }

bool call_with_double(object *midifile, const char *name, double value)
{
    using Fn = long (*)(object *, double);
    method m = object_method_direct_getmethod(midifile, sym(name));
    if (m == vorl::as_method(nullfn))
        return false;
    return vorl::as_fn<Fn>(m)(static_cast<object *>(object_method_direct_getobject(midifile, sym(name))), value) == 0;
}

void update_factor(t_midiseq *x) { x->factor = (unit_speed / x->scale) * (unit_speed / x->speed); }

// A system-exclusive message still open is ended with its end byte, recorded while recording and
// otherwise played.
void close_sysex(t_midiseq *x)
{
    if (!x->insysex)
        return;
    object_post(&x->ob, "incomplete sysex");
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
    if (!x->playing || !midiseq_getevent(x, x->index, &event) || event.time > x->position)
        return;
    // Meta events (0xFF) are the sequencer's own "meta" output; the core plays channel bytes only.
    if (event.size > 0 && event.data[0] != 0xFF && x->midiout)
        for (int64_t i = 0; i < event.size; ++i)
            outlet_int(x->midiout, event.data[i]);
    _midifile_event next{};
    if (!midiseq_getevent(x, x->index + 1, &next)) {
        x->playing = 0;
        if (x->doneout)
            outlet_bang(x->doneout);
        return;
    }
    ++x->index;
    const double gap = next.time - event.time;
    if (!x->tickmode) {
        x->position = next.time;
        clock_fdelay(x->clock, gap * x->factor);
    } else if (next.time <= x->position) {
        clock_fdelay(x->clock, gap * x->factor);
    }
}

void midiseq_start(t_midiseq *x, long speed)
{
    double first_tempo = 0;
    if (x->midifile && done(object_method(x->midifile, sym("getfirsttempoevent"), &first_tempo)) && first_tempo != 0)
        x->scale = x->tempo * unit_speed / first_tempo;
    x->tickmode = speed < 0 ? -1 : 0;
    x->speed = speed >= 1 ? static_cast<double>(speed) : unit_speed;
    update_factor(x);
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
    close_sysex(x);
    x->playing = 0;
    x->recording = 0;
    _midifile_event last{};
    const int64_t count = midiseq_numevents(x);
    x->appendoffset = count > 0 && midiseq_getevent(x, count - 1, &last) ? last.time : 0;
    begin_recording(x);
}

void midiseq_delay(t_midiseq *x, long ms)
{
    if (midiseq_numevents(x) == 0) {
        object_warn(&x->ob, "empty");
        return;
    }
    if (!call_with_double(x->midifile, "setinitialdelay", static_cast<double>(ms)))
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

void tempo_reset(t_midiseq *x)
{
    x->tempo = start_tempo;
    x->sequencetempo = start_tempo;
    x->scale = unit_speed;
    update_factor(x);
}

// A MIDI file read into a new MIDI file object replaces the events only when the read succeeds; its first
// tempo, when known, becomes the sequence's tempo.
bool read_midi_file(t_midiseq *x, const char *name, short path)
{
    auto *read = static_cast<object *>(object_new(_common_symbols->s_nobox, sym("jmidifile")));
    if (!read || !done(object_method(read, sym("includemeta"), reinterpret_cast<void *>(1))) ||
        !done(object_method(read, sym("read"), const_cast<char *>(name), reinterpret_cast<void *>(path)))) {
        if (read)
            freeobject(read);
        object_error(&x->ob, "%s: can't open", name);
        return false;
    }
    if (x->midifile)
        freeobject(x->midifile);
    x->midifile = read;
    double first_tempo = 0;
    if (!done(object_method(read, sym("getfirsttempoevent"), &first_tempo)) || first_tempo == 0) {
        if (!x->overridetempo)
            tempo_reset(x);
        return true;
    }
    x->sequencetempo = first_tempo;
    if (!x->overridetempo && first_tempo >= 1) {
        x->tempo = first_tempo;
        x->scale = unit_speed;
        update_factor(x);
    }
    return true;
}

bool is_integer(const atom &a) { return atom_gettype(&a) == AT_LONG; }

// A text score: messages of a time in milliseconds and the bytes of one event, each ended by a
// semicolon. A message led by anything but an integer ends the reading; an atom in the bytes that is
// no integer ends that event early.
bool read_text_file(t_midiseq *x, const char *name, short path)
{
    binbuf *text = binbuf_new();
    if (!text || binbuf_read(text, name, path, 0) != 0) {
        if (text)
            freeobject(reinterpret_cast<object *>(text));
        object_error(&x->ob, "%s: read failed", name);
        return false;
    }
    if (x->midifile)
        object_method(x->midifile, sym("clear"));
    object_post(&x->ob, "reading %s", name);
    long type_index = 0;
    long value_offset = 0;
    atom a;
    bool whole = true;
    std::vector<unsigned char> event;
    while (binbuf_getatom(text, &type_index, &value_offset, &a) == 0 && is_integer(a)) {
        const double time = static_cast<double>(atom_getlong(&a));
        event.clear();
        bool in_event = true;
        bool ended = false;
        while (binbuf_getatom(text, &type_index, &value_offset, &a) == 0) {
            if (atom_gettype(&a) == AT_SEMICOLON) {
                ended = true;
                break;
            }
            in_event = in_event && is_integer(a);
            if (in_event)
                event.push_back(static_cast<unsigned char>(atom_getlong(&a) & 0xFF));
        }
        // A message cut off by the end of the file adds none of its bytes.
        if (!ended) {
            object_error(&x->ob, "bad MIDI file (truncated)");
            whole = false;
            break;
        }
        for (unsigned char byte : event) {
            _midifile_byte b{time, byte};
            if (x->midifile)
                object_method(x->midifile, sym("addbyte"), &b);
        }
    }
    freeobject(reinterpret_cast<object *>(text));
    if (whole)
        tempo_reset(x);
    return true;
}

}  // namespace

long midiseq_locate(t_midiseq *x, symbol *name)
{
    char filename[VORL_PATH_CHARS];
    strncpy_zero(filename, name->name, VORL_PATH_CHARS);
    const uint32_t types[] = {vorl::fourcc("Midi"), vorl::fourcc("TEXT")};
    short path = 0;
    uint32_t type = 0;
    if (locatefile_extended(filename, &path, &type, types, 2) != 0)
        return 1;
    if (type == types[0])
        return read_midi_file(x, filename, path) ? 0 : 1;
    if (type == types[1])
        return read_text_file(x, filename, path) ? 0 : 1;
    return 1;
}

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
    tempo_reset(x);
}

void midiseq_free(t_midiseq *x)
{
    if (x->clock) {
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
}

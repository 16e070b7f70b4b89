// follow.cpp: the score follower. Its record begins with the sequencer's, so the sequencer's messages
// act on its score; its playback bytes reach its own internal inlet and leave as pitches.
#include "objects/midi/midi.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "kernel/inout/inlet.h"
#include "objects/common/box_conventions.h"
#include "objects/midi/midiseq.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

// Matches played pitches against the note-ons of a score held by an embedded sequencer and reports
// how many score notes have been passed. A follow message goes back to the first score note and
// turns matching on. Each pitch is first checked against recently skipped notes, then searched for
// from the current score note onward, and a failed search puts the position back. While the
// sequencer records, pitches are written to it instead. Playback takes another path: bytes leave
// the sequencer's outlet, enter a hidden inlet and reach a small parser, which sends out the
// pitches.
constexpr size_t skip_slots = 16;

// A score note passed over by a search: its score time and pitch; pitch 0 marks a free entry.
struct Skip {
    int64_t time;
    short pitch;
};

using SkipTable = std::array<Skip, skip_slots>;

struct t_follow {
    // Must stay the first member: handlers registered by midiseq_addmethods receive this object's
    // address and use it as that of a t_midiseq.
    t_midiseq seq;
    char following;
    // Position among all events of the score, not among its notes; it equals the number of events
    // once no score note is left.
    int64_t index;
    int64_t count;
    double note_time;
    // Score time of the last matched note, against which late_copy measures the age of skipped
    // notes.
    double matched_time;
    double moved_time;
    // Mismatches a search may make before a time limit is set on it.
    short lookahead;
    // Used twice, in score time: how far a search may run on once the look-ahead is spent, and how
    // long a skipped note stays open to a late copy.
    short window;
    char octave;
    SkipTable skips;
    char parser_state;
    long pending_pitch;
    inlet *playback_in;
    outlet *pitch_out;
    outlet *count_out;
};

enum ParserState : char { idle, expect_pitch, expect_velocity };

vorlclass *g_class = nullptr;

// A note-on of velocity 0 means note-off in MIDI, so it is not counted; the channel is ignored.
// The size is tested before the data bytes are read.
bool is_score_note(const _midifile_event &e) { return e.size == 3 && (e.data[0] & 0xF0) == 0x90 && e.data[2] != 0; }

// With the octave option a score pitch of 60 accepts 48, 60 and 72, but not 84.
bool pitch_matches(const t_follow *x, long score_pitch, long played)
{
    return score_pitch == played || (x->octave && (score_pitch == played + 12 || score_pitch == played - 12));
}

void take_time(t_follow *x) { x->moved_time = midiseq_now(&x->seq); }

void clear_skips(t_follow *x) { x->skips.fill({0, 0}); }

// One score note further: the count grows and the index moves to the next score note.
void follow_fwd(t_follow *x)
{
    const int64_t events = midiseq_numevents(&x->seq);
    if (x->index >= events) {
        object_post(&x->seq.ob, "still end of score");
        return;
    }
    // Counted before looking for the next note, so passing the last note still counts; a further
    // call only posts the message.
    ++x->count;
    _midifile_event e{};
    while (++x->index < events) {
        if (midiseq_getevent(&x->seq, x->index, &e) && is_score_note(e)) {
            x->note_time = e.time;
            return;
        }
    }
}

void output_count(t_follow *x) { outlet_int(x->count_out, x->count); }

void follow_follow(t_follow *x, long skip)
{
    midiseq_stop(&x->seq);
    clear_skips(x);
    // Starting both at -1 lets the first follow_fwd land on the first score note with a count of
    // 0. A skip of 3 then leaves the count at 3, on the fourth note.
    x->index = -1;
    x->count = -1;
    x->note_time = 0;
    x->matched_time = 0;
    x->following = 1;
    follow_fwd(x);
    take_time(x);
    for (long i = 0; i < skip; ++i)
        follow_fwd(x);
    output_count(x);
}

// A played pitch that matches a note skipped a moment ago is its late copy: that entry is used up.
bool late_copy(t_follow *x, long pitch)
{
    for (Skip &s : x->skips) {
        if (s.pitch == 0)
            continue;
        // With a window of 150, a note skipped at 1000 is still open after a match at 1100 and is
        // dropped once the last match reaches 1150.
        if (x->matched_time - static_cast<double>(s.time) >= x->window) {
            s = {0, 0};
            continue;
        }
        if (pitch_matches(x, s.pitch, pitch)) {
            s = {0, 0};
            return true;
        }
    }
    return false;
}

// The notes skipped in a search, most recent last; more than the table holds keeps the latest.
struct Skipped {
    SkipTable ring{};
    size_t written = 0;

    void add(double time, long pitch)
    {
        ring[written % skip_slots] = {static_cast<int64_t>(time), static_cast<short>(pitch)};
        ++written;
    }
};

// The new table: this search's skipped notes, then the old entries still in use, at most 16.
void keep_skips(t_follow *x, const Skipped &found)
{
    SkipTable table{};
    size_t n = 0;
    const size_t kept = std::min(found.written, skip_slots);
    // Starts at the oldest surviving entry: after 18 additions i runs from 2 to 17, reading slots
    // 2 to 15, then 0 and 1.
    for (size_t i = found.written - kept; i < found.written; ++i)
        table[n++] = found.ring[i % skip_slots];
    // Old entries get only the room left over: 14 new notes and 5 old ones keep the first 2 of the
    // old.
    for (const Skip &s : x->skips)
        if (s.pitch != 0 && n < skip_slots)
            table[n++] = s;
    x->skips = table;
}

void follow_int(t_follow *x, long pitch)
{
    if (x->seq.recording) {
        // Recorded as one complete note-on: status, pitch, and a fixed velocity of 60.
        midiseq_int(&x->seq, 0x90);
        midiseq_int(&x->seq, pitch & 127);
        midiseq_int(&x->seq, 60);
        return;
    }
    // late_copy uses up the entry it matches, so it runs only while following, and before the
    // search so that a late note does not move the position.
    if (!x->following || late_copy(x, pitch))
        return;
    const int64_t start_index = x->index;
    const int64_t start_count = x->count;
    const double start_time = x->note_time;
    // follow_fwd changes these three as the search advances. Putting them back makes a wrong note
    // leave the position untouched; the skip table is rewritten only after a match.
    auto restore = [&] {
        x->index = start_index;
        x->count = start_count;
        x->note_time = start_time;
    };
    _midifile_event e{};
    if (!midiseq_getevent(&x->seq, x->index, &e)) {
        restore();
        return;
    }
    Skipped skipped;
    long mismatches = 0;
    bool limited = false;
    double limit = 0;
    for (;;) {
        if (limited && x->note_time > limit) {
            restore();
            return;
        }
        if (!is_score_note(e))
            object_bug(&x->seq.ob, "follow_check");
        if (e.size >= 2 && pitch_matches(x, e.data[1], pitch))
            break;
        // With a look-ahead of 2 and a window of 150, mismatches at 0, 100 and 200 set the limit
        // to 350 on the third; notes up to and including 350 are still tried.
        if (++mismatches > x->lookahead && !limited) {
            limited = true;
            limit = e.time + x->window;
        }
        skipped.add(e.time, e.size >= 2 ? e.data[1] : 0);
        follow_fwd(x);
        if (!midiseq_getevent(&x->seq, x->index, &e)) {
            restore();
            return;
        }
    }
    x->matched_time = e.time;
    keep_skips(x, skipped);
    follow_fwd(x);
    take_time(x);
    // Skipped notes are reported too: from a count of 4, matching the third note tried sends 5, 6
    // and 7.
    for (int64_t n = start_count + 1; n <= x->count; ++n)
        outlet_int(x->count_out, n);
}

void follow_float(t_follow *x, double pitch) { follow_int(x, static_cast<long>(vorl::objects::truncated(pitch))); }

void follow_next(t_follow *x)
{
    clear_skips(x);
    if (!x->following) {
        object_error(&x->seq.ob, "next: need to turn on follow");
        return;
    }
    _midifile_event e{};
    if (!midiseq_getevent(&x->seq, x->index, &e)) {
        object_post(&x->seq.ob, "end of score");
    } else {
        if (!is_score_note(e))
            object_bug(&x->seq.ob, "follow_next");
        // These bytes pass through the hidden inlet to follow_in1, so the pitch leaves before the
        // new count is sent below.
        for (int64_t i = 0; i < e.size; ++i)
            outlet_int(x->seq.midiout, e.data[i]);
        follow_fwd(x);
    }
    take_time(x);
    x->matched_time = 0;
    output_count(x);
}

// Playback bytes: note-on statuses arm the parser; each pitch and velocity pair sends the pitch.
void follow_in1(t_follow *x, long byte)
{
    if (byte >= 128) {
        x->parser_state = (byte & 0xF0) == 0x90 ? expect_pitch : idle;
        return;
    }
    if (x->parser_state == expect_pitch) {
        x->pending_pitch = byte;
        x->parser_state = expect_velocity;
    } else if (x->parser_state == expect_velocity) {
        outlet_int(x->pitch_out, x->pending_pitch & 127);
        // Expecting a pitch again allows running status: 144, 60, 100, 64, 100 sends 60 and then
        // 64.
        x->parser_state = expect_pitch;
    }
}

void follow_assist(t_follow *, void *, long io, long n, char *text)
{
    const char *chosen = io == vorl::objects::assist_inlet ? " MIDI Pitch Input, Many Other Messages"
                         : n == 0                          ? " Number of Note In Score"
                                                           : " MIDI Pitch Output";
    std::snprintf(text, vorl::objects::assist_size, "%s", chosen);
}

// The 16-bit settings take a larger number as the nearest end of their range, not wrapped into it.
short short_of(int64_t n) { return static_cast<short>(std::clamp<int64_t>(n, INT16_MIN, INT16_MAX)); }

// The arguments: "-o", the score's name, the look-ahead count, the time window.
void read_arguments(t_follow *x, long argc, atom *argv)
{
    // Stepping past the option keeps the later positions the same with or without it.
    if (argc > 0 && atom_gettype(argv) == AT_SYMBOL && atom_getsym(argv) == gensym("-o")) {
        x->octave = 1;
        ++argv;
        --argc;
    }
    if (argc > 0) {
        if (atom_gettype(argv) != AT_SYMBOL)
            object_error(&x->seq.ob, "bad filename");
        else if (midiseq_locate(&x->seq, atom_getsym(argv)) != 0)
            object_error(&x->seq.ob, "couldn't read %s", atom_getsym(argv)->name);
    }
    // A negative count becomes 0, which sets the time limit at the first mismatch; 40000 becomes
    // 32767.
    if (argc > 1) {
        if (atom_gettype(argv + 1) == AT_LONG)
            x->lookahead = short_of(std::max<int64_t>(atom_getlong(argv + 1), 0));
        else
            object_error(&x->seq.ob, "third arg needs an integer");
    }
    if (argc > 2) {
        if (atom_gettype(argv + 2) == AT_LONG)
            x->window = short_of(atom_getlong(argv + 2));
        else
            object_error(&x->seq.ob, "fourth arg needs an integer");
    }
}

void *follow_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_follow *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    // The playback outlet belongs to no box: it feeds the internal inlet made below.
    midiseq_setup(&x->seq, outlet_new(nullptr, "int"), nullptr, nullptr);
    x->index = -1;
    x->lookahead = 2;
    x->window = 150;
    // Comes after midiseq_setup because it may load a score into the sequencer, and after the
    // defaults, which stand when an argument is left out or has the wrong type.
    read_arguments(x, argc, argv);
    x->parser_state = idle;
    clear_skips(x);
    x->pitch_out = outlet_new(x, "int");
    x->count_out = outlet_new(x, "int");
    // An int arriving at this inlet is delivered to the object as "in1", which runs follow_in1.
    x->playback_in = c_inlet_new(nullptr, x, _common_symbols->s_int, gensym("in1"));
    outlet_add(x->seq.midiout, x->playback_in);
    return x;
}

void follow_free(t_follow *x)
{
    // Disconnected before it is freed, so the outlet never holds a freed receiver.
    if (x->playback_in) {
        outlet_rm(x->seq.midiout, x->playback_in);
        freeobject(reinterpret_cast<object *>(x->playback_in));
    }
    midiseq_free(&x->seq);
    // Made without an owner in follow_new, so it is freed by hand here.
    if (x->seq.midiout)
        freeobject(reinterpret_cast<object *>(x->seq.midiout));
}

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("follow", as_method(follow_new), as_method(follow_free), sizeof(t_follow), nullptr,
                             AT_VARARGS, 0);
    midiseq_addmethods(c);
    class_addmethod(c, as_method(follow_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(follow_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(follow_follow), "follow", AT_LONG_OPT, 0);
    class_addmethod(c, as_method(follow_next), "next", 0);
    class_addmethod(c, as_method(follow_in1), "in1", AT_LONG, 0);
    class_addmethod(c, as_method(follow_assist), "assist", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void follow_initclass()
{
    // The static is initialised on the first call alone; later calls store the same pointer, which
    // follow_new needs to allocate.
    static vorlclass *const made = make_class();
    g_class = made;
}

// itm_values.cpp: time values: reading a time written as atoms in any of the eight units (a number,
// a note value such as "8nt", a clock time "h:m:s.ms", bars.beats.units, a number list, or a number
// followed by a unit) into ticks and milliseconds through a transport, writing a value back as atoms in
// a unit, and comparing two values.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "kernel/sched/itm.h"
#include "kernel/sched/timeobj.h"
#include "vorl/symbol.h"

using vorl::itm_detail::Units;
using vorl::itm_detail::units;

namespace {

// Lengths are whole ticks, so the dotted 128th, one and a half times 15 or 22.5, is held as 22.
// The table must stay ascending, because note_at_or_above takes the first entry that fits.
struct NoteValue {
    const char *name;
    long ticks;
};

// At 480 ticks to the quarter note, ascending: "n" plain, "nd" dotted, "nt" triplet.
constexpr std::array<NoteValue, 24> note_values{{
    {"128nt", 10}, {"128n", 15},  {"64nt", 20},  {"128nd", 22}, {"64n", 30},   {"32nt", 40},
    {"64nd", 45},  {"32n", 60},   {"16nt", 80},  {"32nd", 90},  {"16n", 120},  {"8nt", 160},
    {"16nd", 180}, {"8n", 240},   {"4nt", 320},  {"8nd", 360},  {"4n", 480},   {"2nt", 640},
    {"4nd", 720},  {"2n", 960},   {"1nt", 1280}, {"2nd", 1440}, {"1n", 1920},  {"1nd", 2880},
}};

// Entry i is the symbol of note_values[i]; both search directions rely on the shared index. The
// table is built on the first call and only read afterwards.
std::array<symbol *, note_values.size()> &note_symbols()
{
    static std::array<symbol *, note_values.size()> symbols = [] {
        std::array<symbol *, note_values.size()> made{};
        for (size_t i = 0; i < note_values.size(); ++i)
            made[i] = gensym(note_values[i].name);
        return made;
    }();
    return symbols;
}

// The unscaled ticks of a note-value symbol, or 0 when it is not one.
double note_ticks(symbol *s)
{
    // Symbols are compared by pointer, which works because gensym gives one symbol per name.
    const auto &symbols = note_symbols();
    for (size_t i = 0; i < symbols.size(); ++i)
        if (symbols[i] == s)
            return static_cast<double>(note_values[i].ticks);
    return 0.0;
}

// The index of the smallest note value at or above the ticks (truncated), or -1 above the longest.
long note_at_or_above(double ticks)
{
    // The fraction goes before the search, so 480.9 still finds "4n", while 481 moves on to "2nt"
    // (640). Zero and negative ticks find the first entry, "128nt"; 2881 finds none.
    const auto whole = static_cast<long>(std::trunc(ticks));
    for (size_t i = 0; i < note_values.size(); ++i)
        if (note_values[i].ticks >= whole)
            return static_cast<long>(i);
    return -1;
}

// Two different symbols name this one form, so a test against only one of them would miss the
// other.
bool is_bbu(const Units &u, symbol *unit) { return unit == u.bbu || unit == u.barsbeatsunits; }

bool is_unit(const Units &u, symbol *s)
{
    return s == u.ms || s == u.hz || s == u.hhmmss || s == u.samples || s == u.ticks || s == u.bbu ||
           s == u.barsbeatsunits || s == u.notevalues;
}

// What a parse gives.
struct Parsed {
    // A parse computes either ticks or ms and leaves the other at 0; the second is not derived
    // from the first.
    double ticks = 0.0;
    double ms = 0.0;
    symbol *unit = nullptr;
    itm_bbu bbu{};
    bool bbu_valid = false;
};

// Only the location bit of the flags is passed on. fill_bbu and itm_format pass the same bit, so
// reading and writing agree on how bars and beats are counted.
double bbu_ticks(itm *t, const itm_bbu &r, long flags)
{
    double ticks = 0.0;
    itm_barbeatunitstoticks(t, static_cast<long>(r.bars), static_cast<long>(r.beats), &ticks,
                            flags & TIME_FLAGS_LOCATION, static_cast<double>(r.units));
    return ticks;
}

// Reads out.ticks, so the ticks must be stored before this is called.
void fill_bbu(itm *t, Parsed &out, long flags)
{
    itm_converttickstobbus(t, &out.bbu, flags & TIME_FLAGS_LOCATION, out.ticks);
    out.bbu_valid = true;
}

// The products are taken in double, so large hour counts do not overflow a 32-bit long. Fields are
// not limited to 59: 90 minutes simply add 5400000. For example, 1:02:03.250 gives 3600000 +
// 120000 + 3000 + 250 = 3723250.
double clock_ms(long hours, long minutes, long seconds, long ms)
{
    return static_cast<double>(hours) * 3600000.0 + static_cast<double>(minutes) * 60000.0 +
           static_cast<double>(seconds) * 1000.0 + static_cast<double>(ms);
}

// A symbol value: a note value, a clock time or bars.beats.units, with an optional unit after it.
long parse_symbol(itm *t, symbol *s, symbol *unit_after, long flags, Parsed &out)
{
    const Units &u = units();
    const char *text = s->name;
    double value = 0.0;
    // The order of the tests matters: a clock time may also hold a '.', so ':' must be looked for
    // first. Any text with an 'n' is taken as a note value, and an unknown one counts as 0 ticks.
    if (std::strchr(text, 'n')) {
        // The table holds ticks at the base resolution. At twice that resolution "8nt" becomes 160
        // * 2 = 320.
        value = note_ticks(s) * itm_getresolution() / vorl::itm_detail::base_resolution;
        out.unit = u.notevalues;
    } else if (std::strchr(text, ':')) {
        long field[4] = {0, 0, 0, 0};
        // Fields that are not present stay 0, and reading starts at the hours: "1:30" is one hour
        // and thirty minutes, whereas the number list 1 30 is one minute and thirty seconds.
        std::sscanf(text, "%ld:%ld:%ld.%ld", &field[0], &field[1], &field[2], &field[3]);
        value = clock_ms(field[0], field[1], field[2], field[3]);
        out.unit = u.hhmmss;
    } else if (std::strchr(text, '.')) {
        long field[3] = {0, 0, 0};
        std::sscanf(text, "%ld.%ld.%ld", &field[0], &field[1], &field[2]);
        out.bbu = itm_bbu{field[0], field[1], field[2]};
        out.bbu_valid = true;
        value = bbu_ticks(t, out.bbu, flags);
        out.unit = u.bbu;
    } else {
        return -1;
    }
    if (unit_after)
        out.unit = unit_after;
    if (flags & TIME_FLAGS_FIXEDONLY) {
        out.ms = out.unit == u.hhmmss ? value : itm_tickstoms(t, value);
        if (out.unit != u.hhmmss)
            out.unit = u.ms;
    } else if (out.unit == u.hhmmss) {
        if (flags & TIME_FLAGS_TICKSONLY) {
            out.ticks = itm_mstoticks(t, value);
            out.unit = u.ticks;
        } else {
            out.ms = value;
        }
    } else if ((flags & TIME_FLAGS_TICKSONLY) || !itm_isunitfixed(out.unit)) {
        out.ticks = value;
        // Replaces the fields read from the text with those the transport derives from the ticks.
        if (is_bbu(u, out.unit))
            fill_bbu(t, out, flags);
    } else {
        // A note value with a fixed unit after it, such as "4n ms", ends here: its ticks become
        // the milliseconds they last under this transport.
        out.ms = itm_tickstoms(t, value);
    }
    return 0;
}

// Two to four numbers: a clock time (minutes seconds, hours minutes seconds, and milliseconds) or
// bars, beats and units (beats units, bars beats units).
long parse_list(itm *t, long ac, const atom *av, symbol *unit, long flags, Parsed &out)
{
    const Units &u = units();
    long n[4] = {0, 0, 0, 0};
    // At least two numbers arrive here, since parse handles a single value itself. Numbers past
    // the fourth are ignored.
    const long count = ac < 4 ? ac : 4;
    for (long i = 0; i < count; ++i) {
        if (av[i].type != AT_LONG && av[i].type != AT_FLOAT)
            return -1;
        n[i] = av[i].type == AT_LONG ? atom_getlong(&av[i]) : static_cast<long>(std::trunc(atom_getfloat(&av[i])));
    }
    if ((flags & TIME_FLAGS_FIXEDONLY) || (unit && itm_isunitfixed(unit))) {
        // Two numbers are minutes and seconds, so 1 30 gives 90000 ms; three start at the hours,
        // so 1 2 3 gives 3723000 ms.
        out.ms = count == 2 ? clock_ms(0, n[0], n[1], 0) : clock_ms(n[0], n[1], n[2], n[3]);
        out.unit = unit ? unit : u.hhmmss;
        return 0;
    }
    // Two numbers leave the bars at 0, and a fourth number is not used. The fields are handed back
    // as given, not recomputed from the ticks as parse_symbol does.
    out.bbu = count == 2 ? itm_bbu{0, n[0], n[1]} : itm_bbu{n[0], n[1], n[2]};
    out.bbu_valid = true;
    out.ticks = bbu_ticks(t, out.bbu, flags);
    out.unit = unit ? unit : u.barsbeatsunits;
    return 0;
}

// The function is its own inverse, so it serves reading and writing alike: 4 Hz is 250 ms, and 250
// ms is 4 Hz.
double hz_period(double f) { return 1000.0 / f; }

// A number followed by a unit.
void parse_number_unit(itm *t, double f, symbol *unit, long flags, Parsed &out)
{
    const Units &u = units();
    const bool want_ticks = flags & TIME_FLAGS_TICKSONLY;
    // When both flags are set, ticks win.
    const bool want_ms = !want_ticks && (flags & TIME_FLAGS_FIXEDONLY);
    if (itm_isunitfixed(unit)) {
        double ms = f;
        // 0 Hz has an infinite period. It is replaced by 0 when plain ticks or milliseconds are
        // wanted; otherwise the infinity is kept, and itm_format turns it back into 0 Hz.
        if (unit == u.hz)
            ms = f == 0 && (want_ticks || want_ms) ? 0.0 : hz_period(f);
        else if (unit == u.samples)
            ms = itm_sampstoms(t, f);
        if (want_ticks) {
            out.ticks = itm_mstoticks(t, ms);
            out.unit = u.ticks;
        } else {
            out.ms = ms;
            out.unit = unit;
        }
        return;
    }
    if (want_ms) {
        out.ms = unit == u.ticks ? itm_tickstoms(t, f) : f;
        out.unit = u.ms;
        return;
    }
    out.unit = unit;
    if (unit == u.notevalues) {
        // The number is rounded up to a note length: 250 becomes 320, the length of "4nt".
        // Anything above 2880 gives 0.
        const long i = note_at_or_above(f);
        out.ticks = i < 0 ? 0.0 : static_cast<double>(note_values[static_cast<size_t>(i)].ticks);
        return;
    }
    out.ticks = f;
    if (is_bbu(u, unit))
        fill_bbu(t, out, flags);
}

// Answers 0 or -1. The last atom decides the form: a unit there applies to what precedes it, and
// without one several atoms must all be numbers.
long parse(itm *t, long ac, atom *av, long flags, Parsed &out)
{
    const Units &u = units();
    if (ac <= 0 || !av)
        return -1;
    if (ac == 1) {
        if (av->type == AT_SYMBOL)
            return parse_symbol(t, atom_getsym(av), nullptr, flags, out);
        if (flags & TIME_FLAGS_TICKSONLY) {
            out.ticks = atom_getfloat(av);
            out.unit = u.ticks;
        } else {
            out.ms = atom_getfloat(av);
            out.unit = u.ms;
        }
        return 0;
    }
    symbol *last = av[ac - 1].type == AT_SYMBOL ? atom_getsym(&av[ac - 1]) : nullptr;
    if (!last || !is_unit(u, last))
        return parse_list(t, ac, av, nullptr, flags, out);
    if (av->type == AT_SYMBOL) {
        // Text in no known form is not an error when a unit follows: out keeps its zeros, so "foo
        // ms" succeeds as 0 ms.
        Parsed given;
        if (parse_symbol(t, atom_getsym(av), last, flags, given) == 0)
            out = given;
        const bool fixed = itm_isunitfixed(last);
        if (fixed) {
            // Under the fixed-only flag parse_symbol reports ms, so the unit that was written is
            // put back here; a ticks-only parse reports ticks instead.
            out.unit = (flags & TIME_FLAGS_TICKSONLY) ? u.ticks : last;
        } else if (last != out.unit) {
            out.unit = last;
            if (is_bbu(u, last))
                fill_bbu(t, out, flags);
        }
        return 0;
    }
    if (ac == 2) {
        parse_number_unit(t, atom_getfloat(av), last, flags, out);
        return 0;
    }
    return parse_list(t, ac - 1, av, last, flags, out);
}

void set_long(atom *a, double value) { atom_setlong(a, static_cast<long>(std::trunc(value))); }

}  // namespace

namespace vorl::itm_detail {

// The symbols are matched to the members of Units by position, so both lists must keep the same
// order.
const Units &units()
{
    static const Units made{gensym("ms"),    gensym("hz"),    gensym("hh:mm:ss"),         gensym("samples"),
                            gensym("ticks"), gensym("bbu"),   gensym("bars.beats.units"), gensym("notevalues")};
    return made;
}

// With mixed kinds, b is converted to the kind of a, so the answer depends on the transport's
// current conversion. Frequencies compare by their periods: 4 Hz (250 ms) is less than 2 Hz (500
// ms).
int compare_values(itm *t, const TimeValue &a, const TimeValue &b)
{
    double first = 0.0;
    double second = 0.0;
    const bool fixed = itm_isunitfixed(a.unit);
    if (a.unit == b.unit) {
        first = fixed ? a.ms : a.ticks;
        second = fixed ? b.ms : b.ticks;
    } else if (fixed) {
        first = a.ms;
        second = itm_isunitfixed(b.unit) ? b.ms : itm_tickstoms(t, b.ticks);
    } else {
        first = a.ticks;
        second = itm_isunitfixed(b.unit) ? itm_mstoticks(t, b.ms) : b.ticks;
    }
    return first > second ? 1 : first < second ? -1 : 0;
}

}  // namespace vorl::itm_detail

void itm_notevalues_init(void) { note_symbols(); }

// Any other symbol, null included, answers 0 and is handled as a tick-based unit.
long itm_isunitfixed(symbol *unit)
{
    const Units &u = units();
    return unit == u.ms || unit == u.hz || unit == u.hhmmss || unit == u.samples;
}

// The caller must set *unit beforehand, since it is read on entry. On failure ticks, ms and the
// valid flag are already zeroed, while *unit and *bbu keep their contents. *bbu is written only
// when the flag is set to 1.
long itm_parse(itm *t, long ac, atom *av, long flags, double *ticks, double *ms, symbol **unit, itm_bbu *bbu,
               char *bbuvalid)
{
    *ticks = 0.0;
    *ms = 0.0;
    *bbuvalid = 0;
    Parsed out;
    out.unit = *unit;
    if (parse(t, ac, av, flags, out))
        return -1;
    if (flags & TIME_FLAGS_POSITIVE) {
        out.ticks = out.ticks < 0 ? 0.0 : out.ticks;
        out.ms = out.ms < 0 ? 0.0 : out.ms;
    }
    *ticks = out.ticks;
    *ms = out.ms;
    *unit = out.unit;
    if (out.bbu_valid) {
        *bbu = out.bbu;
        *bbuvalid = 1;
    }
    return 0;
}

// The caller supplies the value that suits the unit: ticks for ticks, note values and
// bars.beats.units, ms for the others. The other argument is ignored, and an unknown unit is
// written as plain ms.
long itm_format(itm *t, long flags, symbol *unit, long *ac, atom **av, double ms, double ticks)
{
    const Units &u = units();
    const bool with_unit = !(flags & TIME_FLAGS_NOUNITS);
    // The counts 5, 4 and 2 include the unit atom, which is why leaving it out subtracts one and
    // why it later goes at count - 1.
    const long count = (unit == u.hhmmss ? 5 : is_bbu(u, unit) ? 4 : 2) - (with_unit ? 0 : 1);
    char alloc = 0;
    if (const long err = atom_alloc_array(count, ac, av, &alloc))
        return err;
    atom *a = *av;
    if (unit == u.hhmmss) {
        // Each step removes the larger fields first: 3723250 ms gives 1 hour, then 2 minutes from
        // 123250, 3 seconds from 3250, and 250 ms. Truncation goes towards zero, so -1500 gives 0
        // 0 -1 -500.
        const double hours = std::trunc(ms / 3600000.0);
        const double minutes = std::trunc((ms - hours * 3600000.0) / 60000.0);
        const double seconds = std::trunc((ms - hours * 3600000.0 - minutes * 60000.0) / 1000.0);
        set_long(&a[0], hours);
        set_long(&a[1], minutes);
        set_long(&a[2], seconds);
        set_long(&a[3], ms - hours * 3600000.0 - minutes * 60000.0 - seconds * 1000.0);
    } else if (is_bbu(u, unit)) {
        itm_bbu r{};
        itm_converttickstobbus(t, &r, flags & TIME_FLAGS_LOCATION, ticks);
        atom_setlong(&a[0], static_cast<long>(r.bars));
        atom_setlong(&a[1], static_cast<long>(r.beats));
        atom_setlong(&a[2], static_cast<long>(r.units));
    } else if (unit == u.ticks) {
        atom_setfloat(&a[0], ticks);
    } else if (unit == u.hz) {
        atom_setfloat(&a[0], hz_period(ms));
    } else if (unit == u.samples) {
        atom_setfloat(&a[0], itm_mstosamps(t, ms));
    } else if (unit == u.notevalues) {
        // Ticks between two note values are written as the longer one; beyond the longest, the
        // number 0 takes the symbol's place.
        const long i = note_at_or_above(ticks);
        if (i < 0)
            atom_setfloat(&a[0], 0.0);
        else
            atom_setsym(&a[0], note_symbols()[static_cast<size_t>(i)]);
    } else {
        atom_setfloat(&a[0], ms);
    }
    if (with_unit)
        atom_setsym(&a[count - 1], unit);
    *ac = count;
    return 0;
}

// seq.cpp: the sequencer box "seq": the sequencer core with its own outlets for the played bytes, the end
// of the sequence and the meta events, the recording inlet, the external clock, the edits of the event
// times and the tempo attributes.
#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "objects/midi/midi.h"
#include "objects/midi/midiseq.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

// Defines the "seq" box on top of the shared t_midiseq core, which does the playing and recording.
// Class setup registers the core's methods first, then the handlers and attributes found here. A
// new object gets its outlets, then the core setup, then its file, then its typed attributes. The
// handlers either forward to the core and the midifile object or change the tempo, scale and
// position fields that playback shares.
vorlclass *g_seq_class = nullptr;

void seq_assist(t_midiseq *, void *, long io, long n, char *text)
{
    // An inlet ignores n; for outlets, any n above 1 gets the text of the rightmost one.
    const char *chosen = io == vorl::objects::assist_inlet ? " MIDI Data In, Many Other Messages"
                         : n == 0                          ? " MIDI Data Out When Playing"
                         : n == 1                          ? " bang When Sequence Done"
                                                           : " MIDI Meta Messages When Playing";
    std::snprintf(text, vorl::objects::assist_size, "%s", chosen);
}

// Drops the fraction toward zero, so 1.9 acts as 1.
void seq_float(t_midiseq *x, double f) { midiseq_int(x, static_cast<long>(f)); }

void seq_addeventdelay(t_midiseq *x, double ms)
{
    // Tested before the empty check, so a zero delay gives no warning even without events.
    if (ms == 0)
        return;
    if (midiseq_numevents(x) == 0) {
        object_warn(&x->ob, "empty");
        return;
    }
    if (!midiseq_call_double(x, "delayevents", ms))
        object_warn(&x->ob, "first event delayed before time 0");
}

void seq_hook(t_midiseq *x, double factor)
{
    // Event times and the current position take the same factor, so playback keeps its place among
    // the events: with factor 2, position 1000 becomes 2000.
    midiseq_call_double(x, "scaleevents", factor);
    x->position *= factor;
}

void seq_clear(t_midiseq *x)
{
    // Without a midifile object there is nothing to clear.
    if (x->midifile)
        object_method(x->midifile, gensym("clear"));
}

// A tempo of at least 1 scales the playback by its ratio to the old one; none resets both tempos.
long seq_tempo_set(t_midiseq *x, void *, long argc, atom *argv)
{
    if (argc < 1 || !argv) {
        midiseq_tempo_reset(x);
        return 0;
    }
    const double tempo = atom_getfloat(argv);
    // A tempo below 1 is ignored and leaves both tempo and scale as they were.
    if (tempo < 1)
        return 0;
    // Must run before x->tempo is overwritten, since the ratio needs the old tempo. Going from 120
    // to 60 turns a scale of 1000 into 500; the result never drops below 1.
    x->scale = std::max(1.0, tempo / x->tempo * x->scale);
    x->tempo = tempo;
    midiseq_update_factor(x);
    return 0;
}

long seq_overridetempo_set(t_midiseq *x, void *, long argc, atom *argv)
{
    if (argc < 1 || !argv)
        return 0;
    // Any nonzero value is stored as 1. Switching on applies the override at once, while switching
    // off only clears the flag: the scale stays until something else changes it, such as the next
    // tempo event, which take_tempo then passes to midiseq_set_tempo.
    x->overridetempo = atom_getlong(argv) != 0 ? 1 : 0;
    if (x->overridetempo)
        midiseq_override_scale(x);
    return 0;
}

void *seq_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_midiseq *>(object_alloc(g_seq_class));
    if (!x)
        return nullptr;
    // Outlets are made right to left.
    outlet *meta = outlet_new(x, nullptr);
    outlet *done = outlet_new(x, "bang");
    // Made last, so it is the leftmost outlet, matching outlet 0 in seq_assist.
    outlet *midi = outlet_new(x, "int");
    midiseq_setup(x, midi, done, meta);
    // Counts the arguments before the first attribute name. With "seq @tempo 90" it is 0, so
    // "@tempo" is not mistaken for a file name.
    const long positional = attr_args_offset(static_cast<short>(argc), argv);
    if (positional > 0 && atom_gettype(argv) == AT_SYMBOL) {
        x->filename = atom_getsym(argv);
        // A failed lookup only reports an error; the object is still created and keeps the name.
        if (midiseq_locate(x, x->filename) != 0)
            object_error(&x->ob, "could not locate %s", x->filename->name);
    }
    // Comes last because this can call the tempo setters below, which need the object already set
    // up.
    attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}

void seq_free(t_midiseq *x) { midiseq_free(x); }

void add_attributes(vorlclass *c)
{
    using vorl::as_method;
    symbol *const s_symbol = _common_symbols->s_symbol;
    symbol *const s_float64 = _common_symbols->s_float64;
    // The custom setter replaces the plain store at the offset, so seq_tempo_set itself must write
    // the field; reading still goes straight to it.
    class_addattr(c, static_cast<object *>(attr_offset_new("tempo", s_float64, 0, nullptr, as_method(seq_tempo_set),
                                                           offsetof(t_midiseq, tempo))));
    // The inner quotes keep the two words together as one symbol when the string is parsed.
    class_attr_addattr_parse(c, "tempo", "label", s_symbol, 0, "\"Playback Tempo\"");
    class_attr_addattr_parse(c, "tempo", "default", s_symbol, 0, "120.");
    // Both flags block setting through the attribute, so users can only read it; playback writes
    // the field directly when a tempo event arrives.
    class_addattr(c, static_cast<object *>(attr_offset_new("sequencetempo", s_float64, ATTR_NOSET_USER | ATTR_NOSET_CODE,
                                                           nullptr, nullptr, offsetof(t_midiseq, sequencetempo))));
    class_attr_addattr_parse(c, "sequencetempo", "label", s_symbol, 0, "\"Sequence Tempo\"");
    class_attr_addattr_parse(c, "sequencetempo", "default", s_symbol, 0, "120");
    class_addattr(c, static_cast<object *>(attr_offset_new("overridetempo", _common_symbols->s_char, 0, nullptr,
                                                           as_method(seq_overridetempo_set),
                                                           offsetof(t_midiseq, overridetempo))));
    class_attr_addattr_parse(c, "overridetempo", "style", s_symbol, 0, "onoff");
    class_attr_addattr_parse(c, "overridetempo", "label", s_symbol, 0, "\"Override Sequence Tempo\"");
    class_attr_addattr_parse(c, "overridetempo", "default", s_symbol, 0, "0");
}

vorlclass *make_seq_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("seq", as_method(seq_new), as_method(seq_free), sizeof(t_midiseq), nullptr, AT_VARARGS, 0);
    midiseq_addmethods(c);
    class_addmethod(c, as_method(midiseq_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(seq_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(midiseq_tick), "tick", 0);
    class_addmethod(c, as_method(seq_addeventdelay), "addeventdelay", AT_FLOAT, 0);
    class_addmethod(c, as_method(seq_hook), "hook", AT_FLOAT, 0);
    class_addmethod(c, as_method(seq_clear), "clear", 0);
    class_addmethod(c, as_method(seq_assist), "assist", AT_DIRECT, 0);
    add_attributes(c);
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void midiseq_initclass()
{
    // The static builds and registers the class once, however often this is called. It has to run
    // before any object is made, because seq_new allocates from g_seq_class.
    static vorlclass *const made = make_seq_class();
    g_seq_class = made;
}

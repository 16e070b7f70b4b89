// mixer_standins.cpp: the least mixer classes: a global mixer and a level meter that keep the patcher
// messages they get, and a gain control named at creation whose "gain" attribute notifies its clients.
#include "audiomidi/mixer/mixer_standins.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace vorl::audiomidi {

// The log is built at the first call, so it is ready however early a caller asks. It is handed out
// by reference: a caller reads, and may clear, the same vector that record appends to.
std::vector<std::string> &mixer_message_log()
{
    static std::vector<std::string> log;
    return log;
}

namespace {

struct t_mixer_global {
    object ob;
};

struct t_mixer_gaincontrol {
    object ob;
    symbol *name;  // the name the control was made with, "" without one
    double gain;   // linear, 1 is unity
};

// The "peakvalue" attribute reaches both fields by offset, so peakcount must stay between 0 and
// kMaximumMeterChannels, the length of peaks.
struct t_mixer_audiometer {
    object ob;
    long peakcount;
    double peaks[kMaximumMeterChannels];  // in decibels, one per channel
};

vorlclass *s_global = nullptr, *s_gaincontrol = nullptr, *s_audiometer = nullptr;

// One method serves all three classes, because the class name in the line is taken from the object
// itself. "patcher" sent without arguments to the global mixer logs "mixer_global patcher"; each
// argument adds a space and its text.
void record(object *x, symbol *message, long argc, atom *argv)
{
    std::string line = std::string(object_classname(x)->name) + " " + message->name;
    for (long i = 0; i < argc; ++i)
        line += std::string(" ") + atom_string(argv + i);
    mixer_message_log().push_back(line);
}

void *global_new(symbol *, long, atom *) { return object_alloc(s_global); }

void *gaincontrol_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_mixer_gaincontrol *>(object_alloc(s_gaincontrol));
    if (!x)
        return nullptr;
    // The count is tested before the atom is read, so an empty argument list is never touched. A
    // first argument that is not a symbol counts as no name.
    x->name = argc > 0 && atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : _common_symbols->s_empty;
    x->gain = 1.0;
    return x;
}

void *audiometer_new(symbol *, long, atom *)
{
    auto *x = static_cast<t_mixer_audiometer *>(object_alloc(s_audiometer));
    if (!x)
        return nullptr;
    // Two channels are reported at first, so only the two entries filled here are in use.
    x->peakcount = 2;
    x->peaks[0] = kMadeUpPeaks[0];
    x->peaks[1] = kMadeUpPeaks[1];
    return x;
}

// The makers take a symbol, a count and atoms to match AT_VARARGS. No free method is given, since
// the structures own nothing that needs releasing.
vorlclass *make(const char *name, method maker, long size)
{
    vorlclass *c = class_new(name, maker, nullptr, size, nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(record), "patcher", AT_VARARGS, 0);
    return c;
}

}  // namespace
}  // namespace vorl::audiomidi

void mixer_standins_initclass()
{
    using namespace vorl::audiomidi;
    using vorl::as_method;
    // s_global is the first class made, so it marks the whole set as done, the mixer owner
    // included.
    if (s_global)
        return;
    s_global = make("mixer_global", as_method(global_new), sizeof(t_mixer_global));
    s_gaincontrol = make("mixer_gaincontrol", as_method(gaincontrol_new), sizeof(t_mixer_gaincontrol));
    class_addattr(s_gaincontrol, static_cast<object *>(attr_offset_new("gain", _common_symbols->s_float64, 0, nullptr,
                                                                        nullptr, offsetof(t_mixer_gaincontrol, gain))));
    // The name can be read like any attribute, but the flag bars users from setting it.
    class_addattr(s_gaincontrol, static_cast<object *>(attr_offset_new("name", _common_symbols->s_symbol,
                                                                        ATTR_NOSET_USER, nullptr, nullptr,
                                                                        offsetof(t_mixer_gaincontrol, name))));
    s_audiometer = make("mixer_audiometer", as_method(audiometer_new), sizeof(t_mixer_audiometer));
    // An array attribute needs two offsets, one for the count in use and one for the values,
    // besides the greatest length.
    class_addattr(s_audiometer,
                  static_cast<object *>(attr_offset_array_new(
                      "peakvalue", _common_symbols->s_float64, kMaximumMeterChannels, 0, nullptr, nullptr,
                      offsetof(t_mixer_audiometer, peakcount), offsetof(t_mixer_audiometer, peaks))));
    for (vorlclass *c : {s_global, s_gaincontrol, s_audiometer})
        class_register(_common_symbols->s_nobox, c);
    mixerpatcherowner_initclass();
}

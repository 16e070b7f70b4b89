// sfrecord_standin.cpp: "sfrecord~ <channels>", the stand-in file recorder. "samptype" chooses the sample
// type of the next file ("int16", "int24", "int32", "float32"), "open" names the file and makes it, a
// non-zero "int" starts recording into it and 0 stops and closes it. The engine hands it its channels'
// samples (sfrecord_perform), which an audio file object writes as a WAV file, as the engine's own
// recorder writes through one; the elapsed time in milliseconds leaves through the left outlet, where an
// engine would give it as a signal: here as a number after the pass that passes each further 10 ms,
// finer than any display of it needs. Every message is recorded.
#include "audiomidi/standins/sfrecord_standin.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "audiomidi/standins/audio_standins.h"
#include "audiomidi/soundfile/soundfile_class.h"
#include "audiomidi/standins/standin_log.h"
#include "kernel/base/method_cast.h"
#include "vorl/asyncfile.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/outlet.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/proxy.h"
#include "vorl/strutil.h"
#include "vorl/symbol.h"

namespace vorl::audiomidi {

namespace {

constexpr long kMaxChannels = 64;
constexpr double kReportMs = 10;

constexpr uint32_t kWave = 0x57415645;  // 'WAVE'

// What the object owns beyond its record: the audio file object writing the file, shared between the
// main thread (open, start, stop) and the audio thread (the passes), which is why it is held under a
// lock, and the interleaved samples of a pass, as the file object takes them.
struct Recording {
    std::mutex lock;
    object *soundfile = nullptr;
    bool writing = false;
    std::vector<float> interleaved;
    _asyncfile_params request{};
    int64_t frames = 0;
    double reported = 0;  // the elapsed time last sent, in ms
};

struct t_sfrecord {
    object ob;
    long channels;
    int64_t beginramp;  // ms of fade-in, kept for the engine
    int64_t endramp;    // ms of fade-out
    unsigned bits;      // of the next file
    std::atomic<int> on;
    Recording *recording;
    void *proxies[kMaxChannels - 1];
    outlet *elapsed;
};

vorlclass *s_class = nullptr;

unsigned bits_for(symbol *type)
{
    // WAV files hold 32-bit samples as floats only, so "int32" and "float32" both give 32-bit floats.
    if (type == gensym("int16"))
        return 16;
    if (type == gensym("int24"))
        return 24;
    if (type == gensym("int32") || type == gensym("float32"))
        return 32;
    return 0;
}

void record(t_sfrecord *x, const char *selector, long argc, atom *argv)
{
    standin_record(&x->ob, gensym(selector), argc, argv);
}

void sfrecord_samptype(t_sfrecord *x, symbol *type)
{
    atom a;
    atom_setsym(&a, type);
    record(x, "samptype", 1, &a);
    if (const unsigned bits = bits_for(type))
        x->bits = bits;
    else
        object_error(&x->ob, "samptype: unknown sample type %s", type->name);
}

void *word(long v) { return reinterpret_cast<void *>(static_cast<intptr_t>(v)); }

void sfrecord_open(t_sfrecord *x, symbol *path)
{
    atom a;
    atom_setsym(&a, path);
    record(x, "open", 1, &a);
    // The name may be given in the system's own form ("vol:/a/b") or natively.
    char native[VORL_PATH_CHARS] = "";
    if (path_nameconform(path->name, native, PATH_STYLE_NATIVE, PATH_TYPE_NATIVE) != 0)
        strncpy_zero(native, path->name, sizeof native);
    short folder = 0;
    char name[VORL_PATH_CHARS] = "";
    if (native[0] != '/' || path_frompotentialpathname(native, &folder, name) != 0) {
        object_error(&x->ob, "open: %s is not a full path", path->name);
        return;
    }
    Recording &r = *x->recording;
    std::lock_guard held(r.lock);
    x->on = 0;
    r.writing = false;
    r.frames = 0;
    r.reported = 0;
    object *sf = r.soundfile;
    // A file that does not exist yet opens no reader, but is named for writing.
    object_method(sf, gensym("open"), word(folder), name, word(0), word(0));
    object_method(sf, gensym("format"), word(static_cast<long>(kWave)));
    if (method set_rate = zgetfn(sf, gensym("sr")))
        as_fn<void (*)(object *, double)>(set_rate)(sf, kStandinSampleRate);
    if (object_method(sf, gensym("preparetowrite"), word(x->channels), word(static_cast<long>(x->bits)), word(0))) {
        object_error(&x->ob, "open: can't write %s", path->name);
        return;
    }
    r.writing = true;
}

void sfrecord_int(t_sfrecord *x, int64_t n)
{
    atom a;
    atom_setlong(&a, n);
    record(x, "int", 1, &a);
    Recording &r = *x->recording;
    std::lock_guard held(r.lock);
    if (n && !r.writing) {
        object_error(&x->ob, "no file open");
        return;
    }
    x->on = n != 0;
    if (!n && std::exchange(r.writing, false))
        object_method(r.soundfile, gensym("finishwriting"));  // completes the file's header
}

void sfrecord_anything(t_sfrecord *x, symbol *s, long argc, atom *argv) { standin_record(&x->ob, s, argc, argv); }

void *sfrecord_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_sfrecord *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    const long leading = static_cast<long>(attr_args_offset(static_cast<short>(argc), argv));
    const int64_t asked = leading > 0 ? atom_getlong(argv) : 1;
    x->channels = static_cast<long>(std::clamp<int64_t>(asked, 1, kMaxChannels));
    x->bits = 16;
    x->recording = new Recording;
    jsoundfile_initclass();
    x->recording->soundfile = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("jsoundfile")));
    for (long n = x->channels - 1; n > 0; --n)
        x->proxies[n - 1] = proxy_new(x, n, nullptr);
    x->elapsed = outlet_new(x, nullptr);  // numbers, where an engine would give a signal
    attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}

void sfrecord_free(t_sfrecord *x)
{
    for (long n = 1; n < x->channels; ++n)
        proxy_delete(x->proxies[n - 1]);
    object_free(x->recording->soundfile);
    delete x->recording;
    standin_forget(&x->ob);
}

vorlclass *make_class()
{
    vorlclass *c = class_new("sfrecord~", as_method(sfrecord_new), as_method(sfrecord_free), sizeof(t_sfrecord),
                             nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(sfrecord_samptype), "samptype", AT_SYMBOL, 0);
    class_addmethod(c, as_method(sfrecord_open), "open", AT_SYMBOL, 0);
    class_addmethod(c, as_method(sfrecord_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(sfrecord_anything), "anything", AT_VARARGS, 0);
    auto add_long = [c](const char *name, long offset) {
        class_addattr(c, static_cast<object *>(
                             attr_offset_new(name, _common_symbols->s_long, 0, nullptr, nullptr, offset)));
    };
    add_long("beginramp", offsetof(t_sfrecord, beginramp));
    add_long("endramp", offsetof(t_sfrecord, endramp));
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void sfrecord_perform(object *recorder, const float *const *channels, int frames)
{
    auto *x = reinterpret_cast<t_sfrecord *>(recorder);
    if (!x->on)
        return;
    double ms = 0;
    {
        Recording &r = *x->recording;
        std::lock_guard held(r.lock);
        if (!r.writing)
            return;
        const auto count = static_cast<size_t>(x->channels);
        r.interleaved.resize(static_cast<size_t>(frames) * count);
        for (size_t c = 0; c < count; ++c)
            for (size_t i = 0; i < static_cast<size_t>(frames); ++i)
                r.interleaved[i * count + c] = channels[c][i];
        r.request.buffer = r.interleaved.data();
        r.request.requestcount = static_cast<int64_t>(r.interleaved.size());
        r.request.userdata2 = reinterpret_cast<void *>(static_cast<intptr_t>(count));
        object_method(r.soundfile, gensym("writecallback"), &r.request);
        r.frames += frames;
        ms = static_cast<double>(r.frames) * 1000.0 / kStandinSampleRate;
        if (ms - r.reported < kReportMs)
            return;
        r.reported = ms;
    }
    outlet_float(x->elapsed, ms);
}

}  // namespace vorl::audiomidi

void sfrecord_initclass()
{
    static vorlclass *const made = vorl::audiomidi::make_class();
    vorl::audiomidi::s_class = made;
}

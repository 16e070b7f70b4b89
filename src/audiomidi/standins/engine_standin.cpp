// engine_standin.cpp: the audio engine's global object "dsp" and the output objects "dac~" and
// "adoutput~" of the stand-in engine. "dsp" holds the switch "attr_dspstate" (0 until "start" turns audio
// on: the preferred device then runs, rendering silence, until "stop"), answers its sample rate and records
// the notices the audio objects send it ("sr" and "iovs" through its record of every message); it is also
// the mixer engine the patchers' mixer owners are made for. "dac~" records what it is told and asks its
// patcher for a mixer owner, whose audio switch then drives the engine; "adoutput~" gives the
// application's output as two signal outlets. None of them makes sound.
#include "audiomidi/standins/audio_standins.h"

#include <cstddef>

#include "audiomidi/standins/engine_audio.h"
#include "audiomidi/standins/standin_log.h"
#include "audiomidi/standins/sfrecord_standin.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/inlet.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/proxy.h"
#include "vorl/symbol.h"

namespace vorl::audiomidi {

namespace {

struct t_dsp {
    object ob;
    int64_t dspstate;  // "attr_dspstate": non-zero while audio runs
    object *device;    // the running "jaudiowrapper", owned; null while audio is off
};

constexpr long kOutputChannels = 2;

struct t_dac {
    object ob;
    void *proxies[kOutputChannels - 1];
};

struct t_adoutput {
    object ob;
    outlet *outs[kOutputChannels];
};

vorlclass *s_dsp = nullptr, *s_dac = nullptr, *s_adoutput = nullptr;

void record_anything(object *x, symbol *s, long argc, atom *argv) { standin_record(x, s, argc, argv); }
void record_int(object *x, int64_t n)
{
    atom a;
    atom_setlong(&a, n);
    standin_record(x, gensym("int"), 1, &a);
}
void standin_free(object *x) { standin_forget(x); }
void dsp_stop(t_dsp *x);

void *stop_at_quit(void *x)
{
    dsp_stop(static_cast<t_dsp *>(x));
    return nullptr;
}

void dsp_start(t_dsp *x)
{
    if (x->device)
        return;
    // The device goes before the device types do at quit: installed after them, this task runs first.
    static const bool stops_at_quit = (quittask_install(stop_at_quit, x), true);
    (void)stops_at_quit;
    x->device = engine_audio_start(&x->ob);
    if (!x->device) {
        object_error(&x->ob, "no audio output device");
        return;
    }
    object_attr_setlong(&x->ob, gensym("attr_dspstate"), 1);
}

void dsp_stop(t_dsp *x)
{
    if (!x->device)
        return;
    engine_audio_stop(x->device);
    x->device = nullptr;
    object_attr_setlong(&x->ob, gensym("attr_dspstate"), 0);
}

void dsp_free(t_dsp *x)
{
    engine_audio_stop(x->device);
    standin_forget(&x->ob);
}

void record_abouttostart(object *x) { standin_record(x, gensym("notifyabouttostart"), 0, nullptr); }
void record_stopped(object *x) { standin_record(x, gensym("notifystopped"), 0, nullptr); }

void dsp_getsr(t_dsp *, double *rate) { *rate = kStandinSampleRate; }
// No threads of its own: the scheduler's pool decides.
void *dsp_audiothreadcount(t_dsp *) { return nullptr; }

void *dac_new(symbol *, long, atom *)
{
    auto *x = static_cast<t_dac *>(object_alloc(s_dac));
    for (long n = kOutputChannels - 1; n > 0; --n)
        x->proxies[n - 1] = proxy_new(x, n, nullptr);
    // Audio reaches the patcher's output through its mixer owner, which its audio switch drives.
    if (auto *patcher = static_cast<object *>(_common_symbols->s_pound_P->thing))
        object_method(patcher, gensym("makemixerpatcherowner"));
    return x;
}

void dac_free(t_dac *x)
{
    for (void *proxy : x->proxies)
        proxy_delete(proxy);
    standin_forget(&x->ob);
}

void *adoutput_new(symbol *, long, atom *)
{
    auto *x = static_cast<t_adoutput *>(object_alloc(s_adoutput));
    for (long n = kOutputChannels - 1; n >= 0; --n)
        x->outs[n] = outlet_new(x, "signal");
    return x;
}

// A box class that records every message it is sent.
vorlclass *recording_class(const char *name, method newfn, method freefn, long size)
{
    vorlclass *c = class_new(name, newfn, freefn, size, nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(record_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(record_anything), "anything", AT_VARARGS, 0);
    return c;
}

void make_classes()
{
    s_dac = recording_class("dac~", as_method(dac_new), as_method(dac_free), sizeof(t_dac));
    class_register(_common_symbols->s_box, s_dac);
    s_adoutput = recording_class("adoutput~", as_method(adoutput_new), as_method(standin_free), sizeof(t_adoutput));
    class_register(_common_symbols->s_box, s_adoutput);

    s_dsp = recording_class("dsp", nullptr, as_method(dsp_free), sizeof(t_dsp));
    class_addmethod(s_dsp, as_method(dsp_getsr), "getsr", AT_DIRECT, 0);
    class_addmethod(s_dsp, as_method(dsp_audiothreadcount), "audiothreadcount", AT_DIRECT, 0);
    class_addmethod(s_dsp, as_method(dsp_start), "start", 0);
    class_addmethod(s_dsp, as_method(dsp_stop), "stop", 0);
    class_addmethod(s_dsp, as_method(record_abouttostart), "notifyabouttostart", 0);
    class_addmethod(s_dsp, as_method(record_stopped), "notifystopped", 0);
    class_addattr(s_dsp, static_cast<object *>(attr_offset_new("attr_dspstate", _common_symbols->s_long, 0, nullptr,
                                                               nullptr, offsetof(t_dsp, dspstate))));
    class_register(_common_symbols->s_nobox, s_dsp);
    gensym("dsp")->thing = object_alloc(s_dsp);
    gensym("##mixerengineinstance##")->thing = gensym("dsp")->thing;
}

}  // namespace

}  // namespace vorl::audiomidi

void audiostandins_initclass()
{
    static const bool made = [] {
        vorl::audiomidi::make_classes();
        sfrecord_initclass();
        return true;
    }();
    (void)made;
}

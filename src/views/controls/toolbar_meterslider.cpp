// toolbar_meterslider.cpp: the output level slider's class: its mixer objects, the gain law and the
// gain notifications.
#include "views/controls/toolbar_meterslider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "views/controls/toolbar_audio.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Builds and holds the audio objects behind the slider and converts between slider positions,
// gains and decibels. The component runs meterslider_setupmixer when it is enabled, and a gain
// change heard from the gain control runs it again, so an object that could not be made earlier
// gets another try. Gain travels both ways: a press writes the gain control's attribute, and a
// change of that attribute moves the slider. The class has to be registered before a control is
// made, since construction uses the pointer kept here.
vorlclass *s_class = nullptr;

void sendpatcher(object *to, std::initializer_list<symbol *> names)
{
    std::vector<atom> args(names.size());
    size_t i = 0;
    for (symbol *s : names)
        atom_setsym(&args[i++], s);
    object_method_typed(to, gensym("patcher"), static_cast<long>(args.size()), args.data(), nullptr);
}

void *meterslider_new(PatcherToolbarItemComponent *item, t_jcontrol *control)
{
    auto *x = static_cast<t_toolbarmeterslider *>(toolbarcontrol_new(s_class, item, control));
    if (!x)
        return nullptr;
    // The free method and meterslider_setupmixer take null to mean "not made yet", so all four are
    // cleared before either can run.
    x->owner = x->mixer = x->gaincontrol = x->levelmeter = nullptr;
    return x;
}

void meterslider_free(t_toolbarmeterslider *x)
{
    // The control listens to the gain control, so it detaches before freeing it. The mixer owner
    // belongs to the patcher and is left alone.
    if (x->gaincontrol) {
        object_detach_byptr(&x->head.ob, x->gaincontrol);
        object_free(x->gaincontrol);
    }
    if (x->levelmeter)
        object_free(x->levelmeter);
    if (x->mixer)
        object_free(x->mixer);
}

void meterslider_createcomponent(t_toolbarmeterslider *x, juce::Component **out)
{
    auto *made = new ToolbarMeterSliderComponent(x->head.item, x, x->head.control);
    toolbarcontrol_setcomponent(&x->head, made, out);
    // Run once by hand so that a control that starts out enabled makes its mixer objects, takes
    // over the current gain and starts its timer.
    made->enablementChanged();
}

void meterslider_notify(t_toolbarmeterslider *x, symbol *, symbol *message, object *sender, void *data)
{
    static symbol *const gain = gensym("gain");
    // Only a changed "gain" of this control's own gain control passes.
    if (message != _common_symbols->s_attr_modified || !sender || sender != x->gaincontrol || !data ||
        object_method(data, _common_symbols->s_getname) != gain)
        return;
    meterslider_setupmixer(x);
    const double value = x->gaincontrol ? object_attr_getfloat(x->gaincontrol, gain) : 0;
    if (auto *slider = dynamic_cast<ToolbarControlComponent *>(x->head.component))
        slider->setValue(meterslider_positionforgain(value));
}

}  // namespace

double meterslider_gainforposition(int position) { return std::pow(position / 100.0, kGainMidiPower); }

int meterslider_positionforgain(double gain)
{
    // Zero and negative gains give 0, which also keeps them out of the fractional power. A gain of
    // 0.5 gives 0.866 * 100, so 86.
    return gain > 0 ? static_cast<int>(std::pow(gain, 1.0 / kGainMidiPower) * 100) : 0;
}

int meterslider_levelfordecibels(double decibels)
{
    // Decibels become a linear gain, then a slider position: 0 dB gives 100, -40 dB gives 38, and
    // +1 dB gives 102.4 + 4, so 106.
    const double level = std::pow(std::pow(10.0, decibels * 0.05), 1.0 / kGainMidiPower) * 100 + (decibels > 0 ? 4 : 0);
    if (level <= 0)
        return 0;
    if (level >= 127)
        return 127;
    return static_cast<int>(level);
}

void meterslider_setupmixer(t_toolbarmeterslider *x)
{
    static symbol *const nobox = _common_symbols->s_nobox, *const audiooutput = gensym("audiooutput"),
                         *const output = gensym("Output");
    if (!x->owner)
        x->owner = toolbaraudio_findmixerowner(x->head.item);
    symbol *unique = x->owner ? object_attr_getsym(x->owner, gensym("uniquename")) : nullptr;
    if (!unique)
        unique = _common_symbols->s_empty;
    if (x->owner && !x->mixer)
        x->mixer = object_new_typed(nobox, gensym("mixer_global"), 0, nullptr);
    if (!x->mixer)
        return;
    // The mixer is told the gain control's name, so both must use the same string: an owner named
    // "u1" gives "u1.OutputGain".
    if (!x->gaincontrol) {
        char name[512];
        std::snprintf(name, sizeof name, "%s.OutputGain", unique->name);
        atom a;
        atom_setsym(&a, gensym(name));
        if ((x->gaincontrol = object_new_typed(nobox, gensym("mixer_gaincontrol"), 1, &a))) {
            sendpatcher(x->mixer, {unique, audiooutput, output, gensym("gaincontrol"), gensym(name)});
            object_attach_byptr_register(&x->head.ob, x->gaincontrol, nobox);
        }
    }
    if (!x->levelmeter && (x->levelmeter = object_new_typed(nobox, gensym("mixer_audiometer"), 0, nullptr)))
        sendpatcher(x->levelmeter, {unique, audiooutput, output});
}

}  // namespace vorl::views

void toolbarmeterslider_initclass()
{
    using namespace vorl::views;
    using vorl::as_method;
    if (!s_class)
        s_class = toolbarcontrol_register("toolbarmeterslider", as_method(meterslider_new), as_method(meterslider_free),
                                          sizeof(t_toolbarmeterslider),
                                          {{as_method(meterslider_createcomponent), "createcomponent"},
                                           {as_method(meterslider_notify), "notify"}});
}

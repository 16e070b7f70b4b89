// toolbar_cpumeter.cpp: the CPU meter's class (its worlds, its tick, its mode) and component.
#include "views/controls/toolbar_cpumeter.h"

#include <cstdio>
#include <cstring>

#include "graphics/fonts/jfont.h"
#include "kernel/base/method_cast.h"
#include "prefs/translation/translation.h"
#include "views/controls/toolbar_audio.h"
#include "views/glue/ui_event_scope.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Shows either the audio engine's load or a video world's frame rate, and keeps track of the
// worlds in the patcher. The record holds the state: mode and world choose the display, and the
// component reads both at each paint. "createcomponent" attaches to the view, searches for worlds
// and starts the clock; afterwards notifications keep the list current and clicks move through it.
// The clock sets a qelem, which repaints the component if one still exists.
constexpr long kTickMs = 1000;

vorlclass *s_class = nullptr;

bool is_world(object *o)
{
    static symbol *const world = gensym("plq.world"), *const pworld = gensym("plq.pworld");
    symbol *name = o ? object_classname(o) : nullptr;
    return name == world || name == pworld;
}

object *first_world(t_toolbarcpumeter *x) { return static_cast<object *>(linklist_getindex(x->worlds, 0)); }

// Mode and world are set together here, so a null world always means the CPU display and any other
// world the frame rate.
void show_world(t_toolbarcpumeter *x, object *world)
{
    x->world = world;
    x->mode = world ? 1 : 0;
}

// Appends the top-level worlds of the view's patcher not yet listed: whether any was.
bool look_for_worlds(t_toolbarcpumeter *x)
{
    static symbol *const box = gensym("box");
    object *patcher = x->view ? patcherview_get_patcher(x->view) : nullptr;
    bool added = false;
    // Only the boxes of this patcher are walked, not those of patchers nested in it. Objects
    // already listed are skipped, so repeated searches neither list nor attach to a world twice;
    // new ones go to the end, which sets the order in which clicks visit them.
    for (object *b = patcher ? jpatcher_get_firstobject(patcher) : nullptr; b;
         b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b))) {
        object *o = jbox_getobject(reinterpret_cast<t_jbox *>(b));
        if (!is_world(o) || linklist_objptr2index(x->worlds, o) >= 0)
            continue;
        linklist_append(x->worlds, o);
        object_attach_byptr_register(&x->head.ob, o, box);
        added = true;
    }
    return added;
}

void cpumeter_tick(t_toolbarcpumeter *x)
{
    qelem_set(x->repaint);
    // A clock fires once for each delay, so the tick has to arm it again to keep going.
    clock_delay(x->tick, kTickMs);
}

void *cpumeter_new(PatcherToolbarItemComponent *item, t_jcontrol *control)
{
    auto *x = static_cast<t_toolbarcpumeter *>(toolbarcontrol_new(s_class, item, control));
    if (!x)
        return nullptr;
    x->tick = clock_new(x, as_method(cpumeter_tick));
    // The component can be gone by the time the qelem runs; its destructor clears the pointer
    // tested here.
    x->repaint = qelem_new(x, as_method(+[](t_toolbarcpumeter *self) {
        if (self->head.component)
            self->head.component->repaint();
    }));
    x->mode = 0;
    x->worlds = linklist_new();
    x->world = nullptr;
    x->view = nullptr;
    return x;
}

void cpumeter_free(t_toolbarcpumeter *x)
{
    if (x->view)
        object_detach_byptr(&x->head.ob, x->view);
    // The list is needed to find the worlds to detach from, so it is dropped only afterwards.
    // Chucking it leaves the worlds themselves alone. The clock goes before the qelem because its
    // tick sets the qelem.
    for (long i = 0, n = linklist_getsize(x->worlds); i < n; ++i)
        object_detach_byptr(&x->head.ob, static_cast<object *>(linklist_getindex(x->worlds, i)));
    linklist_chuck(x->worlds);
    clock_free(x->tick);
    qelem_free(x->repaint);
}

void cpumeter_createcomponent(t_toolbarcpumeter *x, juce::Component **out)
{
    toolbarcontrol_setcomponent(&x->head, new ToolbarCPUMeterComponent(x->head.item, x, x->head.control), out);
    // The view is attached to only while none is held, so a second "createcomponent" does not
    // attach again.
    if (!x->view && (x->view = toolbaraudio_view(x->head.item)))
        object_attach_byptr_register(&x->head.ob, x->view, _common_symbols->s_nobox);
    if (look_for_worlds(x))
        show_world(x, first_world(x));
    // The zero delay brings the first refresh at once and starts the chain that cpumeter_tick
    // keeps going.
    clock_delay(x->tick, 0);
}

// Handles the freeing of the view or a world, and the end of an edit in the view. After an edit
// the search is the first operand of its condition, so new worlds join the click cycle even when
// the display stays as it is.
void cpumeter_notify(t_toolbarcpumeter *x, symbol *, symbol *message, object *sender, void *)
{
    static symbol *const endtransaction = gensym("endtransaction");
    if (message == _common_symbols->s_free) {
        if (sender && sender == x->view) {
            // With the view cleared, later searches find no patcher and cpumeter_free does not
            // detach from it again.
            object_detach_byptr(&x->head.ob, x->view);
            x->view = nullptr;
        } else if (linklist_objptr2index(x->worlds, sender) >= 0) {
            // The world is already being freed, so it is only taken off the list. If it was the
            // one shown, the display moves to the first world left; otherwise it stays.
            linklist_chuckobject(x->worlds, sender);
            if (sender == x->world)
                show_world(x, first_world(x));
            if (x->head.component)
                x->head.component->repaint();
        }
    } else if (message == endtransaction && sender == x->view) {
        // A patcher with audio stays on the CPU display until the user switches.
        if (look_for_worlds(x) && x->mode == 0 && !patcherview_getmixerpatcherowner(x->view)) {
            show_world(x, first_world(x));
            if (x->head.component)
                x->head.component->repaint();
        }
    }
}

void cpumeter_mousedown(t_toolbarcpumeter *x)
{
    const long n = linklist_getsize(x->worlds);
    if (x->mode == 1) {
        const long at = x->world ? linklist_objptr2index(x->worlds, x->world) : -1;
        // After the last world, or when the current one is not listed, the null world returns to
        // the CPU load. With two worlds, clicks go from CPU to index 0, to index 1 and back to
        // CPU.
        show_world(x, at < 0 || at == n - 1 ? nullptr : static_cast<object *>(linklist_getindex(x->worlds, at + 1)));
    } else if (n > 0) {
        show_world(x, first_world(x));
    }
}

object *cpumeter_getcurrentworld(t_toolbarcpumeter *x) { return x->world; }

// A translated format is taken only when it still has exactly one "%s" and no other conversion.
const char *fps_meter_format()
{
    static constexpr char kFormat[] = "%s FPS Meter";
    const char *translated = str_tr(kFormat);
    const char *conversion = translated ? std::strchr(translated, '%') : nullptr;
    // The text is used as a printf format with a single string argument, so a further conversion
    // would read an argument that was never passed. Even "%%" is refused, and the English text is
    // used instead.
    if (!conversion || conversion[1] != 's' || std::strchr(conversion + 2, '%'))
        return kFormat;
    return translated;
}

void cpumeter_getcaptioninfo(t_toolbarcpumeter *x, const char **out)
{
    // The buffer is static because the caller gets a pointer to it. All meters share it, so the
    // next caption request overwrites the text.
    static char text[256];
    static symbol *const name = gensym("name");
    if (x->mode == 1) {
        symbol *world = x->world ? object_attr_getsym(x->world, name) : nullptr;
        std::snprintf(text, sizeof text, fps_meter_format(),
                      world && world->name[0] ? world->name : "plq.world");
    } else {
        std::snprintf(text, sizeof text, "%s", str_tr("Audio CPU Meter"));
    }
    *out = text;
}

}  // namespace

ToolbarCPUMeterComponent::ToolbarCPUMeterComponent(PatcherToolbarItemComponent *hostingItem,
                                                   t_toolbarcpumeter *controlObject, t_jcontrol *definition)
    : ToolbarControlComponent(hostingItem, &controlObject->head.ob, definition), control(controlObject)
{
}

ToolbarCPUMeterComponent::~ToolbarCPUMeterComponent()
{
    // The tick's repaint may still be pending: it must not reach a component that is gone.
    if (control->head.component == this)
        control->head.component = nullptr;
}

juce::String ToolbarCPUMeterComponent::framesText(double fps)
{
    // Adding a half before truncating rounds to the nearest: 99.4 gives "99 fps", while 99.5 gives
    // "100" without the suffix.
    const int rounded = static_cast<int>(fps + 0.5);
    return rounded < 100 ? juce::String(rounded) + " fps" : juce::String(rounded);
}

void ToolbarCPUMeterComponent::mouseDown(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    if (isPopupClick(e) || e.mods.isAltDown())
        return;
    // The control object changes its mode first, so the repaint and the item's update that follow
    // find the new state.
    object_method(getOwner(), gensym("mousedown"));
    repaint();
    if (getItem())
        getItem()->dialValueChanged();
}

void ToolbarCPUMeterComponent::paint(juce::Graphics &g)
{
    UiEventScope scope(UiEventKind::paint);
    juce::Colour on, off;
    getEnabledColors(on, off);
    juce::String text;
    juce::Colour colour = off;
    if (control->mode == 1) {
        if (!control->world)
            return;
        text = framesText(object_attr_getfloat(control->world, gensym("running_fps")));
    } else {
        // The audio engine is found through the symbol "dsp"; while nothing is bound there, the
        // meter stays blank.
        auto *engine = static_cast<object *>(gensym("dsp")->thing);
        if (!engine)
            return;
        // The load is truncated, not rounded: 12.9 shows as "12%". While audio is off the number
        // is still drawn, in the disabled colour.
        text = juce::String(static_cast<int>(object_attr_getfloat(engine, gensym("attr_cpu")))) + "%";
        if (!object_attr_getlong(engine, gensym("attr_dspstate")))
            colour = getDisabledColor();
    }
    g.setFont(graphics::make_font(systemfontname(), false, false, kFontSize));
    g.setColour(colour);
    g.drawText(text, getLocalBounds(), juce::Justification::centred, true);
}

}  // namespace vorl::views

void toolbarcpumeter_initclass()
{
    using namespace vorl::views;
    using vorl::as_method;
    if (s_class)
        return;
    s_class = toolbarcontrol_register("toolbarcpumeter", as_method(cpumeter_new), as_method(cpumeter_free),
                                      sizeof(t_toolbarcpumeter),
                                      {{as_method(cpumeter_createcomponent), "createcomponent"},
                                       {as_method(cpumeter_notify), "notify"},
                                       {as_method(cpumeter_getcaptioninfo), "getcaptioninfo"},
                                       {as_method(cpumeter_getcurrentworld), "getcurrentworld"},
                                       {as_method(cpumeter_mousedown), "mousedown"}});
    // The attribute maps straight onto the record's char, with no getter or setter in between.
    class_addattr(s_class, static_cast<object *>(attr_offset_new("mode", _common_symbols->s_char, 0, nullptr, nullptr,
                                                                  offsetof(t_toolbarcpumeter, mode))));
}

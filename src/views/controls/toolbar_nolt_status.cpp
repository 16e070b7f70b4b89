// toolbar_nolt_status.cpp: the export status and its control class. While the export patcher compiles,
// a clock advances the spin phase every 500 ms and a qelem turns the icon on the main thread.
#include "views/controls/toolbar_nolt_status.h"

#include <atomic>
#include <cstdint>

#include "graphics/fonts/jfont.h"
#include "graphics/svg/jsvg.h"
#include "kernel/base/method_cast.h"
#include "patcher/services/noltpatcher.h"
#include "views/controls/toolbar_control.h"
#include "views/glue/ui_event_scope.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "vorl/attribute.h"
#include "vorl/clock.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Shows an export patcher's compile status and text, and spins an icon while it compiles. The
// control object listens to the view and to the export patcher; a change of the compile status
// starts or stops the clock and sets the qelem. The qelem's turn hands the angle to the component,
// whose repaint then asks the control for the status and the text again, so the component stores
// neither. The phase is the one field shared between threads and goes through an atomic reference.
ToolbarNoltStatusComponent::ToolbarNoltStatusComponent(PatcherToolbarItemComponent *hostingItem,
                                                       object *controlObject, t_jcontrol *definition)
    : ToolbarControlComponent(hostingItem, controlObject, definition),
      working(loadIcon("nolt_status_working.svg")),
      warning(loadIcon("nolt_status_warning.svg")),
      failed(loadIcon("nolt_status_error.svg"))
{
}

void ToolbarNoltStatusComponent::setAngle(double radians)
{
    angle = radians;
    repaint();
}

const juce::Drawable *ToolbarNoltStatusComponent::iconFor(long status) const
{
    switch (status) {
    case kCompiling:
        return working.get();
    case kWarnings:
        return warning.get();
    case kFailed:
        return failed.get();
    default:
        return nullptr;
    }
}

juce::Rectangle<float> ToolbarNoltStatusComponent::iconBox(long status) const
{
    // Both sizes share the centre x of 9.5: the working icon spans 3.5 to 15.5 and the others 2 to
    // 17, clear of the text that starts at 25.
    const float side = status == kCompiling ? 12.0f : 15.0f;
    return juce::Rectangle<float>(side, side).withCentre({9.5f, static_cast<float>(getHeight()) * 0.5f});
}

void ToolbarNoltStatusComponent::mouseDown(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    if (e.mods.isAltDown())
        return;
    if (getOwner())
        object_method(getOwner(), gensym("onclick"));
    repaint();
}

void ToolbarNoltStatusComponent::paint(juce::Graphics &g)
{
    UiEventScope scope(UiEventKind::paint);
    object *control = getOwner();
    // The method's result comes back as a pointer, so the number is taken out through an integer
    // of pointer size. Without a control the status is 0, which has no icon.
    const auto status = control ? reinterpret_cast<intptr_t>(object_method(control, gensym("getstatus"))) : 0;
    auto *desc = control ? static_cast<symbol *>(object_method(control, gensym("getdesc"))) : nullptr;
    if (const juce::Drawable *icon = iconFor(static_cast<long>(status))) {
        // Declared outside the branch below because the icon pointer may refer to this copy until
        // the drawing is done.
        std::unique_ptr<juce::Drawable> recoloured;
        if (!isWindowActive()) {
            DrawableRemapper remapper(icon);
            remapper.setSingleMapColor(getDisabledColor());
            recoloured = remapper.createRemappedCopy();
            icon = recoloured.get();
        }
        const juce::Rectangle<float> box = iconBox(static_cast<long>(status));
        // Confines the rotation to the icon; otherwise the text drawn after it would turn as well.
        juce::Graphics::ScopedSaveState saved(g);
        if (status == kCompiling)
            g.addTransform(juce::AffineTransform::rotation(static_cast<float>(angle), box.getCentreX(),
                                                           box.getCentreY()));
        icon->drawWithin(g, box, juce::RectanglePlacement::centred, 1.0f);
    }
    if (desc && desc->name[0]) {
        juce::Colour on, off;
        getEnabledColors(on, off);
        g.setColour(off);
        g.setFont(graphics::make_font("Lato", false, false, 11));
        g.drawText(juce::String::fromUTF8(desc->name), 25, 0, getWidth() - 25, getHeight(),
                   juce::Justification::left, true);
    }
}

}  // namespace vorl::views

namespace {

using vorl::views::PatcherToolbarItemComponent;
using vorl::views::ToolbarNoltStatusComponent;

struct t_toolbarnoltstatus {
    t_toolbarcontrol family;
    object *view;     // the item's view when made; attached to
    object *nolt;     // the export patcher owning it; attached to
    qelem *repaint;
    vorlclock *spin;
    int32_t phase;    // 0 to 3: quarters turned; the clock (on the timer thread) and the qelem share it
};

vorlclass *s_status_class = nullptr;

// Code that may run while the clock is live has to use this rather than the plain field, since
// mixing both kinds of access would be a data race. The plain store at construction comes before
// the clock exists.
std::atomic_ref<int32_t> phase_of(t_toolbarnoltstatus *x) { return std::atomic_ref<int32_t>(x->phase); }

symbol *sym_compilestatus()
{
    static symbol *const s = gensym("compilestatus");
    return s;
}

long compile_status(t_toolbarnoltstatus *x)
{
    // No patcher reads as 0, so neither an icon nor a spin results.
    return x->nolt ? object_attr_getlong(x->nolt, sym_compilestatus()) : 0;
}

void bind(t_toolbarnoltstatus *x, object *nolt)
{
    // Binding the same patcher again changes nothing, which avoids a second attachment. Null only
    // detaches, as the free method needs.
    if (nolt == x->nolt)
        return;
    if (x->nolt)
        object_detach_byptr(&x->family.ob, x->nolt);
    x->nolt = nolt;
    if (nolt)
        object_attach_byptr_register(&x->family.ob, nolt, _common_symbols->s_nobox);
}

void bind_view_owner(t_toolbarnoltstatus *x, object *view)
{
    // A view without an export patcher leaves the present binding as it is.
    if (object *owner = vorl::patcher::noltpatcher_owning(view))
        bind(x, owner);
}

// The phase moves before the qelem is set: a turn already queued may run at any moment after the set,
// and must find the new phase, or the quarter it stands for would show only a tick later.
void toolbarnoltstatus_tick(t_toolbarnoltstatus *x)
{
    // The clock rearms itself only while the patcher still reports compiling, so a tick that finds
    // another status is the last one.
    if (compile_status(x) == ToolbarNoltStatusComponent::kCompiling) {
        clock_delay(x->spin, 500);
        phase_of(x).store((phase_of(x).load() + 1) % 4);
    }
    // Set on the last tick too, so that the icon of the ended status gets painted.
    qelem_set(x->repaint);
}

void toolbarnoltstatus_turn(t_toolbarnoltstatus *x)
{
    // There may be no component yet. Phases 0 to 3 give 0, 90, 180 and 270 degrees; setting even
    // an unchanged angle repaints, which is how a new status or text reaches the screen.
    if (auto *component = static_cast<ToolbarNoltStatusComponent *>(x->family.component))
        component->setAngle(phase_of(x).load() * juce::MathConstants<double>::halfPi);
}

void *toolbarnoltstatus_new(PatcherToolbarItemComponent *item, t_jcontrol *control)
{
    auto *x = static_cast<t_toolbarnoltstatus *>(vorl::views::toolbarcontrol_new(s_status_class, item, control));
    if (!x)
        return nullptr;
    x->nolt = nullptr;
    x->phase = 0;
    // The qelem and the clock are made before the control attaches to anything, because a
    // notification may use both.
    x->repaint = qelem_new(x, vorl::as_method(toolbarnoltstatus_turn));
    x->spin = clock_new(x, vorl::as_method(toolbarnoltstatus_tick));
    x->view = item ? item->getActivePatcherview() : nullptr;
    if (x->view)
        object_attach_byptr_register(&x->family.ob, x->view, _common_symbols->s_nobox);
    bind_view_owner(x, x->view);
    return x;
}

void toolbarnoltstatus_free(t_toolbarnoltstatus *x)
{
    if (x->view)
        object_detach_byptr(&x->family.ob, x->view);
    bind(x, nullptr);
    // The clock goes first: its tick sets the qelem, which must still exist then.
    clock_free(x->spin);
    qelem_free(x->repaint);
}

void toolbarnoltstatus_createcomponent(t_toolbarnoltstatus *x, juce::Component **out)
{
    vorl::views::toolbarcontrol_setcomponent(
        &x->family, new ToolbarNoltStatusComponent(x->family.item, &x->family.ob, x->family.control), out);
}

void toolbarnoltstatus_notify(t_toolbarnoltstatus *x, symbol *, symbol *message, object *sender, void *data)
{
    static symbol *const patcherview = gensym("patcherview"), *const error = gensym("error");
    if (message == _common_symbols->s_free && sender) {
        // What goes is forgotten, never detached from afterwards.
        if (sender == x->nolt) {
            x->nolt = nullptr;
            // Without a patcher there is nothing left to spin for.
            clock_unset(x->spin);
        }
        if (sender == x->view)
            x->view = nullptr;
        return;
    }
    if (message != _common_symbols->s_attr_modified || !data || !sender)
        return;
    auto *name = static_cast<symbol *>(object_method(data, _common_symbols->s_getname));
    // The view got another owner, so the export patcher is looked up afresh.
    if ((sender == x->view || object_classname(sender) == patcherview) && name == _common_symbols->s_owner) {
        bind_view_owner(x, sender);
    } else if (sender == x->nolt && (name == sym_compilestatus() || name == error)) {
        // Compiling starts from phase 0 with a tick at once, which already moves the icon to the
        // first quarter; later ticks follow every 500 ms. Any other status stops the clock.
        if (name == sym_compilestatus() && compile_status(x) == ToolbarNoltStatusComponent::kCompiling) {
            phase_of(x).store(0);
            clock_delay(x->spin, 0);
        } else if (name == sym_compilestatus()) {
            clock_unset(x->spin);
        }
        // A changed error repaints too, though it leaves the clock alone.
        qelem_set(x->repaint);
    }
}

intptr_t toolbarnoltstatus_getstatus(t_toolbarnoltstatus *x) { return compile_status(x); }

symbol *toolbarnoltstatus_getdesc(t_toolbarnoltstatus *x)
{
    static symbol *const statusdesc = gensym("statusdesc");
    symbol *desc = x->nolt ? object_attr_getsym(x->nolt, statusdesc) : nullptr;
    // Callers get a symbol in every case, never null.
    return desc ? desc : _common_symbols->s_empty;
}

void toolbarnoltstatus_onclick(t_toolbarnoltstatus *x)
{
    if (x->nolt)
        object_method(x->nolt, gensym("noltstatus"));
}

}  // namespace

void toolbarnoltstatus_initclass()
{
    using vorl::as_method;
    // The names are the messages the component sends to its owner, so a renamed entry has to be
    // changed in the component as well.
    if (!s_status_class)
        s_status_class = vorl::views::toolbarcontrol_register(
            "toolbarnoltstatus", as_method(toolbarnoltstatus_new), as_method(toolbarnoltstatus_free),
            sizeof(t_toolbarnoltstatus),
            {{as_method(toolbarnoltstatus_createcomponent), "createcomponent"},
             {as_method(toolbarnoltstatus_notify), "notify"},
             {as_method(toolbarnoltstatus_getstatus), "getstatus"},
             {as_method(toolbarnoltstatus_getdesc), "getdesc"},
             {as_method(toolbarnoltstatus_onclick), "onclick"}});
}

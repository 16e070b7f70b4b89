// playcircle.cpp: the play circle box: its clock, which counts a run of 150 ticks of 100 ms, the qelem
// that shows the progress, and its component.
#include "views/playcircle/playcircle.h"

#include "kernel/base/method_cast.h"
#include "views/playcircle/play_circle_paint.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/object.h"

namespace {

using vorl::as_method;
using vorl::views::PlayCircleComponent;

// Runs a timed progress ring in a box and shows it through a component owned by the view. The
// box's progress is the master value: the clock advances it, the qelem then copies it to the
// component, and the component repaints. "int" starts and stops the clock, while a click changes
// only the component's own state and sends a message to the box. The component can vanish with its
// view at any time, so the box reaches it through a safe pointer and keeps counting without it.
constexpr long kPlayCircleBoxFlags = 0x43;
constexpr double kTickMs = 100;
// Repeated adding rounds a little at each step, so the end of a run is tested with >= 1.0 and not
// for equality.
constexpr double kStep = 1.0 / 150.0;

// Null before the first view is made and again once the view has deleted the component, so each
// caller tests the result.
PlayCircleComponent *shown(t_playcircle *x) { return x->component ? x->component->getComponent() : nullptr; }

void playcircle_tick(t_playcircle *x)
{
    x->progress += kStep;
    // The tick does not touch the component itself; the qelem defers that work to
    // playcircle_repaint.
    qelem_set(x->repaint);
    // The clock fires once for each delay, so a run goes on only because the tick arms it again,
    // and ends when this test fails.
    if (x->progress < 1.0)
        clock_fdelay(x->tick, kTickMs);
}

void playcircle_repaint(t_playcircle *x)
{
    PlayCircleComponent *c = shown(x);
    // Setting the progress always repaints, so an unchanged value is skipped.
    if (c && c->getProgress() != x->progress)
        c->setProgress(x->progress);
    // The box's progress stays at the end value after a run, which leaves the ring full; the next
    // nonzero "int" takes it back to 0.
    if (x->progress >= 1.0) {
        if (c && c->getPlaying())
            c->setPlaying(0);
        clock_unset(x->tick);
    }
}

void *playcircle_new(symbol *, long argc, atom *argv)
{
    static vorlclass *const c = class_findbyname(_common_symbols->s_box, gensym("playcircle"));
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    if (!d || !c)
        return nullptr;
    auto *x = static_cast<t_playcircle *>(object_alloc(c));
    if (!x)
        return nullptr;
    // The fields that playcircle_free reads are filled in before jbox_new, because the failure
    // path below frees the object through it.
    x->component = new juce::Component::SafePointer<PlayCircleComponent>();
    x->view = nullptr;
    x->name = _common_symbols->s_empty;
    x->tick = clock_new(x, as_method(playcircle_tick));
    x->repaint = qelem_new(x, as_method(playcircle_repaint));
    x->progress = 0;
    if (jbox_new(&x->box, kPlayCircleBoxFlags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    attr_dictionary_process(x, d);
    jbox_ready(&x->box);
    return x;
}

void playcircle_free(t_playcircle *x)
{
    // The view is detached first, so it no longer notifies a box that is going. The clock and
    // qelem go before the component holder, since their callbacks read it.
    if (x->view)
        object_detach_byptr(&x->box.b_ob, x->view);
    if (x->tick)
        object_free(x->tick);
    if (x->repaint)
        qelem_free(x->repaint);
    jbox_free(&x->box);
    delete x->component;
}

void playcircle_int(t_playcircle *x, long n)
{
    PlayCircleComponent *c = shown(x);
    if (n != 0) {
        if (c && !c->getPlaying())
            c->setPlaying(1);
        // A stopped run resumes where it was: at 0.4 it goes on from 0.4, and only a finished one
        // starts over. The component learns of the reset with the first tick, 100 ms later.
        if (x->progress >= 1.0)
            x->progress = 0;
        clock_fdelay(x->tick, kTickMs);
        return;
    }
    if (c && c->getPlaying())
        c->setPlaying(0);
    clock_unset(x->tick);
}

// A view freed while the box is shown in it takes itself out of the box's memory.
void playcircle_notify(t_playcircle *x, symbol *s, symbol *message, void *sender, void *data)
{
    static symbol *const willfree = gensym("willfree"), *const free_ = gensym("free");
    // Clearing the pointer here keeps playcircle_free from detaching from a view that no longer
    // exists.
    if (sender && sender == x->view && (message == willfree || message == free_))
        x->view = nullptr;
    jbox_notify(&x->box, s, message, sender, data);
}

void playcircle_vis(t_playcircle *x, object *view)
{
    // Attaching is what brings the view's messages to playcircle_notify; playcircle_invis undoes
    // it.
    object_attach_byptr(&x->box.b_ob, view);
    x->view = view;
}

void playcircle_invis(t_playcircle *x, object *view)
{
    object_detach_byptr(&x->box.b_ob, view);
    // Another view may have been shown since, and its pointer must survive the hiding of an older
    // one.
    if (x->view == view)
        x->view = nullptr;
}

void playcircle_newpatcherview(t_playcircle *x, object *view)
{
    static symbol *const setcontainedcomponent = gensym("setcontainedcomponent");
    // Each new view gets a component of its own, handed over by message. The box then follows only
    // the newest one, as the safe pointer is overwritten.
    auto *made = new PlayCircleComponent(x);
    made->setVisible(true);
    if (view && zgetfn(view, setcontainedcomponent))
        object_method(view, setcontainedcomponent, x, made);
    *x->component = made;
    made->initializePreview();
}

void playcircle_nothing(t_playcircle *, object *) {}

}  // namespace

namespace vorl::views {

PlayCircleComponent::PlayCircleComponent(t_playcircle *b) : box(b) {}

void PlayCircleComponent::setPlaying(int on)
{
    playing = on ? 1 : 0;
    repaint();
}

void PlayCircleComponent::setProgress(double p)
{
    progress = p;
    repaint();
}

void PlayCircleComponent::initializePreview()
{
    if (playing)
        setPlaying(0);
    if (progress != 0)
        setProgress(0);
}

void PlayCircleComponent::mouseDown(const juce::MouseEvent &)
{
    pressed = true;
    // The state flips before it is tested, so a click on a stopped button sends "resume" and the
    // next one "pause". The box's clock is not touched here; playcircle_int does that.
    setPlaying(playing ? 0 : 1);
    if (playing)
        object_method(&box->box.b_ob, gensym("resume"), _common_symbols->s_empty, this);
    else
        object_method(&box->box.b_ob, gensym("pause"));
}

void PlayCircleComponent::mouseUp(const juce::MouseEvent &)
{
    pressed = false;
    repaint();
}

void PlayCircleComponent::paint(juce::Graphics &g)
{
    // The last argument is true while playing, which selects the two bars.
    paint_play_circle(g, static_cast<float>(getWidth()), static_cast<float>(getHeight()), progress, playing != 0);
}

}  // namespace vorl::views

void playcircle_initclass()
{
    // The initialiser of a function's static runs once, so later calls register nothing.
    static const bool made = [] {
        vorlclass *c = class_new("playcircle", as_method(playcircle_new), as_method(playcircle_free),
                                 sizeof(t_playcircle), nullptr, AT_VARARGS, 0);
        // playcircle_new depends on getting a dictionary among its arguments and gives up without
        // one.
        c->flags |= CLASS_FLAG_NEWDICTIONARY;
        jbox_initclass(c, 0);
        class_addmethod(c, as_method(playcircle_int), "int", AT_LONG, 0);
        class_addmethod(c, as_method(playcircle_notify), "notify", AT_DIRECT, 0);
        class_addmethod(c, as_method(playcircle_vis), "patcherview_vis", AT_DIRECT, 0);
        class_addmethod(c, as_method(playcircle_invis), "patcherview_invis", AT_DIRECT, 0);
        class_addmethod(c, as_method(playcircle_newpatcherview), "newpatcherview", AT_DIRECT, 0);
        class_addmethod(c, as_method(playcircle_nothing), "freepatcherview", AT_DIRECT, 0);
        class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0. 0. 22. 22.");
        class_register(_common_symbols->s_box, c);
        return true;
    }();
    (void)made;
}

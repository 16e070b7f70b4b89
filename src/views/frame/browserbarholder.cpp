// browserbarholder.cpp: the side bar's holder of a docked browser view: its class, its messages and the
// component it places in the bar (BrowserBarHolderComponent), which holds the view's canvas as its only
// child and takes the bar's whole size whenever the bar is resized.
#include "views/frame/browserbarholder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <utility>

#include "kernel/base/method_cast.h"
#include "patcher/model/attribute_answers.h"
#include "views/windows/patcher_window_frame.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics_values.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

class BrowserBarHolderComponent;

// Ties the browser's view to the component in the bar. browserbarholder_new stores the view;
// setting the owner view then runs make_component, after which holder and component point at each
// other. Either may end the pairing: freeing the holder deletes the component, while a component
// deleted by the bar sends "component_deleted", which sets componentgone but leaves the pointer as
// it was.
struct t_browserbarholder {
    object ob;
    void *obex;
    object *ownerview;
    object *view;
    BrowserBarHolderComponent *component;
    char showing;
    char componentgone;
};

// Fills the bar it sits in, following the bar's resizes, and gives its one child, the browser view's
// canvas, its own bounds. The bar may delete it (when the bar goes): it then tells its holder, which
// leaves it alone from then on.
class BrowserBarHolderComponent final : public juce::Component, private juce::ComponentListener {
public:
    BrowserBarHolderComponent(t_browserbarholder &owner, juce::Component &inside, juce::Component *canvas)
        : holder(owner), bar(&inside)
    {
        // The component takes no clicks itself but lets its children have them, so the mouse
        // reaches the canvas.
        setInterceptsMouseClicks(false, true);
        inside.addAndMakeVisible(this);
        if (canvas)
            addAndMakeVisible(canvas);
        // Follows the adding of the canvas, so the resized() it sets off sizes the canvas too.
        setBounds(0, 0, inside.getWidth(), inside.getHeight());
        // Listening from the start: the bar may be resized before the view first shows.
        inside.addComponentListener(this);
    }
    ~BrowserBarHolderComponent() override
    {
        stopListening();
        // The holder must still be alive here. When the holder itself does the deleting, the
        // message only sets componentgone a second time. JUCE does not delete child components
        // with their parent, so a canvas still inside survives.
        object_method(&holder.ob, gensym("component_deleted"));
    }

    void resized() override
    {
        for (juce::Component *child : getChildren())
            child->setBounds(getLocalBounds());
    }
    // The canvas goes back to its view before this component goes.
    void releaseCanvas()
    {
        while (getNumChildComponents() > 0)
            removeChildComponent(0);
    }

private:
    void componentMovedOrResized(juce::Component &component, bool, bool wasResized) override
    {
        // A move of the bar needs no answer, since a child's bounds are relative to its parent.
        if (wasResized)
            setBounds(0, 0, component.getWidth(), component.getHeight());
    }
    void stopListening()
    {
        if (bar)
            bar->removeComponentListener(this);
        bar = nullptr;
    }

    t_browserbarholder &holder;
    juce::Component *bar;
};

vorlclass *s_class = nullptr;

// Null both before a component is made and after the bar has deleted it. The raw pointer stays set
// in the second case, so code that touches the component must ask here or test componentgone
// first.
BrowserBarHolderComponent *component_of(t_browserbarholder *x) { return x->componentgone ? nullptr : x->component; }

// The owner view's window frame puts the component into its browser bar, once there is one.
void make_component(t_browserbarholder *x)
{
    static symbol *const getframecomponent = gensym("getframecomponent"),
                         *const patchercomponent = gensym("patchercomponent");
    // At most one component is made in a holder's life, as the pointer stays set even after the
    // bar deletes it. When no frame or bar is found below, the pointer stays null, and setting the
    // owner view again makes another try.
    if (x->component || !x->ownerview)
        return;
    juce::Component *framecomponent = nullptr;
    object_method(x->ownerview, getframecomponent, &framecomponent);
    auto *frame = vorl::views::PatcherWindowFrame::of(framecomponent);
    juce::Component *bar = frame ? frame->getBrowserBarComponent() : nullptr;
    if (!bar)
        return;
    auto *canvas = static_cast<juce::Component *>(object_method(x->view, patchercomponent));
    x->component = new BrowserBarHolderComponent(*x, *bar, canvas);
    x->componentgone = 0;
}

long set_ownerview(t_browserbarholder *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    // An atom that is not an object clears the owner view. A component made earlier stays in the
    // bar it was put into.
    x->ownerview = atom_gettype(av) == AT_OBJECT ? static_cast<object *>(atom_getobj(av)) : nullptr;
    make_component(x);
    return 0;
}

long get_ownerview(t_browserbarholder *x, void *, long *ac, atom **av)
{
    return vorl::patcher::out_object(x->ownerview, ac, av);
}

void *browserbarholder_new(symbol *, long argc, atom *argv)
{
    if (!s_class || argc < 1 || !argv || atom_gettype(argv) != AT_OBJECT || !atom_getobj(argv))
        return nullptr;
    auto *x = static_cast<t_browserbarholder *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    // All fields are set before the dictionary is processed: an "ownerview" in it runs
    // make_component, which reads view and component.
    x->view = static_cast<object *>(atom_getobj(argv));
    x->ownerview = nullptr;
    x->component = nullptr;
    x->showing = x->componentgone = 0;
    if (argc > 1 && atom_gettype(argv + 1) == AT_OBJECT && atom_getobj(argv + 1))
        attr_dictionary_process(x, static_cast<_dictionary *>(atom_getobj(argv + 1)));
    return x;
}

void browserbarholder_free(t_browserbarholder *x)
{
    // Nothing is left to delete when the bar has already deleted the component. Otherwise the
    // canvas is taken out first, because it belongs to the view.
    if (BrowserBarHolderComponent *c = component_of(x)) {
        c->releaseCanvas();
        x->componentgone = 1;  // deleted here: its own word of that is not needed
        delete c;
    }
    x->component = nullptr;
}

void browserbarholder_component_deleted(t_browserbarholder *x) { x->componentgone = 1; }

void browserbarholder_vis(t_browserbarholder *x)
{
    BrowserBarHolderComponent *c = component_of(x);
    if (x->showing || !c)
        return;
    // Marks a call in progress, not a visible browser: a "vis" that arrives while the view's
    // attributes are being set returns at once. It is cleared at the end, so later calls do the
    // work again.
    x->showing = 1;
    const juce::Rectangle<int> b = c->getBounds();
    t_rect r{static_cast<double>(b.getX()), static_cast<double>(b.getY()), static_cast<double>(b.getWidth()),
             static_cast<double>(b.getHeight())};
    object_attr_setchar(x->view, gensym("visible"), 1);
    // The rectangle is in the bar's coordinates: in a bar 250 wide and 600 high the view gets 0,
    // 0, 250, 600.
    object_attr_set_rect(x->view, _common_symbols->s_rect, &r);
    c->setVisible(true);
    x->showing = 0;
}

void browserbarholder_invis(t_browserbarholder *x, long)
{
    // Tested apart from component_of, because a deleted component is reported here while one never
    // made is passed over silently.
    if (x->componentgone) {
        post("BBH invis caught deletingfromcomponent");
        return;
    }
    if (x->component)
        x->component->setVisible(false);
}

void browserbarholder_getrect(t_browserbarholder *x, t_rect *r)
{
    const BrowserBarHolderComponent *c = component_of(x);
    // Without a component the caller's rectangle is left untouched, so it should hold usable
    // values beforehand.
    if (!r || !c)
        return;
    const juce::Rectangle<int> b = c->getBounds();
    *r = {static_cast<double>(b.getX()), static_cast<double>(b.getY()), static_cast<double>(b.getWidth()),
          static_cast<double>(b.getHeight())};
}

void browserbarholder_setrect(t_browserbarholder *, const t_rect *) {}

void *browserbarholder_getdefaultfocuscomponent(t_browserbarholder *x, juce::Component **out)
{
    BrowserBarHolderComponent *c = component_of(x);
    // Offers this component, not the canvas. JUCE components do not want keyboard focus by default
    // and this class never asks for it, so the answer is null unless other code turns it on.
    juce::Component *focus = c && c->getWantsKeyboardFocus() ? c : nullptr;
    if (out)
        *out = focus;
    return focus;
}

void *browserbarholder_getcomponentpeer(t_browserbarholder *x, juce::ComponentPeer **out)
{
    BrowserBarHolderComponent *c = component_of(x);
    // JUCE gives a null peer while the component is not inside a window on the desktop, so callers
    // must expect null even when the component exists.
    juce::ComponentPeer *peer = c ? c->getPeer() : nullptr;
    if (out)
        *out = peer;
    return peer;
}

long browserbarholder_paintsbackground(t_browserbarholder *) { return 1; }

void browserbarholder_helpok(t_browserbarholder *, long *ok)
{
    if (ok)
        *ok = 0;
}

void browserbarholder_notify(t_browserbarholder *, symbol *, symbol *, void *, void *) {}

}  // namespace

void browserbarholder_initclass()
{
    if (s_class)
        return;
    vorlclass *c = class_new("browserbarholder", as_method(browserbarholder_new), as_method(browserbarholder_free),
                             sizeof(t_browserbarholder), nullptr, AT_VARARGS, 0);
    class_obexoffset_set(c, offsetof(t_browserbarholder, obex));
    class_addmethod(c, as_method(browserbarholder_vis), "vis", 0);
    class_addmethod(c, as_method(browserbarholder_invis), "invis", AT_LONG_OPT, 0);
    class_addmethod(c, as_method(browserbarholder_component_deleted), "component_deleted", 0);
    for (auto [fn, name] : {std::pair{as_method(browserbarholder_getrect), "getrect"},
                            {as_method(browserbarholder_setrect), "setrect"},
                            {as_method(browserbarholder_getdefaultfocuscomponent), "getdefaultfocuscomponent"},
                            {as_method(browserbarholder_getcomponentpeer), "getcomponentpeer"},
                            {as_method(browserbarholder_paintsbackground), "paintsbackground"},
                            {as_method(browserbarholder_helpok), "helpok"},
                            {as_method(browserbarholder_notify), "notify"}})
        class_addmethod(c, fn, name, AT_DIRECT, 0);
    // The owner view under both names, set through one setter; an empty list is refused.
    for (const char *name : {"ownerview", "assoc"})
        class_addattr(c, static_cast<object *>(attribute_new(name, _common_symbols->s_object, 0,
                                                             as_method(get_ownerview), as_method(set_ownerview))));
    class_register(_common_symbols->s_nobox, c);
    // Set last, since browserbarholder_new refuses to make objects while it is null; it also turns
    // repeated calls of this function into no-ops.
    s_class = c;
}

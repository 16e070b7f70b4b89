// patcherview_services_window.cpp: a patcher view's answers and requests for its window, its owner and
// the hosting application. Accessors write their answer into the place the caller gives and answer it
// too.
#include "views/patcherview/patcherview_services_window.h"

#include <utility>

#include "desktop/peer_focus.h"
#include "kernel/base/method_cast.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview_aspect.h"
#include "views/patcherview/patcherview_holder.h"
#include "views/frame/info_strip.h"
#include "views/frame/patcherframecomponent.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "vorl/atom.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

template <typename T>
T *answer(T *value, void **out)
{
    if (out)
        *out = value;
    return value;
}

// Passes the message with its words on to the object when it takes it.
template <typename... Words>
void *pass(object *to, const char *message, Words... words)
{
    symbol *name = gensym(message);
    return to && zgetfn(to, name) ? object_method(to, name, words...) : nullptr;
}

void *getframecomponent(_patcherview *x, void **out) { return answer(patcherview_framecomponent(x), out); }

void *rootpatcherview(_patcherview *x, void **out) { return answer(&patcherview_rootview(x)->ob, out); }

void *currenttabpatcherview(_patcherview *x, void **out)
{
    _patcherview *tab = patcherview_currenttabpatcherview(x);
    return answer(tab ? &tab->ob : nullptr, out);
}

// The holder's window; the view itself without a holder. Answered directly, as its callers take it.
void *getwind(_patcherview *x) { return x->holder ? pass(x->holder, "getwind") : static_cast<void *>(&x->ob); }

void *getsyswind(_patcherview *x) { return pass(x->holder, "getsyswind"); }

void *getassoc(_patcherview *x) { return &x->ob; }

void *subpatcher(_patcherview *x, long index, void *) { return index == 0 ? x->patcher : nullptr; }

long hasfocus(_patcherview *x) { return x->patchercomponent && x->patchercomponent->hasKeyboardFocus(true); }

// In the hosted edition the host keeps the keyboard: when it activates the view's window again, the
// window must not hand the focus back to the box or canvas that had it last.
void unfocusall(_patcherview *x)
{
    if (!(vorl_target_flags_get() & VORL_TARGET_HOSTED))
        return;
    juce::Component *shown = patcherview_framecomponent(x);
    if (!shown)
        shown = x->patchercomponent;
    if (juce::ComponentPeer *peer = shown ? shown->getPeer() : nullptr)
        desktop::forget_last_focused_component(*peer);
}

long ownerdrawsresizer(_patcherview *x) { return reinterpret_cast<long>(pass(x->owner, "drawsresizer")); }

// The holder's system window when it names one; else the native handle of the window the view is in.
void *nativewindow(_patcherview *x, void **out)
{
    void *handle = pass(x->holder, "getsyswind");
    if (!handle && x->patchercomponent)
        if (juce::ComponentPeer *peer = x->patchercomponent->getPeer())
            handle = peer->getNativeHandle();
    return answer(handle, out);
}

void *mappingoverlaycomponent(_patcherview *x, void **out)
{
    juce::Component *overlay = x->patchercomponent ? x->patchercomponent->getViewport()->getMappingOverlay() : nullptr;
    return answer<void>(overlay, out);
}

// A window re-made by "exec" neither sends "closebang" nor tells the patcher's objects of the activation
// that follows.
void window(_patcherview *x, symbol *, long ac, atom *av)
{
    static symbol *const window = gensym("window"), *const exec = gensym("exec");
    if (!x->holder || ac < 1 || !av)
        return;
    const char suppressed = x->suppressclosebang;
    if (x->visible && atom_getsym(av) == exec) {
        x->skipactivatenotify = 1;
        x->suppressclosebang = 1;
    }
    if (zgetfn(x->holder, window))
        object_method_typed(x->holder, window, ac, av, nullptr);
    x->suppressclosebang = suppressed;
}

void fullscreen(_patcherview *x, object *o, long flag)
{
    static symbol *const aspect_none = gensym("aspect_none");
    patcherview_aspect(x, aspect_none);
    pass(x->holder, "fullscreen", o, flag);
}

void topmost(_patcherview *x, object *o, long flag) { pass(x->holder, "topmost", o, flag); }

void extension(_patcherview *x, symbol *name, long flag) { pass(x->patcher, "extension", name, flag); }

void savewindow(_patcherview *x, void *data, symbol *s) { pass(x->holder, "savewindow", data, s); }

// Only the window's first view closes its window.
// "addclickscreen": a click screen over the view's own frame for the object, whose border keeps the
// toolbars of the sides given (left, top, right, bottom, in the order of a rectangle) uncovered.
void addclickscreen(_patcherview *x, object *owner, long left, long top, long right, long bottom)
{
    if (x->framecomponent)
        x->framecomponent->addClickScreen(owner, {static_cast<int>(top), static_cast<int>(left),
                                                  static_cast<int>(bottom), static_cast<int>(right)});
}

void removeclickscreen(_patcherview *x)
{
    if (x->framecomponent)
        x->framecomponent->removeClickScreen();
}

// The clue service writes through the view: "writeinfo" (kind, index, headline, text), "clearinfo"
// (kind, at once) and "moreinfo" reach the frame's info strip.
void writeinfo(_patcherview *x, long kind, long index, const char *headline, const char *text)
{
    if (x->framecomponent)
        x->framecomponent->getInfoComponent().activate(kind, index, juce::String::fromUTF8(headline ? headline : ""),
                                                       juce::String::fromUTF8(text ? text : ""));
}

void clearinfo(_patcherview *x, long kind, long atOnce)
{
    if (x->framecomponent)
        x->framecomponent->getInfoComponent().clear(kind, atOnce != 0);
}

void moreinfo(_patcherview *x)
{
    if (x->framecomponent)
        x->framecomponent->getInfoComponent().showMenu();
}

void wclose(_patcherview *x)
{
    if (x->holder && patcherview_rootview(x) == x)
        pass(x->holder, "close");
}

long isinterestedinfiledrag(_patcherview *x, void *point, long ac, atom *av)
{
    static symbol *const dropfiles = gensym("dropfiles");
    if (!x->owner)
        return 0;
    if (zgetfn(x->owner, gensym("isinterestedinfiledrag")))
        return reinterpret_cast<long>(pass(x->owner, "isinterestedinfiledrag", &x->ob, point, ac, av));
    return zgetfn(x->owner, dropfiles) != nullptr;
}

template <const char *Message>
long filedrag(_patcherview *x, void *point, long ac, atom *av)
{
    return reinterpret_cast<long>(pass(x->owner, Message, &x->ob, point, ac, av));
}

// The screen bounds of the toolbar item running the command in the view's frame (without one, in the
// frame of the patcher view that owns it), and the position of the toolbar holding it; the rectangle is
// zero without a frame or such an item, and the position untouched outside a patcher toolbar.
void gettoolbaritemscreenboundsandbar(_patcherview *x, symbol *command, t_rect *rect, long *bar)
{
    static symbol *const patcherview = gensym("patcherview");
    if (!rect)
        return;
    *rect = {};
    PatcherFrameComponent *frame = x->framecomponent;
    if (!frame && x->owner && object_classname(x->owner) == patcherview)
        frame = reinterpret_cast<_patcherview *>(x->owner)->framecomponent;
    PatcherToolbarItemComponent *item = frame ? frame->getToolbarItemForCommand(command) : nullptr;
    if (!item)
        return;
    const juce::Rectangle<int> b = item->getScreenBounds();
    *rect = {static_cast<double>(b.getX()), static_cast<double>(b.getY()), static_cast<double>(b.getWidth()),
             static_cast<double>(b.getHeight())};
    if (const auto *toolbar = item->findParentComponentOfClass<PatcherToolbarComponent>(); toolbar && bar)
        *bar = toolbar->getPosition();
}

constexpr char kDragEnter[] = "dragenter", kDragMove[] = "dragmove", kDragExit[] = "dragexit",
               kDropFiles[] = "dropfiles";

}  // namespace

_patcherview *patcherview_currenttabpatcherview(_patcherview *x)
{
    _patcherview *root = patcherview_rootview(x);
    if (!root->framecomponent)
        return x;
    return reinterpret_cast<_patcherview *>(root->framecomponent->getActivePatcherview());
}

juce::Component *patcherview_framecomponent(_patcherview *x)
{
    if (x->framecomponent)
        return x->framecomponent;
    return patcherview_rootview(x)->framecomponent;
}

void declare_patcherview_window_services(vorlclass *c)
{
    const std::pair<method, const char *> direct[] = {
        {as_method(getframecomponent), "getframecomponent"},
        {as_method(rootpatcherview), "rootpatcherview"},
        {as_method(currenttabpatcherview), "currenttabpatcherview"},
        {as_method(getwind), "getwind"},
        {as_method(getsyswind), "getsyswind"},
        {as_method(getassoc), "getassoc"},
        {as_method(subpatcher), "subpatcher"},
        {as_method(hasfocus), "hasfocus"},
        {as_method(ownerdrawsresizer), "ownerdrawsresizer"},
        {as_method(nativewindow), "nativewindow"},
        {as_method(mappingoverlaycomponent), "mappingoverlaycomponent"},
        {as_method(fullscreen), "fullscreen"},
        {as_method(topmost), "topmost"},
        {as_method(extension), "extension"},
        {as_method(savewindow), "savewindow"},
        {as_method(wclose), "wclose"},
        {as_method(writeinfo), "writeinfo"},
        {as_method(clearinfo), "clearinfo"},
        {as_method(moreinfo), "moreinfo"},
        {as_method(addclickscreen), "addclickscreen"},
        {as_method(removeclickscreen), "removeclickscreen"},
        {as_method(gettoolbaritemscreenboundsandbar), "gettoolbaritemscreenboundsandbar"},
        {as_method(isinterestedinfiledrag), "isinterestedinfiledrag"},
        {as_method(filedrag<kDragEnter>), kDragEnter},
        {as_method(filedrag<kDragMove>), kDragMove},
        {as_method(filedrag<kDragExit>), kDragExit},
        {as_method(filedrag<kDropFiles>), kDropFiles},
    };
    for (const auto &[fn, name] : direct)
        class_addmethod(c, fn, name, AT_DIRECT, 0);
    class_addmethod(c, as_method(window), "window", AT_VARARGS, 0);
    class_addmethod(c, as_method(unfocusall), "unfocusall", 0);
}

}  // namespace vorl::views

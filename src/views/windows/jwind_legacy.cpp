// jwind_legacy.cpp: the old "window" sub-commands of patchers ("window flags nogrow", "window size",
// "window exec" and the rest) queue window flags and a rectangle until "exec" applies them in one batch,
// so that a window changed in many ways is recreated once; the window state written back in the same
// words; size limits; and full screen, which lifts what it cannot show (floating, no title bar, a fixed
// size) and puts it back afterwards.
#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "objects/patchercontrol/patchercontrol.h"
#include "views/windows/jwind.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

constexpr int kLimitMin = 50;
constexpr int kLimitMax = 32768;

void bad_arguments() { error("patcher: window: bad arguments"); }

// Words keep their order, so a later one wins: float then nofloat ends not floating. Words past
// kJwindPendingFlags are dropped.
void queue(_jwind *x, symbol *flag)
{
    if (x->pendingcount < kJwindPendingFlags)
        x->pendingflags[x->pendingcount++] = flag;
}

long truth(_jwind *x, const char *attr) { return object_attr_getlong(&x->ob, gensym(attr)); }

// "window" followed by the atoms, out of the thispatcher that asked.
void reply(std::initializer_list<atom> atoms)
{
    static symbol *const window = gensym("window");
    if (outlet *out = thispatcher_getoutlet1())
        outlet_anything(out, window, static_cast<short>(atoms.size()), const_cast<atom *>(atoms.begin()));
}

atom sym(const char *name)
{
    atom a;
    atom_setsym(&a, gensym(name));
    return a;
}

atom num(double value)
{
    atom a;
    atom_setlong(&a, static_cast<long>(value));
    return a;
}

atom either(bool yes, const char *on, const char *off) { return sym(yes ? on : off); }

void jw_flags(_jwind *x, symbol *, long ac, atom *av)
{
    // Stops at the first atom that is not a symbol: flags nogrow 3 float queues only nogrow.
    for (long i = 0; i < ac && atom_gettype(av + i) == AT_SYMBOL; ++i)
        queue(x, atom_getsym(av + i));
}

// s is the sub-command's word as jwind_window passes it, without the jw_ prefix, so title or
// nomenu goes into the queue in the form apply_flag looks up.
void jw_named(_jwind *x, symbol *s, long, atom *) { queue(x, s); }

void jw_zoom(_jwind *x, symbol *, long ac, atom *av) { queue(x, gensym(ac > 0 && atom_getlong(av) ? "maximize" : "restore")); }

// left top right bottom, as a rectangle of the given kind.
void pend_rect(_jwind *x, char kind, long ac, atom *av)
{
    if (ac != 4 || !av)
        return;
    x->pendingrect[0] = av[0];
    x->pendingrect[1] = av[1];
    // The attributes want a width and height: 100 50 500 350 is kept as 100 50 400 300.
    atom_setlong(&x->pendingrect[2], atom_getlong(av + 2) - atom_getlong(av));
    atom_setlong(&x->pendingrect[3], atom_getlong(av + 3) - atom_getlong(av + 1));
    // Kind 1 goes to the owner's rect, 2 to its windowrect, and 0 means none waits. There is room
    // for one, so a later size or windowrect replaces an earlier one.
    x->pendingrectkind = kind;
}

void jw_size(_jwind *x, symbol *, long ac, atom *av) { pend_rect(x, 1, ac, av); }
void jw_windowrect(_jwind *x, symbol *, long ac, atom *av) { pend_rect(x, 2, ac, av); }

// Given values replace 50 50 32768 32768 in order; each is at most 32768, and below 6 becomes 5.
std::array<int, 4> limits(long ac, atom *av)
{
    std::array<int, 4> v{kLimitMin, kLimitMin, kLimitMax, kLimitMax};
    for (long i = 0; i < std::min(ac, 4L); ++i) {
        // The upper bound is applied while the value is still a long, so a huge number cannot
        // overflow the cast to int. 200 3 gives 200 5 32768 32768.
        const long given = std::min(atom_getlong(av + i), static_cast<long>(kLimitMax));
        v[static_cast<size_t>(i)] = static_cast<int>(given < 6 ? 5 : given);
    }
    return v;
}

void set_limits(_jwind *x, std::array<int, 4> v)
{
    if (x->component)
        x->component->getBoundsConstrainer().setSizeLimits(v[0], v[1], v[2], v[3]);
}

void jw_constrain(_jwind *x, symbol *, long ac, atom *av)
{
    // Four zeros mark limits on the whole window rather than the content. limits() never gives
    // less than 5, so a content limit cannot look like this mark, which jwind_savewindow tests.
    std::fill(std::begin(x->contentconstraint), std::end(x->contentconstraint), 0);
    set_limits(x, limits(ac, av));
}

// The content's limits, widened by the native frame around it.
void jw_constraincontent(_jwind *x, symbol *, long ac, atom *av)
{
    std::array<int, 4> v = limits(ac, av);
    // Stored before the frame is added: jwind_savewindow then writes the content's own numbers,
    // and reading them back doesn't add the frame a second time.
    std::copy(v.begin(), v.end(), std::begin(x->contentconstraint));
    juce::ComponentPeer *peer = x->component ? x->component->getPeer() : nullptr;
    // With a frame of 16 across and 39 down, 200 100 becomes 216 139, and both maximums grow
    // alike. Without a peer or a known frame the limits go in as given.
    if (const juce::ComponentPeer::OptionalBorderSize frame = peer ? peer->getFrameSizeIfPresent() : juce::ComponentPeer::OptionalBorderSize{}) {
        v[0] += frame->getLeftAndRight();
        v[2] += frame->getLeftAndRight();
        v[1] += frame->getTopAndBottom();
        v[3] += frame->getTopAndBottom();
    }
    set_limits(x, v);
}

void apply_flag(_jwind *x, symbol *flag)
{
    // Each word names up to three attributes (the rest null); the table holds them itself, since a list
    // in braces would not outlive the table's initialisation.
    struct Toggle {
        const char *word;
        std::array<const char *, 3> attrs;
    };
    static constexpr Toggle toggles[] = {
        {"grow", {"hasgrow", "hashorizscroll", "hasvertscroll"}},
        {"float", {"floating"}},
        {"title", {"hastitlebar"}},
        {"zoom", {"haszoom"}},
        {"close", {"hasclose"}},
        {"minimize", {"hasminimize"}},
        {"hud", {"ishud"}},
        {"menu", {"hasmenu"}},
    };
    const std::string_view name = flag->name;
    for (const Toggle &t : toggles) {
        const bool on = name == t.word;
        // substr runs only after the no prefix is found, so the word has at least two characters
        // and the call cannot throw. nogrow leaves grow, and sets all three of its attributes to
        // 0.
        if (!on && !(name.starts_with("no") && name.substr(2) == t.word))
            continue;
        for (const char *attr : t.attrs)
            if (attr)
                object_attr_setlong(&x->ob, gensym(attr), on ? 1 : 0);
        return;
    }
    // These two words are not attributes, and they act only on a window that has a native peer;
    // other unknown words do nothing.
    if (x->component && x->component->getPeer() && (name == "maximize" || name == "restore"))
        x->component->setFullScreen(name == "maximize");
}

void jw_exec(_jwind *x, symbol *, long, atom *)
{
    static symbol *const windowrect = gensym("windowrect");
    static symbol *const rect = gensym("rect");
    static symbol *const inhibit = gensym("inhibitosboundsconstraints");
    // The rectangle goes to the owner before the flags are applied. Only the rect kind also sets
    // inhibitosboundsconstraints, and does so before writing the rect itself.
    if (x->owner && x->pendingrectkind == 2) {
        object_attr_setvalueof(x->owner, windowrect, 4, x->pendingrect);
    } else if (x->owner && x->pendingrectkind == 1) {
        object_attr_setlong(x->owner, inhibit, 1);
        object_attr_setvalueof(x->owner, rect, 4, x->pendingrect);
    }
    x->pendingrectkind = 0;
    // Recreation has to be allowed again on the way out, so nothing between this and the matching
    // call may return early.
    if (x->component)
        x->component->setRecreateDisabled(true);
    for (long i = 0; i < x->pendingcount; ++i)
        apply_flag(x, x->pendingflags[i]);
    if (x->component)
        x->component->setRecreateDisabled(false);
    x->pendingcount = 0;
}

void jw_gettitle(_jwind *x, symbol *, long, atom *) { reply({either(truth(x, "hastitlebar"), "title", "notitle")}); }

// left top right bottom of an owner's rectangle attribute.
void reply_rect(_jwind *x, const char *attr, const char *word)
{
    double r[4] = {};
    if (x->owner && object_attr_getdouble_array(x->owner, gensym(attr), 4, r) != 4)
        return;
    // The reverse of pend_rect: x 100, y 50, width 400, height 300 is told as 100 50 500 350.
    reply({sym(word), num(r[0]), num(r[1]), num(r[0] + r[2]), num(r[1] + r[3])});
}

void jw_getsize(_jwind *x, symbol *, long, atom *)
{
    // This check keeps size silent without an owner, where reply_rect would answer with zeros.
    if (x->owner)
        reply_rect(x, "rect", "size");
}
void jw_getwindowrect(_jwind *x, symbol *, long, atom *) { reply_rect(x, "windowrect", "windowrect"); }
void jw_getvisiblecanvasrect(_jwind *x, symbol *, long, atom *) { reply_rect(x, "visiblecanvasrect", "visiblecanvasrect"); }

void jw_getflags(_jwind *x, symbol *, long, atom *)
{
    using Peer = juce::ComponentPeer;
    // These answers come from the component's style flags, not from the attributes; with no
    // component the style is 0 and every answer is the no form.
    const int style = x->component ? x->component->styleFlags() : 0;
    reply({sym("flags"), either(style & Peer::windowIsResizable, "grow", "nogrow"),
           either(style & Peer::windowHasCloseButton, "close", "noclose"),
           either(style & Peer::windowHasMaximiseButton, "zoom", "nozoom"),
           either(style & vorl::views::kStyleFloating, "float", "nofloat"),
           either(style & Peer::windowHasMinimiseButton, "minimize", "nominimize")});
}

// "jw_" and the sub-command's name; a name too long for the selector is refused whole, never cut.
void jwind_window(_jwind *x, symbol *, long ac, atom *av)
{
    if (ac < 1 || !av || atom_gettype(av) != AT_SYMBOL) {
        bad_arguments();
        return;
    }
    symbol *sub = atom_getsym(av);
    char selector[256];
    // snprintf returns the length the whole text would need, so a result of 256 or more means it
    // was cut. Up to 252 characters of name fit beside jw_ and the terminator.
    if (std::snprintf(selector, sizeof selector, "jw_%s", sub->name) >= static_cast<int>(sizeof selector)) {
        bad_arguments();
        return;
    }
    // The sub-command's word is passed as the symbol and dropped from the atoms: size 0 0 400 300
    // reaches jw_size with four.
    object_method(&x->ob, gensym(selector), sub, reinterpret_cast<void *>(ac - 1), av + 1);
}

// The window's state as the sub-commands that bring it back, each message led by the prefix.
void jwind_savewindow(_jwind *x, binbuf *b, symbol *prefix)
{
    if (!x->component || !b)
        return;
    auto write = [&](std::initializer_list<atom> words) {
        std::vector<atom> message{sym(prefix ? prefix->name : ""), sym("window")};
        message.insert(message.end(), words);
        binbuf_insert(b, nullptr, static_cast<short>(message.size()), message.data());
    };
    write({sym("flags"), either(truth(x, "hasgrow"), "grow", "nogrow"), either(truth(x, "hasclose"), "close", "noclose"),
           either(truth(x, "haszoom"), "zoom", "nozoom"), either(truth(x, "floating"), "float", "nofloat"),
           either(truth(x, "hasmenu"), "menu", "nomenu"), either(truth(x, "hasminimize"), "minimize", "nominimize")});
    const int32_t *cc = x->contentconstraint;
    // Content limits, when set, are written in place of the window's; writing both would let the
    // second overrule the first on reading back.
    if (cc[0] || cc[1] || cc[2] || cc[3]) {
        write({sym("constraincontent"), num(cc[0]), num(cc[1]), num(cc[2]), num(cc[3])});
    } else {
        const juce::ComponentBoundsConstrainer &c = x->component->getBoundsConstrainer();
        write({sym("constrain"), num(c.getMinimumWidth()), num(c.getMinimumHeight()), num(c.getMaximumWidth()),
               num(c.getMaximumHeight())});
    }
    double r[4] = {};
    if (!x->owner || object_attr_getdouble_array(x->owner, gensym("rect"), 4, r) != 4) {
        const juce::Rectangle<int> content = x->component->getContentBoundsForWindowBounds(x->component->getBounds());
        r[0] = content.getX();
        r[1] = content.getY();
        r[2] = content.getWidth();
        r[3] = content.getHeight();
    }
    write({sym("size"), num(r[0]), num(r[1]), num(r[0] + r[2]), num(r[1] + r[3])});
    write({either(truth(x, "hastitlebar"), "title", "notitle")});
    // Has to come last: flags, size and title only wait in the queue until exec, while the limits
    // take effect as soon as they are read.
    write({sym("exec")});
}

}  // namespace

long jwind_setfullscreen(_jwind *x, bool on)
{
    vorl::views::VorlTopLevelWindow *w = x->component;
    if (!w)
        return 0;
    if (on) {
        w->setRecreateDisabled(true);
        // Each state is read before it is lifted, or the saved value would always be the lifted
        // one. savednotresizable is kept inverted, so 0 in all three means nothing to put back.
        x->savedfloating = w->isFloating();
        w->setFloating(false);
        x->savedplainborder = w->isPlainBorder();
        w->setPlainBorder(false);
        x->savednotresizable = !w->isResizable();
        w->setResizable(true, false);
        // The style changes are released as one batch before full screen is asked for; on leaving,
        // full screen ends first and the batch follows.
        w->setRecreateDisabled(false);
        w->setReallyFullScreen(true);
        return 0;
    }
    w->setReallyFullScreen(false);
    w->setRecreateDisabled(true);
    if (x->savedfloating)
        w->setFloating(true);
    if (x->savedplainborder)
        w->setPlainBorder(true);
    if (x->savednotresizable)
        w->setResizable(false, false);
    x->savedfloating = x->savedplainborder = x->savednotresizable = 0;
    w->setRecreateDisabled(false);
    return 0;
}

void jwind_legacy_addmethods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(jwind_window), "window", AT_DIRECT, 0);
    class_addmethod(c, as_method(jwind_savewindow), "savewindow", AT_DIRECT, 0);
    // Each name must be jw_ and the sub-command's word, since jwind_window builds its selector
    // that way. The first entry spells out std::pair to give the list its element type; the bare
    // braces after it convert to that.
    for (auto [fn, name] : {std::pair{as_method(jw_flags), "jw_flags"},
                            {as_method(jw_named), "jw_title"},
                            {as_method(jw_named), "jw_notitle"},
                            {as_method(jw_named), "jw_menu"},
                            {as_method(jw_named), "jw_nomenu"},
                            {as_method(jw_zoom), "jw_zoom"},
                            {as_method(jw_size), "jw_size"},
                            {as_method(jw_windowrect), "jw_windowrect"},
                            {as_method(jw_constrain), "jw_constrain"},
                            {as_method(jw_constraincontent), "jw_constraincontent"},
                            {as_method(jw_exec), "jw_exec"},
                            {as_method(jw_gettitle), "jw_gettitle"},
                            {as_method(jw_getsize), "jw_getsize"},
                            {as_method(jw_getwindowrect), "jw_getwindowrect"},
                            {as_method(jw_getvisiblecanvasrect), "jw_getvisiblecanvasrect"},
                            {as_method(jw_getflags), "jw_getflags"}})
        class_addmethod(c, fn, name, AT_DIRECT, 0);
}

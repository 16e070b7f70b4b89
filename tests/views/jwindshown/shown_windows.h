// shown_windows.h: window objects with real toolkit windows over a fake owner, for the tests of this
// folder: the owner keeps its window rectangle, content rectangle, background, file and the flags the
// window reads, and counts recreations; the fixture makes windows at a place, with or without a patcher
// frame around the content, and frees them after each test.
#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/frame/patcherframecomponent.h"
#include "views/windows/jwind.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {

// The object header must stay the first member, since pointers are cast between this struct and a
// plain object. The attributes reach the other fields by byte offset, so the struct has to keep a
// plain layout.
struct shownowner {
    object ob;
    // Both rectangles are x, y, width and height. This one places the window when it is made.
    double windowrect[4];
    double rect[4];
    char inhibit;
    char hashorizscroll;
    char hasvertscroll;
    long recreations;
    // The three component pointers are borrowed: the fixture owns what they point to. The last two
    // are null for an owner without a frame.
    juce::Component *content;
    juce::Component *patchercomponent;
    views::PatcherFrameComponent *frame;
    // Red, green, blue and alpha, from 0 to 1.
    double bgcolor[4];
    char transparent;
    long titleoverride;
    symbol *filepath;
};

// The offset is a template argument, so one getter serves both rectangles, and each attribute gets
// its own instance.
template <size_t Offset>
inline long get_rect(shownowner *x, void *, long *ac, atom **av)
{
    char alloc = 0;
    // Makes room for four atoms before they are written; the count is then set to exactly four.
    atom_alloc_array(4, ac, av, &alloc);
    *ac = 4;
    const auto *r = reinterpret_cast<const double *>(reinterpret_cast<const char *>(x) + Offset);
    for (int i = 0; i < 4; ++i)
        atom_setfloat(*av + i, r[i]);
    return 0;
}

template <size_t Offset>
inline long set_rect(shownowner *x, void *, long ac, atom *av)
{
    auto *r = reinterpret_cast<double *>(reinterpret_cast<char *>(x) + Offset);
    // A short list changes just the leading values and leaves the rest as they were; values past
    // the fourth are ignored.
    for (long i = 0; i < 4 && i < ac; ++i)
        r[i] = atom_getfloat(av + i);
    return 0;
}

inline void owner_recreate_invis(shownowner *x) { ++x->recreations; }
// The frame wins when there is one, as the content then sits inside it; otherwise the window shows
// the bare content.
inline void owner_getcomponent(shownowner *x, juce::Component **out) { *out = x->frame ? x->frame : x->content; }
inline void *owner_patchercomponent(shownowner *x) { return x->patchercomponent; }
// The cast to the component base comes before the conversion to void *, because the receiver sees
// only an address and the base may lie at another one than the whole object.
inline void *owner_getframecomponent(shownowner *x) { return static_cast<juce::Component *>(x->frame); }

inline long get_bgcolor(shownowner *x, void *, long *ac, atom **av)
{
    char alloc = 0;
    atom_alloc_array(4, ac, av, &alloc);
    *ac = 4;
    for (int i = 0; i < 4; ++i)
        atom_setfloat(*av + i, x->bgcolor[i]);
    return 0;
}

// The class is built and registered on the first call and then kept, as a function-local static,
// for every later test in the process.
inline vorlclass *owner_class()
{
    static vorlclass *const c = [] {
        using vorl::as_method;
        vorlclass *made = class_new("e6shownowner", nullptr, nullptr, sizeof(shownowner), nullptr, 0);
        class_addmethod(made, as_method(owner_recreate_invis), "recreate_invis", 0);
        class_addmethod(made, as_method(owner_getcomponent), "getcomponent", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_patchercomponent), "patchercomponent", 0);
        class_addmethod(made, as_method(owner_getframecomponent), "getframecomponent_nosearch", 0);
        // There is no setter for this attribute; tests write the colour straight into the struct.
        class_addattr(made, static_cast<object *>(attribute_new("bgcolor", _common_symbols->s_float64, 0, as_method(get_bgcolor), nullptr)));
        class_addattr(made, static_cast<object *>(attr_offset_new("enabletransparentbgwithtitlebar", _common_symbols->s_char, 0, nullptr, nullptr, offsetof(shownowner, transparent))));
        class_addattr(made, static_cast<object *>(attr_offset_new("titleoverride", _common_symbols->s_long, 0, nullptr, nullptr, offsetof(shownowner, titleoverride))));
        class_addattr(made, static_cast<object *>(attr_offset_new("filepath", _common_symbols->s_symbol, 0, nullptr, nullptr, offsetof(shownowner, filepath))));
        symbol *const ch = _common_symbols->s_char;
        symbol *const f = _common_symbols->s_float64;
        class_addattr(made, static_cast<object *>(attribute_new("windowrect", f, 0, as_method(get_rect<offsetof(shownowner, windowrect)>), as_method(set_rect<offsetof(shownowner, windowrect)>))));
        class_addattr(made, static_cast<object *>(attribute_new("rect", f, 0, as_method(get_rect<offsetof(shownowner, rect)>), as_method(set_rect<offsetof(shownowner, rect)>))));
        class_addattr(made, static_cast<object *>(attr_offset_new("inhibitosboundsconstraints", ch, 0, nullptr, nullptr, offsetof(shownowner, inhibit))));
        class_addattr(made, static_cast<object *>(attr_offset_new("hashorizscroll", ch, 0, nullptr, nullptr, offsetof(shownowner, hashorizscroll))));
        class_addattr(made, static_cast<object *>(attr_offset_new("hasvertscroll", ch, 0, nullptr, nullptr, offsetof(shownowner, hasvertscroll))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

class ShownWindows : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        jwind_initclass();
    }
    void TearDown() override
    {
        // Windows go in reverse order of making, and each window before its owner, since it holds
        // a pointer to that owner. The frames are destroyed only once no window shows them.
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            object_free(it->first);
            object_free(it->second);
        }
        frames.clear();
        BuiltinPatcherRun::TearDown();
    }
    // A window whose owner puts its 200 × 100 content at (left, top): at (0, 0) the cascade places it.
    // With a frame, the owner shows a patcher frame around a patcher component.
    _jwind *window_at(double left, double top, bool withFrame = false)
    {
        // Fields not set below are expected to start at zero: a null frame is what makes
        // getcomponent hand out the bare content.
        auto *o = static_cast<shownowner *>(object_alloc(owner_class()));
        o->windowrect[0] = left;
        o->windowrect[1] = top;
        o->windowrect[2] = 200;
        o->windowrect[3] = 100;
        o->hashorizscroll = o->hasvertscroll = 1;
        o->filepath = _common_symbols->s_empty;
        o->bgcolor[3] = 1;
        contents.push_back(std::make_unique<juce::Component>());
        o->content = contents.back().get();
        if (withFrame) {
            o->patchercomponent = o->content;
            // The frame has to be in place before the window object is made, because the window
            // gets its component from the owner.
            frames.push_back(std::make_unique<views::PatcherFrameComponent>(&o->ob));
            o->frame = frames.back().get();
        }
        atom a;
        atom_setobj(&a, o);
        auto *w = reinterpret_cast<_jwind *>(object_new_typed(_common_symbols->s_nobox, gensym("jwind"), 1, &a));
        // Recorded before the check, so that the pair is freed in TearDown even if the check
        // fails.
        made.emplace_back(&w->ob, &o->ob);
        EXPECT_NE(w->component, nullptr);
        return w;
    }
    // Valid only for windows from window_at, whose owner is a shownowner.
    static shownowner *owner_of(_jwind *w) { return reinterpret_cast<shownowner *>(w->owner); }
    static juce::Point<int> content_position(_jwind *w)
    {
        return w->component->getContentBoundsForWindowBounds(w->component->getBounds()).getPosition();
    }
    // Sends the "window" message with the words first and the numbers after them, as one atom
    // list.
    static void window(_jwind *w, std::initializer_list<const char *> words, std::vector<long> numbers = {})
    {
        std::vector<atom> atoms;
        for (const char *word : words) {
            atoms.emplace_back();
            atom_setsym(&atoms.back(), gensym(word));
        }
        for (long n : numbers) {
            atoms.emplace_back();
            atom_setlong(&atoms.back(), n);
        }
        // The first symbol picks the method and the second is its message name argument, followed
        // by the count, cast to pointer size, and the atoms.
        object_method(w, gensym("window"), gensym("window"), reinterpret_cast<void *>(static_cast<long>(atoms.size())),
                      atoms.data());
    }
    static juce::Rectangle<int> user_area()
    {
        return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    }
    // The window must have a native window when this is called. The id changes with each
    // recreation, so ask again instead of keeping it.
    static unsigned long native_window(_jwind *w)
    {
        return static_cast<unsigned long>(reinterpret_cast<juce::pointer_sized_uint>(w->component->getPeer()->getNativeHandle()));
    }
    std::vector<std::unique_ptr<juce::Component>> contents;
    std::vector<std::unique_ptr<views::PatcherFrameComponent>> frames;
    // Window and owner pairs that TearDown frees; a test that frees a pair itself must also erase
    // it here, or it would be freed twice.
    std::vector<std::pair<object *, object *>> made;
};


}  // namespace vorl::test

// frame_view.h: the least patcher view a frame needs in the benchmarks: it answers its canvas, names a
// toolbar set and may name its patcher, title and zoom (which toolbar controls read).
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace vorl::bench {

struct benchview {
    object ob;
    juce::Component *canvas;
    symbol *toolbarid;
    object *patcher;
    symbol *title;
    double zoomfactor;
};

inline void *benchview_canvas(benchview *x) { return x->canvas; }

// A view of the canvas with that toolbar set; freed with object_free.
inline benchview *benchview_new(juce::Component &canvas, const char *toolbarid)
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("benchframeview", nullptr, nullptr, sizeof(benchview), nullptr, 0);
        class_addmethod(made, vorl::as_method(benchview_canvas), "patchercomponent", AT_DIRECT, 0);
        class_addattr(made, static_cast<object *>(attr_offset_new("toolbarid", _common_symbols->s_symbol, 0, nullptr,
                                                                  nullptr, offsetof(benchview, toolbarid))));
        class_addattr(made, static_cast<object *>(attr_offset_new("patcher", _common_symbols->s_object, 0, nullptr,
                                                                  nullptr, offsetof(benchview, patcher))));
        class_addattr(made, static_cast<object *>(attr_offset_new("title", _common_symbols->s_symbol, 0, nullptr,
                                                                  nullptr, offsetof(benchview, title))));
        class_addattr(made, static_cast<object *>(attr_offset_new("zoomfactor", _common_symbols->s_float64, 0, nullptr,
                                                                  nullptr, offsetof(benchview, zoomfactor))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *view = static_cast<benchview *>(object_alloc(c));
    view->canvas = &canvas;
    view->toolbarid = gensym(toolbarid);
    view->title = _common_symbols->s_empty;
    view->zoomfactor = 1.0;
    return view;
}

}  // namespace vorl::bench

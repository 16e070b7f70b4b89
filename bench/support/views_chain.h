// views_chain.h: the views benchmarks' patcher of a chain of "+ 1" boxes shown by an unlocked view of
// 1280 × 800 inside a component, with the application's view classes up.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

#include "objects_up.h"
#include "plus_box.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/textfield/textfield.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jfont.h"
#include "vorl/loader.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::bench {

constexpr int kWidth = 1280, kHeight = 800;
constexpr double kBoxWidth = 40, kBoxHeight = 22;

// The place of box i: columns of 25 boxes, 30 units apart down and 60 across.
inline t_rect place(int i) { return {10.0 + (i / 25) * 60.0, 10.0 + (i % 25) * 30.0, kBoxWidth, kBoxHeight}; }

inline void views_up()
{
    static const bool done = [] {
        vorl::bench::objects_up();
        new juce::ScopedJuceInitialiser_GUI();  // kept for the whole run
        patcherview_initclass();
        textfield_initclass();
        jfont_copy_juce_platform_fontname(nullptr, 0);
        return true;
    }();
    (void)done;
}

// A chain of n "+ 1" boxes, each outlet to the next inlet, with its unlocked view of 1280 × 800.
struct Chain {
    explicit Chain(int n)
    {
        views_up();
        std::string json = R"({"patcher": {"boxes": [)";
        for (int i = 0; i < n; ++i) {
            const t_rect r = place(i);
            json += (i ? ", " : "") + vorl::bench::plus_box_json(i, r);
        }
        json += R"(], "lines": [)";
        for (int i = 1; i < n; ++i)
            json += (i > 1 ? ", " : "") + std::string(R"({"patchline": {"source": ["obj-)") + std::to_string(i) +
                    R"(", 0], "destination": ["obj-)" + std::to_string(i + 1) + R"(", 0]}})";
        json += "]}}";
        patcher = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
        atom args[2];
        atom_setobj(args, patcher);
        atom_setsym(args + 1, _common_symbols->s_empty);
        view = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args);
        object_attr_setlong(view, gensym("locked"), 0);
        pc = reinterpret_cast<_patcherview *>(view)->patchercomponent;
        pc->setSize(kWidth, kHeight);
    }
    ~Chain()
    {
        object_free(view);
        object_free(patcher);
    }
    juce::Component &content() const { return *pc->getContentComponent(); }
    object *patcher = nullptr;
    object *view = nullptr;
    vorl::views::PatcherComponent *pc = nullptr;
};

}  // namespace vorl::bench

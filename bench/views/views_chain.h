// views_chain.h: the views benchmarks' patcher of a chain of "+ 1" boxes shown by an unlocked view of
// 1280 × 800, with the application's view classes up.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

#include "plain_scene.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views_up.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::bench {

// A view of 1280 × 800 of the patcher, locked or not, and its patcher component.
inline object *view_of(object *patcher, long locked, vorl::views::PatcherComponent *&pc)
{
    atom args[2];
    atom_setobj(args, patcher);
    atom_setsym(args + 1, _common_symbols->s_empty);
    object *view = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args);
    object_attr_setlong(view, gensym("locked"), locked);
    pc = reinterpret_cast<_patcherview *>(view)->patchercomponent;
    pc->setSize(kWidth, kHeight);
    return view;
}

// A chain of n "+ 1" boxes, each outlet to the next inlet, with its unlocked view of 1280 × 800.
struct Chain {
    explicit Chain(int n)
    {
        views_up();
        const std::string json = chain_json(n);
        patcher = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
        view = view_of(patcher, 0, pc);
    }
    ~Chain()
    {
        object_free(view);
        object_free(patcher);
    }
    Chain(const Chain &) = delete;
    Chain &operator=(const Chain &) = delete;
    juce::Component &content() const { return *pc->getContentComponent(); }
    object *patcher = nullptr;
    object *view = nullptr;
    vorl::views::PatcherComponent *pc = nullptr;
};

}  // namespace vorl::bench

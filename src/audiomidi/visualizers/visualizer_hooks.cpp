// visualizer_hooks.cpp: finding the engine's visualizer hooks under their names, checked.
#include "audiomidi/visualizers/visualizer_hooks.h"

#include "vorl/symbol.h"

namespace vorl::audiomidi {

namespace {

constexpr const char *kNames[] = {"visualizers_activate", "visualizers_paintchannels", "visualizers_getname",
                                  "__visualizers_list__"};

// The hook records the engine bound, the only things taken as records: anything else a patcher bound
// to these names is never read.
const VisualizerHooks *s_bound = nullptr;

}  // namespace

const VisualizerHooks *visualizer_hooks(const char *name)
{
    const symbol *s = gensym(name);
    if (!s || !s_bound || s->thing != s_bound || s_bound->magic != VisualizerHooks::kMagic)
        return nullptr;
    return s_bound;
}

void visualizer_hooks_bind(const VisualizerHooks *hooks)
{
    s_bound = hooks;
    for (const char *name : kNames)
        if (symbol *s = gensym(name))
            s->thing = const_cast<VisualizerHooks *>(hooks);
}

}  // namespace vorl::audiomidi

// control_scene.h: what the toolbar controls' benchmarks share: one control entry of a class shown in the
// top toolbar of a frame (its view naming a patcher of its own), and painting a component into a picture
// once per iteration, the control's component beside a juce::TextButton of the same size.
#pragma once

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

#include "desktop/menus/toolbar.h"
#include "frame_view.h"
#include "views/frame/patcherframecomponent.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "views_up.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::bench {

class ControlScene {
public:
    // The entry (of that class and length) is made under a name of its own for each class.
    ControlScene(const char *classname, long length)
    {
        views_up();
        const std::string stem = std::string("ctlbench_") + classname;
        _dictionary *d = dictionary_new();
        dictionary_appendsym(d, gensym("id"), gensym(stem.c_str()));
        dictionary_appendsym(d, gensym("classname"), gensym(classname));
        dictionary_appendlong(d, gensym("length"), length);
        dictionary_appendlong(d, gensym("minlength"), length);
        jcontrol_fromdictionary(d);
        object_free(d);
        atom entry;
        atom_setsym(&entry, gensym(stem.c_str()));
        symbol *bar = gensym((stem + "_bar").c_str());
        jtoolbar_new(bar, 1, &entry);
        jtoolbargroup_new(gensym((stem + "_group").c_str()), bar, bar, bar, bar);
        patcher = static_cast<object *>(
            object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr));
        view = benchview_new(canvas, (stem + "_group").c_str());
        view->patcher = patcher;
        frame = std::make_unique<views::PatcherFrameComponent>(&view->ob);
        frame->setBounds(0, 0, 800, 600);
        frame->setToolbarMode(1, false);
        frame->layout(0);
    }
    ~ControlScene()
    {
        frame.reset();
        object_free(view);
        if (patcher)
            object_free(patcher);
    }
    ControlScene(const ControlScene &) = delete;
    ControlScene &operator=(const ControlScene &) = delete;

    // The control's component in the top toolbar, or null.
    juce::Component *control() const
    {
        auto &top = frame->getToolbar(views::PatcherToolbarComponent::top);
        auto *item = top.getNumItems() > 0 ? dynamic_cast<views::PatcherToolbarItemComponent *>(top.getItemComponent(0))
                                           : nullptr;
        return item ? item->getControlComponent() : nullptr;
    }

    juce::Component canvas;
    object *patcher = nullptr;
    benchview *view = nullptr;
    std::unique_ptr<views::PatcherFrameComponent> frame;
};

// Paints the component with its children into a picture of its size, once per iteration.
inline void paint_each_iteration(benchmark::State &state, juce::Component &c)
{
    juce::Image image(juce::Image::ARGB, std::max(1, c.getWidth()), std::max(1, c.getHeight()), true);
    for (auto _ : state) {
        juce::Graphics g(image);
        c.paintEntireComponent(g, true);
    }
}

// The toolkit's peer: a text button of that size and text, painted the same way.
inline void paint_text_button(benchmark::State &state, int width, int height, const juce::String &text)
{
    views_up();
    juce::TextButton button(text);
    button.setSize(width, height);
    paint_each_iteration(state, button);
}

}  // namespace vorl::bench

// toolbar_bench.cpp: the patcher toolbars' own work beside the toolkit doing the like, in the same run:
// refreshing the states of four toolbars of 30 command items each beside the toolkit's toolbars making
// the same 30 items anew (goal: at most 2 times as long), and painting 30 items with their icons
// recoloured by the theme beside drawing the same icons as they are (goal: at most 1.5 times as long).
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "../support/scratch_folder.h"
#include "desktop/menus/toolbar.h"
#include "views/frame/patcherframecomponent.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "frame_view.h"
#include "views_up.h"
#include "vorl/commonsyms.h"
#include "vorl/menu.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

using vorl::views::PatcherFrameComponent;
using vorl::views::PatcherToolbarComponent;
using vorl::views::PatcherToolbarItemComponent;

constexpr int kItems = 30;
// The opening `<svg` tag gives a 16 by 16 size, and the same text feeds both sides of each
// comparison, the commands' icon and the toolkit's Drawable.
constexpr char kIcon[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<rect x="1" y="1" width="14" height="14" fill="#ffffff" stroke="#000000" stroke-width="2"/>
<path d="M4 8 L8 4 L12 8 L8 12 Z" fill="#000000"/><circle cx="8" cy="8" r="2" fill="#ff8000"/></svg>)";

// The icon file, in a folder that becomes the default folder of the search path.
juce::File icon_file()
{
    // Being static, the folder is made and the file written on the first call only. The folder is
    // declared first because the lambda below builds its path from it.
    static const vorl::bench::ScratchFolder folder("vorl_toolbar_bench");
    static const juce::File file = [] {
        juce::File made((folder / "tbbench.svg").string());
        made.replaceWithText(kIcon);
        char leaf[VORL_PATH_CHARS];
        short path = 0;
        // The default folder is set only when the lookup answers 0; on failure it stays as it was.
        if (path_frompathname(made.getFullPathName().toRawUTF8(), &path, leaf) == 0)
            path_setdefault(path, 0);
        return made;
    }();
    return file;
}

std::string command_name(int i) { return "tbbench_command_" + std::to_string(i); }

// Four toolbars of 30 command items each, with their icons.
struct ToolbarScene {
    // The order matters: the icon's folder is in place before commands name the icon by its bare
    // file name, the commands exist before the toolbar lists them, and the group exists before the
    // frame is made.
    ToolbarScene()
    {
        vorl::bench::views_up();
        icon_file();
        std::vector<atom> names(kItems);
        for (int i = 0; i < kItems; ++i) {
            const std::string name = command_name(i);
            // The 1 goes to every third command, 0, 3 and so on up to 27, so ten of the thirty
            // differ from the rest in that argument.
            jcommand_new(gensym(name.c_str()), gensym(("Command " + std::to_string(i)).c_str()),
                         _common_symbols->s_owner, nullptr, nullptr, nullptr, nullptr, nullptr, i % 3 == 0 ? 1 : 0, 0,
                         gensym("tbbench.svg"), nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr);
            atom_setsym(&names[static_cast<size_t>(i)], gensym(name.c_str()));
        }
        symbol *bar = gensym("tbbench_bar");
        jtoolbar_new(bar, kItems, names.data());
        // One 30-item toolbar is named four times, which gives the 4 x 30 = 120 items of the
        // benchmark names.
        jtoolbargroup_new(gensym("tbbench"), bar, bar, bar, bar);
        view = vorl::bench::benchview_new(canvas, "tbbench");
        frame = std::make_unique<PatcherFrameComponent>(&view->ob);
        frame->setBounds(0, 0, 1200, 1200);
        frame->setToolbarMode(1, false);
        frame->layout(0);
    }
    // The frame was built on the view, so it goes first. The canvas is a member and outlives both,
    // as members are destroyed after this body.
    ~ToolbarScene()
    {
        frame.reset();
        object_free(view);
    }
    juce::Component canvas;
    vorl::bench::benchview *view = nullptr;
    std::unique_ptr<PatcherFrameComponent> frame;
};

ToolbarScene &scene()
{
    // Shared by three benchmarks and built by whichever runs first, before its timed loop. The
    // constructor calls icon_file(), so that function's statics are complete earlier and are
    // destroyed after the scene.
    static ToolbarScene made;
    return made;
}

void BM_UpdateToolbar4x30(benchmark::State &state)
{
    ToolbarScene &s = scene();
    for (auto _ : state)
        for (int position : {0, 1, 2, 3})
            s.frame->getToolbar(position).updateToolbar();
    state.counters["items"] = s.frame->getToolbar(0).getNumItems() * 4;
}
BENCHMARK(BM_UpdateToolbar4x30);

// The toolkit's toolbar making 30 icon buttons of the same icon.
class ButtonFactory : public juce::ToolbarItemFactory {
public:
    // Only a reference is kept, so the drawable must outlive the factory.
    explicit ButtonFactory(const juce::Drawable &drawable) : icon(drawable) {}
    void getAllToolbarItemIds(juce::Array<int> &ids) override { getDefaultItemSet(ids); }
    void getDefaultItemSet(juce::Array<int> &ids) override
    {
        // Ids start at 1 because the toolkit does not allow 0 as an item id; createItem subtracts
        // 1, so id 1 is labelled "Command 0" like the first command.
        for (int i = 1; i <= kItems; ++i)
            ids.add(i);
    }
    juce::ToolbarItemComponent *createItem(int id) override
    {
        // The button takes ownership of its image, hence a copy for each one.
        return new juce::ToolbarButton(id, "Command " + juce::String(id - 1), icon.createCopy(), nullptr);
    }

private:
    const juce::Drawable &icon;
};

void BM_ToolkitAddDefaultItems4x30(benchmark::State &state)
{
    vorl::bench::views_up();
    const std::unique_ptr<juce::Drawable> icon = juce::Drawable::createFromImageFile(icon_file());
    ButtonFactory factory(*icon);
    std::array<juce::Toolbar, 4> toolbars;
    for (size_t i = 0; i < toolbars.size(); ++i) {
        toolbars[i].setVertical(i >= 2);
        toolbars[i].setSize(i >= 2 ? 34 : 1200, i >= 2 ? 1200 : 34);
    }
    // addDefaultItems clears the toolbar before filling it, so the count stays at 30 however many
    // iterations run.
    for (auto _ : state)
        for (juce::Toolbar &t : toolbars)
            t.addDefaultItems(factory);
}
BENCHMARK(BM_ToolkitAddDefaultItems4x30);

// Painting: each item's area, at its place along the toolbar, into one image.
template <class Paint>
void paint_each_item(benchmark::State &state, PatcherToolbarComponent &t, Paint paint)
{
    juce::Image image(juce::Image::ARGB, kItems * 37, 34, true);
    juce::Graphics g(image);
    for (auto _ : state) {
        for (int i = 0; i < t.getNumItems(); ++i) {
            auto *item = static_cast<PatcherToolbarItemComponent *>(t.getItemComponent(i));
            // setOrigin adds to the current origin. Without restoring it, items at 37 and 74 would
            // be drawn at 37 and 111.
            juce::Graphics::ScopedSaveState saved(g);
            g.setOrigin(item->getPosition());
            paint(g, *item);
        }
    }
}

void BM_PaintItems30(benchmark::State &state)
{
    ToolbarScene &s = scene();
    PatcherToolbarComponent &t = s.frame->getToolbar(PatcherToolbarComponent::top);
    // The two false arguments mean the mouse is neither over the item nor pressed.
    paint_each_item(state, t, [](juce::Graphics &g, PatcherToolbarItemComponent &item) {
        item.paintButtonArea(g, item.getWidth(), item.getHeight(), false, false);
    });
}
BENCHMARK(BM_PaintItems30);

void BM_DrawIconsUnremapped30(benchmark::State &state)
{
    ToolbarScene &s = scene();
    PatcherToolbarComponent &t = s.frame->getToolbar(PatcherToolbarComponent::top);
    const std::unique_ptr<juce::Drawable> icon = juce::Drawable::createFromImageFile(icon_file());
    // The same toolbar supplies the positions and areas, so the two paint benchmarks differ only
    // in the drawing call.
    paint_each_item(state, t, [&icon](juce::Graphics &g, PatcherToolbarItemComponent &item) {
        icon->drawWithin(g, item.getContentCenterArea(), juce::RectanglePlacement::centred, 1.0f);
    });
}
BENCHMARK(BM_DrawIconsUnremapped30);

}  // namespace

// zoom_bench.cpp: zooming a canvas of 1k and 10k components against placing the same components with
// the toolkit's bare setBounds at the places the zoom gives them, in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "views/zoom/zoom_controller.h"
#include "views/zoom/zoomable_component.h"

namespace {

using vorl::views::ZoomableComponent;
using vorl::views::ZoomController;

class Item final : public ZoomableComponent {
public:
    Item(ZoomController *c, t_rect target) : ZoomableComponent(c), target_(target) {}
    t_rect getTargetBoundsCanvasRelative() const override { return target_; }

private:
    t_rect target_;
};

// Boxes on a grid with fractional places, in one layer of the canvas as a patcher component holds them.
struct Canvas {
    explicit Canvas(int count)
    {
        content.addAndMakeVisible(layer);
        root.addAndMakeVisible(content);
        for (int i = 0; i < count; ++i) {
            const t_rect r{(i % 100) * 37.25, (i / 100) * 23.5, 30.5, 20.0};
            items.push_back(std::make_unique<Item>(&zoom, r));
            layer.addAndMakeVisible(*items.back());
        }
    }
    juce::Component root, content, layer;
    ZoomController zoom{&root, &content};
    std::vector<std::unique_ptr<Item>> items;
};

constexpr double kZooms[] = {1.25, 1.5};

void BM_ZoomTo(benchmark::State &state)
{
    Canvas canvas(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state)
        canvas.zoom.ZoomTo(kZooms[step++ & 1]);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ZoomTo)->Arg(1000)->Arg(10000);

// The toolkit alone: the same components set to the integer bounds the two zooms give them.
void BM_BareSetBounds(benchmark::State &state)
{
    Canvas canvas(static_cast<int>(state.range(0)));
    std::vector<juce::Rectangle<int>> places[2];
    for (int z = 0; z < 2; ++z) {
        canvas.zoom.ZoomTo(kZooms[z]);
        for (auto &item : canvas.items)
            places[z].push_back(item->getBounds());
    }
    int step = 0;
    for (auto _ : state) {
        const auto &to = places[step++ & 1];
        for (size_t i = 0; i < canvas.items.size(); ++i)
            canvas.items[i]->setBounds(to[i]);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareSetBounds)->Arg(1000)->Arg(10000);

}  // namespace

// jfont_boxmetrics.cpp: the fonts' measures for sizing boxes to their text, answered while the drawing
// interface runs. The last font asked for is kept, as boxes measure many runs in one font.
#include "graphics/fonts/jfont_boxmetrics.h"

#include <atomic>
#include <mutex>
#include <string>

#include "graphics/fonts/jfont.h"

namespace {

struct kept_font {
    symbol *name = nullptr;
    double size = 0.0;
    long face = -1;
    t_jfont *font = nullptr;
};

std::mutex g_kept_mutex;
kept_font g_kept;

// Calls fn with the font of that name, size and face, made once for a run of requests.
template <class Fn>
double with_font(symbol *name, double size, long face, Fn fn)
{
    std::lock_guard hold(g_kept_mutex);
    if (!g_kept.font || g_kept.name != name || g_kept.size != size || g_kept.face != face) {
        if (g_kept.font)
            jfont_destroy(g_kept.font);
        g_kept = {name, size, face,
                  jfont_create(name ? name->name : nullptr,
                               (face & 2) ? JGRAPHICS_FONT_SLANT_ITALIC : JGRAPHICS_FONT_SLANT_NORMAL,
                               (face & 1) ? JGRAPHICS_FONT_WEIGHT_BOLD : JGRAPHICS_FONT_WEIGHT_NORMAL, size)};
    }
    return g_kept.font ? fn(g_kept.font) : 0.0;
}

double run_width(symbol *name, double size, long face, const char *text, size_t length)
{
    const std::string run(text, length);
    return with_font(name, size, face, [&](t_jfont *font) {
        double width = 0.0;
        jfont_text_measure(font, run.c_str(), &width, nullptr);
        return width;
    });
}

double line_height(symbol *name, double size, long face)
{
    return with_font(name, size, face, [](t_jfont *font) {
        double height = 0.0;
        jfont_text_measure(font, nullptr, nullptr, &height);
        return height;
    });
}

symbol *legacy_name(long number) { return fontinfo_getname(static_cast<short>(number)); }

constexpr vorl::graphics::text_metrics kFontMetrics{run_width, line_height, legacy_name};

std::atomic<const vorl::graphics::text_metrics *> g_installed{nullptr};

}  // namespace

const vorl::graphics::text_metrics *vorl::graphics::box_text_metrics()
{
    return g_installed.load(std::memory_order_acquire);
}

void vorl::graphics::install_box_text_metrics() { g_installed.store(&kFontMetrics, std::memory_order_release); }

void vorl::graphics::uninstall_box_text_metrics()
{
    g_installed.store(nullptr, std::memory_order_release);
    std::lock_guard hold(g_kept_mutex);
    if (g_kept.font)
        jfont_destroy(g_kept.font);
    g_kept = {};
}

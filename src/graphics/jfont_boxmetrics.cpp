// jfont_boxmetrics.cpp: the fonts' measures handed down to the patcher layer, which sizes boxes to their
// text but has no fonts of its own: the advance of a run of text, the height of a line and the names of
// the legacy font numbers. The last font asked for is kept, as boxes measure many runs in one font.
#include <mutex>
#include <string>

#include "graphics/jfont.h"
#include "patcher/boxes/jbox_textfield.h"
#include "vorl/symbol.h"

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

constexpr vorl::patcher::text_metrics kFontMetrics{run_width, line_height, legacy_name};

}  // namespace

void vorl::graphics::install_box_text_metrics() { vorl::patcher::set_text_metrics(&kFontMetrics); }

void vorl::graphics::uninstall_box_text_metrics()
{
    vorl::patcher::set_text_metrics(nullptr);
    std::lock_guard hold(g_kept_mutex);
    if (g_kept.font)
        jfont_destroy(g_kept.font);
    g_kept = {};
}

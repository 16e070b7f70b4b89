// jgraphics_shared.cpp: the drawing interface's start-up and shut-down, with the pattern it shares
// (a one-pixel checkerboard), its rounding rule, and the repaint settings it no longer has.
#include <cmath>

#include "graphics/context/jgraphics_context.h"
#include "graphics/context/jpattern.h"
#include "graphics/context/jsurface.h"
#include "graphics/fonts/jfont_boxmetrics.h"
#include "vorl/bitwrap.h"
#include "vorl/core.h"
#include "vorl/jfont.h"
#include "vorl/jgraphics.h"
#include "vorl/jsvg.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

t_jsurface *shared_surface = nullptr;
t_jpattern *shared_pattern = nullptr;

}  // namespace

void jgraphics_init()
{
    // The font matching is installed by the first font, drawing context or desktop call (see
    // use_font_matching), not here: installing it makes the toolkit's desktop.
    vorl::graphics::install_box_text_metrics();
    jgraphics_initpatterns();
    bitwrap_init();
    // Shut-down gives back what the drawing interface holds: the shared pattern, the cached SVG
    // images and the resampling tables.
    quittask_install(
        [](void *) -> void * {
            vorl::graphics::uninstall_box_text_metrics();
            jgraphics_cleanup();
            jgraphics_shutdown();
            bitwrap_quit();
            return nullptr;
        },
        nullptr);
    // Test tools find the display query by name.
    gensym("i_hate_vorlpatcher_unit_tests")->thing = reinterpret_cast<void *>(jmonitor_getdisplayrect);
}

void jgraphics_initpatterns()
{
    if (shared_pattern)
        return;
    shared_surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_RGB24, 8, 8);
    for (long y = 0; y < 8; ++y)
        for (long x = 0; x < 8; ++x) {
            const double level = (x + y) % 2 ? 1.0 : 0.0;
            jgraphics_image_surface_set_pixel(shared_surface, x, y, {level, level, level, 1.0});
        }
    shared_pattern = jgraphics_pattern_create_for_surface(shared_surface);
}

void jgraphics_set_source_shared(t_jgraphics *g)
{
    jgraphics_initpatterns();
    jgraphics_set_source(g, shared_pattern);
}

void jgraphics_cleanup()
{
    jgraphics_pattern_destroy(shared_pattern);
    jgraphics_surface_destroy(shared_surface);
    shared_pattern = nullptr;
    shared_surface = nullptr;
}

int32_t jgraphics_round(double x) { return static_cast<int32_t>(std::nearbyint(x + 1.5e-8)); }

void jgraphics_setdebugrepaints(long) { error("debugrepaints message is no longer supported!"); }

void jgraphics_setcoalescerepaintrectangles(long)
{
    error("coalescerepaintrectangles message is no longer supported!");
}

void jgraphics_settriggerrepaintsfrommainthread(long)
{
    error("triggerrepaintsfrommainthread message is no longer supported!");
}

// svg_target.cpp: the fuzz target of SVG documents: the text read (or refused) as the drawing interface
// reads it, and a handle it gives drawn fitted into a small image and through the context's transform.
#include <juce_gui_basics/juce_gui_basics.h>

#include "fuzz/fuzz_support.h"
#include "vorl/jgraphics.h"
#include "vorl/jsvg.h"

namespace vorl::fuzz {

std::string svg(Bytes input)
{
    kernel_up();
    // The toolkit's drawables are components, which want its message manager; it stays for the whole
    // run (a program that shuts the toolkit down at its end takes it with the rest).
    static const bool toolkit_up = [] {
        juce::initialiseJuce_GUI();
        return true;
    }();
    (void)toolkit_up;
    const std::string text = as_text(input);
    t_jsvg *handle = jsvg_create_from_xmlstring(text.c_str());
    if (!handle)
        return {};
    t_jsurface *target = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 32, 32);
    t_jgraphics *g = jgraphics_create(target);
    const t_rect fitted{0, 0, 32, 32};
    jgraphics_draw_jsvg(g, handle, &fitted, 0, 1.0);
    jgraphics_draw_jsvg(g, handle, &fitted, JGRAPHICS_SVG_FIT_CONTENT_AREA, 0.5);
    jsvg_render(handle, g);
    double width = 0, height = 0;
    jsvg_get_size(handle, &width, &height);
    jgraphics_destroy(g);
    jgraphics_surface_destroy(target);
    jsvg_destroy(handle);
    return {};
}

}  // namespace vorl::fuzz

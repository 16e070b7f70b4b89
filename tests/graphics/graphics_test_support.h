// graphics_test_support.h: small helpers of the drawing tests: a context on a fresh image, the pixels
// drawn, the elements and bounds of a context's current path, owners of fonts and text layouts, and a
// clip of many rectangles.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "graphics/context/jgraphics_context.h"
#include "graphics/context/jgraphics_juce.h"
#include "graphics/context/jsurface.h"
#include "graphics/fonts/jfont.h"
#include "vorl/jgraphics.h"
#include "vorl/sysmem.h"

namespace vorl::test {

struct ContextDeleter {
    void operator()(t_jgraphics *g) const { jgraphics_destroy(g); }
};
struct SurfaceDeleter {
    void operator()(t_jsurface *s) const { jgraphics_surface_destroy(s); }
};
struct PatternDeleter {
    void operator()(t_jpattern *p) const { jgraphics_pattern_destroy(p); }
};
struct PathDeleter {
    void operator()(t_jpath *p) const { jgraphics_path_destroy(p); }
};
using Context = std::unique_ptr<t_jgraphics, ContextDeleter>;
using Surface = std::unique_ptr<t_jsurface, SurfaceDeleter>;
using Pattern = std::unique_ptr<t_jpattern, PatternDeleter>;
struct FontDeleter {
    void operator()(t_jfont *f) const { jfont_destroy(f); }
};
struct LayoutDeleter {
    void operator()(t_jtextlayout *l) const { jtextlayout_destroy(l); }
};
using PathObject = std::unique_ptr<t_jpath, PathDeleter>;
using Font = std::unique_ptr<t_jfont, FontDeleter>;
using Layout = std::unique_ptr<t_jtextlayout, LayoutDeleter>;

// A cleared ARGB surface of that size and a context on it.
struct Canvas {
    Canvas(long width, long height)
        : surface(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, width, height)),
          g(jgraphics_create(surface.get()))
    {
    }
    juce::Colour pixel(int x, int y) const { return surface->image.getPixelAt(x, y); }

    Surface surface;
    Context g;
};

inline std::vector<t_jpath_element> path_elements(t_jpath *path)
{
    t_jpath_element *elems = nullptr;
    const long count = jgraphics_path_getpathelems(path, &elems);
    std::vector<t_jpath_element> out(elems, elems + count);
    sysmem_freeptr(elems);
    return out;
}

inline std::vector<t_jpath_element> current_elements(t_jgraphics *g)
{
    PathObject copy(jgraphics_copy_path(g));
    return path_elements(copy.get());
}

// Colours equal within tol in each channel: the toolkit's coverage at an image's last column and row is
// a little short of full.
inline bool close_to(juce::Colour a, juce::Colour b, int tol = 3)
{
    auto near = [tol](int x, int y) { return std::abs(x - y) <= tol; };
    return near(a.getRed(), b.getRed()) && near(a.getGreen(), b.getGreen()) && near(a.getBlue(), b.getBlue()) &&
           near(a.getAlpha(), b.getAlpha());
}

// The bounds of the current path in device space.
inline juce::Rectangle<float> device_bounds(t_jgraphics *g) { return g->path.getBounds(); }

// Rectangles stacked as a round lens cuts its content into bands, each row in one of them, and some rows
// in none.
inline juce::RectangleList<int> lens_like_clip()
{
    juce::RectangleList<int> bands;
    for (const juce::Rectangle<int> band : {juce::Rectangle<int>(18, 2, 20, 5), {9, 7, 38, 6}, {4, 13, 50, 17},
                                            {7, 30, 44, 9}, {14, 39, 30, 6}, {20, 48, 16, 5}})
        bands.addWithoutMerging(band);
    return bands;
}

}  // namespace vorl::test

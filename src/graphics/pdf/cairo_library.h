// cairo_library.h: the cairo library, which draws PDF pages, loaded when the first page is made rather
// than with the executable: a start that makes no PDF does not load or relocate it, nor the X libraries
// it needs. The calls are cairo's own, looked up once by name.
#pragma once

#include <cairo.h>

#include <cairo-pdf.h>

namespace vorl::graphics {

// The cairo calls the PDF context makes (one entry per call, named after it without "cairo_"), kept out of
// the formatter's hands, which would stair-step the list.
// clang-format off
#define VORL_CAIRO_CALLS(CALL)                                                                                        \
    CALL(clip) CALL(clip_extents) CALL(close_path) CALL(create) CALL(curve_to) CALL(destroy) CALL(fill)                \
    CALL(get_matrix) CALL(image_surface_create) CALL(image_surface_get_data) CALL(image_surface_get_stride)           \
    CALL(line_to) CALL(mask) CALL(mask_surface) CALL(matrix_init) CALL(matrix_invert) CALL(matrix_multiply)           \
    CALL(move_to) CALL(new_path) CALL(paint_with_alpha) CALL(pattern_add_color_stop_rgba)                             \
    CALL(pattern_create_for_surface) CALL(pattern_create_linear) CALL(pattern_create_radial)                          \
    CALL(pattern_create_rgba) CALL(pattern_destroy) CALL(pattern_set_extend) CALL(pattern_set_filter)                 \
    CALL(pattern_set_matrix) CALL(pdf_surface_create) CALL(pop_group_to_source) CALL(push_group) CALL(rectangle)      \
    CALL(restore) CALL(save) CALL(set_fill_rule) CALL(set_matrix) CALL(set_source) CALL(set_source_rgba)              \
    CALL(surface_destroy) CALL(surface_finish) CALL(surface_flush) CALL(surface_mark_dirty) CALL(surface_status)      \
    CALL(transform) CALL(translate)
// clang-format on

struct CairoCalls {
#define VORL_CAIRO_ENTRY(name) decltype(&::cairo_##name) name = nullptr;
    VORL_CAIRO_CALLS(VORL_CAIRO_ENTRY)
#undef VORL_CAIRO_ENTRY
};

// The calls, with the library loaded at the first call of this function; null (every later call too)
// when the library or one of its calls cannot be found, which is logged once.
const CairoCalls *cairo_calls();

}  // namespace vorl::graphics

/* sdk_draw.c: drawing through the installed SDK alone, as an external's paint method draws: a context on
   an image surface, a filled rectangle whose pixels are read back, and text in a family that the
   graphics layer matches to an installed face. Linking it needs every library behind the drawing and
   font calls, which the installed package must find; the check that runs it compares the printed
   lines. */
#include <stdio.h>

#include "vorl/jfont.h"
#include "vorl/vorl.h"

/* Whether any pixel of the rectangle is darker than the white it was painted with. */
static int inked(t_jsurface *s, long x0, long y0, long x1, long y1)
{
    for (long y = y0; y < y1; ++y)
        for (long x = x0; x < x1; ++x) {
            t_jrgba c;
            jgraphics_image_surface_get_pixel(s, x, y, &c);
            if (c.red < 0.5)
                return 1;
        }
    return 0;
}

int main(void)
{
    vorl_core_init(VORL_TARGET_EMBEDDED | VORL_TARGET_RUNTIME);

    t_jsurface *surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 80, 30);
    t_jgraphics *g = jgraphics_create(surface);
    jgraphics_set_source_rgb(g, 1, 1, 1);
    jgraphics_paint(g);
    jgraphics_set_source_rgba(g, 0, 0, 1, 1);
    jgraphics_rectangle(g, 2, 2, 6, 6);
    jgraphics_fill(g);

    t_jrgba inside;
    t_jrgba outside;
    jgraphics_image_surface_get_pixel(surface, 4, 4, &inside);
    jgraphics_image_surface_get_pixel(surface, 10, 4, &outside);
    printf("inside %.0f %.0f %.0f %.0f\n", inside.red, inside.green, inside.blue, inside.alpha);
    printf("outside %.0f %.0f %.0f %.0f\n", outside.red, outside.green, outside.blue, outside.alpha);

    jgraphics_set_source_rgb(g, 0, 0, 0);
    jgraphics_select_font_face(g, "Arial", JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_NORMAL);
    jgraphics_set_font_size(g, 14);
    double width = 0;
    double height = 0;
    jgraphics_text_measure(g, "Vorl", &width, &height);
    printf("text measured %s\n", width > 0 && height > 0 ? "yes" : "no");
    printf("text inked before %s\n", inked(surface, 20, 0, 80, 30) ? "yes" : "no");
    jgraphics_move_to(g, 24, 22);
    jgraphics_show_text(g, "Vorl");
    printf("text inked after %s\n", inked(surface, 20, 0, 80, 30) ? "yes" : "no");

    jgraphics_destroy(g);
    jgraphics_surface_destroy(surface);
    vorl_core_deinit();
    return 0;
}

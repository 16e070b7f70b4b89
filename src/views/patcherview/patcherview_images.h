// patcherview_images.h: pictures of what a patcher view shows, at a zoom or a resolution, as image
// surfaces or PNG and PDF files: the images other parts ask a view for (snippets, prototypes, the
// "getimage" messages) and the export of a patcher as a file.
#pragma once

#include "views/patcherview/patcherview.h"
#include "vorl/class.h"
#include "vorl/jgraphics.h"

namespace vorl::views {

// Holds a view's zoom factor and scroll position while it lives and puts them back when it goes, the
// zoom first.
class ScopedZoomFactor {
public:
    explicit ScopedZoomFactor(_patcherview *view);
    ~ScopedZoomFactor();
    ScopedZoomFactor(const ScopedZoomFactor &) = delete;
    ScopedZoomFactor &operator=(const ScopedZoomFactor &) = delete;

private:
    _patcherview *view;
    int viewX = 0, viewY = 0;
    double zoom = 1.0;
};

// The resolution an export uses: the preference "export_dpi" for none (0 or less), and never below 72,
// the resolution of zoom 1.
long export_resolution(long resolution);

// A new surface of the canvas rectangle as shown at the zoom (scale), without selection highlight;
// selection pictures only the selected boxes, locked takes the picture without fades. Null without
// patcher component or when nothing could be pictured.
t_jsurface *patcherview_dogetimage_ex(_patcherview *x, const t_rect *rect, double scale, bool selection, bool locked);
// The surface an export writes: at the resolution's whole zoom (144 dpi gives 2). An empty rectangle
// becomes the span of the boxes given, else of the selected boxes, with 10 units around it (given boxes
// picture the whole canvas there, selected or not); with no boxes the whole canvas.
t_jsurface *patcherview_getexportimagesurface_ex(_patcherview *x, long resolution, long count, atom *boxes,
                                                 bool selection, bool locked, const t_rect *rect);
// Writes the rectangle (all of the canvas when empty) as a PDF page at zoom 1.
void patcherview_renderpdf(_patcherview *x, const t_rect *rect, const char *fileName, short folder);
// Exports the patcher as a PNG or PDF file: named by fileName (a path), or chosen in the save dialog
// when it is null or empty; the type is the one used last, or the one chosen in the dialog.
void patcherview_doexportimage(_patcherview *x, symbol *fileName, long resolution, const t_rect *rect);

// Adds "getimage", "getzoomedimage" and "getboximage" to the view's class.
void declare_patcherview_image_messages(vorlclass *c);

// "getimage" and "getzoomedimage": the canvas rectangle at zoom 1 or at the zoom given.
t_jsurface *patcherview_getimage(_patcherview *x, const t_rect *rect);
t_jsurface *patcherview_getzoomedimage(_patcherview *x, const t_rect *rect, double zoom);
// "getboximage": the box's view unselected at zoom 4, the area rect's size times 4 inside its margin.
t_jsurface *patcherview_getboximage(_patcherview *x, object *box, const t_rect *rect);

}  // namespace vorl::views

// patcherview_images.cpp: pictures of a patcher view as surfaces and files. Every picture is taken by
// zooming the shown view itself for the time of the call, so the zoom and the scroll position always
// come back, whether the picture could be taken or not.
#include "views/patcherview/patcherview_images.h"

#include <algorithm>
#include <cstdio>

#include "files/filetypes/filetypes.h"
#include "graphics/context/jgraphics_juce.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/owned_atoms.h"
#include "kernel/interface/interface_dialog.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/model/jpatcher.h"
#include "prefs/preferences/preferences.h"
#include "prefs/simpleprefs/simpleprefs.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/dialog.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Turns a view, or one box of it, into an image surface, or exports the patcher to a file. An
// export first settles resolution, type and file name, then either lets the canvas snapshot write
// a PDF, or works out area and zoom, takes a surface and writes that as a PNG. The other image
// requests join the same surface path at its last step, except the box picture, which snapshots
// one box's own view. Whatever changes the zoom does so under a ScopedZoomFactor, and these
// functions test for the patcher component before making one.
constexpr uint32_t kPNG = 0x504E4720;  // 'PNG '
constexpr uint32_t kPDF = 0x50444620;  // 'PDF '
constexpr uint32_t kExportDialogKey = 0x65787069;  // 'expi'
constexpr long kScreenResolution = 72;

symbol *sym_exportimagefiletype()
{
    static symbol *const s = gensym("exportimagefiletype");
    return s;
}

t_jsurface *surface_of(juce::Image image)
{
    // A default-constructed juce::Image is not valid, so a picture that was never taken becomes a
    // null surface here and callers need just one test.
    return image.isValid() ? jgraphics_image_surface_create_from_juce_image(image) : nullptr;
}

// Asks for the file when none is named: false when the user cancels.
bool choose_file(_patcherview *x, uint32_t &type, char *name, short &folder)
{
    symbol *suffix = nullptr;
    fileformat_typetofirstsuffix(type, &suffix);
    symbol *patchername = jpatcher_get_name(x->patcher);
    std::snprintf(name, VORL_PATH_CHARS, "%s%s", patchername ? patchername->name : "",
                  suffix ? suffix->name : "");
    // Name, folder and type go into the dialog as its starting values and are passed by address,
    // so what the dialog leaves in them is what the export uses. The name buffer must hold
    // VORL_PATH_CHARS characters.
    folder = static_cast<short>(reinterpret_cast<_jpatcher *>(x->patcher)->vol);
    const uint32_t types[] = {kPNG, kPDF};
    return saveasdialog_extended_impl(name, &folder, &type, types, 2) == 0;
}

}  // namespace

ScopedZoomFactor::ScopedZoomFactor(_patcherview *v) : view(v), zoom(patcherview_get_zoomfactor(&v->ob))
{
    // The patcher component must exist here. It is tested again in the destructor before the
    // scroll position is set.
    const juce::Point<int> at = v->patchercomponent->getViewport()->getViewPosition();
    viewX = at.x;
    viewY = at.y;
}

ScopedZoomFactor::~ScopedZoomFactor()
{
    // The scroll position was read at the saved zoom and means the same place only once that zoom
    // is back.
    patcherview_set_zoomfactor(&view->ob, zoom);
    if (view->patchercomponent)
        view->patchercomponent->getViewport()->setViewPosition(viewX, viewY);
}

long export_resolution(long resolution)
{
    // For example, 0 takes the preference, 50 becomes 72 and 300 stays 300. A preference of 0 or
    // less also ends at 72. Applying the function to its own result changes nothing, so an export
    // may pass through it twice.
    if (resolution <= 0)
        resolution = preferences_getlong("export_dpi");
    return std::max(resolution, kScreenResolution);
}

t_jsurface *patcherview_dogetimage_ex(_patcherview *x, const t_rect *rect, double scale, bool selection, bool locked)
{
    if (!x->patchercomponent)
        return nullptr;
    juce::Image image;
    {
        // The block ends before the surface is made, so the view is back at its own zoom and
        // position by then, while the image outlives the block.
        const ScopedZoomFactor restored(x);
        patcherview_set_zoomfactor(&x->ob, scale);
        image = x->patchercomponent->createPatcherSnapshot(rect, selection, locked, "", 0);
    }
    return surface_of(image);
}

t_jsurface *patcherview_getexportimagesurface_ex(_patcherview *x, long resolution, long count, atom *boxes,
                                                 bool selection, bool locked, const t_rect *rect)
{
    static symbol *const selectedboxes = gensym("selectedboxes");
    resolution = export_resolution(resolution);
    // A null rectangle becomes a zero one and so takes the same path as an empty one.
    t_rect area = rect ? *rect : t_rect{};
    if (area.width <= 0 || area.height <= 0) {
        owned_atoms selected;
        if (count > 0 && boxes) {
            selection = false;
        } else if (object_attr_getvalueof(&x->ob, selectedboxes, &selected.ac, &selected.av) == 0) {
            // From here boxes points into selected, so it must not be used after this block ends.
            count = selected.ac;
            boxes = selected.av;
        }
        if (count > 0 && boxes) {
            jpatcher_boxspan(x->patcher, &x->ob, count, boxes, &area);
            // The margin is 10 on each side, so a span of 100 by 50 at (30, 40) becomes 120 by 70
            // at (20, 30).
            area = {area.x - 10, area.y - 10, area.width + 20, area.height + 20};
        }
    }
    // Whole-number division: 300 gives 4 and 100 gives 1. It cannot give 0, because
    // export_resolution returns at least 72.
    const double zoom = static_cast<double>(resolution / kScreenResolution);
    return patcherview_dogetimage_ex(x, &area, zoom, selection, locked);
}

void patcherview_renderpdf(_patcherview *x, const t_rect *rect, const char *fileName, short folder)
{
    if (!x->patchercomponent)
        return;
    const bool selection = x->patchercomponent->getSelectedBoxes().getNumSelected() > 0;
    const ScopedZoomFactor restored(x);
    patcherview_set_zoomfactor(&x->ob, 1.0);
    // The returned image is not used, since the file is the result. With any box selected, only
    // the selection is pictured.
    x->patchercomponent->createPatcherSnapshot(rect, selection, x->locked, fileName, folder);
}

void patcherview_doexportimage(_patcherview *x, symbol *fileName, long resolution, const t_rect *rect)
{
    resolution = export_resolution(resolution);
    if (jpatcher_get_count(x->patcher) == 0) {
        post("export image: nothing to do since patcher is empty");
        return;
    }
    long stored = kPNG;
    // The default applies when no export type has been remembered yet. Of the two ways to get a
    // file name below, only the dialog can change the type.
    dictionary_getdeflong(simpleprefs_dictionary(), sym_exportimagefiletype(), &stored, kPNG);
    auto type = static_cast<uint32_t>(stored);
    interface_dialog_setkey(kExportDialogKey);
    char name[VORL_PATH_CHARS] = {};
    short folder = 0;
    if (fileName && fileName->name[0]) {
        char copied[512];
        strncpy_zero(copied, fileName->name, sizeof copied);
        if (path_frompotentialpathname(copied, &folder, name) != VORL_ERR_NONE)
            return;
    } else if (!choose_file(x, type, name, folder)) {
        return;
    }
    if (type == kPDF) {
        patcherview_renderpdf(x, rect, name, folder);
    } else if (type == kPNG) {
        const bool selection = x->patchercomponent && x->patchercomponent->getSelectedBoxes().getNumSelected() > 0;
        if (t_jsurface *s = patcherview_getexportimagesurface_ex(x, resolution, 0, nullptr, selection, x->locked, rect)) {
            // A null surface writes no file. Otherwise the surface belongs to this function, which
            // destroys it after writing.
            jgraphics_image_surface_writepng(s, name, folder, resolution);
            jgraphics_surface_destroy(s);
        }
    }
    // A cancelled dialog, an unusable path or an empty patcher returns earlier and leaves the
    // remembered type as it was.
    dictionary_appendlong(simpleprefs_dictionary(), sym_exportimagefiletype(), static_cast<long>(type));
}

t_jsurface *patcherview_getimage(_patcherview *x, const t_rect *rect)
{
    return patcherview_dogetimage_ex(x, rect, 1.0, false, false);
}

t_jsurface *patcherview_getzoomedimage(_patcherview *x, const t_rect *rect, double zoom)
{
    return patcherview_dogetimage_ex(x, rect, zoom, false, false);
}

t_jsurface *patcherview_getboximage(_patcherview *x, object *box, const t_rect *rect)
{
    constexpr double kZoom = 4.0;
    PatcherComponent *pc = x->patchercomponent;
    if (!pc || !rect)
        return nullptr;
    juce::Image image;
    {
        const ScopedZoomFactor restored(x);
        patcherview_set_zoomfactor(&x->ob, kZoom);
        BoxComponent *view = pc->boxComponentFromBox(box);
        // Leaving here still runs the destructor of restored, so the zoom comes back for a box
        // without a view too.
        if (!view)
            return nullptr;
        // Only the size of rect counts, not its origin. With a margin of 5 and a rect of 20 by 10,
        // the area is 80 by 40 at (20, 20).
        const double margin = kZoom * view->getMargin();
        const juce::Rectangle<int> area = juce::Rectangle<double>(margin, margin, kZoom * rect->width,
                                                                  kZoom * rect->height)
                                              .toNearestInt();
        owned_atoms selected;
        // The selection is noted before it is cleared, and set again once the snapshot is taken,
        // so the picture has no highlight and the user keeps the selection.
        pc->getSelectedBoxes(&selected.ac, &selected.av, 0, 0);
        pc->deselectAll(PatcherComponentSelectionBoxes);
        image = view->createComponentSnapshot(area, false, 1.0f);
        pc->setSelectedBoxes(selected.ac, selected.av);
    }
    return surface_of(image);
}

void declare_patcherview_image_messages(vorlclass *c)
{
    class_addmethod(c, vorl::as_method(patcherview_getimage), "getimage", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_getzoomedimage), "getzoomedimage", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_getboximage), "getboximage", AT_DIRECT, 0);
}

}  // namespace vorl::views

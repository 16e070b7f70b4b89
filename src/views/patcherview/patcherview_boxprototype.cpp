// patcherview_boxprototype.cpp: a box saved as a prototype of its class. The preview is the box's own
// square of the view (its span with a margin when the box has no area) exported at the export
// resolution.
#include "views/patcherview/patcherview_boxprototype.h"

#include <algorithm>
#include <string>

#include "files/interface/interface_vorlpatcher.h"
#include "kernel/base/editor_target.h"
#include "kernel/base/method_cast.h"
#include "patcher/prototypes/jpatcher_prototypes.h"
#include "prefs/translation/translation.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_images.h"
#include "vorl/core.h"
#include "vorl/jgraphics.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

// The name the user gives, or empty when the dialog is cancelled.
std::string ask_name(t_jbox *box)
{
    symbol *current = jbox_get_prototypename(box);
    const char *proposed = current && current->name[0] ? current->name : "untitled";
    char *answer = nullptr;
    if (vorlpatcher_jdialog_showtext(str_tr("Prototype Name"), proposed, 0, &answer) != 1 || !answer)
        return {};
    return answer;
}

}  // namespace

long patcherview_saveboxprototype(_patcherview *x, t_jbox *box)
{
    if (!editor_test_target() || !x || !box)
        return -1;
    symbol *classname = jbox_getclassname(box);
    const short folder = prototype_getpathforsaving(classname);
    if (!folder) {
        object_error(reinterpret_cast<object *>(box), "cannot make directory for prototypes");
        return -1;
    }
    const std::string name = ask_name(box);
    if (name.empty())
        return -1;
    // The box's square in the view; an export of an empty area takes the box's span grown by 10.
    t_rect area{};
    jbox_get_rect_for_view(box, &x->ob, &area);
    area.width = area.height = std::min(area.width, area.height);
    atom one;
    atom_setobj(&one, box);
    void *png = nullptr;
    long png_size = 0;
    if (t_jsurface *image = patcherview_getexportimagesurface_ex(x, 0, 1, &one, false, true, &area)) {
        jgraphics_write_image_surface_to_filedata(image, 0, &png, &png_size);
        jgraphics_surface_destroy(image);
    }
    const long written = jpatcher_writeprototype(reinterpret_cast<_jpatcher *>(x->patcher), box, png, png_size,
                                                 name.c_str(), folder);
    sysmem_freeptr(png);
    if (written != 0)
        return -1;
    jbox_set_prototypename(box, gensym(name.c_str()));
    prototype_updatelist(classname);
    return 0;
}

void declare_patcherview_boxprototype_message(vorlclass *c)
{
    class_addmethod(c, vorl::as_method(patcherview_saveboxprototype), "saveboxprototype", AT_DIRECT, 0);
}

}  // namespace vorl::views

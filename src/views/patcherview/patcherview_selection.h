// patcherview_selection.h: the attributes through which a patcher view's selection and visible canvas
// are read and set: "selectedboxes", "fonttarget", "selectedlines", "editbox" and
// "visiblecanvasrect" (read also as "unclippedcanvasrect").
#pragma once

#include "views/patcherview/patcherview.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {

// The owner's attribute of the name asked, when it has one; nothing while parameters are mapped; else
// the selected boxes, and for "fonttarget" with no box selected the patcher alone.
long patcherview_get_selectedboxes(_patcherview *x, void *attr, long *ac, atom **av);
// The setters refuse a call without atoms, as every setter of the view does.
long patcherview_set_selectedboxes(_patcherview *x, void *attr, long ac, atom *av);
// Nothing is edited in a box yet, so the font target is the selection's.
long patcherview_get_fonttarget(_patcherview *x, void *attr, long *ac, atom **av);
long patcherview_get_selectedlines(_patcherview *x, void *attr, long *ac, atom **av);
long patcherview_set_selectedlines(_patcherview *x, void *attr, long ac, atom *av);
// The box whose text is being edited: none yet.
long patcherview_get_editbox(_patcherview *x, void *attr, long *ac, atom **av);
long patcherview_get_visiblecanvasrect(_patcherview *x, void *attr, long *ac, atom **av);
// Refuses fewer than 4 atoms.
long patcherview_set_visiblecanvasrect(_patcherview *x, void *attr, long ac, atom *av);

}  // namespace vorl::views

extern "C" {

// Whether the view shows the box selected; false for a null view or box, and for an object that is not a
// patcher view.
long patcherview_isboxselected(object *view, t_jbox *box);

}  // extern "C"

// patcherview_selection.cpp: the view's selection attributes answer the patcher component's
// selections as lists of model objects; an owner that keeps a selection of its own answers for it.
#include "views/patcherview/patcherview_selection.h"

#include "patcher/model/attribute_answers.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview_geometry.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// An empty answer is a success with a count of 0; av is left as it was, so a caller must look at
// the count before the atoms.
long answer_nothing(long *ac)
{
    *ac = 0;
    return 0;
}

// The order of the tests decides who answers: the owner comes before the mapping test, so its
// selection is still reported while mapping is on.
long selected_boxes_as(_patcherview *x, symbol *name, long *ac, atom **av)
{
    static symbol *const fonttarget = gensym("fonttarget");
    // The owner is tested for the very name asked: one that has "selectedboxes" but not
    // "fonttarget" answers the first and leaves the second to the view.
    if (x->owner && object_attr_get(x->owner, name))
        return object_attr_getvalueof(x->owner, name, ac, av);
    if (x->ismappingenabled || !x->patchercomponent)
        return answer_nothing(ac);
    // With two boxes selected the font target is those two; with none it is the patcher, so a font
    // change still has a target.
    if (name == fonttarget && x->patchercomponent->getSelectedBoxes().getNumSelected() == 0)
        return vorl::patcher::out_object(x->patcher, ac, av);
    return x->patchercomponent->getSelectedBoxes(ac, av, 0, 0);
}

}  // namespace

// The name comes from the attribute being read, so one getter can serve attributes of different
// names.
long patcherview_get_selectedboxes(_patcherview *x, void *attr, long *ac, atom **av)
{
    return selected_boxes_as(x, attr_getname(static_cast<_attr *>(attr)), ac, av);
}

long patcherview_set_selectedboxes(_patcherview *x, void *, long ac, atom *av)
{
    // An empty list is refused with -1 before the component is reached, so it leaves the selection
    // as it was rather than clearing it.
    if (!x->patchercomponent || ac < 1 || !av)
        return -1;
    x->patchercomponent->setSelectedBoxes(ac, av);
    return 0;
}

long patcherview_get_fonttarget(_patcherview *x, void *, long *ac, atom **av)
{
    return selected_boxes_as(x, gensym("fonttarget"), ac, av);
}

// Unlike the boxes, the lines are answered without asking the owner.
long patcherview_get_selectedlines(_patcherview *x, void *, long *ac, atom **av)
{
    if (x->ismappingenabled || !x->patchercomponent)
        return answer_nothing(ac);
    return x->patchercomponent->getSelectedLines(ac, av);
}

long patcherview_set_selectedlines(_patcherview *x, void *, long ac, atom *av)
{
    if (!x->patchercomponent || ac < 1 || !av)
        return -1;
    x->patchercomponent->setSelectedLines(ac, av);
    return 0;
}

long patcherview_get_editbox(_patcherview *x, void *, long *ac, atom **av)
{
    SelectableComponent *edited = x->patchercomponent ? x->patchercomponent->getCurrentEditBox() : nullptr;
    if (!edited)
        return answer_nothing(ac);
    return vorl::patcher::out_object(edited->getObject(), ac, av);
}

long patcherview_get_visiblecanvasrect(_patcherview *x, void *, long *ac, atom **av)
{
    // Starts as zeros, so the answer is four defined numbers even if the call below writes
    // nothing.
    t_rect r{};
    patcherview_getvisiblecanvasrect(x, &r);
    const double values[4] = {r.x, r.y, r.width, r.height};
    return vorl::patcher::out_doubles(values, 4, ac, av);
}

long patcherview_set_visiblecanvasrect(_patcherview *x, void *, long ac, atom *av)
{
    // The atoms are x, y, width and height in that order; more than four are accepted and the rest
    // ignored.
    if (ac < 4 || !av)
        return -1;
    const t_rect r{atom_getfloat(av), atom_getfloat(av + 1), atom_getfloat(av + 2), atom_getfloat(av + 3)};
    patcherview_setvisiblecanvasrect(x, &r);
    return 0;
}

}  // namespace vorl::views

long patcherview_isboxselected(object *view, t_jbox *box)
{
    static symbol *const patcherview = gensym("patcherview");
    // The class name is checked before the cast below, which is valid only for a patcher view.
    if (!view || !box || object_classname(view) != patcherview)
        return 0;
    auto *pc = reinterpret_cast<_patcherview *>(view)->patchercomponent;
    // A box that has no component in this view counts as not selected.
    auto *shown = pc ? pc->boxComponentFromBox(&box->b_ob) : nullptr;
    return shown && shown->isSelected() ? 1 : 0;
}

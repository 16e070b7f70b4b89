// patcherview_insert.cpp: new boxes made at a point of a view's canvas through the patcher's controller,
// and a box of the view opened for typing and closed again.
#include "views/patcherview/patcherview_insert.h"

#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_edits.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "vorl/symbol.h"

t_jbox *patcherview_inserttextobj_autocomplete(object *view, long count, atom *atoms, t_pt point, long autocomplete)
{
    object *patcher = view ? patcherview_get_patcher(view) : nullptr;
    object *controller = patcher ? jpatcher_get_controller(patcher) : nullptr;
    if (!controller)
        return nullptr;
    _dictionary *d = dictionary_sprintf("@patching_position %.2f %.2f @vorlclass newobj @orderfront 1", point.x,
                                        point.y);
    if (!d)
        return nullptr;
    symbol *text = count > 0 && atoms ? atom_getsym(atoms) : _common_symbols->s_empty;
    dictionary_appendsym(d, gensym("text"), text);
    jpatchercontroller_setpatcherview(controller, view);
    jpatchercontroller_begintransaction_localized(controller, gensym("insertobject"));
    t_jbox *box = jpatchercontroller_createobject(controller, d, NEWOBJECTS_FRONT);
    jpatchercontroller_endtransaction(controller);
    jpatchercontroller_setpatcherview(controller, nullptr);
    if (box && autocomplete)
        patcherview_begineditbox(view, box);
    return box;
}

void patcherview_insertobj(object *view, long count, atom *atoms, t_pt point)
{
    if (count < 1 || !atoms)
        return;
    const bool empty = atom_getsym(atoms) == _common_symbols->s_newobj;
    patcherview_inserttextobj_autocomplete(view, empty ? 0 : count, empty ? nullptr : atoms, point, empty);
}

void patcherview_begineditbox(object *view, t_jbox *box)
{
    auto *pc = view && box ? reinterpret_cast<_patcherview *>(view)->patchercomponent : nullptr;
    if (auto *shown = pc ? pc->boxComponentFromBox(&box->b_ob) : nullptr)
        shown->beginEdit(nullptr);
}

void patcherview_endeditbox(object *view)
{
    auto *pc = view ? reinterpret_cast<_patcherview *>(view)->patchercomponent : nullptr;
    if (pc)
        pc->endEditBox();
}

namespace vorl::views {

void declare_patcherview_insert_messages(vorlclass *c)
{
    class_addmethod(c, vorl::as_method(patcherview_insertobj), "insertobj", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_begineditbox), "begineditbox", AT_DIRECT, 0);
}

}  // namespace vorl::views

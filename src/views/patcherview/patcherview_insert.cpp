// patcherview_insert.cpp: new boxes made at a point of a view's canvas through the patcher's controller.
#include "views/patcherview/patcherview_insert.h"

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_edits.h"
#include "vorl/symbol.h"

t_jbox *patcherview_inserttextobj_autocomplete(object *view, long count, atom *atoms, t_pt point, long)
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
    return box;
}

// vorl_object_definitions.cpp: the global object's definition messages. Each takes a name and at least
// one atom more; shorter messages, or one whose first atom is not a word, define nothing. The tables
// they fill belong to the object box, which applies them.
#include "app/core/vorl_object_definitions.h"

#include "app/core/vorl_object.h"
#include "kernel/base/method_cast.h"
#include "patcher/boxes/jnewobj_substitute.h"
#include "vorl/atom.h"

namespace {

bool named(long ac, atom *av) { return ac >= 2 && av && atom_gettype(av) == AT_SYMBOL; }

// "define name object [arguments...] [@attribute values...]"
void vorl_define(t_vorl *, symbol *, long ac, atom *av)
{
    if (named(ac, av))
        substitute_set(atom_getsym(av), ac - 1, av + 1, 0);
}

// "definesubstitution name text...": the text replaces whatever is typed after the name.
void vorl_definesubstitution(t_vorl *, symbol *, long ac, atom *av)
{
    if (named(ac, av))
        substitute_set(atom_getsym(av), ac - 1, av + 1, 1);
}

// "definetag object tags...": the tags definitions of the object are listed with.
void vorl_definetag(t_vorl *, symbol *, long ac, atom *av)
{
    if (named(ac, av))
        substitute_settag(atom_getsym(av), ac - 1, av + 1);
}

// "setdefinepackage package tags"
void vorl_setdefinepackage(t_vorl *, symbol *, long ac, atom *av)
{
    if (named(ac, av))
        substitute_setstickypackage(ac, av);
}

// The object box's border is no longer a setting; older start-up files still send it.
void vorl_newobj_border(t_vorl *, symbol *, long, atom *) {}

}  // namespace

void vorl_add_definition_messages(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(vorl_define), "define", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_definesubstitution), "definesubstitution", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_definetag), "definetag", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_setdefinepackage), "setdefinepackage", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_newobj_border), "newobj_border", AT_VARARGS, 0);
}

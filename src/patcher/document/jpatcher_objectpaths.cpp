// jpatcher_objectpaths.cpp: keeping the files of a patcher and of its objects found when the folders of
// the search path change, the test whether a patcher file is a wrapped snippet (an embedded bpatcher),
// and the registration of the ".json" suffix as a patcher file type.
#include "patcher/document/jpatcher_collect.h"
#include "patcher/model/jpatcher.h"
#include "kernel/base/method_cast.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// The search path's "no folder of its own" identifier: a patcher found there has not moved.
constexpr short no_folder = 0x7FFF;

method own_method(void *x, const char *name)
{
    method m = x ? zgetfn(x, gensym(name)) : nullptr;
    return m == vorl::as_method(nullfn) ? nullptr : m;
}

void call(method m, void *x) { vorl::as_fn<void (*)(void *)>(m)(x); }

void deferred_filechanged(_jpatcher *p, symbol *, long, atom *)
{
    if (method m = own_method(p, "filechanged"))
        call(m, p);
}

// Sets the object's file attribute (named by its class's extra entry "file") to what it holds, so that
// the object looks its file up again.
void reset_file_attribute(object *x)
{
    vorlclass *c = x ? object_class(x) : nullptr;
    auto *attribute = c ? static_cast<symbol *>(class_extra_lookup(c, _common_symbols->s_file)) : nullptr;
    if (!attribute)
        return;
    long ac = 0;
    atom *av = nullptr;
    if (object_attr_getvalueof(x, attribute, &ac, &av) == 0 && ac > 0)
        object_attr_setvalueof(x, attribute, ac, av);
    if (av)
        sysmem_freeptr(av);
}

// The first box dictionary of the array that holds a box of the class, or null.
_dictionary *first_box_of_class(_atomarray *boxes, symbol *vorlclass)
{
    long count = 0;
    atom *entries = nullptr;
    if (!boxes || atomarray_getatoms(boxes, &count, &entries) != 0)
        return nullptr;
    for (long i = 0; i < count; ++i) {
        auto *entry = reinterpret_cast<_dictionary *>(atom_getobj(entries + i));
        object *box = nullptr;
        symbol *cls = nullptr;
        if (entry && dictionary_getdictionary(entry, _common_symbols->s_box, &box) == 0 &&
            dictionary_getsym(reinterpret_cast<_dictionary *>(box), _common_symbols->s_vorlclass, &cls) == 0 &&
            cls == vorlclass)
            return reinterpret_cast<_dictionary *>(box);
    }
    return nullptr;
}

}  // namespace

long jpatcher_objbox_updatepath_iterfun(void *, object *box)
{
    if (!box)
        return 0;
    object *x = jbox_getobject(reinterpret_cast<t_jbox *>(box));
    bool updated = false;
    if (method m = own_method(box, "updatepath")) {
        call(m, box);
        updated = true;
    } else if (method n = own_method(x, "updatepath")) {
        call(n, x);
        updated = true;
    }
    if (method m = own_method(box, "box_updatepath"))
        call(m, box);
    if (!updated)
        reset_file_attribute(x);
    return 0;
}

long jpatcher_updateobjectpaths(_jpatcher *p)
{
    if (!p)
        return 0;
    if (p->vol != 0 && p->filename && p->filename->name[0]) {
        char name[VORL_PATH_CHARS];
        strncpy_zero(name, p->filename->name, VORL_PATH_CHARS);
        short found = 0;
        uint32_t type = 0;
        if (locatefile_extended(name, &found, &type, nullptr, 0) == 0 && found != p->vol &&
            found != no_folder) {
            defer_low(p, vorl::as_method(deferred_filechanged), nullptr, 0, nullptr);
            return 1;
        }
    }
    for (object *box = jpatcher_get_firstobject(&p->p_ob); box;
         box = jbox_get_nextobject(reinterpret_cast<t_jbox *>(box)))
        jpatcher_objbox_updatepath_iterfun(nullptr, box);
    return 0;
}

long jpatcher_file_contains_bpatcher(const char *filename)
{
    if (!filename || !filename[0])
        return 0;
    char name[VORL_PATH_CHARS];
    strncpy_zero(name, filename, VORL_PATH_CHARS);
    short path = 0;
    uint32_t type = 0;
    if (locatefile_extended(name, &path, &type, nullptr, 0) != 0)
        return 0;
    _dictionary *d = nullptr;
    if (dictionary_read(name, path, &d) != 0 || !d)
        return 0;
    object *patcher = nullptr;
    object *boxes = nullptr;
    long embed = 0;
    if (dictionary_getdictionary(d, _common_symbols->s_patcher, &patcher) == 0 &&
        dictionary_getatomarray(reinterpret_cast<_dictionary *>(patcher), _common_symbols->s_boxes, &boxes) == 0)
        if (_dictionary *box = first_box_of_class(reinterpret_cast<_atomarray *>(boxes), _common_symbols->s_bpatcher))
            dictionary_getlong(box, _common_symbols->s_embed, &embed);
    object_free(d);
    return embed != 0 ? 1 : 0;
}

void jpatcher_registerfileformats()
{
    if (auto *vorl_object = static_cast<object *>(_common_symbols->s_vorl->thing)) {
        atom av[2];
        atom_setsym(av, gensym(".json"));
        atom_setsym(av + 1, gensym("JSON"));
        object_method_typed(vorl_object, _common_symbols->s_fileformat, 2, av, nullptr);
    }
}

// array_join.cpp: "array.join", which joins the texts of the elements of an array, or of the atoms of
// any other message, with a separator between them. The elements are kept (their objects cloned)
// until the next input at the left inlet, under a mutex of their own taken inside the object's lock.
#include <mutex>

#include "kernel/base/method_cast.h"
#include "objects/common/value_support.h"
#include "objects/string/string_ops.h"
#include "vorl/atomprint.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
namespace ops = vorl::stringops;

struct Elements {
    std::mutex mutex;
    _atomarray *atoms = nullptr;  // owns the objects it holds
};

struct Join {
    object ob;
    Elements *elements;
};

vorlclass *s_join = nullptr;

// An element's text as an input gives it: a number as written, a symbol plain, a string by its text.
constexpr long element_text_flags = ATOMTEXT_NO_QUOTE | ATOMTEXT_NO_ESCAPE | ATOMTEXT_LINE_BREAKS;

void *join_new()
{
    auto *x = static_cast<Join *>(object_alloc(s_join));
    if (!x)
        return nullptr;
    stringobj_setupobject(&x->ob);
    x->elements = new Elements;
    x->elements->atoms = atomarray_new(0, nullptr);
    atomarray_flags(x->elements->atoms, ATOMARRAY_FLAG_FREECHILDREN);
    return x;
}

void join_free(Join *x)
{
    object_free(&x->elements->atoms->ob);
    delete x->elements;
}

void join_bang(Join *x)
{
    Elements &elements = *x->elements;
    stringobj_run(&x->ob, [&elements](stringobj_lockhandle &h) {
        _string *separator = h.in(1);
        _string *out = h.out(0);
        if (!out)
            return;
        const std::lock_guard hold(elements.mutex);
        string_clear_nolock(out);
        long count = 0;
        atom *atoms = nullptr;
        atomarray_getatoms(elements.atoms, &count, &atoms);
        for (long i = 0; i < count; ++i) {
            char *text = nullptr;
            long size = 0;
            if (atom_gettext(1, atoms + i, &size, &text, element_text_flags) != VORL_ERR_NONE || !text)
                continue;
            ops::append(out, text);
            sysmem_freeptr(text);
            if (i + 1 < count && separator)
                ops::append(out, ops::view(separator));
        }
    });
}

// Atoms at the left inlet become the elements and are joined; the right inlet takes the separator.
long join_atomproc(Join *x, long count, atom *atoms, long kind)
{
    if (vorl::valueobj::arrival_inlet(&x->ob) != 0)
        return stringobj_atomproc_default(&x->ob, count, atoms, kind);
    {
        const std::lock_guard hold(x->elements->mutex);
        atomarray_setatoms_clone(x->elements->atoms, count, atoms);
    }
    join_bang(x);
    return 0;
}

// An array sent by name at the left inlet: its elements, cloned under its lock, become the elements.
void join_arrayproc(Join *x, _atomarray *value)
{
    if (vorl::valueobj::arrival_inlet(&x->ob) != 0)
        return;
    _atomarray *copy = atomarray_clone(value);
    if (!copy)
        return;
    {
        const std::lock_guard hold(x->elements->mutex);
        long count = 0;
        atom *atoms = nullptr;
        atomarray_getatoms(copy, &count, &atoms);
        atomarray_setatoms(x->elements->atoms, count, atoms);
    }
    // The elements own the clones now.
    atomarray_flags(copy, 0);
    object_free(&copy->ob);
    join_bang(x);
}

void join_clear(Join *x) { ops::store_text(&x->ob, 1, ""); }

void join_assist(Join *, void *, long m, long a, char *s)
{
    ops::assist_from(m, a, {"array in", "separator string in"}, {"string out"}, s);
}

}  // namespace

void array_join_initclass()
{
    s_join = vorl::valueobj::op_class({"array.join", as_method(join_new), as_method(join_free), sizeof(Join), 2, 1,
                                       as_method(join_bang), as_method(join_assist), 0, 0},
                                      stringobj_setupclass, STRINGOBJ_UNSUPPORTED_DICTIONARY, [](vorlclass *c) {
                                          class_addmethod(c, as_method(join_atomproc), "atomproc", AT_DIRECT, 0);
                                          class_addmethod(c, as_method(join_arrayproc), "arrayproc", AT_DIRECT, 0);
                                          class_addmethod(c, as_method(join_clear), "clear", 0);
                                      });
}

// arraywrap.cpp: the class "arraywrap", a named array offered to a script host: no inlets or outlets,
// methods that take the whole message and answer through a returned atom and an error value.
#include "kernel/base/method_cast.h"
#include "objects/array/array_box.h"
#include "objects/array/arrayobj.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
using vorl::arrayobj::ArrayBox;
namespace arr = vorl::arrayobj;

// Set by arraywrap_initclass and read by wrap_new, so the class must be initialised before an
// instance is made.
vorlclass *s_wrap_class = nullptr;

void *wrap_new(symbol *, long argc, atom *argv) { return arr::make(s_wrap_class, argc, argv); }
void wrap_free(ArrayBox *x) { arr::free_record(x); }

long wrap_clear(ArrayBox *x, symbol *, long, atom *, atom *)
{
    arr::clear(x);
    return VORL_ERR_NONE;
}

long wrap_get(ArrayBox *x, symbol *, long, atom *, atom *rv)
{
    if (!x->value)
        return VORL_ERR_GENERIC;
    // The answer is the held array object itself, not a copy of its atoms. On the error path
    // above, the returned atom is left untouched.
    atom_setobj(rv, &x->value->ob);
    return VORL_ERR_NONE;
}

long wrap_set(ArrayBox *x, symbol *, long argc, atom *argv, atom *)
{
    // Any nonzero result of setatoms is folded into the one generic error the script host gets.
    return arrayobj_setatoms(&x->ob, nullptr, argc, argv, ARRAYOBJ_KIND_LIST) ? VORL_ERR_GENERIC : VORL_ERR_NONE;
}

long wrap_at(ArrayBox *x, symbol *, long argc, atom *argv, atom *rv)
{
    // Held retains the array until this method returns, so a rename on another thread cannot free
    // it while the element is read.
    arr::Held value(x);
    // argc is tested before argv[0] is read. The index must be an integer atom: a float such as
    // 1.0 is refused, not truncated.
    if (!value || argc < 1 || argv[0].type != AT_LONG)
        return VORL_ERR_GENERIC;
    return atomarray_getindex(value.get(), static_cast<long>(argv[0].value.longval), rv) == VORL_ERR_NONE
               ? VORL_ERR_NONE
               : VORL_ERR_GENERIC;
}

// An edit method: the atoms handed to the edit; the returned atom untouched, the answer 0.
template <void (*Edit)(ArrayBox *, long, atom *)>
long wrap_edit(ArrayBox *x, symbol *, long argc, atom *argv, atom *)
{
    // Edit is a template argument, so each edit becomes a separate function with the signature the
    // script host calls. Edit returns nothing, hence the constant answer.
    Edit(x, argc, argv);
    return VORL_ERR_NONE;
}

long wrap_stringify(ArrayBox *x, symbol *, long, atom *, atom *rv)
{
    // The temporary Held lives to the end of this full expression, which keeps the array retained
    // for the whole of stringify.
    _string *text = arr::stringify(arr::Held(x).get());
    if (!text)
        return VORL_ERR_GENERIC;
    atom_setobj(rv, &text->ob);
    return VORL_ERR_NONE;
}

long wrap_parse(ArrayBox *x, symbol *, long argc, atom *argv, atom *)
{
    // Without arguments argv may not be read, so parse gets null instead of a pointer to a first
    // atom.
    return arr::parse(x, argc >= 1 ? argv : nullptr, true) ? VORL_ERR_GENERIC : VORL_ERR_NONE;
}

void *wrap_getatomarray(ArrayBox *x) { return x->value; }

vorlclass *make_class()
{
    vorlclass *c = class_new("arraywrap", as_method(wrap_new), as_method(wrap_free), sizeof(ArrayBox), nullptr,
                             AT_VARARGS, 0);
    // Methods added with AT_DIRECT are called with their own C signature; the script methods below
    // take selector, atoms and a returned atom instead.
    class_addmethod(c, as_method(arr::atomproc), "atomproc", AT_DIRECT, 0);
    class_addmethod(c, as_method(wrap_getatomarray), "getatomarray", AT_DIRECT, 0);
    class_addmethod(c, as_method(arr::getvalueof), "getvalueof", AT_DIRECT, 0);
    class_addmethod(c, as_method(arr::setvalueof), "setvalueof", AT_DIRECT, 0);
    arr::add_attributes(c);
    // The length attribute must exist before the next line can attach its alias, by which "size"
    // reads the same value.
    vorl::valueobj::add_length_attribute<arr::ArrayTraits>(c, "length");
    class_attr_addattr_parse(c, "length", "alias", _common_symbols->s_symbol, 0, "size");
    // Comes last because it also registers the class. The flag after each function decides whether
    // that method gets the "atomex" attribute: "get" does, "clear" does not.
    vorl::valueobj::register_wrapper(c, {
        {"clear", as_method(wrap_clear), false},     {"get", as_method(wrap_get), true},
        {"set", as_method(wrap_set), true},          {"at", as_method(wrap_at), true},
        {"prepend", as_method(wrap_edit<arr::prepend>), true},  {"append", as_method(wrap_edit<arr::append>), true},
        {"insert", as_method(wrap_edit<arr::insert>), true},    {"replace", as_method(wrap_edit<arr::replace>), true},
        {"delete", as_method(wrap_edit<arr::remove>), false},   {"stringify", as_method(wrap_stringify), false},
        {"parse", as_method(wrap_parse), true},
    });
    return c;
}

}  // namespace

void arraywrap_initclass()
{
    // The static makes the class once; a repeated call only stores the same pointer again.
    static vorlclass *const made = make_class();
    s_wrap_class = made;
}

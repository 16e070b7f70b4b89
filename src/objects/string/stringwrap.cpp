// stringwrap.cpp: the class "stringwrap", a named text offered to a script host: no inlets or
// outlets, methods that take the whole message and answer through a returned atom and an error value.
#include "kernel/base/method_cast.h"
#include "kernel/containers/string_lock.h"
#include "objects/string/string_box.h"
#include "objects/string/stringobj.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
using vorl::stringobj::StringBox;
namespace str = vorl::stringobj;

// Puts script-callable methods in front of the shared StringBox code: wrap_new builds the record
// through str::make, the other wrap_ functions turn one message into a call on that record, and
// make_class binds the message names to them. Results go out through rv, which is written only on
// success, so a caller has to check the returned error before reading it. The class pointer is the
// one piece of shared state, and stringwrap_initclass must fill it before wrap_new can run.
vorlclass *s_wrap_class = nullptr;

void *wrap_new(symbol *, long argc, atom *argv) { return str::make(s_wrap_class, argc, argv); }
void wrap_free(StringBox *x) { vorl::valueobj::free_record(x); }

long wrap_get(StringBox *x, symbol *, long, atom *, atom *rv)
{
    str::Held value(x);
    // The caller gets a clone, so later edits of the box do not reach it. Nothing here keeps or
    // frees the clone once rv holds it. An empty Held and a failed clone end in the same error.
    _string *copy = value ? string_clone(value.get()) : nullptr;
    if (!copy)
        return VORL_ERR_GENERIC;
    atom_setobj(rv, &copy->ob);
    return VORL_ERR_NONE;
}

long wrap_set(StringBox *x, symbol *, long argc, atom *argv, atom *)
{
    // A box without a value and a message without atoms are both refused before anything changes;
    // otherwise the answer is whatever stringobj_setatoms returns.
    if (!x->value || argc < 1)
        return VORL_ERR_GENERIC;
    return stringobj_setatoms(&x->ob, nullptr, argc, argv, STRINGOBJ_KIND_LIST);
}

long wrap_clear(StringBox *x, symbol *, long, atom *, atom *)
{
    str::clear(x);
    return VORL_ERR_NONE;
}

// An edit method: the atoms handed to the edit; the returned atom untouched, the answer 0.
template <void (*Edit)(StringBox *, long, atom *)>
long wrap_edit(StringBox *x, symbol *, long argc, atom *argv, atom *)
{
    // Edit is a template argument, so each instantiation is a plain function of its own that
    // as_method can register.
    Edit(x, argc, argv);
    return VORL_ERR_NONE;
}

long wrap_stringify(StringBox *x, symbol *, long, atom *, atom *rv)
{
    _string *text = str::stringify(x);
    if (!text)
        return VORL_ERR_GENERIC;
    atom_setobj(rv, &text->ob);
    return VORL_ERR_NONE;
}

long wrap_parse(StringBox *x, symbol *, long argc, atom *argv, atom *)
{
    // Without atoms parse receives null instead of argv.
    return str::parse(x, argc >= 1 ? argv : nullptr);
}

vorlclass *make_class()
{
    vorlclass *c = class_new("stringwrap", as_method(wrap_new), as_method(wrap_free), sizeof(StringBox), nullptr,
                             AT_VARARGS, 0);
    class_addmethod(c, as_method(str::stringproc), "stringproc", AT_DIRECT, 0);
    class_addmethod(c, as_method(str::getvalueof), "getvalueof", AT_DIRECT, 0);
    class_addmethod(c, as_method(str::setvalueof), "setvalueof", AT_DIRECT, 0);
    str::add_attributes(c);
    vorl::valueobj::register_wrapper(c, {
        {"get", as_method(wrap_get), true},
        {"set", as_method(wrap_set), true},
        {"clear", as_method(wrap_clear), false},
        {"prepend", as_method(wrap_edit<str::prepend>), true},
        {"append", as_method(wrap_edit<str::append>), true},
        {"stringify", as_method(wrap_stringify), false},
        {"parse", as_method(wrap_parse), true},
    });
    return c;
}

}  // namespace

void stringwrap_initclass()
{
    static vorlclass *const made = make_class();
    s_wrap_class = made;
}

// string_join.cpp: "string.concat", which joins two texts, and "string.prepend" with its alias
// "string.append", which join two texts with a separator between them, the other text in front or
// after.
#include <string>

#include "kernel/base/method_cast.h"
#include "kernel/containers/string_lock.h"
#include "objects/common/value_support.h"
#include "objects/string/string_ops.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace ops = vorl::stringops;

// Holds no state of its own: both texts live in the string inlets, the left one in 0 and the right
// one in 1.
struct Concat {
    object ob;
};

struct Prepend {
    object ob;
    // Set once in prepend_new from the creation name; it picks the joining order, the assist text
    // and the help name.
    char append;
};

vorlclass *s_concat = nullptr;
vorlclass *s_prepend = nullptr;

// Interned on the first call and kept, so that prepend_new can compare symbols by pointer.
symbol *sym_append() { static symbol *const s = gensym("string.append"); return s; }

// Appends the texts held in order to the emptied output; nothing unless every text is held.
void join(_string *out, std::initializer_list<_string *> texts)
{
    if (!out)
        return;
    // All texts are checked before the output is cleared, so a missing one leaves the previous
    // output whole instead of half built.
    for (_string *t : texts)
        if (!t)
            return;
    string_clear_nolock(out);
    for (_string *t : texts)
        ops::append(out, ops::view(t));
}

void *concat_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<Concat *>(object_alloc(s_concat));
    if (!x)
        return nullptr;
    stringobj_setupobject(&x->ob);
    std::string text;
    // Creation arguments become the right text. When they give none, inlet 1 keeps what the setup
    // left there.
    if (stringobj_atoms_text(argc, argv, text))
        ops::store_text(&x->ob, 1, text.c_str());
    return x;
}

void concat_bang(Concat *x)
{
    stringobj_run(&x->ob, [](stringobj_lockhandle &h) { join(h.out(0), {h.in(0), h.in(1)}); });
}

void concat_assist(Concat *, void *, long m, long a, char *s)
{
    ops::assist_from(m, a, {"left string in will be concatenated with the right string", "set right string"},
                     {"string out"}, s);
}

void *prepend_new(symbol *name, long argc, atom *argv)
{
    auto *x = static_cast<Prepend *>(object_alloc(s_prepend));
    if (!x)
        return nullptr;
    stringobj_setupobject(&x->ob);
    // Any name other than the alias gives 0, so prepending is the default.
    x->append = name == sym_append() ? 1 : 0;
    // The plain arguments go to inlet 1 and the attribute arguments after them to the next call.
    // Both write into string inlets, so stringobj_setupobject has to come first.
    ops::store_leading_text(&x->ob, 1, argc, argv);
    attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}

void prepend_bang(Prepend *x)
{
    const bool append = x->append;
    // Inlet 2, the separator, is in the middle both ways. With "a" in inlet 0, "b" in inlet 1 and
    // "-" in inlet 2, appending gives "a-b" and prepending gives "b-a".
    stringobj_run(&x->ob, [append](stringobj_lockhandle &h) {
        if (append)
            join(h.out(0), {h.in(0), h.in(2), h.in(1)});
        else
            join(h.out(0), {h.in(1), h.in(2), h.in(0)});
    });
}

// The separator lives in the text of inlet 2: "emptystring" or nothing sets it empty.
long separator_set(Prepend *x, void *, long ac, atom *av)
{
    std::string text;
    // The word counts as empty only when it stands alone; among several atoms it is ordinary text.
    // With no atoms the conversion gets nothing to add.
    if (!(ac == 1 && vorl::valueobj::is_word(av[0], vorl::valueobj::sym_emptystring())))
        stringobj_atoms_text(ac, av, text);
    // The attribute has no storage of its own: a text sent to inlet 2 and a separator set here
    // replace each other, and the later one counts.
    ops::store_text(&x->ob, 2, text.c_str());
    return 0;
}

long separator_get(Prepend *x, void *, long *ac, atom **av)
{
    symbol *separator = nullptr;
    // The object's mutex is taken before the text's read guard, and the guard ends with the inner
    // block, before the mutex is released.
    vorl::valueobj::lock_object(&x->ob);
    if (stringobj_inlet *in = stringobj_getinlet(&x->ob, 2); in && in->text) {
        vorl::strings::ReadGuard hold(in->text);
        // The symbol is made while the text is still held, because the view points into the text's
        // own block; the symbol stays valid after the release. An empty separator is reported as
        // the word that separator_set turns back into an empty text.
        separator = in->text->length == 0 ? vorl::valueobj::sym_emptystring() : gensym(ops::view(in->text).data());
    }
    vorl::valueobj::unlock_object(&x->ob);
    // Leaving before atom_alloc means that the caller's count and atoms are untouched when inlet 2
    // has no text.
    if (!separator)
        return -1;
    char allocated = 0;
    if (atom_alloc(ac, av, &allocated) != 0)
        return VORL_ERR_OUT_OF_MEM;
    atom_setsym(*av, separator);
    return 0;
}

void prepend_assist(Prepend *x, void *, long m, long a, char *s)
{
    ops::assist_from(m, a,
                     {"string in",
                      x->append ? "string in will be appended to the string in the left inlet"
                                : "string in will be prepended to the string in the left inlet",
                      "set separator string (or 'emptystring')"},
                     {"string out"}, s);
}

void prepend_helpname(Prepend *x, char *buffer)
{
    ops::write_helpname(x->append ? sym_append() : gensym("string.prepend"), buffer);
}

}  // namespace

void string_concat_initclass()
{
    s_concat = ops::op_class({"string.concat", as_method(concat_new), nullptr, sizeof(Concat), 2, 1,
                              as_method(concat_bang), as_method(concat_assist), AT_VARARGS, 0});
}

void string_prepend_initclass()
{
    // Three string inlets, for the incoming text, the stored text and the separator, and one
    // string outlet.
    s_prepend = ops::op_class({"string.prepend", as_method(prepend_new), nullptr, sizeof(Prepend), 3, 1,
                               as_method(prepend_bang), as_method(prepend_assist), AT_VARARGS, 0},
                              [](vorlclass *c) {
                                  class_addmethod(c, as_method(prepend_helpname), "helpname", AT_DIRECT, 0);
                                  class_addattr(c, static_cast<object *>(attribute_new(
                                                       "separator", _common_symbols->s_atom, 0,
                                                       as_method(separator_get), as_method(separator_set))));
                              });
    // Boxes made under the alias run the same prepend_new, which tells them apart by the name it
    // receives.
    class_alias(s_prepend, sym_append());
}

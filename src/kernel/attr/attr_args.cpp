// attr_args.cpp: creation arguments of the form "@name value ...": where they begin, and setting each
// named attribute from the values that follow it, up to the next "@name" or the end.
#include "kernel/attr/attr_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using vorl::attr::argument_name;
using vorl::attr::next_argument;

void apply(void *x, symbol *name, long ac, atom *av)
{
    void *attr = object_attr_get(x, name);
    if (attr && vorl::attr::answers_true(attr, _common_symbols->s_usercanset))
        vorl::call_method(x, name, ac, av);
    else
        object_error(static_cast<object *>(x), "\"%s\" is not a valid attribute argument", name->name);
}

}  // namespace

long attr_args_offset(short ac, atom *av)
{
    if (!av || ac <= 0)
        return ac;
    return next_argument(0, ac, av, true);
}

void attr_args_process_impl(void *x, short ac, atom *av, long flags)
{
    if (!av)
        return;
    for (long i = next_argument(0, ac, av, true); i < ac;) {
        symbol *name = argument_name(av[i], true);
        const long values = i + 1;
        const long end = next_argument(values, ac, av, true);
        const bool last_without_values = values == end && end == ac;
        if (!last_without_values || (flags & 1))
            apply(x, name, end - values, av + values);
        i = end;
    }
}

void attr_args_process(void *x, short ac, atom *av) { attr_args_process_impl(x, ac, av, 0); }

void attr_args_process_flags(void *x, short ac, atom *av, long flags) { attr_args_process_impl(x, ac, av, flags); }

namespace vorl::attr {

symbol *argument_name(const atom &a, bool strings_too)
{
    const symbol *text = a.type == AT_SYMBOL                   ? a.value.sym
                         : strings_too && atomisstring(&a) ? atom_getsym(&a)
                                                           : nullptr;
    if (!text || text->name[0] != '@' || text->name[1] == '\0')
        return nullptr;
    return gensym(text->name + 1);
}

long next_argument(long from, long ac, const atom *av, bool strings_too)
{
    long i = from;
    while (i < ac && !argument_name(av[i], strings_too))
        ++i;
    return i;
}

}  // namespace vorl::attr

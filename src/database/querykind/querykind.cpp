// querykind.cpp: the query-by-kind object's class, its query run and the arrays of its answer.
#include "database/querykind/querykind.h"

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Null until querykind_initclass has run; querykind_new calls that itself, so an object can be
// made before any start-up registration.
vorlclass *s_querykind_class = nullptr;

// A new array of one field of every record, as symbols (an SQL NULL as the empty symbol).
symbol **field_symbols(t_db_result *result, long count, long field)
{
    // A failed allocation skips the loop and returns null, so a positive count does not by itself
    // promise an array.
    auto *out = static_cast<symbol **>(sysmem_newptr(count * static_cast<long>(sizeof(symbol *))));
    for (long i = 0; out && i < count; ++i) {
        const char *text = db_result_string(result, i, field);
        out[i] = gensym(text ? text : "");
    }
    return out;
}

// Made by name, with the category name as its argument.
void *querykind_new_byname(symbol *, long argc, atom *argv)
{
    // argc is tested before argv is read; a missing or non-symbol argument makes no object.
    symbol *category = argc > 0 && atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : nullptr;
    return category ? querykind_new_forcategory(category) : nullptr;
}

}  // namespace

void querykind_initclass()
{
    // Later calls stop here, since every querykind_new comes through this function.
    if (s_querykind_class)
        return;
    s_querykind_class = class_new("querykind", vorl::as_method(querykind_new_byname), nullptr, sizeof(t_querykind),
                                  nullptr, AT_VARARGS, 0);
    class_addmethod(s_querykind_class, vorl::as_method(querykind_execute), "execute", AT_DIRECT, 0);
    class_addmethod(s_querykind_class, vorl::as_method(querykind_getlabel), "getlabel", AT_DIRECT, 0);
    class_addmethod(s_querykind_class, vorl::as_method(querykind_get), "get", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, s_querykind_class);
}

t_querykind *querykind_new(t_querykind_fn query, symbol *label, long value1, long value2)
{
    querykind_initclass();
    auto *x = static_cast<t_querykind *>(object_alloc(s_querykind_class));
    if (!x)
        return nullptr;
    x->query = query;
    // A null label becomes the empty symbol, so querykind_getlabel has a symbol to return.
    x->label = label ? label : _common_symbols->s_empty;
    x->value1 = value1;
    x->value2 = value2;
    return x;
}

void querykind_execute(t_querykind *x, long *count, symbol ***names, symbol ***second, long a, long b)
{
    if (!count)
        return;
    *count = 0;
    // The outputs are cleared before the query runs, so each later early return leaves a count of
    // 0 and null arrays.
    if (names)
        *names = nullptr;
    if (second)
        *second = nullptr;
    t_db_result *result = nullptr;
    // A non-zero return discards the result even if the function set one, as when category_query
    // has no condition and returns -1.
    if (!x || !x->query || x->query(x, &result, names, second, a, b) != 0) {
        if (result)
            object_free(result);
        return;
    }
    *count = db_result_numrecords(result);
    // Both arrays have count entries and share the row index: with 3 records, names[2] and
    // second[2] come from the same row.
    if (*count > 0 && names)
        *names = field_symbols(result, *count, 0);
    if (*count > 0 && second)
        *second = field_symbols(result, *count, 1);
    // Freed last, because the texts turned into symbols above are read from it.
    if (result)
        object_free(result);
}

symbol *querykind_getlabel(t_querykind *x, symbol **label)
{
    symbol *found = x ? x->label : _common_symbols->s_empty;
    if (label)
        *label = found;
    return found;
}

// table_object.h: the record of a table object, for code that reads its values.
#pragma once

#include "vorl/table.h"

struct t_table {
    object ob;
    char **values;  // a handle of count 64-bit integers
    long count;
};

// The table's values as an array of count integers (null for an empty table).
inline const int64_t *table_values(const t_table *x)
{
    return x->values ? reinterpret_cast<const int64_t *>(*x->values) : nullptr;
}

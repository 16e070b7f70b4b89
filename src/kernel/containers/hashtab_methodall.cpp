// hashtab_methodall.cpp: sending a message to the values of a table: every entry is sent "forward"
// by the walk of its slot list, and passes the message on to its value when the value may receive it.
#include <cstdarg>

#include "kernel/containers/hashtab_internal.h"
#include "kernel/object/message_internal.h"
#include "vorl/commonsyms.h"

void *hashtab_entry_forward(_hashtab_entry *x, symbol *s, void *p1, void *p2, void *p3, void *p4, void *p5,
                            void *p6, void *p7)
{
    const int64_t flags = x->flags | (x->table ? x->table->flags : 0);
    if ((flags & (HASHTAB_FLAG_NOT_OBJECT | HASHTAB_FLAG_MEMORY)) || !vorl::hashtab::is_object(x->value))
        return nullptr;
    return object_method_imp(x->value, s, p1, p2, p3, p4, p5, p6, p7, nullptr);
}

long hashtab_methodall_imp(_hashtab *x, symbol *s, void *p1, void *p2, void *p3, void *p4, void *p5, void *p6,
                           void *p7)
{
    vorl::hashtab::for_each_slot_list(x, [=](int64_t, _linklist *list) {
        linklist_methodall_imp(list, _common_symbols->s_forward, s, p1, p2, p3, p4, p5, p6, p7);
    });
    return 0;
}

long hashtab_methodall(_hashtab *x, symbol *s, ...)
{
    void *p[7];
    va_list args;
    va_start(args, s);
    vorl::dispatch::read_words(args, p);
    va_end(args);
    return hashtab_methodall_imp(x, s, p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
}

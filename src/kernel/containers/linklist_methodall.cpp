// linklist_methodall.cpp: sending a message to the items of a list: to every item, as a walk that
// holds no lock while an item handles the message, or to the item at an index.
#include "kernel/containers/linklist_internal.h"
#include "kernel/object/message_internal.h"

using vorl::dispatch::read_words;
using vorl::dispatch::Words;

namespace {

constexpr long not_objects = 2 | 4;  // ownership flags whose items are sent no messages

bool sends_messages(_linklist *x) { return !(linklist_getflags(x) & not_objects); }

struct Message {
    _linklist *list;
    symbol *s;
    Words p;
};

long send(void *item, void *message)
{
    auto &m = *static_cast<Message *>(message);
    if (sends_messages(m.list))
        object_method_imp(item, m.s, m.p[0], m.p[1], m.p[2], m.p[3], m.p[4], m.p[5], m.p[6], m.p[7]);
    return 0;
}

}  // namespace

void linklist_methodall_imp(_linklist *x, symbol *s, void *p1, void *p2, void *p3, void *p4, void *p5, void *p6,
                            void *p7, void *p8)
{
    Message message{x, s, {p1, p2, p3, p4, p5, p6, p7, p8}};
    linklist_funall_imp(x, send, &message, 0);
}

void linklist_methodall(_linklist *x, symbol *s, ...)
{
    Words p;
    va_list args;
    va_start(args, s);
    read_words(args, p);
    va_end(args);
    linklist_methodall_imp(x, s, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
}

void *linklist_methodindex_imp(_linklist *x, long index, symbol *s, void *p1, void *p2, void *p3, void *p4,
                               void *p5, void *p6, void *p7, void *p8)
{
    if (!x || !sends_messages(x))
        return nullptr;
    void *item = linklist_getindex(x, index);
    return item ? object_method_imp(item, s, p1, p2, p3, p4, p5, p6, p7, p8) : nullptr;
}

void *linklist_methodindex(_linklist *x, long index, symbol *s, ...)
{
    void *p[7];
    va_list args;
    va_start(args, s);
    read_words(args, p);
    va_end(args);
    return linklist_methodindex_imp(x, index, s, p[0], p[1], p[2], p[3], p[4], p[5], p[6], nullptr);
}

// xml_textslurp.cpp: gathering the text nodes' text below a node.
#include "database/vorldb/xml_textslurp.h"

#include <algorithm>
#include <cstring>

#include "vorl/linklist.h"
#include "vorl/symbol.h"

// Collects the "text" elements below x and appends their text to what the buffer already holds,
// one node after another until it is full.
void xml_textslurp(t_xmltree_node *x, char *buffer, long size)
{
    if (!x || !buffer || size <= 0)
        return;
    _linklist *texts = xmltree_element_getelementsbytagname(reinterpret_cast<t_xmltree_element *>(x), gensym("text"));
    if (!texts)
        return;
    for (long i = 0; i < linklist_getsize(texts); ++i) {
        const auto *node = static_cast<t_xmltree_charnode *>(linklist_getindex(texts, i));
        const char *data = node ? node->data : nullptr;
        if (!data || std::strstr(data, "TEXT_HERE"))
            continue;
        // A node of nothing but blanks is dropped before the separator is written, so it never
        // leaves a double blank.
        while (*data == ' ' || *data == '\t' || *data == '\n' || *data == '\r')
            ++data;
        if (!*data)
            continue;
        size_t used = std::strlen(buffer);
        // One byte is kept for the terminator. With size 8 and "ab" in the buffer, "cdefgh"
        // becomes "ab cdef": used is 3 after the blank, and 4 of the 6 bytes fit.
        const size_t room = static_cast<size_t>(size) - 1;
        if (used && used < room)
            buffer[used++] = ' ';
        // The separator may itself have taken the last free byte.
        if (used >= room) {
            buffer[room] = 0;
            break;
        }
        const size_t copied = std::min(std::strlen(data), room - used);
        std::memcpy(buffer + used, data, copied);
        buffer[used + copied] = 0;
    }
    linklist_chuck(texts);
}

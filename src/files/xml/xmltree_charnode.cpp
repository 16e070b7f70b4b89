// xmltree_charnode.cpp: the character data of text, comment and CDATA nodes, edited by byte offset
// and count. Offsets and counts are kept inside the data, so no edit reads or writes outside it.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "files/xml/xmltree_internal.h"
#include "vorl/sysmem.h"

namespace {

std::string_view data_of(const t_xmltree_charnode *x)
{
    return x->data ? std::string_view(x->data, static_cast<std::size_t>(x->length)) : std::string_view();
}

long clamp_offset(const t_xmltree_charnode *x, long offset) { return std::clamp(offset, 0L, x->length); }

// Replaces the data by the three pieces joined, in a new block.
long set_data(t_xmltree_charnode *x, std::string_view a, std::string_view b, std::string_view c)
{
    const std::size_t n = a.size() + b.size() + c.size();
    auto *made = static_cast<char *>(sysmem_newptr(n + 1));
    if (!made)
        return -4;
    // An empty piece may have no bytes at all behind it.
    std::size_t at = 0;
    for (const std::string_view piece : {a, b, c}) {
        if (!piece.empty())
            std::memcpy(made + at, piece.data(), piece.size());
        at += piece.size();
    }
    made[n] = '\0';
    sysmem_freeptr(x->data);
    x->data = made;
    x->length = static_cast<long>(n);
    return 0;
}

}  // namespace

namespace vorl::xml {

long append_data(t_xmltree_charnode *x, const char *bytes, std::size_t n)
{
    // Pieces of one text arrive one after another while parsing: growing the block in place keeps
    // that linear.
    auto *grown = static_cast<char *>(sysmem_resizeptr(x->data, static_cast<std::size_t>(x->length) + n + 1));
    if (!grown)
        return -4;
    std::memcpy(grown + x->length, bytes, n);
    grown[static_cast<std::size_t>(x->length) + n] = '\0';
    x->data = grown;
    x->length += static_cast<long>(n);
    return 0;
}

}  // namespace vorl::xml

long xmltree_charnode_appenddata(t_xmltree_charnode *x, const char *text)
{
    return x && text ? vorl::xml::append_data(x, text, std::strlen(text)) : -1;
}

long xmltree_charnode_insertdata(t_xmltree_charnode *x, long offset, const char *text)
{
    if (!x || !text)
        return -1;
    const std::string_view data = data_of(x);
    const auto at = static_cast<std::size_t>(clamp_offset(x, offset));
    return set_data(x, data.substr(0, at), text, data.substr(at));
}

long xmltree_charnode_deletedata(t_xmltree_charnode *x, long offset, long count)
{
    if (!x)
        return -1;
    if (count <= 0 || !x->data)
        return 0;
    const std::string_view data = data_of(x);
    const auto at = static_cast<std::size_t>(clamp_offset(x, offset));
    const std::size_t gone = std::min(static_cast<std::size_t>(count), data.size() - at);
    return set_data(x, data.substr(0, at), {}, data.substr(at + gone));
}

long xmltree_charnode_replacedata(t_xmltree_charnode *x, long offset, long count, const char *text)
{
    if (!x || !text)
        return -1;
    const long deleted = xmltree_charnode_deletedata(x, offset, count);
    return deleted ? deleted : xmltree_charnode_insertdata(x, offset, text);
}

char *xmltree_charnode_substringdata(t_xmltree_charnode *x, long offset, long count)
{
    if (!x || !x->data)
        return nullptr;
    const std::string_view data = data_of(x);
    const auto at = static_cast<std::size_t>(clamp_offset(x, offset));
    const std::string_view part = count > 0 ? data.substr(at, static_cast<std::size_t>(count)) : std::string_view();
    auto *made = static_cast<char *>(sysmem_newptr(part.size() + 1));
    if (!made)
        return nullptr;
    if (!part.empty())
        std::memcpy(made, part.data(), part.size());
    made[part.size()] = '\0';
    return made;
}

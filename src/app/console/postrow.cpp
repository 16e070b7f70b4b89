// postrow.cpp: making a console row from a posted line.
#include "app/console/postrow.h"

#include <string_view>

#include "vorl/symbol.h"

// Turns one C string into a heap row that the caller owns; null text counts as empty, and
// "a\r\n\n" is stored as "a".
std::unique_ptr<Postrow> postrow_new(long kind, long flags, const char *text)
{
    std::string_view line = text ? text : "";
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    auto row = std::make_unique<Postrow>();
    row->name = ps_;
    row->text = line;
    row->kind = static_cast<int8_t>(kind);
    row->flags = static_cast<uint8_t>(flags);
    return row;
}

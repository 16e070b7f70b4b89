// strutil_substitute.cpp: every occurrence of one text in another replaced by a third.
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "vorl/strutil.h"
#include "vorl/sysmem.h"

namespace {

// Scans the source from left to right, copying unmatched bytes and writing the replacement for
// each match, then returns the result in a new allocator block. Matches do not overlap and
// inserted text is not searched again: replacing "aa" by "b" in "aaa" gives "ba".
bool matches_at(std::string_view text, std::size_t at, std::string_view find, bool ignore_case)
{
    if (text.size() - at < find.size())
        return false;
    for (std::size_t i = 0; i < find.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[at + i]);
        const auto b = static_cast<unsigned char>(find[i]);
        if (ignore_case ? std::tolower(a) != std::tolower(b) : a != b)
            return false;
    }
    return true;
}

}  // namespace

char *stringutils_substitute(const char *text, const char *find, const char *replace, long ignore_case)
{
    if (!text)
        return nullptr;
    const std::string_view source(text);
    const std::string_view pattern(find ? find : "");
    std::string out;
    for (std::size_t i = 0; i < source.size();) {
        // An empty pattern would match without advancing i and loop forever, so it leaves the text
        // unchanged.
        if (!pattern.empty() && matches_at(source, i, pattern, ignore_case)) {
            out += replace ? replace : "";
            i += pattern.size();
        } else {
            out += source[i++];
        }
    }
    // The block is cleared, so its extra last byte already ends the text.
    auto *block = static_cast<char *>(sysmem_newptrclear(out.size() + 1));
    if (block)
        std::memcpy(block, out.data(), out.size());
    return block;
}

// xml_encoding.cpp: the encodings a document declares, which decide whether it is written with an
// XML declaration and in which encoding.
#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "files/xml/xml_encoding.h"
#include "vorl/symbol.h"

namespace vorl::xml {

// Encoding names are matched whatever their case, as readers of XML match them: a document that
// declares "ISO-8859-1" is in that encoding, and is written in it again.
void set_declared_encoding(t_xmltree_document *x, symbol *encoding)
{
    static const std::array<symbol *, 4> known{gensym("utf-8"), gensym("utf-16"), gensym("iso-8859-1"),
                                               gensym("us-ascii")};
    const std::string_view name = encoding ? encoding->name : "";
    const auto same_letter = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; };
    for (symbol *s : known) {
        const std::string_view k = s->name;
        if (name.size() == k.size() && std::equal(name.begin(), name.end(), k.begin(), same_letter)) {
            x->encoding = s;
            x->header = 1;
            return;
        }
    }
    x->encoding = known[0];
    x->header = 0;
}

}  // namespace vorl::xml

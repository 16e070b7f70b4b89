// vorldb_harvest.h: what the indexer reads from the contents of a file: patcher documents and their
// relatives as JSON, reference pages, tutorials and vignettes as XML. Each gives a description, tags and
// a full text, writes the columns it knows itself (filter text, references, rank factor) and hands back
// an icon (JSON) or a package (XML).
#pragma once

#include <bitset>
#include <string>

#include "vorl/base.h"

struct t_vorldb_tags;

namespace vorl::database {

// A row's description holds at most this many characters.
inline constexpr size_t harvest_description_limit = 1023;

// The kinds of objects a patcher holds, as the JSON harvest finds them (see its flags).
using harvest_flags = std::bitset<10>;

void vorldb_harvest_json(const char *name, short path, long id, symbol *kind, std::string &description,
                         t_vorldb_tags *tags, std::string &text_out, std::string &icon_out);
void vorldb_tags_fromnewobjtext(const char *box_text, harvest_flags &flags);
void vorldb_tags_fromdataminingtags(t_vorldb_tags *tags, const harvest_flags &flags);

// The XML harvest of a reference page, tutorial or vignette of the row id; package is the one the
// indexer gave the file, package_out the page's own when it differs. 0.
long vorldb_harvest_xml(const char *name, short path, long id, symbol *kind, std::string &description,
                        t_vorldb_tags *tags, std::string &text_out, const std::string &package, std::string &package_out);

}  // namespace vorl::database

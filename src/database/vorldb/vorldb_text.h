// vorldb_text.h: the texts the harvests write into the file database: appending with white space
// collapsed, trimming, the text of an HTML page, and tags rid of package and product words.
#pragma once

#include <string>
#include <string_view>

namespace vorl::database {

// Appends the source to the target, which is to hold at most limit characters: nothing at all when the
// target is not empty and already full, else a blank first when it is not empty; then each run of tabs,
// line feeds, returns and blanks becomes one blank and each double quote a single quote.
void append_collapsed(std::string &target, std::string_view source, size_t limit);
// The text without leading and trailing tabs, line feeds and blanks, double quotes made single quotes.
std::string trimmed(std::string_view text);
// The text of an HTML page: white space collapsed, tags removed, and with their content the elements
// that are not text of the page (tables, headings but the third level's, plain spans, help links).
std::string remove_html(std::string_view html);
// The tag to keep (a pointer into it) without the package's name or a product word in front, or null
// when nothing is left of it.
const char *vorldb_strippackagetags(const char *tag, const char *package);

}  // namespace vorl::database

// Appends within size bytes of dst, as append_collapsed does.
void vorldb_appendtostring(const char *src, char *dst, unsigned size);

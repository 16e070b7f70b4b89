// translation_tables.cpp: the two table forms of a translation. The rules work on the UTF-8 bytes: every
// character they look for is ASCII, and the length limit counts characters, not bytes.
#include "prefs/translation/translation_tables.h"

#include <string>

#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

namespace {

// Appends the byte unless the text already holds the most characters a table string may have (the
// bytes that continue a character always follow their first).
void append_limited(std::string &out, size_t &chars, char c)
{
    const bool continues = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    if (!continues && chars >= vorl::prefs::table_string_chars)
        return;
    if (!continues)
        ++chars;
    if (chars <= vorl::prefs::table_string_chars)
        out += c;
}

void store(_hashtab *map, const std::string &key, const std::string &value)
{
    hashtab_storesym(map, gensym(key.c_str()), gensym(value.c_str()));
}

// One quoted string from just after its opening quote: the position of its closing quote, or npos when
// the text ends first.
size_t read_string(std::string_view text, size_t at, std::string &out)
{
    size_t chars = 0;
    auto last_is_blank = [&out] { return out.empty() ? false : out.back() == ' '; };
    while (at < text.size()) {
        const char c = text[at];
        if (c == '\\') {
            // An escaped quote, possibly after a percent sign and blanks: both are kept, the quote does
            // not end the string.
            size_t next = at + 1;
            const bool percent = next < text.size() && text[next] == '%';
            size_t quote = percent ? next + 1 : next;
            if (percent)
                while (quote < text.size() && text[quote] == ' ')
                    ++quote;
            if (quote < text.size() && text[quote] == '"') {
                if (percent)
                    append_limited(out, chars, '%');
                append_limited(out, chars, '"');
                at = quote + 1;
            } else {
                at = next;
            }
            continue;
        }
        if (c == '"')
            return at;
        if (c == '%') {
            const bool before_quote = at + 1 < text.size() && text[at + 1] == '"';
            if (!last_is_blank() && !before_quote)
                append_limited(out, chars, ' ');
            append_limited(out, chars, '%');
            ++at;
            while (at < text.size() && text[at] == ' ')
                ++at;
            continue;
        }
        append_limited(out, chars, c);
        ++at;
    }
    return std::string_view::npos;
}

// The fields of one CSV line: the first becomes the key, each later one the value.
void read_csv_line(std::string_view line, _hashtab *map)
{
    std::string field, key, value;
    size_t chars = 0;
    bool in_quotes = false, after_character = false, comma_seen = false;
    auto take = [&] {
        (comma_seen ? value : key) = field;
        field.clear();
        chars = 0;
    };
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const bool has_next = i + 1 < line.size();
        if (c == '"') {
            if ((in_quotes || after_character) && has_next && line[i + 1] == '"') {
                append_limited(field, chars, '"');
                ++i;
            } else {
                in_quotes = !in_quotes;
                if (i > 2 && line[i - 1] != ',' && has_next && line[i + 1] != ',')
                    append_limited(field, chars, '"');
            }
            after_character = !after_character;
        } else if (c == ',' && !in_quotes) {
            take();
            comma_seen = true;
            after_character = false;
        } else if (c == '\\') {
            if ((in_quotes || after_character) && has_next && (line[i + 1] == '"' || line[i + 1] == '\\'))
                append_limited(field, chars, line[++i]);
        } else {
            append_limited(field, chars, c);
            after_character = true;
        }
    }
    if (!in_quotes && !field.empty())
        take();
    store(map, key, value);
}

}  // namespace

namespace vorl::prefs {

void read_quoted_pairs(std::string_view text, _hashtab *map)
{
    if (const size_t zero = text.find('\0'); zero != std::string_view::npos)
        text = text.substr(0, zero);
    size_t at = 0;
    while ((at = text.find('"', at)) != std::string_view::npos) {
        std::string key, value;
        const size_t key_end = read_string(text, at + 1, key);
        if (key_end == std::string_view::npos)
            return;
        const size_t open = text.find('"', key_end + 1);
        if (open == std::string_view::npos)
            return;
        const size_t value_end = read_string(text, open + 1, value);
        if (value_end == std::string_view::npos)
            return;
        store(map, key, value);
        at = value_end + 1;
    }
}

void read_csv(std::string_view text, _hashtab *map)
{
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            // The last line without a line feed is read whole; a carriage return that ends it is the
            // remnant of a line break, not text.
            std::string_view last = text.substr(at);
            if (last.ends_with('\r'))
                last.remove_suffix(1);
            read_csv_line(last, map);
            return;
        }
        read_csv_line(text.substr(at, end - at), map);
        at = end + 1;
    }
}

long read_table_file(const char *name, short path, _hashtab *map)
{
    sysfile_handle file = nullptr;
    if (path_opensysfile(name, path, &file, READ_PERM) != VORL_ERR_NONE || !file)
        return -1;
    int64_t length = 0;
    char **text = sysmem_newhandle(0);
    long result = -1;
    if (sysfile_geteof_64(file, &length) == VORL_ERR_NONE && length > table_file_bytes)
        error("translation table %s is larger than 4 MiB: not read", name);
    else if (text && sysfile_readtextfile(file, text, 0, TEXT_LB_UNIX | TEXT_NULL_TERMINATE) == VORL_ERR_NONE) {
        const std::string_view whole(*text);
        if (std::string_view(name).find(".csv") != std::string_view::npos)
            read_csv(whole, map);
        else
            read_quoted_pairs(whole, map);
        result = 0;
    }
    sysmem_freehandle(text);
    sysfile_close(file);
    return result;
}

}  // namespace vorl::prefs

// regexp_engine.cpp: compiling patterns with PCRE2 under character tables of their own, and the loop
// that finds every match, stepping over empty matches without stopping inside a character.
#include "objects/regexp/regexp_engine.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <array>

namespace vorl::objects::regexp {

class Pattern {
public:
    pcre2_code *code = nullptr;
    const uint8_t *tables = nullptr;
    // A CR LF pair is one newline under the pattern's convention, so an empty match never stops
    // between the two.
    bool crlf_is_newline = false;
};

namespace {

bool crlf_is_newline(const pcre2_code *code)
{
    uint32_t newline = 0;
    pcre2_pattern_info(code, PCRE2_INFO_NEWLINE, &newline);
    return newline == PCRE2_NEWLINE_CRLF || newline == PCRE2_NEWLINE_ANY || newline == PCRE2_NEWLINE_ANYCRLF;
}

// The limits every match runs under; made once and only read afterwards, so every thread shares it.
pcre2_match_context *limits()
{
    static pcre2_match_context *const context = [] {
        pcre2_match_context *made = pcre2_match_context_create(nullptr);
        if (made) {
            pcre2_set_match_limit(made, kMatchLimit);
            pcre2_set_depth_limit(made, kDepthLimit);
        }
        return made;
    }();
    return context;
}

struct MatchDataFree {
    void operator()(pcre2_match_data *data) const { pcre2_match_data_free(data); }
};

class Search {
public:
    Search(const Pattern &pattern, std::string_view subject, Found &found, const OverflowFn &on_overflow,
           pcre2_match_data *data)
        : pattern_(pattern), subject_(subject), found_(found), on_overflow_(on_overflow), data_(data),
          offsets_(pcre2_get_ovector_pointer(data))
    {
    }

    int run()
    {
        int result = attempt(0, 0);
        if (result < 0)
            return result;
        record(result);
        Span previous{offsets_[0], offsets_[1]};
        for (;;) {
            const std::size_t start = previous.end;
            uint32_t options = 0;
            if (previous.start == previous.end) {
                if (start == subject_.size())
                    break;
                // Another match may start here, but not an empty one.
                options = PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED;
            }
            result = attempt(start, options);
            if (result == PCRE2_ERROR_NOMATCH) {
                if (options == 0)
                    break;
                previous = {start, next_start(start)};
                continue;
            }
            if (result < 0)
                return result;
            record(result);
            previous = {offsets_[0], offsets_[1]};
        }
        return found_.matches.empty() ? kNoMatch : 0;
    }

private:
    int attempt(std::size_t start, uint32_t options)
    {
        // The first search checks the whole subject's UTF-8; later ones, which start on a character
        // boundary of the checked subject, need not check it again (doing so made long searches
        // quadratic). A start inside a character is left to the library, which refuses it.
        if (checked_ && !inside_character(start))
            options |= PCRE2_NO_UTF_CHECK;
        checked_ = true;
        const int result = pcre2_match(pattern_.code, reinterpret_cast<PCRE2_SPTR>(subject_.data()), subject_.size(),
                                       start, options, data_, limits());
        if (result != 0)
            return result;
        on_overflow_(static_cast<int>(kOffsetPairs) - 1);
        return static_cast<int>(kOffsetPairs);
    }

    bool inside_character(std::size_t offset) const
    {
        return offset < subject_.size() && (static_cast<unsigned char>(subject_[offset]) & 0xC0) == 0x80;
    }

    // Where the search goes on after an empty match at start that could not be followed by a
    // non-empty one there: past the next character, or past a CR LF newline.
    std::size_t next_start(std::size_t start) const
    {
        if (pattern_.crlf_is_newline && start + 1 < subject_.size() && subject_[start] == '\r' &&
            subject_[start + 1] == '\n')
            return start + 2;
        std::size_t next = start + 1;
        while (inside_character(next))
            ++next;
        return next;
    }

    void record(int pairs)
    {
        const Span whole{offsets_[0], offsets_[1]};
        if (whole.length() == 0 && whole.end == subject_.size())
            return;
        const auto groups = static_cast<std::size_t>(pairs - 1);
        found_.matches.push_back({whole, found_.groups.size(), groups});
        for (std::size_t i = 1; i <= groups; ++i) {
            if (offsets_[2 * i] == PCRE2_UNSET)
                found_.groups.push_back({});
            else
                found_.groups.push_back({offsets_[2 * i], offsets_[2 * i + 1]});
        }
    }

    const Pattern &pattern_;
    std::string_view subject_;
    Found &found_;
    const OverflowFn &on_overflow_;
    pcre2_match_data *data_;
    PCRE2_SIZE *offsets_;
    bool checked_ = false;
};

}  // namespace

std::string error_message(int code)
{
    std::array<PCRE2_UCHAR, 256> text{};
    if (pcre2_get_error_message(code, text.data(), text.size()) < 0)
        return "error " + std::to_string(code);
    return reinterpret_cast<const char *>(text.data());
}

void PatternFree::operator()(Pattern *pattern) const
{
    pcre2_code_free(pattern->code);
    pcre2_maketables_free(nullptr, pattern->tables);
    delete pattern;
}

Compiled compile(std::string_view text)
{
    Compiled compiled;
    const uint8_t *tables = pcre2_maketables(nullptr);
    pcre2_compile_context *context = pcre2_compile_context_create(nullptr);
    if (!tables || !context) {
        pcre2_compile_context_free(context);
        pcre2_maketables_free(nullptr, tables);
        compiled.error = error_message(PCRE2_ERROR_NOMEMORY);
        return compiled;
    }
    pcre2_set_character_tables(context, tables);
    int error = 0;
    PCRE2_SIZE error_offset = 0;
    pcre2_code *code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), PCRE2_UTF, &error,
                                     &error_offset, context);
    pcre2_compile_context_free(context);
    if (!code) {
        pcre2_maketables_free(nullptr, tables);
        compiled.error = error_message(error);
        return compiled;
    }
    compiled.pattern.reset(new Pattern{code, tables, crlf_is_newline(code)});
    return compiled;
}

int find_all(const Pattern &pattern, std::string_view subject, Found &found, const OverflowFn &on_overflow)
{
    found.matches.clear();
    found.groups.clear();
    // Offset pairs for the whole match and the pattern's groups, at most kOffsetPairs: the matcher
    // fills every pair it is given at each match.
    uint32_t groups = 0;
    pcre2_pattern_info(pattern.code, PCRE2_INFO_CAPTURECOUNT, &groups);
    const uint32_t pairs = std::min(groups + 1, kOffsetPairs);
    const std::unique_ptr<pcre2_match_data, MatchDataFree> data(pcre2_match_data_create(pairs, nullptr));
    if (!data)
        return PCRE2_ERROR_NOMEMORY;
    const int result = Search(pattern, subject, found, on_overflow, data.get()).run();
    if (result < 0) {
        found.matches.clear();
        found.groups.clear();
    }
    return result;
}

// The leftmost match is the first find_all records, unless it is the empty match at the very end, which
// it leaves out; no match can then lie before it. One offset pair serves: a return of 0 (more groups
// than pairs) is a match too.
int find_first(const Pattern &pattern, std::string_view subject)
{
    thread_local const std::unique_ptr<pcre2_match_data, MatchDataFree> data(pcre2_match_data_create(1, nullptr));
    if (!data)
        return PCRE2_ERROR_NOMEMORY;
    const int result = pcre2_match(pattern.code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0, 0,
                                   data.get(), limits());
    if (result < 0)
        return result;
    const PCRE2_SIZE *offsets = pcre2_get_ovector_pointer(data.get());
    return offsets[0] == offsets[1] && offsets[1] == subject.size() ? kNoMatch : 0;
}

}  // namespace vorl::objects::regexp

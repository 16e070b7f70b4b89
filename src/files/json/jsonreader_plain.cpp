// jsonreader_plain.cpp: the JSON reader's quick road. Nearly every text the system reads is plain:
// blanks and line breaks between tokens, strings without control bytes, numbers, literals, nothing
// after the top-level value. Such a text is read here by descent, token by token, building the same
// dictionaries, arrays and atoms through the same calls as the table-driven loop, and leaving the
// reader's fields as that loop would. Anything else (an error, a byte the loop drops, an unfinished
// text, nesting past the limit) hands the whole text back to the loop, which then reads it from the
// start and reports what it finds.
#include <array>
#include <bit>
#include <charconv>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "files/json/jsonreader_internal.h"
#include "files/json/jsonreader_tables.h"
#include "kernel/atoms/atom_number.h"
#include "kernel/dictionary/dictionary_build.h"
#include "kernel/symbols/name_cache.h"
#include "vorl/atomarray.h"
#include "vorl/symbol.h"

namespace vorl::json {

namespace {

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// The bytes that may follow a value: blanks, line breaks, a comma, a closing bracket or brace.
constexpr std::array<bool, 256> value_ends = [] {
    std::array<bool, 256> ends{};
    for (const unsigned char c : {' ', '\t', '\n', '\r', ',', ']', '}'})
        ends[c] = true;
    return ends;
}();

class PlainReader {
public:
    explicit PlainReader(_jsonreader *x)
        : x_(x), text_(x->text), p_(x->text), end_(x->text + x->size), elements_(deepest_nesting),
          members_(deepest_nesting)
    {
    }

    // The top-level object or array alone, with blanks around it.
    bool read(atom &result)
    {
        blanks();
        atom value{};
        if (p_ == end_ || (*p_ != '{' && *p_ != '[') || !container(value))
            return false;
        blanks();
        if (p_ != end_) {
            free_value(value);
            return false;
        }
        result = value;
        finish();
        return true;
    }

private:
    // Frees what a value holds when the road is left half way.
    static void free_value(const atom &a)
    {
        if (a.type == AT_OBJECT && a.value.obj)
            freeobject(a.value.obj);
    }

    int64_t offset() const { return p_ - text_; }

    // Blanks, tabs and line breaks, counted as the loop counts lines: CR LF is one break.
    void blanks()
    {
        for (; p_ < end_; ++p_) {
            const unsigned char c = *p_;
            if (c > ' ')
                break;
            if (c == ' ' || c == '\t')
                continue;
            if (c == '\n') {
                line_ += p_ == text_ || p_[-1] != '\r';
            } else if (c == '\r') {
                ++line_;
            } else {
                break;
            }
            line_start_ = offset();
            broken_ = true;
        }
    }

    // The reader's fields after the loop has run to the end of a text read whole.
    void finish()
    {
        x_->position = x_->size;
        x_->state = VALUE_DONE;
        x_->line = line_;
        x_->line_start = line_start_;
        x_->character = broken_ ? x_->size - line_start_ : x_->size + 1;
    }

    bool value(atom &out)
    {
        if (p_ == end_)
            return false;
        switch (*p_) {
        case '{':
        case '[': return container(out);
        case '"': return string(out);
        case 't': return literal("true", 1, out);
        case 'f': return literal("false", 0, out);
        case 'n': return literal("null", -1, out);
        default: return number(out);
        }
    }

    // An object or an array, within the nesting the loop takes.
    bool container(atom &out)
    {
        if (depth_ >= deepest_nesting)
            return false;
        ++depth_;
        const bool ok = *p_ == '{' ? object(out) : array(out);
        --depth_;
        return ok;
    }

    bool object(atom &out)
    {
        x_->position = offset();
        _dictionary *d = new_dictionary(x_);
        if (!d)
            return false;
        atom_setobj(&out, d);
        ++p_;
        blanks();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        // The members are gathered first and stored when the object closes: each value is stored
        // long after it was written, and the dictionary is filled in one go.
        std::vector<dictionary::Member> &members = members_[static_cast<std::size_t>(depth_) - 1];
        members.clear();
        bool ok = false;
        for (;;) {
            symbol *const key = p_ < end_ && *p_ == '"' ? read_key() : nullptr;
            if (!key)
                break;
            x_->key = key;
            blanks();
            if (p_ == end_ || *p_ != ':')
                break;
            ++p_;
            blanks();
            dictionary::Member &member = members.emplace_back(dictionary::Member{key, atom{}});
            if (!value(member.value)) {
                members.pop_back();
                break;
            }
            blanks();
            if (p_ < end_ && *p_ == ',') {
                ++p_;
                blanks();
                continue;
            }
            ok = p_ < end_ && *p_ == '}';
            break;
        }
        if (!ok) {
            for (const dictionary::Member &m : members)
                free_value(m.value);
            freeobject(&d->ob);
            return false;
        }
        // A member whose entry cannot be had is dropped, its value with it.
        for (std::size_t i = dictionary::append_unshared(d, members.data(), members.size()); i < members.size(); ++i)
            free_value(members[i].value);
        ++p_;
        return true;
    }

    bool array(atom &out)
    {
        // Each level gathers its elements in a list of its own, kept for the next array at that level.
        std::vector<atom> &gathered = elements_[static_cast<std::size_t>(depth_) - 1];
        gathered.clear();
        gathered.reserve(8);
        ++p_;
        blanks();
        bool ok = p_ < end_ && *p_ == ']';
        while (!ok) {
            // Read in place: an atom read whole right after its two halves were written waits for
            // them to reach memory. Most elements are numbers, read without the turn through value.
            atom &element = gathered.emplace_back();
            if (!(p_ < end_ && (is_digit(*p_) || *p_ == '-') ? number(element) : value(element))) {
                gathered.pop_back();
                break;
            }
            blanks();
            if (p_ < end_ && *p_ == ',') {
                ++p_;
                blanks();
            } else {
                ok = p_ < end_ && *p_ == ']';
                break;
            }
        }
        _atomarray *made = ok ? atomarray_new(static_cast<long>(gathered.size()), gathered.data()) : nullptr;
        if (made && made->count != static_cast<int64_t>(gathered.size())) {
            freeobject(&made->ob);
            made = nullptr;
        }
        if (!made) {
            for (const atom &a : gathered)
                free_value(a);
            return false;
        }
        atomarray_flags(made, ATOMARRAY_FLAG_FREECHILDREN);
        atom_setobj(&out, made);
        ++p_;
        return true;
    }

    // A literal, which a blank, a comma or a closing bracket or brace must end.
    bool literal(std::string_view word, long meaning, atom &out)
    {
        if (end_ - p_ <= static_cast<int64_t>(word.size()) || std::string_view(reinterpret_cast<const char *>(p_), word.size()) != word)
            return false;
        p_ += word.size();
        if (!ends_value(*p_))
            return false;
        out = atom{};
        if (meaning >= 0)
            atom_setlong(&out, meaning);
        return true;
    }

    static bool ends_value(unsigned char c) { return value_ends[c]; }

    static const char *chars(const unsigned char *p) { return reinterpret_cast<const char *>(p); }

    // A number as the table's number states take it: a sign, the integer digits (a lone zero, or
    // digits not starting with zero), a fraction whose digits may be missing, an exponent with at
    // least one digit (not after a lone zero); then a byte that ends a value. Short decimals are
    // converted on the way, as float_of would convert them. A number without an exponent is done
    // where its digits end. Written out in both places that read numbers, so that a call costs none.
    [[gnu::always_inline]] bool number(atom &out)
    {
        const unsigned char *const start = p_;
        const bool negative = *start == '-';
        const unsigned char *const integer_start = start + negative;
        if (integer_start == end_ || !is_digit(*integer_start))
            return false;
        uint64_t digits = 0;
        const bool zero = *integer_start == '0';
        const unsigned char *p = zero ? integer_start + 1 : gather_digits(integer_start, digits);
        if (p == end_)
            return false;
        if (*p == '.') {
            const unsigned char *const fraction = p + 1;
            p = gather_digits(fraction, digits);
            if (p == end_ || !ends_value(*p))
                return exponent_number(start, p, out);
            p_ = p;
            const int64_t integer_digits = fraction - 1 - integer_start;
            const int64_t fraction_digits = p - fraction;
            const bool short_decimal = integer_digits < 18 && integer_digits + fraction_digits <= 18;
            double value = 0;
            if (!(short_decimal && exact_decimal(digits, fraction_digits, negative, value)))
                value = float_of(chars(start), chars(p));
            out.type = AT_FLOAT;
            out.value.floatval = value;
            return true;
        }
        if (ends_value(*p)) {
            p_ = p;
            atom_setlong(&out, vorl::read_decimal_long({chars(start), chars(p)}));
            return true;
        }
        return !zero && exponent_number(start, p, out);
    }

    // The number from start whose digits end at p, with the exponent there: false when none is there
    // or what follows it cannot end a value.
    bool exponent_number(const unsigned char *start, const unsigned char *p, atom &out)
    {
        if (p == end_ || (*p != 'e' && *p != 'E'))
            return false;
        ++p;
        p += p < end_ && (*p == '+' || *p == '-');
        if (p == end_ || !is_digit(*p))
            return false;
        while (p < end_ && is_digit(*p))
            ++p;
        if (p == end_ || !ends_value(*p))
            return false;
        p_ = p;
        out.type = AT_FLOAT;
        out.value.floatval = float_of(chars(start), chars(p));
        return true;
    }

    // The run of digits from p, added to digits (which only short runs keep exact). Each byte's digit
    // value is both the test and the addend, so that the loop reads and converts it once.
    const unsigned char *gather_digits(const unsigned char *p, uint64_t &digits) const
    {
        for (; p < end_; ++p) {
            const unsigned digit = unsigned{*p} - '0';
            if (digit > 9)
                break;
            digits = digits * 10 + digit;
        }
        return p;
    }

    bool string(atom &out)
    {
        if (!string_token())
            return false;
        out = string_value(x_);
        return true;
    }

    // The key at the position as a symbol, past its closing quote; null where string_token fails.
    // Documents repeat their keys, so a key without escapes is first looked for among the symbols of
    // the keys read before it.
    symbol *read_key()
    {
        const unsigned char *const start = p_ + 1;
        const unsigned char *const stop = plain_run(start);
        if (stop == end_ || *stop != '"')
            return string_token() ? gensym(token_text(x_)) : nullptr;
        const auto length = static_cast<std::size_t>(stop - start);
        const char *const text = reinterpret_cast<const char *>(start);
        symbol *&known = known_keys_.slot(text, length);
        if (!symtab::NameCache::holds(known, text, length)) {
            x_->token_length = 0;
            if (!collect_run(x_, start, stop - start))
                return nullptr;
            known = gensym(token_text(x_));
        }
        p_ = stop + 1;
        return known;
    }

    // The end of the run of bytes from p that a string takes as they are. Sixteen bytes are looked at
    // together while as many are left: a control byte, a quote, a backslash or a byte past ASCII stops
    // them, and is then looked at alone (past ASCII, only a lone 0xA0 ends the run).
    const unsigned char *plain_run(const unsigned char *p) const
    {
        for (;;) {
#if defined(__SSE2__)
            const __m128i quote = _mm_set1_epi8('"');
            const __m128i backslash = _mm_set1_epi8('\\');
            const __m128i space = _mm_set1_epi8(' ');
            while (end_ - p >= 16) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
                // Compared as signed bytes, those past ASCII are below the space too.
                const __m128i marks = _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash));
                const __m128i stops = _mm_or_si128(marks, _mm_cmplt_epi8(bytes, space));
                const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
                if (mask) {
                    p += std::countr_zero(mask);
                    break;
                }
                p += 16;
            }
#endif
            if (p == end_)
                return p;
            const unsigned char c = *p;
            const bool plain =
                c < 0x80 ? c >= 0x20 && c != '"' && c != '\\' : c != 0xA0 || byte_class(text_, p - text_) == C_ETC;
            if (!plain)
                return p;
            ++p;
        }
    }

    // The string at the position, into the token, past its closing quote: false on a byte the loop
    // would drop or refuse (control bytes, a lone 0xA0, an unknown escape) or at the end of the text.
    bool string_token()
    {
        x_->token_length = 0;
        x_->escaped = 0;
        ++p_;
        for (;;) {
            const unsigned char *run = p_;
            p_ = plain_run(p_);
            if (!collect_run(x_, run, p_ - run) || p_ == end_)
                return false;
            if (*p_ == '"') {
                ++p_;
                return true;
            }
            if (*p_ != '\\' || !escape())
                return false;
        }
    }

    // The escape at the position, into the token (room for it was left by the run before it).
    bool escape()
    {
        if (end_ - p_ < 2)
            return false;
        const unsigned char letter = p_[1];
        if (letter == 'u') {
            unsigned code = 0;
            const char *digits = reinterpret_cast<const char *>(p_ + 2);
            if (end_ - p_ < 6 || std::from_chars(digits, digits + 4, code, 16).ptr != digits + 4)
                return false;
            put_utf8(x_, code);
            x_->escaped = 1;
            p_ += 6;
            return true;
        }
        if (letter != '"' && letter != '\\' && letter != '/' && letter != 'b' && letter != 'f' && letter != 'n' &&
            letter != 'r' && letter != 't')
            return false;
        x_->token[x_->token_length++] = escaped_char(letter);
        p_ += 2;
        return true;
    }

    _jsonreader *x_;
    const unsigned char *const text_;
    const unsigned char *p_;
    const unsigned char *const end_;
    int64_t depth_ = 0;
    int64_t line_ = 1;
    int64_t line_start_ = 0;
    bool broken_ = false;
    std::vector<std::vector<atom>> elements_;  // one for each level of nesting
    std::vector<std::vector<dictionary::Member>> members_;  // one for each level of nesting
    symtab::NameCache known_keys_;
};

}  // namespace

bool read_plain(_jsonreader *x, atom &result)
{
    return PlainReader(x).read(result);
}

}  // namespace vorl::json

// osc_match.cpp: the address-pattern matcher. It walks pattern and address with a stack of pending
// states (pattern position, address position): "*", "//", braces and "#" repeats push the
// alternatives they leave open, the latest pushed tried first, and a state that cannot go on is
// dropped for the one below it. "#" repeats the element before it: a character, "?", "*", a bracket
// or a brace expression ("##" once more at least). The state on top is kept apart from those below
// it, so that the common steps change two numbers and touch no memory.
#include "remote/osc/osc_match.h"

#include <array>
#include <cstring>

namespace {

struct State {
    int p;
    int a;
};

class Matcher {
public:
    Matcher(const char *pattern, const char *address) : pat_(pattern), adr_(address) {}

    int run(int *poffset, int *aoffset)
    {
        int result = OSC_MATCH_NONE;
        if (pat_[0] != '#') {
            while (!empty_) {
                literals();
                *poffset = p_;
                *aoffset = a_;
                if (const int got = step(); got != kGoOn) {
                    result = got;
                    break;
                }
            }
        }
        return result;
    }

private:
    static constexpr int kGoOn = -1;

    static constexpr std::array<bool, 256> kPlain = [] {
        std::array<bool, 256> plain{};
        plain.fill(true);
        for (const unsigned char c : {'\0', '/', '*', '#', '?', '[', ']', '{', '}'})
            plain[c] = false;
        return plain;
    }();

    char pat(int p) const { return pat_[p]; }
    char adr(int a) const { return adr_[a]; }

    // Characters that match themselves, and single slashes against slashes, taken in one run: the
    // rules for them, applied while no other rule could come first.
    void literals()
    {
        for (char y = adr(a_); y == pat(p_); y = adr(a_)) {
            if (!kPlain[static_cast<unsigned char>(y)] && (y != '/' || pat(p_ + 1) == '/'))
                return;
            ++p_, ++a_;
        }
    }

    // A new state on top of the current one; false when that would make more than the limit.
    bool push(int p, int a)
    {
        if (below_ + 1 >= kOscMatchMaxStates)
            return false;
        stack_[below_++] = {p_, a_};
        p_ = p, a_ = a;
        return true;
    }
    int drop()
    {
        if (below_ == 0)
            empty_ = true;
        else
            p_ = stack_[below_ - 1].p, a_ = stack_[--below_].a;
        return kGoOn;
    }
    // The states that take the top's place, the last one on top; `open` says whether the top's place
    // is free (it was dropped) or taken (it stays below them).
    struct Replacement {
        Matcher &m;
        bool open;
        bool add(int p, int a)
        {
            if (open) {
                m.p_ = p, m.a_ = a;
                open = false;
                return true;
            }
            return m.push(p, a);
        }
        int done() { return open ? m.drop() : kGoOn; }
    };

    int component_end_of_pattern(int p) const
    {
        while (pat(p) && pat(p) != '/')
            ++p;
        return p;
    }
    int component_end_of_address(int a) const
    {
        while (adr(a) && adr(a) != '/')
            ++a;
        return a;
    }

    int step()
    {
        const char x = pat(p_);
        const char y = adr(a_);
        if (y == '/')
            return at_slash(x);
        if (y == '*' && a_ > 0 && adr(a_ - 1) == '/' && (adr(a_ + 1) == '/' || adr(a_ + 1) == 0)) {
            // An address component "*" matches any pattern component.
            a_ = component_end_of_address(a_);
            p_ = component_end_of_pattern(p_);
            return kGoOn;
        }
        if (y == 0) {
            int p = p_;
            while (pat(p) == '*' || pat(p) == '#')
                ++p;
            if (pat(p) == 0)
                return OSC_MATCH_FULL;
            if (pat(p) == '/')
                return OSC_MATCH_ADDRESS_CONSUMED;
            return drop();
        }
        switch (x) {
            case '{': return brace();
            case '}': return OSC_MATCH_STRAY_BRACE;
            case ']': return OSC_MATCH_STRAY_BRACKET;
            case '#': return repeat();
            case '*': return star();
            case '/': return pat(p_ + 1) == '/' ? descendants() : drop();
            case '?': ++p_, ++a_; return kGoOn;
            case '[': return bracket();
            case 0: return drop();
            default: break;
        }
        if (x == y) {
            ++p_, ++a_;
            return kGoOn;
        }
        if (pat(p_ + 1) == '#' && pat(p_ + 2) == '#') {
            if (!repeating_)
                return drop();
            p_ += 3;
            repeating_ = false;
            return kGoOn;
        }
        if (pat(p_ + 1) == '#') {
            p_ += 2, ++a_;
            return kGoOn;
        }
        return drop();
    }

    int at_slash(char x)
    {
        switch (x) {
            case '/':
                if (pat(p_ + 1) == '/')
                    return descendants();
                ++p_, ++a_;
                return kGoOn;
            case '*':
                while (pat(p_) == '*')
                    ++p_;
                return kGoOn;
            case '#':
                if (repeating_ || pat(p_ + 1) != '#') {
                    p_ += pat(p_ + 1) && pat(p_ + 2) == '#' ? 2 : 1;
                    repeating_ = false;
                    return kGoOn;
                }
                repeating_ = false;
                return drop();
            case 0: return OSC_MATCH_PATTERN_CONSUMED;
            default: return drop();
        }
    }

    // "//": one or more whole address components, the deepest tried first.
    int descendants()
    {
        const State from{p_, a_};
        Replacement next{*this, true};
        if (adr(from.a + 1) != 0)
            for (int a = from.a + 1; adr(a); ++a)
                if (adr(a) == '/' && !next.add(from.p + 2, a + 1))
                    return OSC_MATCH_TOO_AMBIGUOUS;
        return next.done();
    }

    // "*": the rest of the component when the pattern's component ends with it, else as few
    // characters as possible first.
    int star()
    {
        int q = p_;
        while (pat(q) == '*')
            ++q;
        if (pat(q) == 0 || pat(q) == '/') {
            p_ = q;
            a_ = component_end_of_address(a_);
            return kGoOn;
        }
        const int a = a_;
        const int n = component_end_of_address(a) - a;
        Replacement next{*this, true};
        for (int taken = n - 1; taken >= 0; --taken)
            if (!next.add(q, a + taken))
                return OSC_MATCH_TOO_AMBIGUOUS;
        return next.done();
    }

    int bracket()
    {
        const int open = p_;
        int i = open + 1;
        const bool negated = pat(i) == '!';
        if (negated)
            ++i;
        const char y = adr(a_);
        bool matched = false;
        int close;
        if (pat(i) == ']') {
            matched = y == ']';
            close = i + 1;
            while (pat(close) && pat(close) != '/' && pat(close) != ']')
                ++close;
            if (pat(close) != ']')
                return OSC_MATCH_UNCLOSED_BRACKET;
        } else {
            for (;;) {
                const char c = pat(i);
                if (c == 0 || c == '/')
                    return OSC_MATCH_UNCLOSED_BRACKET;
                if (c == ']')
                    break;
                const char last = pat(i + 1) == '-' ? pat(i + 2) : 0;
                if (last && last != '/' && last != ']') {
                    const char low = c < last ? c : last;
                    const char high = c < last ? last : c;
                    matched = matched || (y >= low && y <= high);
                    i += 3;
                } else {
                    matched = matched || y == c;
                    ++i;
                }
            }
            close = i;
        }
        if (matched != negated) {
            ++a_;
            p_ = close + 1;
            last_bracket_ = open;
            return kGoOn;
        }
        if (pat(close + 1) == '#' && (repeating_ || pat(close + 2) != '#')) {
            p_ = close + (pat(close + 2) == '#' ? 3 : 2);
            return kGoOn;
        }
        return drop();
    }

    int brace()
    {
        const int open = p_;
        int k = open + 1;
        while (pat(k) && pat(k) != '/' && pat(k) != '}')
            ++k;
        if (pat(k) != '}')
            return OSC_MATCH_UNCLOSED_BRACE;
        last_brace_ = open;
        const int a = a_;
        const bool repeated = pat(k + 1) == '#';
        Replacement next{*this, true};
        if (repeated && pat(k + 2) != '#')
            next.add(k + 2, a);  // no repetition
        for (int start = open + 1; start <= k;) {
            int end = start;
            while (end < k && pat(end) != ',')
                ++end;
            const int length = end - start;
            if (std::strncmp(pat_ + start, adr_ + a, static_cast<size_t>(length)) == 0) {
                if (!next.add(k + 1, a + length))
                    return OSC_MATCH_TOO_AMBIGUOUS;
                if (repeated && !next.add(k + (pat(k + 2) == '#' ? 3 : 2), a + length))
                    return OSC_MATCH_TOO_AMBIGUOUS;
            }
            start = end + 1;
        }
        return next.done();
    }

    int repeat()
    {
        const int p = p_;
        const int a = a_;
        int again;
        switch (pat(p - 1)) {
            case '/': return OSC_MATCH_REPEAT_AFTER_SLASH;
            case '*':
                p_ = pat(p + 1) == '#' ? p + 2 : p + 1;
                again = p;
                break;
            case ']':
                p_ = p + 1;
                again = last_bracket_;
                break;
            case '}':
                p_ = p + 1;
                again = last_brace_;
                break;
            default:
                p_ = p + 1;
                again = p - 1;
                break;
        }
        a_ = a + 1;
        repeating_ = true;
        return push(again, a) ? kGoOn : OSC_MATCH_TOO_AMBIGUOUS;
    }

    const char *pat_;
    const char *adr_;
    int p_ = 0;  // the state on top
    int a_ = 0;
    bool empty_ = false;
    State stack_[kOscMatchMaxStates - 1];  // the states below it, the nearest last
    int below_ = 0;
    bool repeating_ = false;
    int last_bracket_ = 0;
    int last_brace_ = 0;
};

}  // namespace

int osc_match_pattern(const char *pattern, const char *address, int *pattern_offset, int *address_offset)
{
    int ignored_p = 0;
    int ignored_a = 0;
    if (!pattern || !address)
        return OSC_MATCH_NONE;
    Matcher matcher(pattern, address);
    return matcher.run(pattern_offset ? pattern_offset : &ignored_p, address_offset ? address_offset : &ignored_a);
}

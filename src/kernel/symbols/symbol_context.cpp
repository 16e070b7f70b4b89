// symbol_context.cpp: the patcher context of names. While the rule is on, a name that begins with
// exactly three hyphens is made local to the current context: the hyphens become the context
// number's three digits. The settings are process-wide and meant to be changed around loading on the
// main thread; they take no lock.
#include <cstring>

#include "kernel/symbols/symtab_state.h"

namespace {

// The three digits read and written as one word.
struct alignas(4) context_digits {
    char digit[3];
    char unused;
};

std::atomic<context_digits> s_mess_context_sn{{{'0', '0', '0'}, 0}};
static_assert(std::atomic<context_digits>::is_always_lock_free);

}  // namespace

namespace vorl::symtab {

std::atomic<int> s_mess_context_inuse{0};

symbol *gensym_in_context(const char *text)
{
    // Private to the call; the composed name fits the longest name with its terminating zero.
    char composed[longest_name + 1];
    const context_digits digits = s_mess_context_sn.load(std::memory_order_relaxed);
    std::memcpy(composed, digits.digit, 3);
    const char *rest = text + 3;
    const std::size_t length = strnlen(rest, longest_name - 3);
    std::memcpy(composed + 3, rest, length);
    composed[3 + length] = '\0';
    return intern(composed);
}

}  // namespace vorl::symtab

void utils_setcontext(void *, long n)
{
    // A negative number gives the digits of its magnitude.
    const unsigned long magnitude = n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    const context_digits digits{{static_cast<char>('0' + magnitude / 100 % 10),
                                 static_cast<char>('0' + magnitude / 10 % 10), static_cast<char>('0' + magnitude % 10)},
                                0};
    s_mess_context_sn.store(digits, std::memory_order_relaxed);
}

int utils_usecontext(int on)
{
    return vorl::symtab::s_mess_context_inuse.exchange((on & 0xFFFF) != 0 ? 1 : 0, std::memory_order_relaxed);
}

long utils_getcontextnumber(void)
{
    const context_digits digits = s_mess_context_sn.load(std::memory_order_relaxed);
    return (digits.digit[0] - '0') * 100 + (digits.digit[1] - '0') * 10 + (digits.digit[2] - '0');
}

int utils_contextinuse(void) { return vorl::symtab::s_mess_context_inuse.load(std::memory_order_relaxed); }

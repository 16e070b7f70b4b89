// symtab.cpp: the symbol table: its storage and the carving blocks it takes from the allocator,
// building it once at start-up, interning, the patcher context of names, small operations on symbols
// and the table's size. Lookups of existing names take no lock and allocate nothing: the static table
// never changes after start-up, and a bucket's head is published with a release store only after the
// new record and its text are complete, so an acquire load sees whole records. Making a symbol takes the
// lock, looks again and carves the record and its text from the current blocks.
#include <cstdlib>
#include <cstring>
#include <new>

#include "kernel/symbols/symtab.h"
#include "kernel/symbols/symtab_state.h"
#include "vorl/hashtab.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

using namespace vorl::symtab;

// The symbol table's storage and the carving blocks it takes from the allocator.
namespace vorl::symtab {

symbol **static_table = nullptr;
std::atomic<runtime_symbol *> *buckets = nullptr;
systhread_mutex g_symtab_critical = nullptr;
carving_block symbol_block;
carving_block string_block;

bool take_block(carving_block &block, std::size_t bytes)
{
    auto *fresh = static_cast<char *>(sysmem_newptrclear(bytes));
    if (!fresh)
        return false;
    block.fill = fresh;
    block.end = fresh + bytes;
    return true;
}

}  // namespace vorl::symtab

// Building the symbol table once at start-up: the carving blocks, the bucket array,
// the open-addressed table of the static symbols and the common-symbol table.
namespace {


// The kernel cannot work without its symbol table: stop here, with the reason in the log, rather
// than fail later on a missing block.
[[noreturn]] void fail(const char *report)
{
    if (report)
        cpost("%s", report);
    std::abort();
}

void make_buckets()
{
    void *block = sysmem_newptr(bucket_slot_count * sizeof(std::atomic<runtime_symbol *>));
    if (!block)
        fail("no space for symtab 3");
    buckets = static_cast<std::atomic<runtime_symbol *> *>(block);
    for (std::size_t i = 0; i < bucket_slot_count; ++i)
        new (&buckets[i]) std::atomic<runtime_symbol *>(nullptr);
}

void place_static_symbols()
{
    static_table = static_cast<symbol **>(sysmem_newptrclear(static_slot_count * sizeof(symbol *)));
    if (!static_table)
        fail(nullptr);  // the allocator has said why
    for (symbol &s : static_symbols) {
        std::size_t slot = rawhash(s.name) % static_slot_count;
        while (static_table[slot])
            slot = (slot + 1) % static_slot_count;
        static_table[slot] = &s;
    }
}

}  // namespace

void mess_init()
{
    if (!take_block(string_block, string_block_bytes))
        fail("no space for symtab");
    if (!take_block(symbol_block, symbol_block_bytes))
        fail("no space for symtab 2");
    make_buckets();
    symbols_init();
    place_static_symbols();
    common_symbols_init();
}

// Interning. Lookups of existing names take no lock and allocate nothing: the static
// table never changes after start-up, and a bucket's head is published with a release store only
// after the new record and its text are complete, so an acquire load sees whole records. Making a
// symbol takes the lock, looks again and carves the record and its text from the current blocks.
namespace {

std::atomic<_hashtab *> s_translation_map{nullptr};

// Texts longer than the longest name stand for their first longest_name bytes.
bool same_name(const char *name, const char *text)
{
    return name[0] == text[0] && std::strncmp(name, text, longest_name) == 0;
}

uint64_t hash_of(const char *text)
{
    const char *window = text;
    if (text[0] == 'o' && text[1] == 'b' && text[2] == 'j' && text[3] == ':') {
        // Such names carry long unique identifiers that differ at their ends.
        const std::size_t length = strnlen(text, longest_name);
        if (length >= 17)
            window = text + length - 16;
    }
    // Each byte c maps h to (h + c) * c, bytes taken as signed. Two steps fold into one,
    // h * (c1 * c2) + c2 * (c1 * c1 + c2), whose factors do not wait for h: half the serial
    // multiplications of the plain loop. The empty asm keeps the compiler from folding it back.
    const auto byte = [window](int i) {
        return static_cast<uint64_t>(static_cast<int64_t>(static_cast<signed char>(window[i])));
    };
    uint64_t h = 1;
    for (int i = 0; i < 16; i += 2) {
        const uint64_t c1 = byte(i);
        if (!c1)
            break;
        const uint64_t c2 = byte(i + 1);
        if (!c2)
            return (h + c1) * c1;
        uint64_t factor = c1 * c2;
        uint64_t term = c2 * (c1 * c1 + c2);
        asm("" : "+r"(factor), "+r"(term));
        h = h * factor + term;
    }
    return h;
}

symbol *find_static(const char *text, uint64_t hash)
{
    for (std::size_t slot = hash % static_slot_count; symbol *s = static_table[slot];
         slot = (slot + 1) % static_slot_count) {
        if (same_name(s->name, text))
            return s;
    }
    return nullptr;
}

// Walks a bucket from the record head down to, not including, the record stop (null for the whole
// bucket). Records are only ever put in front of a bucket, so what lies below a record seen earlier
// has not changed since.
symbol *find_in_bucket(runtime_symbol *head, runtime_symbol *stop, const char *text)
{
    for (runtime_symbol *r = head; r != stop; r = r->link) {
        if (same_name(r->sym.name, text))
            return &r->sym;
    }
    return nullptr;
}

// Under the lock.
symbol *make(const char *text, uint64_t hash)
{
    if (static_cast<std::size_t>(symbol_block.end - symbol_block.fill) < sizeof(runtime_symbol) &&
        !take_block(symbol_block, symbol_block_bytes)) {
        cpost("no space for new symbol");
        return nullptr;
    }
    const std::size_t length = strnlen(text, longest_name);
    if (static_cast<std::size_t>(string_block.end - string_block.fill) < length + 1 &&
        !take_block(string_block, string_block_bytes)) {
        cpost("no space for new string");
        return nullptr;
    }
    char *name = string_block.fill;
    std::memcpy(name, text, length);
    name[length] = '\0';
    string_block.fill += length + 1;

    std::atomic<runtime_symbol *> &head = buckets[hash % bucket_count];
    auto *record = new (symbol_block.fill) runtime_symbol{{name, nullptr}, head.load(std::memory_order_relaxed)};
    symbol_block.fill += sizeof(runtime_symbol);
    head.store(record, std::memory_order_release);
    return &record->sym;
}

// Kept out of line so that lookups of existing names stay short. The static table never changes and
// the unlocked walk covered the bucket from the head it saw, so the look again under the lock only
// walks the records put in front of that head since.
[[gnu::noinline]] symbol *find_or_make_locked(const char *text, uint64_t hash, runtime_symbol *walked)
{
    if (systhread_mutex_newlock(&g_symtab_critical, SYSTHREAD_MUTEX_NORMAL) != 0)
        return nullptr;
    runtime_symbol *head = buckets[hash % bucket_count].load(std::memory_order_relaxed);
    symbol *s = find_in_bucket(head, walked, text);
    if (!s)
        s = make(text, hash);
    systhread_mutex_unlock(g_symtab_critical);
    return s;
}

}  // namespace

uint64_t rawhash(const char *text) { return hash_of(text); }

namespace vorl::symtab {

symbol *intern(const char *text)
{
    const uint64_t hash = hash_of(text);
    if (symbol *s = find_static(text, hash))
        return s;
    runtime_symbol *head = buckets[hash % bucket_count].load(std::memory_order_acquire);
    if (symbol *s = find_in_bucket(head, nullptr, text))
        return s;
    return find_or_make_locked(text, hash, head);
}

}  // namespace vorl::symtab

symbol *gensym(const char *text)
{
    const bool three_hyphens = text[0] == '-' && text[1] == '-' && text[2] == '-' && text[3] != '-';
    if (three_hyphens && s_mess_context_inuse.load(std::memory_order_relaxed)) [[unlikely]]
        return gensym_in_context(text);
    return intern(text);
}

symbol *gensym_tr(const char *text)
{
    symbol *s = gensym(text);
    symbol *translation = nullptr;
    if (_hashtab *map = s_translation_map.load(std::memory_order_acquire);
        hashtab_lookupsym(map, s, &translation) == 0 && translation)
        return translation;
    return s;
}

void translation_core_map(_hashtab *map) { s_translation_map.store(map, std::memory_order_release); }

// The patcher context of names. While the rule is on, a name that begins with
// exactly three hyphens is made local to the current context: the hyphens become the context
// number's three digits. The settings are process-wide and meant to be changed around loading on the
// main thread; they take no lock.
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

// Small operations on symbols: ordering by text, removing surrounding quotes, and
// telling a symbol's record from any other address.
long symbol_compare(symbol *a, symbol *b) { return std::strcmp(a->name, b->name) <= 0 ? 1 : 0; }

symbol *symbol_stripquotes(symbol *s)
{
    const std::size_t length = std::strlen(s->name);
    auto *copy = static_cast<char *>(sysmem_newptr(length + 1));
    if (!copy)
        return s;
    std::memcpy(copy, s->name, length + 1);
    symbol *result = s;
    if (copy[0] == '"' && copy[length - 1] == '"') {
        copy[length - 1] = '\0';
        result = gensym(copy + 1);
    }
    sysmem_freeptr(copy);
    return result;
}

bool symbol_isinterned(const void *address)
{
    using namespace vorl::symtab;
    const auto *first = static_symbols.data();
    if (address >= static_cast<const void *>(first) && address < static_cast<const void *>(first + static_symbol_count))
        return true;
    if (!address || !buckets)
        return false;
    for (std::size_t bucket = 0; bucket < bucket_count; ++bucket)
        for (const runtime_symbol *r = buckets[bucket].load(std::memory_order_acquire); r; r = r->link)
            if (&r->sym == address)
                return true;
    return false;
}

// The size of the symbol table, as the global object's "size" message reports it.
long symtab_total()
{
    long made = 0;
    if (systhread_mutex_newlock(&g_symtab_critical, SYSTHREAD_MUTEX_NORMAL) == 0) {
        for (std::size_t i = 0; i < bucket_slot_count; ++i) {
            for (const runtime_symbol *r = buckets[i].load(std::memory_order_relaxed); r; r = r->link)
                ++made;
        }
        systhread_mutex_unlock(g_symtab_critical);
    }
    // Posting may make symbols, so it happens after the lock is released.
    post("%lld static symbols", static_cast<long long>(static_slot_count));
    return static_cast<long>(static_slot_count) + made;
}

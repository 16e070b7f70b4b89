// gensym.cpp: interning. Lookups of existing names take no lock and allocate nothing: the static
// table never changes after start-up, and a bucket's head is published with a release store only
// after the new record and its text are complete, so an acquire load sees whole records. Making a
// symbol takes the lock, looks again and carves the record and its text from the current blocks.
#include <cstring>
#include <new>

#include "kernel/symbols/symtab.h"
#include "kernel/symbols/symtab_state.h"
#include "vorl/hashtab.h"
#include "vorl/post.h"

using namespace vorl::symtab;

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

symbol *find(const char *text, uint64_t hash)
{
    for (std::size_t slot = hash % static_slot_count; symbol *s = static_table[slot];
         slot = (slot + 1) % static_slot_count) {
        if (same_name(s->name, text))
            return s;
    }
    for (runtime_symbol *r = buckets[hash % bucket_count].load(std::memory_order_acquire); r; r = r->link) {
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

// Kept out of line so that lookups of existing names stay short.
[[gnu::noinline]] symbol *find_or_make_locked(const char *text, uint64_t hash)
{
    if (systhread_mutex_newlock(&g_symtab_critical, SYSTHREAD_MUTEX_NORMAL) != 0)
        return nullptr;
    symbol *s = find(text, hash);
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
    if (symbol *s = find(text, hash))
        return s;
    return find_or_make_locked(text, hash);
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

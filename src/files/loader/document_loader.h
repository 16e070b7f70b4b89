// document_loader.h: what the document loader's files share: the load chain, the outermost mark with
// its load-bang run, the parse cache of JSON patchers and the small helpers of the entry points.
#pragma once

#include <cstdint>

#include "vorl/atom.h"
#include "vorl/loader.h"

namespace vorl::loader {

inline constexpr uint32_t fourcc(const char (&text)[5])
{
    return (uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) | (uint32_t(uint8_t(text[2])) << 8) |
           uint32_t(uint8_t(text[3]));
}

// Whether a load-bang suspension is active.
bool loadbangs_suspended();

// The outermost mark: begin sets it when it is clear (emptying the pending queue unless load bangs are
// suspended) and answers whether this call set it; end clears it again and, for a patcher, runs the
// load bangs unless suspended.
bool outermost_begin();
void outermost_end(bool set_here, object *patcher);

// The device load of a found device file (the "kvxd" type).
object *device_load(const char *name, short path);

// The load chain of file-name symbols, innermost last.
void chain_restart();

// Whether the first 256 bytes of the open file hold the quoted key "patcher"; the file stays open.
bool probe_patcher_key(sysfile_handle file);
// The same for a file by name: false when it cannot be opened or read.
bool probe_patcher_file(const char *name, short path);

// The parse cache of JSON patchers: the cache of the current load (null when none), making and freeing.
_hashtab *json_cache();
void json_cache_make(bool bulk);
void json_cache_free();
bool json_cache_is_bulk();

// The ten arguments of a top-level load ("#0" ... "#9") or the caller's padded to ten.
struct Arguments {
    short argc = 10;
    atom argv[10];
};
Arguments default_arguments();
Arguments padded_arguments(short argc, atom *argv);

// Types the file by the type lists (1: plain documents, 77: with collectives, devices and snippets).
short make_typelist(long flags, uint32_t *types);

// Sends the message with no arguments to the object when it understands it.
void send_if_understood(object *x, const char *message);
// The global object "vorl", or null.
object *global_object();
// The thing bound to the symbol while an instance lives; the previous binding is put back.
class Binding {
public:
    Binding(symbol *s, void *thing);
    ~Binding();
    Binding(const Binding &) = delete;
    Binding &operator=(const Binding &) = delete;

private:
    symbol *s_;
    void *previous_;
};

}  // namespace vorl::loader

// memory.h: memory calls the kernel uses itself but does not export, and the record behind a
// relocatable handle.
#pragma once

// Memory calls the kernel uses itself but does not export.
// Appends a null-terminated text so that the handle ends with exactly one terminator. 0, or -1 for a
// null text or handle or when the handle cannot grow.
long sysmem_appendtextptrtohand(const char *text, char **h);
void sysmem_hlock(char **h);
void sysmem_hunlock(char **h);
// Records the page-alignment setting of the global object's "mempagealign" message.
void sysmem_setmempagealign(int flag);

// Relocatable handles. A handle points to a master pointer, which points to the handle's
// block; the block moves when the handle is resized, except that a locked handle keeps its block and
// cannot be resized.
namespace vorl::system {

// A handle of size bytes (contents undefined); null for a negative size or when memory is short.
char **new_handle(long size);
// Frees the handle and its block; null does nothing.
void dispose_handle(char **h);
// The size in bytes; 0 for null.
long get_handle_size(char **h);
// Resizes the block, keeping the contents up to the smaller size; false (nothing changed) for a
// negative size, a locked handle or when memory is short.
bool set_handle_size(char **h, long size);
bool is_handle_locked(char **h);
void set_handle_locked(char **h, bool locked);

}  // namespace vorl::system

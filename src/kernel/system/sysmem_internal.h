// sysmem_internal.h: memory calls the kernel uses itself but does not export.
#pragma once

// Appends a null-terminated text so that the handle ends with exactly one terminator. 0, or -1 for a
// null text or handle or when the handle cannot grow.
long sysmem_appendtextptrtohand(const char *text, char **h);
void sysmem_hlock(char **h);
void sysmem_hunlock(char **h);
// Records the page-alignment setting of the global object's "mempagealign" message.
void sysmem_setmempagealign(int flag);

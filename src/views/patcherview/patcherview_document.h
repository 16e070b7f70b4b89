// patcherview_document.h: what a window asks a patcher view before saving its document: the file types
// offered, the default type and extension, whether the document's reference count is overridden, and
// the writing of the document itself.
// The view's owner answers instead when it has a method of the same name.
#pragma once

#include <cstdint>

#include "views/patcherview/patcherview.h"
#include "vorl/class.h"
#include "vorl/fileformat.h"

namespace vorl::views {

// "getfiletypelist": the owner's answer; -1 without owner method or for null arguments.
long patcherview_getfiletypelist(_patcherview *x, filetypelist *list);
// "gettypelist": the patcher's file type in a new array of one (freed by the caller with
// sysmem_freeptr): 0; -1 for null arguments.
long patcherview_gettypelist(_patcherview *x, long *count, uint32_t **types);
// "getdefext": the first suffix of the patcher's file type (".vorlpat" for one without), ".vorlhelp"
// for a patcher whose file is a ".help" file: 0; -1 for null arguments.
long patcherview_getdefext(_patcherview *x, char *ext);
// "getdeftype": the patcher's file type: 0; -1 for null arguments.
long patcherview_getdeftype(_patcherview *x, uint32_t *type);
// "refcountoverride": 1 for an embedded patcher without a folder of its own (negative path), else 0.
long patcherview_refcountoverride(_patcherview *x);
// "rawsave": the owner's answer, *handled set, when the owner saves by itself; else -1, *handled 0.
long patcherview_rawsave(_patcherview *x, long *handled);
// "saveto": the owner's answer when it has "saveto", else the patcher written to the file: 0 when written.
long patcherview_saveto(_patcherview *x, char *name, long path, long from_savepath);
// "rawwindsave", "rawwindsaveas": the view's window saves (asking for a file when the patcher has none)
// or saves as.
void patcherview_rawwindsave(_patcherview *x);
void patcherview_rawwindsaveas(_patcherview *x);
// Adds the document queries to the view's class.
void declare_patcherview_document_messages(vorlclass *c);

}  // namespace vorl::views

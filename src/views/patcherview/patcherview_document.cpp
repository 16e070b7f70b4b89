// patcherview_document.cpp: a view's answers to its window's document questions, from its owner when the
// owner answers them (a view that shows something else than a patcher file), else from its patcher.
#include "views/patcherview/patcherview_document.h"

#include <cstdio>
#include <cstring>

#include "files/filetypes/filetypes.h"
#include "kernel/base/method_cast.h"
#include "patcher/document/jpatcher_save.h"
#include "patcher/model/jpatcher.h"
#include "views/patcherview/patcherview_insert.h"
#include "views/patcherview/patcherview_owner.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

// The three type questions come here only after the owner gave no answer, so an owner can stand in
// for the patcher completely.
uint32_t patcher_filetype(_patcherview *x) { return jpatcher_filetype(reinterpret_cast<_jpatcher *>(x->patcher)); }

bool ends_with(const char *text, const char *end)
{
    const size_t n = std::strlen(text), m = std::strlen(end);
    // The length test runs first, so the pointer never starts before the text: "a.help" has 6
    // characters and ".help" 5, so the comparison starts at index 1. It is case-sensitive.
    return n >= m && std::strcmp(text + n - m, end) == 0;
}

}  // namespace

long patcherview_getfiletypelist(_patcherview *x, filetypelist *list)
{
    if (!x || !list)
        return -1;
    // There is no fallback to the patcher here: an empty optional, meaning the owner gave no
    // answer, becomes -1.
    return patcherview_ask_owner(x, "getfiletypelist", list).value_or(-1);
}

long patcherview_gettypelist(_patcherview *x, long *count, uint32_t **types)
{
    if (!x || !count || !types)
        return -1;
    // The condition tests whether there is an answer, not its value, so an owner's 0 or -1 is
    // returned as it is and the patcher is not consulted.
    if (const std::optional<long> answer = patcherview_ask_owner(x, "gettypelist", count, types))
        return *answer;
    auto *one = static_cast<uint32_t *>(sysmem_newptr(sizeof(uint32_t)));
    // Both outputs are written only after the allocation succeeds; on failure they keep the
    // caller's values.
    if (!one)
        return -1;
    *one = patcher_filetype(x);
    *count = 1;
    *types = one;
    return 0;
}

long patcherview_getdefext(_patcherview *x, char *ext)
{
    if (!x || !ext)
        return -1;
    if (const std::optional<long> answer = patcherview_ask_owner(x, "getdefext", ext))
        return *answer;
    symbol *suffix = nullptr;
    fileformat_typetofirstsuffix(patcher_filetype(x), &suffix);
    // Covers both ways of having no suffix: the pointer still null after the lookup, and a symbol
    // with an empty name.
    const char *chosen = suffix && suffix->name[0] ? suffix->name : ".vorlpat";
    symbol *filename = jpatcher_get_filename(x->patcher);
    // Runs last so that it overrides the type's suffix: a patcher loaded from "intro.help" gets
    // ".vorlhelp" whatever its file type is.
    if (filename && ends_with(filename->name, ".help"))
        chosen = ".vorlhelp";
    std::strcpy(ext, chosen);
    return 0;
}

long patcherview_getdeftype(_patcherview *x, uint32_t *type)
{
    if (!x || !type)
        return -1;
    if (const std::optional<long> answer = patcherview_ask_owner(x, "getdeftype", type))
        return *answer;
    *type = patcher_filetype(x);
    return 0;
}

long patcherview_refcountoverride(_patcherview *x)
{
    if (!x || !x->patcher)
        return 0;
    const auto *p = reinterpret_cast<const _jpatcher *>(x->patcher);
    // Both conditions are needed: a patcher with no parent gives 0 even when vol is negative, and
    // an embedded one with vol 12 gives 0 while one with vol -3 gives 1.
    return jpatcher_get_parentpatcher(x->patcher) && p->vol < 0 ? 1 : 0;
}

long patcherview_rawsave(_patcherview *x, long *handled)
{
    if (!x || !handled)
        return -1;
    // The owner receives the same pointer, but the flag is set to 1 after its call, so whatever it
    // stored there is replaced. Without an answer nothing is written, and the caller's initial
    // value stands.
    if (const std::optional<long> answer = patcherview_ask_owner(x, "rawsave", handled)) {
        *handled = 1;
        return *answer;
    }
    return -1;
}

long patcherview_saveto(_patcherview *x, char *name, long path, long)
{
    if (!x || !name)
        return -1;
    // What is being typed into a box is entered first, so that it is saved.
    patcherview_endeditbox(&x->ob);
    if (const std::optional<long> answer = patcherview_ask_owner(x, "saveto", name, path))
        return *answer;
    // Reached only without an owner answer. The last argument of the message is unnamed and
    // ignored, and the path is narrowed to short for the patcher's writer.
    return jpatcher_saveto(reinterpret_cast<_jpatcher *>(x->patcher), &x->ob, gensym(name), static_cast<short>(path), 0);
}

// The patcher's "write" and "writeas" reach the window's save and save as through its first view.
void patcherview_rawwindsave(_patcherview *x)
{
    // A view without a window drops the request silently; nothing is written and the caller is not
    // told.
    if (x && x->holder)
        object_method(x->holder, gensym("save"));
}

void patcherview_rawwindsaveas(_patcherview *x)
{
    if (x && x->holder)
        object_method(x->holder, gensym("saveas"));
}

void declare_patcherview_document_messages(vorlclass *c)
{
    // Except for "refcountoverride", the AT_DIRECT names are also the ones passed to
    // patcherview_ask_owner, so a message renamed here must be renamed there too. The two window
    // saves take only the view and return nothing.
    class_addmethod(c, vorl::as_method(patcherview_rawsave), "rawsave", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_saveto), "saveto", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_rawwindsave), "rawwindsave", 0);
    class_addmethod(c, vorl::as_method(patcherview_rawwindsaveas), "rawwindsaveas", 0);
    class_addmethod(c, vorl::as_method(patcherview_getfiletypelist), "getfiletypelist", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_gettypelist), "gettypelist", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_getdefext), "getdefext", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_getdeftype), "getdeftype", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_refcountoverride), "refcountoverride", AT_DIRECT, 0);
}

}  // namespace vorl::views

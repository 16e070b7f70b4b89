// search_token.cpp: the token class of the search language. Tokens are objects, so that a token list
// frees its tokens and a group its children when they are freed; a term without a value is never made.
#include <cstring>

#include "database/search/unibrowser_search.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/linklist.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

vorlclass *s_token_class = nullptr;

// The text must not be null. The copy includes the closing zero and is null when no memory was
// given, so a token's strings can be null too.
char *owned_copy(const char *text)
{
    const size_t length = std::strlen(text);
    auto *copy = static_cast<char *>(sysmem_newptr(length + 1));
    if (copy)
        std::memcpy(copy, text, length + 1);
    return copy;
}

}  // namespace

void searchterm_token_register()
{
    // Makes repeated calls harmless; both start-up and each new token come through here.
    if (s_token_class)
        return;
    s_token_class = class_new("searchterm_token", nullptr, vorl::as_method(searchterm_token_free),
                              sizeof(t_searchterm_token), nullptr, 0);
    class_register(_common_symbols->s_nobox, s_token_class);
}

t_searchterm_token *searchterm_token_new(t_searchterm_tokentype type, t_searchterm_token *parent, const char *keyword,
                                         const char *value, t_searchterm_flags flags)
{
    // Any type other than zero counts as a term.
    type = type ? SEARCHTERM_TOKENTYPE_TERM : SEARCHTERM_TOKENTYPE_GROUP;
    if (type == SEARCHTERM_TOKENTYPE_TERM && (!value || !*value))
        return nullptr;
    searchterm_token_register();
    auto *x = static_cast<t_searchterm_token *>(object_alloc(s_token_class));
    if (!x)
        return nullptr;
    x->type = type;
    // A plain back pointer that owns nothing; code that moves a token to another group has to
    // update it.
    x->parent = parent;
    x->keyword = keyword ? owned_copy(keyword) : nullptr;
    // Term and group share the union, so exactly one member is set, according to the type. The
    // strings are copies, and the caller's buffers may go away.
    if (type == SEARCHTERM_TOKENTYPE_TERM)
        x->value.text = owned_copy(value);
    else
        x->value.children = linklist_new();
    x->flags = flags;
    return x;
}

void searchterm_token_free(t_searchterm_token *x)
{
    if (x->keyword)
        sysmem_freeptr(x->keyword);
    // The type tells which union member is live; changing it after creation would free the wrong
    // thing.
    if (x->type == SEARCHTERM_TOKENTYPE_TERM) {
        if (x->value.text)
            sysmem_freeptr(x->value.text);
    } else if (x->value.children) {
        object_free(x->value.children);
    }
    x->keyword = nullptr;
    // Clears the children pointer as well, since both share the same storage.
    x->value.text = nullptr;
}

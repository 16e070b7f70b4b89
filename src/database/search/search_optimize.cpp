// search_optimize.cpp: a token list normalised and rendered back. Repeated kind: and package: terms of a
// level are gathered into one group whose terms are alternatives; the rendering is the normalised search
// text; the terms that are not negated are collected by keyword ("tag" and "tags" alike, "other" for
// plain words). Date values of before: and after: terms are brought to one form.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "database/search/unibrowser_search.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/object.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// One token's rendering keeps at most this many characters.
constexpr size_t kRenderChars = 1023;

// A null on either side is no match, so a plain word without a keyword never equals "kind" or
// "package". Case counts.
bool same_keyword(const char *a, const char *b) { return a && b && std::strcmp(a, b) == 0; }

t_searchterm_token *token_at(_linklist *list, long i)
{
    return static_cast<t_searchterm_token *>(linklist_getindex(list, i));
}

// Compares the whole value: flags holds one of AND, OR or NOT, not a set of bits.
bool is_negated(const t_searchterm_token *t) { return t->flags == SEARCHTERM_FLAGS_NOT; }

// Appends the value to the array under its keyword, making the array on first use. "tag" is folded
// into "tags" before the lookup, so tag:a and tags:b share one array.
void collect_element(_dictionary *elements, const char *key, const char *value)
{
    if (!elements)
        return;
    if (same_keyword(key, "tag"))
        key = "tags";
    symbol *k = gensym(key);
    object *array = nullptr;
    if (dictionary_getatomarray(elements, k, &array) != VORL_ERR_NONE || !array) {
        array = reinterpret_cast<object *>(atomarray_new(0, nullptr));
    } else {
        // Taken out and put back, so that keys stand in the order of their latest term.
        dictionary_chuckentry(elements, k);
    }
    atom a;
    atom_setsym(&a, gensym(value));
    atomarray_appendatom(reinterpret_cast<_atomarray *>(array), &a);
    dictionary_appendatomarray(elements, k, array);
}

// Reads an integer as sscanf's %d would (blanks and a sign first); false when there is none.
bool read_int(const char *&at, long &out)
{
    // strtol leaves end at the start when it reads no digits, which is how a missing number is
    // told from a zero.
    char *end = nullptr;
    const long v = std::strtol(at, &end, 10);
    if (end == at)
        return false;
    out = v;
    at = end;
    return true;
}

bool three_ints(const char *text, char separator, long v[3])
{
    const char *at = text;
    for (int i = 0; i < 3; ++i) {
        // At the end of the text the terminator differs from the separator, so a short text such
        // as "2024-3" fails here without reading further. Text after the third number is not
        // looked at.
        if (i > 0 && *at++ != separator)
            return false;
        if (!read_int(at, v[i]))
            return false;
    }
    return true;
}

}  // namespace

// A null keyword in find matches every token of that type; otherwise the keywords must be equal.
// The flags play no part.
long unibrowser_search_optimize_find(t_searchterm_token *token, _unibrowser_search_optimize_find *find)
{
    return token && find && token->type == find->type &&
           (!find->keyword || same_keyword(token->keyword, find->keyword));
}

// Works on one level of the list. An existing group of the keyword becomes the target; otherwise
// two or more terms get a new group at the place of the first. With kind:a foo kind:b the list
// becomes a group and foo, and the group's children are b, a, because the gathering loop runs from
// the end.
void unibrowser_search_do_optimize(_linklist *list, const char *keyword)
{
    _unibrowser_search_optimize_find groups{SEARCHTERM_TOKENTYPE_GROUP, keyword};
    _unibrowser_search_optimize_find terms{SEARCHTERM_TOKENTYPE_TERM, keyword};
    t_searchterm_token *target = nullptr;
    const long size = linklist_getsize(list);
    for (long i = 0; i < size && !target; ++i)
        if (unibrowser_search_optimize_find(token_at(list, i), &groups))
            target = token_at(list, i);
    if (!target) {
        long count = 0, first = -1;
        for (long i = 0; i < size; ++i)
            if (unibrowser_search_optimize_find(token_at(list, i), &terms) && count++ == 0)
                first = i;
        // A single term needs no group and stays as it is.
        if (count < 2)
            return;
        t_searchterm_token *first_term = token_at(list, first);
        // Terms already inside a keyword group are not wrapped again; without this the recursion
        // in unibrowser_search_optimize would nest a second group in the first.
        if (first_term->parent && first_term->parent->keyword)
            return;
        target = searchterm_token_new(SEARCHTERM_TOKENTYPE_GROUP, first_term->parent, keyword, nullptr,
                                      SEARCHTERM_FLAGS_AND);
        if (!target)
            return;
        linklist_insertindex(list, target, first);
    }
    // Runs backwards so that removing an entry does not shift those still to visit; the size is
    // read again because the target may have been inserted.
    for (long i = linklist_getsize(list) - 1; i >= 0; --i) {
        t_searchterm_token *t = token_at(list, i);
        if (t == target)
            continue;
        if (unibrowser_search_optimize_find(t, &terms)) {
            // Taken out but not freed, as the token lives on in the target. Negated terms move too
            // and keep their flag.
            linklist_chuckindex(list, i);
            t->parent = target;
            linklist_append(target->value.children, t);
        } else if (unibrowser_search_optimize_find(t, &groups) && t->flags == target->flags) {
            // Only groups with the target's flags are merged, so a negated group stays apart from
            // a plain one. Children are taken from the front, which keeps their order.
            while (linklist_getsize(t->value.children) > 0) {
                t_searchterm_token *child = token_at(t->value.children, 0);
                linklist_chuckindex(t->value.children, 0);
                child->parent = target;
                linklist_append(target->value.children, child);
            }
            // Deleted only once it is empty, so its former children stay alive in the target.
            linklist_deleteindex(list, i);
        }
    }
}

// Normalises one level, then appends its text and collects its terms, calling itself for the
// children of each group. parent_keyword is the keyword of the enclosing group, or null. For
// kind:a foo kind:b it renders "kind:(b OR a) foo " and collects b, a under "kind" and foo under
// "other".
void unibrowser_search_optimize(_linklist *list, _string *text, _dictionary *elements, const char *parent_keyword)
{
    // Both passes come before the size is read, as they shorten and reorder the list.
    unibrowser_search_do_optimize(list, "kind");
    unibrowser_search_do_optimize(list, "package");
    const bool alternatives = same_keyword(parent_keyword, "kind") || same_keyword(parent_keyword, "package");
    const long size = linklist_getsize(list);
    for (long i = 0; i < size; ++i) {
        t_searchterm_token *t = token_at(list, i);
        std::string buffer;
        if (t->type == SEARCHTERM_TOKENTYPE_GROUP) {
            // An empty group would add nothing after its "(", and the chop below would then remove
            // the bracket itself.
            if (linklist_getsize(t->value.children) == 0)
                continue;
            buffer = is_negated(t) ? "NOT " : t->flags == SEARCHTERM_FLAGS_OR ? "OR " : "";
            if (t->keyword && *t->keyword)
                buffer += std::string(t->keyword) + ":";
            buffer += "(";
            buffer.resize(std::min(buffer.size(), kRenderChars));
            string_append(text, buffer.c_str());
            unibrowser_search_optimize(t->value.children, text, elements, t->keyword);
            // Each child ends its text with a space; the last one is dropped before the closing
            // bracket.
            string_chop(text, 1);
            string_append(text, ") ");
            continue;
        }
        // Members of a kind: or package: group become alternatives. The flag is changed in the
        // token itself, also for the first one, though "OR " is written only from the second on.
        if (alternatives && !is_negated(t) && t->parent && t->parent->keyword) {
            t->flags = SEARCHTERM_FLAGS_OR;
            if (i != 0)
                buffer = "OR ";
        } else if (is_negated(t)) {
            buffer = "NOT ";
        } else if (t->flags == SEARCHTERM_FLAGS_OR && i != 0) {
            buffer = "OR ";
        }
        // Inside a keyword group the keyword already stands before the bracket, so it is not
        // repeated on each term.
        if (!parent_keyword && t->keyword && *t->keyword)
            buffer += std::string(t->keyword) + ":";
        buffer += std::string(t->value.text) + " ";
        buffer.resize(std::min(buffer.size(), kRenderChars));
        string_append(text, buffer.c_str());
        // The enclosing keyword takes precedence over the term's own, and "other" serves when
        // there is neither.
        if (!is_negated(t) && !(t->parent && is_negated(t->parent)))
            collect_element(elements,
                            parent_keyword ? parent_keyword
                            : t->keyword   ? t->keyword
                                           : "other",
                            t->value.text);
    }
}

// Replaces the term's text by its numbers in the given order, padded and joined with "-":
// "2024/3/5" fails the "-" attempt at the first slash, passes the "/" one and becomes
// "2024-03-05". On -1 the token is unchanged. Month and day ranges are not checked.
long unibrowser_search_fixdate(t_searchterm_token *token)
{
    if (!token || token->type != SEARCHTERM_TOKENTYPE_TERM || !token->value.text)
        return -1;
    long v[3];
    if (!three_ints(token->value.text, '-', v) && !three_ints(token->value.text, '/', v))
        return -1;
    // Three 64-bit longs of up to 20 characters, two dashes and the terminator take 63 at most.
    char fixed[64];
    std::snprintf(fixed, sizeof fixed, "%04ld-%02ld-%02ld", v[0], v[1], v[2]);
    const size_t length = std::strlen(fixed);
    auto *copy = static_cast<char *>(sysmem_newptr(length + 1));
    if (!copy)
        return -1;
    std::memcpy(copy, fixed, length + 1);
    // The old text is freed only once the copy exists, so a failed allocation leaves the token
    // usable. It must therefore come from sysmem, as the new one does.
    sysmem_freeptr(token->value.text);
    token->value.text = copy;
    return 0;
}

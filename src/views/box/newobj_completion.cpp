// newobj_completion.cpp: completion for the object box. Class names come from the file database's
// objects, abstractions and definitions (the registered box classes stand in where there is no file
// database) and the object name table or, inside a patcher of another class namespace, from that
// namespace's class table, whose sorted names are kept until the namespace gains a class: the popup
// asks at every key.
#include "views/box/newobj_completion.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "database/userhistory/userhistory.h"
#include "database/vorldb/vorldb.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/database.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/jpatcher_api.h"
#include "vorl/nametab.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

constexpr size_t kMaxPattern = 1023;

char folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool starts_with_folded(std::string_view name, std::string_view pattern)
{
    if (name.size() < pattern.size())
        return false;
    for (size_t i = 0; i < pattern.size(); ++i)
        if (folded(name[i]) != folded(pattern[i]))
            return false;
    return true;
}

bool is_space(char c) { return c == ' '; }

// The namespace's class names, sorted, kept while the namespace holds as many classes.
const std::vector<symbol *> &sorted_classes(symbol *name_space)
{
    struct Sorted {
        long size = -1;
        std::vector<symbol *> names;
    };
    static std::map<symbol *, Sorted> kept;
    Sorted &entry = kept[name_space];
    _hashtab *table = class_namespace_fromsym(name_space);
    const long size = table ? hashtab_getsize(table) : 0;
    if (size != entry.size) {
        long count = 0;
        symbol **names = nullptr;
        class_namespace_getclassnames(name_space, &count, &names);
        entry.names.assign(names, names + (names ? count : 0));
        sysmem_freeptr(names);
        std::sort(entry.names.begin(), entry.names.end(),
                  [](symbol *a, symbol *b) { return std::strcmp(a->name, b->name) < 0; });
        entry.size = size;
    }
    return entry.names;
}

symbol *namespace_of(t_jnewobj *x)
{
    object *patcher = x ? jbox_get_patcher(&x->box) : nullptr;
    symbol *name_space = patcher ? object_attr_getsym(patcher, gensym("classnamespace")) : nullptr;
    return name_space && *name_space->name ? name_space : _common_symbols->s_box;
}

bool contains_folded(std::string_view name, std::string_view pattern)
{
    return std::search(name.begin(), name.end(), pattern.begin(), pattern.end(),
                       [](char a, char b) { return folded(a) == folded(b); }) != name.end();
}

// One condition of a completion query: a _things column and the patterns it must match.
struct Condition {
    const char *column;
    std::vector<std::string> patterns;
};

// The database's query dictionaries for the escaped text in the pass, as the completion asks them: names
// beginning with the text (pass 0), holding "." and the text (1), holding it in names, descriptions or
// tags (2), and in pass 3 beginning with a one-character text or holding a longer one. Objects and
// definitions answer by name and kind; abstractions are patchers tagged "abstraction".
std::vector<std::vector<Condition>> completion_queries(const std::string &t, long pass)
{
    const std::string begins = t + "%", dotted = "%." + t + "%", holds = "%" + t + "%";
    const auto object = [](const char *column, const std::string &pattern, const char *kind) {
        return std::vector<Condition>{{column, {pattern}}, {"_kind", {kind}}, {"_status", {""}}};
    };
    const auto abstraction = [](const char *column, const std::string &pattern) {
        return std::vector<Condition>{
            {column, {pattern}}, {"_kind", {"patcher"}}, {"_status", {""}}, {"_tags", {"%abstraction%"}}};
    };
    const auto tagged_abstraction = [](const std::string &pattern) {
        return std::vector<Condition>{
            {"_tags", {pattern, "%abstraction%"}}, {"_kind", {"patcher"}}, {"_status", {""}}};
    };
    switch (pass) {
    case 0:
        return {object("_name", begins, "object"), abstraction("_name", begins), object("_name", begins, "fakeobject")};
    case 1:
        return {object("_name", dotted, "object"), object("_name", dotted, "fakeobject")};
    case 2:
        return {object("_name", dotted, "object"),    object("_name", holds, "object"),
                object("_desc", holds, "object"),     abstraction("_desc", holds),
                object("_tags", holds, "object"),     tagged_abstraction(holds),
                object("_name", dotted, "fakeobject"), object("_name", holds, "fakeobject"),
                object("_desc", holds, "fakeobject"), object("_tags", holds, "fakeobject")};
    case 3:
        if (t.size() == 1)
            return {object("_name", begins, "object"), abstraction("_name", begins)};
        if (t.size() < 3)
            return {object("_name", holds, "object"), abstraction("_name", holds)};
        return {object("_name", holds, "object"), abstraction("_name", holds), object("_tags", holds, "object"),
                tagged_abstraction(holds),         object("_desc", holds, "object"), abstraction("_desc", holds)};
    default:
        return {};
    }
}

// A query dictionary of the conditions; those asking objects or definitions answer name and kind once.
_dictionary *query_dictionary(const std::vector<Condition> &conditions)
{
    _dictionary *d = dictionary_new();
    bool by_name = false;
    for (const Condition &c : conditions) {
        std::vector<atom> patterns(c.patterns.size());
        for (size_t i = 0; i < c.patterns.size(); ++i)
            atom_setsym(&patterns[i], gensym(c.patterns[i].c_str()));
        dictionary_appendatoms(d, gensym(c.column), static_cast<long>(patterns.size()), patterns.data());
        by_name = by_name || (std::strcmp(c.column, "_kind") == 0 && c.patterns.front() != "patcher");
    }
    if (by_name) {
        atom columns[2];
        atom_setsym(columns, gensym("_name"));
        atom_setsym(columns + 1, gensym("_kind"));
        dictionary_appendatoms(d, gensym("select"), 2, columns);
        dictionary_appendlong(d, gensym("distinct"), 1);
    }
    return d;
}

// The names and kinds the file database answers for the text in the pass, in its order.
std::vector<std::pair<symbol *, symbol *>> database_matches(std::string_view text, long pass)
{
    const std::string escaped = vorldb_like_escape(std::string(text).c_str());
    std::vector<_dictionary *> queries;
    for (const std::vector<Condition> &conditions : completion_queries(escaped, pass))
        queries.push_back(query_dictionary(conditions));
    _dictionary *out = dictionary_new();
    std::vector<std::pair<symbol *, symbol *>> found;
    if (!queries.empty() && vorldb_search_or(out, static_cast<long>(queries.size()), queries.data()) == 0) {
        long count = 0;
        atom *rows = nullptr;
        dictionary_getatoms(out, gensym("results"), &count, &rows);
        for (long i = 0; i < count; ++i) {
            auto *row = static_cast<_dictionary *>(atom_getobj(rows + i));
            const char *name = nullptr;
            const char *kind = nullptr;
            if (row && dictionary_getstring(row, gensym("_name"), &name) == 0 && name && name[0])
                found.emplace_back(gensym(name), dictionary_getstring(row, gensym("_kind"), &kind) == 0 && kind
                                                     ? gensym(kind)
                                                     : _common_symbols->s_object);
        }
    }
    for (_dictionary *query : queries)
        object_free(query);
    object_free(out);
    return found;
}

// Whether a name answers the database's name searches of object records in the pass, for the
// registered box classes that stand in for the database where there is none (runtime targets): they
// have no tags or descriptions.
bool database_name_matches(std::string_view name, std::string_view text, long pass)
{
    switch (pass) {
    case 0:
        return starts_with_folded(name, text);
    case 1:
        return contains_folded(name, "." + std::string(text));
    case 2:
        return contains_folded(name, text);
    case 3:
        return text.size() == 1 ? starts_with_folded(name, text) : contains_folded(name, text);
    default:
        return false;
    }
}

// The box-class answer: the database's matches, then the name table's (names beginning with the text
// in pass 0, holding it elsewhere in pass 1, none later). A name a case-blind comparison has already
// taken, and in passes after the first a name beginning with the text (pass 0 offered it), is left
// out.
std::vector<std::pair<symbol *, symbol *>> boxclass_matches(std::string_view text, long pass)
{
    std::vector<std::pair<symbol *, symbol *>> answer;
    std::vector<std::string> taken;
    auto take = [&](symbol *s, symbol *kind) {
        std::string_view name = s->name;
        if (answer.size() >= kMaxCompletions || (pass != 0 && starts_with_folded(name, text)))
            return;
        std::string key(name);
        std::transform(key.begin(), key.end(), key.begin(), folded);
        if (std::find(taken.begin(), taken.end(), key) != taken.end())
            return;
        taken.push_back(std::move(key));
        answer.emplace_back(s, kind);
    };
    if (vorldb_getstate() != -1) {
        for (const auto &[name, kind] : database_matches(text, pass))
            take(name, kind);
    } else {
        for (symbol *s : sorted_classes(_common_symbols->s_box))
            if (database_name_matches(s->name, text, pass))
                take(s, _common_symbols->s_object);
    }
    if (pass > 1)
        return answer;
    const std::string pattern(text);
    long count = 0;
    symbol **matches = nullptr;
    nametab_getmatches(pattern.c_str(), &count, &matches, pass == 0 ? 1 : 2);
    for (long i = 0; i < count; ++i)
        take(matches[i], _common_symbols->s_object);
    sysmem_freeptr(matches);
    return answer;
}

}  // namespace

long token_mode(std::string_view text, long caret)
{
    size_t at = 0;
    while (at < text.size() && is_space(text[at]))
        ++at;
    const size_t start = at;
    while (at < text.size() && !is_space(text[at]))
        ++at;
    if (at >= text.size() || static_cast<long>(at - start) > caret)
        return 0;
    for (;;) {
        while (at < text.size() && is_space(text[at]))
            ++at;
        if (at < text.size() && text[at] == '@')
            return 2;
        while (at < text.size() && !is_space(text[at]))
            ++at;
        if (at >= text.size())
            return 1;
    }
}

std::vector<symbol *> patcherdomain_matches(const std::vector<symbol *> &sorted_names, std::string_view pattern,
                                            long pass)
{
    pattern = pattern.substr(0, kMaxPattern);
    std::vector<symbol *> exact, others;
    for (symbol *s : sorted_names) {
        std::string_view name = s->name;
        const bool prefix = starts_with_folded(name, pattern);
        if (pass == 0 && prefix)
            (name.starts_with(pattern) ? exact : others).push_back(s);
        else if (pass == 1 && !prefix && pattern.size() >= 2 && name.find(pattern) != std::string_view::npos)
            others.push_back(s);
        if (exact.size() >= kMaxCompletions)
            break;
    }
    exact.insert(exact.end(), others.begin(), others.end());
    if (exact.size() > kMaxCompletions)
        exact.resize(kMaxCompletions);
    return exact;
}

}  // namespace vorl::views

namespace {

// The names and their kinds in new blocks.
void hand_out(const std::vector<std::pair<symbol *, symbol *>> &found, long *count, symbol ***names, symbol ***kinds)
{
    const auto n = static_cast<long>(found.size());
    *count = n;
    *names = nullptr;
    if (kinds)
        *kinds = nullptr;
    if (n == 0)
        return;
    *names = static_cast<symbol **>(sysmem_newptr(n * static_cast<long>(sizeof(symbol *))));
    std::transform(found.begin(), found.end(), *names, [](const auto &match) { return match.first; });
    if (kinds) {
        *kinds = static_cast<symbol **>(sysmem_newptr(n * static_cast<long>(sizeof(symbol *))));
        std::transform(found.begin(), found.end(), *kinds, [](const auto &match) { return match.second; });
    }
}

// The entries typed into object boxes before that hold the text, each name to when it was last typed;
// null when there are none.
_hashtab *typed_history(std::string_view typed)
{
    long n = 0;
    t_historyentry *entries = nullptr;
    userhistory_search(_common_symbols->s_newobj, std::string(typed).c_str(), &n, &entries);
    if (n <= 0 || !entries)
        return nullptr;
    _hashtab *table = hashtab_new(0);
    for (long i = 0; i < n; ++i)
        hashtab_storelong(table, entries[i].text, entries[i].date);
    sysmem_freeptr(entries);
    return table;
}

// The reference layer answers no dictionary for any class: no records, no description, no digest.
long no_records(t_jnewobj *, symbol *, long *count, void **records)
{
    if (count)
        *count = 0;
    if (records)
        *records = nullptr;
    return 0;
}

long no_description(t_jnewobj *, symbol *, void *, char **text)
{
    if (text)
        *text = nullptr;
    return 0;
}

long no_digest(t_jnewobj *, symbol *, symbol *, char **digest, void **icon)
{
    if (digest)
        *digest = nullptr;
    if (icon)
        *icon = nullptr;
    return 0;
}

}  // namespace

long jnewobj_tokenmode(t_jnewobj *, const char *text, long caret, const char **out)
{
    if (!text)
        return 0;
    if (out) {
        const char *at = text;
        while (*at == ' ')
            ++at;
        *out = at;
    }
    return vorl::views::token_mode(text, caret);
}

long jnewobj_autocompletion_query(t_jnewobj *x, const char *text, long pass, long *count, symbol ***names,
                                  symbol ***kinds, _hashtab **history, long *sort)
{
    if (sort)
        *sort = 1;
    if (history)
        *history = nullptr;
    if (!count || !names)
        return -1;
    const std::string_view typed = text ? text : "";
    symbol *name_space = vorl::views::namespace_of(x);
    std::vector<std::pair<symbol *, symbol *>> found;
    if (name_space != _common_symbols->s_box) {
        for (symbol *name : vorl::views::patcherdomain_matches(vorl::views::sorted_classes(name_space), typed, pass))
            found.emplace_back(name, _common_symbols->s_object);
    } else {
        found = vorl::views::boxclass_matches(typed, pass);
        if (history)
            *history = typed_history(typed);
    }
    hand_out(found, count, names, kinds);
    return 0;
}

long jnewobj_replacenametext(t_jnewobj *, symbol *name, const char *text, void *, char **out, long *start, long *end)
{
    if (!name || !text || !out)
        return -1;
    while (*text == ' ')
        ++text;
    const char *rest = std::strchr(text, ' ');
    std::string replaced = name->name;
    if (rest)
        replaced += rest;
    *out = static_cast<char *>(sysmem_newptr(static_cast<long>(replaced.size()) + 1));
    std::memcpy(*out, replaced.c_str(), replaced.size() + 1);
    const auto length = static_cast<long>(std::strlen(name->name));
    if (start)
        *start = length;
    if (end)
        *end = length;
    return 0;
}

void jnewobj_register_completion(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(jnewobj_tokenmode), "tokenmode", AT_DIRECT, 0);
    class_addmethod(c, as_method(jnewobj_autocompletion_query), "autocompletion_query", AT_DIRECT, 0);
    class_addmethod(c, as_method(no_records), "getargumentinfo", AT_DIRECT, 0);
    class_addmethod(c, as_method(no_records), "getattributeinfo", AT_DIRECT, 0);
    class_addmethod(c, as_method(no_description), "getdescription", AT_DIRECT, 0);
    class_addmethod(c, as_method(no_digest), "getnametextandicon", AT_DIRECT, 0);
    class_addmethod(c, as_method(jnewobj_replacenametext), "replacenametext", AT_DIRECT, 0);
}

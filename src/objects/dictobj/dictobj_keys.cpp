// dictobj_keys.cpp: key atoms and key paths: "food::lunch::special" walks nested dictionaries from a
// root (making the missing ones when asked), "list[2]" names an element, and errors on the way are
// posted unless the calling thread silenced them.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "objects/dictobj/dictobj_internal.h"
#include "vorl/atomarray.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace vorl::dictobj {

namespace {

// Per thread: a dictionary box on the main thread and a plug-in on another never silence each other.
thread_local bool t_quiet = false;

constexpr std::size_t max_path = 2047;

std::vector<std::string> split_segments(const std::string &text)
{
    std::vector<std::string> segments;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find("::", start);
        segments.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return segments;
        start = end + 2;
    }
}

// The index of an inner segment "name[i]": decimal, -1 when there is none.
long inner_index(const std::string &segment)
{
    const std::size_t open = segment.find('[');
    long index = -1;
    if (open != std::string::npos)
        std::sscanf(segment.substr(open + 1, segment.size() - open - 2).c_str(), "%ld", &index);
    return index;
}

// An inner segment of a path, and whether it names an element "name[i]".
struct Segment {
    symbol *name;
    bool indexed;
};

// A key path read into what the walk needs: the inner segments, the last one whole and, when it ends
// "name[i]", the name before the bracket and the index if one could be read.
struct ParsedPath {
    symbol *text = nullptr;
    std::vector<Segment> inner;
    symbol *last = nullptr;
    symbol *last_base = nullptr;
    bool index_read = false;
    int index = 0;
};

ParsedPath parse_path(symbol *text)
{
    ParsedPath p;
    p.text = text;
    std::string last = text->name;
    if (last.find("::") != std::string::npos) {
        std::vector<std::string> segments = split_segments(last.substr(0, max_path));
        last = segments.back();
        segments.pop_back();
        for (const std::string &segment : segments) {
            const bool indexed = !segment.empty() && segment.back() == ']' && inner_index(segment) >= 0;
            p.inner.push_back({gensym(segment.c_str()), indexed});
        }
    }
    p.last = gensym(last.c_str());
    if (!last.empty() && last.back() == ']') {
        const std::size_t open = last.find('[');
        if (open != std::string::npos) {
            p.index_read = std::sscanf(last.substr(open + 1, last.size() - open - 2).c_str(), "%i", &p.index) == 1;
            p.last_base = gensym(last.substr(0, open).c_str());
        }
    }
    return p;
}

// Patchers send the same path again and again, so each thread keeps the last one it read and the split
// and the interning of its segments are done once. Symbols live as long as the program, so the path's
// symbol names it. Shared, so that a walk which makes a listener resolve another path keeps its own.
std::shared_ptr<const ParsedPath> parsed(symbol *text)
{
    thread_local std::shared_ptr<const ParsedPath> last;
    if (!last || last->text != text)
        last = std::make_shared<const ParsedPath>(parse_path(text));
    return last;
}

// Where the walk goes from current for one inner segment: the next dictionary, current itself when an
// indexed element holds no dictionary, or null when the segment is missing.
_dictionary *step(_dictionary *current, const Segment &segment)
{
    object *next = nullptr;
    if (dictionary_getdictionary(current, segment.name, &next) == VORL_ERR_NONE && next)
        return reinterpret_cast<_dictionary *>(next);
    if (!segment.indexed)
        return nullptr;
    long count = 0;
    atom *atoms = nullptr;
    if (dictionary_get_ex(current, segment.name, &count, &atoms, nullptr) != VORL_ERR_NONE)
        return nullptr;
    if (count == 1 && atomisdictionary(atoms))
        return reinterpret_cast<_dictionary *>(atoms->value.obj);
    return current;
}

}  // namespace

QuietScope::QuietScope(long quiet) : saved_(t_quiet) { t_quiet = quiet != 0; }
QuietScope::~QuietScope() { t_quiet = saved_; }
bool quiet() { return t_quiet; }

void post_too_deep(object *owner, const char *what)
{
    object_error(owner, "%s: data nested deeper than %d levels", what, max_depth);
}

symbol *atom_to_key(const atom *a)
{
    if (!a)
        return nullptr;
    if (a->type == AT_SYMBOL)
        return a->value.sym;
    if (a->type == AT_LONG) {
        char text[32];
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(a->value.longval));
        return gensym(text);
    }
    if (atomisstring(a)) {
        const char *text = string_getptr(reinterpret_cast<_string *>(a->value.obj));
        return gensym(text ? text : "");
    }
    return nullptr;
}

symbol *value_namespace(object *x)
{
    static symbol *const array = gensym("array");
    static symbol *const atomarray = gensym("atomarray");
    if (!x)
        return nullptr;
    symbol *c = object_classname(x);
    if (c == _common_symbols->s_dictionary || c == _common_symbols->s_string)
        return c;
    return c == atomarray ? array : nullptr;
}

}  // namespace vorl::dictobj

vorl_err dictobj_key_parse(object *owner, _dictionary *root, const atom *key, long create, _dictionary **reached,
                           symbol **key_out, long *index)
{
    symbol *text = vorl::dictobj::atom_to_key(key);
    if (!text || !root)
        return VORL_ERR_GENERIC;
    const std::shared_ptr<const vorl::dictobj::ParsedPath> path = vorl::dictobj::parsed(text);
    _dictionary *current = root;
    for (const vorl::dictobj::Segment &segment : path->inner) {
        if (_dictionary *next = vorl::dictobj::step(current, segment)) {
            current = next;
            continue;
        }
        if (!create) {
            if (!vorl::dictobj::quiet())
                object_error(owner, "no dictionary named %s, cannot access values", segment.name->name);
            return VORL_ERR_GENERIC;
        }
        _dictionary *made = dictionary_new();
        dictionary_appenddictionary(current, segment.name, &made->ob);
        current = made;
    }
    *key_out = path->last;
    if (index && path->last_base) {
        if (path->index_read)
            *index = path->index;
        *key_out = path->last_base;
    }
    *reached = current;
    return VORL_ERR_NONE;
}

symbol *dictobj_atomtotype(const atom *a)
{
    static symbol *const null_type = gensym("null");
    static symbol *const int_type = gensym("int");
    static symbol *const array = gensym("array");
    switch (a ? a->type : -1) {
    case AT_NONE:
        return null_type;
    case AT_LONG:
        return int_type;
    case AT_FLOAT:
        return _common_symbols->s_float;
    case AT_SYMBOL:
        return _common_symbols->s_symbol;
    case AT_OBJECT:
        if (!a->value.obj)
            return ps_;
        return atomisatomarray(a) ? array : object_classname(a->value.obj);
    default:
        return ps_;
    }
}

// dictionary_path.cpp: key paths such as "a::b[1]": each component but the last selects a nested
// dictionary (an index picks one out of a list), the last names the value, and an index on it picks
// one element (negative indexes count from the end). Reads either point into the dictionaries or
// hand out copies. Path errors are reported only through the caller's error text.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/containers/atomarray_internal.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using namespace vorl::dictionary;

namespace {

constexpr std::size_t max_component = 2047;

std::vector<std::string> split_path(std::string_view path)
{
    if (path.find("::") == std::string_view::npos)
        return {std::string(path)};
    path = path.substr(0, max_component);
    std::vector<std::string> components;
    for (std::size_t start = 0;;) {
        const std::size_t end = path.find("::", start);
        components.emplace_back(path.substr(start, end == std::string_view::npos ? path.npos : end - start));
        if (end == std::string_view::npos)
            return components;
        start = end + 2;
    }
}

long read_index(const std::string &text)
{
    long index = -1;
    std::sscanf(text.c_str(), "%ld", &index);
    return index;
}

// A component's name and, when it carries one, its index.
struct Component {
    std::string whole;  // the text, cut to the longest component
    std::string name;
    bool indexed = false;
    long index = -1;
};

// Inner components: "name[i]" when the last "[" comes before a final "]".
Component inner_component(std::string text)
{
    text.resize(std::min(text.size(), max_component));
    const std::size_t open = text.rfind('[');
    if (text.empty() || text.back() != ']' || open == std::string::npos)
        return {text, text};
    return {text, text.substr(0, open), true, read_index(text.substr(open + 1))};
}

// The last component: a final "]" is dropped and the text split at its first "[".
Component last_component(std::string text)
{
    text.resize(std::min(text.size(), max_component));
    if (text.empty() || text.back() != ']')
        return {text, text};
    const std::size_t open = text.find('[');
    if (open == std::string::npos)
        return {text, text};
    return {text, text.substr(0, open), true, read_index(text.substr(open + 1, text.size() - open - 2))};
}

void report(char *errstr, const char *format, auto... values)
{
    if (errstr)
        std::snprintf(errstr, DICTIONARY_PATH_ERROR_SIZE, format, values...);
}

// One read in the path's mode; a copy is released when the read goes out of scope.
class Read {
public:
    Read(bool copy) : copy_(copy) {}
    ~Read() { release(); }
    Read(const Read &) = delete;
    Read &operator=(const Read &) = delete;

    vorl_err from(_dictionary *d, symbol *key, long convert, long expand)
    {
        release();
        return copy_ ? dictionary_copyatoms_ext2(d, key, convert, &count, &atoms, expand)
                     : dictionary_getatoms_ext2(d, key, convert, &count, &atoms, expand);
    }

    // A single atom holding an atom array stands for the array's elements.
    void expand_array()
    {
        if (count != 1 || !atomisatomarray(atoms))
            return;
        auto *array = reinterpret_cast<_atomarray *>(atoms->value.obj);
        if (!copy_) {
            atomarray_getatoms(array, &count, &atoms);
            return;
        }
        release();
        atomarray_copyatoms(array, &count, &atoms);
    }

    // Keeps only the element at index (counted from the end when negative), or nothing.
    void pick(long index)
    {
        if (index < 0)
            index += count;
        if (index < 0 || index >= count) {
            release();
            return;
        }
        if (copy_)
            atoms[0] = atoms[index];
        else
            atoms += index;
        count = 1;
    }

    // Hands the atoms over to the caller.
    void give(long *out_count, atom **out_atoms)
    {
        *out_count = count;
        *out_atoms = atoms;
        count = 0;
        atoms = nullptr;
    }

    long count = 0;
    atom *atoms = nullptr;

private:
    void release()
    {
        if (copy_)
            sysmem_freeptr(atoms);
        count = 0;
        atoms = nullptr;
    }

    bool copy_;
};

// Steps into the dictionary an inner component names; null after reporting why it cannot.
_dictionary *step(_dictionary *current, const std::string &text, long convert, long expand, bool copy, char *errstr)
{
    const Component c = inner_component(text);
    if (!c.indexed || c.index < 0) {
        object *next = nullptr;
        if (dictionary_getdictionary(current, gensym(c.whole.c_str()), &next) != VORL_ERR_NONE) {
            report(errstr, "no dictionary named %s, cannot get value", c.whole.c_str());
            return nullptr;
        }
        return reinterpret_cast<_dictionary *>(next);
    }
    Read read(copy);
    if (read.from(current, gensym(c.name.c_str()), convert, expand) != VORL_ERR_NONE) {
        report(errstr, "no dictionary named %s, cannot get value", c.name.c_str());
        return nullptr;
    }
    read.expand_array();
    if (c.index >= read.count) {
        report(errstr, "index %ld out of range for dictionary named %s", c.index, c.name.c_str());
        return nullptr;
    }
    const atom &element = read.atoms[c.index];
    if (!atomisdictionary(&element)) {
        report(errstr, "index %ld for dictionary named %s is not itself a dictionary", c.index, c.name.c_str());
        return nullptr;
    }
    return reinterpret_cast<_dictionary *>(element.value.obj);
}

}  // namespace

vorl_err dictionary_getatoms_direct(_dictionary *d, symbol *path, long *count, atom **atoms, char *errstr,
                                    long expand, char copy)
{
    if (!d || !path || !count || !atoms)
        return VORL_ERR_GENERIC;
    const long flag = (expand & 0xFF) ? 1 : 0;
    const std::vector<std::string> components = split_path(path->name);
    _dictionary *current = d;
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        current = step(current, components[i], flag, flag, copy, errstr);
        if (!current)
            return VORL_ERR_GENERIC;
    }
    const Component last = last_component(components.back());
    Read read(copy);
    const vorl_err result = read.from(current, gensym(last.name.c_str()), flag, flag);
    if (result == VORL_ERR_NONE && last.indexed && read.count > 0) {
        if (!flag)
            read.expand_array();
        read.pick(last.index);
    }
    if (result == VORL_ERR_NONE)
        read.give(count, atoms);
    return result;
}

vorl_err dictionary_get_ex(_dictionary *d, symbol *path, long *count, atom **atoms, char *errstr)
{
    return dictionary_getatoms_direct(d, path, count, atoms, errstr, 0, 0);
}

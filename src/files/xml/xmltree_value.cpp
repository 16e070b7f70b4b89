// xmltree_value.cpp: a node's value, held either as atoms or as text (setting one kind frees the
// other), read back in either form, and the typed accessors over its atoms. Atoms become text one
// blank apart, floats without their trailing zeros.
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "files/xml/xmltree_internal.h"
#include "files/xml/xmltree_value.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::xml {

// Converts node values between typed atoms and a single string, and stores them as memory the node
// owns. Typed setters build atoms and end in xmltree_node_nodevalue; like the text setter, it
// empties the node through clear_value before copying the new value in. Getters go through
// value_atoms or value_text, which look at valuekind and convert afresh on each call, so reading
// leaves the stored form as it was. The attribute writer uses the same text conversion. Nothing
// here takes the document's lock.
void append_atom(std::string &text, const atom &a)
{
    char number[64];
    switch (a.type) {
    case AT_LONG:
    case AT_DOLLAR: {
        if (a.type == AT_DOLLAR)
            text += '$';
        const auto r = std::to_chars(number, number + sizeof number, static_cast<long long>(a.value.longval));
        text.append(number, r.ptr);
        break;
    }
    case AT_FLOAT: {
        // "%f", then the trailing zeros go: 2.0 is "2." and 1.5 "1.5".
        const auto r = std::to_chars(number, number + sizeof number, a.value.floatval, std::chars_format::fixed, 6);
        // If the digits do not fit the buffer, to_chars reports an error and end falls back to the
        // start, so the atom adds only its blank.
        const char *end = r.ec == std::errc() ? r.ptr : static_cast<const char *>(number);
        // The search for a point keeps zeros of a whole number from being stripped: 10.000000
        // shrinks to "10." and stops there, since the point is not a zero.
        while (end > number && end[-1] == '0' && std::memchr(number, '.', static_cast<std::size_t>(end - number)))
            --end;
        text.append(static_cast<const char *>(number), end);
        break;
    }
    case AT_SYMBOL:
        text += a.value.sym ? a.value.sym->name : "";
        break;
    case AT_DOLLAR_SYMBOL:
        text += '$';
        text += a.value.sym ? a.value.sym->name : "";
        break;
    case AT_OBJECT:
        // The object is tested before its class is asked for, so a bad pointer gives a fixed word
        // instead of being followed.
        text += object_isnogood(a.value.obj) ? "pointer" : object_classname(a.value.obj)->name;
        break;
    case AT_COMMA:
        // The comma takes over the blank left by the atom before it: "a " becomes "a, ". It
        // returns early because its own blank is already in place.
        if (!text.empty() && text.back() == ' ')
            text.pop_back();
        text += ", ";
        return;
    default:
        return;
    }
    text += ' ';
}

std::string atoms_text(long ac, const atom *av)
{
    std::string text;
    for (long i = 0; i < ac; ++i)
        append_atom(text, av[i]);
    if (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string value_text(const t_xmltree_node *x)
{
    if (!x)
        return {};
    if (x->valuekind == XMLTREE_VALUE_TEXT)
        return x->nodevalue_text ? x->nodevalue_text : "";
    if (x->valuekind == XMLTREE_VALUE_ATOMS)
        return atoms_text(x->nodevalue_count, x->nodevalue);
    return {};
}

std::vector<atom> value_atoms(const t_xmltree_node *x)
{
    std::vector<atom> atoms;
    if (!x)
        return atoms;
    if (x->valuekind == XMLTREE_VALUE_ATOMS) {
        atoms.assign(x->nodevalue, x->nodevalue + x->nodevalue_count);
    } else if (x->valuekind == XMLTREE_VALUE_TEXT && x->nodevalue_text) {
        std::vector<char> token(32768);
        // readatom receives the address of this pointer, so a local copy is passed and the node's
        // own pointer, needed later for freeing, cannot be moved.
        char *text = x->nodevalue_text;
        long pos = 0;
        const long length = static_cast<long>(std::strlen(text));
        atom a{};
        while (readatom(token.data(), &text, &pos, length, &a))
            atoms.push_back(a);
    }
    return atoms;
}

// One pass over the input, so the '&' of an entity just written is not escaped again: a<b gives
// a&lt;b.
void append_escaped(std::string &out, std::string_view text)
{
    for (char c : text) {
        switch (c) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
}

namespace {

// Carries both the output string and the form through the single argument pointer of
// linklist_funall. The line is a reference, so each attribute is added straight to the caller's
// string.
struct AttributeLine {
    std::string &line;
    AttributeText form;
};

long append_attribute(void *item, void *arg)
{
    constexpr std::size_t longest_printed = 1023;
    const auto *attr = static_cast<const t_xmltree_node *>(item);
    auto &[line, form] = *static_cast<AttributeLine *>(arg);
    line += ' ';
    line += attr->nodename->name;
    line += "=\"";
    const std::string value = value_text(attr);
    if (form == AttributeText::written)
        append_escaped(line, value);
    else
        line += value.substr(0, longest_printed);
    line += '"';
    return 0;
}

}  // namespace

void append_attributes(std::string &line, const t_xmltree_node *x, AttributeText form)
{
    AttributeLine arg{line, form};
    if (x->attributes)
        linklist_funall(x->attributes, append_attribute, &arg);
}

}  // namespace vorl::xml

using namespace vorl::xml;

namespace {

// Leaves the node with no value and no dangling pointers, so a setter whose allocation fails
// afterwards can return at once with the node in a valid, empty state.
void clear_value(t_xmltree_node *x)
{
    sysmem_freeptr(x->nodevalue);
    sysmem_freeptr(x->nodevalue_text);
    x->nodevalue = nullptr;
    x->nodevalue_text = nullptr;
    x->nodevalue_count = 0;
    x->valuekind = XMLTREE_VALUE_NONE;
}

// Stores count atoms made by the function from each value: -1 for a null node or values.
template <class T, class Make>
long store_array(t_xmltree_node *x, long count, const T *values, Make make)
{
    // Null values are refused with the old value kept, whereas a count of 0 or less gives no atoms
    // and so clears the value and returns 0.
    if (!x || !values)
        return -1;
    std::vector<atom> atoms(static_cast<std::size_t>(count > 0 ? count : 0));
    for (std::size_t i = 0; i < atoms.size(); ++i)
        make(&atoms[i], values[i]);
    return xmltree_node_nodevalue(x, static_cast<long>(atoms.size()), atoms.data());
}

// Fills at most count values converted from the value's atoms; the value's number of atoms.
template <class T, class Get>
long fetch_array(t_xmltree_node *x, long count, T *values, Get get)
{
    if (!x || !values)
        return 0;
    const std::vector<atom> atoms = value_atoms(x);
    // Stops at the shorter of the two lengths. With room for 2 and 5 atoms held, 2 are filled and
    // 5 is returned; with room for 10, entries 5 to 9 stay untouched.
    for (long i = 0; i < count && i < static_cast<long>(atoms.size()); ++i)
        values[i] = static_cast<T>(get(&atoms[static_cast<std::size_t>(i)]));
    return static_cast<long>(atoms.size());
}

}  // namespace

// Here *size is the capacity of *text in bytes, terminator included, and *text must be memory that
// sysmem_resizeptr can resize. The final blank is kept, so that a comma appended next can replace
// it.
void xmltree_appendatom(const atom *a, char **text, long *size)
{
    if (!a || !text || !size)
        return;
    std::string joined = *text ? *text : "";
    append_atom(joined, *a);
    // Grows to the exact need: "1 " in 3 bytes plus the atom 2 is "1 2 ", which takes 5. If
    // resizing fails, text and size stay as they were.
    if (static_cast<long>(joined.size()) + 1 > *size) {
        char *grown = static_cast<char *>(sysmem_resizeptr(*text, joined.size() + 1));
        if (!grown)
            return;
        *text = grown;
        *size = static_cast<long>(joined.size()) + 1;
    }
    std::memcpy(*text, joined.c_str(), joined.size() + 1);
}

long xmltree_node_nodevalue(t_xmltree_node *x, long ac, atom *av)
{
    if (!x)
        return -1;
    // The old value is freed before av is copied, so av must not point into this node's own value.
    // A null or empty av therefore works as a way to clear.
    clear_value(x);
    if (ac <= 0 || !av)
        return 0;
    auto *copy = static_cast<atom *>(sysmem_newptr(sizeof(atom) * static_cast<std::size_t>(ac)));
    if (!copy)
        return -4;
    std::memcpy(copy, av, sizeof(atom) * static_cast<std::size_t>(ac));
    x->nodevalue = copy;
    x->nodevalue_count = ac;
    x->valuekind = XMLTREE_VALUE_ATOMS;
    return 0;
}

// Fills the caller's buffer when *ac and *av are both set, otherwise allocates one that the caller
// must free. A node without a value returns 0 with *ac and *av unchanged, so callers should
// initialise both.
long xmltree_node_getnodevalue(t_xmltree_node *x, long *ac, atom **av)
{
    if (!x || !ac || !av)
        return -1;
    if (x->valuekind == XMLTREE_VALUE_NONE)
        return 0;
    const std::vector<atom> atoms = value_atoms(x);
    const long count = static_cast<long>(atoms.size());
    if (*ac > 0 && *av) {
        // On entry *ac is the room in atoms, on return the number copied. With room for 4 and 6
        // atoms held, 4 are copied and the return value is still 0.
        if (count < *ac)
            *ac = count;
        if (*ac)
            std::memcpy(*av, atoms.data(), sizeof(atom) * static_cast<std::size_t>(*ac));
        return 0;
    }
    *av = static_cast<atom *>(sysmem_newptr(sizeof(atom) * static_cast<std::size_t>(count > 0 ? count : 1)));
    if (!*av) {
        *ac = 0;
        return -4;
    }
    if (count)
        std::memcpy(*av, atoms.data(), sizeof(atom) * static_cast<std::size_t>(count));
    *ac = count;
    return 0;
}

long xmltree_node_setnodevalasstring(t_xmltree_node *x, const char *text)
{
    if (!x)
        return -1;
    // As with atoms, text must not be the node's own string, which is freed here. Null text only
    // clears, while "" is stored as a text value of one byte.
    clear_value(x);
    if (!text)
        return 0;
    const std::size_t n = std::strlen(text) + 1;
    x->nodevalue_text = static_cast<char *>(sysmem_newptr(n));
    if (!x->nodevalue_text)
        return -4;
    std::memcpy(x->nodevalue_text, text, n);
    x->valuekind = XMLTREE_VALUE_TEXT;
    return 0;
}

// Unlike the atom getter, a node without a value yields an empty string here. Without a buffer
// from the caller, the new string is the caller's to free.
long xmltree_node_getnodevalasstring(t_xmltree_node *x, long *size, char **text)
{
    if (!x || !size || !text)
        return -1;
    const std::string value = value_text(x);
    if (*size > 0 && *text) {
        // One byte is reserved for the terminator: "hello" into 4 bytes gives "hel" and a size of
        // 4. A size of 1 leaves just the terminator.
        const std::size_t n = value.size() < static_cast<std::size_t>(*size - 1) ? value.size()
                                                                                  : static_cast<std::size_t>(*size - 1);
        std::memcpy(*text, value.data(), n);
        (*text)[n] = '\0';
        *size = static_cast<long>(n) + 1;
        return 0;
    }
    *text = static_cast<char *>(sysmem_newptr(value.size() + 1));
    if (!*text) {
        *size = 0;
        return -4;
    }
    std::memcpy(*text, value.c_str(), value.size() + 1);
    *size = static_cast<long>(value.size()) + 1;
    return 0;
}

// The address of the parameter serves as an array of one value, so only a null node is refused.
long xmltree_node_nodevalue_sym(t_xmltree_node *x, symbol *s) { return store_array(x, 1, &s, make_sym); }
long xmltree_node_nodevalue_long(t_xmltree_node *x, long n) { return store_array(x, 1, &n, make_long); }
long xmltree_node_nodevalue_float(t_xmltree_node *x, float f) { return store_array(x, 1, &f, make_float); }

// Reads the first atom alone, though a text value is parsed in full to get it. A null node needs
// no check, because value_atoms returns no atoms for it and the empty symbol is the answer.
symbol *xmltree_node_getnodevalue_sym(t_xmltree_node *x)
{
    const std::vector<atom> atoms = value_atoms(x);
    return atoms.empty() ? _common_symbols->s_empty : atom_getsym(&atoms[0]);
}

long xmltree_node_getnodevalue_long(t_xmltree_node *x)
{
    const std::vector<atom> atoms = value_atoms(x);
    return atoms.empty() ? 0 : atom_getlong(&atoms[0]);
}

float xmltree_node_getnodevalue_float(t_xmltree_node *x)
{
    const std::vector<atom> atoms = value_atoms(x);
    return atoms.empty() ? 0.0f : static_cast<float>(atom_getfloat(&atoms[0]));
}

// The values become atoms before the old value is freed, and a count of 0 or less clears the node.
long xmltree_node_nodevalue_sym_array(t_xmltree_node *x, long count, symbol **values)
{
    return store_array(x, count, values, make_sym);
}

long xmltree_node_nodevalue_long_array(t_xmltree_node *x, long count, long *values)
{
    return store_array(x, count, values, make_long);
}

long xmltree_node_nodevalue_float_array(t_xmltree_node *x, long count, float *values)
{
    return store_array(x, count, values, make_float);
}

// The result is the number of atoms held, which may exceed count; compare the two before relying
// on the entries filled.
long xmltree_node_getnodevalue_sym_array(t_xmltree_node *x, long count, symbol **values)
{
    return fetch_array(x, count, values, atom_getsym);
}

long xmltree_node_getnodevalue_long_array(t_xmltree_node *x, long count, long *values)
{
    return fetch_array(x, count, values, atom_getlong);
}

// Each atom's number is narrowed to float by the cast in fetch_array.
long xmltree_node_getnodevalue_float_array(t_xmltree_node *x, long count, float *values)
{
    return fetch_array(x, count, values, atom_getfloat);
}

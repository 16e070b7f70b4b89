// dictobj_read.cpp: dictionaries and other values read from text and message atoms: JSON, compressed
// JSON and the key-colon syntax, through the JSON reader.
#include <cctype>
#include <cstring>
#include <string>

#include "logging/vorllog.h"
#include "objects/dictobj/dictobj_internal.h"
#include "vorl/atomarray.h"
#include "vorl/commonsyms.h"
#include "vorl/compression.h"
#include "vorl/jsonreader.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// A JSON reader for one parse, freed with its scope.
class Reader {
public:
    // Creating the reader can fail; parse then answers with a general error instead of calling it.
    Reader() : x_(jsonreader_new()) {}
    ~Reader()
    {
        if (x_)
            object_free(reinterpret_cast<object *>(x_));
    }
    // A copy would hold the same reader and free it a second time.
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    // 0 and the value parsed, or the reader's error.
    vorl_err parse(const std::string &json, atom &result)
    {
        // Gives the result a defined, empty state first, so that kept reads a proper type even if
        // the reader writes nothing.
        atom_setsym(&result, ps_);
        result.type = AT_NONE;
        return x_ ? jsonreader_parse_len(x_, json.c_str(), static_cast<long>(json.size()), &result)
                  : vorl_err{VORL_ERR_GENERIC};
    }
    // Needs the same text that was parsed. The message is turned into a symbol, so it outlives the
    // local buffer.
    void error_into(const std::string &json, atom *error)
    {
        char text[256] = "";
        jsonreader_errorstring(x_, json.c_str(), text);
        atom_setsym(error, gensym(text));
    }

private:
    t_jsonreader *x_;
};

// The object a parse gave when it is of one of the classes wanted, else null (the object is freed).
object *kept(const atom &result, bool dictionary_only)
{
    // Takes over the parse result: the caller gets an object it owns, or null with nothing left to
    // free. With dictionary_only set, JSON such as [1, 2] is refused because its top level is an
    // array.
    if (result.type != AT_OBJECT || !result.value.obj)
        return nullptr;
    object *x = result.value.obj;
    symbol *c = object_classname(x);
    if (c == _common_symbols->s_dictionary || (!dictionary_only && c == gensym("atomarray")))
        return x;
    object_free(x);
    return nullptr;
}

vorl_err dictionary_from_json(_dictionary **out, const std::string &json, atom *error)
{
    Reader reader;
    atom result;
    // A syntax error leaves *out untouched, so callers set it to null beforehand. The error text
    // goes to the caller when it passed an atom for it, otherwise a line is logged.
    if (reader.parse(json, result) != VORL_ERR_NONE) {
        if (error)
            reader.error_into(json, error);
        else
            vorllogger_log(nullptr, VORLLOG_INFO, "dict_dictionaryfromstring(): json parsing failed to produce dictionary \n");
        return VORL_ERR_GENERIC;
    }
    object *x = kept(result, true);
    *out = reinterpret_cast<_dictionary *>(x);
    // Text that parses but is no dictionary still counts as a failure, with *out null.
    return x ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

// The text is borrowed from the symbol or string object and lasts no longer than that. Numbers and
// other atoms give null.
const char *text_of(const atom &a)
{
    if (a.type == AT_SYMBOL)
        return a.value.sym->name;
    if (atomisstring(&a)) {
        const char *text = string_getptr(reinterpret_cast<_string *>(a.value.obj));
        return text ? text : "";
    }
    return nullptr;
}

object *string_of(const char *text) { return &string_new(text)->ob; }

}  // namespace

vorl_err dictobj_dictionaryfromstring(_dictionary **out, const char *text, long already_json, atom *error)
{
    if (!out)
        return VORL_ERR_INVALID_PTR;
    // *out is read as well as written: it must be null or hold a dictionary the caller gives up,
    // which is freed here. An uninitialised pointer would be freed too.
    if (*out)
        object_free(&(*out)->ob);
    *out = nullptr;
    if (!text)
        return VORL_ERR_GENERIC;
    // Text marked as JSON goes straight to the reader; other text is first turned into JSON from
    // the key-colon syntax.
    if (already_json)
        return dictionary_from_json(out, text, error);
    std::string json;
    if (vorl::dictobj::jsonfromstring_validate(json, text, false) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    return dictionary_from_json(out, json, error);
}

vorl_err dictobj_dictionaryfromatoms(_dictionary **out, long count, const atom *atoms)
{
    if (!out)
        return VORL_ERR_INVALID_PTR;
    *out = nullptr;
    // *out was cleared above because the call would free whatever it pointed to. The temporary
    // text lives until the call returns, so its c_str() stays valid.
    return dictobj_dictionaryfromstring(out, vorl::dictobj::atoms_as_text(count, atoms).c_str(), 0, nullptr);
}

// Tries the forms in a fixed order: compressed JSON, plain JSON, then the key-colon syntax, with a
// string object as the last resort. The first atom must be a symbol or string; a leading number is
// an error. The caller owns the result.
vorl_err vorl::dictobj::objectfromatoms_extended(object **out, long count, const atom *atoms)
{
    *out = nullptr;
    const char *first = count > 0 ? text_of(atoms[0]) : nullptr;
    if (!first)
        return VORL_ERR_GENERIC;
    std::string text = first;
    // A leading digit suggests compressed JSON. If unpacking fails the text stays as it is, so
    // "42" goes on to the forms below. The cast is needed because isdigit is undefined for
    // negative char values.
    if (std::isdigit(static_cast<unsigned char>(text[0]))) {
        char *unpacked = nullptr;
        if (compression_decompressjson_headless(text.c_str(), static_cast<long>(text.size()), &unpacked) == VORL_ERR_NONE) {
            if (!unpacked)
                return VORL_ERR_GENERIC;
            text = unpacked;
            sysmem_freeptr(unpacked);
        }
    }
    // Text opening like JSON must be JSON: a syntax error is returned and not turned into a
    // string. The error code may be none while *out is null, so callers test both.
    if (!text.empty() && (text[0] == '{' || text[0] == '[')) {
        Reader reader;
        atom result;
        const vorl_err err = reader.parse(text, result);
        *out = err == VORL_ERR_NONE ? kept(result, false) : nullptr;
        return err;
    }
    std::string json;
    // A single atom may carry a whole key-colon text. If that does not give a dictionary, the
    // atom's text becomes a string object and the call succeeds.
    if (count == 1) {
        _dictionary *d = nullptr;
        if (jsonfromstring_validate(json, text, true) == VORL_ERR_NONE && dictionary_from_json(&d, json, nullptr) == 0)
            *out = &d->ob;
        else
            *out = string_of(text.c_str());
        return VORL_ERR_NONE;
    }
    _dictionary *d = nullptr;
    // Several atoms are read together, so a : 5 gives a dictionary with 5 under a; otherwise the
    // first atom's text becomes the string.
    if (dictobj_dictionaryfromatoms(&d, count, atoms) == VORL_ERR_NONE)
        *out = &d->ob;
    else
        *out = string_of(first);
    return VORL_ERR_NONE;
}

vorl_err dictobj_dictionaryfromatoms_extended(_dictionary **out, symbol *, long count, const atom *atoms)
{
    if (!out)
        return VORL_ERR_INVALID_PTR;
    object *x = nullptr;
    *out = nullptr;
    if (vorl::dictobj::objectfromatoms_extended(&x, count, atoms) != VORL_ERR_NONE || !x)
        return VORL_ERR_GENERIC;
    // Arrays and strings are valid results above but not for this caller, so they are freed here.
    if (object_classname(x) != _common_symbols->s_dictionary) {
        object_free(x);
        return VORL_ERR_GENERIC;
    }
    *out = reinterpret_cast<_dictionary *>(x);
    return VORL_ERR_NONE;
}

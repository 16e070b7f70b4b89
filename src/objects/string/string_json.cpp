// string_json.cpp: a named text as a JSON string value and back, and the state protocol through which
// presets and scripts read and set the text.
#include <string>

#include "kernel/containers/string_lock.h"
#include "objects/string/string_box.h"
#include "objects/string/stringobj.h"
#include "vorl/atomarray.h"
#include "vorl/jsonreader.h"
#include "vorl/jsonwriter.h"
#include "vorl/sysmem.h"

namespace {

using vorl::stringobj::StringBox;

// The JSON text an atom holds: a string's text, a symbol's name, else an empty JSON string.
const char *json_of(const atom *a)
{
    if (a && atomisstring(a)) {
        const char *text = string_getptr(reinterpret_cast<_string *>(a->value.obj));
        return text ? text : "";
    }
    if (a && a->type == AT_SYMBOL && a->value.sym)
        return a->value.sym->name;
    return "\"\"";
}

// Sets the value's text from what the JSON text parsed to (owned by the caller); the unparsed text for
// anything that is no single value.
void take(StringBox *x, _string *value, atom &parsed, const char *json)
{
    static const long kinds[] = {0, STRINGOBJ_KIND_INT, STRINGOBJ_KIND_FLOAT, STRINGOBJ_KIND_ANYTHING};
    if (parsed.type == AT_LONG || parsed.type == AT_FLOAT || parsed.type == AT_SYMBOL) {
        stringobj_setatoms(&x->ob, nullptr, 1, &parsed, kinds[parsed.type]);
        return;
    }
    if (atomisstring(&parsed))
        string_clone_to_existing(reinterpret_cast<_string *>(parsed.value.obj), value);
    else
        string_replace(value, json);
}

}  // namespace

namespace vorl::stringobj {

_string *stringify(StringBox *x)
{
    Held value(x);
    if (!value)
        return nullptr;
    t_jsonwriter *writer = jsonwriter_new();
    if (!writer)
        return string_new("");
    // The writer reads a copy, which no change on another thread can move under it.
    _string *copy = string_clone(value.get());
    atom a;
    atom_setobj(&a, copy ? &copy->ob : nullptr);
    jsonwriter_writeatom(writer, &a);
    if (copy)
        object_free(&copy->ob);
    char **handle = nullptr;
    jsonwriter_getoutput(writer, &handle);
    jsonwriter_detachoutput(writer, 1);
    object_free(writer);
    std::string written = handle && *handle ? *handle : "";
    if (handle)
        sysmem_freehandle(handle);
    if (written.size() >= 2 && written.front() == '"' && written.back() == '"')
        written = written.substr(1, written.size() - 2);
    return string_new(written.c_str());
}

long parse(StringBox *x, const atom *text)
{
    Held value(x);
    t_jsonreader *reader = value ? jsonreader_new() : nullptr;
    if (!reader)
        return -1;
    const char *json = json_of(text);
    // The reader takes documents, not bare values: the text is read as the one element of an array.
    const std::string document = std::string("[") + json + "]";
    atom parsed{};
    if (jsonreader_parse(reader, document.c_str(), &parsed) != VORL_ERR_NONE || !atomisatomarray(&parsed)) {
        string_replace(value.get(), json);
    } else {
        auto *array = reinterpret_cast<_atomarray *>(parsed.value.obj);
        atom element{};
        if (array->count == 1)
            element = array->atoms[0];
        take(x, value.get(), element, json);
    }
    if (parsed.type == AT_OBJECT && parsed.value.obj)
        object_free(parsed.value.obj);
    valueobj::changed(x);
    object_free(reader);
    return 0;
}

long getvalueof(StringBox *x, long *argc, atom **argv)
{
    if (!argc || !argv)
        return VORL_ERR_INVALID_PTR;
    if (!*argc || !*argv) {
        *argv = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
        if (!*argv)
            return VORL_ERR_OUT_OF_MEM;
    }
    *argc = 1;
    atom_setobj(*argv, x->value ? &x->value->ob : nullptr);
    return VORL_ERR_NONE;
}

long setvalueof(StringBox *x, long argc, atom *argv)
{
    if (argc >= 1 && atomisstring(&argv[0])) {
        if (Held value{x})
            string_clone_to_existing(reinterpret_cast<_string *>(argv[0].value.obj), value.get());
        valueobj::send_name(x);
    } else {
        stringobj_setatoms(&x->ob, nullptr, argc, argv, STRINGOBJ_KIND_LIST);
    }
    return VORL_ERR_NONE;
}

}  // namespace vorl::stringobj

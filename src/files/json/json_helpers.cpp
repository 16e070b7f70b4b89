// json_helpers.cpp: helpers kept beside the JSON code: printing a dictionary to the console, finding
// the end of a JSON object in a text, taking an atom's object of a given class, and a method that is
// null when missing.
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/message.h"
#include "vorl/jsonreader.h"
#include "vorl/jsonwriter.h"
#include "vorl/post.h"

void postdictionary(object *dictionary)
{
    t_jsonwriter *writer = jsonwriter_new();
    if (!writer)
        return;
    jsonwriter_writedictionary(writer, dictionary);
    char **text = nullptr;
    jsonwriter_getoutput(writer, &text);
    if (text && **text)
        object_post(nullptr, "%s", *text);
    object_free(writer);
}

const char *json_skipobject(const char *text)
{
    if (!text || *text != '{')
        return nullptr;
    long depth = 0;
    for (const char *p = text; *p; ++p) {
        if (*p == '"') {
            while (*++p && *p != '"') {
            }
            if (!*p)
                return nullptr;
        } else if (*p == '{') {
            ++depth;
        } else if (*p == '}' && --depth == 0) {
            return p + 1;
        }
    }
    return nullptr;
}

method my_object_getmethod(void *x, symbol *selector)
{
    const method fn = object_getmethod(x, selector);
    return fn == vorl::as_method(method_false) ? nullptr : fn;
}

object *atom_getobjclass(const atom *a, symbol *class_name)
{
    if (!a || a->type != AT_OBJECT || object_isnogood(a->value.obj))
        return nullptr;
    return object_classname(a->value.obj) == class_name ? a->value.obj : nullptr;
}

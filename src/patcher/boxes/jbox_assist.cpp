// jbox_assist.cpp: assistance texts of inlets and outlets, from the object's "assist" and "inletinfo"
// methods, named by the box; an object without "assist" is described by its inlet or outlet number.
#include "patcher/boxes/jbox_assist.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/symbol.h"

namespace {

constexpr size_t kLongest = 500;

// "(varname) " for a box with a scripting name, else nothing.
std::string tag(t_jbox *box)
{
    symbol *varname = jbox_get_varname(box);
    return varname && varname->name[0] ? std::string("(") + varname->name + ") " : "";
}

bool hidesPatcherName(object *obj)
{
    static symbol *const jpatcher = gensym("jpatcher"), *const assistshowspatchername = gensym("assistshowspatchername");
    return object_classname(obj) == jpatcher && !object_attr_getchar(obj, assistshowspatchername);
}

void put(char *text, const std::string &s) { strncpy_zero(text, s.c_str(), static_cast<long>(kLongest + 1)); }

}  // namespace

symbol *jbox_getdescription(t_jbox *box)
{
    object *obj = box ? jbox_get_object(box) : nullptr;
    symbol *name = obj ? object_classname(obj) : nullptr;
    return name ? name : gensym("");
}

void assist_getstring(t_jbox *box, long kind, long index, char *text, char *cold)
{
    static symbol *const assist = gensym("assist"), *const inletinfo = gensym("inletinfo");
    text[0] = 0;
    if (cold)
        *cold = 0;
    object *obj = box ? jbox_get_object(box) : nullptr;
    if (!obj)
        return;
    const std::string d = jbox_getdescription(box)->name;
    if (method m = object_getmethod(obj, assist)) {
        char own[512] = "";
        vorl::as_fn<void (*)(object *, t_jbox *, long, long, char *)>(m)(obj, box, kind, index, own);
        std::string prefix;
        if (!(hidesPatcherName(obj) && own[0]) && !d.empty()) {
            symbol *varname = jbox_get_varname(box);
            prefix = varname && varname->name[0] ? d + " (" + varname->name + "): " : d + ": ";
        }
        put(text, prefix + own);
        if (kind == ASSIST_INLET && cold)
            if (method info = object_getmethod(obj, inletinfo))
                vorl::as_fn<void (*)(object *, t_jbox *, long, char *)>(info)(obj, box, index, cold);
        return;
    }
    if (d.empty())
        return;
    char own[64];
    std::snprintf(own, sizeof own, "%s %ld", kind == ASSIST_OUTLET ? "outlet" : "inlet", index + 1);
    put(text, d + " " + tag(box) + own);
}

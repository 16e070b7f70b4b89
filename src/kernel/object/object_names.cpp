// object_names.cpp: asking an object whether it is one, for its class and for the names it goes by.
// The class is found through the method-list pointer alone: the entry before the one the object
// points at holds it.
#include <cstdint>
#include <cstdio>

#include "kernel/object/object_internal.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace vorl {

vorlclass *object_class_checked(void *x)
{
    if (!object_isvalid(static_cast<object *>(x))) {
        object_error(nullptr, "object_class_internal: bad object %x",
                     static_cast<unsigned>(reinterpret_cast<uintptr_t>(x)));
        return nullptr;
    }
    return object_class(x);
}

}  // namespace vorl

long object_isnogood(void *x) { return vorl::object_isvalid(static_cast<object *>(x)) ? 0 : 1; }

vorlclass *object_class(void *x)
{
    if (!x || !static_cast<object *>(x)->method_ptr)
        return nullptr;
    return reinterpret_cast<vorlclass *>(static_cast<object *>(x)->method_ptr[-1].sym);
}

symbol *object_classname(void *x)
{
    if (!x)
        return ps_;
    vorlclass *c = vorl::object_class_checked(x);
    return c && c->name ? c->name : ps_;
}

symbol *object_namespace(void *x)
{
    if (!x)
        return ps_;
    vorlclass *c = vorl::object_class_checked(x);
    return c ? class_namespace(c) : ps_;
}

symbol *object_boxclassname(void *x, long decorate)
{
    if (!x)
        return ps_;
    symbol *classname = object_classname(x);
    symbol *name = classname;
    if (object *box = vorl::object_box(static_cast<object *>(x))) {
        static symbol *const s_firstname = gensym("firstname");
        if (method firstname = zgetfn(box, s_firstname))
            if (auto *answer = reinterpret_cast<symbol *>(firstname(box)))
                name = answer;
    }
    if (!decorate || name == classname)
        return name;
    char text[1024];
    std::snprintf(text, sizeof text, "%s [%s]", name->name, classname->name);
    return gensym(text);
}

// refpage_names.cpp: an object's reference page file name (its own answer, else its box's answer for
// the reference file), its help file name and the reference page opener.
#include "app/reference/refpage_names.h"

#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

constexpr const char *kReferenceSuffix = ".vorlref.xml";
// The size of the buffers the callers give.
constexpr long kNameCapacity = 1024;

}  // namespace

void object_getrefpagefilename(object *x, char *name)
{
    static symbol *const classnamespace = gensym("classnamespace");
    object *patcher = nullptr;
    object_obex_lookup(x, _common_symbols->s_pound_P, &patcher);
    symbol *name_space = patcher ? object_attr_getsym(patcher, classnamespace) : nullptr;
    if (!name_space || !name_space->name[0])
        name_space = _common_symbols->s_box;
    object_getrefpagefilename_ext(x, name_space, name);
}

void object_getrefpagefilename_ext(object *x, symbol *, char *name)
{
    static symbol *const refpagename = gensym("refpagename"), *const instancehelpname = gensym("instancehelpname");
    if (!x || !name)
        return;
    if (method own = zgetfn(x, refpagename)) {
        name[0] = 0;
        vorl::as_fn<void (*)(object *, char *)>(own)(x, name);
        name[kNameCapacity - 1] = 0;
        if (name[0])
            return;
    }
    object *box = nullptr;
    object_obex_lookup(x, _common_symbols->s_pound_B, &box);
    if (!box || box == x)
        return;
    if (method boxs = zgetfn(box, instancehelpname)) {
        name[0] = 0;
        vorl::as_fn<void (*)(object *, object *, const char *, char *)>(boxs)(box, x, kReferenceSuffix, name);
        name[kNameCapacity - 1] = 0;
    }
}

void object_gethelpfilename(object *, char *) {}

long openrefpage(const char *) { return -1; }

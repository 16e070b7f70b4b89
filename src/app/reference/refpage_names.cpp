// refpage_names.cpp: an object's reference page file name (its own answer, else its box's answer for
// the reference file), its help file name and the reference page opener.
#include "app/reference/refpage_names.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "kernel/base/method_cast.h"
#include "kernel/nametab/nametab.h"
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
    // The object's own method is asked first. The buffer is emptied before the call, so a method
    // that writes nothing counts as no answer and the box is asked next.
    if (method own = zgetfn(x, refpagename)) {
        name[0] = 0;
        vorl::as_fn<void (*)(object *, char *)>(own)(x, name);
        // The terminator goes into byte 1023 whatever was written, so the buffer must really hold
        // 1024 bytes; a shorter one would be written past its end.
        name[kNameCapacity - 1] = 0;
        if (name[0])
            return;
    }
    object *box = nullptr;
    object_obex_lookup(x, _common_symbols->s_pound_B, &box);
    // An object that is its own box has nobody further to ask. When neither method exists the
    // buffer has not been touched, so callers that test the result must empty it beforehand.
    if (!box || box == x)
        return;
    if (method boxs = zgetfn(box, instancehelpname)) {
        name[0] = 0;
        vorl::as_fn<void (*)(object *, object *, const char *, char *)>(boxs)(box, x, kReferenceSuffix, name);
        name[kNameCapacity - 1] = 0;
    }
}

void object_gethelpfilename(object *, char *) {}

symbol *object_gethelpfiletab(object *) { return _common_symbols->s_empty; }

long object_refpage_helpname_knows_duvwrapper(symbol *helpname)
{
    static symbol *const wrapper = gensym("duv.wrapper~");
    const nametab_filenamelist *files = helpname ? nametab_filenames_for_helpname(helpname) : nullptr;
    if (!files)
        return 0;
    // Symbols are interned by gensym, so comparing pointers is enough to compare the names.
    for (int64_t i = 0; i < files->count; ++i)
        if (files->names[i] == wrapper)
            return 1;
    return 0;
}

symbol *object_refpage_objname2objname(symbol *name) { return object_refpage_objname2objname_impl(name, nullptr); }

symbol *object_refpage_objname2objname_impl(symbol *name, object *x)
{
    if (!name)
        return name;
    // These names are returned before the name tables are consulted, so a help name recorded for
    // them has no effect here.
    for (const char *unchanged : {"plq.qt.movie", "plq.qt.grab", "plq.qt.record"})
        if (std::strcmp(name->name, unchanged) == 0)
            return name;
    char help[kNameCapacity] = "";
    if (!nametab_helpname(help, name))
        return std::strcmp(name->name, "jpatcher") == 0 ? gensym("patcher") : name;
    const bool multichannel = std::strncmp(name->name, "duv.", 4) == 0;
    if (multichannel) {
        symbol *helpname = gensym(help);
        // With the wrapper among the files, a help name "abc~" recorded for "duv.abc~" becomes
        // "duv.abc~". A help name that already begins with "duv." is not prefixed twice.
        if (object_refpage_helpname_knows_duvwrapper(helpname) && std::strncmp(help, "duv.", 4) != 0) {
            char wrapped[kNameCapacity / 2];
            std::snprintf(wrapped, sizeof wrapped, "duv.%s", help);
            return gensym(wrapped);
        }
        if (!x)
            return name;
    } else if (!x) {
        // Without an object nobody can name a page of its own, so the recorded help name is final.
        return gensym(help);
    } else if (std::strncmp(name->name, "duvs.", 5) != 0) {
        // An ordinary object goes through the full lookup, its own method and then its box; the
        // recorded help name serves only when both leave the buffer empty.
        char own[kNameCapacity] = "";
        object_getrefpagefilename(x, own);
        return gensym(own[0] ? own : help);
    }
    // The object's own page name, when it has one, overwrites the help name.
    static symbol *const refpagename = gensym("refpagename");
    // Only "duv." names without the wrapper form and "duvs." names get here, both with an object.
    // Unlike the lookup above, help is not emptied before the call, so the recorded name survives
    // a method that writes nothing.
    if (method own = zgetfn(x, refpagename)) {
        vorl::as_fn<void (*)(object *, char *)>(own)(x, help);
        help[kNameCapacity - 1] = 0;
    }
    return gensym(help);
}

long openrefpage(const char *) { return -1; }

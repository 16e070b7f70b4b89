// jbox_assist.cpp: assistance texts of inlets and outlets, from the object's "assist" and "inletinfo"
// methods, named by the box; an object without "assist" is described by its inlet or outlet number and
// what that inlet or outlet carries. Also the name the editor calls a box by.
#include "patcher/boxes/jbox_assist.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "desktop/bounded_text.h"
#include "kernel/base/method_cast.h"
#include "kernel/inout/inlet.h"
#include "kernel/inout/outlet.h"
#include "kernel/nametab/nametab.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

// Room for the text an object's own "assist" writes, as its buffer is documented.
constexpr size_t kOwnText = 512;
// Inlet 1 lists at most this many messages, then "...".
constexpr int kListedMessages = 4;

// "(varname) " for a box with a scripting name, else nothing.
std::string tag(t_jbox *box)
{
    symbol *varname = jbox_get_varname(box);
    return varname && varname->name[0] ? std::string("(") + varname->name + ") " : "";
}

bool hidesPatcherName(object *obj)
{
    static symbol *const assistshowspatchername = gensym("assistshowspatchername");
    return object_classname(obj) == _common_symbols->s_jpatcher && !object_attr_getchar(obj, assistshowspatchername);
}

// Cut at a character boundary so that a long name never overruns the caller's buffer.
void put(char *text, const std::string &s)
{
    vorl::desktop::copy_bounded(text, kAssistLongest + 1, s, "assistance text", "assist");
}

// "ft1", "in3": the numbered inlet messages that every object has and no user sends by name.
bool isNumberedInletMessage(const char *name)
{
    return (name[0] == 'f' && name[1] == 't' && name[2] >= '0' && name[2] <= '9') ||
           (name[0] == 'i' && name[1] == 'n' && name[2] >= '0' && name[2] <= '9');
}

// The first messages of the object's class a user can send, "bang,int,float,list..."; empty with none.
std::string listedMessages(object *obj)
{
    const vorlclass *c = object_class(obj);
    if (!c || !c->method_list)
        return "";
    std::string list;
    int listed = 0;
    for (int64_t i = 1; i < c->method_count - 1 && c->method_list[i].sym; ++i) {
        const messlist &m = c->method_list[i];
        if (m.type[0] == AT_DIRECT || m.sym == _common_symbols->s_preset || isNumberedInletMessage(m.sym->name))
            continue;
        if (listed > 0)
            list += ',';
        list += m.sym->name;
        if (++listed == kListedMessages) {
            list += "...";
            break;
        }
    }
    return list;
}

// "(float)" for an inlet or outlet made to carry one message, else empty.
std::string carried(object *obj, long kind, long index)
{
    symbol *type = nullptr;
    if (kind == ASSIST_OUTLET) {
        if (outlet *o = outlet_nth(obj, index))
            type = o->type;
    } else if (void *in = inlet_nth(obj, static_cast<uint64_t>(index)); in && is_inlet(in)) {
        type = static_cast<inlet *>(in)->selector;
    }
    return type && type->name[0] ? std::string("(") + type->name + ")" : "";
}

std::string numberedText(t_jbox *box, object *obj, const std::string &d, long kind, long index)
{
    const std::string head = d + " " + tag(box);
    if (kind == ASSIST_OUTLET)
        return head + "outlet " + std::to_string(index + 1) + " " + carried(obj, kind, index);
    if (index >= 1)
        return head + "inlet " + std::to_string(index + 1) + " " + carried(obj, kind, index);
    symbol *boxclass = object_classname(box);
    if (boxclass == _common_symbols->s_jpatcher || boxclass == _common_symbols->s_patcher ||
        object_classname(obj) == _common_symbols->s_jpatcher)
        return head + "inlet 1";
    const std::string list = listedMessages(obj);
    return list.empty() ? head + "inlet 1" : head + "inlet 1 (" + list + ")";
}

// A name the box's object fills into a buffer ("helpname"); empty without the method or an answer.
std::string filledName(object *obj, symbol *message)
{
    method m = obj ? zgetfn(obj, message) : nullptr;
    if (!m)
        return "";
    char name[kOwnText] = "";
    vorl::as_fn<void (*)(object *, char *)>(m)(obj, name);
    name[kOwnText - 1] = 0;
    return name;
}

symbol *firstTextWord(t_jbox *box)
{
    if (!box->text)
        return nullptr;
    long type_index = 0, value_offset = 0;
    atom a{};
    if (binbuf_getatom(box->text, &type_index, &value_offset, &a) != 0)
        return nullptr;
    return atom_gettype(&a) == AT_SYMBOL ? atom_getsym(&a) : nullptr;
}

symbol *patcherDescription(t_jbox *box, object *patcher)
{
    std::string text = object_classname(box) == _common_symbols->s_bpatcher ? "bpatcher - " : "patcher - ";
    symbol *filename = jpatcher_get_filename(patcher);
    symbol *name = filename && filename->name[0] ? filename : jpatcher_get_name(patcher);
    if (name)
        text += name->name;
    return gensym(text.c_str());
}

}  // namespace

symbol *jbox_getdescription(t_jbox *box)
{
    static symbol *const firstname = gensym("firstname");
    object *obj = box ? jbox_get_object(box) : nullptr;
    if (!box)
        return _common_symbols->s_empty;
    symbol *name = object_classname(box);
    if (nametab_objectcount(name->name) < 2) {
        if (method m = zgetfn(box, firstname))
            if (auto *answer = vorl::as_fn<symbol *(*)(t_jbox *)>(m)(box))
                name = answer;
    } else if (std::string help = filledName(obj, _common_symbols->s_helpname); !help.empty()) {
        name = gensym(help.c_str());
    } else if (symbol *word = firstTextWord(box)) {
        name = word;
    }
    if (name == _common_symbols->s_jpatcher && obj)
        return patcherDescription(box, obj);
    if (name == _common_symbols->s_jbogus) {
        const std::string help = filledName(obj, _common_symbols->s_helpname);
        return help.empty() ? name : gensym(help.c_str());
    }
    return name ? name : _common_symbols->s_empty;
}

void assist_getstring(t_jbox *box, long kind, long index, char *text, char *cold)
{
    text[0] = 0;
    if (cold)
        *cold = 0;
    object *obj = box ? box->object : nullptr;
    if (!obj)
        return;
    const std::string d = jbox_getdescription(box)->name;
    if (method m = zgetfn(obj, _common_symbols->s_assist)) {
        char own[kOwnText] = "";
        vorl::as_fn<void (*)(object *, t_jbox *, long, long, char *)>(m)(obj, box, kind, index, own);
        own[kOwnText - 1] = 0;
        std::string prefix;
        if (!(hidesPatcherName(obj) && own[0]) && !d.empty()) {
            symbol *varname = jbox_get_varname(box);
            prefix = varname && varname->name[0] ? d + " (" + varname->name + "): " : d + ": ";
        }
        put(text, prefix + own);
        if (kind == ASSIST_INLET && cold)
            if (method info = zgetfn(obj, _common_symbols->s_inletinfo))
                vorl::as_fn<void (*)(object *, t_jbox *, long, char *)>(info)(obj, box, index, cold);
        return;
    }
    if (!d.empty())
        put(text, numberedText(box, obj, d, kind, index));
}

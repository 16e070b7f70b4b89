// jdrag_content.cpp: the item classes of outside content, "colordrag" and "urldrag", and the drags made
// of them.
#include "graphics/drag/jdrag_content.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/drag/jdrag_record.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics_values.h"
#include "vorl/string_object.h"

namespace {

// Turns a colour or a text into the shared drag record and answers the record's address text for
// the toolkit to carry. Both entry functions first ask whether the record already holds the same
// content, a colour by its key and a text by comparing the first item's string, and make an item
// only if it does not. The items belong to two classes registered on first use, and their
// attributes expose the role and content to whoever inspects the drag. The program has one record,
// so a new drag empties the previous one.
struct _colordrag {
    object ob;
    symbol *dragrole;
    double color[4];
    char dynamic_mode;
    symbol *dynamic_name;
    char dynamic_on;
    symbol *key;
    symbol *label;
};

struct _urldrag {
    object ob;
    symbol *dragrole;
    _string *url;
    symbol *objectname;
};

constexpr char object_prefix[] = "object:";

void add_offset_attr(vorlclass *c, const char *name, symbol *type, size_t offset)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, type, 0, nullptr, nullptr, static_cast<long>(offset))));
}

vorlclass *colordrag_class()
{
    // The initialiser of a static local runs once, so the class is registered by the first colour
    // drag and later calls only return the pointer.
    static vorlclass *const c = [] {
        vorlclass *k = class_new("colordrag", nullptr, nullptr, sizeof(_colordrag), nullptr, 0);
        const auto *s = _common_symbols;
        add_offset_attr(k, "dragrole", s->s_symbol, offsetof(_colordrag, dragrole));
        // Four doubles behind one attribute, in the order red, green, blue, alpha; the code that
        // fills a new item must keep that order.
        auto *color = static_cast<object *>(attr_offset_array_new("color", s->s_float64, 4, 0, nullptr,
                                                                   vorl::as_method(jgraphics_attr_setrgba),
                                                                   0, offsetof(_colordrag, color)));
        class_addattr(k, color);
        add_offset_attr(k, "dynamic_mode", s->s_char, offsetof(_colordrag, dynamic_mode));
        add_offset_attr(k, "dynamic_name", s->s_symbol, offsetof(_colordrag, dynamic_name));
        add_offset_attr(k, "dynamic_on", s->s_char, offsetof(_colordrag, dynamic_on));
        add_offset_attr(k, "label", s->s_symbol, offsetof(_colordrag, label));
        class_register(s->s_nobox, k);
        return k;
    }();
    return c;
}

// The string is the one member the item owns; its symbols are shared and stay.
void urldrag_free(_urldrag *x) { object_free(x->url); }

// A plain URL answers the empty symbol, not null, so the caller can use the name without a test.
void urldrag_getname(_urldrag *x, symbol **name)
{
    *name = x->dragrole == _common_symbols->s_object ? x->objectname : _common_symbols->s_empty;
}

vorlclass *urldrag_class()
{
    static vorlclass *const c = [] {
        vorlclass *k = class_new("urldrag", nullptr, vorl::as_method(urldrag_free), sizeof(_urldrag), nullptr, 0);
        add_offset_attr(k, "dragrole", _common_symbols->s_symbol, offsetof(_urldrag, dragrole));
        add_offset_attr(k, "url", _common_symbols->s_object, offsetof(_urldrag, url));
        class_addmethod(k, vorl::as_method(urldrag_getname), "getname", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    return c;
}

}  // namespace

const char *jdrag_color_tostring(symbol *label, char dynamicmode, symbol *dynamicname, char dynamicon, double red,
                                 double green, double blue, double alpha)
{
    const t_jrgba rgba{red, green, blue, alpha};
    // Opaque red gives the key "ffff0000"; in dynamic mode with the name "accent" it becomes
    // "ffff0000|accent|1", so the two are different drags.
    char key[128];
    std::snprintf(key, sizeof key, "%s", juce_color_from_jrgba(&rgba).toString().toRawUTF8());
    if (dynamicmode) {
        const char *name = dynamicname ? dynamicname->name : "";
        // Each part only while the key stays within its buffer.
        for (const char *part : {"|", name, "|", "1"})
            if (std::strlen(key) + std::strlen(part) < sizeof key)
                std::strcat(key, part);
    }
    char isnew = 0;
    t_jdrag *x = jdrag_newhash(gensym(key), &isnew);
    if (isnew) {
        auto *item = static_cast<_colordrag *>(object_alloc(colordrag_class()));
        item->dragrole = _common_symbols->s_color;
        item->color[0] = red;
        item->color[1] = green;
        item->color[2] = blue;
        item->color[3] = alpha;
        item->dynamic_mode = dynamicmode;
        item->dynamic_name = dynamicname;
        item->dynamic_on = dynamicon;
        item->key = x->key;
        item->label = label;
        // Flags 0 hand the item to the record, which frees it when the next new drag empties the
        // list.
        jdrag_additem(x, &item->ob, 0);
    } else if (object *first = jdrag_getobject(x, 0)) {
        // The label is not part of the key, so a kept item may still carry the label of an earlier
        // call.
        object_attr_setsym(first, _common_symbols->s_label, label);
    }
    return jdrag_tostring(x);
}

const char *jdrag_url_tostring(const char *text)
{
    if (!text)
        text = "";
    if (t_jdrag *x = jdrag_current()) {
        object *first = jdrag_getobject(x, 0);
        // The class is tested before the cast because the record may hold a colour or a file item,
        // whose layout differs.
        if (first && object_classname(first) == gensym("urldrag") &&
            std::strcmp(string_getptr(reinterpret_cast<_urldrag *>(first)->url), text) == 0)
            return jdrag_tostring(x);
    }
    auto *item = static_cast<_urldrag *>(object_alloc(urldrag_class()));
    const bool isobject = std::strncmp(text, object_prefix, sizeof object_prefix - 1) == 0;
    item->dragrole = isobject ? _common_symbols->s_object : _common_symbols->s_url;
    // sizeof counts the terminating zero, hence the minus 1: "object:foo" skips 7 characters and
    // names "foo", while the url string keeps the whole text for the comparison above.
    item->objectname = isobject ? gensym(text + sizeof object_prefix - 1) : _common_symbols->s_empty;
    item->url = string_new(text);
    t_jdrag *x = jdrag_new();
    jdrag_additem(x, &item->ob, 0);
    return jdrag_tostring(x);
}

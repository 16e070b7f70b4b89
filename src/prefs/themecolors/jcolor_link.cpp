// jcolor_link.cpp: colour attributes that follow theme colours. An object's links are kept by a
// listener in the object's extension, so that they go when the object goes.
#include "prefs/themecolors/jcolor_link.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/obex.h"

namespace {

struct ColourListener {
    object ob;
    object *owner;
    std::unordered_map<symbol *, std::vector<symbol *>> *links;  // colour id to the owner's attributes
};

std::unordered_set<ColourListener *> &listeners()
{
    static std::unordered_set<ColourListener *> all;
    return all;
}

void listener_free(ColourListener *x)
{
    listeners().erase(x);
    delete x->links;
}

symbol *listener_key() { return gensym("colorlistener"); }

ColourListener *listener_of(object *owner)
{
    object *found = nullptr;
    if (object_obex_lookup(owner, listener_key(), &found) == 0 && found)
        return reinterpret_cast<ColourListener *>(found);
    static vorlclass *const c = [] {
        vorlclass *made = class_new("jcolorlistener", nullptr, vorl::as_method(listener_free), sizeof(ColourListener),
                                    nullptr, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *x = static_cast<ColourListener *>(object_alloc(c));
    x->owner = owner;
    x->links = new std::unordered_map<symbol *, std::vector<symbol *>>;
    if (object_obex_store(owner, listener_key(), &x->ob) != 0) {
        object_free(x);
        return nullptr;
    }
    listeners().insert(x);
    return x;
}

long set_colour(object *x, symbol *attribute, const t_jrgba &colour)
{
    atom values[4];
    atom_setfloat(values, colour.red);
    atom_setfloat(values + 1, colour.green);
    atom_setfloat(values + 2, colour.blue);
    atom_setfloat(values + 3, colour.alpha);
    return object_attr_setvalueof(x, attribute, 4, values) == 0 ? 0 : -1;
}

}  // namespace

long jcolor_linkcolor(object *x, symbol *theme, symbol *attribute)
{
    t_jrgba colour{};
    if (!x || jcolor_getcolor(theme, &colour, nullptr) != 0 || set_colour(x, attribute, colour) != 0)
        return -1;
    // An object without an extension keeps the colour it was given.
    if (ColourListener *listener = listener_of(x)) {
        std::vector<symbol *> &attributes = (*listener->links)[theme];
        if (std::ranges::find(attributes, attribute) == attributes.end())
            attributes.push_back(attribute);
    }
    return 0;
}

void jcolor_links_modified(symbol *id)
{
    t_jrgba colour{};
    if (jcolor_getcolor(id, &colour, nullptr) != 0)
        return;
    // A setter may link further attributes: what to set is taken first.
    std::vector<std::pair<object *, std::vector<symbol *>>> targets;
    for (ColourListener *listener : listeners())
        if (auto found = listener->links->find(id); found != listener->links->end())
            targets.emplace_back(listener->owner, found->second);
    for (const auto &[owner, attributes] : targets)
        for (symbol *attribute : attributes)
            set_colour(owner, attribute, colour);
}

// fontpanel.cpp: the font panel object: it copies the font it is set to with its target and shows the
// desktop's font panel.
#include "views/fontpanel/fontpanel.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <vector>

#include "desktop/desktop.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace {

struct FontPanel {
    object ob;
};

std::vector<atom> s_atoms;
object *s_target = nullptr;
std::vector<symbol *> s_recent;     // most recent first
std::vector<symbol *> s_favourites;  // in the order added

constexpr size_t recent_limit = 10;

void fontpanel_set(FontPanel *, long count, atom *atoms, object *target)
{
    s_atoms.assign(atoms, atoms + (count > 0 && atoms ? count : 0));
    s_target = target;
    if (count > 0 && atoms && atom_gettype(atoms) == AT_SYMBOL && atom_getsym(atoms)->name[0]) {
        symbol *name = atom_getsym(atoms);
        std::erase(s_recent, name);
        s_recent.insert(s_recent.begin(), name);
        if (s_recent.size() > recent_limit)
            s_recent.pop_back();
    }
}

bool is_fixed_width(symbol *name)
{
    const juce::Font font(juce::String::fromUTF8(name->name), 12.0f, juce::Font::plain);
    return font.getStringWidthFloat("i") == font.getStringWidthFloat("M");
}

// A dictionary of the names as keys, kept until the next answer in the same slot.
_dictionary *names_dictionary(_dictionary *&slot, const std::vector<symbol *> &names)
{
    if (slot)
        object_free(slot);
    slot = dictionary_new();
    for (symbol *name : names)
        dictionary_appendlong(slot, name, 1);
    return slot;
}

void fontpanel_show(FontPanel *) { cocoa_utils_fontpanel_show(1); }

}  // namespace

object *fontpanel_getinstance()
{
    static object *const panel = [] {
        vorlclass *c = class_new("fontpanel", nullptr, nullptr, sizeof(FontPanel), nullptr, 0);
        class_addmethod(c, vorl::as_method(fontpanel_set), "set", AT_DIRECT, 0);
        class_addmethod(c, vorl::as_method(fontpanel_show), "show", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        return static_cast<object *>(object_alloc(c));
    }();
    return panel;
}

_dictionary *fontpanel_getrecent(long fixedwidthonly)
{
    static _dictionary *answer = nullptr;
    std::vector<symbol *> names;
    for (symbol *name : s_recent)
        if (!fixedwidthonly || is_fixed_width(name))
            names.push_back(name);
    return names_dictionary(answer, names);
}

_dictionary *fontpanel_getfavorites()
{
    static _dictionary *answer = nullptr;
    return names_dictionary(answer, s_favourites);
}

void fontpanel_addfavorite(symbol *name)
{
    if (name && name->name[0] && std::find(s_favourites.begin(), s_favourites.end(), name) == s_favourites.end())
        s_favourites.push_back(name);
}

namespace vorl::views {

FontPanelTarget fontpanel_target() { return {static_cast<long>(s_atoms.size()), s_atoms.data(), s_target}; }

}  // namespace vorl::views

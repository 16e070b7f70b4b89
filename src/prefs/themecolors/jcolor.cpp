// jcolor.cpp: the theme-colour registry: one record per colour id, found by id or by label, filled
// with the interface's own colours on first use.
#include "vorl/jcolor.h"

#include <memory>
#include <string_view>
#include <unordered_map>

#include "graphics/interface_themes.h"
#include "prefs/themecolors/jcolor_defaults.h"
#include "prefs/themecolors/jcolor_link.h"
#include "vorl/sysmem.h"

namespace {

struct Registry {
    std::unordered_map<symbol *, std::unique_ptr<t_jcolor>> by_id;
    std::unordered_map<symbol *, t_jcolor *> by_label;
};

symbol *optional_symbol(const char *text) { return text ? gensym(text) : nullptr; }

// Two categories are stored under the names the lists show them by.
symbol *stored_category(const char *category)
{
    const std::string_view name = category ? category : "";
    if (name == "Vorl Window")
        return gensym("Vorl Console");
    if (name == "Zarn")
        return gensym("Zarn Theme Colors");
    return optional_symbol(category);
}

Registry &registry();

t_jcolor *enter(Registry &r, symbol *id, const t_jrgba *oncolor, const t_jrgba *offcolor, long flags,
                const char *label, const char *category, const char *visibility)
{
    auto record = std::make_unique<t_jcolor>();
    record->id = id;
    record->oncolor = oncolor ? *oncolor : t_jrgba{0.0, 0.0, 0.0, 1.0};
    record->offcolor = offcolor ? *offcolor : t_jrgba{};
    record->flags = flags;
    record->label = optional_symbol(label);
    record->category = stored_category(category);
    record->visibility = optional_symbol(visibility);
    t_jcolor *made = record.get();
    // A replaced record may still be the label table's entry for its label, which must not outlive it.
    if (auto old = r.by_id.find(id); old != r.by_id.end() && old->second->label) {
        if (auto held = r.by_label.find(old->second->label); held != r.by_label.end() && held->second == old->second.get())
            r.by_label.erase(held);
    }
    r.by_id[id] = std::move(record);
    if (made->label)
        r.by_label[made->label] = made;
    return made;
}

Registry &registry()
{
    static Registry *const r = [] {
        auto *made = new Registry;
        for (const vorl::prefs::DefaultThemeColour &c : vorl::prefs::default_theme_colours()) {
            const t_jrgba off = c.off;
            enter(*made, gensym(c.id), &c.on, c.has_off ? &off : nullptr, c.has_off ? 0 : JCOLOR_FLAG_NO_OFFCOLOR,
                  nullptr, c.category, nullptr);
        }
        return made;
    }();
    return *r;
}

}  // namespace

t_jcolor *jcolor_new(symbol *id, const t_jrgba *oncolor, const t_jrgba *offcolor, long flags, const char *label,
                     const char *category, const char *visibility)
{
    if (!id)
        return nullptr;
    return enter(registry(), id, oncolor, offcolor, flags, label, category, visibility);
}

t_jcolor *jcolor_newnotify(symbol *id, const t_jrgba *oncolor, const t_jrgba *offcolor, long flags, const char *label,
                           const char *category, const char *visibility)
{
    t_jcolor *made = jcolor_new(id, oncolor, offcolor, flags, label, category, visibility);
    if (made)
        jcolor_links_modified(id);
    return made;
}

t_jcolor *jcolor_lookup(symbol *id)
{
    Registry &r = registry();
    const auto found = r.by_id.find(id);
    return found == r.by_id.end() ? nullptr : found->second.get();
}

t_jcolor *jcolor_lookup_label(symbol *label)
{
    Registry &r = registry();
    const auto found = r.by_label.find(label);
    return found == r.by_label.end() ? nullptr : found->second;
}

long jcolor_getcolor(symbol *id, t_jrgba *rgba, t_jrgba *off)
{
    return jcolor_copycolors(jcolor_lookup(id), rgba, off);
}

long jcolor_setcolor(symbol *id, const t_jrgba *rgba)
{
    if (!id || !rgba)
        return -1;
    if (t_jcolor *known = jcolor_lookup(id))
        known->oncolor = *rgba;
    else if (!jcolor_new(id, rgba, rgba, JCOLOR_FLAG_NO_OFFCOLOR, nullptr, nullptr, nullptr))
        return -1;
    jcolor_links_modified(id);
    return 0;
}

long jcolor_getnames(long *count, symbol ***ids)
{
    Registry &r = registry();
    *count = static_cast<long>(r.by_id.size());
    *ids = nullptr;
    if (r.by_id.empty())
        return 0;
    *ids = static_cast<symbol **>(sysmem_newptr(r.by_id.size() * sizeof(symbol *)));
    long i = 0;
    for (const auto &[id, record] : r.by_id)
        (*ids)[i++] = id;
    return 0;
}

// jpatcher_style_conflicts.cpp: a pasted style whose name the patcher already gives to a different
// style does not replace it (the patcher's other boxes keep their look); the pasted boxes that name it
// are the ones that must not change, so they take the incoming version's values as their own.
#include "patcher/editing/jpatcher_style_conflicts.h"

#include "kernel/interface/interface_vorlcore.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"

namespace {

// By style name, the incoming versions that clashed in the paste under way; the pasted dictionary owns
// them, and the paste's scope forgets them before it is freed.
std::unordered_map<symbol *, _dictionary *> &clashing_styles()
{
    static std::unordered_map<symbol *, _dictionary *> table;
    return table;
}

}  // namespace

void jpatcher_definestylesfromdictionary(_jpatcher *p, _dictionary *d, long *conflicts_out)
{
    static symbol *const styles = gensym("styles");
    static symbol *const name_key = gensym("name");
    if (conflicts_out)
        *conflicts_out = 0;
    long ac = 0;
    atom *av = nullptr;
    if (!p || !d || dictionary_getatoms(d, styles, &ac, &av) != 0)
        return;
    for (long i = 0; i < ac; ++i) {
        if (!atomisdictionary(av + i))
            continue;
        auto *style = static_cast<_dictionary *>(atom_getobj(av + i));
        long clashed = 0;
        vorlcore_style_mergetopatcher(&p->p_ob, style, &clashed);
        symbol *name = nullptr;
        if (!clashed || dictionary_getsym(style, name_key, &name) != 0 || !name)
            continue;
        clashing_styles()[name] = style;
        if (conflicts_out)
            *conflicts_out = 1;
    }
}

void jpatcher_checkstylename(_jpatcher *p, t_jbox *box)
{
    if (!p || !box || clashing_styles().empty())
        return;
    auto *x = reinterpret_cast<object *>(box);
    symbol *name = object_attr_getsym(x, _common_symbols->s_style);
    if (!name || !name->name[0])
        return;
    if (auto found = clashing_styles().find(name); found != clashing_styles().end())
        vorlcore_style_applydifferences(&p->p_ob, x, name, found->second);
}

namespace vorl::patcher {

StyleConflictScope::StyleConflictScope() { outer_.swap(clashing_styles()); }

StyleConflictScope::~StyleConflictScope() { clashing_styles().swap(outer_); }

}  // namespace vorl::patcher

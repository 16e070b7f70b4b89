// jpatcher_snapshots.cpp: the patcher as a snapshot owner. An outermost patcher makes its snapshot list,
// by class name since the presets layer sits above this one, and keeps it in its obex under
// "jpatcher_snapshotlist"; the hosted edition makes none.
#include "patcher/jpatcher.h"
#include "patcher/owned.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/hashtab.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

symbol *snapshotlist_key()
{
    static symbol *const s = gensym("jpatcher_snapshotlist");
    return s;
}

}  // namespace

void jpatcher_init_snapshotlist(_jpatcher *p, _dictionary *d)
{
    if (!p || p->snapshots || (vorl_target_flags_get() & VORL_TARGET_HOSTED))
        return;
    static symbol *const snapshotlist = gensym("snapshotlist");
    static symbol *types[] = {gensym("patcher"), gensym("list")};
    const long typecount = 2;
    const long flags = 0;
    p->snapshots = static_cast<object *>(object_new(_common_symbols->s_nobox, snapshotlist, &p->p_ob, snapshotlist,
                                                    object_classname(p), typecount, types, d, flags));
    if (p->snapshots)
        object_obex_storeflags(p, snapshotlist_key(), p->snapshots, HASHTAB_FLAG_NOT_OWNED);
}

void jpatcher_free_snapshotlist(_jpatcher *p)
{
    if (!p || !p->snapshots)
        return;
    object_obex_chuck(p, snapshotlist_key());
    vorl::patcher::free_owned(p->snapshots);
}

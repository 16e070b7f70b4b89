// jpatcher_makers.cpp: cords made from code. The cord itself checks its ends and links itself into
// the patcher; here only the duplicate test, the patcher's last cord and the formatting are added.
#include "patcher/jpatcher_makers.h"

#include <cstdint>

#include "patcher/jpatcher_lookup.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

object *jpatcher_doconnectobj(_jpatcher *p, t_jbox *source, long outlet, t_jbox *destination, long inlet)
{
    if (!p || !source || !destination || jpatcher_getpatchline(p, source, outlet, destination, inlet))
        return nullptr;
    atom av[5];
    atom_setobj(av, p);
    atom_setobj(av + 1, source);
    atom_setlong(av + 2, outlet);
    atom_setobj(av + 3, destination);
    atom_setlong(av + 4, inlet);
    static symbol *const jpatchline = gensym("jpatchline");
    object *cord = object_new_typed(_common_symbols->s_nobox, jpatchline, 5, av);
    if (cord)
        p->lastfastenline = cord;
    return cord;
}

long jpatcher_connectobj(_jpatcher *p, t_jbox *source, long outlet, t_jbox *destination, long inlet, long,
                         long colour, long hidden)
{
    object *cord = jpatcher_doconnectobj(p, source, outlet, destination, inlet);
    if (!cord)
        return -1;
    if (const int16_t index = static_cast<int16_t>(colour)) {
        t_jrgba c{};
        set_jrgba_from_boxcolor_index(index, &c);
        static symbol *const patchlinecolor = gensym("patchlinecolor");
        object_attr_setcolor(cord, patchlinecolor, &c);
    }
    if (static_cast<int16_t>(hidden))
        object_attr_setlong(cord, _common_symbols->s_hidden, 1);
    return 0;
}

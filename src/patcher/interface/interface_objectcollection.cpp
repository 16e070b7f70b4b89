// interface_objectcollection.cpp: the patcher layer's own answers for the object collections (nothing
// is kept), the table in use and its stubs.
#include "patcher/interface/interface_objectcollection.h"

#include "kernel/interface/installed_table.h"

void interface_objectcollection::addtext(symbol *, symbol *, symbol *, const char *) {}
void interface_objectcollection::addobject(symbol *, symbol *, t_jbox *) {}

namespace {

vorl::installed_table<interface_objectcollection> s_table;

}  // namespace

interface_objectcollection *set_objectcollection_interface(interface_objectcollection *table)
{
    return s_table.set(table);
}

void interface_objectcollection_addtext(symbol *name_space, symbol *object_kind, symbol *entry_kind,
                                        const char *text)
{
    s_table.get()->addtext(name_space, object_kind, entry_kind, text);
}

void interface_objectcollection_addobject(symbol *name_space, symbol *entry_kind, t_jbox *box)
{
    s_table.get()->addobject(name_space, entry_kind, box);
}

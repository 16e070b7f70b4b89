// interface_objectcollection.h: what the patcher layer tells the object collections, which the file
// browser above it keeps: the text typed into an object box and the boxes the editor places, for the
// recent-object menus. With nothing above the patcher layer nothing is kept.
#pragma once

#include "vorl/jpatcher_api.h"

class interface_objectcollection {
public:
    virtual ~interface_objectcollection() = default;
    virtual void addtext(symbol *name_space, symbol *object_kind, symbol *entry_kind, const char *text);
    virtual void addobject(symbol *name_space, symbol *entry_kind, t_jbox *box);
};

// Installs the table; null puts the patcher layer's own answers back. Answers the table it replaces,
// null for the patcher layer's own.
interface_objectcollection *set_objectcollection_interface(interface_objectcollection *table);

void interface_objectcollection_addtext(symbol *name_space, symbol *object_kind, symbol *entry_kind,
                                        const char *text);
void interface_objectcollection_addobject(symbol *name_space, symbol *entry_kind, t_jbox *box);

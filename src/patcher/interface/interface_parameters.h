// interface_parameters.h: what the patcher layer asks of the parameters, which a layer above keeps: a
// hub holder's parameter hub, the hub's parameter banks (read, and changed on the controller's behalf),
// a top patcher's MIDI and key mappings, the parameter object of a long name, and the host's colours. With nothing above the patcher layer there are no
// banks, no mappings and no parameters: reads find nothing and changes answer -1.
#pragma once

#include "vorl/jgraphics.h"
#include "vorl/object.h"

struct _dictionary;

class interface_parameters {
public:
    virtual ~interface_parameters() = default;
    // The hub holder patcher's parameter hub, made when create is non-zero; null without one.
    virtual object *hub(object *patcher, long create);
    // The parameter object of that long name in the object's hub (its top patcher's), or null.
    virtual object *param_object(object *obj, symbol *longname);
    // The hub's number of banks; a bank's name (null without one); up to count of a bank's parameter
    // names as symbol atoms into names, answering how many were written.
    virtual long bankcount(object *hub);
    virtual symbol *bankname(object *hub, long index);
    virtual long bankparamnames(object *hub, long index, long count, atom *names);
    // The changes the controller performs, undoes and redoes: 0 on success.
    virtual long newbank(object *hub, object *box, long index, symbol *name, long count, atom *params);
    virtual long editbank(object *hub, object *box, long index, symbol *name, long count, atom *params);
    virtual long deletebank(object *hub, object *box, long index);
    // The top patcher's mappings: all of them into the dictionary; all replaced from one; one updated,
    // created or deleted. 0 on success.
    virtual long map_todictionary(object *patcher, _dictionary *d);
    virtual long map_fromdictionary(object *patcher, _dictionary *d);
    virtual long map_update(object *patcher, _dictionary *oldmap, _dictionary *newmap);
    virtual long map_create(object *patcher, _dictionary *mapping);
    virtual long map_delete(object *patcher, _dictionary *mapping);
    // The partner host's face, which colours follow: whether the object runs inside the host or lies in
    // a device patcher of it; the legacy colour kept for a host colour name (0, or -1 without one); the
    // name of the theme colour ("zarn_" and the host's name) of a host default colour by number, null
    // outside the table. Without the parameters nothing runs in the host and no colour is known.
    virtual long in_host(object *obj);
    virtual long legacy_rgba(symbol *name, t_jrgba *rgba);
    virtual symbol *host_colour_name(long index);
};

// Installs the table; null puts the patcher layer's own answers back. Answers the table it replaces,
// null for the patcher layer's own.
interface_parameters *set_parameters_interface(interface_parameters *table);
// The table in use.
interface_parameters *parameters_interface();

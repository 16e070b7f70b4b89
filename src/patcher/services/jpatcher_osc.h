// jpatcher_osc.h: the patcher's Open Sound Control face: its eleven OSC attributes, the application's
// OSC settings they fall back on, and the calls that start and stop its UDP sender, UDP receiver and
// OSCQuery entry. The sender, receiver and parameter-info objects belong to higher layers, which
// register their classes at start-up; the patcher makes them by class name.
#pragma once

#include "patcher/model/jpatcher.h"

// The application's OSC settings, as the preferences give them. Mode 0 of the application means off,
// 1 on; the prefix modes are 0 none, 1 patcher name, 2 the custom prefix.
struct jpatcher_oscpreferences {
    long sendmode = 0;
    symbol *sendudpaddr = nullptr;  // null reads as "127.0.0.1"
    long sendudpport = 30337;
    long receivemode = 0;
    long receiveudpport = 30338;
    long queryenable = 0;
    long prefixmode = 0;
    symbol *prefix = nullptr;       // null reads as the empty symbol
};

// The preferences layer installs the function through which the patchers read the application's OSC
// settings; without one (or after installing null) they read the defaults above.
using jpatcher_oscpreferences_fn = jpatcher_oscpreferences (*)();
void jpatcher_setoscpreferencesfn(jpatcher_oscpreferences_fn fn);
jpatcher_oscpreferences jpatcher_getoscpreferences();

// Declares the eleven OSC attributes on the patcher class, last of its attributes.
void jpatcher_osc_addattributes(vorlclass *c);
// Construction: the OSC fields from the patcher dictionary (or null) with their defaults, the modes set
// through their setters; under the hosted edition the attributes are hidden instead.
void jpatcher_osc_init(_jpatcher *p, _dictionary *d);
// Tear-down: leaves the receiver, frees the sender and detaches from the patcher's own parameter info.
void jpatcher_osc_free(_jpatcher *p);
// Hides every OSC attribute of the patcher.
void jpatcher_disableOSC(_jpatcher *p);

// The setters that start and stop things (attribute setter form: patcher, attribute, atoms).
long jpatcher_attrsetoscsendmode(_jpatcher *p, void *attr, long ac, atom *av);
long jpatcher_attrsetoscreceivemode(_jpatcher *p, void *attr, long ac, atom *av);
long jpatcher_attrsetoscqueryenable(_jpatcher *p, void *attr, long ac, atom *av);
long jpatcher_attrsetoscprefixmode(_jpatcher *p, void *attr, long ac, atom *av);

// The table of OSCQuery sources (bound to "###OSCQuery_sources###"), or null.
_hashtab *jpatcher_oscquery_sources();
// Whether the patcher is its own parameter-hub holder, the one patcher of its tree that receives OSC and
// serves OSCQuery. A patcher made inside another is not, while it is made: until it is in its box it
// does not know its parent, and it would otherwise take its tree's port and query entry.
bool jpatcher_isoscholder(_jpatcher *p);
// The parameter info of the patcher's hub holder, made there on demand (null when there is none or it
// cannot be made: "couldn't create paraminfo object").
object *jpatcher_getparaminfo(_jpatcher *p);
// Replaces the patcher's UDP sender by a new "udpsender" with the patcher, the host and the port.
void jpatcher_startudpsender(_jpatcher *p, symbol *host, long port);
// Frees the patcher's UDP sender.
void jpatcher_stopudpsender(_jpatcher *p);
// Hub holder only, with its parameter info: leaves any receiver and becomes a client of a new
// "udpreceiver" on the port, its datagrams going to the parameter info's "enqueuedgram".
void jpatcher_startudpreceiver(_jpatcher *p, long port);
// Hub holder only: leaves its receiver.
void jpatcher_stopudpreceiver(_jpatcher *p);

// Whether the prefix comes from the patcher's name (mode 2, or 0 while the application's mode is 1),
// and so is not saved.
bool jpatcher_oscprefixisautomatic(_jpatcher *p);

// The OSC values the parameter info reads.
symbol *jpatcher_getoscprefix(_jpatcher *p);
long jpatcher_getoscvaluemode(_jpatcher *p);
long jpatcher_getoscuseparamprefix(_jpatcher *p);
long jpatcher_getoscenableddefault(_jpatcher *p);

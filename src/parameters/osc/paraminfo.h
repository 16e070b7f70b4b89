// paraminfo.h: the OSC face of a hub holder's parameters (class "paraminfo" in "nobox"): each enabled
// parameter's value as a bundle of OSC messages at its address, rebuilt only after it changed; OSC
// datagrams from the UDP receiver's thread queued and dispatched on the scheduler, setting parameters
// by address pattern in the five value modes.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "parameters/record/param_object.h"
#include "vorl/osc_packet.h"
#include "remote/udp/udpdatagram.h"
#include "vorl/clock.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"

// The values a parameter sends, numbered as inside the object; the patcher's "oscvaluemode" and the
// parameter's `parameter_osc_valuemode` store them plus one.
enum paraminfo_valuemode : long {
    PARAMINFO_RAW = 0,
    PARAMINFO_RAW_SUFFIX = 1,
    PARAMINFO_NORMALIZED = 2,
    PARAMINFO_NORMALIZED_SUFFIX = 3,
    PARAMINFO_RAW_AND_NORMALIZED = 4,
};

// A known parameter's addresses as the dispatch matches them, made once for the settings they depend on.
struct paraminfo_address_entry {
    symbol *name;
    long mode;
    std::string address;  // without suffix
};

// The settings every address depends on: the holder's prefix, level, mode and enabled defaults and the
// application's.
struct paraminfo_address_key {
    symbol *prefix = nullptr;
    long holder_mode = 0, holder_level = 0, holder_enabled = 0;
    long app_mode = 0, app_level = 0, app_enabled = 0;
    bool operator==(const paraminfo_address_key &) const = default;
};

struct t_paraminfo {
    object ob;
    _jpatcher *holder;       // the hub holder
    object *hub;             // attached; null until the holder has one
    object *infoprovider;    // a "paraminfoprovider" of the holder, attached
    bool inited;             // every parameter flagged once
    bool loaded;             // the holder began its load bang
    std::mutex *cache_lock;  // guards every field from here to most_recent
    osc_packet all_values;   // the bundle of every parameter, while all_values_valid
    bool all_values_valid;
    std::unordered_set<symbol *> *stale;                 // names whose bundles must be rebuilt
    std::unordered_map<symbol *, osc_packet *> *bundles; // each parameter's own bundle
    osc_packet full_bundle;  // the description tree as a bundle, while full_bundle_valid
    bool full_bundle_valid;
    std::unordered_set<symbol *> *known;  // the parameters this object deals with
    symbol *most_recent;                  // the name flagged last
    bool addresses_valid;                 // the known names and their settings have not changed
    std::shared_ptr<const std::vector<paraminfo_address_entry>> *addresses;  // of the enabled known names
    paraminfo_address_key addresses_key;  // what they were made for
    std::mutex *queue_lock;               // guards queue
    std::deque<_udpdatagram *> *queue;    // incoming datagrams, retained, oldest first
    vorlclock *queue_clock;               // drains the queue on the scheduler
    long queue_limit;                     // 2048
};

void paraminfo_initclass();

// What a parameter's OSC face is, by its record (null: only the holder's and the application's
// settings count).
bool paraminfo_osc_enabled(t_paraminfo *x, _param_object *r);
long paraminfo_getvaluemode(t_paraminfo *x, _param_object *r);
// The record's custom OSC name, or null when it has none.
symbol *paraminfo_customoscname(_param_object *r);
// Whether the "/param" level comes between the prefix and the name.
bool paraminfo_useparamlevel(t_paraminfo *x, _param_object *r);
// The parameter's address without value suffix: the holder's prefix, the level, the OSC name.
std::string paraminfo_address(t_paraminfo *x, _param_object *r);

// The addresses the dispatch matches against, made again when the known names, a parameter's OSC
// settings or the settings of the key changed.
std::shared_ptr<const std::vector<paraminfo_address_entry>> paraminfo_dispatch_addresses(t_paraminfo *x);
// Marks them to be made again (the caller holds cache_lock).
inline void paraminfo_addresses_changed_nolock(t_paraminfo *x) { x->addresses_valid = false; }

// The hub's record of the long name, or null.
_param_object *paraminfo_record(t_paraminfo *x, symbol *name);

// The value bundles.
void paraminfo_flagparamforupdate(t_paraminfo *x, symbol *name);
void paraminfo_flagallparamsforupdate(t_paraminfo *x);
void paraminfo_invalidatecache(t_paraminfo *x);
// Takes the name out of bundles, stale and known, answering its bundle (the caller frees it) or null.
osc_packet *paraminfo_removeparam_nolock(t_paraminfo *x, symbol *name);
// The same, freeing the bundle.
void paraminfo_removeparam(t_paraminfo *x, symbol *name);
void paraminfo_updatevalues(t_paraminfo *x);
void paraminfo_getoscvaluesforallparams(t_paraminfo *x, osc_packet *packet);
void paraminfo_getoscvaluesformostrecentparam(t_paraminfo *x, osc_packet *packet);
void paraminfo_getoscvaluesforparams(t_paraminfo *x, osc_packet *packet, long count, atom *names);

// The description tree (paraminfo_tree.cpp, paraminfo_query.cpp): one parameter's description (0, or
// -1 when it cannot be made), the whole tree merged into a dictionary, the tree as a bundle of one
// message per leaf, and the OSCQuery answer for the messages under a path.
long paraminfo_getparaminfo(t_paraminfo *x, symbol *name, _dictionary **out, object **box);
// The dictionary under the key, made and added when there is none.
_dictionary *paraminfo_child(_dictionary *parent, symbol *key);
void paraminfo_getparamoscdictionary(t_paraminfo *x, _dictionary *result);
void paraminfo_getparamoscbundle(t_paraminfo *x, osc_packet *packet);
void paraminfo_makeleafdict(_dictionary *node, const char *address, long count, atom *atoms, long access);
void paraminfo_oscquery(t_paraminfo *x, _dictionary *result, void *, void *, const char *path, long pathlength);

// Incoming OSC. A datagram is read whole before any of it sets a parameter: false when it does not hold
// together (a size past the bytes left, an address or string not terminated within them, arguments
// that do not read, blobs nested too deep), and the datagram is dropped whole. A bundle inside a bundle
// reads as nothing: it matches no parameter.
struct paraminfo_message {
    const char *pattern = nullptr;  // the address pattern, within the datagram
    long count = 0;
    atom *atoms = nullptr;          // owned with their objects
    paraminfo_message() = default;
    paraminfo_message(paraminfo_message &&other) noexcept;
    paraminfo_message &operator=(paraminfo_message &&) = delete;
    ~paraminfo_message();
};
bool paraminfo_read_datagram(long length, const char *data, std::vector<paraminfo_message> &into);
void paraminfo_enqueuedgram(t_paraminfo *x, _udpdatagram *datagram);
void paraminfo_clock_tick(t_paraminfo *x);
long paraminfo_fullpacket(t_paraminfo *x, long length, char *data);
long paraminfo_dispatchvorlmsg(t_paraminfo *x, symbol *selector, long count, atom *atoms);

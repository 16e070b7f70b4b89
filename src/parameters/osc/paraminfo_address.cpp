// paraminfo_address.cpp: what a parameter's OSC face is: whether it takes part, which values it sends
// and under which address. A parameter's own setting wins, then its holder patcher's, then the
// application's preference.
#include <string_view>

#include "parameters/osc/paraminfo.h"
#include "patcher/services/jpatcher_osc.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/preferences.h"
#include "vorl/symbol.h"

// Resolves how a parameter appears in OSC and keeps the address list that incoming messages are
// matched against. Enabled state and value mode each try the record, then the hub holder, then the
// preference, with 0 in the first two meaning "not set here"; the "/param" level has no setting in
// the record and is dropped for a custom name. The dispatch list combines these answers for the
// known names and is reused until cache_lock-guarded state or the settings key shows a change.
bool paraminfo_osc_enabled(t_paraminfo *x, _param_object *r)
{
    if (r && r->parameter_osc_enabled != 0)
        return r->parameter_osc_enabled == 1;
    const long holder = x->holder ? jpatcher_getoscenableddefault(x->holder) : 0;
    if (holder != 0)
        return holder == 1;
    return preferences_getlong("oscparamenableddefault") != 0;
}

long paraminfo_getvaluemode(t_paraminfo *x, _param_object *r)
{
    // Record and holder store the mode plus one, so a stored 3 gives 2, PARAMINFO_NORMALIZED; the
    // preference is already zero-based and taken as it is.
    long mode = 0;
    if (r && r->parameter_osc_valuemode != 0)
        mode = static_cast<long>(r->parameter_osc_valuemode) - 1;
    else if (const long holder = x->holder ? jpatcher_getoscvaluemode(x->holder) : 0; holder != 0)
        mode = holder - 1;
    else
        mode = preferences_getlong("oscvaluemode");
    // An out-of-range setting falls back to raw: a stored 9 becomes 8 and ends as PARAMINFO_RAW.
    return mode >= PARAMINFO_RAW && mode <= PARAMINFO_RAW_AND_NORMALIZED ? mode : PARAMINFO_RAW;
}

symbol *paraminfo_customoscname(_param_object *r)
{
    static symbol *const unset = gensym("<default>");
    symbol *name = r ? r->parameter_osc_name : nullptr;
    return name && name != unset && name->name[0] ? name : nullptr;
}

bool paraminfo_useparamlevel(t_paraminfo *x, _param_object *r)
{
    if (paraminfo_customoscname(r))
        return false;
    const long holder = x->holder ? jpatcher_getoscuseparamprefix(x->holder) : 0;
    return holder == 1 || (holder == 0 && preferences_getlong("oscuseparamprefix") != 0);
}

namespace {

// One text of an address: led by "/", brackets written as OSC leaves them unmatched, a closing "/"
// dropped so that the next text follows directly.
void append_part(std::string &address, std::string_view part)
{
    // Joins one piece: "synth/" becomes "/synth", and "/" alone adds nothing.
    if (part.empty())
        return;
    if (part.front() != '/')
        address += '/';
    if (part.back() == '/')
        part.remove_suffix(1);
    for (const char c : part) {
        if (c == '[')
            address += "%5B";
        else if (c == ']')
            address += "%5D";
        else
            address += c;
    }
}

}  // namespace

std::string paraminfo_address(t_paraminfo *x, _param_object *r)
{
    std::string address;
    if (symbol *prefix = x->holder ? jpatcher_getoscprefix(x->holder) : nullptr;
        prefix && prefix != _common_symbols->s_empty)
        append_part(address, prefix->name);
    if (paraminfo_useparamlevel(x, r))
        append_part(address, "/param");
    // With prefix "synth" and the level on, long name "Gain[1]" gives "/synth/param/Gain%5B1%5D",
    // while custom name "mix/gain" gives "/synth/mix/gain".
    symbol *custom = paraminfo_customoscname(r);
    symbol *name = custom ? custom : (r ? r->parameter_longname : nullptr);
    if (name)
        append_part(address, name->name);
    return address;
}

_param_object *paraminfo_record(t_paraminfo *x, symbol *name)
{
    static symbol *const from_name = gensym("api_param_object_fromparamname");
    if (!x->hub || !name)
        return nullptr;
    return static_cast<_param_object *>(object_method(x->hub, from_name, name));
}

namespace {

paraminfo_address_key current_key(t_paraminfo *x)
{
    paraminfo_address_key key;
    if (x->holder) {
        key.prefix = jpatcher_getoscprefix(x->holder);
        key.holder_mode = jpatcher_getoscvaluemode(x->holder);
        key.holder_level = jpatcher_getoscuseparamprefix(x->holder);
        key.holder_enabled = jpatcher_getoscenableddefault(x->holder);
    }
    key.app_mode = preferences_getlong("oscvaluemode");
    key.app_level = preferences_getlong("oscuseparamprefix");
    key.app_enabled = preferences_getlong("oscparamenableddefault");
    return key;
}

}  // namespace

std::shared_ptr<const std::vector<paraminfo_address_entry>> paraminfo_dispatch_addresses(t_paraminfo *x)
{
    // The settings are read on every call, so a changed preference is noticed without any
    // notification.
    const paraminfo_address_key key = current_key(x);
    std::vector<symbol *> names;
    {
        std::lock_guard hold(*x->cache_lock);
        if (x->addresses_valid && key == x->addresses_key && *x->addresses)
            return *x->addresses;
        // The names are copied so that the record lookups below run without cache_lock held.
        names.assign(x->known->begin(), x->known->end());
        // Set before the list is built: a change arriving meanwhile clears it again, and setting
        // it afterwards would hide that change.
        x->addresses_valid = true;
    }
    auto made = std::make_shared<std::vector<paraminfo_address_entry>>();
    for (symbol *name : names) {
        _param_object *r = paraminfo_record(x, name);
        if (!r || !paraminfo_osc_enabled(x, r))
            continue;
        made->push_back({name, paraminfo_getvaluemode(x, r), paraminfo_address(x, r)});
    }
    std::lock_guard hold(*x->cache_lock);
    // A change while they were made leaves them to be made again next time.
    x->addresses_key = key;
    *x->addresses = made;
    // The shared pointer keeps this list alive for a caller still walking it when another call
    // replaces it.
    return made;
}

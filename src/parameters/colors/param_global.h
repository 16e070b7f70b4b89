// param_global.h: the global parameter object ("param_global" in "nobox", bound to the symbol
// "param_global_instance"): the current colours the partner host sent with its theme, the named theme
// colours "zarn_" + name that follow them, and the switch "apply_modulation" that decides how ticks
// combine modulation.
#pragma once

#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/jgraphics.h"

extern "C" {
// Registers the class, makes its symbols and the instance.
object *param_global_init(void);
// The instance, made when missing.
object *param_global_getinstance(void);
// Applies a dictionary of colours (name to colour) as the host's current colours.
void param_global_colors_changed(object *instance, _dictionary *colors);
// Applies every table colour as current: 0.
long param_global_initializecolors(void);
// Unbinds the current colours: lookups then answer the table.
void param_global_reset_current_colors(void);
// The table colour of a row name, or null.
const double *param_global_get_legacy_rgba(object *instance, const char *name);
// The current or default colour of a name (an alias such as zarn_value_bar finds value_bar) in out: 0,
// or -1 for a name neither current nor in the table (out's alpha is then 1.0, the rest unchanged).
long object_parameter_color_get(object *x, symbol *name, t_jrgba *out);
// Frees the current colours and the alias table (at shut-down).
void param_global_free_colors(void);
// Whether the plug device is the partner host's (its class "zarnowner" or "kvz_device").
bool param_plugdevice_is_Zarn(object *device);
// 1 when the object runs inside the partner host: its top-level patcher is hosted by the host's device.
long object_is_in_Zarn(object *x);
// 1 when the object lies inside a device patcher of the hosted edition: its top patcher holds a device.
long object_is_in_device(object *x);
}

// Whether ticks apply modulation themselves (the attribute "apply_modulation", on by default).
bool param_global_apply_modulation();

// An entry of the global object's style overrides: when the host's colour of that name changes, the
// style attribute follows it, on the style-override object (flags bit 0) or as the named default of
// the class (entry name) in the defaults object, under the entry's key.
struct param_style_override {
    symbol *name;
    symbol *attribute;
    symbol *colorname;
    long flags;
};

namespace vorl::parameters {

// The global object's table of style overrides (key to a param_style_override block made with
// sysmem_newptr, which the table frees), or null.
_hashtab *style_overrides();
// Builds the table of colour aliases on first use (zarn_N and N, and a colour's identifier, to N).
void color_aliases();

}  // namespace vorl::parameters

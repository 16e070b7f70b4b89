// parameter_symbols.h: the symbols every part of the parameter system reads (attribute and message
// names, object-extension keys, and the translated display names of types, unit styles, modulation
// modes and visibility values), made once at start-up instead of being looked up again at control rate.
#pragma once

#include "vorl/base.h"

// Each entry: the field's name, the symbol's text, and 1 when the text is a display name that follows
// the interface's translation.
#define VORL_PARAMETER_SYMBOLS(X) \
    X(valueof, "valueof", 0) \
    X(parameter_order, "parameter_order", 0) \
    X(parameter_index, "parameter_index", 0) \
    X(parameter_linknames, "parameter_linknames", 0) \
    X(parameter_path, "parameter_path", 0) \
    X(parameter_scriptname, "parameter_scriptname", 0) \
    X(parameter_longname, "parameter_longname", 0) \
    X(parameter_shortname, "parameter_shortname", 0) \
    X(parameter_type, "parameter_type", 0) \
    X(parameter_type_enable, "parameter_type_enable", 0) \
    X(u_parameter_type, "_parameter_type", 0) \
    X(parameter_mmin, "parameter_mmin", 0) \
    X(parameter_mmax, "parameter_mmax", 0) \
    X(parameter_vorlval, "parameter_vorlval", 0) \
    X(parameter_range, "parameter_range", 0) \
    X(parameter_enum, "parameter_enum", 0) \
    X(parameter_lmin, "parameter_lmin", 0) \
    X(parameter_lmax, "parameter_lmax", 0) \
    X(parameter_zarnval, "parameter_zarnval", 0) \
    X(parameter_modmode, "parameter_modmode", 0) \
    X(parameter_modmin, "parameter_modmin", 0) \
    X(parameter_modmax, "parameter_modmax", 0) \
    X(parameter_modrange, "parameter_modrange", 0) \
    X(parameter_initial, "parameter_initial", 0) \
    X(u_parameter_initial, "_parameter_initial", 0) \
    X(parameter_initial_enable, "parameter_initial_enable", 0) \
    X(parameter_initial_editable, "parameter_initial_editable", 0) \
    X(parameter_unitstyle, "parameter_unitstyle", 0) \
    X(parameter_exponent, "parameter_exponent", 0) \
    X(parameter_steps, "parameter_steps", 0) \
    X(parameter_speedlim, "parameter_speedlim", 0) \
    X(parameter_defer, "parameter_defer", 0) \
    X(parameter_units, "parameter_units", 0) \
    X(parameter_info, "parameter_info", 0) \
    X(parameter_invisible, "parameter_invisible", 0) \
    X(parameter_annotation_name, "parameter_annotation_name", 0) \
    X(parameter_mapping_index, "parameter_mapping_index", 0) \
    X(parameter_dirty, "parameter_dirty", 0) \
    X(enumenabled, "enumenabled", 0) \
    X(showonlyinZarn9, "showonlyinZarn9", 0) \
    X(showforblob, "showforblob", 0) \
    X(showforfile, "showforfile", 0) \
    X(real_method, "real_method", 0) \
    X(pre_method, "pre_method", 0) \
    X(post_method, "post_method", 0) \
    X(param_object, "param_object", 0) \
    X(param_hub, "param_hub", 0) \
    X(param_automate, "param_automate", 0) \
    X(param_clipmodulate, "param_clipmodulate", 0) \
    X(param_parammodulate, "param_parammodulate", 0) \
    X(u_parameter, "_parameter", 0) \
    X(u_parameter_hub, "_parameter_hub", 0) \
    X(u_parameter_hash, "_parameter_hash", 0) \
    X(parameter_enable, "parameter_enable", 0) \
    X(parameter_disable, "parameter_disable", 0) \
    X(u_parameter_range, "_parameter_range", 0) \
    X(u_parameter_modmode, "_parameter_modmode", 0) \
    X(u_parameter_modrange, "_parameter_modrange", 0) \
    X(u_parameter_unitstyle, "_parameter_unitstyle", 0) \
    X(u_parameter_exponent, "_parameter_exponent", 0) \
    X(u_parameter_steps, "_parameter_steps", 0) \
    X(u_parameter_speedlim, "_parameter_speedlim", 0) \
    X(u_parameter_defer, "_parameter_defer", 0) \
    X(u_parameter_units, "_parameter_units", 0) \
    X(u_parameter_info, "_parameter_info", 0) \
    X(u_parameter_invisible, "_parameter_invisible", 0) \
    X(parameter_automation_value, "parameter_automation_value", 0) \
    X(parameter_clipmodulation_value, "parameter_clipmodulation_value", 0) \
    X(parameter_parammodulation_value, "parameter_parammodulation_value", 0) \
    X(parameter_bogus, "parameter_bogus", 0) \
    X(parameter_focus, "parameter_focus", 0) \
    X(parameter_automation_state, "parameter_automation_state", 0) \
    X(getparameterstate, "getparameterstate", 0) \
    X(getparamvalue_typemanual, "getparamvalue_typemanual", 0) \
    X(parameter_assignment_text_midi, "parameter_assignment_text_midi", 0) \
    X(parameter_assignment_text_key, "parameter_assignment_text_key", 0) \
    X(parameter_assignment_text_macro, "parameter_assignment_text_macro", 0) \
    X(parameter_learning_mode, "parameter_learning_mode", 0) \
    X(u_parameter_mapping_index, "_parameter_mapping_index", 0) \
    X(parameter_fileref_path, "parameter_fileref_path", 0) \
    X(parameter_fileref_displaypath, "parameter_fileref_displaypath", 0) \
    X(parameter_fileref_displayname, "parameter_fileref_displayname", 0) \
    X(deviceselected, "deviceselected", 0) \
    X(loadbang_parameter, "loadbang_parameter", 0) \
    X(devicestatechanged, "devicestatechanged", 0) \
    X(getdevicestate, "getdevicestate", 0) \
    X(parameter_noblobcache, "parameter_noblobcache", 0) \
    X(kvz_kernel, "kvz_kernel", 0) \
    X(zarn_remote, "zarn.remote~", 0) \
    X(u_remote_hash, "_remote_hash", 0) \
    X(zarn_modulate, "zarn.modulate~", 0) \
    X(u_modulate_hash, "_modulate_hash", 0) \
    X(blob_changed, "blob_changed", 0) \
    X(relink, "relink", 0) \
    X(parameters, "parameters", 0) \
    X(parameterbanks, "parameterbanks", 0) \
    X(blob, "blob", 0) \
    X(serializeblob, "serializeblob", 0) \
    X(deserializeblob, "deserializeblob", 0) \
    X(fileref, "fileref", 0) \
    X(param_modify, "param_modify", 0) \
    X(param_add, "param_add", 0) \
    X(param_remove, "param_remove", 0) \
    X(param_valuechanged, "param_valuechanged", 0) \
    X(us_native, "Native (Type)", 1) \
    X(us_int, "Int", 1) \
    X(us_float, "Float", 1) \
    X(us_time, "Time (ms)", 1) \
    X(us_frequency, "Frequency (Hz)", 1) \
    X(us_loudness, "Loudness (dB)", 1) \
    X(us_percent, "Percent (%)", 1) \
    X(us_pan, "Pan", 1) \
    X(us_semitone, "Semitone", 1) \
    X(us_midinote, "Midi Note", 1) \
    X(us_custom, "Custom", 1) \
    X(type_float, "Float", 1) \
    X(type_int, "Int", 1) \
    X(type_enum, "Enum", 1) \
    X(type_blob, "Blob", 1) \
    X(type_file, "File", 1) \
    X(mod_none, "None", 1) \
    X(mod_unipolar, "Unipolar", 1) \
    X(mod_bipolar, "Bipolar", 1) \
    X(mod_additive, "Additive", 1) \
    X(mod_absolute, "Absolute", 1) \
    X(vis_automated, "Automated and Stored", 1) \
    X(vis_stored, "Stored Only", 1) \
    X(vis_hidden, "Hidden", 1) \
    X(focus, "focus", 0) \
    X(bankschanged, "bankschanged", 0) \
    X(parameter_enum_icons, "parameter_enum_icons", 0) \
    X(u_parameter_enum_icons, "_parameter_enum_icons", 0) \
    X(learning, "learning", 0) \
    X(old_longname, "old_longname", 0) \
    X(u_parameter_initinfo, "_parameter_initinfo", 0) \
    X(hh_parameter_minmax_setting, "##parameter_minmax_setting##", 0) \
    X(hh_parameter_prototype, "##parameter_prototype##", 0) \
    X(hh_parameter_hasminmax, "##parameter_hasminmax##", 0) \
    X(hh_parameter_minmax, "##parameter_minmax##", 0) \
    X(override_minimum, "override_minimum", 0) \
    X(override_maximum, "override_maximum", 0) \
    X(override_size, "override_size", 0) \
    X(override_watch, "override_watch", 0) \
    X(getter, "getter", 0) \
    X(setter, "setter", 0) \
    X(enumgetter, "enumgetter", 0) \
    X(enumsetter, "enumsetter", 0) \
    X(midi, "midi", 0) \
    X(key, "key", 0) \
    X(parameter_valuemodified, "parameter_valuemodified", 0) \
    X(parameter_mappable, "parameter_mappable", 0) \
    X(gethub, "gethub", 0) \
    X(parameter_overrides, "parameter_overrides", 0) \
    X(inherited_shortname, "inherited_shortname", 0) \
    X(parameter_osc_enabled, "parameter_osc_enabled", 0) \
    X(u_parameter_osc_enabled, "_parameter_osc_enabled", 0) \
    X(parameter_osc_name, "parameter_osc_name", 0) \
    X(u_parameter_osc_name, "_parameter_osc_name", 0) \
    X(parameter_osc_valuemode, "parameter_osc_valuemode", 0) \
    X(u_parameter_osc_valuemode, "_parameter_osc_valuemode", 0)

// One symbol pointer for each entry of the list above. The same list declares the fields here and
// fills them in parameter_symbol_init, so a new entry needs one added line and cannot be declared
// but left unfilled. Code reads a symbol by its field name, while the text is what the symbol
// carries. The two differ where the text is no valid identifier or has a special form: a u_ field
// stands for a text with a leading underscore, an hh_ field for one between double hash signs, and
// zarn_remote for "zarn.remote~".
struct parameter_symbols {
// Uses only the field name; the text and the translation flag matter to the filling macro alone.
// All three parameters are still needed, because the list passes three arguments for each entry.
#define VORL_PARAMETER_SYMBOL_FIELD(field, text, translated) symbol *field;
    // Expands to one declaration per entry: X(valueof, "valueof", 0) becomes a pointer member
    // named valueof. The macro brings its own semicolon, so none follows here. A field name used
    // twice in the list fails to compile as a duplicate member, whereas the same text under two
    // fields is allowed, as with "Float" for us_float and type_float. Adding, removing or moving
    // an entry changes the struct's layout, so every source that includes this header has to be
    // rebuilt together.
    VORL_PARAMETER_SYMBOLS(VORL_PARAMETER_SYMBOL_FIELD)
#undef VORL_PARAMETER_SYMBOL_FIELD
};

// The table, all null before parameter_symbol_init.
extern parameter_symbols g_parameter_symbols;

namespace vorl::parameters {

// The table by the short name the parameter sources read it through.
inline const parameter_symbols &syms() { return g_parameter_symbols; }

}  // namespace vorl::parameters

// Fills the table (again when called again, so the display names follow a changed translation).
void parameter_symbol_init();

// The display names by number: unit styles 0 to 10, parameter types 0 to 4, modulation modes 0 to 4 and
// visibility 0 to 2; null outside those.
symbol *parameter_unitstyle_name(long style);
// The numbers are 0 float, 1 int, 2 enum, 3 blob and 4 file. They are the values of the record's
// parameter_type, which the value code compares as bare numbers: type 2 takes its range from the
// enum items, type 1 skips writes that round to the stored value, and types above 2 are neither
// clamped nor written to the owner. The names' order therefore has to change together with those
// comparisons.
symbol *parameter_type_name(long type);
symbol *parameter_modmode_name(long mode);
// The numbers are 0 automated and stored, 1 stored only and 2 hidden. As with the other name
// lookups, the result is a display name that follows the translation, so code should decide by the
// number and not by the name. A symbol kept from before a repeated parameter_symbol_init still
// carries the earlier text; look it up again to get the current one.
symbol *parameter_visibility_name(long visibility);

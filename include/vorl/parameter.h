/* parameter.h: how a box class and its objects take part in the parameter system. A class declares its
   parameter attributes (parameter_enable, parameter_mappable and the "_parameter_" twins), class-wide
   defaults and how its own range maps onto the parameter's; an object in parameter mode carries a
   parameter record, reached through its "valueof" attribute, whose properties are read and written by
   info code. Results: 0 done, -1 not possible, -2 null class, -4 out of memory.
   Implemented by the parameters layer. */
#ifndef VORL_PARAMETER_H
#define VORL_PARAMETER_H

#include "vorl/atom.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"

VORL_BEGIN_C

/* What a class passes to class_parameter_mappable, nine 8-byte fields. flags: bits 0-3 the mapping
   kind (0 float, 1 and 2 enum of two, 3 enum with the class's list, 4 int 0..127, 5 int 0..255, 6 int
   with the class's range), 0x10 the class supplies a range override, 0x1000 not mappable. */
typedef struct _parameter_mappable_info {
    int64_t flags;
    int64_t override_kind;   /* 1 minimum and maximum attributes, 2 a size attribute, 3 range functions */
    void *first_override;    /* kind 1: minimum attribute name; 2: size attribute name; 3: range getter */
    void *second_override;   /* kind 1: maximum attribute name; 2: read-only byte; 3: range setter */
    void *third_override;    /* kind 1: read-only byte; 3: name of an attribute to watch */
    method hasminmax_get;    /* (object): low byte 1 when the object's own range applies now */
    method hasminmax_set;    /* (object, byte) */
    method enum_get;         /* (object, out count, out atoms): 0 and a new array of the entries */
    method enum_set;         /* (object, count, atoms): 0 when the object took the entries */
} parameter_mappable_info;

/* Objects. init builds the object's init info before its record exists (type -1: none; flags bit 0:
   the type is fixed); free detaches the parameter and removes "valueof" (from the destructor). */
long object_parameter_init(object *x, long type);
long object_parameter_init_flags(object *x, long type, long flags);
long object_parameter_free(object *x);
/* Properties by info code (35 the hub's device state, 40 the curved value, 41 the normalised value,
   42 the linear value; the others by their attribute). Atoms by the convention of atom_alloc. */
long object_parameter_getinfo(object *x, long code, long *ac, atom **av);
long object_parameter_setinfo(object *x, long code, long ac, atom *av);
/* The record of a notification: info code, atom count, atoms (freed by the caller). */
typedef struct _parameter_notify_data {
    int32_t type;
    int64_t ac;
    atom *av;
} parameter_notify_data;
/* 1 when the notification came from the object's parameter record and was translated into data. */
long object_parameter_notify(object *x, symbol *sender_name, symbol *message, void *sender, void *data,
                             parameter_notify_data *pnd);
long object_parameter_is_initialized(object *x);
/* The saved "parameter_enable" of the box being made from its dictionary: 1 on, 0 off, -1 when the
   box is not made from a dictionary or saved none. */
long object_parameter_getenable_savestate(void);
long object_parameter_is_automated(object *x);
long object_parameter_get_order(object *x);
/* Drops the "_parameter_" twins from the box dictionary, then applies its attributes: 0. */
long object_parameter_dictionary_process(object *x, _dictionary *d);
/* 1 when the object's patcher is hosted by the partner host's device. */
long object_parameter_is_in_Zarn(object *x);
/* 1 when the object's patcher is hosted by the plug-in device object ("vorltilde_plugdevice"). */
long object_parameter_is_in_vorltilde(object *x);
/* The object's hub is asked for the focus ("wantsfocus" with its record; parameter mode must be on),
   or to show the parameter active or not ("setparamactive"): 0, or -1 without a record or hub. */
long object_parameter_wants_focus(object *x);
long object_parameter_set_active_state(object *x, char active);

/* Values of an object in parameter mode. value_set: op 0 set from the normalised value, 1 from the real
   value, 2 read both, 3 and 4 as 0 and 1 without notifying; both values in and out; -1 when the record
   is not registered or is writing into the object, and under a conversion-only context (the converted
   value is answered). value_get: source 1 the automation value, else the linear value; form 0
   normalised (unclamped), 2 clamped and curved, else linear. setvalueof sets from atoms; value_changed
   tells the parameter the object's own value changed. current_to_initial makes the current value the
   initial one; string_get gives the display text of a value (into a new 256-byte block when out is
   given, freed by the caller); stringtovalue reads a display text by the unit style. -1 when parameter
   mode is off. */
long object_parameter_value_set(object *x, long op, double *normalized, double *real, char notify);
long object_parameter_value_get(object *x, long source, long form, double *out);
long object_parameter_value_getvalueof(object *x, long *ac, atom **av);
long object_parameter_value_setvalueof(object *x, long ac, atom *av, char notify);
long object_parameter_value_setvalueof_nonotify(object *x, long ac, atom *av, char notify);
long object_parameter_value_changed(object *x, char notify);
long object_parameter_value_changed_nonotify(object *x, char notify);
long object_parameter_current_to_initial(object *x);
long object_parameter_string_get(object *x, char **out, double value);
long object_parameter_stringtovalue(object *x, double *out, const char *text);
/* 1 while an end-of-preset-restore context for the pointer (a plug device) runs on this thread. */
long object_parameter_is_in_endrestorepreset(void *pointer);

/* Classes. */
long class_parameter_init(vorlclass *c);
long class_parameter_setinfo(vorlclass *c, long code, long ac, atom *av);
long class_parameter_getinfo(vorlclass *c, long code, long *ac, atom **av);
void class_parameter_mappable(vorlclass *c, parameter_mappable_info *info);
/* (class, function, selector, flags, then optional functions and argument types ended by 0): flags
   0x8000 the function is the method itself; 4 the next argument is the class's own wrapper; 1 and 2
   the next arguments are the pre and post functions. 0, or -2 for a null class. */
long class_parameter_addmethod(vorlclass *c, method fn, const char *selector, long flags, ...);
long class_parameter_register_default_color(vorlclass *c, symbol *attribute, symbol *colour);
long object_parameter_hasminmax_true(void);
long object_parameter_hasminmax_false(void);
long object_parameter_enum_toggle_zeroone(object *x, long *ac, atom **av);
long object_parameter_enum_toggle_offon(object *x, long *ac, atom **av);
/* The wrappers class_parameter_addmethod installs. */
long parameter_default_int(object *x, long n);
long parameter_default_float(object *x, double f);
long parameter_default_anything(object *x, symbol *s, long ac, atom *av);
long parameter_default_bang(object *x);

VORL_END_C

#endif

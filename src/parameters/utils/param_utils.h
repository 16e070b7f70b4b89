// param_utils.h: small value helpers of the parameter system: MIDI note names and numbers, a typed
// number with its unit, copies of atoms that hold objects, and the linear ramps of automation and
// modulation.
#pragma once

#include "vorl/atom.h"

// A ramp: the value change per millisecond, the logical time of its last update and the time left (ms).
// Idle while the rate is 0.
struct param_rampstate {
    double rate;
    double last;
    double remaining;
};

extern "C" {
// Makes the symbols of the regular-expression class the parsers below use.
void parameter_utils_init(void);

// The note name of n (C-2 for 0, C3 for 60, G8 for 127; sharps only) into a buffer of size bytes.
void param_utils_parameter_num2note(short n, char *buffer, long size);
// The note name of n for 0..127 (of n + 12 with octave_up set); "-" below 0 and "+" from 128 on.
void param_utils_parameter_cnote2str(long n, char *buffer, long size, long octave_up);
// The note number of a name such as "C3", "c#3", "C 3" or "A#-1"; a plain number reads as itself;
// -1 when nothing reads as a note.
long param_utils_parameter_note2num(const char *text);
// Reads a number and its unit (ST, HZ, KHZ, DB, S, MS, %, L or R, any case) from text: the number into
// value, at most three unit characters into unit (4 bytes or more). An empty text changes nothing. The
// text itself is left as it is (the parse works on an upper-cased copy).
void param_utils_get_value_and_unit(const char *text, double *value, char *unit);

// Copies one atom: object atoms holding a string, an atom array or a dictionary become clones; any
// other object atom becomes the empty symbol. 0.
long param_utils_atom_fix_objects(const atom *source, atom *destination);
// The same for classes that know no object atoms: a string becomes the symbol of its text (and is freed
// when free_source is set), a dictionary a clone, any other object (atom arrays too) the empty symbol. 0.
long param_utils_atom_fix_objects_legacy(atom *source, atom *destination, long free_source);

// Starts a ramp from one value to another over duration ms (0 taken as 1) at time now.
void param_utils_set_rampstate(param_rampstate *ramp, double from, double to, double now, double duration);
// Moves value along the ramp up to now; the ramp goes idle when its time is used up. 0.
long param_utils_update_value_from_rampstate(double *value, param_rampstate *ramp, double now);
}

// send.h: the send loops behind the outlet_ wrappers. Each walks the outlet's connections newest first
// and answers 1 when it walked them, 0 when it sent nothing at all.
#pragma once

#include <atomic>
#include <cstdint>

#include "vorl/outlet.h"

void *real_outlet_bang(outlet *x);
void *real_outlet_int(outlet *x, int64_t n);
void *real_outlet_float(outlet *x, double f);
void *real_outlet_fixfix(outlet *x, int64_t a, int64_t b);
void *real_outlet_list(outlet *x, symbol *s, short ac, atom *av);
void *real_outlet_anything(outlet *x, symbol *s, short ac, atom *av);
void *real_outlet_anything_exact(outlet *x, symbol *s, short ac, atom *av);
// The loop of an array or string value sent by name: by reference to targets that take objects,
// converted to plain atoms for the others.
void *real_outlet_object(outlet *x, symbol *class_name, symbol *name);

// Set by the global object's "postobjectcasts": each conversion of an array or string value to plain
// atoms is reported.
extern std::atomic<int8_t> g_vorl_postobjectcasts;

namespace vorl::inout {
// The symbols "array" and "string".
symbol *array_symbol();
symbol *string_symbol();
// Whether x's owner passes array and string objects by reference (class flag 0x10000000).
bool passes_objects(const outlet *x);
}  // namespace vorl::inout

// Sends without tracing: never held, never shown to the debugger.
void *outlet_anything_direct(outlet *x, symbol *s, short ac, atom *av);
// Turns tracing off for the sends made while it is set; answers the former value.
char outlet_overridetracing(char value);
extern std::atomic<char> s_outlet_traceoverride;

// Calls an object's "int" method with the value truncated: a "float" method for classes that only
// take integers.
void *stdfloat(void *x, double f);

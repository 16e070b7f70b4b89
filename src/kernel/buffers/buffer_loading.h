// buffer_loading.h: what readers of stored atoms outside the kernel (the loaders of older patcher
// files) use of atom and message buffers: filling a message buffer with atoms as they are, telling
// loadable patcher text and evaluating it, evaluating a list of atoms, and reading a table of longs
// from one.
#pragma once

#include "vorl/atombuf.h"
#include "vorl/binbuf.h"

// Empties the buffer (the state of a new one).
void binbuf_clear(binbuf *x);
// Appends the atoms unchanged: grow leaves a quarter more room in the type area, onlyifneeded resizes
// the handle only when it is not already larger than needed. 0, or -1 (warned, the module's error flag
// set, buffer unchanged) when the handle cannot grow.
long binbuf_insq(binbuf *x, short argc, const atom *argv, short grow, short onlyifneeded);

// Evaluates ac atoms with argc arguments, argument 0 being a leading value no "$N" names.
void *aeval(long ac, const atom *av, long argc, const atom *argv, object *receiver);

// When the atoms begin with the symbol s, the longs after it (up to the first other atom, which is
// warned about) into a new handle of 64-bit values: 0, -1 when no handle can be had, 1 otherwise.
long atombuf_gethandle(long ac, const atom *av, char ***h, long *count, symbol *s);
// 1 when the first atom is "vorl", "new", "#N" or "table", the receivers loadable patcher text begins with.
long binbuf_chkload(binbuf *x);
// The evaluation of a loader: the result only when it is the object the old-style maker made last.
void *binbuf_loadeval(binbuf *x, short argc, atom *argv, void *receiver);

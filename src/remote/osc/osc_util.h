// osc_util.h: OSC 1.0 messages and bundles to and from atoms, for the parameters' OSC face. Messages
// are written with the tags i, f and s; the tags i, f, d, s and b are read. Every reader is bounded by
// the byte count it is given: nothing past it is read, blobs nest at most kOscMaxNesting deep and a
// message converts at most kOscMaxAtoms arguments, so that a datagram from the network can ask for
// neither more memory nor more recursion than its own size.
#pragma once

#include <cstdint>

#include "vorl/atom.h"
#include "vorl/dictionary.h"

constexpr long kOscBundleHeaderSize = 16;
constexpr int kOscMaxNesting = 8;
constexpr long kOscMaxAtoms = 1024;

// Writes "#bundle", its zero byte and the 8-byte time tag as given (zeros for null); 16.
long osc_util_writeOSCBundleHeader(char *buffer, const char *timetag);
// The big-endian 32-bit integer at the address.
int32_t osc_util_readInt32(const char *at);

// Writes one bundle element (its size, then the message of the address and the atoms) at *offset into
// the block *buffer of *size bytes, which is grown by doubling, zero-filled; *offset ends just past the
// element. Longs go as i (their low 32 bits), floats as f, symbols as s, objects as their JSON text;
// other atoms are skipped. 0, or -4 when memory ran out (the block and size then those of the last
// growth).
long osc_util_VorlAtomsToOSCMessage(const char *address, long count, const atom *atoms, long *offset, long *size,
                                    char **buffer);

// The arguments of the message of `size` bytes as a new block of atoms (free it with sysmem_freeptr;
// its "string" and dictionary objects are the caller's) and their number: s gives a "string" object, b
// a dictionary (a blob holding a bundle read as one, else read as one message keyed by its address).
// 0, or -1 for a tag not read, a message that ends early or one too deeply nested or too long; the
// atoms converted until then are kept and counted.
long osc_util_OSCMessagePayloadToVorlAtoms(long size, const char *message, long *count, atom **atoms);
// As the payload conversion, with the message's address interned as the selector (the empty symbol
// without message).
long osc_util_OSCMessageToVorlAtoms(long size, const char *message, symbol **selector, long *count, atom **atoms);
// Each element of the bundle of `size` bytes becomes an entry of the dictionary: its address, then one
// atom or a list. 0 (with no entries for 16 bytes or less); -1 when the size is not a multiple of 4 or
// the bytes do not begin with "#bundle".
long osc_util_OSCBundleToDictionary(long size, const char *bytes, _dictionary *dictionary);

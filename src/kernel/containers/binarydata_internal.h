// binarydata_internal.h: the set-up of the table from character to six-bit value that decoding byte
// data from text reads.
#pragma once

// Builds the table once; later calls do nothing.
void atomarray_initdecodingtable();

// oldfiles.h: the files layer's side of the older patcher files: the readers, loaders and writers by
// file name and folder, and the steps of the compiled form that open, check and close its files. A
// compiled read or write runs one at a time on a thread (in practice the main thread).
#pragma once

#include <span>

#include "vorl/binbuf.h"
#include "vorl/sysfile.h"

// binbuf_write under its other name; the form is chosen by the compiled flag.
long binbuf_writefiletype(binbuf *x, const char *name, short path, long compiled);
// Reads the compiled file and evaluates it at once with the arguments and no receiver: the result of
// the evaluation, or null.
void *bf_fastload(const char *name, short path, long compiled, long argc, atom *argv);

// Opens the file and reads its first four bytes: *newformat is 1 unless the fourth byte is 1 (the
// oldest form, which is not read). 0, or 1 after "%s: error %d opening file".
long bf_newformat(const char *name, short path, short *newformat);
// The same, keeping the file open: the file, rewound to its start; null after "%s: error %d opening
// file" or "%s: error %d reading file".
sysfile_handle bf_chktype(const char *name, short path, short *newformat);
// Reads the rest of the file into memory, checks its version and, with the compiled flag, starts a
// compiled read of its records (without it, bf_getatom finds no read). 0; 1 when the version is not 2
// or 3; or the file layer's code when the file cannot be read. The file may be closed once it is read.
long bf_openfromtoolfile(sysfile_handle file, long compiled);
// Refuses a file in the oldest form after reading it whole: "%s: can't read old format files" (or
// "%s: error reading file", "%s: can't load, out of memory"), and 1. The buffer is left alone.
long binbuf_oldread(binbuf *x, sysfile_handle file, const char *name);

// Starts a compiled write of the file (the compiled flag set, else "bf_opentowrite" as a bug and 1):
// creates it under a temporary name in the same folder with the type "vrlb", writes the version word
// and opens the codec's write. 0, or 1 after "%s: error %d creating file".
long bf_opentowrite(const char *name, short path, long compiled);
// Ends the write in progress with the caller's error (0 when all went well): writes out the records
// the codec holds, closes the file, frees the symbol table and, without an error, puts the file written
// under the temporary name in the target's place; the temporary file is deleted when there is an error
// or the replacement fails. The final code (the caller's error when it gave one).
long bs_quit(long err);

namespace vorl::oldfiles {

// The file layer's code at the end of a file: what a record cut off by the end of its file reports.
constexpr long end_of_file = -39;

// The text file's whole contents in a new handle, its encoding judged and made UTF-8: 0, or the file
// layer's code (the handle then null).
vorl_err read_whole(const char *name, short path, char ***h);

// Starts a compiled read of a whole compiled file's bytes after their version word: 0, or 1 when the
// version is not 2 or 3. The bytes must outlive the read.
long open_read(std::span<const unsigned char> bytes);
// Ends the compiled read in progress, freeing what bf_openfromtoolfile read; a read stopped by a record
// that the end of its bytes cut off is reported as "%s: error %d reading file" with the name.
void close_read(const char *name);

}  // namespace vorl::oldfiles

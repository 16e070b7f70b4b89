// obfile.h: the record of the file object and what its two halves share: opening and closing
// (obfile.cpp, with the attributes) and the reading and writing messages (obfile_io.cpp).
#pragma once

#include "vorl/fileformat.h"
#include "vorl/obfile.h"
#include "vorl/sysfile.h"

struct obfile {
    object ob;
    symbol *filename;
    short path;           // the folder of the open (or last opened) file; 0 before
    filetypelist types;   // the types the file is looked for with
    symbol *filetype;     // a suffix, or a four-character code as text
    symbol *byteorder;    // "native", "big" or "little"
    symbol *linebreak;    // "native", "dos", "mac" or "unix"
    symbol *access;       // "read", "write" or "readwrite"
    long isopen;
    sysfile_handle file;
    void *obex;
};

namespace vorl::obfile {

// The symbols made at class registration.
struct Symbols {
    symbol *native, *big, *little, *mac, *dos, *unix_, *read, *write, *readwrite;
    symbol *bytes[256];  // one-character symbols per byte value; byte 0 the empty symbol
};
const Symbols &syms();

// Adds the reading and writing messages to the class.
void add_io_messages(vorlclass *c);

}  // namespace vorl::obfile

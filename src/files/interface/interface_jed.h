// interface_jed.h: what the loader asks of the text editor, which the layers above it show: a file that
// is no patcher opened as text, and the contents of a compiled file that holds no patcher shown as
// text. With nothing above the file layer nothing is shown.
#pragma once

#include "vorl/base.h"

typedef struct binbuf binbuf;

class interface_jed {
public:
    virtual ~interface_jed() = default;
    virtual void openfile(const char *name, short path);
    virtual void open_binbuf(binbuf *contents, const char *name);
};

// Installs the table; null puts the file layer's own answers back.
void set_jed_interface(interface_jed *table);

void interface_jed_openfile(const char *name, short path);
void interface_jed_binbuf(binbuf *contents, const char *name);

// op_class.h: what the operation classes of the value families ("array.", "string.") share: their
// class made with "bang" and "assist" and set up by the family's support, their help texts, and the
// name a box of an aliased class answers to "helpname".
#pragma once

#include <initializer_list>

#include "vorl/class.h"

namespace vorl::valueobj {

struct OpClass {
    const char *name;
    method maker;
    method freer;
    long size;
    long incount;
    long outcount;
    method bang;
    method assist;
    short argtype;   // the constructor's argument tags, 0 for none
    short argtype2;  // 0 for none
};

// A family's class setup: (class, value inlets, value outlets, flags).
using SetupClass = void (*)(vorlclass *, long, long, long);

// Makes and registers the class in "box", set up by the family with the flags, with "bang" and
// "assist" and the methods that more adds before registration.
vorlclass *op_class(const OpClass &desc, SetupClass setup, long flags, void (*more)(vorlclass *) = nullptr);

// Adds the char attribute at the offset of the object, shown as an on/off switch with the label.
void add_switch(vorlclass *c, const char *name, long offset, const char *initial, const char *label);

// Writes the help text of inlet (kind 1) or outlet index from the lists into text.
void assist_from(long kind, long index, std::initializer_list<const char *> inlets,
                 std::initializer_list<const char *> outlets, char *text);
// Writes the name into the help-name buffer.
void write_helpname(symbol *name, char *buffer);

}  // namespace vorl::valueobj

/* oldstyle.h: the older way of defining classes and making objects, kept for older externals. Classes
   are filled into the installer record the loader opens for them (setup or c_new, then addmess and
   its fixed forms) and finished by the loader into a class handle: a variable that then holds the
   class's method list. Their objects get typed inlets with intin and floatin and outlets with bangout,
   floatout and listout.
   Implemented by the kernel layer. */
#ifndef VORL_OLDSTYLE_H
#define VORL_OLDSTYLE_H

#include "vorl/class.h"
#include "vorl/inlet.h"
#include "vorl/outlet.h"

VORL_BEGIN_C

/* Filling the class being installed. Type codes follow and end with 0. */
void setup(messlist **handle, method new_fn, method free_fn, short size, method menu_fn, short type, ...);
void c_new(symbol *name, method free_fn, long size, long small_header, long no_inlet);
symbol *class_setname(const char *class_name, const char *file_name);
void addmess(method fn, const char *selector, short type, ...);
void c_addmess(method fn, symbol *selector, short type, ...);
void addbang(method fn);
void addint(method fn);
void addfloat(method fn);
/* "in1" to "in9" with one long, "ft1" to "ft9" with one float; n outside 1 to 9 is reported and 1 used. */
void addinx(method fn, short n);
void addftx(method fn, short n);

/* Classes and objects by handle. */
void class_noinlet(messlist **handle);
void class_setnoinlet(vorlclass *c);
/* A new instance of the list's class; with null, of a new empty class installed first. */
void *newobject(messlist *list);
void *c_newobject(messlist *list);
/* A new instance of the handle's class, installed with fill first when the handle is empty. */
void *box_obj_new(messlist **handle, method fill);
/* The object the constructor of that class name makes, or null. */
void *newinstance(symbol *class_name, short ac, atom *av);

/* Inlets and outlets. */
inlet *inlet_new(void *x, const char *message);
inlet *inlet4(void *owner, void *target, const char *selector, const char *method_name);
/* Inlets that turn "int" into "in1" ... "in9" and "float" into "ft1" ... "ft9"; null for n outside 1 to 9. */
inlet *intin(void *x, short n);
inlet *floatin(void *x, short n);
outlet *bangout(void *x);
outlet *floatout(void *x);
outlet *listout(void *x);
/* Sends the atoms in the fitting form: one atom as a message, number, or (with objects set) a named
   object; a list led by a number as a list; one led by a symbol as a message. */
void *outlet_atoms_ext(void *o, short ac, atom *av, char objects);
void *outlet_atoms(void *o, short ac, atom *av);

VORL_END_C

#endif

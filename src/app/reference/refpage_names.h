// refpage_names.h: the names under which an object's documentation is filed (its reference page's file
// name and its help file's name, the reference page of an object name) and the opener of a reference page by that name. No reference pages
// are installed with this application: the opener opens nothing and answers -1.
#pragma once

#include "vorl/object.h"

extern "C" {

// The object's reference page file name, looked up in the class namespace of the patcher holding it
// ("box" when it has none), into a buffer of 1024 bytes that the caller emptied.
void object_getrefpagefilename(object *x, char *name);
// The same in a given namespace: what the object's "refpagename" method writes, else what its box's
// "instancehelpname" writes for a reference file; with neither the buffer stays as the caller gave it.
void object_getrefpagefilename_ext(object *x, symbol *name_space, char *name);
// The object's help file name: the buffer is left unchanged; and its help tab: the empty symbol.
void object_gethelpfilename(object *x, char *name);
symbol *object_gethelpfiletab(object *x);
// The name of the reference page of an object name: what the name tables record as its help name, with
// the multichannel and object-given forms; the object (or null) may name its own page.
symbol *object_refpage_objname2objname(symbol *name);
symbol *object_refpage_objname2objname_impl(symbol *name, object *x);
// Whether the multichannel wrapper "duv.wrapper~" is among the files recorded under the help name.
long object_refpage_helpname_knows_duvwrapper(symbol *helpname);
// Opens the reference page of that name: nothing opens here, and the answer is -1.
long openrefpage(const char *name);

}  // extern "C"

// help_openers.h: opening the help patcher of an object or class and the reference page of a class.
// No help patchers or reference pages are installed with this application: help reports that none was
// found, and a reference page opens only for a class of the "nolt" family, which answers 0 (no page is
// shown for it either).
#pragma once

#include "views/reference/objectinfo.h"
#include "vorl/object.h"

extern "C" {

// The help of the object by the help name (null or empty: its help file's name). An object of a class
// without a usable name (none, or the placeholder's "jbogus") is reported "no help file for %s".
void object_openhelp(object *x, const char *helpname);
// The help of a class by name: nothing in the "nolt" namespace, else "no help file found for %s" with
// the name the name table records for it (else its class file's name, else the class name). -1.
long classname_openhelp_ex(symbol *name_space, const char *classname);
long classname_openhelp(const char *classname);
// The reference page of a class: 0 outside the "box" namespace for a name of the "nolt" family, -1
// otherwise; nothing is opened.
long classname_openrefpage_ex(symbol *name_space, const char *classname);
long classname_openrefpage(const char *classname);
// Opens the documentation browser on a search for the text (URL-encoded).
void classname_openquery(const char *text);
// The global object's "openrefbar": opens the reference sidebar of the front patcher window.
void openrefbar(const char *text);

}  // extern "C"

// vorlpatcher_interface.h: what the loader and the layers below the views ask of the application: the
// packages the package server knows, by package name, each with its "filelist" and its "externals",
// to name the package that holds an external nobody has, and the object under the mouse pointer. With
// nothing above the file layer no package is known and no object is under the pointer.
#pragma once

#include "vorl/object.h"

typedef struct _dictionary _dictionary;

class vorlpatcher_interface {
public:
    virtual ~vorlpatcher_interface() = default;
    // The packages' dictionary, which the packages keep; null when none is known.
    virtual _dictionary *packages_getserverpackages();
    // The box under the pointer, else the patcher of the canvas under it; null when there is neither.
    virtual object *jmouse_getobject();
};

// Installs the table; null puts the file layer's own answers back.
void vorlpatcher_set_interface(vorlpatcher_interface *table);

_dictionary *vorlpatcher_packages_getserverpackages();
object *vorlpatcher_jmouse_getobject();

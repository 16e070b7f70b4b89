// vorlpatcher_interface.h: what the loader asks of the packages, which the layers above it keep: the
// packages the package server knows, by package name, each with its "filelist" and its "externals",
// to name the package that holds an external nobody has. With nothing above the file layer no package
// is known.
#pragma once

typedef struct _dictionary _dictionary;

class vorlpatcher_interface {
public:
    virtual ~vorlpatcher_interface() = default;
    // The packages' dictionary, which the packages keep; null when none is known.
    virtual _dictionary *packages_getserverpackages();
};

// Installs the table; null puts the file layer's own answers back.
void vorlpatcher_set_interface(vorlpatcher_interface *table);

_dictionary *vorlpatcher_packages_getserverpackages();

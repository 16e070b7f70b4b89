// categoryowner_modules.h: the browser categories of modules, the clippings and snippets that packages
// ship to be dropped into patchers: one category of every package's modules with a tree of packages and
// their module folders ("browser_module"), and one category per package that has modules, opened by a
// command of the package's name, with a button on the patchers' left toolbar. What both make of a
// module's row (its display name without the package's module prefix, its metadata, its details and
// picture) is shared here. Main thread only.
#pragma once

#include <string>

#include "vorl/jgraphics.h"
#include "vorl/object.h"

typedef struct _dictionary _dictionary;

// The classes and their creators; once each.
void modules_categoryowner_initclass();
void singlemod_categoryowner_initclass();
// Once the packages are known: a category, a patcher view command and a left-toolbar button for every
// package (but the hosted edition's) whose folder holds "clippings" or "snippets". A second pass adds
// nothing new.
void singlemod_categoryowner_startup();
// The command and button of the package: the icon file (with none, "<name with blanks as
// underscores>_toolbar.svg") looked up on the search path as a single name; the command is made with an
// empty icon when it is not found.
void singlemod_categoryowner_maketoolbaritem(symbol *package, symbol *icon);

namespace vorl::views {

// The surface of "icon.png" in the package's folder, a new one; null when there is none.
t_jsurface *module_packageicon(symbol *package);
// The name of the module folder that holds a path: the part after its last "/"; empty without one.
std::string module_folderof(const char *path);
// A module row (fields _filename, _kind, _path, _desc, _package) as shown: its display name (the file
// name after the package's module prefix, cut at its last dot; a static buffer), its kind and a new
// metadata dictionary ("path", "description", "package" when asked, and "name" when a prefix was taken).
void module_filter(symbol *package, bool withpackage, long count, char **fields, const char **displayname,
                   _dictionary **metadata, symbol **kind);
// The details text of a module result: its metadata's "name", else its file name (without its patcher
// suffix when asked), and its metadata's "description"; the shared details buffer.
const char *module_details(_dictionary *result, bool withoutsuffix);
// Whether the recent drags hold the file name.
bool module_isrecent(_dictionary *recentdrags, const char *filename);
// The picture of a snippet result (its metadata's "path" and its file name), a new surface; null.
t_jsurface *module_snippetimage(_dictionary *result);
// The name a dragged row makes: "<metadata path>/<file name>" of the browser's result, else the default.
void module_getname(object *browser, long row, symbol *otherwise, symbol **name);
// The result's metadata, or null.
_dictionary *module_metadata(_dictionary *result);

}  // namespace vorl::views

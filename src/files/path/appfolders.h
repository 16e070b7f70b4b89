// appfolders.h: where the application is: its name and its file, found once at start-up.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "vorl/path.h"

struct pathobject;

// Names longer than this are cut.
inline constexpr int VORL_APPNAME_SIZE = 512;

// The executable's name (the log file and the user folders are named after it).
extern char g_vorl_appname[VORL_APPNAME_SIZE];
// The application's file name.
extern char g_vorl_appfilename[VORL_APPNAME_SIZE];
// The full path of the application's file.
extern char g_vorl_appfileref[VORL_APPNAME_SIZE * 8];

// Fills g_vorl_appname and g_vorl_appfilename: the executable's file name, else the process name,
// else "Vorl" with a warning in the log.
void path_initappname();
// Fills g_vorl_appfileref with the path of the running executable.
void path_getappfileref();

// The application folder's path identifier (the folder holding the application's file).
extern short g_vorl_path;

// Reads the boot volume's name (cut before its first '/', ':' or backslash).
void path_getboot();
// The boot volume's name as path_getboot read it ("Root" before).
const char *path_bootvolume();
// Registers the folder that holds the application file as g_vorl_path.
void path_getapppath_init();
// The application's resources folder: the bundle's "Contents/Resources" when the application has that
// layout, else the folder holding the application's file; 0 before that folder is known.
short path_resourcespath();
// Finds the support folder ("resources" beside the application file, else the application folder) and
// adds the resource folders (path_buildresources).
void path_getplugpaths();
// Puts the support folder at the head of the search list (marked recursive, its subfolders not walked),
// then those of its subfolders that the packages name, with their subfolders; nothing without a support
// folder.
void path_buildresources();
// The user folder's base name, "Vorl 9", and the previous version's, "Vorl 8".
const char *path_uservorlfolderbasename();
const char *path_uservorlfolderbasename_previousversion();
// The name of the user's folders: the base name in the editor, hosted and server targets, else the
// application's file name without its ".app" suffix.
std::string path_uservorlfoldername();
// The native names of the user folder in Documents and of this version's folder in the application's
// support folder, whether or not they exist.
std::string path_uservorlfolder_native();
std::string path_appsupport_vorlfolder_native();
// The subfolder with the user folder name inside the folder; made when missing unless nocreate is set,
// in the editor, hosted and server targets. 0 when there is none.
short path_dovorlfolder(short folder, long nocreate);
// A folder of the user folder in Documents found whatever the case of its name ("collections",
// "snippets"); made as made_as when asked to and missing. 0 when there is none.
short path_usersubfolder(const char *name, const char *made_as, bool make);
// The editor's previous-version folder "Vorl 8" in Documents, or 0.
short path_uservorlfolder_previousversion();
// The body of the thread that copies the previous version's packages into the new user folder; it
// lets the file database and the packages start when it ends.
void path_copyuserfolder_frompreviousversion();
// The maker's folder among the user's application-support folders ($XDG_DATA_HOME/Vorl), made when
// missing; 0 when it cannot be.
short path_makerfolder();
// This version's folder in the application's support folder (made when missing) and its "Examples".
short path_appsupport_vorlfolder();
short path_examplesfolder();
// Copies the shipped examples into the support folder's "Examples" unless the copy is up to date, and
// adds the new copy to the search path (editor targets).
void path_copyexamples();

// The hosted edition's application file name, as its search found it.
extern char g_kvz_appfilename[VORL_APPNAME_SIZE];
// 1 when the path (any form) names this application: an executable file, or an ".app" folder, whose name
// (without ".app") is the product's, letter case aside. Linux has no bundle identifiers to compare.
long path_kvz_appl_isvorl(const char *path);
// The hosted edition's application folder (the development target: the executable's own folder); fills
// g_kvz_appfilename. An empty object when the search fails.
void path_kvz_apppath(pathobject *out);
// The plug-in support folder, named by the first line of "/Q38PlugInLibraryLocation.txt", else the
// default beside this system's application-support folder: 0, or -1 when there is no such folder.
vorl_err path_getpluginlibpath(short *out);
// A runtime application's folders: its own folder on the search list (not recursive for a standalone),
// and for a standalone its support folder, recursive, on the search and support lists.
void path_getapppaths();

namespace vorl::files {

// The runtime application's folders of path_getapppaths, for a standalone or not (which
// path_getapppaths asks of the collectives once per run).
void add_application_folders(bool standalone);

// Whether the folder holds an entry of that type (FILETYPE_FOLDER: a subfolder).
bool folder_holds_type(short folder, uint32_t type);
// The identifier of the named subfolder (not a package) of the folder; 0 when there is none.
short subfolder(short folder, const char *name);
// Descends from the folder through the subfolders of the names in turn: the last folder reached, with
// whether every name was found.
short descend_from_application(short start, std::initializer_list<const char *> names, bool *complete);

// Where the hosted edition's search found the application: its folder (native) and its file name; both
// empty when not found.
struct FoundApplication {
    std::string folder;
    std::string name;
};
// The search from the running code's file or bundle upward.
FoundApplication find_hosted_application(const std::string &code);
// path_getpluginlibpath with the location file given.
vorl_err pluginlibpath_from(const std::string &location_file, short *out);

}  // namespace vorl::files

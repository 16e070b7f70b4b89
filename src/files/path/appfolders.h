// appfolders.h: where the application is: its name and its file, found once at start-up.
#pragma once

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

// startup_folders.h: the folders run at start-up ("init", "extensions", "vorl-startup"): every patcher,
// text file and external in them is loaded in name order, so that what they define exists from the
// first moment. The application's own folder of a name is run with its subfolders (a subfolder named
// exactly "disabled" left out), each file timed in the log; the packages' folders of that name are run
// without subfolders, each while its package is the object box's sticky package. Main thread only.
#pragma once

// The symbol to which the object box's text substitution binds its sticky-package setter, a function
// void (*)(long count, atom *argv) taking one atom with the package's name (the empty symbol: none).
inline constexpr const char *startup_stickypackage_hook = "##substitute_setstickypackage##";

// Runs the application's own folder of that name (found as path_sysnameinpath finds it); nothing when
// there is none.
void startup_load(const char *name);
// Runs the folders of that name in the enabled packages, in package order.
void startup_load_from_packages(const char *name);
// Runs one folder and its subfolders, depth first in name order.
void startup_doload(short path);

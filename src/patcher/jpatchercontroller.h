// jpatchercontroller.h: the patcher controller, made by every patcher and freed with it. Until the
// editing layer's controller (undo, transactions, crash-recovery log) is built, this stand-in holds only
// what the controller is made with, under the real class name, so the real one replaces it unchanged.
#pragma once

#include <cstdint>

#include "vorl/object.h"

struct _jpatchercontroller {
    object ob;
    object *patcher;
    int16_t logfile_path;    // the crash-recovery log file's path id; 0 while there is none
    char logfile_name[512];  // its file name; empty while there is none
    object *currentview;
};

// Registers the class "jpatchercontroller" in "nobox", once.
void jpatchercontroller_initclass();

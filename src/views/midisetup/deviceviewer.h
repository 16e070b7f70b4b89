// deviceviewer.h: the MIDI Setup window's table: the box "deviceviewer", a section of rows for the
// input ports and one for the output ports, each row a "devdisplay" that names its port. The rows follow
// the manager: made again when its drivers change their ports, redrawn on updates, removed on deletions.
#pragma once

#include <vector>

#include "vorl/dataview.h"
#include "vorl/jpatcher_api.h"
#include "vorl/midipacket.h"

struct t_deviceviewer;

// A row: the port it shows, in the viewer's table.
struct t_devdisplay {
    object ob;
    midiportinfo *port;
    t_deviceviewer *viewer;
    char isinput;  // 1 for an input port
    char styled;   // the driver set bit 2 of the first byte of the port's flags
};

struct t_deviceviewer {
    t_jbox box;
    t_jdataview *dv;  // the table, owned
    t_jdv_section *insection;
    t_jdv_section *outsection;
    std::vector<t_devdisplay *> *inrows;  // owned with their row objects
    std::vector<t_devdisplay *> *outrows;
    double rowheight;
    void *manager;
    void *inports;  // the manager's port lists, as last obtained
    void *outports;
};

// Registers "deviceviewer" in "box" and "devdisplay" in "nobox", once.
void deviceviewer_initclass();

namespace vorl::views::midisetup {

// The last viewer made, null when it was freed.
t_deviceviewer *last_viewer();
// Empties both sections, freeing their rows; adds a row for each port of the manager not marked
// deleted (to empty sections: the table must not hold rows already).
void deviceviewer_clear(t_deviceviewer *x);
void deviceviewer_fill(t_deviceviewer *x);
// The row of the port in the viewer, null when it has none.
t_devdisplay *deviceviewer_row_of(t_deviceviewer *x, const midiportinfo *port);
// Unregisters and frees a row taken out of its viewer's table and list.
void devdisplay_release(t_devdisplay *row);
// Adds the cell, menu, editing and update messages to the class.
void deviceviewer_addcellmethods(vorlclass *c);

}  // namespace vorl::views::midisetup

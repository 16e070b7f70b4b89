// chooser.h: the box "chooser": a one-column list of text items that messages or the user select, whose
// selection goes out as the item and as its index. Items come from messages, the "items" attribute, a
// named dictionary, a walk of a folder or the file database (a file kind or a collection); items that
// name audio or movie files play as previews through a player patched to the fifth outlet, and items
// that name files can be dragged out.
//
// Threads: messages may arrive on the main thread or the scheduler's thread. The item list, the current
// index and the selection the box last set are kept under the item lock; the table widget is touched
// on the main thread only: changes of the items and selections made on another thread reach it through
// the main queue.
//
// The listener (the "listener" attribute) is called directly through its method table, only for the
// messages it has:
//   "chooser_cellenter", "chooser_cellexit", "chooser_cellmoved" (chooser, long row, double x, double y)
//   "chooser_cellclick", "chooser_celldoubleclick" (chooser, long row, double x, double y, t_rect *cell)
//   "chooser_cellpaint" (chooser, long row, t_jgraphics *g, double *textoffset, double width, double height)
//   "chooser_cellreturn" (long row), sent as a message
// where row is the widget's row id: the item's index + 1.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "vorl/clock.h"
#include "vorl/dataview.h"
#include "vorl/fileformat.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/outlet.h"
#include "vorl/qelem.h"

namespace vorl::views::chooser {

// One item: its text, the folder it was found in (0 for none) and whether it is drawn disabled.
struct Item {
    std::string text;
    short path = 0;
    bool disabled = false;
};

// What the item lock guards, and the counters the main thread's view update reads.
struct Items {
    std::mutex lock;
    std::vector<Item> list;
    int64_t current = 0;          // the last selected or set index
    std::vector<long> selection;  // the indices the box last selected, for output off the main thread
    std::vector<object *> drags;  // the drag objects made for rows, freed with the box (main thread)
    std::atomic<bool> updatepending{false};  // the rows' rebuild is queued and has not begun
    std::atomic<long> viewupdates{0};
    std::atomic<long> generation{0};  // populations started: a background walk of an older one is dropped
};

}  // namespace vorl::views::chooser

struct t_chooser {
    t_jbox box;
    vorl::views::chooser::Items *items;
    outlet *outlets[6];  // from the left
    t_jdataview *dataview;
    qelem *updateqelem;   // rebuilds the widget's rows from the items
    qelem *previewqelem;  // asks a movie player for its state
    vorlclock *previewclock;
    // attributes
    t_jrgba bgcolor, stripecolor, textcolor, selectioncolor;
    char useselectioncolor;
    long margin;
    long headerheight;
    symbol *headerlabel;
    char preview;
    char enabledrag;
    char selectedclick;
    char multiselect;
    char keynavigate;
    char autopopulate;
    long prefix_mode;
    symbol *prefix;
    symbol *collection;
    symbol *filekind;
    long depth;
    char showdotfiles;
    char factorycontent;
    symbol *filtertext;
    object *listener;
    filetypelist *types;
    short prefixpath;  // the folder the prefix resolves to, 0 for none
    // view state
    char reportguard;  // set while the box selects rows itself
    char fontdirty;
    char focus;
    char constructing;
    long computedmargin;
    double lastcellheight;
    double lastreporttime;
    // preview state
    object *player;
    char playerkind;  // 1 movie players polled, 2 other movie players, 3 audio players
    symbol *loadmessage;
    char playstate;
    double progress;
    int64_t activeindex;
};

namespace vorl::views::chooser {

// The item's folder: its own, else the box's prefix folder.
short item_folder(t_chooser *x, const Item &item);
// Under the item lock: the index of an item, or null.
Item *item_at(t_chooser *x, int64_t index);
long item_count(t_chooser *x);
// Asks the main thread to rebuild the widget's rows (once however often it is asked before it runs).
void schedule_update(t_chooser *x);
// The computed margin: the margin, or 0.8 times the text height when the margin is 0.
long computed_margin(long margin, double textheight);
// The text height of the box's font, as the drawing interface measures it.
double font_text_height(t_chooser *x);
// Row height and computed margin from the box's font.
void apply_font(t_chooser *x);

// Selection and output (chooser_select.cpp).
long doset(t_chooser *x, long argc, const atom *argv);
void out(t_chooser *x, int64_t index, bool doubleclick);
void select_methods(vorlclass *c);

// Items (chooser_items.cpp).
void item_methods(vorlclass *c);

// Population (chooser_populate.cpp).
long dopopulate(t_chooser *x, bool report);
// Waits for a folder walk still running for the box.
void populate_free(t_chooser *x);

// The widget (chooser_view.cpp).
void initdataview(t_chooser *x);
void view_methods(vorlclass *c);
void doupdateviews(t_chooser *x);
void drag_initclass();
void drag_free(t_chooser *x);

// Previews (chooser_preview.cpp).
void preview_methods(vorlclass *c);
void preview_setup(t_chooser *x);
void preview_free(t_chooser *x);
void preview_click(t_chooser *x, int64_t index, double px, double py, bool *handled);
void preview_draw(t_chooser *x, t_jgraphics *g, t_jrgba colour, bool active, double h);
void preview_unlink(t_chooser *x);
void preview_notify(t_chooser *x, symbol *message, object *sender);

}  // namespace vorl::views::chooser

// Registers "chooser" in "box" and its drag class in "nobox"; once.
void chooser_initclass();

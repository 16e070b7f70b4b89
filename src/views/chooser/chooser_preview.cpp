// chooser_preview.cpp: previews of the chooser's items through a player patched to its fifth outlet:
// linking the player when the cord is made (the player answers "__controller__" with "link") and
// unlinking it when the cord goes or the player is freed, starting, pausing and stopping the preview
// from a click on a row's circle or the messages "play" and "stop", following the player's state and
// progress, and drawing the circle.
#include <cmath>
#include <string>
#include <string_view>

#include "kernel/base/method_cast.h"
#include "views/chooser/chooser.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace vorl::views::chooser {

namespace {

using vorl::as_method;

// Milliseconds between two polls: 1000 / 30 gives about 33.3 while a preview plays. The 200 below
// is used when chooser_preview_tick finds playstate 0.
constexpr double kPlayingPoll = 1000.0 / 30.0;
constexpr double kIdlePoll = 200.0;

// The kind of a player by its class: 1 movie players that are polled, 2 other movie players, 3 audio
// players; 0 for a class that is no player.
char player_kind(object *player)
{
    // A null player takes the empty name, which matches none of the classes below and so ends as
    // 0.
    const std::string_view name = player ? object_classname(player)->name : "";
    if (name == "plq.movie" || name == "plq.movie~")
        return 1;
    if (name == "movie" || name == "imovie")
        return 2;
    if (name == "sfplay~")
        return 3;
    return 0;
}

void redraw(t_chooser *x)
{
    if (x->dataview)
        jdataview_redrawcolumn(x->dataview, gensym("list"));
}

void send(object *player, const char *message, long ac = 0, atom *av = nullptr)
{
    object_method_typed(player, gensym(message), ac, av, nullptr);
}

// Takes over what the player says of itself, from a poll or from its "update" notification. While
// the state stays the same, just a change of progress redraws, so repeated equal reports cost no
// painting.
void apply_playstate(t_chooser *x, long state, double progress)
{
    if (state == x->playstate) {
        if (progress != x->progress) {
            x->progress = progress;
            redraw(x);
        }
        return;
    }
    x->playstate = state ? 1 : 0;
    // Kind 1 is the polled kind: its clock starts when playing begins and stops when playing ends.
    // For the other kinds no clock is started here.
    if (x->playerkind == 1) {
        if (x->playstate)
            clock_fdelay(x->previewclock, kPlayingPoll);
        else
            clock_unset(x->previewclock);
    }
    if (!x->playstate)
        qelem_unset(x->previewqelem);
    if (progress != x->progress)
        x->progress = progress;
    redraw(x);
}

// The player writes its state and progress through the two pointers. Both are zeroed first, so the
// caller has defined values even when false comes back for a missing player or a missing
// "getplaystate" method.
bool ask_playstate(t_chooser *x, long *state, double *progress)
{
    *state = 0;
    *progress = 0;
    if (!x->player || !zgetfn(x->player, gensym("getplaystate")))
        return false;
    object_method(x->player, gensym("getplaystate"), state, progress);
    return true;
}

// Starting and stopping both end in the same "toggleplay", so the caller must know the present
// state before choosing. A start also records the row and loads its text before the toggle.
void doplay(t_chooser *x, int64_t index, bool start)
{
    if (!x->player)
        return;
    if (start)
        x->activeindex = index;
    x->playstate = start ? 1 : 0;
    std::string text;
    {
        // The text is copied and the lock given up before the player is called, so a player that
        // answers into the box does not meet a mutex this thread still holds.
        std::lock_guard<std::mutex> hold(x->items->lock);
        const Item *item = item_at(x, index);
        // For an index outside the list, such as 5 in a list of five, no row stays active and the
        // player is sent nothing.
        if (!item) {
            x->activeindex = -1;
            x->playstate = 0;
            return;
        }
        text = item->text;
    }
    if (start) {
        x->progress = 0;
        atom name;
        atom_setsym(&name, gensym(text.c_str()));
        send(x->player, x->loadmessage->name, 1, &name);
        atom off;
        atom_setlong(&off, 0);
        send(x->player, "loop", 1, &off);
    }
    send(x->player, "toggleplay");
    redraw(x);
}

void chooser_preview_tick(t_chooser *x)
{
    // The clock merely queues the poll and sets itself again; asking the player and redrawing are
    // left to the queue element.
    qelem_set(x->previewqelem);
    clock_fdelay(x->previewclock, x->playstate ? kPlayingPoll : kIdlePoll);
}

void chooser_preview_poll(t_chooser *x)
{
    long state = 0;
    double progress = 0;
    if (!ask_playstate(x, &state, &progress))
        return;
    apply_playstate(x, state, progress);
    // A playing player whose "automatic" attribute is 0 gets one bang with each poll.
    if (state && x->player && object_attr_getlong(x->player, gensym("automatic")) == 0)
        send(x->player, "bang");
}

void chooser_patchlineupdate(t_chooser *x, object *, long kind, object *src, long outletnum, object *dst, long)
{
    // Outlets count from 0, so the fifth is number 4.
    if (src != &x->box.b_ob || outletnum != 4 || !dst)
        return;
    if (kind == 1 && player_kind(dst)) {
        // The box must be in the symbol's thing before the call, since that is where the player
        // can find who is asking. Its "link" answer arrives in chooser_link.
        gensym("__controller__")->thing = x;
        object_method(dst, gensym("__controller__"));
        if (player_kind(dst) == 1)
            qelem_set(x->previewqelem);
    } else if (kind == 0 && dst == x->player) {
        clock_unset(x->previewclock);
        qelem_unset(x->previewqelem);
        preview_unlink(x);
        redraw(x);
    }
}

void chooser_link(t_chooser *x, object *player)
{
    // Linking the same player again changes nothing, so a running preview goes on.
    if (!player || player == x->player)
        return;
    if (x->player)
        preview_unlink(x);
    x->player = player;
    x->playerkind = player_kind(player);
    // A player of an unlisted class that links itself is treated as kind 3: it is sent "open" and
    // is not polled.
    if (!x->playerkind)
        x->playerkind = 3;
    x->loadmessage = gensym(x->playerkind == 3 ? "open" : "read");
    symbol *space = nullptr, *name = nullptr;
    // Attaching below goes by registration, so a player without a registered name is first given a
    // unique one.
    if (object_findregisteredbyptr(&space, &name, player) != 0)
        object_register_unique(_common_symbols->s_box, symbol_unique(), player);
    object_attach_byptr_register(&x->box.b_ob, player, _common_symbols->s_box);
    redraw(x);
}

void chooser_play(t_chooser *x, long index) { doplay(x, index, true); }

void chooser_stop(t_chooser *x)
{
    // Without this test a "stop" to a stopped player would toggle it into playing.
    if (x->playstate)
        doplay(x, x->activeindex, false);
}

void chooser_progress(t_chooser *x, double progress)
{
    x->progress = progress;
    redraw(x);
}

}  // namespace

void preview_setup(t_chooser *x)
{
    x->previewclock = clock_new(x, as_method(chooser_preview_tick));
    x->previewqelem = qelem_new(x, as_method(chooser_preview_poll));
}

void preview_free(t_chooser *x)
{
    // Unlinking comes first: it stops the clock and the queue element and detaches the player
    // before the two are freed.
    preview_unlink(x);
    if (x->previewclock)
        clock_free(x->previewclock);
    if (x->previewqelem)
        qelem_free(x->previewqelem);
}

void preview_unlink(t_chooser *x)
{
    if (x->previewclock)
        clock_unset(x->previewclock);
    if (x->previewqelem)
        qelem_unset(x->previewqelem);
    // Detaching needs the pointer, so it comes before the reset. The active row is left as it was.
    if (x->player)
        object_detach_byptr(&x->box.b_ob, x->player);
    x->player = nullptr;
    x->progress = 0;
    x->playstate = 0;
}

void preview_notify(t_chooser *x, symbol *message, object *sender)
{
    if (!x->player || sender != x->player)
        return;
    // The player is going away, so its pointer must be dropped before anything else uses it.
    if (message == _common_symbols->s_free) {
        preview_unlink(x);
        redraw(x);
    } else if (message == gensym("update")) {
        long state = 0;
        double progress = 0;
        if (ask_playstate(x, &state, &progress))
            apply_playstate(x, state, progress);
    }
}

void preview_click(t_chooser *x, int64_t index, double px, double py, bool *handled)
{
    *handled = false;
    // The clickable square is 0.6 of the row height, as last painted by chooser_paintitem. With h
    // 20 and margin 5, px must lie in 9 to 21 and py in 4 to 16.
    const double h = x->lastcellheight;
    const double left = static_cast<double>(x->computedmargin) + 0.2 * h;
    if (!x->preview || !x->player || px < left || px > left + 0.6 * h || py < 0.2 * h || py > 0.8 * h)
        return;
    if (x->activeindex >= 0) {
        // A click on the active row with some progress pauses or resumes it without loading again.
        if (index == x->activeindex && x->progress != 0) {
            send(x->player, "toggleplay");
            redraw(x);
            *handled = true;
            return;
        }
        // Stopping the other row also sets playstate to 0, which makes the call below a start:
        // with row 2 playing, a click on 5 stops 2, then loads and starts 5.
        if (index != x->activeindex && x->playstate)
            doplay(x, x->activeindex, false);
    }
    doplay(x, index, !x->playstate);
}

void preview_draw(t_chooser *x, t_jgraphics *g, t_jrgba colour, bool active, double h)
{
    if (!x->player)
        colour.alpha = 0.5;
    const double x0 = static_cast<double>(x->computedmargin);
    // With h 20, e is 7 and s is 6: the pause bars are 2.4 wide with a gap of 1.2, inside a ring
    // of radius 8.
    const double e = 0.35 * h, s = h - 2 * e;
    jgraphics_set_source_jrgba(g, &colour);
    if (active && x->playstate) {
        jgraphics_rectangle(g, x0 + e, e, 0.4 * s, s);
        jgraphics_rectangle(g, x0 + e + 0.6 * s, e, 0.4 * s, s);
    } else {
        jgraphics_move_to(g, x0 + e + 0.1 * s, e);
        jgraphics_line_to(g, x0 + e + s, e + 0.5 * s);
        jgraphics_line_to(g, x0 + e + 0.1 * s, e + s);
        jgraphics_close_path(g);
    }
    jgraphics_fill(g);
    jgraphics_set_line_width(g, 0.12 * h);
    const double m = 0.1 * h, r = (h - 2 * m) / 2, cx = x0 + m + r, cy = m + r;
    if (active && x->player) {
        t_jrgba faint = colour;
        faint.alpha = 0.5;
        jgraphics_set_source_jrgba(g, &faint);
        jgraphics_arc(g, cx, cy, r, 0, 2 * M_PI);
        jgraphics_stroke(g);
        const double progress = x->progress;
        // Progress is a fraction of the circle: 0.25 draws a quarter over the faint ring, and
        // anything above 1 draws a full one.
        if (progress > 0 && !std::isnan(progress)) {
            t_jrgba full = colour;
            full.alpha = 1;
            jgraphics_set_source_jrgba(g, &full);
            jgraphics_new_path(g);
            jgraphics_arc(g, cx, cy, r, 0, 2 * M_PI * std::min(progress, 1.0));
            jgraphics_stroke(g);
        }
    } else {
        jgraphics_arc(g, cx, cy, r, 0, 2 * M_PI);
        jgraphics_stroke(g);
    }
}

void preview_methods(vorlclass *c)
{
    class_addmethod(c, as_method(chooser_patchlineupdate), "patchlineupdate", AT_DIRECT, 0);
    class_addmethod(c, as_method(chooser_link), "link", AT_DIRECT, 0);
    class_addmethod(c, as_method(chooser_play), "play", AT_LONG, 0);
    class_addmethod(c, as_method(chooser_stop), "stop", 0);
    class_addmethod(c, as_method(chooser_progress), "progress", AT_FLOAT, 0);
}

}  // namespace vorl::views::chooser

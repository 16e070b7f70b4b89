// drag_recipient.cpp: the drop target's side of the drag protocol: which toolkit callback sends which
// drag message to the receiver, the hover timer, and the records of file lists and dragged-in texts.
#include "graphics/drag/drag_recipient.h"

#include <cstdint>
#include <cstring>

#include "graphics/drag/jdrag_content.h"
#include "graphics/drag/jdrag_filedrag.h"
#include "vorl/commonsyms.h"
#include "vorl/globalsymbol.h"
#include "vorl/message.h"

namespace {

constexpr int hover_period_ms = 500;

// One hook for all recipients, null until setClueClear is called.
DragRecipient::ClueClear g_clue_clear = nullptr;

// Message results come back as pointer-sized values; zero is a no and anything else a yes.
bool answered(void *result) { return reinterpret_cast<intptr_t>(result) != 0; }

void *arg(long v) { return reinterpret_cast<void *>(v); }

}  // namespace

// The component is not owned and may be null; the timer and dropAt check it before converting
// coordinates.
DragRecipient::DragRecipient(juce::Component *recipientComponent) : recipient(recipientComponent) {}

DragRecipient::~DragRecipient() { stopTimer(); }

// Returns the previous hook so that the caller can put it back.
DragRecipient::ClueClear DragRecipient::setClueClear(ClueClear clear)
{
    ClueClear old = g_clue_clear;
    g_clue_clear = clear;
    return old;
}

// The receiver is looked up once and then kept, while the reference is fetched anew at each call.
// The callbacks come through here first, by way of getDrag or fileDrag, so a record they return
// means that receiver and reference are set.
bool DragRecipient::findReceiver()
{
    if (!receiver)
        receiver = getDragReceiver();
    if (!receiver)
        return false;
    reference = getDragReference();
    return true;
}

t_jdrag *DragRecipient::getDrag(const juce::var &description)
{
    if (!findReceiver())
        return nullptr;
    return jdrag_fromstring(description.toString().toRawUTF8());
}

void DragRecipient::send(const char *message, t_jdrag *drag, juce::Component *from, int x, int y)
{
    object_method(receiver, gensym(message), drag, reference, from, arg(x), arg(y));
}

// Remembers what timerCallback needs, since the timer brings no drag details of its own. A second
// call replaces both and restarts the period.
void DragRecipient::track(t_jdrag *drag, juce::Component *from)
{
    source = from;
    tracked = drag;
    startTimer(hover_period_ms);
}

void DragRecipient::clearClue()
{
    if (g_clue_clear)
        g_clue_clear(nullptr, 1);
}

bool DragRecipient::isInterestedInDragSource(const SourceDetails &details)
{
    t_jdrag *drag = getDrag(details.description);
    if (!drag || !object_getmethod(receiver, gensym("acceptsdrag")))
        return false;
    // Offers left by a receiver asked earlier are removed first, so that the action count speaks
    // for this one alone.
    jdrag_clearactions(drag);
    if (answered(object_method(receiver, gensym("acceptsdrag"), drag, reference)))
        return true;
    // Asked only after acceptsdrag has said no. A receiver without an acceptsdrag method was
    // turned away above and never gets this far.
    return answered(object_method(receiver, gensym("couldacceptdrag"), drag, reference));
}

void DragRecipient::itemDragEnter(const SourceDetails &details)
{
    t_jdrag *drag = getDrag(details.description);
    if (!drag)
        return;
    juce::Component *from = details.sourceComponent.get();
    send("dragenter", drag, from, details.localPosition.x, details.localPosition.y);
    // If entering produced no action, the hover timer repeats the move every 500 ms even while the
    // pointer rests, which gives the receiver further chances to ask for a new offer. With an
    // action in place no timer is started.
    if (jdrag_actioncount(drag) == 0)
        track(drag, from);
}

void DragRecipient::itemDragMove(const SourceDetails &details)
{
    if (t_jdrag *drag = getDrag(details.description))
        dragMoveInternal(drag, details.sourceComponent.get(), details.localPosition.x, details.localPosition.y);
    // The toolkit draws the dragged image at the pointer and never asks where it would land, so the
    // recipient is asked here, after each move, and shows its snapping its own way (a drop snaps the
    // point again).
    juce::Point<int> at = details.localPosition;
    itemSnapDragPosition(details, at);
}

void DragRecipient::dragMoveInternal(t_jdrag *drag, juce::Component *from, int x, int y)
{
    // The receiver writes its answer through the pointer passed as the last argument. Starting at
    // zero makes a receiver that leaves it alone mean no.
    int64_t reask = 0;
    object_method(receiver, gensym("dragmove"), drag, reference, from, arg(x), arg(y), &reask);
    if (!reask)
        return;
    // Cleared before asking again, so that the new offers replace the old ones and do not pile up
    // behind them.
    jdrag_clearactions(drag);
    object_method(receiver, gensym("acceptsdrag"), drag, reference);
}

void DragRecipient::timerCallback()
{
    if (!tracked || !receiver)
        return;
    juce::Point<int> at = juce::Desktop::getMousePosition();
    // The mouse position is in screen coordinates; converting from a null component brings it into
    // the recipient's own, the same that the toolkit's move callbacks deliver.
    if (recipient)
        at = recipient->getLocalPoint(nullptr, at);
    dragMoveInternal(tracked, source.getComponent(), at.x, at.y);
}

void DragRecipient::itemDragExit(const SourceDetails &details)
{
    // Stopped before the record is looked up, so the hover ends even when there is no record or
    // receiver.
    stopTimer();
    if (t_jdrag *drag = getDrag(details.description)) {
        object_method(receiver, gensym("dragexit"), drag, reference, details.sourceComponent.get());
        clearClue();
    }
}

void DragRecipient::dropAt(t_jdrag *drag, juce::Component *from, int x, int y)
{
    // Without an offered action the receiver hears dragfail and no dragdrop.
    if (jdrag_actioncount(drag) == 0) {
        object_method(receiver, gensym("dragfail"), drag, reference);
        return;
    }
    const juce::Point<int> global = recipient ? recipient->localPointToGlobal(juce::Point<int>(x, y))
                                              : juce::Point<int>(x, y);
    // Stored before the message goes out, so the receiver can read the screen point from the
    // record while handling dragdrop. With an unscaled recipient at (100, 50), a drop at (10, 20)
    // gives (110, 70). Without a recipient the point is taken as it is.
    drag->globalx = global.x;
    drag->globaly = global.y;
    send("dragdrop", drag, from, x, y);
}

void DragRecipient::itemDropped(const SourceDetails &details)
{
    // Stopped first, so that no hover move follows the drop.
    stopTimer();
    if (t_jdrag *drag = getDrag(details.description))
        dropAt(drag, details.sourceComponent.get(), details.localPosition.x, details.localPosition.y);
}

// The counterpart of getDrag for file lists, with the same promise: a record is returned only once
// a receiver is set.
t_jdrag *DragRecipient::fileDrag(const juce::StringArray &files)
{
    if (!findReceiver())
        return nullptr;
    return vorl::graphics::filedrag_record(files);
}

bool DragRecipient::isInterestedInFileDrag(const juce::StringArray &files)
{
    t_jdrag *drag = fileDrag(files);
    if (!drag || !object_getmethod(receiver, gensym("acceptsdrag")))
        return false;
    // A receiver that refuses leaves the offers of the one before it in place.
    _linklist *kept = drag->actions;
    // The questions collect their offers in a fresh list while the old one is held aside.
    // Accepting frees the old list and refusing frees the new one and restores the old, so on both
    // paths the record ends up with exactly one list.
    drag->actions = linklist_new();
    if (answered(object_method(receiver, gensym("acceptsdrag"), drag, reference)) ||
        answered(object_method(receiver, gensym("couldacceptdrag"), drag, reference))) {
        object_free(kept);
        return true;
    }
    object_free(drag->actions);
    drag->actions = kept;
    return false;
}

void DragRecipient::fileDragEnter(const juce::StringArray &files, int x, int y)
{
    t_jdrag *drag = fileDrag(files);
    if (!drag)
        return;
    send("dragenter", drag, nullptr, x, y);
    if (jdrag_actioncount(drag) == 0)
        track(drag, nullptr);
}

void DragRecipient::fileDragMove(const juce::StringArray &files, int x, int y)
{
    if (t_jdrag *drag = fileDrag(files))
        dragMoveInternal(drag, nullptr, x, y);
}

void DragRecipient::fileDragExit(const juce::StringArray &files)
{
    stopTimer();
    if (t_jdrag *drag = fileDrag(files)) {
        object_method(receiver, gensym("dragexit"), drag, reference, nullptr);
        clearClue();
    }
}

void DragRecipient::filesDropped(const juce::StringArray &files, int x, int y)
{
    stopTimer();
    t_jdrag *drag = fileDrag(files);
    if (!drag)
        return;
    // dropAt makes the same test, but here a failed drop must leave before the names are changed
    // and before the closing fileDragExit.
    if (jdrag_actioncount(drag) == 0) {
        object_method(receiver, gensym("dragfail"), drag, reference);
        return;
    }
    // Has to come before dropAt, whose dragdrop message hands this record to the receiver.
    vorl::graphics::filedrag_use_bare_names(drag);
    // The receiver may be deleted while it handles the drop. The watcher tells afterwards, without
    // touching the receiver itself.
    objectdeletionwatcher *watcher = objectdeletionwatcher_new(receiver);
    dropAt(drag, nullptr, x, y);
    const bool gone = objectdeletionwatcher_wasobjectdeleted(watcher);
    object_free(watcher);
    if (gone) {
        // Forgetting the deleted receiver makes findReceiver look for one again at the next drag,
        // and returning here skips the dragexit that would call into freed memory.
        receiver = nullptr;
        return;
    }
    // A completed file drop ends like a departure: the receiver gets dragexit and the clue is
    // cleared.
    fileDragExit(files);
}

juce::String DragRecipient::interpretText(const juce::String &text)
{
    if (!text.startsWith("color:"))
        return juce::String::fromUTF8(jdrag_url_tostring(text.toRawUTF8()));
    // "color: " then the hexadecimal ARGB; a shorter text gives no digits and so transparent black.
    const auto argb = static_cast<uint32_t>(text.substring(7).getHexValue64());
    const double scale = 255.0;
    return juce::String::fromUTF8(jdrag_color_tostring(_common_symbols->s_empty, 0, _common_symbols->s_empty, 0,
                                                       ((argb >> 16) & 0xff) / scale, ((argb >> 8) & 0xff) / scale,
                                                       (argb & 0xff) / scale, (argb >> 24) / scale));
}

// Text drags are rewritten as a drag description and sent down the item path, so they follow the
// same rules as drags from inside. The source component is null, and the position is left empty
// because the question does not use it.
bool DragRecipient::isInterestedInTextDrag(const juce::String &text)
{
    return isInterestedInDragSource(SourceDetails(interpretText(text), nullptr, {}));
}

void DragRecipient::textDragEnter(const juce::String &text, int x, int y)
{
    itemDragEnter(SourceDetails(interpretText(text), nullptr, {x, y}));
}

void DragRecipient::textDragMove(const juce::String &text, int x, int y)
{
    // Through itemDragMove a text drag also gets the snapping request after each move, which file
    // drags do not.
    itemDragMove(SourceDetails(interpretText(text), nullptr, {x, y}));
}

void DragRecipient::textDragExit(const juce::String &text)
{
    itemDragExit(SourceDetails(interpretText(text), nullptr, {}));
}

void DragRecipient::textDropped(const juce::String &text, int x, int y)
{
    itemDropped(SourceDetails(interpretText(text), nullptr, {x, y}));
}

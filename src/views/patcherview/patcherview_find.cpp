// patcherview_find.cpp: the patcher view's side of its window's find bar. The bar (the frame's
// FindComponent) sends the view its users' actions; the view searches its patcher through the patcher's
// find, keeps the matching box ids and the subpatchers with matches, and writes the counts into the
// bar's two labels.
#include "views/patcherview/patcherview_find.h"

#include <cstring>
#include <memory>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/model/jpatcher.h"
#include "patcher/scripting/jpatcher_find.h"
#include "patcher/views/jpatcher_describe.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview_holder.h"
#include "views/patcherview/patcherview_modes.h"
#include "views/patcherview/patcherview_refresh.h"
#include "views/widgets/find_component.h"
#include "views/frame/patcherframecomponent.h"
#include "vorl/attribute.h"
#include "vorl/jfont.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jpopupmenu.h"
#include "vorl/message.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

// Counts the closing zero, so a description has at most 511 bytes of text.
constexpr size_t kMenuDescriptionBytes = 512;

// The find bar every view of a window shares: the one of the root view's frame, or of the view's own
// frame when its window has no root view with one; null without a frame.
PatcherFrameComponent *find_frame(_patcherview *x)
{
    // The root's frame goes first so that views sharing a window work on one bar, even where a
    // view has a frame of its own.
    _patcherview *root = patcherview_rootview(x);
    if (root && root->framecomponent)
        return root->framecomponent;
    return x->framecomponent;
}

// The frame's find bar.
FindComponent *find_bar(PatcherFrameComponent *frame) { return frame ? frame->getFindBar() : nullptr; }

FindComponent *find_bar(_patcherview *x) { return find_bar(find_frame(x)); }

// Drops a character cut short at the end of the text, which a cut at a byte bound may leave.
void drop_cut_character(std::string &text)
{
    // Steps back over UTF-8 continuation bytes (binary 10xxxxxx); afterwards the last character's
    // first byte is at lead - 1.
    size_t lead = text.size();
    while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead == 0)
        return;
    const auto c = static_cast<unsigned char>(text[lead - 1]);
    // The first byte tells how many bytes the character needs. For C3 A9 both are there, 2 of 2,
    // and the text stays; cut after C3 there is 1 of 2, and that byte is dropped.
    const size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (text.size() - (lead - 1) < length)
        text.resize(lead - 1);
}

t_jbox *result_box(_patcherview *x, long index)
{
    // Results are kept as box ids and looked up at each use, so a box deleted since the search is
    // skipped by the callers instead of being reached through an old pointer.
    if (index < 0 || index >= x->findresultcount || !x->findresults)
        return nullptr;
    return jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(x->patcher), atom_getsym(x->findresults + index));
}

// The canvas takes the keyboard when it shows; with no canvas the patcher component does.
void focus_canvas(_patcherview *x)
{
    if (!x->patchercomponent)
        return;
    // A canvas that exists but is not showing leaves the keyboard where it is; the patcher
    // component is no substitute then.
    if (juce::Component *canvas = x->patchercomponent->getContentComponent()) {
        if (canvas->isShowing())
            canvas->grabKeyboardFocus();
        return;
    }
    x->patchercomponent->grabKeyboardFocus();
}

// Selects the results from first to last (inclusive) that still name boxes, scrolls them into view and
// gives the canvas the keyboard.
void show_results(_patcherview *x, long first, long last)
{
    std::vector<atom> boxes;
    for (long i = first; i <= last; ++i)
        if (t_jbox *box = result_box(x, i))
            atom_setobj(&boxes.emplace_back(), box);
    // Leaves before the selection is touched, so stepping with no results, or with results whose
    // boxes are gone, keeps what the user had selected.
    if (boxes.empty() || !x->patchercomponent)
        return;
    // The selection has to be set before the scrolling, which works on the selected boxes.
    object_attr_setvalueof(&x->ob, gensym("selectedboxes"), static_cast<long>(boxes.size()), boxes.data());
    x->patchercomponent->scrollSelectedObjectsIntoView(true);
    focus_canvas(x);
}

// In English, a count of 3 with one subpatcher holding 2 gives "3 matches" and "(2 in a
// subpatcher)"; with four subpatchers the second label is "(4 subpatchers have matches)". With
// none it is set to empty text, which clears what an earlier search left. firstsubcount matters
// only when there is exactly one subpatcher.
void set_labels(FindComponent &bar, long count, long subpatchers, long long firstsubcount)
{
    bar.setFindEnablement(count != 0);
    const std::string first = std::to_string(count) + " " + gensym_tr(count == 1 ? "match" : "matches")->name;
    bar.setFindResult1Text(juce::String::fromUTF8(first.c_str()));
    std::string second;
    if (subpatchers == 1)
        second = patcherview_fillcount(gensym_tr("(%lld in a subpatcher)")->name, firstsubcount);
    else if (subpatchers > 1)
        second = patcherview_fillcount(gensym_tr("(%ld subpatchers have matches)")->name, subpatchers);
    bar.setFindResult2Text(juce::String::fromUTF8(second.c_str()));
}

// The find bar's text as UTF-8 in a new block the caller frees; null without a frame.
char *copy_find_text(_patcherview *x)
{
    FindComponent *bar = find_bar(x);
    if (!bar)
        return nullptr;
    const juce::String text = bar->getFindText();
    const size_t bytes = text.getNumBytesAsUTF8();
    // One byte more than the text, because getNumBytesAsUTF8 does not count the closing zero that
    // is copied with it.
    auto *copy = static_cast<char *>(sysmem_newptr(static_cast<long>(bytes + 1)));
    if (copy)
        std::memcpy(copy, text.toRawUTF8(), bytes + 1);
    return copy;
}

// The subpatcher the user picks among those with results: the only one without asking, else from a
// menu of those that still exist; null when none is picked.
_jpatcher *choose_subpatcher(_patcherview *x, double sx, double sy)
{
    const long n = x->subfindresultcount;
    // The results are pairs of atoms: the patcher's id at 2 * i and its number of matches at 2 * i
    // + 1.
    auto patcher_of = [x](long i) { return jpatcher_frompatcherid(atom_getsym(x->subfindresults + 2 * i)); };
    if (n == 1)
        return patcher_of(0);
    t_jpopupmenu *menu = jpopupmenu_create();
    t_jfont *font = jfont_create(systemfontname(), JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_BOLD, 11.5);
    jpopupmenu_setfont(menu, font);
    jfont_destroy(font);
    jpopupmenu_setheadercolor(menu, t_jrgba{0.5, 0.5, 0.5, 1});
    jpopupmenu_setcolors(menu, t_jrgba{0.239, 0.208, 0.208, 1}, t_jrgba{0.957, 0.984, 0.843, 1},
                         t_jrgba{0.239, 0.208, 0.208, 1}, t_jrgba{0.847, 0.867, 0.753, 1});
    for (long i = 0; i < n; ++i) {
        _jpatcher *sub = patcher_of(i);
        // A subpatcher that is gone gets no line, but the item numbers stay tied to the result's
        // index. If the second of three is gone, the items are 1 and 3, and choosing 3 still gives
        // result 2.
        if (!sub)
            continue;
        char description[kMenuDescriptionBytes];
        jpatcher_getdescription(sub, description, sizeof description);
        const std::string line = patcherview_findmenuline(description, atom_getlong(x->subfindresults + 2 * i + 1));
        jpopupmenu_additem(menu, static_cast<int>(i + 1), line.c_str(), nullptr, 0, 0, nullptr);
    }
    const int chosen = jpopupmenu_popup(menu, t_pt{sx, sy}, 0);
    jpopupmenu_destroy(menu);
    // Items count from 1, so 0 can mean that nothing was chosen. The patcher is looked up again by
    // its id, since it may have been closed while the menu was open; the answer can therefore be
    // null even after a choice.
    return chosen > 0 && chosen <= n ? patcher_of(chosen - 1) : nullptr;
}

// Messages.

void executefind(_patcherview *x, symbol *text)
{
    if (x->locked)
        return;
    // The bar is opened before the text is set, because opening may replace the bar and the text
    // would then be lost with the old one.
    patcherview_find(x);
    if (FindComponent *bar = find_bar(x))
        bar->setFindText(juce::String::fromUTF8(text ? text->name : ""));
    // Asked for last, so that the search finds the new text in the bar.
    patcherview_updatefind(x);
}

void findnextclicked(_patcherview *x)
{
    const long count = x->findresultcount;
    // With three results the index goes 0, 1, 2 and back to 0. An index left beyond a shorter list
    // also returns to 0, and without results it is 0 and selects nothing.
    x->findindex = x->findindex + 1 < count ? x->findindex + 1 : 0;
    show_results(x, x->findindex, x->findindex);
}

void findprevclicked(_patcherview *x)
{
    const long count = x->findresultcount;
    // With three results the index goes from 0 to 2, then 1, then 0. Without results it is left
    // alone, which keeps it from becoming -1.
    if (count > 0)
        x->findindex = x->findindex <= 0 ? count - 1 : x->findindex - 1;
    show_results(x, x->findindex, x->findindex);
}

void findselectallclicked(_patcherview *x)
{
    if (x->findresultcount > 0)
        show_results(x, 0, x->findresultcount - 1);
}

// Searches again (later, once) and meanwhile flashes each result of the last search.
void findreturnkeypressed(_patcherview *x)
{
    patcherview_updatefind(x);
    // The search just asked for has not run yet, so these are still the old results; ids that no
    // longer name a box are passed over.
    for (long i = 0; i < x->findresultcount; ++i) {
        if (t_jbox *box = result_box(x, i)) {
            atom one;
            atom_setobj(&one, box);
            patcherview_showboxes(&x->ob, 1, &one, nullptr, false, true, true, false);
        }
    }
}

// A click on the count of matches has no effect; only the second label, for subpatchers, leads
// anywhere.
void findresults1clicked(_patcherview *, double, double) {}

void findresults2clicked(_patcherview *x, double sx, double sy)
{
    if (x->subfindresultcount < 1 || !x->subfindresults)
        return;
    _jpatcher *sub = choose_subpatcher(x, sx, sy);
    if (!sub)
        return;
    // The subpatcher is shown before its first view is asked for, since a patcher that is not open
    // may have no view yet.
    object_method(&sub->p_ob, gensym("vis"));
    object *view = jpatcher_get_firstview(&sub->p_ob);
    if (!view)
        return;
    char *text = copy_find_text(x);
    if (text && *text) {
        // Unlocking comes first because executefind does nothing in a locked view. With empty text
        // the subpatcher is only opened: its lock is kept and no search starts there.
        patcherview_set_locked(view, 0);
        object_method(view, gensym("executefind"), gensym(text));
    }
    sysmem_freeptr(text);
}

void finddoneclicked(_patcherview *x)
{
    // Closing the bar while locked clears both flags, so it also stays closed after unlocking.
    // Closing it while unlocked leaves findvisiblelocked, so locking can bring the bar back for
    // the find master.
    x->findvisible = 0;
    if (x->locked)
        x->findvisiblelocked = 0;
    if (PatcherFrameComponent *frame = find_frame(x))
        frame->setFindVisible(false, false);
}

// The view's answer as a find master: patcherview_find and patcherview_find_lockchanged ask the
// master this to decide whether the bar offers to select all results.
long find_enableselectall(_patcherview *) { return 1; }

long find_active(_patcherview *x) { return x->locked ? x->findvisiblelocked : x->findvisible; }

// The caller owns the block placed in *text and frees it. Without a frame *text is not written,
// and the returned 0 does not tell the cases apart, so the caller should set *text beforehand.
long getfindtext(_patcherview *x, char **text)
{
    if (!text || !find_frame(x))
        return 0;
    *text = copy_find_text(x);
    return 0;
}

void setfindtext(_patcherview *x, symbol *text)
{
    if (FindComponent *bar = find_bar(x))
        bar->setFindText(juce::String::fromUTF8(text ? text->name : ""));
}

void getfindflags(_patcherview *x, unsigned long *flags)
{
    // Without a bar the caller's flags keep their value.
    if (FindComponent *bar = find_bar(x); bar && flags)
        *flags = bar->getFindFlags();
}

void setfindflags(_patcherview *x, long flags)
{
    if (FindComponent *bar = find_bar(x))
        bar->setFindFlags(static_cast<unsigned long>(flags));
}

void setfindresult1text(_patcherview *x, symbol *text)
{
    if (FindComponent *bar = find_bar(x))
        bar->setFindResult1Text(juce::String::fromUTF8(text ? text->name : ""));
}

void setfindresult2text(_patcherview *x, symbol *text)
{
    if (FindComponent *bar = find_bar(x))
        bar->setFindResult2Text(juce::String::fromUTF8(text ? text->name : ""));
}

void setfindenablement(_patcherview *x, long enabled)
{
    if (FindComponent *bar = find_bar(x))
        bar->setFindEnablement(enabled != 0);
}

}  // namespace

// Pointers and counts are cleared together, because the functions that step through the results
// rely on a count above zero only while the arrays exist.
void patcherview_dropfindresults(_patcherview *x)
{
    sysmem_freeptr(x->findresults);
    sysmem_freeptr(x->subfindresults);
    x->findresults = x->subfindresults = nullptr;
    x->findresultcount = x->subfindresultcount = 0;
}

void patcherview_findqfn(_patcherview *x)
{
    if (x->locked)
        return;
    char *text = copy_find_text(x);
    FindComponent *bar = find_bar(x);
    const long flags = bar ? static_cast<long>(bar->getFindFlags()) : 0;
    // The old arrays are freed before the new pointers are stored over them. No new search has
    // filled anything yet, so the view briefly has no results.
    patcherview_dropfindresults(x);
    long count = 0, subcount = 0;
    atom *ids = nullptr;
    jpatcher_find_result *inside = nullptr;
    // The two arrays filled here belong to the view from now on: ids is kept as it is, while
    // inside is turned into pairs of atoms and freed below.
    jpatcher_find(reinterpret_cast<_jpatcher *>(x->patcher), gensym(text ? text : ""), flags, &count, &ids, &subcount,
                  &inside);
    sysmem_freeptr(text);
    x->findresults = ids;
    x->findresultcount = count;
    if (subcount > 0) {
        // Two atoms for each subpatcher, so 3 subpatchers need 6.
        x->subfindresults = static_cast<atom *>(sysmem_newptr(static_cast<long>(2 * subcount * sizeof(atom))));
        if (x->subfindresults) {
            for (long i = 0; i < subcount; ++i) {
                atom_setsym(x->subfindresults + 2 * i, inside[i].originid);
                atom_setlong(x->subfindresults + 2 * i + 1, inside[i].count);
            }
            // Set only once the pairs are written. If the memory could not be had, the count stays
            // 0 and the second label stays empty, while the patcher's own matches still show.
            x->subfindresultcount = subcount;
        }
    }
    sysmem_freeptr(inside);
    if (bar)
        set_labels(*bar, count, x->subfindresultcount,
                   x->subfindresultcount == 1 ? atom_getlong(x->subfindresults + 1) : 0);
}

void patcherview_find(_patcherview *x)
{
    PatcherFrameComponent *frame = find_frame(x);
    if (!frame)
        return;
    // An unlocked view serves the bar itself. A locked one needs a findmaster that has "showfind"
    // and answers it with something other than zero; otherwise the bar and both flags stay as they
    // were.
    object *master = &x->ob;
    if (x->locked) {
        static symbol *const showfind = gensym("showfind");
        master = x->findmaster;
        if (!master || !zgetfn(master, showfind) || !object_method(master, showfind))
            return;
    }
    // Showing may make the bar anew, so it is asked for afterwards.
    frame->setFindVisible(true, object_method(master, gensym("find_enableselectall")) != nullptr);
    // Set in a locked view too, so a bar opened while locked is still open after unlocking.
    x->findvisible = 1;
    if (x->locked)
        x->findvisiblelocked = 1;
    if (FindComponent *bar = find_bar(frame))
        bar->setFindMaster(master);
}

void patcherview_find_activated(_patcherview *x)
{
    PatcherFrameComponent *frame = find_frame(x);
    if (!frame || !frame->isFindBarVisible())
        return;
    // Makes this view the bar's master before searching, so the bar's next actions go to the view
    // whose results it shows. In a locked view the search that follows does nothing, as its find
    // master is in charge.
    patcherview_find(x);
    patcherview_updatefind(x);
}

void patcherview_find_lockchanged(_patcherview *x)
{
    static symbol *const enableselectall = gensym("find_enableselectall");
    PatcherFrameComponent *frame = find_frame(x);
    if (!frame)
        return;
    object *master = x->locked ? x->findmaster : &x->ob;
    // A master is asked only if it has the method; one without it gets no select-all. With no
    // master at all the value is true.
    const bool selectAll = !master || (zgetfn(master, enableselectall) && object_method(master, enableselectall));
    // Each lock state has its own flag, so a bar open while editing can be hidden in a locked view
    // and come back on unlocking.
    const bool visible = x->locked ? x->findvisiblelocked && master : x->findvisible;
    // The bar is shown or hidden only on a real change, but its master is set below in either
    // case: a bar that stays open must still pass to the other master.
    if (visible != frame->isFindBarVisible())
        frame->setFindVisible(visible, selectAll);
    if (FindComponent *bar = find_bar(frame)) {
        bar->setSelectAllVisible(selectAll);
        bar->setFindMaster(master);
    }
}

std::string patcherview_findmenuline(const char *description, long long count)
{
    std::string line(description ? description : "");
    if (line.size() >= kMenuDescriptionBytes)
        line.resize(kMenuDescriptionBytes - 1);
    // Run even when nothing was cut here, because the description may have been cut already to fit
    // the caller's buffer. It precedes the count, whose plain characters would hide the broken
    // end.
    drop_cut_character(line);
    // A count of 1 gives " (1 match)"; any other number, 0 included, takes the plural.
    line += " (" + std::to_string(count) + (count == 1 ? " match)" : " matches)");
    return line;
}

std::string patcherview_fillcount(const char *text, long long count)
{
    std::string out;
    bool filled = false;
    for (const char *p = text ? text : ""; *p; ++p) {
        // Tested before the conversions, so "%%ld" becomes the plain text "%ld" and is not filled.
        if (p[0] == '%' && p[1] == '%') {
            out += '%';
            ++p;
            continue;
        }
        const size_t conversion = std::strncmp(p, "%lld", 4) == 0 ? 4 : std::strncmp(p, "%ld", 3) == 0 ? 3 : 0;
        if (!filled && conversion) {
            out += std::to_string(count);
            // Skips all but the last character of the conversion, 3 for "%lld" and 2 for "%ld";
            // the loop's own step passes the last one.
            p += conversion - 1;
            filled = true;
            continue;
        }
        // A second "%ld" ends up here and is copied as it stands, as is a lone "%" at the end.
        out += *p;
    }
    return out;
}

void declare_patcherview_find_messages(vorlclass *c)
{
    using vorl::as_method;
    // These names are also sent from this code: findresults2clicked sends "executefind" to the
    // subpatcher's view, and patcherview_find sends "find_enableselectall" to the master, so a
    // renamed message has to change there too.
    class_addmethod(c, as_method(executefind), "executefind", AT_SYMBOL, 0);
    class_addmethod(c, as_method(findnextclicked), "findnextclicked", 0);
    class_addmethod(c, as_method(findprevclicked), "findprevclicked", 0);
    class_addmethod(c, as_method(findselectallclicked), "findselectallclicked", 0);
    // A change of the text goes straight to the delayed search, with no handler in between.
    class_addmethod(c, as_method(patcherview_updatefind), "findtextchanged", 0);
    class_addmethod(c, as_method(findreturnkeypressed), "findreturnkeypressed", 0);
    class_addmethod(c, as_method(findresults1clicked), "findresults1clicked", AT_DIRECT, 0);
    class_addmethod(c, as_method(findresults2clicked), "findresults2clicked", AT_DIRECT, 0);
    class_addmethod(c, as_method(finddoneclicked), "finddoneclicked", 0);
    class_addmethod(c, as_method(find_enableselectall), "find_enableselectall", AT_DIRECT, 0);
    class_addmethod(c, as_method(find_active), "find_active", AT_DIRECT, 0);
    class_addmethod(c, as_method(getfindtext), "getfindtext", AT_DIRECT, 0);
    class_addmethod(c, as_method(setfindtext), "setfindtext", AT_SYMBOL, 0);
    class_addmethod(c, as_method(getfindflags), "getfindflags", AT_DIRECT, 0);
    class_addmethod(c, as_method(setfindflags), "setfindflags", AT_LONG, 0);
    class_addmethod(c, as_method(setfindresult1text), "setfindresult1text", AT_SYMBOL, 0);
    class_addmethod(c, as_method(setfindresult2text), "setfindresult2text", AT_SYMBOL, 0);
    class_addmethod(c, as_method(setfindenablement), "setfindenablement", AT_LONG, 0);
}

}  // namespace vorl::views

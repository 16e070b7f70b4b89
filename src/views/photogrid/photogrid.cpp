// photogrid.cpp: the box class "photogrid": its attributes, its controller, the grid component it gives
// each new view, the result loader and the messages its items send, which it passes to the controller.
#include "views/photogrid/photogrid.h"

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "views/photogrid/photo_cache.h"
#include "views/photogrid/photogrid_component.h"
#include "views/widgets/contained_component.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jdrag.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
using vorl::views::Photo2Component;
using vorl::views::Photo2ComponentCache;
using vorl::views::PhotoGrid2Component;
using vorl::views::PhotoGrid2ContentComponent;
using vorl::views::photogrid_arg;

constexpr long kPhotoGridBoxFlags = 0x43;
constexpr long kDefaultItemSize = 80;
// A folder and file name that need more than this are refused, as a file that cannot be found.
constexpr size_t kFullPathChars = 2048;

// The grid of the view made last, or null before there is one or after it has been deleted. Every
// caller must test the result, as a box can outlive its view.
PhotoGrid2Component *shown(t_photogrid2 *x) { return x->component ? x->component->getComponent() : nullptr; }

// Sends the controller the message; nothing without one.
template <class... Values>
void tell_controller(t_photogrid2 *x, const char *message, Values... values)
{
    if (x->controller)
        object_method(x->controller, gensym(message), values...);
}

// Null for a missing dictionary as well as for a missing key, so a result without metadata needs
// no test of its own.
symbol *dictionary_symbol(_dictionary *d, const char *key)
{
    symbol *s = nullptr;
    return d && dictionary_getsym(d, gensym(key), &s) == VORL_ERR_NONE ? s : nullptr;
}

// One result into the grid: the cache's item for its file, a new one, or the symbol of a file that
// cannot be found.
void photogrid_loadresult(PhotoGrid2ContentComponent &content, _dictionary *result)
{
    symbol *filename = dictionary_symbol(result, "filename");
    object *metadata = nullptr;
    dictionary_getdictionary(result, gensym("metadata"), &metadata);
    symbol *folder = dictionary_symbol(reinterpret_cast<_dictionary *>(metadata), "path");
    const std::string given = filename ? filename->name : "";
    // The joined path is also the cache's key: folder "C:/pics" and file "a.png" give
    // "C:/pics/a.png". A repeated query finds its item only if it builds the same string.
    const std::string full = std::string(folder ? folder->name : "") + "/" + given;
    char name[VORL_PATH_CHARS] = {};
    short path = 0;
    if (!filename || !folder || full.size() >= kFullPathChars ||
        path_frompathname(full.c_str(), &path, name) != VORL_ERR_NONE) {
        // The result still gets an item, so the items after it keep the index of their own result.
        // That index is what goes to the controller for clicks, text and menus.
        content.addBogusItem(juce::String::fromUTF8(given.c_str()));
        content.layoutOwner();
        return;
    }
    Photo2ComponentCache *cache = Photo2ComponentCache::get();
    Photo2Component *cached = cache ? cache->find(full) : nullptr;
    // A file this grid already shows for an earlier result gets an item of its own here, so that every
    // index has its item.
    const bool shownHere = cached && content.getItem(cached->getIndex()) == cached;
    if (cached && !shownHere) {
        // The item comes over with its decoded thumbnail, from another grid or from an earlier
        // load of this one.
        content.adoptItem(cached);
        return;
    }
    Photo2Component *made = content.addItem(juce::String::fromUTF8(name), path);
    content.layoutOwner();
    // A new item belongs to the grid until the cache takes it over here. A second item for a path
    // already shown here stays the grid's own, because storing it would delete the first one under
    // the same key while it is on show.
    if (cache && !shownHere)
        cache->store(full, content.releaseOwnership(made));
}

// Loads one result a turn and sets itself again, so a long list does not hold up the interface.
// For three results it runs four times: indexes 0, 1 and 2, then once more to announce the end.
// Without a grid it stops and does not set itself again.
void photogrid_load(t_photogrid2 *x)
{
    PhotoGrid2Component *c = shown(x);
    if (!c)
        return;
    if (x->nextresult >= x->resultcount) {
        // Tells those attached to the box that the whole list is in. An empty list gets here on
        // the first turn.
        object_notify(x, gensym("results_refreshed"), nullptr);
        return;
    }
    auto *result = x->controller
                       ? static_cast<_dictionary *>(object_method(x->controller, gensym("getnthresult"),
                                                                  photogrid_arg(static_cast<long>(x->nextresult))))
                       : nullptr;
    if (result)
        photogrid_loadresult(c->getContent(), result);
    // The index moves on even when the controller gave nothing for it, so one missing result
    // cannot stall the loader.
    ++x->nextresult;
    qelem_set(x->loader);
}

void *photogrid_new(symbol *, long argc, atom *argv)
{
    static vorlclass *const c = class_findbyname(_common_symbols->s_box, gensym("photogrid"));
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    if (!d || !c)
        return nullptr;
    auto *x = static_cast<t_photogrid2 *>(object_alloc(c));
    if (!x)
        return nullptr;
    // The box holds a SafePointer on the heap, not the component itself: it goes null when the
    // component is deleted, so the box needs no word of that.
    x->component = new juce::Component::SafePointer<PhotoGrid2Component>();
    x->view = nullptr;
    x->controller = nullptr;
    x->controllername = nullptr;
    x->imagesupplier = nullptr;
    // Every field gets its default before attr_dictionary_process runs, so values saved in the
    // dictionary win over these. The null pointers also matter to photogrid_free, which tests
    // them.
    x->bgcolorcount = x->imagebgcolorcount = 4;
    for (int i = 0; i < 4; ++i)
        x->bgcolor[i] = x->imagebgcolor[i] = 0;
    x->resultcount = x->nextresult = 0;
    x->loader = nullptr;
    x->kind = _common_symbols->s_empty;
    x->itemsize = kDefaultItemSize;
    x->centeringmode = 1;
    x->scalingmode = 0;
    x->canpreview = 0;
    x->readpending = 0;
    x->multiselect = 1;
    if (jbox_new(&x->box, kPhotoGridBoxFlags, argc, argv) != 0) {
        delete x->component;
        // The class's free method deletes this pointer too, so it must be null before object_free;
        // deleting null does nothing.
        x->component = nullptr;
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    attr_dictionary_process(x, d);
    // The controller is the object bound to the name at this moment. The attribute has no setter,
    // so a name set later does not change the controller. Attaching is what brings its free
    // message to photogrid_notify.
    if (x->controllername && x->controllername->thing) {
        x->controller = static_cast<object *>(x->controllername->thing);
        object_attach_byptr_register(&x->box.b_ob, x->controller, _common_symbols->s_nobox);
    }
    jbox_ready(&x->box);
    x->loader = qelem_new(x, as_method(photogrid_load));
    return x;
}

// Detaches from the view and the controller first so that neither notifies a box that is going,
// then frees the loader so that no pending load runs on it. The last line deletes the SafePointer
// only, not the grid it points to.
void photogrid_free(t_photogrid2 *x)
{
    if (x->view)
        object_detach_byptr(&x->box.b_ob, x->view);
    if (x->controller)
        object_detach_byptr(&x->box.b_ob, x->controller);
    if (x->loader)
        qelem_free(x->loader);
    jbox_free(&x->box);
    delete x->component;
}

void photogrid_notify(t_photogrid2 *x, symbol *s, symbol *message, void *sender, void *data)
{
    // A controller that goes first stops the loading and is forgotten, after which tell_controller
    // sends nothing. The sender is compared because free messages of other objects, such as the
    // view, arrive here too.
    if (message == _common_symbols->s_free && sender && sender == x->controller) {
        qelem_unset(x->loader);
        x->controller = nullptr;
    }
    vorl::views::forget_freed_view(&x->view, message, sender);
    // Every message goes on to the box's own handler, also those dealt with above.
    jbox_notify(&x->box, s, message, sender, data);
}

void photogrid_patcherview_vis(t_photogrid2 *x, object *view) { vorl::views::follow_view(&x->box.b_ob, &x->view, view); }

void photogrid_patcherview_invis(t_photogrid2 *x, object *view)
{
    vorl::views::forget_view(&x->box.b_ob, &x->view, view);
}

// Makes a grid for the new view and hands it over through setcontainedcomponent, keeping only the
// SafePointer. With a second view the box's messages reach the newer grid alone, since the pointer
// is replaced.
void photogrid_newpatcherview(t_photogrid2 *x, object *view)
{
    static symbol *const setcontainedcomponent = gensym("setcontainedcomponent");
    auto *made = new PhotoGrid2Component(x, view);
    made->setVisible(true);
    // multiselect is read here, when the grid is made; setting the attribute stores the value
    // without telling a grid that exists.
    made->getContent().setMultiselect(x->multiselect != 0);
    *x->component = made;
    if (view && zgetfn(view, setcontainedcomponent))
        object_method(view, setcontainedcomponent, x, made);
}

// Nothing is left to do, as the SafePointer clears itself when the grid is deleted.
void photogrid_freepatcherview(t_photogrid2 *, object *) {}

// A file by name, wherever the search path finds it; one that cannot be found is ignored.
void photogrid_additem(t_photogrid2 *x, symbol *s)
{
    PhotoGrid2Component *c = shown(x);
    if (!c || !s)
        return;
    char name[VORL_PATH_CHARS];
    // The search gets a copy in a writable buffer, so the symbol's own text is not touched. A
    // longer name is cut to fit with its closing null.
    std::snprintf(name, sizeof name, "%s", s->name);
    short path = 0;
    uint32_t type = 0;
    if (locatefile_extended(name, &path, &type, nullptr, 0) != 0)
        return;
    // Items added by name belong to the grid and do not pass through the cache.
    c->getContent().addItem(juce::String::fromUTF8(name), path);
    c->resized();
}

// Files can be dropped only on a grid without a controller; with one, the items stand for its
// results and an extra item would have no result behind it.
long photogrid_acceptsdrag(t_photogrid2 *x, t_jdrag *, object *) { return x->controller ? 0 : 1; }

void photogrid_dragdrop(t_photogrid2 *x, t_jdrag *drag)
{
    const char *text = drag ? jdrag_getitemstring(drag, 0, 0, 0) : nullptr;
    if (text && *text)
        photogrid_additem(x, gensym(text));
}

// Starts the grid over from the controller's present results. It empties the grid, takes the new
// count and leaves the items to the loader, so none are loaded when this returns.
void photogrid_refresh(t_photogrid2 *x)
{
    PhotoGrid2Component *c = shown(x);
    if (!c || !x->controller)
        return;
    c->getContent().clearItems();
    c->getContent().repaint();
    c->setViewPosition(0, 0);
    // Zero stands if the controller writes no count; the loader then announces the end at once.
    int64_t count = 0;
    object_method(x->controller, gensym("results_count"), &count);
    x->resultcount = count;
    // Going back to 0 also restarts a load that was still under way, so results of the old list
    // and the new one do not mix.
    x->nextresult = 0;
    qelem_set(x->loader);
    // The old selection went with the items, and -1 is no item's index.
    object_method(x->controller, gensym("results_itemselected"), photogrid_arg(-1));
}

// Only presses go on to the controller; the release an item sends with down 0 ends here. A double
// click gives results_itemselected for its first press and results_itemdblclick for its second,
// and a third quick press gives results_itemdblclick again.
void photogrid_mouse(t_photogrid2 *x, long index, long clicks, long down)
{
    if (!down)
        return;
    tell_controller(x, clicks >= 2 ? "results_itemdblclick" : "results_itemselected", photogrid_arg(index));
}

void photogrid_mousetrack(t_photogrid2 *x, long index)
{
    tell_controller(x, "results_displayinfo", photogrid_arg(index));
}

// Without a controller out is not written, so the caller must set it beforehand. The same holds
// for the text and menu requests below.
void photogrid_getdrag(t_photogrid2 *x, long index, object **out)
{
    tell_controller(x, "results_getdrag", photogrid_arg(index), out);
}

void photogrid_gettext(t_photogrid2 *x, long index, char **title, char **subtitle)
{
    // The controller's message takes one more output than the grid needs. Its address must be
    // valid although the value is not read.
    char ignored = 0;
    tell_controller(x, "results_getitem", photogrid_arg(index), photogrid_arg(0), title, photogrid_arg(0), subtitle,
                    &ignored);
}

void photogrid_getcontextmenu(t_photogrid2 *x, long index, long *count, symbol ***entries)
{
    tell_controller(x, "results_getcontextmenu", photogrid_arg(index), count, entries);
}

void photogrid_contextmenu(t_photogrid2 *x, long index, long choice)
{
    tell_controller(x, "results_contextmenu", photogrid_arg(index), photogrid_arg(choice));
}

// The two messages form a pair: the click screen goes off when a drag starts and comes back on at
// the mouse release.
void photogrid_dragstart(t_photogrid2 *x) { tell_controller(x, "enableclickscreen", photogrid_arg(0)); }
void photogrid_dragend(t_photogrid2 *x) { tell_controller(x, "enableclickscreen", photogrid_arg(1)); }

void photogrid_refreshpreview(t_photogrid2 *x)
{
    if (PhotoGrid2Component *c = shown(x))
        if (Photo2Component *item = c->getContent().getItem(c->getContent().getPreviewIndex()))
            item->repaint();
}

// Lists the selected indexes in rising order. The caller's buffer is used if it is large enough;
// with room for 2 and 3 selected, a new one for 3 replaces it in *av, which the caller then has to
// free. An empty selection gives a count of 0.
long photogrid_selected_get(t_photogrid2 *x, void *, long *ac, atom **av)
{
    std::vector<long> indexes;
    if (PhotoGrid2Component *c = shown(x)) {
        const juce::SparseSet<int> &selected = c->getContent().getSelection();
        for (int i = 0; i < selected.size(); ++i)
            indexes.push_back(selected[i]);
    }
    if (!*ac || !*av || *ac < static_cast<long>(indexes.size()))
        *av = indexes.empty() ? nullptr
                              : static_cast<atom *>(sysmem_newptr(static_cast<long>(indexes.size() * sizeof(atom))));
    *ac = static_cast<long>(indexes.size());
    for (size_t i = 0; i < indexes.size(); ++i)
        atom_setlong(*av + i, indexes[i]);
    return 0;
}

// Replaces the whole selection, so an empty list clears it. Atoms that are not numbers are
// skipped, and without a grid the call does nothing and still returns 0.
long photogrid_selected_set(t_photogrid2 *x, void *, long ac, atom *av)
{
    PhotoGrid2Component *c = shown(x);
    if (!c)
        return 0;
    juce::SparseSet<int> set;
    for (long i = 0; i < ac; ++i)
        if (atom_gettype(av + i) == AT_LONG || atom_gettype(av + i) == AT_FLOAT) {
            const auto index = static_cast<int>(atom_getlong(av + i));
            // The end of a range is exclusive, so index 4 is added as 4 to 5. An index given twice
            // merges into one.
            set.addRange({index, index + 1});
        }
    c->getContent().setSelectedItems(set);
    return 0;
}

// Having its own setter, the attribute is stored here by hand. The layout then follows at once,
// even for an empty value list, which leaves the size as it was.
long photogrid_itemsize_set(t_photogrid2 *x, void *, long ac, atom *av)
{
    if (ac > 0 && av)
        x->itemsize = atom_getlong(av);
    if (PhotoGrid2Component *c = shown(x)) {
        c->resized();
        c->repaint();
    }
    return 0;
}

}  // namespace

void photogrid2_initclass()
{
    // The static's initialiser runs once, so a second call does not register the class again.
    static const bool made = [] {
        vorlclass *c = class_new("photogrid", as_method(photogrid_new), as_method(photogrid_free), sizeof(t_photogrid2),
                                 nullptr, AT_VARARGS, 0);
        c->flags |= CLASS_FLAG_NEWDICTIONARY;
        jbox_initclass(c, 0);
        // These are called straight with C arguments, without conversion from atoms, so each
        // signature must match what the senders pass. The names are the ones the items and the
        // views send.
        const std::pair<method, const char *> direct[] = {
            {as_method(photogrid_notify), "notify"},
            {as_method(photogrid_patcherview_vis), "patcherview_vis"},
            {as_method(photogrid_patcherview_invis), "patcherview_invis"},
            {as_method(photogrid_newpatcherview), "newpatcherview"},
            {as_method(photogrid_freepatcherview), "freepatcherview"},
            {as_method(photogrid_acceptsdrag), "acceptsdrag"},
            {as_method(photogrid_dragdrop), "dragdrop"},
            {as_method(photogrid_mouse), "mouse"},
            {as_method(photogrid_mousetrack), "mousetrack"},
            {as_method(photogrid_getdrag), "getdrag"},
            {as_method(photogrid_gettext), "gettext"},
            {as_method(photogrid_getcontextmenu), "getcontextmenu"},
            {as_method(photogrid_contextmenu), "contextmenu"},
            {as_method(photogrid_dragstart), "dragstart"},
            {as_method(photogrid_dragend), "dragend"},
            {as_method(photogrid_refreshpreview), "refreshpreview"},
        };
        for (const auto &[fn, name] : direct)
            class_addmethod(c, fn, name, AT_DIRECT, 0);
        // These two take ordinary message arguments, unlike the direct ones above.
        class_addmethod(c, as_method(photogrid_additem), "additem", AT_SYMBOL, 0);
        class_addmethod(c, as_method(photogrid_refresh), "refresh", 0);
        // Without a setter the value is written straight into the struct at the offset, so the
        // type named must match the field there. Only itemsize passes a setter, since the layout
        // depends on it.
        const auto offset_attr = [c](const char *name, symbol *type, long offset, method setter = nullptr) {
            class_addattr(c, static_cast<object *>(attr_offset_new(name, type, 0, nullptr, setter, offset)));
        };
        offset_attr("controllername", _common_symbols->s_symbol, offsetof(t_photogrid2, controllername));
        offset_attr("imagesupplier", _common_symbols->s_object, offsetof(t_photogrid2, imagesupplier));
        offset_attr("kind", _common_symbols->s_symbol, offsetof(t_photogrid2, kind));
        offset_attr("itemsize", _common_symbols->s_long, offsetof(t_photogrid2, itemsize),
                    as_method(photogrid_itemsize_set));
        for (const auto &[name, offset] : {std::pair{"centeringmode", offsetof(t_photogrid2, centeringmode)},
                                           std::pair{"scalingmode", offsetof(t_photogrid2, scalingmode)},
                                           std::pair{"canpreview", offsetof(t_photogrid2, canpreview)},
                                           std::pair{"readpending", offsetof(t_photogrid2, readpending)},
                                           std::pair{"multiselect", offsetof(t_photogrid2, multiselect)}})
            offset_attr(name, _common_symbols->s_char, static_cast<long>(offset));
        // Each colour is an array of up to four doubles with its own count field, so both offsets
        // are needed.
        for (const auto &[name, count, values] :
             {std::tuple{"bgcolor", offsetof(t_photogrid2, bgcolorcount), offsetof(t_photogrid2, bgcolor)},
              std::tuple{"imagebgcolor", offsetof(t_photogrid2, imagebgcolorcount),
                         offsetof(t_photogrid2, imagebgcolor)}}) {
            class_addattr(
                c, static_cast<object *>(attr_offset_array_new(name, _common_symbols->s_float64, 4, 0, nullptr, nullptr,
                                                               static_cast<long>(count), static_cast<long>(values))));
            class_attr_addattr_parse(c, name, "paint", _common_symbols->s_long, 0, "1");
        }
        // No field of the box stands behind this attribute: both functions work on the grid's own
        // selection, which is empty while there is no grid.
        class_addattr(c, static_cast<object *>(attribute_new("selected", _common_symbols->s_long, 0,
                                                             as_method(photogrid_selected_get),
                                                             as_method(photogrid_selected_set))));
        class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0. 0. 200. 200.");
        // Registered in the box name space, where photogrid_new looks the class up, and only once
        // all its methods and attributes are in place.
        class_register(_common_symbols->s_box, c);
        vorl::views::Photo2ComponentCache::make();
        return true;
    }();
    (void)made;
}

// drops_support.cpp: the drop tests' view, drag items and helpers.
#include "drops_support.h"

#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/drops/jpatcher_drag.h"
#include "patcher/model/jpatcher_lookup.h"
#include "support/patcher/kept_textfield.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"

namespace vorl::test {

namespace {

// Two small classes stand in for the objects a real drag involves: an item that answers for its
// name, role and colour, and a view that writes down the messages it gets. The fixture allocates
// them, keeps every one in items_ or views_, and frees them in TearDown, so tests never free what
// drag_of or view_for returns. Handlers reach the items through the drag, and the tests then read
// the outcome from the view's told list and the patcher's boxes.
struct DragItem {
    // Must stay the first member: items_ stores the address of this header, and swatch_drag casts
    // it back to the whole item.
    object ob;
    symbol *name;
    symbol *dragrole;
    long colorcount;
    double color[4];
};

void item_getname(DragItem *x, symbol **name) { *name = x->name; }

vorlclass *item_class()
{
    // Built on the first call and shared from then on, so the class is created once however many
    // items the tests make.
    static vorlclass *const c = [] {
        vorlclass *k = class_new("dropitem_double", nullptr, nullptr, sizeof(DragItem), nullptr, 0);
        class_addmethod(k, as_method(item_getname), "getname", AT_DIRECT, 0);
        class_addattr(k, static_cast<object *>(attr_offset_new("dragrole", _common_symbols->s_symbol, 0, nullptr,
                                                               nullptr, offsetof(DragItem, dragrole))));
        // The colour's length is taken from colorcount, which only swatch_drag sets, to 4.
        class_addattr(k, static_cast<object *>(attr_offset_array_new("color", _common_symbols->s_float64, 4, 0,
                                                                     nullptr, nullptr, offsetof(DragItem, colorcount),
                                                                     offsetof(DragItem, color))));
        return k;
    }();
    return c;
}

void view_dragactive(DropView *x, long active) { x->told->push_back("dragactive " + std::to_string(active)); }
void view_begineditbox(DropView *x, t_jbox *) { x->told->push_back("begineditbox"); }
void view_insertboxtext(DropView *x, t_jbox *, const char *text)
{
    x->told->push_back(std::string("insertboxtext ") + text);
}
// Frees the list that view_for allocated. It is a pointer because object_alloc runs no C++
// constructors, so a vector held by value would never be constructed.
void view_free(DropView *x) { delete x->told; }

vorlclass *view_class()
{
    static vorlclass *const c = [] {
        vorlclass *k = class_new("dropview_double", nullptr, as_method(view_free), sizeof(DropView), nullptr, 0);
        class_addattr(k, static_cast<object *>(attr_offset_new("patcher", _common_symbols->s_object, 0, nullptr,
                                                               nullptr, offsetof(DropView, patcher))));
        class_addattr(k, static_cast<object *>(attr_offset_new("locked", _common_symbols->s_char, 0, nullptr, nullptr,
                                                               offsetof(DropView, locked))));
        class_addattr(k, static_cast<object *>(attr_offset_array_new("rect", _common_symbols->s_float64, 4, 0, nullptr,
                                                                     nullptr, 0, offsetof(DropView, rect))));
        class_addmethod(k, as_method(view_dragactive), "dragactive", AT_DIRECT, 0);
        class_addmethod(k, as_method(view_begineditbox), "begineditbox", AT_DIRECT, 0);
        class_addmethod(k, as_method(view_insertboxtext), "insertboxtext", AT_DIRECT, 0);
        return k;
    }();
    return c;
}

}  // namespace

void DropFixture::SetUp()
{
    UndoFixture::SetUp();
    kept_textfield_up();
    jdrag_initclass();
    // SetUp runs for every test but the jpatcher class outlives them, so the static adds the drag
    // methods to it just once per process.
    static const bool registered = [] {
        jpatcher_register_drag(class_findbyname(_common_symbols->s_nobox, _common_symbols->s_jpatcher));
        return true;
    }();
    (void)registered;
}

void DropFixture::TearDown()
{
    // A fresh drag is begun while the items that drag_of added as sources are still alive; they
    // are freed only afterwards.
    jdrag_new();
    for (object *item : items_)
        object_free(item);
    items_.clear();
    for (DropView *view : views_)
        object_free(view);
    views_.clear();
    UndoFixture::TearDown();
}

t_jdrag *DropFixture::drag_of(const std::vector<ItemSpec> &items)
{
    t_jdrag *drag = jdrag_new();
    for (const ItemSpec &spec : items) {
        auto *item = static_cast<DragItem *>(object_alloc(item_class()));
        item->name = gensym(spec.name.c_str());
        item->dragrole = gensym(spec.role);
        items_.push_back(&item->ob);
        jdrag_addsource(drag, &item->ob, nullptr);
    }
    // run passes no coordinates, so handlers started through it depend on this point; the handler
    // tests expect their first box at (100, 50).
    drag->locx = 100;
    drag->locy = 50;
    return drag;
}

t_jdrag *DropFixture::swatch_drag(const std::vector<double> &rgba)
{
    t_jdrag *drag = drag_of({{"swatch", "color"}});
    // drag_of has just appended its single item, so the last entry is the swatch. Values past the
    // fourth are ignored, and a shorter list leaves the remaining components unset although the
    // count still says 4.
    auto *item = reinterpret_cast<DragItem *>(items_.back());
    item->colorcount = 4;
    for (size_t i = 0; i < 4 && i < rgba.size(); ++i)
        item->color[i] = rgba[i];
    return drag;
}

_jpatcher *DropFixture::patcher_in(const char *space)
{
    _jpatcher *p = patcher_with(0);
    p->classnamespace = gensym(space);
    p->locked = 0;
    return p;
}

DropView *DropFixture::view_for(_jpatcher *p, bool locked)
{
    auto *view = static_cast<DropView *>(object_alloc(view_class()));
    view->patcher = &p->p_ob;
    view->locked = locked ? 1 : 0;
    // Width and height; half of them gives the centre (200, 150) where the insert test expects its
    // first box.
    view->rect[2] = 400;
    view->rect[3] = 300;
    view->told = new std::vector<std::string>;
    views_.push_back(view);
    return view;
}

std::vector<std::string> DropFixture::action_messages(t_jdrag *drag)
{
    std::vector<std::string> names;
    for (long i = 0; i < jdrag_actioncount(drag); ++i)
        names.push_back(static_cast<_dropaction *>(linklist_getindex(drag->actions, i))->message->name);
    return names;
}

void DropFixture::run(_jpatcher *p, t_jdrag *drag, DropView *view, const char *handler, const char *extra,
                      bool iterated)
{
    // With three items the handler runs with index 0, 1 and 2; with iterated false it runs once
    // with index 0 and has to go through the items itself. The handler is called by name, so no
    // prior jpatcher_acceptsdrag is needed.
    const long runs = iterated ? jdrag_itemcount(drag) : 1;
    for (long i = 0; i < runs; ++i)
        object_method(p, gensym(handler), drag, reinterpret_cast<void *>(i), view,
                      extra ? gensym(extra) : nullptr);
}

std::vector<std::string> DropFixture::box_texts(_jpatcher *p)
{
    std::vector<std::string> texts;
    for (void *b : jpatcher_listitems(p->boxes)) {
        object *field = jbox_get_textfield(static_cast<t_jbox *>(b));
        const char *text = field ? interface_textfield_gettext(field) : nullptr;
        // A box without a text field or text still adds an empty string, which keeps the entries
        // in step with those of box_places.
        texts.push_back(text ? text : "");
    }
    return texts;
}

std::vector<std::pair<double, double>> DropFixture::box_places(_jpatcher *p)
{
    std::vector<std::pair<double, double>> places;
    for (void *b : jpatcher_listitems(p->boxes)) {
        const auto *box = static_cast<t_jbox *>(b);
        places.emplace_back(box->patching_rect.x, box->patching_rect.y);
    }
    return places;
}

}  // namespace vorl::test

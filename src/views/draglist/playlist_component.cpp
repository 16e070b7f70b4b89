// playlist_component.cpp: the drag list's view: its items, their painting by the owner, and the owner
// told of mouse events, selection, drags and drops.
#include "views/draglist/playlist_component.h"

#include "graphics/context/jgraphics_juce.h"
#include "graphics/drag/jdrag_record.h"
#include "views/box/boxcomponent.h"
#include "views/draglist/draglist.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/jdrag.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jpopupmenu.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Presses left of this x start a reordering drag when the owner allows reordering.
constexpr int kDragHandleWidth = 9;
// The toolkit tree view's colour of the drop indicator.
constexpr int kDragIndicatorColourId = 0x1000502;

// Shows as many rows as the owner counts and turns what the toolkit reports about them into
// messages to the owner. The list component holds a hidden root, whose child items make the row
// components that paint and take the mouse. Two flags in an item carry state between toolkit
// calls: a press decides whether a drag may start, and the test of a dragged source decides which
// message the drop sends. Rebuilding deletes the child items, so no pointer to one may be kept
// across it.
void *as_arg(long n) { return reinterpret_cast<void *>(n); }

// An owner without the method, or no owner at all, answers 0, so every question has "no" or "none"
// as its default.
long ask(object *owner, const char *message)
{
    symbol *s = gensym(message);
    return owner && zgetfn(owner, s) ? reinterpret_cast<long>(object_method(owner, s)) : 0;
}

// Integers go through as_arg to be as wide as a pointer, and doubles go by address. When the owner
// lacks the method, result variables passed by address keep the values they were given before the
// call.
template <typename... Args>
long ask(object *owner, const char *message, Args... args)
{
    symbol *s = gensym(message);
    return owner && zgetfn(owner, s) ? reinterpret_cast<long>(object_method(owner, s, args...)) : 0;
}

// Reads back the text that getDragSourceDescription made. A description that is not a string gives
// null, which the callers take as a refusal.
t_jdrag *drag_of(const juce::var &description)
{
    return description.isString() ? jdrag_fromstring(description.toString().toRawUTF8()) : nullptr;
}

// The tree view handles the same mouse events as well, which is how selection and drags start. The
// component refers to its item and must not outlive it.
class PlaylistItemComponent : public juce::Component, public juce::TooltipClient {
public:
    PlaylistItemComponent(PlaylistItem &i, PlaylistComponent &l) : item(i), list(l) {}

    void mouseMove(const juce::MouseEvent &e) override { tell("itemmousemove", e); }
    void mouseEnter(const juce::MouseEvent &e) override
    {
        passToBox(e, &juce::Component::mouseEnter);
        tell("itemmouseenter", e);
    }
    void mouseExit(const juce::MouseEvent &e) override
    {
        passToBox(e, &juce::Component::mouseExit);
        tell("itemmouseexit", e);
    }
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override { tell("itemdragged", e); }
    void mouseUp(const juce::MouseEvent &e) override { tell("itemmouseup", e); }
    void mouseDoubleClick(const juce::MouseEvent &e) override { tell("itemdoubleclicked", e); }
    void paint(juce::Graphics &g) override;
    juce::String getTooltip() override { return item.getTooltip(); }

private:
    void tell(const char *message, const juce::MouseEvent &e)
    {
        // Point, width and modifiers are locals, valid for the owner only during the call. The
        // width is the one last painted, so it matches what the owner drew, and is 0 before the
        // first paint.
        t_pt point{double(e.getPosition().x), double(e.getPosition().y)};
        double width = lastWidth;
        long modifiers = vorl_modifiers_from_juce_modifier_keys(e.mods, 0);
        ask(list.getOwner(), message, as_arg(item.getIndex()), &point, &width, &modifiers);
    }
    // The enclosing box shows its hover state.
    void passToBox(const juce::MouseEvent &e, void (juce::Component::*handler)(const juce::MouseEvent &))
    {
        // The box expects positions in its own coordinates, so the event is converted first.
        if (auto *box = findParentComponentOfClass<BoxComponent>())
            (box->*handler)(e.getEventRelativeTo(box));
    }
    void popupMenu(const juce::MouseEvent &e);

    PlaylistItem &item;
    PlaylistComponent &list;
    int lastWidth = 0;
};

void PlaylistItemComponent::mouseDown(const juce::MouseEvent &e)
{
    // An x of 8 is on the handle, 9 is not. Each press sets the flag anew, before the tree can ask
    // for a drag description. A press on the handle is kept from the owner, which gets neither
    // "itemmousedown" nor a menu request.
    const bool handle = ask(list.getOwner(), "display_reorder") != 0 && e.x < kDragHandleWidth;
    item.setDragHandle(handle);
    if (handle)
        return;
    if (e.mods.isPopupMenu())
        popupMenu(e);
    else
        tell("itemmousedown", e);
}

void PlaylistItemComponent::popupMenu(const juce::MouseEvent &e)
{
    long count = 0;
    symbol **names = nullptr;
    ask(list.getOwner(), "getcontextualmenu", as_arg(item.getIndex()), &count, &names);
    if (count <= 0 || !names || !list.getPatcherView())
        return;
    t_jpopupmenu *menu = jpopupmenu_create();
    // Menu ids start at 1 because the result must be above 0 to count as a choice. Choosing the
    // second name gives id 2, and the owner is told 1.
    for (long i = 0; i < count; ++i)
        jpopupmenu_additem(menu, int(i + 1), names[i] ? names[i]->name : "", nullptr, 0, 0, nullptr);
    const juce::Point<int> at = e.getScreenPosition();
    const int chosen = jpopupmenu_popup(menu, t_pt{double(at.x), double(at.y)}, 0);
    jpopupmenu_destroy(menu);
    if (chosen > 0)
        ask(list.getOwner(), "contextualmenuresult", as_arg(item.getIndex()), as_arg(chosen - 1));
}

void PlaylistItemComponent::paint(juce::Graphics &g)
{
    if (item.getIndex() < 0)
        return;
    object *owner = list.getOwner(), *view = list.getPatcherView();
    // Only a patcher view carries a drawing context; another object standing for one carries none.
    static symbol *const patcherview = gensym("patcherview");
    object *carrier = view && object_classname(view) == patcherview ? view : nullptr;
    const int w = getWidth(), h = getHeight();
    t_jgraphics *context = jgraphics_create_internal(g, juce::AffineTransform(), w, h);
    // Lends the context to the view while the owner paints. It is taken back before the context is
    // destroyed, or the view would be left with a dangling pointer.
    if (carrier)
        patcherview_set_jgraphics(carrier, context);
    static symbol *const paintitem = gensym("paintitem");
    if (owner && zgetfn(owner, paintitem)) {
        // The clip keeps the owner's drawing inside its row and is undone at the end of this
        // block.
        juce::Graphics::ScopedSaveState saved(g);
        g.reduceClipRegion(getLocalBounds());
        // An empty path before and after keeps unfinished path steps from running into other
        // drawing.
        jgraphics_new_path(context);
        atom args[5];
        atom_setobj(args, view);
        atom_setlong(args + 1, item.getIndex());
        atom_setlong(args + 2, item.getIndexInParent());
        atom_setlong(args + 3, w);
        atom_setlong(args + 4, h);
        object_method_typed(owner, paintitem, 5, args, nullptr);
        jgraphics_new_path(context);
    }
    if (carrier)
        patcherview_set_jgraphics(carrier, nullptr);
    jgraphics_destroy(context);
    lastWidth = w;
}

}  // namespace

PlaylistItem::PlaylistItem(PlaylistComponent &l, object *o, object *v, int i) : list(l), owner(o), view(v), index(i) {}

// The hidden root takes no height. A fractional height is rounded to whole pixels: 30.4 gives 30.
int PlaylistItem::getItemHeight() const { return index < 0 ? 0 : juce::roundToInt(list.getItemHeight()); }

std::unique_ptr<juce::Component> PlaylistItem::createItemComponent()
{
    return std::make_unique<PlaylistItemComponent>(*this, list);
}

void PlaylistItem::itemSelectionChanged(bool isNowSelected)
{
    ask(owner, "itemselected", as_arg(isNowSelected ? index : 0));
}

juce::String PlaylistItem::getTooltip()
{
    char *hint = nullptr;
    ask(owner, "getitemhint", as_arg(index), &hint);
    return hint ? juce::String::fromUTF8(hint) : juce::String();
}

// A void result starts no drag, so one begins only from a press on the handle and only if the
// owner answers nonzero. A name or role the owner leaves null is passed on as the empty symbol.
juce::var PlaylistItem::getDragSourceDescription()
{
    if (!dragHandle)
        return {};
    t_jdrag *drag = jdrag_new();
    symbol *name = nullptr, *role = nullptr;
    if (!ask(owner, "getdragdescription", as_arg(index), &name, &role))
        return {};
    object_attr_setsym(owner, gensym("dragrole"), role ? role : gensym(""));
    ask(owner, "setname", name ? name : gensym(""));
    jdrag_addsource(drag, owner, nullptr);
    return juce::String(jdrag_tostring(drag));
}

namespace {

// The files as symbol atoms, in a block the caller frees.
std::vector<atom> file_atoms(const juce::StringArray &files)
{
    std::vector<atom> atoms(size_t(files.size()));
    for (int i = 0; i < files.size(); ++i)
        atom_setsym(&atoms[size_t(i)], gensym(files[i].toRawUTF8()));
    return atoms;
}

}  // namespace

// The root asks with index -1, which stands for a drop between items. The atoms last only for the
// call.
bool PlaylistItem::isInterestedInFileDrag(const juce::StringArray &files)
{
    std::vector<atom> atoms = file_atoms(files);
    return ask(owner, "candropfiles", as_arg(index), as_arg(long(atoms.size())), atoms.data()) != 0;
}

void PlaylistItem::filesDropped(const juce::StringArray &files, int insertIndex)
{
    static symbol *const dropfiles = gensym("dropfiles");
    if (!owner || !zgetfn(owner, dropfiles))
        return;
    std::vector<atom> atoms(3);
    // A drop on a row sends its index and 1; a drop between rows reaches the root and sends the
    // insert position and 0. Two files dropped on row 2 send 2, 1, 2 and the names; dropped just
    // below it, 3, 0, 2 and the names.
    atom_setlong(&atoms[0], index < 0 ? insertIndex : index);
    atom_setlong(&atoms[1], index < 0 ? 0 : 1);
    atom_setlong(&atoms[2], files.size());
    for (const atom &file : file_atoms(files))
        atoms.push_back(file);
    atom result;
    atom_setlong(&result, 0);
    object_method_typed(owner, dropfiles, long(atoms.size()), atoms.data(), &result);
    // The result was preset to 0, so an owner that leaves it alone causes no rebuild. The rebuild
    // deletes this item unless it is the root, so nothing of the item may be used afterwards.
    if (atom_getlong(&result))
        list.buildItems();
}

bool PlaylistItem::isInterestedInDragSource(const juce::DragAndDropTarget::SourceDetails &source)
{
    t_jdrag *drag = drag_of(source.description);
    if (!drag)
        return false;
    // The offer to the list as a whole comes first, and its answer is kept because itemDropped
    // chooses its message by it. Only a refusal leads to the question about the single item.
    dragAccepted = ask(owner, "acceptsdrag", drag, view) != 0;
    if (dragAccepted)
        return true;
    return ask(owner, "item_acceptsdrag", nullptr, nullptr, drag) != 0;
}

void PlaylistItem::itemDropped(const juce::DragAndDropTarget::SourceDetails &source, int insertIndex)
{
    t_jdrag *drag = drag_of(source.description);
    if (!drag)
        return;
    if (!dragAccepted) {
        // The flag comes first here, unlike in "dropfiles": a drop on row 4 sends 1, 4. As there,
        // the rebuild must be the last use of the item.
        if (ask(owner, "item_dragdrop", as_arg(index < 0 ? 0 : 1), as_arg(index < 0 ? insertIndex : index), drag))
            list.buildItems();
        return;
    }
    // The position is relative to the tree, which fills the list, so the list can convert it. The
    // screen position is stored in the drag before "dragdrop" so that the owner's handler can read
    // it.
    const juce::Point<int> global = list.localPointToGlobal(source.localPosition.toInt());
    object_method(&drag->ob, gensym("setglobalcoords"), as_arg(global.x), as_arg(global.y));
    ask(owner, "dragdrop", drag, view, source.sourceComponent.get(), as_arg(source.localPosition.toInt().x),
        as_arg(source.localPosition.toInt().y));
    dragAccepted = false;
}

// The root receives *this before the other members exist, so its constructor may do no more than
// store the reference.
PlaylistComponent::PlaylistComponent(object *v, _draglist *d, object *o, double height)
    : root(*this, o, v, -1), view(v), draglist(d), owner(o), itemHeight(height)
{
    addAndMakeVisible(tree);
    tree.setIndentSize(0);
    tree.setDefaultOpenness(true);
    tree.setRootItem(&root);
    tree.setRootItemVisible(false);
    tree.setMultiSelectEnabled(false);
    juce::Colour indicator;
    jcolor_getjucecolor(gensym("inspector_selectedrow"), indicator);
    tree.setColour(kDragIndicatorColourId, indicator);
    root.setOpen(true);
    // Comes last, as it needs the owner and the tree. The owner is asked for its count while the
    // draglist does not yet point to this component.
    buildItems();
}

PlaylistComponent::~PlaylistComponent()
{
    // The tree does not own the root and must let go of it first. The draglist is cleared only if
    // it still points here, since a later view may have given it a newer component.
    tree.setRootItem(nullptr);
    if (draglist && draglist->component == this) {
        draglist->component = nullptr;
        draglist->rootitem = nullptr;
    }
}

void PlaylistComponent::buildItems()
{
    root.clearSubItems();
    const long count = ask(owner, "getnumitems");
    for (long i = 0; i < count; ++i)
        root.addSubItem(new PlaylistItem(*this, owner, view, int(i)));
    root.treeHasChanged();
}

void PlaylistComponent::setItemHeight(double height)
{
    // The items hold no height of their own but ask for this one when the tree lays them out
    // again.
    itemHeight = height;
    root.treeHasChanged();
    repaint();
}

void PlaylistComponent::paint(juce::Graphics &g)
{
    static symbol *const bgcolor = gensym("bgcolor"), *const elementcolor = gensym("elementcolor");
    object_attr_getjrgba(owner, bgcolor, &backgroundColour);
    object_attr_getjrgba(owner, elementcolor, &elementColour);
    g.fillAll(juce_color_from_jrgba(&backgroundColour));
    g.setColour(juce_color_from_jrgba(&elementColour));
    const int bottom = g.getClipBounds().getBottom();
    // Truncating a height of 0.5 gives 0, which would never advance the loop, so the step is at
    // least 1. A height of 30 draws lines at 0, 30, 60 and on to the clip's bottom, past the last
    // item too.
    const int step = std::max(1, int(itemHeight));
    for (int y = 0; y < bottom; y += step)
        g.fillRect(0, y, getWidth(), 1);
}

}  // namespace vorl::views

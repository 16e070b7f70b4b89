// snapshotlistview_component.cpp: the toolkit side of the snapshot list view: the component, the list
// box with its model (rows, icons, clicks, keys, the menu, reordering by drag) and the in-place name
// editor.
#include <cmath>

#include "graphics/context/jgraphics_juce.h"
#include "views/snapshots/snapshotlistview.h"
#include "views/windows/jcolor_juce.h"
#include "views/windows/vorl_lookandfeel.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jsvg.h"
#include "vorl/localize.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/vorlcache.h"

namespace vorl::views {

namespace {

// The icon surfaces are also squares of this side, and the model's getRowHeight() returns its own
// literal 24, so a new height has to be set in both places.
constexpr int kRowHeight = 24;

// The list has one section, and this symbol's address is its identity: the model hands it out in
// getSectionAtIndex() and passes it along when it calls its own section methods.
symbol *section_name()
{
    static symbol *const s = gensym("Snapshots");
    return s;
}

juce::Colour theme(const char *name) { return theme_colour(name); }

t_jrgba as_jrgba(juce::Colour c)
{
    return {c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue(), c.getFloatAlpha()};
}

// One icon: the SVG file found by name (the application cache folder the default place meanwhile), black
// turned into the first colour and white into the second, drawn at the size the divisor gives.
juce::Image make_icon(const char *file, const char *first, const char *second, double divisor)
{
    // The lookup gets a writable copy of the file name, and the same buffer then names the file to
    // load.
    char name[VORL_PATH_CHARS];
    std::snprintf(name, sizeof name, "%s", file);
    short path = 0;
    uint32_t type = 0;
    const short before = path_getdefault();
    path_setdefault(vorlcache_getpath(), 0);
    const short missing = locatefile_extended(name, &path, &type, nullptr, 0);
    // The old default folder is put back before the result is tested, so the early return for a
    // missing file can't leave the cache folder as the default.
    path_setdefault(before, 0);
    if (missing)
        return {};
    t_jsvg *svg = jsvg_create_from_file(name, path);
    // An icon that can't be found, loaded or recoloured comes back as an invalid image. The
    // callers test isValid(), so a missing file costs the icon and not the row.
    if (!svg)
        return {};
    const t_jrgba black{0, 0, 0, 1}, white{1, 1, 1, 1};
    const t_jrgba one = as_jrgba(theme(first)), two = as_jrgba(theme(second));
    t_jsvg_remap *remap = jsvg_remap_create(svg);
    jsvg_remap_addcolor(remap, &black, &one);
    jsvg_remap_addcolor(remap, &white, &two);
    t_jsvg *coloured = nullptr;
    jsvg_remap_perform(remap, &coloured);
    jsvg_remap_destroy(remap);
    // The remap produces a second SVG, so the source is released here and the coloured one after
    // drawing.
    jsvg_destroy(svg);
    if (!coloured)
        return {};
    t_jsurface *surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, kRowHeight, kRowHeight);
    t_jgraphics *g = jgraphics_create(surface);
    // With the height of 24, a divisor of 2.25 gives a side of 10 (10.67 cut) and a left edge of
    // 7, so the icon is drawn at 7, 3. A divisor of 3.0 gives a side of 8, drawn at 8, 4. The top
    // edge is the left edge less 4, which sets the icon above the middle of the square.
    const double s = std::trunc(kRowHeight / divisor);
    const double left = std::trunc(kRowHeight * 0.5 - s * 0.5);
    const t_rect where{left, left - 4, s, s};
    jgraphics_set_source_jrgba(g, &one);
    jgraphics_draw_jsvg(g, coloured, &where, 0, 1.0);
    jgraphics_destroy(g);
    // The copy has its own pixels, so the surface can be destroyed right after it.
    juce::Image image = jgraphics_image_from_surface(surface).createCopy();
    jgraphics_surface_destroy(surface);
    jsvg_destroy(coloured);
    return image;
}

// Gives the empty symbol instead of null when there is no object or no answer, because callers
// read ->name from the result without a test. The row travels as a pointer-sized integer.
symbol *name_of(object *shown, int row)
{
    static symbol *const getsnapshotname = gensym("getsnapshotname");
    auto *name = shown ? static_cast<symbol *>(object_method(shown, getsnapshotname, reinterpret_cast<void *>(static_cast<long>(row))))
                       : nullptr;
    return name ? name : _common_symbols->s_empty;
}

// The answer comes back in the pointer itself: anything but null means embedded, and no object
// means not embedded.
bool embedded(object *shown, int row)
{
    static symbol *const getembedsnapshot = gensym("getembedsnapshot");
    return shown && object_method(shown, getembedsnapshot, reinterpret_cast<void *>(static_cast<long>(row))) != nullptr;
}

// Sends the message straight to the object, outside the user-action context that
// snapshot_user_action() gives to renames and moves.
void send_longs(object *shown, const char *message, long a, long b)
{
    atom args[2];
    atom_setlong(args, a);
    atom_setlong(args + 1, b);
    object_method_typed(shown, gensym(message), 2, args, nullptr);
}

}  // namespace

// The name editor.

SnapshotLabel::SnapshotLabel(t_snapshotlistview *v) : view(v)
{
    // No click opens the editor by itself. It opens when the label is placed in a row, see
    // parentHierarchyChanged().
    setEditable(false, false, false);
    setColours();
}

void SnapshotLabel::setColours()
{
    setColour(juce::Label::backgroundColourId, theme("inspector_texteditor_background"));
    setColour(juce::Label::textColourId, theme("vorlwindow_posttext"));
    setColour(juce::Label::textWhenEditingColourId, theme("vorlwindow_posttext"));
    setColour(juce::TextEditor::highlightedTextColourId, theme("vorlwindow_posttext"));
    setColour(juce::TextEditor::highlightColourId, theme("inspector_selection"));
}

// Being given a parent is what starts the typing: the model returns the label for the row to edit,
// the list adds it to that row, and the editor opens here. The callback also comes for changes
// further up the tree and on removal, hence the two tests.
void SnapshotLabel::parentHierarchyChanged()
{
    juce::Label::parentHierarchyChanged();
    if (getParentComponent() && !isBeingEdited())
        showEditor();
}

// The label takes the typed text only after this; the rename ends once it has, while the editor still
// sits on its row.
void SnapshotLabel::editorAboutToBeHidden(juce::TextEditor *editor)
{
    juce::Label::editorAboutToBeHidden(editor);
    juce::Component::SafePointer<SnapshotLabel> self(this);
    // The end of the rename is posted to the message loop, by which time the label holds the typed
    // text. The safe pointer covers a label deleted in between, and the parent test one already
    // taken off its row.
    juce::MessageManager::callAsync([self] {
        if (self && self->getParentComponent())
            object_attr_setlong(self->view, gensym("rowtoedit"), -1);
    });
}

// The model.

SnapshotListBoxModel::SnapshotListBoxModel(t_snapshotlistview *v) : view(v), label(std::make_unique<SnapshotLabel>(v))
{
    makeIcons();
}

SnapshotListBoxModel::~SnapshotListBoxModel() = default;

void SnapshotListBoxModel::makeIcons()
{
    // The order is fixed by iconsOf(): 0 is the current snapshot, 1 any other, 2 the current one
    // when no longer valid, 3 and 4 embedded on even and odd rows, 5 and 6 not embedded on even
    // and odd rows. The triangles pass one colour twice, so black and white parts come out alike.
    // The second colour of each circle is the background of its row, which makes its white parts
    // blend in.
    icons = {make_icon("cp_triangle_fill.svg", "vorlwindow_posttext", "vorlwindow_posttext", 2.25),
             make_icon("cp_triangle_fill.svg", "toolbar_disabled_inactive", "toolbar_disabled_inactive", 2.25),
             make_icon("cp_triangle_fill.svg", "toolbar_enabled_modified", "toolbar_enabled_modified", 2.25),
             make_icon("filledcircle.svg", "vorlwindow_posttext", "refbar_stripe2", 3.0),
             make_icon("filledcircle.svg", "vorlwindow_posttext", "inspector_background", 3.0),
             make_icon("circle.svg", "vorlwindow_posttext", "refbar_stripe2", 3.0),
             make_icon("circle.svg", "vorlwindow_posttext", "inspector_background", 3.0)};
}

void *SnapshotListBoxModel::getSectionAtIndex(int) { return section_name(); }

int SnapshotListBoxModel::getNumRowsForSection(void *)
{
    // The extra row is "New...". Three snapshots give four rows, 0 to 2 for the snapshots and 3
    // for "New..."; without a shown object the section has no rows at all.
    return view->refobject ? static_cast<int>(snapshot_count(view->refobject)) + 1 : 0;
}

// Any row from the snapshot count upwards counts as "New...", so a row left over from a longer
// list is not taken for a snapshot.
bool SnapshotListBoxModel::isNewRow(int row) { return row >= snapshot_count(view->refobject); }

std::array<int, 2> SnapshotListBoxModel::iconsOf(int row)
{
    std::array<int, 2> chosen{-1, -1};
    if (!view->refobject || isNewRow(row))
        return chosen;
    chosen[0] = 1;
    if (row == snapshot_current(view->refobject)) {
        const bool valid = object_attr_getlong(view->refobject, gensym("snapshotvalid")) != 0;
        // If the icon for the changed state could not be made, the plain current triangle stands
        // in, so the current row keeps a mark.
        chosen[0] = valid || !icons[2].isValid() ? 0 : 2;
    }
    const bool odd = row % 2 != 0;
    // Parity has to follow getSectionItemBackgroundColour(). An embedded snapshot in row 1 gets
    // icon 4, one in row 2 that is not embedded gets icon 5.
    chosen[1] = embedded(view->refobject, row) ? (odd ? 4 : 3) : (odd ? 6 : 5);
    return chosen;
}

void SnapshotListBoxModel::getSectionItem(void *, int row, juce::Image &icon, juce::Image *secondIcon,
                                          juce::String &name, juce::String &detail)
{
    if (isNewRow(row)) {
        name = juce::String::fromUTF8(str_tr("New..."));
        // This return also keeps the -1 entries of iconsOf() from being used as indices below: a
        // snapshot row of a shown object gets 0 to 2 and 3 to 6.
        return;
    }
    detail = juce::String::fromUTF8(name_of(view->refobject, row)->name);
    const std::array<int, 2> chosen = iconsOf(row);
    icon = icons[static_cast<size_t>(chosen[0])];
    // The circles are shown as a full set or not at all. With one of the four missing, some rows
    // would show their embed state and others would not.
    bool all = true;
    for (int i = 3; i <= 6; ++i)
        all = all && icons[static_cast<size_t>(i)].isValid();
    if (secondIcon && all)
        *secondIcon = icons[static_cast<size_t>(chosen[1])];
}

juce::Font SnapshotListBoxModel::getSectionItemFont(void *, int)
{
    return juce::Font(juce::String::fromUTF8(systemfontname()), 13.0f, juce::Font::italic);
}

// The place of the click decides before its kind: up to x 41 it restores, from 42 to 53 it flips
// the embed flag, and from 54 on, where the name starts, it selects or opens the menu. A pop-up
// click in the first two zones thus acts like a plain one.
void SnapshotListBoxModel::itemClicked(int row, int x, bool popup, juce::Point<int> screen)
{
    object *shown = view->refobject;
    object *box = &view->box.b_ob;
    if (isNewRow(row)) {
        object_method(box, gensym("addsnapshot"));
        return;
    }
    if (x <= 41) {
        // No row goes along with this message, while the embed flip below names its row. It is the
        // message that "Restore Snapshot" in the menu sends too.
        object_method(box, gensym("doubleclicked"));
        return;
    }
    if (x <= 53) {
        if (shown)
            send_longs(shown, "setembedsnapshot", row, embedded(shown, row) ? 0 : 1);
        if (auto *c = view->component ? view->component->getComponent() : nullptr)
            c->repaint();
        return;
    }
    if (!popup) {
        // A click on a name ends a pending rename. The selection change is then reported by hand,
        // so the last selected row and the owner's commands are up to date even when the row was
        // selected already.
        view->rowtoedit = -1;
        selectedRowsChangedInSection(section_name(), row);
        return;
    }
    symbol *items[] = {gensym_tr("Restore Snapshot"), gensym_tr("Snapshot"), gensym_tr("Add Snapshot"),
                       gensym_tr(embedded(shown, row) ? "Unembed Snapshot" : "Embed Snapshot"),
                       gensym_tr("Rename Snapshot"), gensym_tr("Delete Snapshot"), gensym_tr("Show in Finder")};
    const long chosen = jmenu_proxy_popup(7, items, box, screen.x, screen.y);
    // The entries match the first six menu items by position, so both lists must change together.
    // The seventh item, index 6, is handled apart because it has no command, and any other result
    // does nothing.
    static const char *const commands[] = {"doubleclicked", "snapshotselected", "addsnapshot", "toggleembedsnapshot",
                                           "renameselectedsnapshot", "deleteselectedsnapshot"};
    if (chosen >= 0 && chosen < 6) {
        object_method(box, gensym(commands[chosen]));
    } else if (chosen == 6 && shown) {
        symbol *file = nullptr;
        short folder = 0;
        // A result of zero means that file and folder were filled in. The workspace object is made
        // for this one request and freed after it.
        if (!object_method(shown, gensym("getfileinfo"), reinterpret_cast<void *>(static_cast<long>(row)), &file,
                           &folder)) {
            if (auto *workspace = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("workspace")))) {
                object_method(workspace, gensym("revealinfinder"), reinterpret_cast<void *>(static_cast<long>(folder)),
                              file);
                object_free(workspace);
            }
        }
    }
}

// Takes the click apart so that itemClicked() depends on plain values and not on a mouse event.
void SnapshotListBoxModel::sectionItemClicked(void *, int row, const juce::MouseEvent &e)
{
    itemClicked(row, e.x, e.mods.isPopupMenu(), e.getScreenPosition());
}

// A double click on a row renames. The message called "doubleclicked" is a different thing: it
// comes from the triangle, the menu and Return, and restores.
void SnapshotListBoxModel::sectionItemDoubleClicked(void *, int row, const juce::MouseEvent &)
{
    if (!isNewRow(row))
        object_method(&view->box.b_ob, gensym("renameselectedsnapshot"));
}

void SnapshotListBoxModel::selectedRowsChangedInSection(void *, int row)
{
    // "New..." leaves the last snapshot row in place, because the window's add command passes that
    // row on when it asks for a proposed name.
    if (!isNewRow(row))
        view->lastselectedrow = row;
    if (view->owner)
        object_method(view->owner, gensym("refreshcommands"));
}

bool SnapshotListBoxModel::paintSectionRowItem(void *section, int row, juce::Graphics &g, int width, int height,
                                               bool selected)
{
    juce::Image icon, second;
    juce::String name, detail;
    getSectionItem(section, row, icon, &second, name, detail);
    g.setColour(getSectionItemBackgroundColour(section, row, selected));
    // With another default look and feel there is no row painter, and the row gets its background
    // alone.
    if (auto *look = dynamic_cast<VorlLookAndFeel *>(&juce::LookAndFeel::getDefaultLookAndFeel()))
        look->paintRowItem(g, width, height, selected, false, getSectionItemFont(section, row), icon, &second, name,
                           detail, false);
    else
        g.fillRect(0, 0, width, height);
    if (view->insertionindex >= 0) {
        const juce::Colour steelblue(0xff4682b4);
        g.setColour(steelblue);
        // The line lies on the top edge of the row that the dragged one would come before; the
        // dragged row itself gets none. With three snapshots, index 3 marks the top of "New..."
        // and index 4, the end of the list, its bottom edge.
        if (view->insertionindex == row && row != view->draggedrow)
            g.drawLine(0, 1, static_cast<float>(width), 1, 2);
        else if (isNewRow(row) && view->insertionindex == getNumRowsForSection(section))
            g.drawLine(0, static_cast<float>(height - 1), static_cast<float>(width), static_cast<float>(height - 1), 2);
    }
    return true;
}

bool SnapshotListBoxModel::paintSectionHeader(void *, juce::Graphics &g, int width, int height, bool)
{
    g.fillAll(theme("inspector_header_background"));
    g.setColour(theme("inspector_headerline"));
    g.fillRect(0, 0, width, 1);
    g.setColour(theme("vorlwindow_posttext"));
    g.setFont(juce::Font(juce::String::fromUTF8(systemfontname()), 15.0f, juce::Font::bold));
    g.drawText("Snapshots", 26, 0, width - 26, height, juce::Justification::centredLeft, true);
    return true;
}

// The list hands over the row's present component and takes back the one to use, so a component
// not returned must be deleted here. The label is the exception: the model owns it, and it must
// never reach a delete.
juce::Component *SnapshotListBoxModel::refreshComponentForSectionRow(void *, int row, bool rowSelected,
                                                                     juce::Component *existing)
{
    if (isNewRow(row))
        return existing == label.get() ? nullptr : (delete existing, nullptr);
    // The finished rename is stored when the list next refreshes the row that holds the label. The
    // name goes to the row where editing began, since the component may meanwhile serve another
    // row. getText() gives the text the label has accepted and not what an open editor holds, so
    // an unchanged or cancelled name sends nothing.
    if (existing == label.get() && editedRow >= 0 && view->refobject) {
        const juce::String typed = label->getText();
        if (typed != juce::String::fromUTF8(name_of(view->refobject, editedRow)->name)) {
            atom args[2];
            atom_setlong(args, editedRow);
            atom_setsym(args + 1, gensym(typed.toRawUTF8()));
            snapshot_user_action(view->refobject, gensym("setsnapshotname"), 2, args);
        }
        if (auto *parent = label->getParentComponent())
            parent->removeChildComponent(label.get());
        editedRow = -1;
        existing = nullptr;
    }
    // The row must be selected as well as marked for editing, or the label is not placed.
    if (view->rowtoedit == row && rowSelected) {
        label->setFont(getSectionItemFont(section_name(), row));
        label->setText(juce::String::fromUTF8(name_of(view->refobject, row)->name), juce::dontSendNotification);
        // The left border of 54 puts the text right of the triangle and circle zones of
        // itemClicked(), which end at x 53.
        label->setBorderSize(juce::BorderSize<int>(0, 54, 0, 0));
        editedRow = row;
        return label.get();
    }
    if (existing != label.get())
        delete existing;
    return nullptr;
}

juce::Colour SnapshotListBoxModel::getSectionHeaderBackgroundColour(void *, bool) { return theme("inspector_background"); }
juce::Colour SnapshotListBoxModel::getSectionHeaderTextColour(void *, bool) { return theme("vorlwindow_posttext"); }
juce::Colour SnapshotListBoxModel::getSectionItemTextColour(void *, int, bool) { return theme("vorlwindow_posttext"); }

juce::Colour SnapshotListBoxModel::getSectionItemBackgroundColour(void *, int row, bool rowSelected)
{
    if (rowSelected) {
        const juce::Colour c = theme("inspector_selectedrow");
        // Without the keyboard focus the selected row is drawn at half strength.
        return view->focused ? c : c.withMultipliedAlpha(0.5f);
    }
    return theme(row % 2 != 0 ? "inspector_background" : "refbar_stripe2");
}

void SnapshotListBoxModel::deleteKeyPressed(void *, int row)
{
    if (!isNewRow(row))
        object_method(&view->box.b_ob, gensym("deleteselectedsnapshot"));
}

void SnapshotListBoxModel::returnKeyPressed(void *, int row)
{
    object_method(&view->box.b_ob, gensym(isNewRow(row) ? "addsnapshot" : "doubleclicked"));
}

// Besides describing the drag, this records which row is dragged, and mouseDrag() and drop()
// depend on it. Of several rows the first counts. "New..." can't be dragged: it leaves -1, with
// which neither of the two moves anything.
juce::String SnapshotListBoxModel::getSectionDragSourceDescription(void *, const juce::SparseSet<int> &rows)
{
    view->draggedrow = rows.isEmpty() ? -1 : rows[0];
    if (view->draggedrow >= 0 && isNewRow(static_cast<int>(view->draggedrow)))
        view->draggedrow = -1;
    return view->draggedrow >= 0 ? "snapshot" : "";
}

// The list box.

SnapshotListBox::SnapshotListBox(t_snapshotlistview *v, SnapshotListBoxModel *model)
    : HierarchicalListBox("snapshots", model), view(v)
{
    setRowHeight(kRowHeight);
    setColour(juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
}

void SnapshotListBox::selectNext()
{
    const long count = snapshot_count(view->refobject);
    if (count > 0 && getSelectedRow() == count)  // the last snapshot's row: "New..." lies below
        return;
    HierarchicalListBox::selectNext();
    fixSelection();
}

void SnapshotListBox::fixSelection()
{
    // List rows count the header as 0, so they are one higher than section rows. With three
    // snapshots the snapshots are 1 to 3 and "New..." is 4.
    const int newRow = static_cast<int>(snapshot_count(view->refobject)) + 1;
    while (getSelectedRow() == newRow || getSelectedRow() == 0) {
        // With no snapshots "New..." is row 1 and the row above it is the header, so the selection
        // is dropped. Otherwise it moves up: from row 4 to row 3 with three snapshots.
        if (getSelectedRow() == 0 || newRow - 1 < 1) {
            deselectAllRows();
            break;
        }
        selectRow(newRow - 1);
    }
    const int selected = getSelectedRow();
    // Back to section rows, hence the -1. This runs even when nothing had to be moved, so the last
    // selected row and the commands follow each call.
    if (selected > 0)
        getModel()->selectedRowsChangedInSection(getModel()->getSectionAtIndex(0), selected - 1);
}

bool SnapshotListBox::keyPressed(const juce::KeyPress &key)
{
    // Up and down bypass the base class's own key handling and go to otherKeyPressed() with the
    // last selected row.
    if (key.isKeyCode(juce::KeyPress::upKey) || key.isKeyCode(juce::KeyPress::downKey))
        return otherKeyPressed(key, getLastRowSelected());
    return HierarchicalListBox::keyPressed(key);
}

// The component.

SnapshotListViewComponent::SnapshotListViewComponent(t_snapshotlistview *v) : view(v)
{
    // The list box keeps a pointer to the model, so the model is made first and, in the
    // destructor, outlives it.
    model = std::make_unique<SnapshotListBoxModel>(v);
    listBox = std::make_unique<SnapshotListBox>(v, model.get());
    addAndMakeVisible(*listBox);
    // Listening to nested children too brings in drags that start on the rows, which are
    // components of their own.
    addMouseListener(this, true);
}

SnapshotListViewComponent::~SnapshotListViewComponent()
{
    // The editor is the model's: it must not be deleted with the row it sits on.
    if (auto *parent = model->getLabel().getParentComponent())
        parent->removeChildComponent(&model->getLabel());
    removeMouseListener(this);
    listBox.reset();
}

void SnapshotListViewComponent::refresh()
{
    // The row count has to be renewed first, because fixSelection() judges the selection by the
    // present number of snapshots.
    listBox->updateContent();
    listBox->fixSelection();
    repaint();
}

void SnapshotListViewComponent::resized() { listBox->setBounds(getLocalBounds()); }

void SnapshotListViewComponent::focusOfChildComponentChanged(FocusChangeType)
{
    const char focused = hasKeyboardFocus(true) ? 1 : 0;
    // Focus moving between children of this component changes nothing for the box, so a message
    // goes out only when the state differs from the stored one.
    if (focused != view->focused)
        object_method(&view->box.b_ob, gensym(focused ? "focusgained" : "focuslost"));
}

void SnapshotListViewComponent::mouseDrag(const juce::MouseEvent &e)
{
    if (view->draggedrow < 0)
        return;
    // The event may come from any child, so its position is converted to the list box before it is
    // used.
    const juce::Point<int> at = e.getEventRelativeTo(listBox.get()).getPosition();
    const int flat = listBox->getInsertionIndexForPosition(at.x, at.y);
    void *section = nullptr;
    int row = -1;
    bool header = false;
    listBox->rowToSectionAndRow(std::max(flat, 1), &section, row, header);
    // Three snapshots make five list rows with the header and "New...". A pointer past the end
    // gives 5, which becomes index 4, the mark for the bottom of the list; list row 2 gives index
    // 1. Values below 1 are read as the first row under the header.
    dragOver(header ? 0 : (flat >= listBox->getNumRows() ? snapshot_count(view->refobject) + 1 : row));
}

// This runs at the end of a plain click as well. No row is being dragged then, and drop() just
// corrects the selection and repaints.
void SnapshotListViewComponent::mouseUp(const juce::MouseEvent &) { drop(); }

void SnapshotListViewComponent::dragOver(long insertion)
{
    view->insertionindex = insertion;
    repaint();
}

// The target is bounded to the list shown: a drop past the end lands after the last snapshot.
void SnapshotListViewComponent::drop()
{
    bool moved = false;
    if (view->draggedrow >= 0 && view->refobject && view->insertionindex >= 0) {
        const long count = snapshot_count(view->refobject);
        long target = view->insertionindex;
        if (target >= view->draggedrow)
            --target;
        // The inner max keeps the upper bound from falling below the lower one when the list is
        // empty, which std::clamp does not allow.
        target = std::clamp(target, 0L, std::max(0L, count - 1));
        if (target != view->draggedrow) {
            atom args[2];
            atom_setlong(args, view->draggedrow);
            atom_setlong(args + 1, target);
            snapshot_user_action(view->refobject, gensym("movesnapshot"), 2, args);
            moved = true;
        }
    }
    view->draggedrow = view->insertionindex = -1;
    // After a move the rows are renewed before the selection is corrected. Both drag fields are
    // already -1 by then, so the repaint shows no insertion line.
    if (moved)
        listBox->updateContent();
    listBox->fixSelection();
    repaint();
}

}  // namespace vorl::views

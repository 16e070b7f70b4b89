// label_cell.cpp: the table's text cell: showing the text or the value with its unit, painting the
// unit and the arrows, the unit and value menus, the buttons, and reporting edits and drags.
#include "desktop/string_tr.h"
#include "views/dataview/label_cell.h"

#include <algorithm>
#include <cstring>

#include "graphics/context/jgraphics_juce.h"
#include "prefs/translation/translation.h"
#include "views/dataview/dataview_component.h"
#include "views/menus/jpopupmenu_look.h"
#include "views/windows/jcolor_juce.h"
#include "views/windows/modal_editor_window.h"
#include "views/zoom/zoom_controller.h"
#include "views/zoom/zoomable_component.h"
#include "vorl/atom.h"
#include "vorl/atomformat.h"
#include "vorl/atomprint.h"
#include "vorl/dialog.h"
#include "vorl/jcolor.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jpopupmenu.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

// The text form of the atoms.
juce::String text_of(long count, const atom *atoms)
{
    // The buffer starts as an empty string, so a count of zero or less gives empty text. setState
    // relies on this for a value that holds only a unit, where it passes a count of 0.
    char buffer[2048];
    char *text = buffer;
    long size = sizeof buffer;
    buffer[0] = 0;
    if (count > 0)
        atom_gettext(count, atoms, &size, &text, 0);
    return juce::String::fromUTF8(buffer);
}

// Tells whether the bare name is enough to find a file again, which lets chooseFile store the name
// instead of a full path. A folder outside the search path answers false without a lookup.
bool is_file_found_by_name(const char *name, short folder)
{
    if (!path_insearchpath(folder))
        return false;
    char found[VORL_PATH_CHARS];
    // The lookup gets a writable copy, so the caller's name stays as it was. One byte is held back
    // for the ending zero.
    const size_t length = strnlen(name, sizeof found - 1);
    std::memcpy(found, name, length);
    found[length] = 0;
    short where = 0;
    uint32_t type = 0;
    return locatefile_extended(found, &where, &type, nullptr, 0) == 0;
}

}  // namespace

juce::Font BoxyTextButtonLookAndFeel::getTextButtonFont(juce::TextButton &, int buttonHeight)
{
    // The point height replaces the 12 given to the constructor: a button 20 high gets 12 points,
    // and from a height of 25 on it stays at 15.
    return juce::Font(systemfontname(), 12.0f, juce::Font::bold)
        .withPointHeight(std::min(0.6f * static_cast<float>(buttonHeight), 15.0f));
}

BoxyTextButton::BoxyTextButton(const juce::String &name, const juce::String &tooltip) : juce::TextButton(name, tooltip)
{
    setLookAndFeel(&lookAndFeel);
}

// The look and feel is a member and is destroyed before the juce::TextButton base, so the button
// has to let go of it first.
BoxyTextButton::~BoxyTextButton() { setLookAndFeel(nullptr); }

LabelCustomComponent::LabelCustomComponent(DataViewComponent &owningView, long options, symbol *optionsSym)
    : DataTableComponent(owningView, options, optionsSym)
{
    label = std::make_unique<BoxyLabel>(juce::String(), juce::String(), this, this);
    addAndMakeVisible(*label);
    // Editing starts on a double click only, and not at all with textflag_noedit. The last
    // argument keeps typed text when the label loses the focus.
    label->setEditable(false, (flags & textflag_noedit) == 0, false);
    label->setFont(owner->getFont());
    if (flags & textflag_button) {
        // "edit" at a width of 40 is what remains when none of the flags below is set. The first
        // matching flag decides, so textflag_choosefile wins over textflag_clearbutton.
        juce::String text = String_tr("edit");
        buttonWidth = 40;
        if (flags & textflag_choosefile) {
            text = String_tr("choose");
            buttonWidth = 60;
        } else if (flags & textflag_clearbutton) {
            text = String_tr(label->getText().isEmpty() ? "set" : "clear");
            buttonWidth = 60;
        } else if (flags & textflag_viewbutton) {
            text = String_tr("view");
        } else if (flags & textflag_scanbutton) {
            text = String_tr("scan");
        }
        button = std::make_unique<BoxyTextButton>(text, juce::String());
        button->addListener(this);
        addAndMakeVisible(*button);
    }
    // An int flag wins over the float flags: a cell with both counts as a number but not as a
    // float.
    label->isNumber = (flags & (textflag_int | textflag_float | textflag_unitfloat)) != 0;
    label->isFloat = label->isNumber && !(flags & textflag_int);
}

LabelCustomComponent::~LabelCustomComponent()
{
    if (button)
        button->removeListener(this);
    // The label is deleted here, while the cell's section, row and owner are still there, because
    // deleting it with an open editor can still call labelTextChanged.
    label.reset();
}

// The number takes 60 percent of the cell but at most 60 pixels: a cell 80 wide gives 48, one 200
// wide gives 60. The unit text, the arrows and the menu position are all measured from this width.
int LabelCustomComponent::numberWidth() const { return std::min(static_cast<int>(0.6 * getWidth()), 60); }

// The label first fills the cell and is then narrowed for one kind of content: 20 pixels for an
// icon, the button's width, or the number strip. A pick menu cell starts its label at 10 to leave
// room for the arrows.
void LabelCustomComponent::resized()
{
    label->setBounds(getLocalBounds());
    if (flags & textflag_icon) {
        label->setBounds(label->getBounds().withTrimmedLeft(20));
    } else if (flags & textflag_button) {
        button->setBounds(0, 0, buttonWidth, getHeight());
        label->setBounds(getLocalBounds().withTrimmedLeft(buttonWidth));
    } else if (isUnitCell() || (flags & textflag_pickmenu)) {
        label->setBounds((flags & textflag_pickmenu) ? 10 : 0, 0, numberWidth(), getHeight());
    }
}

void LabelCustomComponent::setState()
{
    juce::String text;
    if (isUnitCell()) {
        long count = 0;
        // The last atom of a unit cell is its unit and the ones before it are the value. For the
        // two atoms 440 and Hz the label shows "440", and paint draws "Hz" beside it.
        atom values[valueCapacity];
        if (getValue(count, values))
            text = text_of(count - 1, values);
    } else {
        t_jdataview *dv = owner->dataview;
        long length = 0;
        // A result of 0 means the length was given, and the buffer gets one more byte for the
        // ending zero: 11 bytes for a length of 10. A negative length counts as 0, and without an
        // answer 2048 bytes are used.
        const bool answered = jdataview_getcelltextlength(dv, columnName(), rowIdentifier(), &length) == 0;
        std::vector<char> buffer(answered ? static_cast<size_t>(std::max(length, 0L)) + 1 : 2048, 0);
        jdataview_getcelltext(dv, columnName(), rowIdentifier(), buffer.data(), static_cast<long>(buffer.size()));
        text = juce::String::fromUTF8(buffer.data());
    }
    // Text coming from the client must not be sent as a change, or labelTextChanged would report
    // it back as the user's edit.
    label->setText(text, juce::dontSendNotification);
    if (flags & textflag_clearbutton)
        button->setButtonText(text.isEmpty() ? "set" : "clear");
}

// True for the same columns whose cells paint hands over to the owner's customPaint.
bool LabelCustomComponent::shouldNotPaint()
{
    t_jcolumn *column = jdataview_id2column(owner->dataview, columnId);
    return column && jcolumn_getcustompaint(column);
}

void LabelCustomComponent::paint(juce::Graphics &g)
{
    t_jdataview *dv = owner->dataview;
    if (!dv)
        return;
    t_jcolumn *column = jdataview_id2column(dv, columnId);
    // A column with a paint message is drawn wholly through the owner. The label's colour and
    // style, the icon, the arrows and the separator are all skipped.
    if (symbol *message = column ? jcolumn_getcustompaint(column) : nullptr) {
        const bool selected = owner->getListBox() && owner->getListBox()->isRowSelectedInSection(section, row);
        owner->customPaint(message, g, section, row, columnId, getWidth(), getHeight(), selected);
        return;
    }
    t_jrgba rgba{};
    jdataview_getcelltextcolor(dv, columnName(), rowIdentifier(), &rgba);
    const juce::Colour textColour = juce_color_from_jrgba(&rgba);
    label->setColour(juce::Label::textColourId, textColour);
    long style = 0, second = 0;
    jdataview_getcelltextstyle(dv, columnName(), rowIdentifier(), &style, &second);
    // The font is set only when its style differs, because a changed font makes the label ask for
    // a repaint, and this runs inside paint.
    if (label->getFont().getStyleFlags() != static_cast<int>(style)) {
        juce::Font styled = label->getFont();
        styled.setStyleFlags(static_cast<int>(style));
        label->setFont(styled);
    }
    if (flags & textflag_icon) {
        void *icon = nullptr;
        jdataview_getcellicon(dv, columnName(), rowIdentifier(), &icon);
        if (icon) {
            // The transform stays the identity unless the patcherview answers getcomponent with a
            // zoomable component that has a zoom controller. Without a view c stays null, and the
            // cast then gives null too.
            juce::AffineTransform transform;
            juce::Component *c = nullptr;
            object *view = owner->patcherView();
            if (view && zgetfn(view, gensym("getcomponent")))
                object_method(view, gensym("getcomponent"), &c);
            if (auto *zoomable = dynamic_cast<ZoomableComponent *>(c); zoomable && zoomable->getZoomController())
                transform = zoomable->getZoomController()->getTransform();
            auto *surface = static_cast<t_jsurface *>(icon);
            // The icon is drawn at the surface's own size, not fitted to the cell. The context is
            // made for this one drawing and has to be destroyed afterwards.
            t_jgraphics *context = jgraphics_create_internal(g, transform, getWidth(), getHeight());
            jgraphics_image_surface_draw(context, surface,
                                         {0, 0, static_cast<double>(jgraphics_image_surface_get_width(surface)),
                                          static_cast<double>(jgraphics_image_surface_get_height(surface))},
                                         {0, 0, static_cast<double>(jgraphics_image_surface_get_width(surface)),
                                          static_cast<double>(jgraphics_image_surface_get_height(surface))});
            jgraphics_destroy(context);
        }
    }
    if (isUnitCell()) {
        // In a cell 200 wide the number takes 60 pixels, the arrows are drawn at 72, and the unit
        // starts at 82 with 118 pixels left. Without a value the unit is empty, but the arrows
        // still show.
        const int w = numberWidth();
        long count = 0;
        atom values[valueCapacity];
        const juce::String unit = getValue(count, values) ? text_of(1, values + count - 1) : juce::String();
        owner->drawTextInCell(g, textColour.withMultipliedAlpha(isEnabled() ? 1.0f : 0.5f), unit, w + 22,
                              getWidth() - w - 22, getHeight(), 0,
                              column ? static_cast<int>(jcolumn_getjustification(column)) : 0, false);
        drawArrows(g, static_cast<float>(w + 12));
    } else if (flags & textflag_pickmenu) {
        drawArrows(g, 6.0f);
    }
    paintSeparator(g);
}

// editInModalEditor sets creationTime anew so that the time test also covers the click that closes
// the editor. menuShowing belongs to the owner, so an open menu holds back the other cells of that
// view as well.
void LabelCustomComponent::mouseDown(const juce::MouseEvent &)
{
    // A click right after the cell was made, or one that ends a modal edit, is not the user's choice.
    if (juce::Time::getApproximateMillisecondCounter() - creationTime < 50 || owner->menuShowing)
        return;
    doMouseDown(false);
}

// Shows the unit menu or the pick menu, waits for the choice and reports it. Other code can run
// during the click notice and the menu and may delete this cell, so members are used afterwards
// only once self has been tested.
void LabelCustomComponent::doMouseDown(bool)
{
    if (!isEnabled() || !(isUnitCell() || (flags & textflag_pickmenu)))
        return;
    juce::Component::SafePointer<LabelCustomComponent> self(this);
    notifyClicked();
    if (!self)
        return;
    t_jdataview *dv = owner->dataview;
    symbol *column = columnName();
    void *rowid = rowIdentifier();
    t_jrgba header{};
    jcolor_getcolor(gensym("inspector_menuheader"), &header, nullptr);
    DarkStylePopupMenu menu(0, &header);
    // The unit request starts with this local array and may leave items pointing at another one.
    // Comparing items with own later tells whether there is something to free.
    atom own[valueCapacity] = {};
    atom *items = own;
    long count = valueCapacity, current = -1;
    long valueCount = 0;
    atom value[valueCapacity];
    const bool pick = (flags & textflag_pickmenu) != 0;
    if (!pick) {
        jdataview_getcellunitsyms(dv, column, rowid, &count, &items);
        // The ticked item is the one equal to the value's last atom, its unit. When none matches,
        // current stays -1 and nothing is ticked.
        if (getValue(valueCount, value))
            for (long i = 0; i < count && items; ++i)
                if (atom_equal(items + i, value + valueCount - 1)) {
                    current = i;
                    break;
                }
    } else {
        // A pick menu starts with no items and takes both the list and the current index from
        // jdataview_getcellmenu.
        count = 0;
        items = nullptr;
        char *enabled = nullptr;
        jdataview_getcellmenu(dv, column, rowid, &count, &items, &enabled, &current);
    }
    if (!items)
        count = 0;
    // A client that filled nothing of the cell's own array has no units.
    for (long i = 0; items == own && i < count; ++i)
        if (atom_gettype(own + i) == AT_NONE)
            count = i;
    // Item ids start at 1, since the menu answers 0 when it is dismissed. With three items the ids
    // are 1 to 3, and "Other..." in a pick menu gets 4.
    for (long i = 0; i < count; ++i)
        menu.addItem(static_cast<int>(i + 1), text_of(1, items + i), true, i == current);
    long position = current;
    if (pick) {
        const bool none = current < 0 || current >= count;
        menu.addItem(static_cast<int>(count + 1), String_tr("Other..."), true, none);
        position = none ? count + 1 : current;
    }
    juce::PopupMenu::Options options;
    const juce::Rectangle<int> screen = getScreenBounds();
    if (position < 0) {
        options = options.withTargetScreenArea(screen);
    } else {
        const int standard = static_cast<int>(1.6 * static_cast<double>(jpopupmenu_standardstyle_fontheight(0)));
        int itemHeight = standard, ignored = 0;
        getLookAndFeel().getIdealPopupMenuItemSize("Foo", false, standard, ignored, itemHeight);
        // The target area is moved up by the height of the items before the current one, so that
        // the current item opens over the cell. With items 20 high and position 2 it starts 42
        // pixels above the cell's top.
        options = options.withTargetScreenArea({screen.getX() + numberWidth() + 12,
                                                screen.getY() - static_cast<int>(position) * itemHeight - 2,
                                                getWidth(), 1});
    }
    // The view is held apart from the cell, because menuShowing has to be cleared even if the cell
    // is deleted while the menu is up.
    juce::Component::SafePointer<DataViewComponent> view(owner);
    owner->menuShowing = true;
    const int chosen = menu.showMenu(options);
    if (view)
        view->menuShowing = false;
    // The chosen atom is copied out now because the list it sits in may be freed just below.
    std::vector<atom> chosenItem;
    if (chosen > 0 && chosen <= count)
        chosenItem.push_back(items[chosen - 1]);
    // Only a unit list that replaced the local array is freed; a pick menu's items are left alone.
    // This comes before the test of self, so the list is released even if the cell is gone.
    if (!pick && items != own)
        sysmem_freeptr(items);
    if (!self || chosen == 0)
        return;
    // "Other..." opens the label's editor, so the user can type a value that is not in the list.
    if (pick && chosen == count + 1) {
        returnKeyPressed();
        return;
    }
    // The value is read again, since it may have changed while the menu was open. Without at least
    // a current value there is no atom to replace, and nothing is reported.
    if (chosenItem.empty() || !getValue(valueCount, value))
        return;
    // Only the last atom is replaced: 440 and Hz with kHz chosen becomes 440 and kHz. The number
    // is not converted.
    value[valueCount - 1] = chosenItem.front();
    // The cell's place is copied into locals so that the report does not depend on the cell's own
    // members, which go if the report deletes it.
    const int at = row, in = columnId;
    void *where = section;
    const bool present = reportBracketed([&] { view->setSectionCellValues(where, at, in, valueCount, value); });
    if (present && self) {
        setState();
        repaint();
    }
}

void LabelCustomComponent::labelTextChanged(juce::Label *changed)
{
    // Also heard while the label is being deleted (an open edit is kept), so the label is the one given.
    const juce::String text = changed->getText();
    reportBracketed([this, text] { changeValueInternal(text); });
}

void LabelCustomComponent::changeValue(const juce::String &text) { changeValueInternal(text); }

// Sends typed text on in one of two ways: a plain cell passes the text with its symbol and string
// flags, while a unit cell parses it into atoms and adds the current unit.
void LabelCustomComponent::changeValueInternal(const juce::String &text)
{
    DataViewComponent *view = owner;
    void *where = section;
    const int at = row, in = columnId;
    if (!isUnitCell()) {
        view->setSectionCellTextValue(where, at, in, text.toRawUTF8(), (flags & textflag_onesymbol) != 0,
                                      (flags & textflag_stringobject) != 0);
        return;
    }
    long count = 0;
    atom value[valueCapacity];
    const bool hasUnit = getValue(count, value);
    long parsedCount = 0;
    atom *parsed = nullptr;
    atom_setparse(&parsedCount, &parsed, text.toRawUTF8());
    // Typing 220 over the atoms 440 and Hz reports 220 and Hz. Text that parses to no atoms, such
    // as an empty edit, reports nothing.
    if (parsedCount > 0 && parsed) {
        std::vector<atom> report(parsed, parsed + parsedCount);
        // A value without atoms has no unit to keep; the typed atoms go alone.
        if (hasUnit)
            report.push_back(value[count - 1]);
        view->setSectionCellValues(where, at, in, static_cast<long>(report.size()), report.data());
    }
    // atom_setparse was given a null pointer and allocated the atoms itself, so they are freed
    // here, after the report has used its own copy.
    sysmem_freeptr(parsed);
}

// True means that this call opened the editor; false means that one was already open and nothing
// was done.
bool LabelCustomComponent::returnKeyPressed()
{
    if (label->isBeingEdited())
        return false;
    label->showEditor();
    return true;
}

void LabelCustomComponent::edit() { label->showEditor(); }

bool LabelCustomComponent::isEditing() { return label->isBeingEdited(); }

// A drag on a pick menu cell opens the menu directly, without the time and menuShowing tests that
// mouseDown makes.
void LabelCustomComponent::notifyDrag()
{
    if (flags & textflag_pickmenu)
        doMouseDown(false);
}

// This also resets the style that paint had set on the font; the next paint compares the style
// again and restores it.
void LabelCustomComponent::lookAndFeelChanged() { label->setFont(owner->getFont()); }

// The synchronous notification runs labelTextChanged before setText returns, so text from a dialog
// or a button takes the same path to the client as typed text.
void LabelCustomComponent::setTextAsEdited(const juce::String &text)
{
    label->setText(text, juce::sendNotificationSync);
    label->textWasEdited();
}

// Returns an empty string when the user cancels or no path can be made, which callers take as no
// choice.
juce::String LabelCustomComponent::chooseFile(bool foldersToo)
{
    long count = 0;
    uint32_t *types = nullptr;
    // The call that supplies the types also says whether the array has to be freed here, which is
    // done once the dialogs are finished with it.
    char mustFree = 0;
    jdataview_getcellfiletypes(owner->dataview, columnName(), rowIdentifier(), &count, &types, &mustFree);
    char name[VORL_PATH_CHARS] = {};
    char full[VORL_PATH_CHARS] = {};
    short folder = 0;
    juce::String chosen;
    const uint32_t fold = 'f' << 24 | 'o' << 16 | 'l' << 8 | 'd';
    // The folder dialog is used only when "fold" is the one type given and the caller allows
    // folders. Otherwise a file dialog opens, with a count of 0 if there are no types.
    if (foldersToo && count == 1 && types && types[0] == fold) {
        if (getfolder(&folder) == 0 && path_topathname(folder, "", full) == 0)
            chosen = juce::String::fromUTF8(full);
    } else {
        uint32_t type = 0;
        if (open_dialog(name, &folder, &type, types, static_cast<short>(types ? count : 0)) == 0) {
            // A file that the search path can find is kept by its name alone, any other by its
            // full path.
            if (is_file_found_by_name(name, folder))
                chosen = juce::String::fromUTF8(name);
            else if (path_topathname(folder, name, full) == 0)
                chosen = juce::String::fromUTF8(full);
        }
    }
    if (mustFree && types)
        sysmem_freeptr(types);
    return chosen;
}

void LabelCustomComponent::editInModalEditor()
{
    char buffer[2048] = {};
    // The call may fill the buffer or point description elsewhere, so the pointer is read
    // afterwards and null is taken as an empty description.
    char *description = buffer;
    jdataview_getcelldescription(owner->dataview, columnName(), rowIdentifier(), &description);
    // The modal loop keeps handling events, so both the cell and its view may be gone when it
    // returns. The dataview is copied to a local for the same reason, as owner can't be reached
    // through a deleted cell.
    juce::Component::SafePointer<LabelCustomComponent> self(this);
    juce::Component::SafePointer<DataViewComponent> view(owner);
    t_jdataview *dv = owner->dataview;
    auto window = std::make_unique<ModalEditorWindow>(*owner, label->getText(),
                                                      juce::String::fromUTF8(description ? description : ""), false);
    window->setVisible(true);
    owner->makeActive();
    jdataview_entermodalstate(dv, 1);
    const int result = window->runModalLoop();
    // The modal state is left only while the view still exists, since dv is known only through
    // that view.
    if (view) {
        view->makeActive();
        jdataview_entermodalstate(dv, 0);
    }
    juce::String edited;
    // The text has to be fetched before the window is destroyed on the next line.
    window->getEditorText(edited);
    window.reset();
    if (!self)
        return;
    creationTime = juce::Time::getApproximateMillisecondCounter();
    // A result of 0 leaves the cell's text as it was and reports nothing.
    if (result != 0)
        setTextAsEdited(edited);
}

// The flags are tested in the constructor's order, so the action matches the caption when several
// are set.
void LabelCustomComponent::buttonClicked(juce::Button *)
{
    if (flags & textflag_choosefile) {
        if (const juce::String chosen = chooseFile(true); chosen.isNotEmpty())
            setTextAsEdited(chosen);
    } else if (flags & textflag_clearbutton) {
        // One button does both jobs: with text in the cell it reports an empty text, and with none
        // it asks for a file. Folders are not offered here, unlike with textflag_choosefile.
        if (label->getText().isNotEmpty())
            setTextAsEdited({});
        else if (const juce::String chosen = chooseFile(false); chosen.isNotEmpty())
            setTextAsEdited(chosen);
    } else if (flags & textflag_viewbutton) {
        // The button shows, but has nothing to report.
    } else if (flags & textflag_editbutton) {
        editInModalEditor();
    } else if (flags & textflag_scanbutton) {
        // The words go through setTextAsEdited like any edit, so the client receives them as the
        // cell's new text.
        setTextAsEdited(String_tr("scanning..."));
    }
}

}  // namespace vorl::views

// autocompletion_component.cpp: the completion popup of a box being typed into: asking the provider
// for completions as the text changes, filling in the best name, taking rows chosen with the keys or the
// mouse, and its window under the box's editor.
#include "desktop/string_tr.h"
#include "views/box/autocompletion_component.h"

#include <algorithm>

#include "graphics/interface/interface_themes.h"
#include "kernel/base/method_cast.h"
#include "patcher/interface/interface_preferences.h"
#include "prefs/translation/translation.h"
#include "views/box/autocompletion_order.h"
#include "views/box/boxcomponent.h"
#include "views/lists/section_rows.h"
#include "views/windows/vorl_lookandfeel.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

namespace vorl::views {
namespace {

// With no saved size, updateListBox holds the row count between the fewest and the most: 3 rows
// are sized as 7, or 140 pixels, and 50 rows as 10, or 200, plus the window border.
constexpr int kRowHeight = 20;
constexpr int kFewestRows = 7;
constexpr int kMostRows = 10;
constexpr int kDefaultWidth = 350;
constexpr int kPaneHeight = 60;
constexpr int kProviderEvent = 773;
constexpr int kNameRowsBeforeMore = 5;
constexpr int kHeaderTextX = 23;

symbol *sym(const char *text) { return gensym(text); }

// The four section symbols double as the opaque section handles that the list box hands back.
// gensym gives one pointer for one text, so handles are compared with == and cast between void *
// and symbol *.
symbol *textCompletion() { return sym("text_completion"); }
symbol *descriptionsTags() { return sym("descriptions_tags"); }
symbol *argumentsSection() { return sym("arguments"); }
symbol *attributesSection() { return sym("attributes"); }

// The open state of each section, shared by every popup for as long as the application runs.
bool &sectionOpen(symbol *section)
{
    static bool open[4] = {true, true, true, true};
    if (section == textCompletion())
        return open[0];
    if (section == descriptionsTags())
        return open[1];
    if (section == argumentsSection())
        return open[2];
    // A handle that matches none of the three tests above shares the attributes slot.
    return open[3];
}

juce::Colour theme(const char *name, juce::Colour fallback)
{
    // The colour starts as the fallback, so a lookup that writes nothing into it still yields a
    // usable result.
    t_jrgba c{fallback.getFloatRed(), fallback.getFloatGreen(), fallback.getFloatBlue(), fallback.getFloatAlpha()};
    interface_jcolor_getcolor(sym(name), &c, nullptr);
    return juce::Colour::fromFloatRGBA(static_cast<float>(c.red), static_cast<float>(c.green),
                                       static_cast<float>(c.blue), static_cast<float>(c.alpha));
}

// Gives all the text when it has no space, and an empty string when it starts with one: "cycle~
// 440" gives "cycle~".
juce::String firstWord(const juce::String &text) { return text.upToFirstOccurrenceOf(" ", false, false); }

// Takes null as empty text, so optional strings can be passed without a check.
juce::String utf8(const char *text) { return juce::String::fromUTF8(text ? text : ""); }

}  // namespace

// One size for all popups, 0 by 0 until resized() records one. updateListBox takes it only when
// both sides are above zero.
juce::Point<int> &AutoCompletionComponent::savedWindowSize()
{
    static juce::Point<int> size;
    return size;
}

// The popup borrows the box, the editor and the provider and frees none of them. The editor must
// outlive it, as the destructor still calls into it. The movement watcher follows the editor's
// top-level component, not the editor, so it is window moves that reach componentMovedOrResized.
AutoCompletionComponent::AutoCompletionComponent(BoxComponent *b, juce::TextEditor &e, object *p, int offset)
    : juce::ResizableWindow({}, juce::Colours::white, false), juce::ComponentMovementWatcher(e.getTopLevelComponent()),
      box(b), editor(e), provider(p), verticalOffset(offset)
{
    setOpaque(true);
    setResizable(true, false);
    setResizeLimits(250, 150, 5000, 5000);
    editor.addListener(this);
    doneButton = std::make_unique<juce::TextButton>(String_tr("Done"));
    doneButton->addListener(this);
    // Read once here, so a changed preference reaches only popups made afterwards.
    spaceAccepts = interface_preferences_getlong(sym("autocompletionspace")) != 0;
    autocompletion_winners();
}

AutoCompletionComponent::~AutoCompletionComponent()
{
    // Listening stops first, so no text change can start a new completion during teardown. The
    // list goes before the results because its rows are read from them.
    editor.removeListener(this);
    removeListBox();
    freeResults();
}

int AutoCompletionComponent::getDesktopWindowStyleFlags() const
{
    // The window must not take keys: typing stays in the editor, and the keys that steer the popup
    // come in through notifyKeyPressed.
    return juce::ResizableWindow::getDesktopWindowStyleFlags() | juce::ComponentPeer::windowIsTemporary |
           juce::ComponentPeer::windowIgnoresKeyPresses;
}

// Runs fn inside an event context that names the provider and returns what fn returns. Calls to
// the provider's methods go through here.
template <typename Fn>
auto AutoCompletionComponent::ask(Fn &&fn)
{
    eventcontext_begin(2, kProviderEvent, 0, provider);
    // A local destructor closes the context, after the return value has been computed and also if
    // fn throws, so begin and end stay paired.
    struct End {
        ~End() { eventcontext_end(); }
    } end;
    return fn();
}

// Drops the name lists and the argument and attribute arrays, which belong to this object.
// Pointers and counts are cleared together, because the row methods index the arrays trusting the
// counts alone.
void AutoCompletionComponent::freeResults()
{
    textNames.clear();
    textValues.clear();
    tagNames.clear();
    tagValues.clear();
    sysmem_freeptr(attributes);
    sysmem_freeptr(arguments);
    attributes = nullptr;
    arguments = nullptr;
    attributeCount = argumentCount = 0;
    markedCount = 0;
}

// Asks the provider which mode the text at the caret is in and which token to complete, then hands
// over to the completion for that mode. Empty text or an empty token closes the popup. With
// allowAutofill false the list is still refreshed, but no name is filled into the editor.
void AutoCompletionComponent::tryToComplete(bool allowAutofill)
{
    static symbol *const tokenmode = sym("tokenmode");
    const juce::String text = editor.getText();
    if (text.isEmpty()) {
        removeListBox();
        return;
    }
    const char *token = nullptr;
    // Must stay in scope until the token has been read: the provider is given its characters, and
    // the token it hands back is copied below and never freed here.
    const std::string whole = text.toStdString();
    const long caret = editor.getCaretPosition();
    // Without a "tokenmode" method the mode is 0 and the token stays null, so the whole text is
    // completed.
    method m = provider ? zgetfn(provider, tokenmode) : nullptr;
    const auto newMode = static_cast<Mode>(
        m ? ask([&] { return vorl::as_fn<long (*)(object *, const char *, long, const char **)>(m)(
                          provider, whole.c_str(), caret, &token); })
          : 0);
    juce::String typed = token ? utf8(token) : text;
    const Mode lastMode = mode;
    if (newMode != lastMode) {
        // Moving the caret to the end drops the highlight, which accepts the filled-in name. The
        // token was worked out for the earlier state, so the whole text takes its place.
        if (lastMode == nameMode && autofilled) {
            editor.setCaretPosition(text.length());
            typed = text;
        }
        // The selected row and the description belong to the sections of the mode being left.
        if (listBox) {
            listBox->deselectAllRows();
            showDescription({});
        }
    }
    // Set before any list work, since getNumSections and getSectionAtIndex choose the sections by
    // it.
    mode = newMode;
    if (content)
        content->setShowDescription(mode != nameMode);
    if (typed.isEmpty()) {
        removeListBox();
        return;
    }
    if (mode == attributeMode) {
        attributeCompletion(typed, lastMode);
    } else if (mode == argumentMode) {
        argumentCompletion(typed, lastMode);
    } else {
        nameCompletionInTextCompletionMode(typed);
        if (allowAutofill) {
            // The row is -1 when there was nothing to fill from; otherwise it is the text
            // completion row to select, even when the name was already typed in full.
            const long row = autofill(mode, typed);
            if (row == -1)
                autofilled = false;
            else if (listBox)
                selectSectionItem(textCompletion(), static_cast<int>(row));
        }
    }
}

// Fills two parallel vectors: values[i] belongs to names[i] and is null when the provider returns
// no kinds. Both are emptied first, so a provider without the method, or one that finds nothing,
// leaves no old rows behind.
void AutoCompletionComponent::query(const juce::String &prefix, long kind, std::vector<symbol *> &names,
                                    std::vector<void *> &values)
{
    static symbol *const autocompletion_query = sym("autocompletion_query");
    names.clear();
    values.clear();
    method m = provider ? zgetfn(provider, autocompletion_query) : nullptr;
    if (!m)
        return;
    long count = 0, sort = 0;
    symbol **found = nullptr, **kinds = nullptr;
    _hashtab *history = nullptr;
    const std::string typed = prefix.toStdString();
    ask([&] {
        return vorl::as_fn<long (*)(object *, const char *, long, long *, symbol ***, symbol ***, _hashtab **, long *)>(
            m)(provider, typed.c_str(), kind, &count, &found, &kinds, &history, &sort);
    });
    if (count > 0 && found) {
        // The results are copied out before the provider's buffers are freed below; the vectors
        // hold only the symbol pointers.
        names.assign(found, found + count);
        values.assign(static_cast<size_t>(count), nullptr);
        if (kinds)
            std::copy(kinds, kinds + count, values.begin());
        // Names and values are sorted in one call so that they stay matched by index.
        if (sort)
            sort2(typed, names.data(), values.data(), count, history, autocompletion_winners());
    }
    // The two arrays and the history table pass to this method, which releases them whether or not
    // anything was found.
    sysmem_freeptr(found);
    sysmem_freeptr(kinds);
    if (history)
        object_free(history);
}

void AutoCompletionComponent::nameCompletionInTextCompletionMode(const juce::String &token)
{
    // Only the first word is looked up, so for "cycle~ 440" the query is "cycle~".
    const juce::String prefix = firstWord(token);
    query(prefix, 0, textNames, textValues);
    // Row 0 is the best name once the query has sorted its results; autofill reads this row.
    if (!textNames.empty())
        selectedTextRow = 0;
    // A message box gets no tag results. getNumSections makes the same test, and the two must
    // agree or an empty second section would be listed.
    const bool onlyText = object_classname(provider) == _common_symbols->s_message;
    if (onlyText) {
        tagNames.clear();
        tagValues.clear();
    } else {
        // The length of the prefix picks the kind of query: "os" asks with 1, "osc" with 2.
        query(prefix, prefix.length() < 3 ? 1 : 2, tagNames, tagValues);
    }
    updateListBox(token, textNames.size() + tagNames.size() > 0);
}

// Fills the best name into the editor and highlights the part the user did not type, so that the
// next typed character replaces it. Returns the row used, or -1 when the mode, the list or the
// names rule it out.
long AutoCompletionComponent::autofill(Mode forMode, const juce::String &text)
{
    if (forMode != nameMode || !listBox || textNames.empty())
        return -1;
    const int row = selectedTextRow >= 0 && selectedTextRow < static_cast<int>(textNames.size()) ? selectedTextRow : 0;
    symbol *candidate = textNames[static_cast<size_t>(row)];
    const juce::String prefix = firstWord(text);
    const juce::String name = utf8(candidate->name);
    // The name is no longer than what was typed, so there is nothing to add, but its row is still
    // returned for selection.
    if (name.length() <= prefix.length())
        return row;
    const int at = nameAutocomplete(candidate, false, false);
    if (at >= 0) {
        // With "met" typed, the caret at 3 and the candidate "metro", the range is 3 to 5 and
        // covers "ro". selectionActive marks this highlight as a completion, which Tab, Return and
        // the space bar can then accept.
        editor.setHighlightedRegion({at, at + name.length() - prefix.length()});
        selectionActive = true;
    }
    return row;
}

// Has the provider work the name into the current text and puts the result in the editor. Returns
// the caret position from before the change, or -1 when the provider has no such method or the
// text stays the same.
int AutoCompletionComponent::nameAutocomplete(symbol *name, bool keepNewSelection, bool replaceAll)
{
    static symbol *const replacenametext = sym("replacenametext");
    // Taken before the text is replaced, since setting the text disturbs the highlight; it is put
    // back at the end unless the caller wants the range chosen by the provider.
    const juce::Range<int> remembered = editor.getHighlightedRegion();
    const juce::String current = editor.getText();
    const juce::String typed = firstWord(current.trimStart());
    const juce::String full = utf8(name->name);
    const juce::String counterpart = full.substring(0, typed.length());
    juce::String replacement = full;
    autofilled = false;
    if (!replaceAll && !typed.equalsIgnoreCase(counterpart)) {
        const int at = full.indexOfIgnoreCase(counterpart);
        replacement = full.substring(std::max(at, 0));
        autofilled = true;
    }
    method m = provider ? zgetfn(provider, replacenametext) : nullptr;
    if (!m)
        return -1;
    char *out = nullptr;
    long start = 0, end = 0;
    const std::string text = current.toStdString();
    ask([&] {
        return vorl::as_fn<long (*)(object *, symbol *, const char *, void *, char **, long *, long *)>(m)(
            provider, sym(replacement.toRawUTF8()), text.c_str(),
            reinterpret_cast<void *>(static_cast<long>(editor.getCaretPosition())), &out, &start, &end);
    });
    int caret = -1;
    // Identical text is not set again, so no change is reported and the caller sees -1.
    if (out && utf8(out) != current) {
        // Must be set before setText: it makes textEditorTextChanged pass over the change this
        // causes. Otherwise the popup would take its own fill for typing and start completing
        // again.
        programmaticChanges = 1;
        expectedText.clear();
        caret = editor.getCaretPosition();
        settingText = true;
        editor.setText(utf8(out), true);
        settingText = false;
        // Remembered so that getActualText can tell whether the text has been edited since.
        filledText = editor.getText();
    }
    sysmem_freeptr(out);
    if (keepNewSelection)
        editor.setHighlightedRegion({static_cast<int>(start), static_cast<int>(end)});
    else
        editor.setHighlightedRegion(remembered);
    return caret;
}

// Fetches the arguments and attributes of a name once and keeps them while the name stays the
// same, so typing on within one object does not ask again. removeListBox forgets the name, which
// forces a new fetch. Call markAttributes afterwards, because the marks and their count are not
// updated here.
bool AutoCompletionComponent::getNameInfo(symbol *name)
{
    static symbol *const getargumentinfo = sym("getargumentinfo"), *const getattributeinfo = sym("getattributeinfo");
    if (name != infoName) {
        // The old arrays are freed and the counts zeroed before asking, so a provider that lacks
        // either method leaves an empty section, not the previous name's.
        sysmem_freeptr(attributes);
        sysmem_freeptr(arguments);
        attributes = nullptr;
        arguments = nullptr;
        attributeCount = argumentCount = 0;
        infoName = name;
        using Info = long (*)(object *, symbol *, long *, void **);
        if (method m = provider ? zgetfn(provider, getargumentinfo) : nullptr)
            ask([&] { return vorl::as_fn<Info>(m)(provider, name, &argumentCount, reinterpret_cast<void **>(&arguments)); });
        if (method m = provider ? zgetfn(provider, getattributeinfo) : nullptr)
            ask([&] {
                return vorl::as_fn<Info>(m)(provider, name, &attributeCount, reinterpret_cast<void **>(&attributes));
            });
    }
    hasInfo = argumentCount > 0 || attributeCount > 0;
    return hasInfo;
}

void AutoCompletionComponent::markAttributes()
{
    markedCount = 0;
    for (long i = 0; i < attributeCount; ++i) {
        t_autocompletion_attribute &a = attributes[i];
        // The comparison ignores case: the prefix "co" marks "color" and "Count". An empty prefix
        // marks every attribute that has a name.
        a.marked = a.name && utf8(a.name->name).startsWithIgnoreCase(attributePrefix);
        markedCount += a.marked ? 1 : 0;
    }
}

// A row in the attributes section is an index into this vector, not into the full array. The
// pointers go into that array and are good only until getNameInfo or freeResults frees it.
std::vector<const t_autocompletion_attribute *> AutoCompletionComponent::markedAttributes() const
{
    std::vector<const t_autocompletion_attribute *> out;
    for (long i = 0; i < attributeCount; ++i)
        if (attributes[i].marked)
            out.push_back(&attributes[i]);
    return out;
}

void AutoCompletionComponent::showInfo(const juce::String &token, Mode lastMode, Mode now)
{
    updateListBox(token, hasInfo);
    // While the mode stays the same, the sections keep whatever open state the user gave them.
    if (lastMode == now)
        return;
    // Coming into a mode opens its own section and closes the other.
    sectionOpen(argumentsSection()) = now == argumentMode;
    sectionOpen(attributesSection()) = now == attributeMode;
    if (listBox)
        refreshList();
}

void AutoCompletionComponent::argumentCompletion(const juce::String &token, Mode lastMode)
{
    getNameInfo(sym(firstWord(token).toRawUTF8()));
    // The empty prefix marks all named attributes, so the attributes section is not filtered while
    // arguments are typed.
    attributePrefix.clear();
    markAttributes();
    showInfo(token, lastMode, argumentMode);
}

void AutoCompletionComponent::attributeCompletion(const juce::String &token, Mode lastMode)
{
    getNameInfo(sym(firstWord(token).toRawUTF8()));
    // Takes what follows the last "@" up to the next space: "dial @co 3" gives "co".
    attributePrefix = token.fromLastOccurrenceOf("@", false, false).upToFirstOccurrenceOf(" ", false, false);
    markAttributes();
    // A single match is described at once, without waiting for its row to be selected.
    if (markedCount == 1)
        if (symbol *d = markedAttributes().front()->description)
            showDescription(utf8(d->name));
    showInfo(token, lastMode, attributeMode);
}

// Replaces the attribute name after the last "@" and keeps what follows it. For "dial @co 3" and
// the text "@color", the head is "dial ", the rest is " 3" and the result is "dial @color 3", with
// the caret at 5 + 6 = 11. Without an "@" the text is appended and the caret goes to the end.
void AutoCompletionComponent::argumentsAttributesAutocomplete(const juce::String &text, bool counted)
{
    const juce::String current = editor.getText();
    const int at = current.lastIndexOfChar('@');
    const juce::String head = at >= 0 ? current.substring(0, at) : current;
    const juce::String tail = at >= 0 ? current.substring(at) : juce::String();
    const int blank = tail.indexOfChar(' ');
    const juce::String rest = blank >= 0 ? tail.substring(blank) : juce::String();
    const juce::String replaced = head + text + rest;
    // A counted change passes over two notifications, and only those that carry exactly the
    // expected text. An uncounted one has no expected text, so the first notification ends it.
    programmaticChanges = counted ? 2 : 1;
    expectedText = counted ? replaced : juce::String();
    settingText = true;
    editor.setText(replaced, true);
    settingText = false;
    filledText = editor.getText();
    editor.setCaretPosition(at >= 0 ? at + text.length() : replaced.length());
}

// Applies the selected row to the editor. Name rows replace the name and attribute rows replace
// the text after the last "@"; argument rows change no text and only show their description.
void AutoCompletionComponent::autocompleteWithSelectedRow()
{
    if (!listBox)
        return;
    void *section = nullptr;
    int row = 0;
    if (!getSelectedItem(section, row))
        return;
    // This context is closed by hand at the end of the method, so no branch may return in between.
    eventcontext_begin(0, 0, 0, nullptr);
    if (section == attributesSection()) {
        const auto marked = markedAttributes();
        if (row < static_cast<int>(marked.size())) {
            const juce::String text = "@" + utf8(marked[static_cast<size_t>(row)]->name->name);
            if (mode == nameMode)
                nameAutocomplete(sym(text.toRawUTF8()), false, false);
            else
                argumentsAttributesAutocomplete(text, true);
            if (symbol *d = marked[static_cast<size_t>(row)]->description)
                showDescription(utf8(d->name));
        }
    } else if (section == argumentsSection()) {
        // Arguments are positional values that the user must type, so there is nothing to insert.
        if (row < argumentCount && arguments[row].description)
            showDescription(utf8(arguments[row].description->name));
    } else {
        const auto &names = section == textCompletion() ? textNames : tagNames;
        const auto &values = section == textCompletion() ? textValues : tagValues;
        if (row < static_cast<int>(names.size())) {
            // Tells the key handlers to treat a highlight in the editor as a completion that can
            // be accepted.
            selectionActive = true;
            nameAutocomplete(names[static_cast<size_t>(row)], false, true);
            updateNameDescription(names[static_cast<size_t>(row)], values[static_cast<size_t>(row)]);
        }
    }
    eventcontext_end();
}

// The value is the entry paired with the name by query. When the provider has no description
// method the text stays null, which clears the pane.
void AutoCompletionComponent::updateNameDescription(symbol *name, void *value)
{
    static symbol *const getdescription = sym("getdescription");
    method m = provider ? zgetfn(provider, getdescription) : nullptr;
    char *text = nullptr;
    if (m)
        ask([&] { return vorl::as_fn<long (*)(object *, symbol *, void *, char **)>(m)(provider, name, value, &text); });
    showDescription(utf8(text));
    // Freed only after showDescription has received its own juce::String copy.
    sysmem_freeptr(text);
}

void AutoCompletionComponent::showDescription(const juce::String &text)
{
    if (content)
        content->setDescriptionText(text);
}

// Opens, refreshes or closes the popup. The list must exist and be refreshed before the window is
// sized, because the default height comes from its row count.
void AutoCompletionComponent::updateListBox(const juce::String &text, bool show)
{
    if (!show) {
        removeListBox();
        return;
    }
    if (!listBox)
        showListBox();
    // Kept so that topWasSelected can put it back after rows have been tried out.
    currentText = text;
    refreshList();
    if (mode != nameMode)
        listBox->scrollToSectionHeader(argumentsSection());
    // Tells resized() that this size is not the user's, so it is not recorded as the saved one.
    const juce::ScopedValueSetter<bool> sizing(sizingItself, true);
    const juce::Point<int> saved = savedWindowSize();
    if (saved.x > 0 && saved.y > 0) {
        setSize(saved.x, saved.y);
        return;
    }
    const int rows = std::clamp(listBox->getNumRows(), kFewestRows, kMostRows);
    setSize(kDefaultWidth, rows * kRowHeight + getBorderThickness().getTopAndBottom());
}

void AutoCompletionComponent::showListBox()
{
    listBox = std::make_unique<HierarchicalListBox>(juce::String(), this);
    listBox->setColour(juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    // Focus has to stay in the editor, or typing would stop when the popup is clicked.
    listBox->setWantsKeyboardFocus(false);
    listBox->setRowHeight(kRowHeight);
    listBox->getViewport()->setScrollBarsShown(true, false);
    content = std::make_unique<AutoCompletionContentComp>(listBox.get(), *this, false);
    // The window only refers to the content; the unique_ptr owns it. That is why removeListBox
    // must detach it before destroying it.
    setContentNonOwned(content.get(), false);
    // The explicit Component:: call steps past ResizableWindow's debug overload, which warns about
    // children added directly to the window.
    Component::addAndMakeVisible(doneButton.get());
    if (!isOnDesktop()) {
        // Placed before it joins the desktop, so that it does not first appear somewhere else.
        placeWindow();
        addToDesktop(getDesktopWindowStyleFlags());
        setAlwaysOnTop(true);
        setVisible(true);
    }
}

// Puts the window under the editor's bottom left corner in screen coordinates. The editor's height
// is noted so that notifyTextChanged can see when the text has grown or lost a line.
void AutoCompletionComponent::placeWindow()
{
    editorHeightAtPlacement = editor.getHeight();
    const juce::Point<int> corner = editor.localPointToGlobal(juce::Point<int>(0, editor.getHeight()));
    setTopLeftPosition(corner.x, corner.y + verticalOffset);
}

// Closes the popup but keeps the editor listener and the fetched results, so later typing can open
// it again.
void AutoCompletionComponent::removeListBox()
{
    hasInfo = false;
    infoName = nullptr;
    // The order matters: the window lets go of the content, then the content goes, then the list
    // that the content points to.
    clearContentComponent();
    content.reset();
    listBox.reset();
    if (isOnDesktop()) {
        setVisible(false);
        removeFromDesktop();
    }
}

bool AutoCompletionComponent::listBoxVisible() const { return listBox != nullptr && isOnDesktop(); }

// Returns true only when the key is used up, which happens when Tab or Return accepts a
// highlighted completion. The other keys return false even when they moved the selection or closed
// the popup, so the caller can still act on them.
bool AutoCompletionComponent::notifyKeyPressed(const juce::KeyPress &key)
{
    const int code = key.getKeyCode();
    const juce::Range<int> selection = editor.getHighlightedRegion();
    if (code == juce::KeyPress::tabKey || code == juce::KeyPress::returnKey) {
        if (selectionActive && !selection.isEmpty()) {
            // Moving the caret to the end of the highlight keeps the filled-in text and drops the
            // highlight.
            editor.setCaretPosition(selection.getEnd());
            return true;
        }
        return false;
    }
    if (code == juce::KeyPress::escapeKey) {
        removeListBox();
    } else if (code == juce::KeyPress::backspaceKey || code == juce::KeyPress::deleteKey) {
        // Read by the next textEditorTextChanged, which then does not autofill; otherwise the
        // deleted letters would come straight back.
        deleting = true;
    } else if (code == juce::KeyPress::upKey) {
        // Up stops at the first item; header rows above it do not count.
        if (listBox && !isFirstItemSelected()) {
            listBox->selectPrevious();
            autocompleteWithSelectedRow();
        }
    } else if (code == juce::KeyPress::downKey) {
        if (listBox) {
            if (key.getModifiers().isShiftDown())
                listBox->selectPrevious();
            else
                listBox->selectNext();
            autocompleteWithSelectedRow();
        }
    } else if (code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey) {
        return false;
    } else if (key.getTextCharacter() != 0 && !key.getModifiers().isCommandDown()) {
        // Autofill is off here; filling is left to textEditorTextChanged.
        tryToComplete(false);
    }
    return false;
}

void AutoCompletionComponent::notifyTextChanged()
{
    if (listBox && editor.getHeight() != editorHeightAtPlacement)
        placeWindow();
}

void AutoCompletionComponent::handleSpaceBar()
{
    const juce::Range<int> selection = editor.getHighlightedRegion();
    // With the preference off the highlight is left as it is, but it no longer counts as a
    // completion.
    if (spaceAccepts && selectionActive && !selection.isEmpty())
        editor.setCaretPosition(selection.getEnd());
    selectionActive = false;
}

void AutoCompletionComponent::notifyAttributeCount(int n)
{
    // A count is taken only while this class is inside its own setText; at other times it would
    // make the popup ignore real typing.
    if (settingText)
        programmaticChanges = n;
}

// Tells the popup's own changes from the user's. While programmaticChanges is above zero, a
// notification only counts it down; otherwise the text was typed or deleted, so the old selection
// is cleared and completion runs again.
void AutoCompletionComponent::textEditorTextChanged(juce::TextEditor &)
{
    if (programmaticChanges > 0) {
        if (expectedText.isNotEmpty()) {
            if (editor.getText() == expectedText)
                --programmaticChanges;
        } else {
            programmaticChanges = 0;
        }
    } else {
        if (listBox)
            listBox->deselectAllRows();
        showDescription({});
        const juce::Range<int> selection = editor.getHighlightedRegion();
        const int caret = editor.getCaretPosition();
        // After a deletion inside a completion the highlight is widened: with the caret at 4 and
        // the highlight ending at 7, the new range is 3 to 8.
        if (selectionActive && deleting && !selection.isEmpty() && caret > 0)
            editor.setHighlightedRegion({caret - 1, std::max(selection.getEnd(), caret) + 1});
        tryToComplete(!deleting);
        deleting = false;
    }
    // Without a highlight there is no completion left to accept, whatever caused the change.
    if (editor.getHighlightedRegion().isEmpty())
        selectionActive = false;
}

// The popup closes when the watched window moves; a change of size alone leaves it open.
void AutoCompletionComponent::componentMovedOrResized(bool wasMoved, bool)
{
    if (wasMoved)
        removeListBox();
}

void AutoCompletionComponent::paint(juce::Graphics &g) { g.fillAll(theme("toolbar_background_active", juce::Colours::white)); }

void AutoCompletionComponent::resized()
{
    juce::ResizableWindow::resized();
    // The constructor sets the resize limits before it creates the button, so a resize arriving
    // that early finds none.
    if (doneButton)
        doneButton->setBounds(7, getHeight() - 15, 12, 12);
    // Only a resize of the open, visible popup that updateListBox did not cause is remembered for
    // later popups.
    if (isVisible() && listBox && !sizingItself)
        savedWindowSize() = {getWidth(), getHeight()};
}

int AutoCompletionComponent::getNumSections()
{
    if (mode != nameMode)
        return 2;
    return object_classname(provider) == _common_symbols->s_message ? 1 : 2;
}

void *AutoCompletionComponent::getSectionAtIndex(int index)
{
    // Index 0 must be the text completions in name mode, because a message box has only that one
    // section.
    if (mode != nameMode)
        return index == 0 ? argumentsSection() : attributesSection();
    return index == 0 ? textCompletion() : descriptionsTags();
}

bool AutoCompletionComponent::isSectionOpen(void *section) { return sectionOpen(static_cast<symbol *>(section)); }

void AutoCompletionComponent::sectionSetOpen(void *section, bool open) { sectionOpen(static_cast<symbol *>(section)) = open; }

bool AutoCompletionComponent::isSectionHeaderVisible(void *) { return mode != nameMode; }

int AutoCompletionComponent::getSectionDefaultShowingItemCount(void *section)
{
    return section == textCompletion() || section == descriptionsTags() ? kNameRowsBeforeMore : 0;
}

bool AutoCompletionComponent::getSectionHeaderShowItemCount(void *) { return mode == nameMode; }

int AutoCompletionComponent::getNumRowsForSection(void *section)
{
    if (section == textCompletion())
        return static_cast<int>(textNames.size());
    if (section == descriptionsTags())
        return static_cast<int>(tagNames.size());
    if (section == argumentsSection())
        return static_cast<int>(argumentCount);
    // Only the marked attributes get rows, in step with markedAttributes().
    return markedCount;
}

juce::String AutoCompletionComponent::getSectionHeaderName(void *section)
{
    if (section == textCompletion())
        return String_tr("Text Completion");
    if (section == descriptionsTags())
        return String_tr("Descriptions and Tags");
    juce::String header = hasInfo && infoName ? utf8(infoName->name) + " " : juce::String();
    const bool args = section == argumentsSection();
    header += String_tr(args ? "Arguments" : "Attributes");
    // Counts all attributes, not just the marked ones, so the header can read "(12)" above three
    // rows.
    const long count = args ? argumentCount : attributeCount;
    if (count != 0)
        header += " (" + juce::String(count) + ")";
    return header;
}

// Builds the text of one row; a row past the end gives an empty string.
juce::String AutoCompletionComponent::getItemText(void *section, int row)
{
    if (section == textCompletion() || section == descriptionsTags()) {
        const auto &names = section == textCompletion() ? textNames : tagNames;
        return row < static_cast<int>(names.size()) ? utf8(names[static_cast<size_t>(row)]->name) : juce::String();
    }
    if (section == argumentsSection()) {
        if (row >= argumentCount)
            return {};
        const t_autocompletion_argument &a = arguments[row];
        juce::String text = utf8(a.key ? a.key->name : "");
        // A required argument "frequency" of type "float" reads "frequency (float, required)"; an
        // optional one reads "frequency (float)".
        if (a.type && a.type->name[0])
            text += a.optional ? " (" + utf8(a.type->name) + ")"
                               : " (" + utf8(a.type->name) + ", " + String_tr("required") + ")";
        return text;
    }
    const auto marked = markedAttributes();
    if (row >= static_cast<int>(marked.size()))
        return {};
    const t_autocompletion_attribute &a = *marked[static_cast<size_t>(row)];
    juce::String text = "@" + utf8(a.name->name);
    if (a.type && a.type->name[0]) {
        // With size 4, type "float" and default "0 0 0 1", the row reads "@color (4 floats: 0 0 0
        // 1)". The digest is added inside this branch, so an attribute without a type shows its
        // name alone.
        juce::String type = a.size >= 2 ? juce::String(a.size) + " " + utf8(a.type->name) + "s" : utf8(a.type->name);
        if (a.defaultvalue && a.defaultvalue->name[0])
            type += ": " + utf8(a.defaultvalue->name);
        text += " (" + type + ")";
        if (a.digest && a.digest->name[0] && juce::String(a.digest->name) != "TEXT_HERE")
            text += " - " + utf8(a.digest->name);
    }
    return text;
}

void AutoCompletionComponent::getSectionItem(void *section, int row, juce::Image &icon, juce::Image *,
                                             juce::String &name, juce::String &detail)
{
    icon = {};
    name = getItemText(section, row);
    detail = {};
}

juce::Colour AutoCompletionComponent::getSectionItemTextColour(void *, int, bool)
{
    return theme("toolbar_enabled_off", juce::Colours::black);
}

juce::Colour AutoCompletionComponent::getSectionItemBackgroundColour(void *, int row, bool selected)
{
    if (selected)
        return theme("inspector_selectedrow", juce::Colours::lightblue);
    return row % 2 ? theme("inspector_background", juce::Colours::white)
                   : theme("refbar_stripe2", juce::Colours::whitesmoke);
}

bool AutoCompletionComponent::paintSectionRowItem(void *section, int row, juce::Graphics &g, int width, int height,
                                                  bool selected)
{
    g.fillAll(getSectionItemBackgroundColour(section, row, selected));
    g.setColour(getSectionItemTextColour(section, row, selected));
    g.setFont(12.0f);
    g.drawText(getItemText(section, row), 6, 0, width - 8, height, juce::Justification::centredLeft, true);
    return true;
}

// The header's text starts right of the disclosure triangle; its "more or less" text sits at the right
// when it fits beside it.
bool AutoCompletionComponent::paintSectionHeader(void *section, juce::Graphics &g, int width, int height, bool)
{
    g.fillAll(theme("inspector_header_background", juce::Colours::lightgrey));
    g.setColour(theme("inspector_headerline", juce::Colours::grey));
    g.drawHorizontalLine(0, 0.0f, static_cast<float>(width));
    const juce::Colour text = theme("vorlwindow_posttext", juce::Colours::black);
    const bool open = isSectionOpen(section);
    // The triangle comes from the application's own look when that is in use; under any other look
    // the same kind of shape is filled directly.
    if (auto *look = dynamic_cast<VorlLookAndFeel *>(&getLookAndFeel())) {
        look->drawDisclosureTriangle(g, text, width, height, open, false);
    } else {
        g.setColour(text);
        g.fillPath(disclosure_triangle(height, open));
    }
    g.setColour(text);
    const juce::String name = getSectionHeaderName(section);
    g.drawText(name, kHeaderTextX, 0, width - kHeaderTextX - 5, height, juce::Justification::centredLeft, true);
    if (!sectionShowsMoreOrLess(section))
        return true;
    const juce::Font font = g.getCurrentFont();
    const int moreWidth = font.getStringWidth(getSectionHeaderShowMoreText(section));
    // In a header 350 wide with a "more" text of 60, the name must be narrower than 350 - 5 - 60 -
    // 23 = 262 for both to fit.
    if (font.getStringWidth(name) + kHeaderTextX < width - 5 - moreWidth)
        drawMoreOrLess(section, g, width, height);
    return true;
}

bool AutoCompletionComponent::sectionHeaderClicked(void *section, const juce::MouseEvent &)
{
    if (listBox)
        listBox->setHeaderOpen(section, !isSectionOpen(section));
    return true;
}

void AutoCompletionComponent::sectionItemClicked(void *section, int row, const juce::MouseEvent &)
{
    selectSectionItem(static_cast<symbol *>(section), row);
    // Applying a name row turns selectionActive on. A click puts the earlier value back, so
    // clicking does not itself turn a highlight into a completion.
    const bool active = selectionActive;
    autocompleteWithSelectedRow();
    selectionActive = active;
}

// Takes the name for good: it replaces the text, closes the popup and leaves the caret at the end.
// Argument and attribute rows do nothing here.
void AutoCompletionComponent::sectionItemDoubleClicked(void *section, int row, const juce::MouseEvent &)
{
    if (section != textCompletion() && section != descriptionsTags())
        return;
    const auto &names = section == textCompletion() ? textNames : tagNames;
    if (row >= static_cast<int>(names.size()))
        return;
    nameAutocomplete(names[static_cast<size_t>(row)], false, true);
    removeListBox();
    editor.setCaretPosition(editor.getText().length());
}

void AutoCompletionComponent::topWasSelected()
{
    // Puts back the text last completed. The change is set without a notification, so it starts no
    // new completion.
    editor.setText(currentText, false);
    filledText = editor.getText();
}

juce::String AutoCompletionComponent::getActualText() const
{
    const juce::String now = editor.getText();
    // Gives the text only while it is still what this class last put there; after any edit the
    // answer is empty.
    return now == filledText ? now : juce::String();
}

// True only for a real item. With no list, no selected section or a header selected it returns
// false, and the row must then not be used.
bool AutoCompletionComponent::getSelectedItem(void *&section, int &row)
{
    if (!listBox)
        return false;
    bool isHeader = false;
    section = nullptr;
    listBox->rowToSectionAndRow(listBox->getSelectedRow(), &section, row, isHeader);
    return section && !isHeader;
}

void AutoCompletionComponent::selectSectionItem(symbol *section, int row)
{
    if (!listBox)
        return;
    int flat = 0;
    listBox->sectionAndRowToRow(section, row, flat);
    void *shown = nullptr;
    int shownRow = -1;
    bool isHeader = false;
    // The flat row is mapped back to check it, since an item in a closed section or beyond the
    // shown rows may have no row of its own. On a mismatch the selection is cleared, so that a
    // different item is not selected.
    listBox->rowToSectionAndRow(flat, &shown, shownRow, isHeader);
    if (shown == section && shownRow == row && !isHeader)
        listBox->selectRow(flat);
    else
        listBox->deselectAllRows();
}

// Looks through the rows above the selection and skips headers: with a header at 0 and an item at
// 1, row 1 is the first item. With no item selected the answer is false.
bool AutoCompletionComponent::isFirstItemSelected()
{
    void *section = nullptr;
    int row = 0;
    if (!getSelectedItem(section, row))
        return false;
    for (int flat = 0; flat < listBox->getSelectedRow(); ++flat) {
        bool isHeader = false;
        void *before = nullptr;
        int inSection = 0;
        listBox->rowToSectionAndRow(flat, &before, inSection, isHeader);
        if (before && !isHeader)
            return false;
    }
    return true;
}

void AutoCompletionComponent::refreshList()
{
    // Needs an existing list; callers check for one or create it first.
    listBox->updateContent();
    listBox->repaint();
}

// The list pointer is borrowed from the popup, which must destroy this component before the list.
AutoCompletionContentComp::AutoCompletionContentComp(HierarchicalListBox *l, AutoCompletionComponent &p, bool show)
    : list(l), popup(p), showDescription(show)
{
    addAndMakeVisible(list);
    addChildComponent(markup);
    markup.setVisible(show);
}

void AutoCompletionContentComp::setShowDescription(bool show)
{
    // tryToComplete calls this on each pass, so an unchanged state returns before the layout is
    // redone.
    if (show == showDescription)
        return;
    showDescription = show;
    markup.setVisible(show);
    resized();
}

void AutoCompletionContentComp::setDescriptionText(const juce::String &text)
{
    // Text that arrives while the pane is hidden is dropped, not kept for when it is shown.
    if (!showDescription)
        return;
    markup.setMarkup(text, 11.0f, theme("toolbar_enabled_off", juce::Colours::black));
}

void AutoCompletionContentComp::paint(juce::Graphics &g)
{
    g.fillAll(theme("toolbar_background_active", juce::Colours::white));
    // The list's own background is transparent, so with no rows to paint its area is filled here.
    if (list->getNumRows() == 0) {
        g.setColour(theme("inspector_background", juce::Colours::white));
        g.fillRect(list->getBounds());
    }
    if (showDescription) {
        g.setColour(theme("refbar_stripe2", juce::Colours::whitesmoke));
        g.fillRect(markup.getBounds());
    }
}

void AutoCompletionContentComp::resized()
{
    juce::Rectangle<int> area = getLocalBounds();
    // The pane is cut from the area first, so the list gets the remainder: a height of 200 leaves
    // 140 for the list and 59 for the description, with a one pixel gap between them.
    if (showDescription)
        markup.setBounds(area.removeFromBottom(kPaneHeight).withTrimmedTop(1));
    list->setBounds(area);
}

}  // namespace vorl::views

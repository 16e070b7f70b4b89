// refbar_model.cpp: the reference sidebar's sections and rows as its list box asks for them.
#include "views/reference/refbar_model.h"

#include "graphics/context/jgraphics_juce.h"
#include "views/glue/interface_help.h"
#include "views/reference/docdict.h"
#include "views/widgets/clearable_text_editor.h"
#include "views/windows/jcolor_juce.h"
#include "views/windows/vorl_lookandfeel.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/filekindicon.h"
#include "vorl/jgraphics.h"
#include "vorl/symbol.h"

namespace vorl::views::reference {

namespace {

// Answers a list box's questions straight from the box's state and keeps nothing itself but a
// pointer to the box. Sections travel through the list as the untyped pointers that
// getSectionAtIndex hands out and are cast back here, so they are good only while the state holds
// those sections. Row numbers count the marked entries, and markedEntry turns them into records. A
// selection is written to the box's attributes, where the reference window hears of it, while a
// double click opens the entry.
RefbarSection *as_section(void *section) { return static_cast<RefbarSection *>(section); }

juce::String text_of(symbol *s) { return s ? juce::String::fromUTF8(s->name) : juce::String(); }

bool is_document(symbol *kind)
{
    static symbol *const vignette = gensym("vignette"), *const tutorial = gensym("tutorial"),
                         *const topic = gensym("topic");
    return kind == vignette || kind == tutorial || kind == topic;
}

// The file kind whose icon an entry shows, or null for none.
symbol *icon_kind(const _objectinfo *entry)
{
    // The order of the tests matters: the two patcher kinds win over the namespace, and the
    // namespace wins over the entry's own kind. In the namespace "nolt" an "object" entry gives
    // "noltobject", but a "pfft_patcher" entry gives "patcher".
    static symbol *const pfft = gensym("pfft_patcher"), *const poly = gensym("poly_patcher"),
                         *const nolt = gensym("nolt"), *const joxa = gensym("joxa_dsp");
    if (entry->kind == pfft || entry->kind == poly)
        return gensym("patcher");
    if (entry->name_space == nolt)
        return gensym("noltobject");
    if (entry->name_space == joxa)
        return gensym("joxaobject");
    return entry->kind;
}

// The surface belongs to this function once it is returned, so it is destroyed after the image has
// been made from it. Without a kind or a surface the result is an empty image.
juce::Image icon_of(const _objectinfo *entry)
{
    symbol *kind = icon_kind(entry);
    t_jsurface *surface = kind ? filekind_nametoicon(kind) : nullptr;
    if (!surface)
        return {};
    juce::Image image = jgraphics_image_from_surface(surface);
    jgraphics_surface_destroy(surface);
    return image;
}

}  // namespace

int RefbarModel::getNumSections() { return static_cast<int>(refbar->state->sections.size()); }

void *RefbarModel::getSectionAtIndex(int index)
{
    const auto &sections = refbar->state->sections;
    return index >= 0 && index < static_cast<int>(sections.size()) ? sections[static_cast<size_t>(index)].get()
                                                                    : nullptr;
}

bool RefbarModel::isSectionOpen(void *section) { return as_section(section)->open; }

void RefbarModel::sectionSetOpen(void *section, bool open) { as_section(section)->open = open; }

bool RefbarModel::sectionShowsAll(void *section) { return as_section(section)->showsall; }

void RefbarModel::sectionSetShowsAll(void *section, bool all) { as_section(section)->showsall = all; }

// A header is hidden when the filter passes none of the section's entries, when the section is
// empty, and also when no filter has run since the section was made.
bool RefbarModel::isSectionHeaderVisible(void *section) { return !as_section(section)->marked.empty(); }

int RefbarModel::getNumRowsForSection(void *section) { return static_cast<int>(as_section(section)->marked.size()); }

juce::String RefbarModel::getSectionHeaderName(void *section) { return text_of(as_section(section)->label); }

juce::Font RefbarModel::getSectionHeaderFont(void *) { return system_font(14, juce::Font::bold); }

// The outputs stay untouched when the row has no entry, so a caller should pass them in empty, as
// paintSectionRowItem does.
void RefbarModel::getSectionItem(void *section, int row, juce::Image &icon, juce::Image *, juce::String &text,
                                 juce::String &secondaryText)
{
    _objectinfo *entry = as_section(section)->markedEntry(row);
    if (!entry)
        return;
    icon = icon_of(entry);
    if (is_document(entry->kind)) {
        // A document shows a single text, the first present of digest, display name and name, and
        // leaves the second column empty.
        text = text_of(entry->digest ? entry->digest : entry->displayname ? entry->displayname : entry->name);
        secondaryText = {};
        return;
    }
    // The digest is looked up when the row is asked for and kept in the record, so once found it
    // is not searched for again, and the contains filter can match it from then on. The dictionary
    // is stored without being retained.
    if (!entry->digest && entry->name) {
        // An entry documented only by its own class (a related object) takes that class's digest.
        symbol *name_space = entry->name_space ? entry->name_space : _common_symbols->s_box;
        if (_dictionary *info = interface_help_object_refpage_get_class_info_fromclassname_ex(name_space, entry->name)) {
            entry->dictionary = info;
            entry->digest = text_entry(info, gensym("digest"));
        }
    }
    text = text_of(entry->displayname ? entry->displayname : entry->name);
    secondaryText = text_of(entry->digest);
}

// Entries of namespaces other than "box" and "nolt", such as those of another operator list, do
// nothing here; an entry without a namespace does open.
void RefbarModel::openRow(void *section, int row)
{
    static symbol *const nolt = gensym("nolt");
    _objectinfo *entry = as_section(section)->markedEntry(row);
    if (entry && (!entry->name_space || entry->name_space == _common_symbols->s_box || entry->name_space == nolt))
        objectinfo_open(entry);
}

void RefbarModel::sectionItemDoubleClicked(void *section, int row, const juce::MouseEvent &) { openRow(section, row); }

void RefbarModel::selectedRowsChangedInSection(void *section, int row)
{
    // A null section or a row without an entry leaves the box's last selection in place.
    _objectinfo *entry = section ? as_section(section)->markedEntry(row) : nullptr;
    if (!entry)
        return;
    // Both values are set through the attribute calls, not the fields, so that objects attached to
    // the box are notified. The window waits for "selecteditem", so "selectedname" is set first
    // and is already right when that notification arrives.
    object_attr_setsym(refbar, gensym("selectedname"), entry->name);
    atom item[2];
    atom_setsym(item, as_section(section)->name);
    atom_setsym(item + 1, entry->name);
    object_attr_setvalueof(refbar, gensym("selecteditem"), 2, item);
}

bool RefbarModel::paintSectionRowItem(void *section, int row, juce::Graphics &g, int width, int height, bool selected)
{
    // The selection colour wins over the stripes: unselected rows 0 and 2 take "refbar_stripe2",
    // rows 1 and 3 "inspector_background".
    const char *colour = selected ? "inspector_selectedrow" : row % 2 == 0 ? "refbar_stripe2" : "inspector_background";
    g.fillAll(theme_colour(colour));
    juce::Image icon;
    juce::String text, secondary;
    getSectionItem(section, row, icon, nullptr, text, secondary);
    // The texts are drawn by VorlLookAndFeel. Under any other default look and feel only the
    // background has been filled by now, and the result is false.
    if (auto *look = dynamic_cast<VorlLookAndFeel *>(&juce::LookAndFeel::getDefaultLookAndFeel()))
        look->paintRowItem(g, width, height, selected, row % 2 != 0, getSectionItemFont(section, row), icon, nullptr,
                           text, secondary, false);
    else
        return false;
    return true;
}

bool RefbarModel::paintSectionHeader(void *section, juce::Graphics &g, int width, int height, bool selected)
{
    g.fillAll(theme_colour("inspector_header_background"));
    g.setColour(theme_colour("inspector_headerline"));
    g.fillRect(0, 0, width, 1);
    drawDisclosureTriangle(section, g, width, height, isSectionOpen(section), selected, false);
    // The first 26 pixels are kept for the triangle, so a header no wider than that gets no text.
    // At a width of 200 the name has 174 pixels and ends in an ellipsis when it needs more.
    if (width > 26) {
        g.setFont(getSectionHeaderFont(section));
        g.setColour(theme_colour("vorlwindow_posttext"));
        g.drawText(getSectionHeaderName(section), 26, 0, width - 26, height - 1, juce::Justification::centredLeft, true);
    }
    return true;
}

juce::Colour RefbarModel::getSectionHeaderBackgroundColour(void *, bool) { return theme_colour("refbar_headerline"); }

juce::Colour RefbarModel::getSectionHeaderTextColour(void *, bool) { return theme_colour("vorlwindow_posttext"); }

juce::Colour RefbarModel::getSectionItemTextColour(void *, int, bool) { return theme_colour("vorlwindow_posttext"); }

}  // namespace vorl::views::reference

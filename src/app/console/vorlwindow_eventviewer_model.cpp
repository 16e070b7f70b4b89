// vorlwindow_eventviewer_model.cpp: the console's event viewer model: which rows show, how many lines
// each takes, and the colours and clicks it exchanges with its viewer box by message.
#include "app/console/vorlwindow_eventviewer_model.h"

#include "app/console/postsource.h"
#include "graphics/context/jgraphics_juce.h"
#include "vorl/attribute.h"
#include "vorl/clock.h"
#include "vorl/jdrag.h"
#include "vorl/jgraphics.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::console {
namespace {

// Margins of a row beside its text, and around an age stamp.
constexpr float kRowMargins = 15;
constexpr float kStampMargins = 12;

void *as_arg(long value) { return reinterpret_cast<void *>(value); }

}  // namespace

// The name falls back to Arial when the attribute is missing or empty. setFont runs while no rows
// are held, so here it sets just the measurer's font and the stamp width; the width stays 0 until
// setDestinationWidth brings one.
VorlWindowEventViewerModel::VorlWindowEventViewerModel(t_vorlwindow *console, object *box)
    : console_(console), box_(box)
{
    measures_.reserve(101);
    const symbol *name = object_attr_getsym(box, gensym("fontname"));
    const auto size = static_cast<float>(object_attr_getfloat(box, gensym("fontsize")));
    setFont(juce::Font(name && name->name[0] ? name->name : "Arial", size, juce::Font::plain).withPointHeight(size));
}

int VorlWindowEventViewerModel::getNumRows()
{
    // The count is kept so that getCachedNumRows repeats the number last given out here, even if
    // rows_ has changed since.
    cachedNumRows_ = static_cast<int>(rows_.size());
    return cachedNumRows_;
}

Postrow *VorlWindowEventViewerModel::rowAt(int row) const
{
    // The accessors below lean on this check: an index of -1, or one left from a longer list,
    // gives null and they answer with an empty value.
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row)] : nullptr;
}

void VorlWindowEventViewerModel::getDataForRow(int row, juce::String &device, juce::String &name, juce::String &text)
{
    // Cleared first, so an index beyond the rows leaves empty strings and not what the caller had
    // in them.
    device = name = text = {};
    const Postrow *r = rowAt(row);
    if (!r)
        return;
    if (r->source && r->source->devicename)
        device = juce::String::fromUTF8(r->source->devicename->name);
    if (r->name)
        name = juce::String::fromUTF8(r->name->name);
    text = juce::String::fromUTF8(r->text().data(), static_cast<int>(r->text().size()));
}

long VorlWindowEventViewerModel::getBadgeForRow(int row)
{
    const Postrow *r = rowAt(row);
    return r ? static_cast<long>(r->badge) : 0;
}

int VorlWindowEventViewerModel::getLinesForRow(int row)
{
    return row >= 0 && row < static_cast<int>(lineCounts_.size()) ? lineCounts_[static_cast<size_t>(row)] : 0;
}

juce::Colour VorlWindowEventViewerModel::askColour(const char *message, int row)
{
    // The box writes its answer through this pointer; if it writes nothing, the zeroed colour is
    // what gets converted.
    t_jrgba colour{};
    object_method(box_, gensym(message), as_arg(row), &colour);
    return juce_color_from_jrgba(&colour);
}

juce::Colour VorlWindowEventViewerModel::getBackgroundRowColor(int row) { return askColour("background", row); }
juce::Colour VorlWindowEventViewerModel::getTextRowColor(int row) { return askColour("textcolor", row); }

juce::Colour VorlWindowEventViewerModel::getBackgroundColor()
{
    t_jrgba colour{};
    object_attr_getjrgba(box_, gensym("bgcolor"), &colour);
    return juce_color_from_jrgba(&colour);
}

juce::Colour VorlWindowEventViewerModel::getSelectedBackgroundRowColor(int row)
{
    t_jrgba colour{};
    object_attr_getjrgba(box_, gensym("selectionbg"), &colour);
    // Odd rows get a slightly brighter selection, so neighbouring selected rows stay distinct;
    // without focus the attribute's alpha is then replaced by one half.
    if (row % 2 != 0)
        jgraphics_jrgba_brighter(&colour, &colour, 0.05);
    if (!object_attr_getlong(box_, gensym("focused")))
        colour.alpha = 0.5;
    return juce_color_from_jrgba(&colour);
}

juce::Colour VorlWindowEventViewerModel::getObjectTextColor(int row, bool hover)
{
    t_jrgba normal{};
    t_jrgba hilite{};
    object_method(box_, gensym("name_textcolor"), as_arg(row), &normal, &hilite);
    const Postrow *r = rowAt(row);
    // A row whose source no longer yields an object keeps the normal colour under the mouse.
    const bool tracked = r && postsource_object(r->source);
    return juce_color_from_jrgba(hover && tracked ? &hilite : &normal);
}

void VorlWindowEventViewerModel::setFont(const juce::Font &font)
{
    // The order matters: fontChanged measures with the font just set, and widthChanged counts
    // lines from those new measures.
    measurer_.setFont(font);
    fontChanged();
    widthChanged();
}

void VorlWindowEventViewerModel::fontChanged()
{
    // Old measures belong to the old font. Those of rows filtered out go too, and add measures
    // such a row again when it next shows. The stamp width is one sample text's width, used for
    // all rows.
    measures_.clear();
    timeStampWidth_ = measurer_.font().getStringWidthFloat(">5 mins");
    for (const Postrow *row : rows_)
        measures_[row] = measurer_.measure(*row);
}

int VorlWindowEventViewerModel::countLines(const Postrow &row, const RowMeasure &m) const
{
    // Without stamps 15 is reserved; with stamps 50 wide it is 15 + 50 + 12 = 77. Hence a change
    // of showTimes_ or of the stamp's font needs a recount.
    const float reserved = kRowMargins + (showTimes_ ? timeStampWidth_ + kStampMargins : 0);
    return measurer_.lines(row, m, destinationWidth_, reserved);
}

void VorlWindowEventViewerModel::widthChanged()
{
    // Rebuilt in the order of rows_, since a line count is found by its row's index. The measures
    // must be there already; a missing one would be inserted empty by the lookup.
    lineCounts_.clear();
    lineCounts_.reserve(rows_.size());
    for (const Postrow *row : rows_)
        lineCounts_.push_back(countLines(*row, measures_[row]));
}

void VorlWindowEventViewerModel::setDestinationWidth(int width)
{
    if (width == destinationWidth_)
        return;
    destinationWidth_ = width;
    widthChanged();
}

void VorlWindowEventViewerModel::setShowTimes(bool show)
{
    if (show == showTimes_)
        return;
    showTimes_ = show;
    widthChanged();
}

void VorlWindowEventViewerModel::add(Postrow *row)
{
    rows_.push_back(row);
    // A row that was shown before and filtered out still has its measure, so bringing it back
    // costs a line count and no new measuring.
    const auto [at, made] = measures_.try_emplace(row);
    if (made)
        at->second = measurer_.measure(*row);
    lineCounts_.push_back(countLines(*row, at->second));
}

void VorlWindowEventViewerModel::addNewRows()
{
    const std::span<const PostrowPtr> all = vorlwindow_rows(console_);
    // rowsSeen_ counts the console's rows, not the shown ones. With 10 seen and 13 there now, rows
    // 10 to 12 are filtered; if two pass, rows_ grows by two and rowsSeen_ becomes 13. This holds
    // while rows are appended; after a removal updateData must recount.
    for (size_t i = static_cast<size_t>(rowsSeen_); i < all.size(); ++i)
        if (performFilter(*all[i]))
            add(all[i].get());
    rowsSeen_ = static_cast<long>(all.size());
}

void VorlWindowEventViewerModel::updateData()
{
    // The pointers belong to the console, so this rebuild must follow a deletion before a shown
    // row is read again. The measures stay, which keeps a change of filter cheap.
    rows_.clear();
    lineCounts_.clear();
    for (const PostrowPtr &row : vorlwindow_rows(console_))
        if (performFilter(*row))
            add(row.get());
    rowsSeen_ = static_cast<long>(vorlwindow_rows(console_).size());
}

// A row the console deleted leaves its address free for a new row, which must not inherit its measure.
void VorlWindowEventViewerModel::dropDeletedMeasures()
{
    // The old keys may point to freed rows, so they are compared by address and not followed; the
    // walk goes over the console's live rows.
    std::unordered_map<const Postrow *, RowMeasure> kept;
    kept.reserve(measures_.size());
    for (const PostrowPtr &row : vorlwindow_rows(console_))
        if (auto at = measures_.find(row.get()); at != measures_.end())
            kept.insert(*at);
    measures_.swap(kept);
}

void VorlWindowEventViewerModel::setTextFilter(std::string_view text)
{
    if (filter_.setText(text))
        updateData();
}

void VorlWindowEventViewerModel::recalculateLastRow()
{
    if (rows_.empty())
        return;
    const Postrow *last = rows_.back();
    // The last row's text can grow after it was shown, when partial posts are merged into it. Its
    // measure is overwritten because add would keep the old one.
    const RowMeasure m = measures_[last] = measurer_.measure(*last);
    const int lines = countLines(*last, m);
    // back() must be this row's own entry, so a list of counts shorter than the rows gets a new
    // one instead.
    if (lineCounts_.size() < rows_.size())
        lineCounts_.push_back(lines);
    else
        lineCounts_.back() = lines;
}

juce::String VorlWindowEventViewerModel::getTimeStampForRow(int row)
{
    const Postrow *r = rowAt(row);
    if (!r)
        return {};
    double now = 0;
    clock_getftime(&now);
    char buffer[16];
    return age_text(now - r->time, buffer);
}

void VorlWindowEventViewerModel::selectionChanged() { object_method(box_, gensym("selectionchanged")); }

void VorlWindowEventViewerModel::rowClicked(int row, const juce::MouseEvent &e)
{
    // The context click: the right button (the control key is the command key here).
    if (!e.mods.isPopupMenu())
        return;
    const juce::Point<int> at = e.getScreenPosition();
    // A click outside the rows still reaches the box, with null for the row.
    object_method(box_, gensym("contextmenu"), rowAt(row), as_arg(at.x), as_arg(at.y));
}

void VorlWindowEventViewerModel::rowDoubleClicked(int row) { object_method(box_, gensym("rowdoubleclicked"), as_arg(row)); }

void VorlWindowEventViewerModel::mouseIsOverRow(int row)
{
    const Postrow *r = rowAt(row);
    // Null is sent as well, so the box also hears when the mouse is over no row or over one
    // without a live source.
    object_method(box_, gensym("tinge"), r ? postsource_object(r->source) : nullptr);
}

void VorlWindowEventViewerModel::openFiles(const juce::StringArray &paths)
{
    for (const juce::String &file : paths) {
        short path = 0;
        char name[VORL_PATH_CHARS] = {};
        // Zero means the path was resolved; a file that fails is skipped and the rest still load.
        if (path_frompathname(file.toRawUTF8(), &path, name) == 0)
            fileload(name, path);
    }
}

}  // namespace vorl::console

// vorlzlib.cpp: the zip object. Archives come from collectives and device files, that is from outside,
// so each member is checked before anything is written, what the members unpack to is capped, and a
// failure leaves the destination as it was.
#include "objects/vorlzlib/vorlzlib.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "files/collective/entry_target.h"
#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

vorlclass *s_class = nullptr;

void *vorlzlib_new() { return s_class ? object_alloc(s_class) : nullptr; }

void vorlzlib_free(object *) {}

// The most one archive may unpack to, its members together: an archive from outside may declare, or
// inflate to, any size, and filling the disk is not its to do.
constexpr juce::int64 largest_unpacked = juce::int64{1} << 30;

// Every member's name, target and declared size, before anything is written: empty when all are
// acceptable, else the reason.
juce::String check_members(const juce::ZipFile &zip, const std::string &destination)
{
    juce::int64 total = 0;
    for (int i = 0; i < zip.getNumEntries(); ++i) {
        const juce::ZipFile::ZipEntry *entry = zip.getEntry(i);
        const std::string name = entry->filename.toStdString();
        if (!vorl::files::entry_relativename_ok(name))
            return "member name '" + entry->filename + "' is not allowed";
        if (entry->isSymbolicLink)
            return "member '" + entry->filename + "' is a symbolic link";
        if (!vorl::files::target_lies_inside(destination, destination + "/" + name))
            return "member '" + entry->filename + "' lies outside the destination";
        const juce::int64 size = std::max<juce::int64>(entry->uncompressedSize, 0);
        if (size > largest_unpacked - total)
            return "the members unpack to more than " + juce::String(largest_unpacked) + " bytes";
        total += size;
    }
    return {};
}

// Writes a file member into the folder, no more than the size it declares: a member whose bytes run
// past that is damaged, and is stopped there rather than after filling the disk with it.
bool write_member(juce::ZipFile &zip, int index, const juce::File &target)
{
    const juce::ZipFile::ZipEntry *entry = zip.getEntry(index);
    const std::unique_ptr<juce::InputStream> in(zip.createStreamForEntry(index));
    if (!in || !target.getParentDirectory().createDirectory())
        return false;
    juce::FileOutputStream out(target);
    if (out.failedToOpen())
        return false;
    std::vector<char> buffer(1 << 16);
    juce::int64 left = entry->uncompressedSize;
    for (int n; (n = in->read(buffer.data(), static_cast<int>(buffer.size()))) > 0; left -= n)
        if (n > left || !out.write(buffer.data(), static_cast<std::size_t>(n)))
            return false;
    out.flush();
    if (left != 0 || out.getStatus().failed())
        return false;
    target.setLastModificationTime(entry->fileTime);
    return true;
}

// Unpacks every member into the (new, empty) folder, checking that each file came out whole.
juce::String unpack_members(juce::ZipFile &zip, const juce::File &folder)
{
    for (int i = 0; i < zip.getNumEntries(); ++i) {
        const juce::ZipFile::ZipEntry *entry = zip.getEntry(i);
        const juce::String name = entry->filename.replaceCharacter('\\', '/');
        if (name.isEmpty())
            continue;
        const juce::File target = folder.getChildFile(name);
        if (!target.isAChildOf(folder))
            return "member '" + entry->filename + "' lies outside the destination";
        if (name.endsWithChar('/')) {
            if (!target.createDirectory())
                return "cannot make the folder of member '" + entry->filename + "'";
        } else if (!write_member(zip, i, target)) {
            return "member '" + entry->filename + "' is damaged";
        }
    }
    return {};
}

// The moves that put the unpacked items into the destination: an existing folder of the same name
// is merged into, anything else of the same name replaced. Each target is checked once more against
// symbolic links already in the destination.
bool plan_moves(const juce::File &from, const juce::File &to, const std::string &destination,
                std::vector<std::pair<juce::File, juce::File>> &moves)
{
    for (const juce::File &item : from.findChildFiles(juce::File::findFilesAndDirectories,
                                                      false, "*")) {
        const juce::File target = to.getChildFile(item.getFileName());
        if (!vorl::files::target_lies_inside(destination, target.getFullPathName().toStdString()))
            return false;
        if (item.isDirectory() && target.isDirectory() && !target.isSymbolicLink()) {
            if (!plan_moves(item, target, destination, moves))
                return false;
        } else {
            moves.emplace_back(item, target);
        }
    }
    return true;
}

bool move_into_place(const std::vector<std::pair<juce::File, juce::File>> &moves)
{
    for (const auto &[item, target] : moves) {
        if (target.exists() || target.isSymbolicLink()) {
            if (!(target.isDirectory() && !target.isSymbolicLink() ? target.deleteRecursively() : target.deleteFile()))
                return false;
        }
        if (!item.moveFileTo(target))
            return false;
    }
    return true;
}

long fail(object *x, const juce::String &archive, const juce::String &reason)
{
    object_error(x, "unzip %s: %s", archive.toRawUTF8(), reason.toRawUTF8());
    return -1;
}

}  // namespace

void vorlzlib_initclass()
{
    if (s_class)
        return;
    s_class = class_new("vorlzlib", as_method(vorlzlib_new), as_method(vorlzlib_free), sizeof(object), nullptr, 0);
    class_addmethod(s_class, as_method(vorlzlib_unzip), "unzip", AT_SYMBOL, AT_SYMBOL, 0);
    class_register(_common_symbols->s_nobox, s_class);
}

long vorlzlib_unzip(object *x, symbol *archive, symbol *destination)
{
    if (!archive || !destination)
        return -1;
    const juce::String archive_path = juce::String::fromUTF8(archive->name);
    const juce::String destination_path = juce::String::fromUTF8(destination->name);
    if (!juce::File::isAbsolutePath(archive_path) || !juce::File::isAbsolutePath(destination_path))
        return fail(x, archive_path, "paths must be absolute");
    const juce::File archive_file(archive_path);
    if (!archive_file.existsAsFile())
        return fail(x, archive_path, "no such file");
    juce::ZipFile zip(archive_file);
    if (zip.getNumEntries() == 0)
        return fail(x, archive_path, "not a zip archive, or an empty one");
    const juce::File folder(destination_path);
    if (!folder.createDirectory())
        return fail(x, archive_path, "cannot make the destination folder");
    const std::string destination_text = folder.getFullPathName().toStdString();
    if (const juce::String reason = check_members(zip, destination_text); reason.isNotEmpty())
        return fail(x, archive_path, reason);

    const juce::File staging = folder.getNonexistentChildFile(".vorlzlib-unpacking", "", false);
    if (!staging.createDirectory())
        return fail(x, archive_path, "cannot make a folder in the destination");
    juce::String reason = unpack_members(zip, staging);
    std::vector<std::pair<juce::File, juce::File>> moves;
    if (reason.isEmpty() && !plan_moves(staging, folder, destination_text, moves))
        reason = "an unpacked item would lie outside the destination";
    if (reason.isEmpty() && !move_into_place(moves))
        reason = "cannot move the unpacked items into the destination";
    staging.deleteRecursively();
    return reason.isEmpty() ? 0 : fail(x, archive_path, reason);
}

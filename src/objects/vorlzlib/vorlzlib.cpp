// vorlzlib.cpp: the zip object. Archives come from collectives, device files and shared projects, that
// is from outside, so each member is checked before anything is written, how many members there are and
// what they unpack to is capped, and a failure leaves the destination as it was. Projects are packed
// from their folder (links left out) into an archive written beside its final name and renamed into
// place.
#include "objects/vorlzlib/vorlzlib.h"

#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/collective/entry_target.h"
#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/path.h"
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
// The most members one archive may hold, and the most its members may inflate to against the archive's
// own size: beyond them an archive is a bomb, not a project.
constexpr int most_members = 100000;
constexpr juce::int64 most_inflation = 100;

// Every member's name, target and declared size, before anything is written: empty when all are
// acceptable, else the reason.
// How many members the archive holds by its own end records: the count they state (the 64-bit one of a
// large archive's own record when there is one), or, when the central directory is larger than that many
// entries can fill, as many as fit in it. The toolkit's reader counts to 65,535 only and would unpack a
// larger archive in part.
juce::int64 stated_members(const juce::File &archive)
{
    juce::FileInputStream in(archive);
    if (in.failedToOpen())
        return 0;
    const juce::int64 size = in.getTotalLength();
    const juce::int64 tail = std::min<juce::int64>(size, 65536 + 22);
    std::vector<unsigned char> bytes(static_cast<size_t>(tail));
    in.setPosition(size - tail);
    if (in.read(bytes.data(), static_cast<int>(tail)) != tail)
        return 0;
    auto u16 = [&](size_t at) { return juce::int64(bytes[at]) | juce::int64(bytes[at + 1]) << 8; };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    for (size_t at = bytes.size() >= 22 ? bytes.size() - 22 : 0;; --at) {
        if (u32(at) == 0x06054b50) {
            juce::int64 count = std::max(u16(at + 10), u32(at + 12) / 46);
            if (at >= 20 && u32(at - 20) == 0x07064b50)
                count = std::max<juce::int64>(count, most_members + 1);  // a large archive's own record
            return count;
        }
        if (at == 0)
            return 0;
    }
}

// archive_size: the archive's own size, for the limits of a project's archive (0: a collective's, whose
// members are checked one by one only).
juce::String check_members(const juce::ZipFile &zip, const std::string &destination, juce::int64 archive_size = 0)
{
    if (archive_size && zip.getNumEntries() > most_members)
        return "the archive holds more than " + juce::String(most_members) + " members";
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
    if (archive_size && total > most_inflation * archive_size)
        return "the members unpack to more than " + juce::String(most_inflation) + " times the archive's size";
    return {};
}

// Writes a file member into the folder, no more than the size it declares: a member whose bytes run
// past that is damaged, and is stopped there rather than after filling the disk with it. The file is
// made new (never through a link, never over a file already there); it is not synced to the disk one
// by one, which would make unpacking a project of thousands of files take many times as long.
bool write_member(juce::ZipFile &zip, int index, const juce::File &target, std::vector<char> &buffer)
{
    const juce::ZipFile::ZipEntry *entry = zip.getEntry(index);
    const std::unique_ptr<juce::InputStream> in(zip.createStreamForEntry(index));
    if (!in || !target.getParentDirectory().createDirectory())
        return false;
    const int fd =
        ::open(target.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool whole = true;
    juce::int64 left = entry->uncompressedSize;
    for (int n; whole && (n = in->read(buffer.data(), static_cast<int>(buffer.size()))) > 0; left -= n) {
        if (n > left) {
            whole = false;
            break;
        }
        for (int done = 0; whole && done < n;) {
            const ssize_t wrote = ::write(fd, buffer.data() + done, static_cast<size_t>(n - done));
            whole = wrote > 0;
            done += whole ? static_cast<int>(wrote) : 0;
        }
    }
    whole = whole && left == 0;
    if (whole) {
        const juce::int64 ms = entry->fileTime.toMilliseconds();
        const timespec times[2] = {{ms / 1000, (ms % 1000) * 1000000}, {ms / 1000, (ms % 1000) * 1000000}};
        ::futimens(fd, times);
    }
    return ::close(fd) == 0 && whole;
}

// Unpacks every member into the (new, empty) folder, checking that each file came out whole.
juce::String unpack_members(juce::ZipFile &zip, const juce::File &folder)
{
    std::vector<char> buffer(1 << 16);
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
        } else if (!write_member(zip, i, target, buffer)) {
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

// Every plain file below the folder, by its name relative to the folder's parent (the folder's own name
// first): symbolic links are neither followed nor packed.
void gather(const juce::File &folder, const juce::String &prefix, std::vector<std::pair<juce::File, juce::String>> &out)
{
    for (const juce::File &item :
         folder.findChildFiles(juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no)) {
        if (item.isSymbolicLink())
            continue;
        const juce::String name = prefix + "/" + item.getFileName();
        if (item.isDirectory())
            gather(item, name, out);
        else
            out.emplace_back(item, name);
    }
}

// An archive to unpack and the folder it unpacks into (made when missing), both given as absolute paths.
struct opened_archive {
    juce::String path;
    juce::File file;
    std::unique_ptr<juce::ZipFile> zip;
    juce::File destination;
};

std::optional<opened_archive> open_archive(object *x, symbol *archive, symbol *destination)
{
    if (!archive || !destination)
        return std::nullopt;
    opened_archive opened;
    opened.path = juce::String::fromUTF8(archive->name);
    const juce::String destination_path = juce::String::fromUTF8(destination->name);
    const char *reason = nullptr;
    if (!juce::File::isAbsolutePath(opened.path) || !juce::File::isAbsolutePath(destination_path)) {
        reason = "paths must be absolute";
    } else if (opened.file = juce::File(opened.path); !opened.file.existsAsFile()) {
        reason = "no such file";
    } else if (opened.zip = std::make_unique<juce::ZipFile>(opened.file); opened.zip->getNumEntries() == 0) {
        reason = "not a zip archive, or an empty one";
    } else if (opened.destination = juce::File(destination_path); !opened.destination.createDirectory()) {
        reason = "cannot make the destination folder";
    }
    if (reason) {
        fail(x, opened.path, reason);
        return std::nullopt;
    }
    return opened;
}

long unpack_failed(object *x, const juce::File &staging, const juce::String &archive, const juce::String &reason)
{
    staging.deleteRecursively();
    return fail(x, archive, reason);
}

}  // namespace

long vorlzlib_zip(object *x, symbol *folder, symbol *archive, long level)
{
    if (!folder || !archive)
        return -1;
    const juce::String folder_path = juce::String::fromUTF8(folder->name);
    const juce::String archive_path = juce::String::fromUTF8(archive->name);
    if (!juce::File::isAbsolutePath(folder_path) || !juce::File::isAbsolutePath(archive_path))
        return fail(x, archive_path, "paths must be absolute");
    const juce::File source(folder_path);
    if (!source.isDirectory() || source.isSymbolicLink())
        return fail(x, archive_path, "no such folder to pack");
    std::vector<std::pair<juce::File, juce::String>> files;
    gather(source, source.getFileName(), files);
    juce::ZipFile::Builder builder;
    for (const auto &[file, name] : files)
        builder.addFile(file, static_cast<int>(std::clamp<long>(level, 0, 9)), name);
    const juce::File target(archive_path);
    if (!target.getParentDirectory().createDirectory())
        return fail(x, archive_path, "cannot make the archive's folder");
    // Written beside its name, then renamed: a failed pack leaves no half archive behind.
    const juce::File partial =
        target.getParentDirectory().getNonexistentChildFile("." + target.getFileName(), ".part", false);
    bool written = false;
    {
        juce::FileOutputStream out(partial);
        written = !out.failedToOpen() && builder.writeToStream(out, nullptr);
        out.flush();
        written = written && !out.getStatus().failed();
    }
    if (!written || !partial.moveFileTo(target)) {
        partial.deleteFile();
        return fail(x, archive_path, "cannot write the archive");
    }
    return 0;
}

long vorlzlib_vorlzip(object *x, symbol *folder, symbol *archive) { return vorlzlib_zip(x, folder, archive, 6); }

long vorlzlib_unvorlzip(object *x, symbol *archive, symbol *destination, char *projectname, short *projectfolder)
{
    if (projectname)
        projectname[0] = '\0';
    if (projectfolder)
        *projectfolder = 0;
    std::optional<opened_archive> opened = open_archive(x, archive, destination);
    if (!opened)
        return -1;
    const juce::String &archive_path = opened->path;
    const juce::File &archive_file = opened->file;
    juce::ZipFile &zip = *opened->zip;
    const juce::File &place = opened->destination;
    // Everything unpacks into a fresh folder first; only a whole, checked result is renamed into place.
    const juce::File staging = place.getNonexistentChildFile(".vorlzlib-unpacking", "", false);
    if (!staging.createDirectory())
        return fail(x, archive_path, "cannot make a folder in the destination");
    const std::string staging_text = staging.getFullPathName().toStdString();
    if (stated_members(archive_file) > most_members)
        return unpack_failed(x, staging, archive_path,
                             "the archive holds more than " + juce::String(most_members) + " members");
    if (juce::String reason = check_members(zip, staging_text, std::max<juce::int64>(archive_file.getSize(), 1));
        reason.isNotEmpty())
        return unpack_failed(x, staging, archive_path, reason);
    if (juce::String reason = unpack_members(zip, staging); reason.isNotEmpty())
        return unpack_failed(x, staging, archive_path, reason);
    // An archive of one folder gives that folder; loose members the folder of the archive's name.
    const juce::Array<juce::File> top = staging.findChildFiles(juce::File::findFilesAndDirectories, false, "*");
    const bool one_folder = top.size() == 1 && top[0].isDirectory() && !top[0].isSymbolicLink();
    const juce::File unpacked = one_folder ? top[0] : staging;
    const juce::String base = one_folder ? top[0].getFileName() : archive_file.getFileNameWithoutExtension();
    juce::File target = place.getChildFile(base);
    for (int n = 1; target.exists() || target.isSymbolicLink(); ++n)
        target = place.getChildFile(base + "-" + juce::String(n));
    if (!unpacked.moveFileTo(target))
        return unpack_failed(x, staging, archive_path, "cannot move the unpacked folder into place");
    staging.deleteRecursively();
    const juce::Array<juce::File> projects = target.findChildFiles(juce::File::findFiles, false, "*.vorlproj");
    if (projectname && !projects.isEmpty())
        std::snprintf(projectname, VORL_PATH_CHARS, "%s", projects[0].getFileName().toRawUTF8());
    if (projectfolder) {
        char file[VORL_PATH_CHARS] = "";
        short folder = 0;
        if (path_frompathname(target.getFullPathName().toRawUTF8(), &folder, file) == 0 && !file[0])
            *projectfolder = folder;
    }
    return 0;
}

void vorlzlib_initclass()
{
    if (s_class)
        return;
    s_class = class_new("vorlzlib", as_method(vorlzlib_new), as_method(vorlzlib_free), sizeof(object), nullptr, 0);
    class_addmethod(s_class, as_method(vorlzlib_unzip), "unzip", AT_SYMBOL, AT_SYMBOL, 0);
    class_addmethod(s_class, as_method(vorlzlib_vorlzip), "vorlzip", AT_SYMBOL, AT_SYMBOL, 0);
    class_addmethod(s_class, as_method(vorlzlib_unvorlzip), "unvorlzip", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, s_class);
}

long vorlzlib_unzip(object *x, symbol *archive, symbol *destination)
{
    std::optional<opened_archive> opened = open_archive(x, archive, destination);
    if (!opened)
        return -1;
    const juce::String &archive_path = opened->path;
    juce::ZipFile &zip = *opened->zip;
    const juce::File &folder = opened->destination;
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

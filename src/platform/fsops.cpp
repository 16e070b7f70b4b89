// fsops.cpp: file and folder copies, moves and deletions through std::filesystem, extended attributes
// through the xattr calls, and the image of loaded code through the dynamic loader.
#include "platform/fsops.h"

#include <dlfcn.h>
#include <stdlib.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace vorl::platform {

namespace {

// Copies, moves and deletes files and folders, strips extended attributes and finds the bundle
// around loaded code. Failures from std::filesystem pass through code_of as negative numbers, with
// a nonzero error never turned into 0. Moves try a rename first and fall back to copy_file or
// copy_tree only when source and destination lie on different file systems.
int64_t code_of(const std::error_code &error)
{
    return error ? -static_cast<int64_t>(error.value() ? error.value() : EIO) : 0;
}

int64_t last_error()
{
    return -static_cast<int64_t>(errno ? errno : EIO);
}

// A new empty file beside the destination, to be renamed over it once written; "" when none.
std::string sibling_temporary(const std::string &to)
{
    std::string name = to + ".vorl-XXXXXX";
    // mkstemp creates the file, which reserves the name; being beside the destination keeps the
    // later rename within one file system.
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return {};
    close(fd);
    return name;
}

bool left_out(const fs::path &relative, const std::vector<std::string> &names)
{
    // Whole components are compared at any depth: "b" leaves out "a/b/c" but not "a/bc".
    for (const fs::path &component : relative)
        if (std::find(names.begin(), names.end(), component.string()) != names.end())
            return true;
    return false;
}

// Copies one item of a tree (a folder is made, its contents come as their own items).
void copy_item(const fs::directory_entry &entry, const fs::path &target, std::error_code &error)
{
    // Links are tested first because is_directory follows them, and a link to a folder would
    // otherwise become a real folder.
    if (entry.is_symlink(error))
        fs::copy_symlink(entry.path(), target, error);
    else if (entry.is_directory(error))
        fs::create_directory(target, entry.path(), error);
    else if (!error)
        fs::copy_file(entry.path(), target, error);
}

int64_t copy_tree(const fs::path &from, const fs::path &to, const std::vector<std::string> &leave_out)
{
    std::error_code error;
    if (!fs::is_directory(from, error))
        return error ? code_of(error) : -ENOTDIR;
    // Passing from gives the new folder the source's permissions; a folder already there is no
    // error.
    fs::create_directory(to, from, error);
    if (error)
        return code_of(error);
    fs::recursive_directory_iterator it(from, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // For from "/a", the item "/a/b/c" becomes "b/c", which is then joined to the destination.
        const fs::path relative = it->path().lexically_relative(from);
        if (left_out(relative, leave_out)) {
            // Spares the walk through a left-out folder, whose contents would all match the same
            // name anyway.
            it.disable_recursion_pending();
            continue;
        }
        copy_item(*it, to / relative, error);
    }
    return code_of(error);
}

}  // namespace

bool same_object(const std::string &a, const std::string &b)
{
    std::error_code error;
    // The comparison of texts also works for paths that do not exist; equivalent then catches
    // links and other names of one object, and its failure counts as different.
    return fs::path(a).lexically_normal() == fs::path(b).lexically_normal() || fs::equivalent(a, b, error);
}

bool is_folder(const std::string &path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

int64_t copy_file(const std::string &from, const std::string &to)
{
    std::error_code error;
    // An object that exists but is not a regular file gives -EISDIR, whatever its kind.
    if (!fs::is_regular_file(from, error))
        return error ? code_of(error) : -EISDIR;
    const std::string temporary = sibling_temporary(to);
    if (temporary.empty())
        return last_error();
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
    // The destination's name changes over only after the copy is complete, so an earlier file
    // stays whole if copying fails.
    if (!error)
        fs::rename(temporary, to, error);
    if (error)
        fs::remove(temporary);
    return code_of(error);
}

int64_t move_file(const std::string &from, const std::string &to)
{
    std::error_code error;
    fs::rename(from, to, error);
    // Success leaves here too: an empty error also differs from cross_device_link, and code_of
    // makes it 0.
    if (error != std::errc::cross_device_link)
        return code_of(error);
    if (const int64_t copied = copy_file(from, to))
        return copied;
    // The source goes only after copy_file has answered 0; if this removal fails, both files
    // remain and the error is returned.
    fs::remove(from, error);
    return code_of(error);
}

int64_t copy_folder(const std::string &from, const std::string &to, const std::vector<std::string> &leave_out)
{
    std::error_code ignored;
    // Clearing the destination first keeps its old items from mixing with the copy.
    fs::remove_all(to, ignored);
    return copy_tree(from, to, leave_out);
}

int64_t move_folder(const std::string &from, const std::string &to)
{
    std::error_code error;
    // rename cannot replace a folder that has contents, so the destination is emptied away first;
    // the rename below overwrites this call's error.
    fs::remove_all(to, error);
    fs::rename(from, to, error);
    if (error != std::errc::cross_device_link)
        return code_of(error);
    if (const int64_t copied = copy_tree(from, to, {}))
        return copied;
    fs::remove_all(from, error);
    return code_of(error);
}

int64_t delete_folder(const std::string &path)
{
    std::error_code error;
    // The link itself is examined, so a dangling link still counts as present. The positive 1 sets
    // "nothing found" apart from the negative errors.
    if (!fs::exists(fs::symlink_status(path, error)))
        return 1;
    fs::remove_all(path, error);
    return code_of(error);
}

int64_t remove_xattr_tree(const std::string &path, const std::string &attribute)
{
    // The call acts on a link itself, not its target; it fails where the attribute is absent, and
    // that result is ignored.
    lremovexattr(path.c_str(), attribute.c_str());
    std::error_code error;
    // A link to a folder stops here, so the tree it points to keeps its attributes.
    if (!fs::is_directory(fs::symlink_status(path, error)))
        return 0;
    for (fs::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error))
        lremovexattr(it->path().c_str(), attribute.c_str());
    return 0;
}

std::string image_of_address(const void *address)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname || !*info.dli_fname)
        return {};
    std::error_code error;
    // The loader may name the image through a link or a relative path; if it cannot be resolved,
    // the loader's own text is returned.
    const fs::path image = fs::canonical(info.dli_fname, error);
    return error ? std::string(info.dli_fname) : image.string();
}

std::string bundle_of_image(const std::string &image, const std::string &application_bundle)
{
    const fs::path path(image);
    const std::vector<fs::path> components(path.begin(), path.end());
    std::string innermost;
    // The last component is the image itself, never a "Contents" folder.
    for (std::size_t i = components.size() > 1 ? components.size() - 1 : 0; i-- > 1;) {
        // The walk goes from the image outward. For "/A/Contents/B/Contents/c" it meets
        // "/A/Contents/B" first, then "/A"; the second is returned only if it is the application
        // bundle, otherwise the first.
        if (components[i] != "Contents")
            continue;
        fs::path candidate;
        for (std::size_t j = 0; j < i; ++j)
            candidate /= components[j];
        if (innermost.empty())
            innermost = candidate.string();
        // Paths compare by component, so "/A/" with a trailing slash does not match "/A".
        if (!application_bundle.empty() && candidate == fs::path(application_bundle))
            return candidate.string();
    }
    return innermost;
}

}  // namespace vorl::platform

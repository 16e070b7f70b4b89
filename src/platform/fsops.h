// fsops.h: copying, moving and deleting files and folder trees, removing extended attributes from a
// tree, and finding the bundle folder that holds a piece of loaded code. Paths are native absolute
// paths; results are 0 or a negative error number of the platform.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorl::platform {

// True when both name the same file system object.
bool same_object(const std::string &a, const std::string &b);
bool is_folder(const std::string &path);

// Copies the file over the destination, or moves it there (renaming, or across devices copying and
// removing the source). A destination file is replaced only once the new contents are whole, so a
// failure leaves it as it was.
int64_t copy_file(const std::string &from, const std::string &to);
int64_t move_file(const std::string &from, const std::string &to);

// Copies the folder tree to the destination, which is removed first when it exists; items whose
// path relative to the source folder has a component equal to one of the names are left out, with
// everything below them. Moving renames (or copies and removes across devices) and leaves nothing out.
int64_t copy_folder(const std::string &from, const std::string &to, const std::vector<std::string> &leave_out);
int64_t move_folder(const std::string &from, const std::string &to);
// Removes the tree: 0, 1 when nothing exists there, or the error.
int64_t delete_folder(const std::string &path);
// Removes the attribute from the item without following a symbolic link and, when it is a folder,
// from everything below it; items without the attribute are no error.
int64_t remove_xattr_tree(const std::string &path, const std::string &attribute);

// The file of the loaded image that holds the address ("" when the loader does not know it).
std::string image_of_address(const void *address);
// The bundle folder of code in the image: the folders before its "Contents" components are the
// candidates, innermost first; the first that is the application's own bundle wins, else the
// innermost. "" when the path has no "Contents" component.
std::string bundle_of_image(const std::string &image, const std::string &application_bundle);

}  // namespace vorl::platform

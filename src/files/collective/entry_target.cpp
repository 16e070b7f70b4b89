// entry_target.cpp: name checks for what is extracted from collectives and archives, and the test that
// a target stays inside its destination.
#include "files/collective/entry_target.h"

#include <filesystem>

#include "platform/fsobjects.h"

namespace vorl::files {

namespace {

namespace fs = std::filesystem;

// The path with every symbolic link of its existing part resolved: the nearest existing ancestor
// is made canonical and the rest appended, "." and ".." applied lexically. Empty when nothing of it
// exists.
fs::path resolved(const fs::path &path)
{
    fs::path existing = path.lexically_normal();
    fs::path rest;
    while (!existing.empty()) {
        const std::string real = platform::fs_realpath(existing.c_str());
        if (!real.empty())
            return (fs::path(real) / rest).lexically_normal();
        rest = rest.empty() ? existing.filename() : existing.filename() / rest;
        const fs::path parent = existing.parent_path();
        if (parent == existing)
            break;
        existing = parent;
    }
    return {};
}

}  // namespace

bool entry_leafname_ok(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

bool entry_relativename_ok(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

bool target_lies_inside(const std::string &destination, const std::string &target)
{
    if (destination.empty() || target.empty() || destination.front() != '/' || target.front() != '/')
        return false;
    const fs::path folder = resolved(destination);
    const fs::path item = resolved(target);
    if (folder.empty() || item.empty())
        return false;
    auto f = folder.begin();
    auto i = item.begin();
    for (; f != folder.end(); ++f, ++i) {
        if (f->empty() && std::next(f) == folder.end())
            break;  // a final separator of the folder
        if (i == item.end() || *f != *i)
            return false;
    }
    return true;
}

}  // namespace vorl::files

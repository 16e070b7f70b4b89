// path_relative.cpp: paths written relative to a folder, so that a project, a package or a dependency
// list keeps finding its files after the folder that holds them all was moved: the relative text from
// a folder to a file or folder, and that text resolved back from a folder.
#include <cstring>
#include <string>
#include <string_view>

#include "vorl/path.h"

namespace {

std::string conformed(const char *text, long type)
{
    char out[VORL_PATH_CHARS] = "";
    return path_nameconform(text, out, PATH_STYLE_DEFAULT, type) == VORL_ERR_NONE ? std::string(out) : std::string();
}

// The boot form ("/a/b") where the name has one, else the absolute form ("vol:/a/b").
std::string comparable(const char *text)
{
    std::string form = conformed(text, PATH_TYPE_BOOT);
    return form.empty() ? conformed(text, PATH_TYPE_ABSOLUTE) : form;
}

// The volume a name lies on, from its absolute form: the text before the first '/'.
std::string volume_of(const char *text)
{
    const std::string absolute = conformed(text, PATH_TYPE_ABSOLUTE);
    return absolute.substr(0, absolute.find('/'));
}

// A name of an existing folder, or of something to be made in one (an empty file part), ends in '/'.
void mark_folder(std::string &text)
{
    if (text.empty() || text.back() == '/')
        return;
    short folder = 0;
    char file[VORL_PATH_CHARS] = "";
    if (path_frompotentialpathname(text.c_str(), &folder, file) == VORL_ERR_NONE && !file[0])
        text += '/';
}

// The length of the common part of the two names: up to and including the last '/' before the first
// component in which they differ.
size_t common_length(const std::string &a, const std::string &b)
{
    size_t common = 0;
    for (size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i)
        if (a[i] == '/')
            common = i + 1;
    return common;
}

void copy_relative_out(const std::string &text, char *out)
{
    std::strncpy(out, text.c_str(), VORL_PATH_CHARS - 1);
    out[VORL_PATH_CHARS - 1] = '\0';
}

// The parent of a boot-form folder name ("/a/b/" -> "/a/"); empty at the root.
std::string parent_of(const std::string &folder)
{
    if (folder == "/")
        return {};
    std::string trimmed = folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
    const size_t slash = trimmed.rfind('/');
    return slash == std::string::npos ? std::string() : trimmed.substr(0, slash + 1);
}

}  // namespace

vorl_err path_torelativepath(short base, const char *target, char *out)
{
    if (!out)
        return VORL_ERR_GENERIC;
    out[0] = '\0';
    char base_name[VORL_PATH_CHARS] = "";
    if (!target || path_topathname(base, "", base_name) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    std::string from = comparable(base_name);
    std::string to = comparable(target);
    if (from.empty() || to.empty())
        return VORL_ERR_GENERIC;
    // A file on another volume keeps its own full name: no relative text could survive a remount.
    if (volume_of(base_name) != volume_of(target)) {
        copy_relative_out(target, out);
        return VORL_ERR_GENERIC;
    }
    mark_folder(from);
    mark_folder(to);
    const size_t common = common_length(from, to);
    std::string relative;
    if (from == to) {
        relative = "./";
    } else if (common == from.size()) {
        relative = "./" + to.substr(common);
    } else {
        const std::string_view rest = std::string_view(from).substr(common);
        long ups = 0;
        for (char c : rest)
            ups += c == '/';
        if (ups == 0)
            relative = "./";
        for (long i = 0; i < ups; ++i)
            relative += "../";
        relative += to.substr(common);
    }
    if (!relative.empty() && relative.back() == '/')
        relative.pop_back();
    copy_relative_out(relative, out);
    return VORL_ERR_NONE;
}

vorl_err path_fromrelativepath(short base, const char *text, char *outname, short *outpath, long create)
{
    if (!text || !text[0])
        return VORL_ERR_GENERIC;
    const std::string_view whole(text);
    const size_t first = whole.find_first_of("/\\:");
    char separator = first == std::string_view::npos ? '/' : whole[first];
    if (separator == ':') {
        if (first + 1 < whole.size() && whole[first + 1] == '/')
            separator = '/';
        else
            return VORL_ERR_GENERIC;
    }
    if (outname)
        outname[0] = '\0';
    if (outpath)
        *outpath = 0;
    long levels = 0;
    std::string rest;
    if (whole == "..") {
        levels = 1;
    } else if (whole == ".") {
    } else if (first == std::string_view::npos) {
        rest = whole;
    } else {
        const std::string up = std::string("..") + separator;
        const std::string here = std::string(".") + separator;
        std::string_view remaining = whole;
        if (remaining.starts_with(here))
            remaining.remove_prefix(here.size());
        size_t after = 0;
        for (size_t at = remaining.find(up); at != std::string_view::npos; at = remaining.find(up, at + up.size())) {
            ++levels;
            after = at + up.size();
        }
        rest = remaining.substr(after);
    }
    if (separator == '\\')
        for (char &c : rest)
            c = c == '\\' ? '/' : c;
    char base_name[VORL_PATH_CHARS] = "";
    if (path_topathname(base, "", base_name) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    std::string folder = conformed(base_name, PATH_TYPE_BOOT);
    if (folder.empty())
        return VORL_ERR_GENERIC;
    if (folder.back() != '/')
        folder += '/';
    for (; levels > 0; --levels) {
        folder = parent_of(folder);
        if (folder.empty())
            return VORL_ERR_GENERIC;  // the text walks above the top of the volume
    }
    const std::string joined = folder + rest;
    short found = 0;
    char name[VORL_PATH_CHARS] = "";
    vorl_err err = path_frompathname(joined.c_str(), &found, name);
    if (err != VORL_ERR_NONE && create) {
        short inside = 0;
        char unused[VORL_PATH_CHARS] = "";
        if (path_frompathname(folder.c_str(), &inside, unused) == VORL_ERR_NONE) {
            size_t start = 0;
            while (start < rest.size()) {
                const size_t end = rest.find('/', start);
                const std::string component = rest.substr(start, end == std::string::npos ? end : end - start);
                short made = 0;
                if (!component.empty() && path_createfolder(inside, component.c_str(), &made) != VORL_ERR_NONE)
                    break;
                if (made)
                    inside = made;
                if (end == std::string::npos)
                    break;
                start = end + 1;
            }
        }
        err = path_frompathname(joined.c_str(), &found, name);
    }
    if (err == VORL_ERR_NONE) {
        if (outpath)
            *outpath = found;
        if (outname)
            std::strcpy(outname, name);
    }
    return err;
}

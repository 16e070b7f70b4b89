// snippet_files.cpp: the user's snippets folder, which folders are read-only for snippets, free snippet
// file names and saving a snippet into the user's folder.
#include "database/snippets/snippets.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "database/vorldb/vorldb_index.h"
#include "files/path/appfolders.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"

namespace {

// The closing blank is part of the match in numbered: "Untitled Snippet" without it is treated
// like an ordinary name.
constexpr const char *kUntitled = "Untitled Snippet ";

bool file_exists(const std::string &name, short path)
{
    return path_exists(path, (name + kSnippetSuffix).c_str()) != 0;
}

// Empty for folder 0 or one without a path. Otherwise it ends in "/", so that comparing beginnings
// respects whole folder names: ".../snippets/" is not the beginning of ".../snippets2/".
std::string native_folder(short path)
{
    char name[VORL_PATH_CHARS];
    if (!path || path_topathname(path, "", name) != VORL_ERR_NONE)
        return {};
    std::string folder = name;
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// The name without a trailing blank and number ("Name 3" → "Name").
std::string without_number(const std::string &name)
{
    // Looks at the last word alone: "Take 2 3" gives "Take 2", while "Take 3b" and a name ending
    // in a blank stay as they are.
    const size_t blank = name.rfind(' ');
    if (blank == std::string::npos || blank + 1 == name.size())
        return name;
    for (size_t i = blank + 1; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return name;
    return name.substr(0, blank);
}

std::string numbered(const std::string &asked, long n)
{
    char made[kSnippetNameChars + 1];
    // Here the number goes in the middle, before any text of the user's: "Untitled Snippet 2 Bass"
    // with n = 1 skips "2 " and gives "Untitled Snippet 1 Bass". A result that is too long loses
    // its end, not its number.
    if (asked.rfind(kUntitled, 0) == 0) {
        size_t rest = std::strlen(kUntitled);
        while (rest < asked.size() && (std::isdigit(static_cast<unsigned char>(asked[rest])) || asked[rest] == ' '))
            ++rest;
        std::snprintf(made, sizeof made, "%s%ld %s", kUntitled, n, asked.c_str() + rest);
        return made;
    }
    const std::string number = " " + std::to_string(n);
    std::string base = without_number(asked);
    // Shortens the base rather than the number: with " 1" at most 501 bytes of the base remain.
    // Otherwise a long name would yield the same text for each n and the search for a free one
    // would not end.
    if (base.size() + number.size() > kSnippetNameChars)
        base.resize(kSnippetNameChars - number.size());
    return base + number;
}

}  // namespace

// The symbol is tried first, then the string. The text is returned as a copy, so it outlives
// changes to the dictionary.
std::string snippet_dictionary_text(_dictionary *d, const char *key)
{
    symbol *s = nullptr;
    if (d && dictionary_getsym(d, gensym(key), &s) == VORL_ERR_NONE && s)
        return s->name;
    const char *text = nullptr;
    if (d && dictionary_getstring(d, gensym(key), &text) == VORL_ERR_NONE && text)
        return text;
    return {};
}

short snippet_userfolder(bool make) { return path_usersubfolder("snippets", "Snippets", make); }

// Asks for the user's folder without making it. Folders inside it count as the user's own, because
// the test compares the beginning of the path.
bool snippet_pathisreadonly(short path)
{
    const std::string user = native_folder(snippet_userfolder(false));
    const std::string folder = native_folder(path);
    return user.empty() || folder.empty() || folder.rfind(user, 0) != 0;
}

bool snippet_name_is_valid(const char *name)
{
    // The first character test already turns away "." and "..", and the slash test keeps the name
    // from leading into another folder.
    return name && name[0] && name[0] != '.' && !std::strchr(name, '/') && std::strcmp(name, "..") != 0 &&
           std::strlen(name) <= kSnippetNameChars;
}

// The result needs room for kSnippetNameChars + 1 bytes. Nothing is reserved on disk, so the
// caller should write the file right away.
void snippet_verify_filename(const char *name, char *result, short path)
{
    std::string asked = name ? name : "";
    if (asked.size() > kSnippetNameChars)
        asked.resize(kSnippetNameChars);
    std::string made = asked;
    // Each try starts from the asked name, not from the last try. Numbers begin at 1 whatever the
    // name carried: a taken "Bass 3" is tried as "Bass 1", then "Bass 2".
    for (long n = 1; file_exists(made, path); ++n)
        made = numbered(asked, n);
    std::snprintf(result, kSnippetNameChars + 1, "%s", made.c_str());
}

std::string snippet_writetouserfolder(_dictionary *file, _dictionary *info)
{
    const short folder = snippet_userfolder(true);
    const std::string name = snippet_dictionary_text(info, "name");
    if (!folder || !file || !snippet_name_is_valid(name.c_str()))
        return {};
    char free_name[kSnippetNameChars + 1];
    snippet_verify_filename(name.c_str(), free_name, folder);
    // Comes before the write because info may lie inside file, as it does in snippet_duplicate;
    // the saved file then holds the name it is saved under.
    dictionary_appendstring(info, gensym("name"), free_name);
    const std::string filename = std::string(free_name) + kSnippetSuffix;
    char full[VORL_PATH_CHARS];
    if (dictionary_write(file, filename.c_str(), folder) != VORL_ERR_NONE ||
        path_topathname(folder, filename.c_str(), full) != VORL_ERR_NONE)
        return {};
    return full;
}

// Neither dictionary is freed here; both stay the caller's.
int64_t snippet_savetouserfolder(_dictionary *file, _dictionary *info)
{
    const std::string full = snippet_writetouserfolder(file, info);
    long id = 0;
    return !full.empty() && vorldb_addfile(full.c_str(), &id) == 0 ? id : 0;
}

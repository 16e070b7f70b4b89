// path_nameconform.cpp: converting path names between the system's forms (absolute "vol:/a", the
// application-relative "./a", the boot "/a", the native form of this platform and the keyword forms
// "Q38:/a", "Desktop:/a", "~/a" ...) in one of the separator styles.
#include <cctype>
#include <cstring>
#include <strings.h>
#include <string>
#include <string_view>

#include "files/path/appfolders.h"
#include "files/path/path_forms.h"
#include "files/path/path_text.h"
#include "files/interface/interface_vorldb.h"
#include "platform/volumes.h"
#include "vorl/path.h"

namespace {

// Converts a path name from one form to another in two stages that share a Conformer and its
// style. classify reads the start of the input, whatever its separators, and yields a Found: the
// kind plus a canonical text already in the wanted style. produce looks the requested kind up in a
// rule table, which refuses the pair, passes the text on, or first takes it through the absolute
// form; folder_text supplies folders as text and prefix_rest compares names with them. The result
// is cut to the buffer's size and normalized last, and path_nameconform then copies it out.
constexpr size_t max_chars = VORL_PATH_CHARS - 1;

bool is_separator(char c) { return c == '/' || c == ':' || c == '\\'; }

// The default members are the slash style. Each start string carries its own separators, so a rest
// is appended without a leading one: a volume "Disk" and the rest "a" give "Disk:/a", "Disk:a" or
// "Disk:\a" by style.
struct Style {
    char separator = '/';
    std::string volume_suffix = ":/";
    std::string boot = "/";
    std::string relative = "./";
    std::string home = "~/";

    explicit Style(long style)
    {
        if (style == PATH_STYLE_COLON) {
            separator = ':';
            volume_suffix = ":";
            // A leading ":" already marks a relative name in this style, so the boot form needs
            // the "^" in front for classify to tell the two apart.
            boot = "^:";
            relative = ":";
            home = "~:";
        } else if (style == PATH_STYLE_BACKSLASH) {
            separator = '\\';
            volume_suffix = ":\\";
            boot = "\\";
            relative = ".\\";
            home = "~\\";
        }
    }
    std::string volume(std::string_view name) const { return std::string(name) + volume_suffix; }
};

struct Keyword {
    const char *text;
    long kind;
};

// Several texts may share a kind: the three plug-in keywords are all PATH_TYPE_PLUGININFO, and the
// component kept in Found::keyword tells them apart later. Whole components are compared, so
// "Q38_VST" does not catch "Q38_VST3" and the order of the entries does not matter.
constexpr Keyword keywords[] = {{"Q38", PATH_TYPE_SUPPORT},        {"Desktop", PATH_TYPE_DESKTOP},
                                {"~", PATH_TYPE_HOME},             {"Tempfolder", PATH_TYPE_TEMPFOLDER},
                                {"Uservorl", PATH_TYPE_USERFOLDER}, {"Q38_AU", PATH_TYPE_PLUGININFO},
                                {"Q38_VST3", PATH_TYPE_PLUGININFO}, {"Q38_VST", PATH_TYPE_PLUGININFO},
                                {"Package", PATH_TYPE_PACKAGE},    {"Project", PATH_TYPE_PROJECT},
                                {"Patcher", PATH_TYPE_PATCHER}};

// Keywords take their first letter in either case and the rest exactly.
bool keyword_matches(std::string_view keyword, std::string_view component)
{
    // "desktop" matches "Desktop", "DESKTOP" does not. tolower is undefined for negative values
    // other than EOF, hence the casts for bytes above 127.
    return component.size() == keyword.size() && !component.empty() &&
           std::tolower(static_cast<unsigned char>(component[0])) ==
               std::tolower(static_cast<unsigned char>(keyword[0])) &&
           component.substr(1) == keyword.substr(1);
}

struct Plugin {
    const char *keyword;
    const char *subfolder;
    const char *suffix;
};

// to_plugininfo picks these entries by index, so their order is fixed.
constexpr Plugin plugins[] = {{"Q38_AU", "AudioUnits", ".auinfo"},
                              {"Q38_VST3", "VST3s", ".vst3info"},
                              {"Q38_VST", "VSTs", ".vstinfo"}};

const Plugin *plugin_of_keyword(std::string_view keyword)
{
    for (const Plugin &plugin : plugins)
        if (keyword_matches(plugin.keyword, keyword))
            return &plugin;
    return nullptr;
}

void cut_information_suffix(std::string &name)
{
    // The text from the last dot to the end must equal a suffix: "Gain.vstinfo" becomes "Gain",
    // while "Gain 1.2" keeps its ".2". Each of the suffixes is cut, whichever keyword the name
    // carries.
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return;
    for (const Plugin &plugin : plugins)
        if (name.compare(dot, std::string::npos, plugin.suffix) == 0) {
            name.erase(dot);
            return;
        }
}

// A name found in its form: the kind, the canonical form and the length of its canonical start.
struct Found {
    long kind = PATH_TYPE_ABSOLUTE;
    std::string canonical;
    // For "Desktop:/a/b" in the slash style this is 9, the length of "Desktop:/", and rest() gives
    // "a/b". Code that replaces canonical must set it anew.
    size_t start = 0;
    std::string keyword;  // the first component when it was a keyword or a volume name

    std::string rest() const { return canonical.substr(start); }
};

class Conformer {
public:
    explicit Conformer(long style_value) : style_value_(style_value), style_(style_value) {}

    bool conform(std::string_view input, long requested, std::string &out);

private:
    bool classify(std::string name, Found &found) const;
    bool produce(Found found, long requested, std::string &out);
    bool to_absolute(Found found, std::string &out);
    bool to_boot(const Found &found, std::string &out) const;
    bool to_plugininfo(const Found &found, std::string &out);
    bool plugininfo_to_absolute(const Found &found, std::string &out);
    bool package_to_absolute(const Found &found, std::string &out);
    // The folder's absolute name in this style, without a final separator; false when it is unknown.
    bool folder_text(short folder, std::string &out);
    // "Prefix test": the rest after the folder's name, which must begin the canonical form.
    bool prefix_rest(short folder, const Found &found, bool exact, std::string &rest);
    std::string restyled(std::string_view text) const;

    // Kept beside style_ because folder_text builds a second Conformer from the value.
    long style_value_;
    Style style_;
};

std::string Conformer::restyled(std::string_view text) const
{
    std::string out(text);
    for (char &c : out)
        if (is_separator(c))
            c = style_.separator;
    return out;
}

bool Conformer::classify(std::string name, Found &found) const
{
    // Without the added "./" the ".." would be taken for a volume name below. With the relative
    // form's folder at "Disk:/app", the absolute form of "../x" is first "Disk:/app/../x", and
    // normalizing leaves "Disk:/x".
    if (name.size() > 2 && name[0] == '.' && name[1] == '.' && is_separator(name[2]))
        name = "./" + name;
    std::string volume;
    std::string rest;
    // A name under the volumes folder is rewritten to start with its volume: "/Volumes/Ext/a" has
    // the volume "Ext" from index 9 and becomes "Ext:/a" in the slash style, which the last branch
    // below reads as an absolute name.
    if (name.size() >= 9 && name.compare(1, 7, "Volumes") == 0) {
        const size_t end = name.find_first_of("/:\\", 9);
        volume = name.substr(9, end == std::string::npos ? std::string::npos : end - 9);
        const size_t after = end == std::string::npos ? std::string::npos : name.find_first_not_of("/:\\", end);
        name = style_.volume(volume) + (after == std::string::npos ? "" : name.substr(after));
    } else if (name[0] == '/' && vorl::platform::volume_of_native_path(name, volume, &rest)) {
        // This comes before the boot branch: a slash name that the platform places on a volume
        // takes that volume's form, and one it does not place stays a boot name.
        name = style_.volume(volume) + rest;
    }
    size_t consumed = 0;
    std::string start;
    const char first = name.empty() ? '\0' : name[0];
    const char second = name.size() > 1 ? name[1] : '\0';
    if (first == '.' && (second == '/' || second == '\\')) {
        found.kind = PATH_TYPE_RELATIVE;
        start = style_.relative;
        consumed = 2;
    } else if (first == ':') {
        found.kind = PATH_TYPE_RELATIVE;
        start = style_.relative;
        consumed = 1;
    } else if (first == '/' || first == '\\' || first == '^') {
        found.kind = PATH_TYPE_BOOT;
        start = style_.boot;
        // "/a" and "^:a" both leave "a" as the rest.
        consumed = is_separator(second) ? 2 : 1;
    } else if (first == '~' && (second == '\0' || is_separator(second))) {
        found.kind = PATH_TYPE_HOME;
        start = style_.home;
        consumed = is_separator(second) ? 2 : 1;
    } else if (first != '\0') {
        // With no separator the search gives npos, which the minimum turns into the length limit.
        const size_t end = std::min(name.find_first_of("/:\\"), static_cast<size_t>(max_chars));
        const std::string component = name.substr(0, end);
        consumed = component.size();
        // At most two separators belong to the start, so "Disk:a" and "Disk:/a" both leave "a"; a
        // third one stays in the rest.
        for (int separators = 0; separators < 2 && consumed < name.size() && is_separator(name[consumed]);
             ++separators)
            ++consumed;
        found.kind = PATH_TYPE_ABSOLUTE;
        for (const Keyword &keyword : keywords) {
            if (!keyword_matches(keyword.text, component))
                continue;
            found.kind = keyword.kind;
            if (keyword.kind == PATH_TYPE_PROJECT || keyword.kind == PATH_TYPE_PATCHER) {
                // These two keywords count only while they have a folder. Without one the whole
                // conversion fails, and the word is not taken for a volume name instead.
                if (!vorl::files::keyword_folder(keyword.kind))
                    return false;
            }
            break;
        }
        // The kind alone does not say which plug-in folder is meant, so plugininfo_to_absolute
        // looks the plug-in up by this component.
        found.keyword = component;
        start = style_.volume(component);
    }
    found.start = start.size();
    // A plug-in's name is one name, not components: its separators stay as they are.
    const std::string_view rest_text = std::string_view(name).substr(std::min(consumed, name.size()));
    found.canonical = start + (found.kind == PATH_TYPE_PLUGININFO ? std::string(rest_text) : restyled(rest_text));
    if (found.canonical.size() > max_chars)
        found.canonical.resize(max_chars);
    return true;
}

bool Conformer::folder_text(short folder, std::string &out)
{
    char absolute[VORL_PATH_CHARS];
    if (!folder || path_topathname(folder, "", absolute) != VORL_ERR_NONE)
        return false;
    // The folder's name is brought into this object's style so that it can be compared with
    // canonical texts. PATH_TYPE_UNCHANGED has no rule, so produce returns the classified text at
    // once and the inner call does not come back here.
    Conformer same(style_value_);
    return same.conform(absolute, PATH_TYPE_UNCHANGED, out);
}

// The folder's name is an absolute one, so the canonical text has to be absolute to match. With
// the folder at "Disk:/app", "Disk:/app/a" leaves "a" and "Disk:/app" itself leaves an empty rest.
// exact also compares the case of letters; only the relative form asks for it.
bool Conformer::prefix_rest(short folder, const Found &found, bool exact, std::string &rest)
{
    std::string prefix;
    if (!folder_text(folder, prefix))
        return false;
    // The test below expects a separator in the text right after the prefix, so the prefix must
    // not end in one itself.
    while (!prefix.empty() && is_separator(prefix.back()))
        prefix.pop_back();
    const std::string &text = found.canonical;
    if (text.size() < prefix.size())
        return false;
    const bool same = exact ? text.compare(0, prefix.size(), prefix) == 0
                            : strncasecmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
    // The prefix must end at a component's end: "/a/bc" does not lie inside "/a/b".
    if (!same || (text.size() > prefix.size() && !is_separator(text[prefix.size()])))
        return false;
    size_t at = prefix.size();
    if (at < text.size())
        ++at;
    rest = text.substr(at);
    return true;
}

bool Conformer::to_absolute(Found found, std::string &out)
{
    std::string folder;
    switch (found.kind) {
    case PATH_TYPE_ABSOLUTE:
        out = found.canonical;
        return true;
    case PATH_TYPE_BOOT:
        // Only the volume is missing from the boot form: with the boot volume "Disk", "/a/b"
        // becomes "Disk:/a/b".
        out = style_.volume(path_bootvolume()) + found.rest();
        return true;
    case PATH_TYPE_PLUGININFO:
        return plugininfo_to_absolute(found, out);
    case PATH_TYPE_PACKAGE:
        return package_to_absolute(found, out);
    default:
        // The relative form, home and the remaining keywords each stand for a folder whose name
        // replaces the start. folder_text refuses folder 0, so a kind that has no folder at the
        // moment fails here.
        if (!folder_text(vorl::files::keyword_folder(found.kind), folder))
            return false;
        if (folder.empty() || !is_separator(folder.back()))
            folder += style_.separator;
        out = folder + found.rest();
        return true;
    }
}

// With the boot volume "Disk", "Disk:/a" becomes "/a". With "Ext" mounted at "/mnt/ext", "Ext:/a"
// becomes "/mnt/ext/a"; with "Ext" not mounted it becomes "/Volumes/Ext/a", which classify reads
// back as "Ext:/a".
bool Conformer::to_boot(const Found &found, std::string &out) const
{
    const std::string &text = found.canonical;
    const size_t end = text.find_first_of("/:\\");
    const std::string volume = text.substr(0, end);
    const size_t after = end == std::string::npos ? std::string::npos : text.find_first_not_of("/:\\", end);
    const std::string rest = after == std::string::npos ? "" : text.substr(after);
    if (volume == path_bootvolume()) {
        out = style_.boot + rest;
        return true;
    }
    // A volume mounted here is reached through its mount folder; any other keeps the stored form.
    const std::string mount = vorl::platform::volume_mount_folder(volume);
    // The mount folder's leading slash is dropped because style_.boot already supplies the root.
    const std::string folder = mount.empty() ? "Volumes" + std::string(1, style_.separator) + volume
                                             : restyled(std::string_view(mount).substr(1));
    out = style_.boot + folder + (rest.empty() ? "" : std::string(1, style_.separator) + rest);
    return true;
}

// "Q38_VST:/A/B" gives the plug-in folder followed by "A&#47;B.vstinfo": a plug-in's name may hold
// separators, and unescaped they would read as folders. An empty name gives the folder with a
// final separator.
bool Conformer::plugininfo_to_absolute(const Found &found, std::string &out)
{
    const Plugin *plugin = plugin_of_keyword(found.keyword);
    std::string folder;
    if (!plugin || !folder_text(vorl::files::plugininfo_folder(plugin->subfolder), folder))
        return false;
    folder += style_.separator;
    const std::string name = found.rest();
    if (name.empty()) {
        out = folder;
        return true;
    }
    char escaped[VORL_PATH_CHARS];
    path_sanitizeplugname(name.c_str(), escaped);
    out = folder + escaped + plugin->suffix;
    return true;
}

bool Conformer::to_plugininfo(const Found &found, std::string &out)
{
    // The text only suggests which plug-in folder is meant, with the last entry as the remaining
    // choice; prefix_rest then decides whether the name really lies in that folder.
    const std::string &text = found.canonical;
    const Plugin *plugin = text.find("/AudioUnits") != std::string::npos ? &plugins[0]
                           : text.find("/VST3s") != std::string::npos ? &plugins[1]
                                                                      : &plugins[2];
    std::string rest;
    if (!prefix_rest(vorl::files::plugininfo_folder(plugin->subfolder), found, false, rest))
        return false;
    char plain[VORL_PATH_CHARS];
    // The escapes are undone first and the suffix goes last: "A&#47;B.vstinfo" becomes
    // "A/B.vstinfo", then "Q38_VST:/A/B".
    path_desanitizeplugname(rest.c_str(), plain);
    out = style_.volume(plugin->keyword) + plain;
    cut_information_suffix(out);
    return true;
}

bool Conformer::package_to_absolute(const Found &found, std::string &out)
{
    // The first component of the rest names the package, and what follows keeps its leading
    // separator: "Package:/pkg/a" looks up "pkg" and appends "/a" to the name of its folder. With
    // no separator the whole rest is the package.
    const std::string rest = found.rest();
    const size_t end = rest.find(style_.separator);
    const short folder = vorl::files::package_folder(rest.substr(0, end));
    char absolute[VORL_PATH_CHARS];
    if (!folder || path_topathname(folder, "", absolute) != VORL_ERR_NONE)
        return false;
    out = absolute;
    if (end != std::string::npos)
        out += rest.substr(end);
    if (out.size() > max_chars)
        out.resize(max_chars);
    return true;
}

// Found kinds that each requested kind refuses, and those it first converts to the absolute form.
struct Rule {
    long requested;
    // Both are sets of kinds, one bit each. refused is tested before converted, and a kind in
    // neither set goes on with its canonical text as it is.
    unsigned refused;
    unsigned converted;
};

// A kind must lie between 0 and 31 to have a bit in the set.
constexpr unsigned bit(long kind) { return 1u << kind; }
// A new keyword kind needs its bit here, or the rules built from this set will neither refuse nor
// convert it.
constexpr unsigned keyword_kinds = bit(4) | bit(6) | bit(7) | bit(8) | bit(9) | bit(11) | bit(12) | bit(13) | bit(14);

constexpr Rule rules[] = {
    {PATH_TYPE_RELATIVE, keyword_kinds, bit(3)},
    {PATH_TYPE_BOOT, 0, bit(2) | keyword_kinds},
    {PATH_TYPE_SUPPORT, bit(2), bit(3) | (keyword_kinds & ~bit(4))},
    {PATH_TYPE_DESKTOP, bit(2) | bit(4) | bit(9) | bit(11) | bit(12) | bit(13) | bit(14), bit(3)},
    {PATH_TYPE_HOME, bit(2) | (keyword_kinds & ~bit(7)), bit(3)},
    {PATH_TYPE_TEMPFOLDER, bit(2) | (keyword_kinds & ~bit(8)), bit(3)},
    {PATH_TYPE_USERFOLDER, bit(2) | (keyword_kinds & ~bit(9) & ~bit(12)), bit(3) | bit(12)},
    {PATH_TYPE_PLUGININFO, bit(2) | (keyword_kinds & ~bit(11)), bit(3)},
    {PATH_TYPE_PROJECT, bit(2) | (keyword_kinds & ~bit(13)), bit(3)},
    {PATH_TYPE_PATCHER, bit(2) | (keyword_kinds & ~bit(14)), bit(3)},
};

bool Conformer::produce(Found found, long requested, std::string &out)
{
    // Both requests give the same text from here on; path_nameconform has its own shortcut for
    // names that are native already.
    if (requested == PATH_TYPE_NATIVE)
        requested = PATH_TYPE_BOOT;
    if (requested == PATH_TYPE_ABSOLUTE)
        return to_absolute(found, out);
    const Rule *rule = nullptr;
    for (const Rule &candidate : rules)
        if (candidate.requested == requested)
            rule = &candidate;
    // A request without a rule, PATH_TYPE_PACKAGE among them, gets the classified text: its start
    // and separators follow the style, but its kind stays.
    if (!rule) {
        out = found.canonical;
        return true;
    }
    // This precedes the rules, so a name already of the wanted kind is answered without looking up
    // a folder in this function.
    if (found.kind == requested) {
        out = found.canonical;
        if (requested == PATH_TYPE_PLUGININFO)
            cut_information_suffix(out);
        return true;
    }
    if (rule->refused & bit(found.kind))
        return false;
    if (rule->converted & bit(found.kind)) {
        std::string absolute;
        if (!to_absolute(found, absolute))
            return false;
        // Kind, text and start change together: the old start's length no longer applies to the
        // new text.
        found.kind = PATH_TYPE_ABSOLUTE;
        found.canonical = absolute;
        found.start = 0;
    }
    std::string rest;
    switch (requested) {
    case PATH_TYPE_RELATIVE:
        if (!prefix_rest(g_vorl_path, found, true, rest))
            return false;
        out = style_.relative + rest;
        return true;
    case PATH_TYPE_BOOT:
        return to_boot(found, out);
    case PATH_TYPE_SUPPORT:
        if (!prefix_rest(path_getsupportpath(), found, false, rest))
            return false;
        out = style_.volume("Q38") + rest;
        return true;
    case PATH_TYPE_DESKTOP:
    case PATH_TYPE_TEMPFOLDER:
    case PATH_TYPE_USERFOLDER:
        if (!prefix_rest(vorl::files::keyword_folder(requested), found, false, rest))
            return false;
        out = style_.volume(requested == PATH_TYPE_DESKTOP      ? "Desktop"
                            : requested == PATH_TYPE_TEMPFOLDER ? "Tempfolder"
                                                                : "Uservorl") +
              rest;
        return true;
    case PATH_TYPE_HOME:
        if (!prefix_rest(vorl::files::keyword_folder(requested), found, false, rest))
            return false;
        out = style_.home + rest;
        return true;
    case PATH_TYPE_PLUGININFO:
        return to_plugininfo(found, out);
    // Project and Patcher names cannot be made from another kind. Such a request succeeds only
    // through the equal-kind test above.
    default:
        return false;
    }
}

bool Conformer::conform(std::string_view input, long requested, std::string &out)
{
    Found found;
    if (!classify(std::string(input), found) || !produce(std::move(found), requested, out))
        return false;
    if (out.size() > max_chars)
        out.resize(max_chars);
    // This needs text with a single separator, so it follows the restyling. Only a bare "." or
    // ".." can grow here, by one character, so the length limit still holds.
    out = vorl::files::normalized_path(out, style_.separator);
    return true;
}

}  // namespace

// dst must hold VORL_PATH_CHARS bytes. Outside the database form src may be dst itself, since the
// result is built in a string first. When a conversion fails dst is emptied, which in that case
// loses the input too.
vorl_err path_nameconform(const char *src, char *dst, long style, long type)
{
    if (!src || !dst)
        return VORL_ERR_GENERIC;
    // A name that is native already is copied as it stands, cut to the buffer, with "." and ".."
    // left in.
    if (type == PATH_TYPE_NATIVE && style == PATH_STYLE_NATIVE && src[0] == '/') {
        if (src != dst) {
            std::strncpy(dst, src, max_chars);
            // strncpy writes no terminator when it has to cut the name.
            dst[max_chars] = '\0';
        }
        return VORL_ERR_NONE;
    }
    if (type == PATH_TYPE_DATABASE)
        return interface_vorldb_pathname_conform(src, dst, style);
    std::string out;
    if (!Conformer(style).conform(src, type, out)) {
        dst[0] = '\0';
        return VORL_ERR_GENERIC;
    }
    std::memcpy(dst, out.c_str(), out.size() + 1);
    return VORL_ERR_NONE;
}

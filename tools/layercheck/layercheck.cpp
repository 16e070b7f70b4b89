// layercheck.cpp: the layer rules over the tree's includes and the layers' symbols, the reading of
// both, and the checker's command line.
#include "layercheck/layercheck.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <variant>

// Checks a source tree and its built libraries against a list of layers ordered from bottom to
// top, and reports what breaks that order. The run function reads the arguments, builds a
// LayerOrder, then loads the sources' include lines, the libraries' symbols and the optional map
// into memory. The check functions work on that loaded data alone, and each returns its findings
// as Breach values, which run prints with a closing count. The exit status is 0 for no breach, 1
// for breaches and 2 when the arguments or inputs cannot be used.
extern char **environ;

namespace vorl::layercheck {

// A layer's index in this vector is its height, so with base,kernel,app base is 0 and app is 2.
// Duplicates are not refused here; mismatch turns them away before any check runs.
LayerOrder::LayerOrder(std::vector<std::string> bottom_up) : layers_(std::move(bottom_up)) {}

std::optional<std::size_t> LayerOrder::position(std::string_view layer) const
{
    const auto found = std::find(layers_.begin(), layers_.end(), layer);
    if (found == layers_.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - layers_.begin());
}

bool LayerOrder::above(std::string_view upper, std::string_view lower) const
{
    const std::optional<std::size_t> upper_position = position(upper);
    const std::optional<std::size_t> lower_position = position(lower);
    // An unknown name on either side gives false, and so does comparing a layer with itself.
    // Callers therefore report nothing for names outside the order.
    return upper_position && lower_position && *upper_position > *lower_position;
}

std::string_view rule_name(Rule rule)
{
    switch (rule) {
    case Rule::higher_layer_include:
        return "higher-layer include";
    case Rule::private_header:
        return "private header";
    case Rule::higher_layer_symbol:
        return "higher-layer symbol";
    case Rule::folder_circle:
        return "folder circle";
    case Rule::unmapped_folder:
        return "unmapped folder";
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so a
    // compiler that warns about unhandled enumerators can point here when a rule is added.
    return "?";
}

// Gives for example "src/kernel/a.cpp:3: higher-layer include: app/b.h (app is above kernel)",
// followed by one indented line per detail. The text ends with its own newline, so run adds none.
std::string format_breach(const Breach &breach)
{
    std::string text = breach.where + ": " + std::string(rule_name(breach.rule)) + ": " + breach.offender;
    if (!breach.reason.empty())
        text += " (" + breach.reason + ")";
    text += '\n';
    for (const std::string &detail : breach.details)
        text += "    " + detail + '\n';
    return text;
}

// Reading the tree.
namespace {

bool is_source(const std::filesystem::path &file)
{
    // The suffixes carry their dot because extension() returns it, and the comparison is
    // case-sensitive.
    static const std::array<std::string_view, 6> suffixes{".h", ".hpp", ".c", ".cc", ".cpp", ".inc"};
    const std::string suffix = file.extension().string();
    return std::find(suffixes.begin(), suffixes.end(), suffix) != suffixes.end();
}

std::string read_file(const std::filesystem::path &file)
{
    // A file that cannot be opened yields empty text, the same as an empty file. A caller that
    // must tell the two apart has to test the file itself, as run does for the map.
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The header of one line, when the line is an include: `# include "x/y.h"` or `#include <x/y.h>`.
std::optional<std::string> included_header(std::string_view line)
{
    // Works on the function's own view by reference, so each call moves the common reading
    // position forward.
    const auto skip_blanks = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
    };
    skip_blanks();
    if (!line.starts_with('#'))
        return std::nullopt;
    line.remove_prefix(1);
    skip_blanks();
    if (!line.starts_with("include"))
        return std::nullopt;
    // No blank is required after the word, since #include"x.h" is valid. A directive such as
    // #include_next drops out below, because its next character is neither a quote nor an angle
    // bracket.
    line.remove_prefix(std::string_view("include").size());
    skip_blanks();
    if (line.empty() || (line.front() != '"' && line.front() != '<'))
        return std::nullopt;
    const char closing = line.front() == '"' ? '"' : '>';
    // The search starts at 1 to step over the opening mark. For "a/b.h" in quotes the closing
    // quote is at 6, and substr(1, 5) gives a/b.h.
    const std::size_t end = line.find(closing, 1);
    if (end == std::string_view::npos)
        return std::nullopt;
    return std::string(line.substr(1, end - 1));
}

}  // namespace

// Lines are read as plain text without preprocessing, so includes in every branch of an #if count.
// Line numbers start at 1, to match what editors show.
std::vector<Include> read_includes(std::string_view text)
{
    std::vector<Include> includes;
    int line_number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        ++line_number;
        if (std::optional<std::string> header = included_header(line))
            includes.push_back({line_number, std::move(*header)});
        // A last line without a newline must consume the rest explicitly: npos + 1 wraps to 0,
        // which would remove nothing and loop forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return includes;
}

// Paths are stored relative to the root with forward slashes, the form in which the checks compare
// prefixes such as "src/".
std::vector<SourceFile> read_sources(const std::filesystem::path &root)
{
    std::vector<SourceFile> sources;
    const std::filesystem::path data = root / "tests" / "data";
    for (const char *top : {"include", "src", "tests", "bench", "fuzz"}) {
        // A tree need not have all of these folders. The iterator below would throw on a missing
        // one.
        if (!std::filesystem::is_directory(root / top))
            continue;
        for (auto entry = std::filesystem::recursive_directory_iterator(root / top);
             entry != std::filesystem::recursive_directory_iterator(); ++entry) {
            // Keeps the iterator from descending into tests/data at its next step. The paths
            // compare equal because both are built from the same root.
            if (entry->is_directory() && entry->path() == data)
                entry.disable_recursion_pending();
            else if (entry->is_regular_file() && is_source(entry->path()))
                sources.push_back({entry->path().lexically_relative(root).generic_string(),
                                   read_includes(read_file(entry->path()))});
        }
    }
    // Directory iteration has no specified order. Sorting makes the report repeatable and decides
    // which include folder_graph keeps as the example for an edge.
    std::sort(sources.begin(), sources.end(),
              [](const SourceFile &a, const SourceFile &b) { return a.path < b.path; });
    return sources;
}

// Layers of files and headers, folders of the include graph.
namespace {

// Returns at least one piece, even for empty text, so callers may read the first one unchecked.
// Empty pieces are kept: "a,,b" gives "a", "" and "b". The pieces are views into the text and must
// not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // At the last piece end is npos; the length is then larger than what remains, and substr
        // cuts it to the end of the text.
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return pieces;
        start = end + 1;
    }
}

// The layer a file of the tree belongs to: L for the files under src/L/, tests/L/, tests/support/L/ (the
// test support of layer L) and bench/L/; none for the others (the test support of no layer, the fuzz
// targets, the benchmarks' shared parts).
std::optional<std::string> layer_of_file(std::string_view path, const LayerOrder &order)
{
    std::vector<std::string_view> parts = split(path, '/');
    // Removing "support" turns tests/support/kernel/core_double.h into tests/kernel/core_double.h,
    // so one rule below serves both. More than three parts are required so that a file lying
    // directly in tests/support/ is left as it is.
    if (parts.size() > 3 && parts[0] == "tests" && parts[1] == "support")
        parts.erase(parts.begin() + 1);
    const bool in_layer_folder = parts[0] == "src" || parts[0] == "tests" || parts[0] == "bench";
    // Fewer than three parts means the file lies directly in the top folder, such as src/main.cpp,
    // and so in no layer's folder.
    if (!in_layer_folder || parts.size() < 3 || !order.contains(parts[1]))
        return std::nullopt;
    return std::string(parts[1]);
}

// The layer whose header an include names ("kernel" for "kernel/atoms/atom.h", and for the kernel's test
// support "support/kernel/core_double.h"); none for the exported interface ("vorl/..."), the system's
// and the libraries' headers, and headers named without a folder.
std::optional<std::string> layer_of_header(std::string_view header, const LayerOrder &order)
{
    constexpr std::string_view support = "support/";
    if (header.starts_with(support))
        header.remove_prefix(support.size());
    const std::size_t slash = header.find('/');
    if (slash == std::string_view::npos || !order.contains(header.substr(0, slash)))
        return std::nullopt;
    return std::string(header.substr(0, slash));
}

std::string folder_of(std::string_view path) { return std::filesystem::path(path).parent_path().generic_string(); }

std::string location(const SourceFile &file, const Include &include)
{
    return file.path + ":" + std::to_string(include.line);
}

}  // namespace

std::vector<Breach> check_higher_includes(const std::vector<SourceFile> &sources, const LayerOrder &order)
{
    std::vector<Breach> breaches;
    for (const SourceFile &file : sources) {
        // A file without a layer has no height to compare, so this rule lets it include headers of
        // any layer.
        const std::optional<std::string> layer = layer_of_file(file.path, order);
        if (!layer)
            continue;
        for (const Include &include : file.includes) {
            const std::optional<std::string> used = layer_of_header(include.header, order);
            if (used && order.above(*used, *layer))
                breaches.push_back({Rule::higher_layer_include, location(file, include), include.header,
                                    *used + " is above " + *layer, {}});
        }
    }
    return breaches;
}

std::vector<Breach> check_private_headers(const std::vector<SourceFile> &sources, const LayerOrder &order)
{
    std::vector<Breach> breaches;
    for (const SourceFile &file : sources) {
        const std::optional<std::string> layer = layer_of_file(file.path, order);
        for (const Include &include : file.includes) {
            const std::optional<std::string> owner = layer_of_header(include.header, order);
            // A file without a layer is held to this rule too: its empty optional differs from
            // every owner, so a file under fuzz/ may not include kernel/x_internal.h. A file under
            // tests/kernel/ may, as it counts as kernel.
            if (owner && owner != layer && include.header.ends_with("_internal.h"))
                breaches.push_back({Rule::private_header, location(file, include), include.header,
                                    "private to " + *owner, {}});
        }
    }
    return breaches;
}

namespace {

// The include graph between the folders under src/: for each folder, the folders its files include
// with the first include that does it.
using FolderGraph = std::map<std::string, std::map<std::string, std::string>>;

FolderGraph folder_graph(const std::vector<SourceFile> &sources, const LayerOrder &order)
{
    FolderGraph graph;
    for (const SourceFile &file : sources) {
        if (!file.path.starts_with("src/") || !layer_of_file(file.path, order))
            continue;
        // Dropping "src/" gives folders the form used in includes: src/kernel/atoms/atom.cpp and
        // the header kernel/atoms/atom.h both lead to kernel/atoms.
        const std::string folder = folder_of(std::string_view(file.path).substr(4));
        // Makes a node even for a folder whose files include nothing. The reference stays valid
        // while the loop adds further nodes, since inserting into a std::map moves no element.
        std::map<std::string, std::string> &edges = graph[folder];
        for (const Include &include : file.includes) {
            if (!layer_of_header(include.header, order))
                continue;
            const std::string included = folder_of(include.header);
            // Every included folder becomes a node as well, even if no source file was read from
            // it; otherwise graph.at in strongly_connected would throw.
            graph.try_emplace(included);
            // Includes within one folder make no edge, which lets check_folder_circles take a
            // component of one folder as free of circles. try_emplace keeps the first example, in
            // order of path and then line.
            if (included != folder)
                edges.try_emplace(included, location(file, include) + " includes " + include.header);
        }
    }
    return graph;
}

// Tarjan's algorithm: the strongly connected components of the graph, each folder in exactly one.
std::vector<std::vector<std::string>> strongly_connected(const FolderGraph &graph)
{
    // index is the order of discovery. lowest is the smallest index found so far from this folder
    // through the folders visited below it and their links to folders still on the stack.
    struct Visit {
        int index = 0;
        int lowest = 0;
        bool on_stack = false;
    };
    std::map<std::string, Visit> visits;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> components;
    int next_index = 0;

    // A std::function, because the lambda has to call itself by name. The recursion goes as deep
    // as the chain of includes it follows.
    const std::function<void(const std::string &)> visit = [&](const std::string &folder) {
        // A map's elements stay where they are while others are added.
        Visit &here = visits[folder];
        here = {next_index, next_index, true};
        ++next_index;
        stack.push_back(folder);
        for (const auto &[included, example] : graph.at(folder)) {
            if (!visits.contains(included)) {
                visit(included);
                // Whatever an included folder reaches, this one reaches too, so its lowest carries
                // upward once the visit has returned.
                here.lowest = std::min(here.lowest, visits[included].lowest);
            } else if (visits[included].on_stack) {
                // Only folders still on the stack count. One already taken off belongs to a
                // finished component, and using its index would spoil the test for a component's
                // root.
                here.lowest = std::min(here.lowest, visits[included].index);
            }
        }
        // A lower value means an earlier folder on the stack is in the same component, so this
        // folder stays there for that root to collect.
        if (here.lowest != here.index)
            return;
        // The root takes everything down to itself off the stack. With a -> b, b -> a and b -> c,
        // the indexes are 0, 1 and 2: c closes alone, b drops to lowest 0 and waits, and a then
        // collects b and a.
        std::vector<std::string> component;
        std::string member;
        do {
            member = stack.back();
            stack.pop_back();
            visits[member].on_stack = false;
            component.push_back(member);
        } while (member != folder);
        components.push_back(std::move(component));
    };
    // One start may not reach every folder, so each folder not yet visited starts a search of its
    // own.
    for (const auto &[folder, edges] : graph)
        if (!visits.contains(folder))
            visit(folder);
    return components;
}

std::string joined(const std::vector<std::string> &items, std::string_view separator)
{
    std::string text;
    for (const std::string &item : items)
        text += (text.empty() ? "" : std::string(separator)) + item;
    return text;
}

}  // namespace

std::vector<Breach> check_folder_circles(const std::vector<SourceFile> &sources, const LayerOrder &order)
{
    const FolderGraph graph = folder_graph(sources, order);
    std::vector<std::vector<std::string>> circles = strongly_connected(graph);
    // Self-includes are not in the graph, so a circle needs at least two folders.
    std::erase_if(circles, [](const std::vector<std::string> &folders) { return folders.size() < 2; });
    // The members must be sorted for the binary_search below. Sorting the circles as well keeps
    // the report's order independent of the search.
    for (std::vector<std::string> &folders : circles)
        std::sort(folders.begin(), folders.end());
    std::sort(circles.begin(), circles.end());

    std::vector<Breach> breaches;
    for (const std::vector<std::string> &folders : circles) {
        Breach breach{Rule::folder_circle, "src", joined(folders, ", "), {}, {}};
        // Lists each edge whose two ends lie in the circle, not just one round trip, so all the
        // includes that could be cut are in view. An edge leading out of the circle is left out.
        for (const std::string &folder : folders)
            for (const auto &[included, example] : graph.at(folder))
                if (std::binary_search(folders.begin(), folders.end(), included))
                    breach.details.push_back(folder + " -> " + included + ": " + example);
        breaches.push_back(std::move(breach));
    }
    return breaches;
}

namespace {

// The map's entry of the layer: from its line "- `src/<layer>/`" to the next line of the list's own
// level ("- ...") or the next heading; empty when the map has none.
std::string_view layer_entry(std::string_view map, const std::string &layer)
{
    // The slash and closing backtick belong to the match, so looking for kernel does not stop at
    // an entry for kernel2.
    const std::string opening = "- `src/" + layer + "/`";
    // The entry has to begin a line: either at the very start of the map or right after a newline.
    std::size_t start = map.starts_with(opening) ? 0 : map.find("\n" + opening);
    if (start == std::string_view::npos)
        return {};
    // The search matched the newline before the entry; stepping over it makes the view begin at
    // the dash.
    if (map[start] == '\n')
        ++start;
    std::size_t end = start;
    // Tests the beginning of each following line. Indented sub-items and blank lines do not end
    // the entry, so folders named in a nested list belong to it.
    while ((end = map.find('\n', end + 1)) != std::string_view::npos) {
        const std::string_view next = map.substr(end + 1);
        if (next.starts_with("- ") || next.starts_with("#"))
            break;
    }
    return map.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace

std::vector<Breach> check_unmapped_folders(const std::vector<SourceFile> &sources, const LayerOrder &order,
                                           std::string_view map)
{
    std::vector<Breach> breaches;
    for (const SourceFile &file : sources) {
        if (!file.path.starts_with("src/"))
            continue;
        const std::string_view inside = std::string_view(file.path).substr(4);
        const std::size_t first = inside.find('/');
        // Without a first slash, npos is passed on and the file is skipped below. The same happens
        // to a file directly in a layer's folder, such as src/kernel/core.cpp, which has no second
        // slash.
        const std::size_t second = first == std::string_view::npos ? first : inside.find('/', first + 1);
        if (second == std::string_view::npos)
            continue;
        const std::string layer(inside.substr(0, first));
        // For kernel/atoms/sub/x.cpp the slashes are at 6 and 12, and substr(7, 5) gives atoms.
        // Deeper folders are thus covered by the one directly under the layer.
        const std::string folder(inside.substr(first + 1, second - first - 1));
        if (!order.contains(layer))
            continue;
        // The short form counts only inside the layer's own entry, since two layers may have
        // folders of the same name; the full path counts anywhere. No closing backtick is asked
        // for, so `atoms/atom.h` also names the folder. An unnamed folder is reported once for
        // each of its files.
        const bool named = layer_entry(map, layer).find("`" + folder + "/") != std::string_view::npos ||
                           map.find("`src/" + layer + "/" + folder + "/") != std::string_view::npos;
        if (!named)
            breaches.push_back({Rule::unmapped_folder,
                                file.path,
                                layer + "/" + folder,
                                "docs/architecture.md does not name src/" + layer + "/" + folder + "/",
                                {}});
    }
    return breaches;
}

// The layers' symbols.
namespace {

// nm's letters of global definitions: upper case but U (undefined) and N (debugging), plus i (an
// indirect function) and u (a unique global). Lower case letters are local symbols, which resolve
// nothing outside their object, and w and v weak references that nothing defined.
bool is_global_definition(char type)
{
    // The cast is needed because std::isupper is undefined for negative values other than EOF, and
    // char may be signed.
    return type == 'i' || type == 'u' || (std::isupper(static_cast<unsigned char>(type)) && type != 'U' && type != 'N');
}

bool is_reference(char type) { return type == 'U' || type == 'w' || type == 'v'; }

std::string demangled(const std::string &symbol)
{
    // __cxa_demangle returns memory from malloc, hence the deleter std::free. When it fails, as
    // for a plain C name, the symbol is shown as it stands.
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : symbol;
}

// Runs the program with the arguments as given, never through a shell: what it wrote on standard
// output, or nothing when it cannot start or does not end with status 0.
std::optional<std::string> output_of(const std::string &program, const std::vector<std::string> &arguments)
{
    std::array<int, 2> pipe_ends{};
    // Close-on-exec keeps both pipe ends out of the started program. The copy that dup2 puts on
    // its standard output does not inherit that flag and stays open.
    if (::pipe2(pipe_ends.data(), O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    // The pointers refer to the caller's strings, which outlive the spawn. The casts only satisfy
    // the char * signature.
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The p variant searches PATH for a name without a slash, which is what lets the default "nm"
    // work. The error comes back as the return value, not in errno.
    const int spawned = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    // This process has just closed its own writing end. Were it still open, the read below would
    // never return 0, even after the program had ended.
    std::string output;
    if (spawned == 0) {
        std::array<char, 65536> buffer{};
        ssize_t count = 0;
        // The output is drained before waitpid: a program that fills the pipe blocks until someone
        // reads, so waiting first could hang both. A read interrupted by a signal is tried again.
        while ((count = ::read(pipe_ends[0], buffer.data(), buffer.size())) != 0) {
            if (count > 0)
                output.append(buffer.data(), static_cast<std::size_t>(count));
            else if (errno != EINTR)
                break;
        }
    }
    ::close(pipe_ends[0]);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    // Also reaps the child, so that it does not remain as a zombie.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return std::nullopt;
    // Output from a program that failed or was killed is dropped whole, so a partial symbol list
    // is not taken for a full one.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}

}  // namespace

LibrarySymbols read_nm_output(std::string layer, std::string library, std::string_view nm_output)
{
    // object stays empty until a member line appears, as with a plain object file;
    // check_library_symbols then names the library alone.
    LibrarySymbols symbols{std::move(layer), std::move(library), {}, {}};
    std::string object;
    for (std::string_view line : split(nm_output, '\n')) {
        // An archive member starts its symbols with "<archive>[<member>]:".
        if (line.ends_with("]:")) {
            const std::size_t open = line.rfind('[');
            // For "libkernel.a[atom.o]:" the bracket is at 11 and the size is 20, so the length is
            // 20 - 11 - 3 = 6, which gives atom.o. The 3 stands for the bracket, the closing
            // bracket and the colon.
            object = std::string(line.substr(open + 1, line.size() - open - 3));
            continue;
        }
        // "<name> <type> [<value> <size>]"
        const std::size_t space = line.find(' ');
        // Skips lines without a type letter, among them the empty piece that split returns after
        // the final newline.
        if (space == std::string_view::npos || space + 1 >= line.size())
            continue;
        const std::string name(line.substr(0, space));
        const char type = line[space + 1];
        if (is_reference(type))
            symbols.undefined.push_back({object, name});
        else if (is_global_definition(type))
            symbols.defined.insert(name);
    }
    return symbols;
}

std::optional<LibrarySymbols> read_library(const std::string &nm, std::string layer, std::string library)
{
    // -P asks nm for the portable format that read_nm_output parses, and -g limits the list to
    // external symbols.
    const std::optional<std::string> output = output_of(nm, {"-P", "-g", library});
    if (!output)
        return std::nullopt;
    return read_nm_output(std::move(layer), std::move(library), *output);
}

std::vector<Breach> check_library_symbols(const std::vector<LibrarySymbols> &libraries, const LayerOrder &order)
{
    std::vector<const LibrarySymbols *> bottom_up;
    for (const LibrarySymbols &library : libraries)
        bottom_up.push_back(&library);
    // Libraries of one layer compare as equal and keep the order of the command line. The
    // comparison is a valid ordering only if every layer is known, which mismatch has made sure
    // of.
    std::stable_sort(bottom_up.begin(), bottom_up.end(), [&order](const LibrarySymbols *a, const LibrarySymbols *b) {
        return order.above(b->layer, a->layer);
    });

    std::vector<Breach> breaches;
    for (const LibrarySymbols *user : bottom_up) {
        for (const LibrarySymbols::Reference &reference : user->undefined) {
            // The lowest library that defines the symbol is taken. An inline function may be
            // defined in several libraries; if base and app both have it, a reference from kernel
            // is met by base and is no breach.
            const LibrarySymbols *definer = nullptr;
            for (const LibrarySymbols *library : bottom_up) {
                if (library->defined.contains(reference.symbol)) {
                    definer = library;
                    break;
                }
            }
            // No definer means that none of the given libraries has the symbol, as with functions
            // of the system's libraries.
            if (!definer || !order.above(definer->layer, user->layer))
                continue;
            const std::string where =
                reference.object.empty() ? user->library : user->library + "(" + reference.object + ")";
            breaches.push_back({Rule::higher_layer_symbol, where, demangled(reference.symbol),
                                "defined by " + definer->layer + ", above " + user->layer, {}});
        }
    }
    return breaches;
}

// The command line.
namespace {

struct Arguments {
    std::filesystem::path root;
    std::vector<std::string> layers;
    std::vector<std::pair<std::string, std::string>> libraries;  // layer, path
    std::string nm = "nm";
    // Stays empty without --map, and run then leaves out the check for unmapped folders.
    std::filesystem::path map;
};

// The arguments read, or the reason they cannot be.
std::variant<Arguments, std::string> read_arguments(const std::vector<std::string> &arguments)
{
    Arguments read;
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string &option = arguments[i];
        // Options and values come in pairs, so an odd count leaves the last option without a
        // value.
        if (i + 1 >= arguments.size())
            return option + " needs a value";
        const std::string &value = arguments[i + 1];
        if (option == "--root") {
            read.root = value;
        } else if (option == "--layers") {
            // A repeated --layers adds to the list, whereas --root, --nm and --map replace the
            // earlier value. Empty names are kept here for mismatch to reject.
            for (std::string_view layer : split(value, ','))
                read.layers.emplace_back(layer);
        } else if (option == "--library") {
            // Splits at the first equals sign, so the path may contain others.
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos)
                return "--library takes <layer>=<path>, not " + value;
            read.libraries.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        } else if (option == "--nm") {
            read.nm = value;
        } else if (option == "--map") {
            read.map = value;
        } else {
            return "unknown option " + option;
        }
    }
    if (read.root.empty() || read.layers.empty())
        return std::string("usage: vorl_layercheck --root <tree> --layers <bottom,...,top> "
                           "[--library <layer>=<path.a>]... [--nm <program>] [--map <file>]");
    return read;
}

// Why the layers and libraries given cannot be checked against the tree, if they cannot: a folder under
// src/ that is no layer would escape every rule.
std::optional<std::string> mismatch(const Arguments &arguments, const LayerOrder &order)
{
    // position finds only the first of two equal names, so a duplicate would leave a layer's
    // height in doubt.
    for (const std::string &layer : arguments.layers)
        if (layer.empty() || std::count(arguments.layers.begin(), arguments.layers.end(), layer) > 1)
            return "--layers names a layer twice or an empty one: " + joined(arguments.layers, ",");
    // LayerOrder::above is false for an unknown layer, so a mistyped name would otherwise hide
    // that library's breaches.
    for (const auto &[layer, path] : arguments.libraries)
        if (!order.contains(layer))
            return "--library names " + layer + ", which is no layer";
    const std::filesystem::path src = arguments.root / "src";
    // Tested before the loop, because directory_iterator throws on a folder that does not exist.
    if (!std::filesystem::is_directory(src))
        return "no folder " + src.string();
    for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(src))
        if (entry.is_directory() && !order.contains(entry.path().filename().string()))
            return "src/" + entry.path().filename().string() + " is no layer of --layers";
    return std::nullopt;
}

}  // namespace

int run(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &errors)
{
    const std::variant<Arguments, std::string> read = read_arguments(arguments);
    if (const std::string *problem = std::get_if<std::string>(&read)) {
        errors << "vorl_layercheck: " << *problem << '\n';
        return 2;
    }
    const Arguments &given = std::get<Arguments>(read);
    const LayerOrder order(given.layers);
    if (const std::optional<std::string> problem = mismatch(given, order)) {
        errors << "vorl_layercheck: " << *problem << '\n';
        return 2;
    }

    // Nothing is written to out until every input has been read, so a status of 2 comes with a
    // message on errors and no partial report.
    std::vector<LibrarySymbols> libraries;
    for (const auto &[layer, path] : given.libraries) {
        std::optional<LibrarySymbols> symbols = read_library(given.nm, layer, path);
        if (!symbols) {
            errors << "vorl_layercheck: " << given.nm << " cannot read " << path << '\n';
            return 2;
        }
        libraries.push_back(std::move(*symbols));
    }

    std::string map;
    if (!given.map.empty()) {
        // Opened here only to tell an unreadable map from an empty one. An empty map is accepted,
        // and the check then finds no folder named in it.
        std::ifstream stream(given.map, std::ios::binary);
        if (!stream) {
            errors << "vorl_layercheck: cannot read the map " << given.map.string() << '\n';
            return 2;
        }
        map = read_file(given.map);
    }

    const std::vector<SourceFile> sources = read_sources(given.root);
    // The order here is the order of the report. Each vector holds breaches of a single rule,
    // which lets the summary take the rule's name from the first element.
    const std::array<std::vector<Breach>, 5> found{
        check_higher_includes(sources, order),
        check_private_headers(sources, order),
        check_library_symbols(libraries, order),
        check_folder_circles(sources, order),
        given.map.empty() ? std::vector<Breach>{} : check_unmapped_folders(sources, order, map),
    };
    std::size_t total = 0;
    // Collects the rules that were broken: two breaches of one and one of another end the report
    // with "3 breaches of the layer rules: 2 higher-layer include, 1 folder circle". Without
    // breaches it stays empty.
    std::string counts;
    for (const std::vector<Breach> &breaches : found) {
        for (const Breach &breach : breaches)
            out << format_breach(breach);
        total += breaches.size();
        if (!breaches.empty())
            counts += (counts.empty() ? ": " : ", ") + std::to_string(breaches.size()) + " " +
                      std::string(rule_name(breaches.front().rule));
    }
    out << "vorl_layercheck: " << total << (total == 1 ? " breach" : " breaches") << " of the layer rules" << counts
        << '\n';
    return total == 0 ? 0 : 1;
}

}  // namespace vorl::layercheck

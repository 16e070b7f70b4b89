// Text preferences read as data: only messages to "vorl" with an accepted selector reach the reader,
// and nothing in the file is ever evaluated; read as preferences, only the messages to "vorl" in the
// settings folder are sent. Written, a file is replaced only when its text changes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../filetypes/filetypes_fixture.h"
#include "files/textprefs/textpreferences.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/path.h"
#include "vorl/atom.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

class TextPreferencesData : public FileTypes {
protected:
    // The messages handed over, one line each: the selector and the symbols after it.
    std::vector<std::string> read(const std::string &text, long *result = nullptr)
    {
        make_file("prefs.txt", text);
        std::vector<std::string> lines;
        const long answer = textpreferences_readdata("prefs.txt", folder_id(), {"setdialogpath", "recentfile"},
                                                     [&](symbol *selector, long argc, atom *argv) {
                                                         std::string line = selector->name;
                                                         for (long i = 0; i < argc; ++i)
                                                             if (argv[i].type == AT_SYMBOL)
                                                                 line += std::string(" ") + atom_getsym(argv + i)->name;
                                                         lines.push_back(line);
                                                     });
        if (result)
            *result = answer;
        return lines;
    }
};

TEST_F(TextPreferencesData, OnlyAcceptedMessagesToTheGlobalObjectReachTheReader)
{
    struct Case {
        const char *text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"vorl setdialogpath abcd /tmp;", {"setdialogpath abcd /tmp"}},
        {"vorl recentfile TEXT /a/b.txt; vorl setdialogpath mopn /c;", {"recentfile TEXT /a/b.txt", "setdialogpath mopn /c"}},
        {"vorl quit;", {}},
        {"other setdialogpath abcd /tmp;", {}},
        {"#P setdialogpath abcd /tmp;", {}},
        {"setdialogpath abcd /tmp;", {}},
        {"vorl 5 setdialogpath;", {}},
        {"vorl setdialogpath a /x, quit; vorl recentfile T /y;", {"setdialogpath a /x", "recentfile T /y"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(read(c.text), c.lines) << c.text;
}

TEST_F(TextPreferencesData, NothingInTheFileIsEvaluated)
{
    // Evaluated, a message to a name nothing is bound to would be reported as sent to no object.
    gensym("textprefs_probe")->thing = nullptr;
    read("vorl setdialogpath abcd /tmp; textprefs_probe bang; vorl quit;");
    EXPECT_TRUE(core_double().lines().empty());
}

TEST_F(TextPreferencesData, AMissingFileAnswersMinusOneAndReadsNothing)
{
    std::vector<std::string> lines;
    const long result = textpreferences_readdata("absent.txt", folder_id(), {"setdialogpath"},
                                                 [&](symbol *s, long, atom *) { lines.push_back(s->name); });
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(lines.empty());
}

class TextPreferencesWrite : public FileTypes {
protected:
    // Writes the messages "vorl setdialogpath <key> <folder>" into prefs.txt through the preferences'
    // own writer.
    long write(const std::vector<std::pair<const char *, const char *>> &entries)
    {
        binbuf *b = binbuf_new();
        for (const auto &[key, folder] : entries)
            textpreferences_add(b, "sss", gensym("setdialogpath"), gensym(key), gensym(folder));
        return textpreferences_close(b, "prefs.txt", folder_id());
    }
    std::filesystem::path file() const { return folder_ / "prefs.txt"; }
    // The file's inode: a replacement puts a new one in the old one's place.
    ino_t inode() const
    {
        struct stat info {};
        return ::stat(file().c_str(), &info) == 0 ? info.st_ino : 0;
    }
    std::string bytes() const
    {
        std::ifstream in(file(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The same text again leaves the file (its inode) alone; any other text, a file holding the text with
// other line breaks, or a shorter or longer file, is replaced by the text.
TEST_F(TextPreferencesWrite, OnlyAChangedTextReplacesTheFile)
{
    ASSERT_EQ(write({{"abcd", "/tmp"}}), 0);
    const std::string written = bytes();
    ASSERT_NE(written.find("setdialogpath abcd /tmp"), std::string::npos) << written;
    ASSERT_EQ(written.find('\r'), std::string::npos) << "native line breaks";
    const ino_t first = inode();
    ASSERT_EQ(write({{"abcd", "/tmp"}}), 0);
    EXPECT_EQ(inode(), first) << "the same text is not written again";
    EXPECT_EQ(bytes(), written);

    struct Case {
        const char *name;
        std::string held;
    };
    std::string crlf;
    for (char c : written)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const Case cases[] = {
        {"other line breaks", crlf},
        {"one byte shorter", written.substr(0, written.size() - 1)},
        {"one byte longer", written + " "},
        {"empty", ""},
    };
    for (const Case &c : cases) {
        make_file("prefs.txt", c.held);
        const ino_t before = inode();
        ASSERT_EQ(write({{"abcd", "/tmp"}}), 0) << c.name;
        EXPECT_NE(inode(), before) << c.name;
        EXPECT_EQ(bytes(), written) << c.name;
    }
    ASSERT_EQ(write({{"abcd", "/tmp"}, {"mopn", "/var"}}), 0);
    EXPECT_NE(bytes().find("setdialogpath mopn /var"), std::string::npos) << "a changed text is written";
}

// An empty buffer and no file yet: the file is made, and holds nothing.
TEST_F(TextPreferencesWrite, AnEmptyTextMakesTheMissingFile)
{
    ASSERT_FALSE(std::filesystem::exists(file()));
    ASSERT_EQ(write({}), 0);
    ASSERT_TRUE(std::filesystem::exists(file()));
    const ino_t first = inode();
    ASSERT_EQ(write({}), 0);
    EXPECT_EQ(inode(), first);
}

}  // namespace
}  // namespace vorl::test

namespace vorl::test {
namespace {

// The messages the global object gets while a file is read, one line each, from a probe bound to "vorl".
struct ReadProbe {
    object ob;
};
std::vector<std::string> g_received;
short g_moved_to = 0;

void probe_anything(ReadProbe *, symbol *s, long ac, atom *av)
{
    std::string line = s->name;
    for (long i = 0; i < ac; ++i)
        line += " " + std::to_string(atom_getlong(av + i));
    g_received.push_back(line);
    if (s == gensym("movedefault"))
        path_setdefault(g_moved_to, 1);
}

class TextPreferencesRead : public FileTypes {
protected:
    void SetUp() override
    {
        FileTypes::SetUp();
        if (const char *config = std::getenv("XDG_CONFIG_HOME"))
            config_ = config;
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        static vorlclass *const c = [] {
            vorlclass *made = class_new("textprefs_readprobe", nullptr, nullptr, sizeof(ReadProbe), nullptr, 0);
            class_addmethod(made, vorl::as_method(probe_anything), "anything", AT_VARARGS, 0);
            class_register(gensym("nobox"), made);
            return made;
        }();
        probe_ = static_cast<object *>(object_alloc(c));
        saved_ = gensym("vorl")->thing;
        gensym("vorl")->thing = probe_;
        g_received.clear();
    }
    void TearDown() override
    {
        gensym("vorl")->thing = saved_;
        object_free(probe_);
        if (config_.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
        FileTypes::TearDown();
    }
    void write_settings(const std::string &name, const std::string &text) const
    {
        scratch_.write("Vorl/" + name, text);
    }
    object *probe_ = nullptr;
    void *saved_ = nullptr;
    std::string config_;
};

// Only messages to "vorl" are sent, from the settings folder only; a missing file answers -1.
TEST_F(TextPreferencesRead, OnlyMessagesToTheGlobalObjectInTheSettingsFolderAreSent)
{
    write_settings("colours.txt", "vorl boxcolor 1 2 3 4 5 0; other bang; textprefs_unbound bang; vorl mark 7, quit;");
    EXPECT_EQ(textpreferences_read("colours.txt", 0, 0), 0);
    EXPECT_EQ(g_received, (std::vector<std::string>{"boxcolor 1 2 3 4 5 0", "mark 7"}));
    g_received.clear();
    EXPECT_EQ(textpreferences_read("colours.txt", folder_id(), 0), 0) << "another folder is not read";
    EXPECT_TRUE(g_received.empty());
    EXPECT_EQ(textpreferences_read("absent.txt", 0, 0), -1);
}

// A file whose messages move the default path leaves the default path list holding only the folder
// that was first before it was read.
TEST_F(TextPreferencesRead, AMovedDefaultPathIsPutBack)
{
    short first = 0;
    char name[VORL_PATH_CHARS];
    ASSERT_EQ(path_frompathname(make_folder("first").c_str(), &first, name), 0);
    ASSERT_EQ(path_frompathname(make_folder("second").c_str(), &g_moved_to, name), 0);
    path_setdefault(first, 0);
    ASSERT_EQ(path_getdefault(), first);
    write_settings("moving.txt", "vorl movedefault;");
    EXPECT_EQ(textpreferences_read("moving.txt", 0, 0), 0);
    EXPECT_EQ(g_received, std::vector<std::string>{"movedefault"});
    EXPECT_EQ(path_getdefault(), first);
    path_setdefault(0, 0);
}

// Each writer's line: the receiver (or none), the atoms of the format's letters, and the message end.
TEST_F(TextPreferencesWrite, EachWriterAddsItsLine)
{
    binbuf *b = textpreferences_open();
    textpreferences_add(b, "slfx", gensym("boxcolor"), 3, 0.5);
    textpreferences_addoption(b, "sl", gensym("autofixwidth"), 1);
    textpreferences_addraw(b, "ss", gensym("max"), gensym("go"));
    textpreferences_addrect(b, "tapwindow_rect", 10, 20, 300, 400);
    ASSERT_EQ(textpreferences_close(b, "prefs.txt", folder_id()), 0);
    const std::string written = bytes();
    for (const char *line : {"vorl boxcolor 3 0.5;", "vorl setoption autofixwidth 1;", "max go;",
                             "vorl tapwindow_rect 10 20 300 400;"})
        EXPECT_NE(written.find(line), std::string::npos) << line << " in " << written;
}

TEST_F(TextPreferencesWrite, AFileThatCannotBeMadeAnswersTheErrorAndWritesNothing)
{
    std::filesystem::create_directories(file() / "inside");
    binbuf *b = textpreferences_open();
    textpreferences_add(b, "s", gensym("mark"));
    EXPECT_NE(textpreferences_close(b, "prefs.txt", folder_id()), 0);
    EXPECT_TRUE(std::filesystem::is_directory(file()));
}

}  // namespace
}  // namespace vorl::test

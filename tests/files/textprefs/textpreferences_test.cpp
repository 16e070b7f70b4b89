// Text preferences read as data: only messages to "vorl" with an accepted selector reach the reader,
// and nothing in the file is ever evaluated. Written, a file is replaced only when its text changes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../filetypes/filetypes_fixture.h"
#include "files/textprefs/textpreferences.h"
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

// oldfiles_write_test.cpp: writing message buffers as older patcher files in both forms, and the
// existing file kept whole when a write fails.
#include "files/oldfiles/oldfiles.h"
#include "kernel/buffers/compiled_codec.h"
#include "oldfiles_support.h"
#include "vorl/post.h"

namespace vorl::test {
namespace {

using OldfilesWrite = OldfilesTest;

// Numbers take the smallest record that holds them: 7 fits into the byte 0x57, 300 and -1 take two
// bytes after 0x12, and 70000, which is 0x11170, takes four after 0x14. 0.5 is stored as a
// four-byte float, low byte first. The second n is the bare index 0x70, without its text.
TEST_F(OldfilesWrite, CompiledFileHasTheShortestFormsAndReadsBack)
{
    binbuf *x = from_text("n 300 -1 70000 7 0.5 n $1;");
    const std::string file = path_of("out.vrlb");
    EXPECT_EQ(binbuf_write(x, file.c_str(), 0, 1), 0);
    EXPECT_EQ(bytes_of(file), std::string("\x02\0\0\0\x70n\0\x12\x2C\x01\x12\xFF\xFF\x14\x70\x11\x01\x00\x57"
                                          "\x24\0\0\0\x3F\x70\xC1\xA0",
                                          27));
    binbuf *y = empty();
    EXPECT_EQ(binbuf_read(y, file.c_str(), 0, 1), 0);
    EXPECT_EQ(described(y), described(x));
    // The finished file stands alone in its folder, with no temporary file beside it.
    EXPECT_EQ(folder_names(), (std::vector<std::string>{"out.vrlb"}));
}

TEST_F(OldfilesWrite, ObjectAtomsAreReportedAndLeftOut)
{
    atom atoms[4];
    atom_setsym(&atoms[0], gensym("n"));
    // The pointer's target does not matter, since an object has no form in a file. The write drops
    // this atom, posts one line and still answers 0, and the atoms around it are written as usual.
    atom_setobj(&atoms[1], atoms);
    atom_setlong(&atoms[2], 1);
    atoms[3].type = AT_SEMICOLON;
    binbuf *x = empty();
    ASSERT_EQ(binbuf_insq(x, 4, atoms, 0, 0), 0);
    const std::string file = path_of("out.vrlb");
    EXPECT_EQ(binbuf_write(x, file.c_str(), 0, 1), 0);
    EXPECT_EQ(bytes_of(file), std::string("\x02\0\0\0\x70n\0\x51\xA0", 9));
    EXPECT_EQ(posted_texts(), std::vector<std::string>{"bf_putatom"});
}

// A write opened step by step: the records reach the file only when the write ends whole.
TEST_F(OldfilesWrite, StepsOpenAndEndAWrite)
{
    const std::string file = write_bytes("out.vrlb", "keep");
    const atom seven = long_atom(7);
    ASSERT_EQ(bf_opentowrite(file.c_str(), 0, 1), 0);
    bf_putatom(&seven);
    // bs_quit hands back the error it is given. With an error the records are thrown away, the old
    // file stays as it was, and a new write can be opened afterwards.
    EXPECT_EQ(bs_quit(VORL_ERR_TIMEOUT), VORL_ERR_TIMEOUT);
    EXPECT_EQ(bytes_of(file), "keep");
    EXPECT_EQ(folder_names(), (std::vector<std::string>{"out.vrlb"}));

    ASSERT_EQ(bf_opentowrite(file.c_str(), 0, 1), 0);
    bf_putatom(&seven);
    EXPECT_EQ(bs_quit(0), 0);
    EXPECT_EQ(bytes_of(file), std::string("\x02\0\0\0\x57", 5));
    EXPECT_EQ(folder_names(), (std::vector<std::string>{"out.vrlb"}));

    // Ended, the write takes no more records.
    bf_putatom(&seven);
    EXPECT_EQ(posted_texts(), std::vector<std::string>{"no text yet"});
}

// Asking for the text form is a caller's mistake, so it is posted as a bug, and no file is
// created.
TEST_F(OldfilesWrite, TheTextFormIsNotOpenedStepByStep)
{
    EXPECT_EQ(bf_opentowrite(path_of("out.txt").c_str(), 0, 0), 1);
    const auto lines = core_double().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "bf_opentowrite");
    EXPECT_EQ(lines[0].kind, POST_KIND_BUG);
    EXPECT_TRUE(folder_names().empty());
}

TEST_F(OldfilesWrite, TextFileHasNativeLineBreaksAndReadsBack)
{
    binbuf *x = from_text("foo 1.5, bar; \"a b\" 2");
    // The old text is longer than the new one, so any part of it left standing would show at the
    // end. The line break follows the semicolon, and the quotes keep "a b" one symbol when it is
    // read back.
    const std::string file = write_bytes("out.txt", "an older and longer text than the new one");
    EXPECT_EQ(binbuf_write(x, file.c_str(), 0, 0), 0);
    EXPECT_EQ(bytes_of(file), "foo 1.5, bar;\n\"a b\" 2");
    binbuf *y = empty();
    EXPECT_EQ(binbuf_read(y, file.c_str(), 0, 0), 0);
    EXPECT_EQ(described(y), described(x));
}

TEST_F(OldfilesWrite, FailedCreationLeavesTheFileWhole)
{
    // No temporary name can be longer than the longest name a folder holds.
    const std::string file = write_bytes(std::string(255, 'k'), "keep");
    // Both forms must fail before they touch the existing file.
    for (const long compiled : {0L, 1L}) {
        core_double().clear();
        EXPECT_EQ(binbuf_write(from_text("new"), file.c_str(), 0, compiled), 1);
        EXPECT_EQ(posted_texts(), (std::vector<std::string>{file + ": error -36 creating file"}));
        EXPECT_EQ(bytes_of(file), "keep");
    }
}

TEST_F(OldfilesWrite, FailedReplacementLeavesNoTemporaryFile)
{
    // A folder that is not empty cannot be replaced by a file, so here the write fails at its last
    // step. The temporary file must then be removed and the folder's contents left alone.
    const std::string target = path_of("folder");
    std::filesystem::create_directory(target);
    std::ofstream(target + "/inside") << "kept";
    EXPECT_EQ(binbuf_write(from_text("new"), target.c_str(), 0, 1), 1);
    EXPECT_TRUE(was_posted(target + ": error -21 writing file"));
    EXPECT_EQ(folder_names(), (std::vector<std::string>{"folder"}));
    EXPECT_EQ(bytes_of(target + "/inside"), "kept");
}

}  // namespace
}  // namespace vorl::test

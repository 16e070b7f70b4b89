// obfile_test.cpp: the file object: numbers in either byte order, bytes and characters, strings,
// lines with each line break, whole texts, its attributes, and where it finds, opens and creates files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "files/path/path_support.h"
#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "support/kernel/core_double.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obfile.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Interns the text, so that a number given as text, such as sym("5"), reaches the object as a
// symbol atom and has to be converted there.
atom sym(const char *text)
{
    atom a{};
    atom_setsym(&a, gensym(text));
    return a;
}

atom num(long value)
{
    atom a{};
    atom_setlong(&a, value);
    return a;
}

atom real(double value)
{
    atom a{};
    atom_setfloat(&a, value);
    return a;
}

// Fixture for tests that drive the object only through messages and attributes, as a patch would.
// Objects come from make() or open_on(), which record them in made_; the fixture owns them from
// then on, so a test must not free one itself.
class FileObject : public PathTest {
protected:
    void SetUp() override
    {
        // The base runs first here and last in TearDown, so the file objects live wholly inside
        // its set-up. The class must be registered by obfile_init before make() asks for it by
        // name.
        PathTest::SetUp();
        obex_init();
        qnew_init();
        obfile_init();
    }
    void TearDown() override
    {
        for (object *x : made_)
            object_free(x);
        PathTest::TearDown();
    }
    object *make(std::vector<atom> args)
    {
        // The atoms are the object's own arguments in order: file name, access, then file types.
        // With no atoms the count is 0 and the data pointer may be null.
        object *x = object_new_typed(_common_symbols->s_nobox, gensym("obfile"), static_cast<long>(args.size()),
                                     args.data());
        // A failed creation is not recorded, so TearDown frees real objects only; the null still
        // goes back to the test.
        if (x)
            made_.push_back(x);
        return x;
    }
    // A file object on a file of the test's folder: made first with the bytes when given.
    object *open_on(const std::string &relative, const char *access, const std::string *bytes = nullptr)
    {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the object opens it. Without bytes only the parent folder is made, and
        // creating the file is left to the object.
        if (bytes)
            std::ofstream(native(relative), std::ios::binary) << *bytes;
        else
            make_folder(std::filesystem::path(relative).parent_path().string());
        return make({sym(native(relative).c_str()), sym(access)});
    }
    // Sends a message by name and gives back the result atom alone. The method's return code is
    // dropped, so a test that needs it calls object_method_typed itself, as the readtext check on
    // a closed object does.
    static atom send(object *x, const char *message, std::vector<atom> args = {})
    {
        atom rv{};
        object_method_typed(x, gensym(message), static_cast<long>(args.size()), args.data(), &rv);
        return rv;
    }
    // The atoms of an answered array ("none" when nothing was answered).
    static std::vector<atom> values(const atom &rv)
    {
        // A result that is no object gives an empty list, so through this helper a read that
        // answers nothing looks the same as an empty array.
        if (rv.type != AT_OBJECT)
            return {};
        auto *array = reinterpret_cast<_atomarray *>(rv.value.obj);
        long count = 0;
        atom *atoms = nullptr;
        atomarray_getatoms(array, &count, &atoms);
        // The atoms have to be copied before the array is freed, because the pointer leads into
        // the array's storage. Freeing it here means that a result can be unpacked only once,
        // which holds for longs() too.
        std::vector<atom> out(atoms, atoms + count);
        object_free(array);
        return out;
    }
    static std::vector<long> longs(const atom &rv)
    {
        std::vector<long> out;
        for (const atom &a : values(rv))
            out.push_back(atom_getlong(&a));
        return out;
    }
    // Reads the file in binary, so line breaks arrive as stored. A file that cannot be opened
    // reads as an empty string. Tests close the object first, so that what it wrote has reached
    // the disk.
    std::string bytes_of(const std::string &relative) const
    {
        std::ifstream in(native(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static long long_of(const atom &a) { return atom_getlong(&a); }
    static symbol *sym_of(const atom &a) { return a.type == AT_SYMBOL ? a.value.sym : gensym("<none>"); }
    static long position(object *x) { return object_attr_getlong(x, gensym("position")); }

    std::vector<object *> made_;
};

TEST_F(FileObject, WritesNumbersInTheByteOrderAskedFor)
{
    struct Case {
        const char *order;
        const char *message;
        std::vector<atom> args;
        // Built with an explicit length where zero bytes occur, since a plain literal would end at
        // the first of them.
        std::string bytes;
        // Counts items and not bytes: two numbers through writeint32 fill 8 bytes and answer 2.
        // For writestring the items are the characters, so "hello" answers 5.
        long answer;
    };
    // 258 is 0x0102, so big gives 01 02 and little 02 01; the native row expects 02 01, which
    // holds on a little-endian machine. Fractions are cut toward zero: -1.9 becomes -1, stored as
    // FF FF, where rounding would give -2. A byte keeps the low 8 bits, so 0x1FF is stored as FF.
    // writechars takes one character per atom: "abc" gives a, and the number 7 gives a zero byte.
    const Case cases[] = {
        {"big", "writeint16", {num(258)}, std::string("\x01\x02", 2), 1},
        {"little", "writeint16", {num(258)}, std::string("\x02\x01", 2), 1},
        {"native", "writeint16", {num(258)}, std::string("\x02\x01", 2), 1},
        {"big", "writeint32", {num(0x01020304), sym("5")}, std::string("\x01\x02\x03\x04\0\0\0\x05", 8), 2},
        {"little", "writeint16", {real(-1.9)}, std::string("\xFF\xFF", 2), 1},
        {"big", "writefloat32", {real(1.0)}, std::string("\x3F\x80\0\0", 4), 1},
        {"big", "writefloat64", {sym("2.5")}, std::string("\x40\x04\0\0\0\0\0\0", 8), 1},
        {"little", "writebytes", {num(0x1FF), num(-1), num(65)}, std::string("\xFF\xFF\x41", 3), 3},
        {"little", "writechars", {sym("abc"), num(7), sym("z")}, std::string("a\0z", 3), 3},
        {"little", "writestring", {sym("hello")}, "hello", 5},
    };
    int n = 0;
    for (const Case &c : cases) {
        const std::string file = "out/" + std::to_string(n++) + ".bin";
        object *x = open_on(file, "write");
        ASSERT_EQ(object_attr_getlong(x, gensym("isopen")), 1) << c.message;
        // The byte order is set after the file is open and before the first write, so it has to
        // take effect on an open object.
        object_attr_setsym(x, gensym("byteorder"), gensym(c.order));
        EXPECT_EQ(long_of(send(x, c.message, c.args)), c.answer) << c.message << " " << c.order;
        send(x, "close");
        EXPECT_EQ(bytes_of(file), c.bytes) << c.message << " " << c.order;
    }
}

TEST_F(FileObject, ReadsWholeValuesAndDropsAnIncompleteLastOne)
{
    const std::string five("\xFF\xFF\x01\x02\x03", 5);
    struct Case {
        const char *order;
        const char *message;
        long count;
        std::vector<long> values;
        // An incomplete last value is left out of the answer but its bytes are still consumed:
        // three 16-bit reads over five bytes give two values, and the position ends at 5, not 4.
        long position_after;
    };
    // The 16-bit reads are signed, so FF FF is -1, while readbytes gives the same bytes as 255
    // each. Little-endian FF FF 01 02 makes 0x0201FFFF. Asking for more than is there gives what
    // is there, and a count of 0 leaves the position at 0.
    const Case cases[] = {
        {"little", "readint16", 3, {-1, 0x0201}, 5},
        {"big", "readint16", 3, {-1, 0x0102}, 5},
        {"little", "readint32", 2, {0x0201FFFF}, 5},
        {"little", "readbytes", 2, {255, 255}, 2},
        {"little", "readbytes", 9, {255, 255, 1, 2, 3}, 5},
        {"little", "readbytes", 0, {}, 0},
        {"big", "readint32", 0, {}, 0},
    };
    for (const Case &c : cases) {
        // Each row gets a new object on a rewritten file, so its read starts at position 0.
        object *x = open_on("in.bin", "read", &five);
        object_attr_setsym(x, gensym("byteorder"), gensym(c.order));
        EXPECT_EQ(longs(send(x, c.message, {num(c.count)})), c.values) << c.message << " " << c.count;
        EXPECT_EQ(position(x), c.position_after) << c.message << " " << c.count;
    }
}

TEST_F(FileObject, FloatsAndCharactersComeBackAsTheirAtoms)
{
    // 3F C0 00 00 is 1.5 as a big-endian 32-bit float. The explicit length of 3 keeps the zero
    // byte after "hi", which the character read needs.
    const std::string bytes = std::string("\x3F\xC0\0\0", 4) + std::string("hi\0", 3);
    object *x = open_on("in.bin", "read", &bytes);
    object_attr_setsym(x, gensym("byteorder"), gensym("big"));
    const std::vector<atom> floats = values(send(x, "readfloat32", {num(1)}));
    ASSERT_EQ(floats.size(), 1u);
    EXPECT_EQ(floats[0].type, AT_FLOAT);
    EXPECT_DOUBLE_EQ(atom_getfloat(&floats[0]), 1.5);
    // Five characters are asked for after the four float bytes, but three are left, so three come
    // back. The zero byte becomes the empty symbol and does not end the read.
    const std::vector<atom> chars = values(send(x, "readchars", {num(5)}));
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_STREQ(atom_getsym(&chars[0])->name, "h");
    EXPECT_STREQ(atom_getsym(&chars[1])->name, "i");
    EXPECT_EQ(atom_getsym(&chars[2]), _common_symbols->s_empty);
}

TEST_F(FileObject, ReadsLinesEndedByEachLineBreak)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A carriage return followed by a line feed counts as one break, and either alone counts as
    // one too. Two line feeds in a row give two empty lines, and a last line needs no break at
    // all.
    const Case cases[] = {
        {"first\r\nsecond\r\n", {"first", "second"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"\n\nx", {"", "", "x"}},
        {"no break", {"no break"}},
    };
    for (const Case &c : cases) {
        object *x = open_on("lines.txt", "read", &c.bytes);
        std::vector<std::string> lines;
        // The loop ends on the atom's type, because an empty line answers the empty symbol and
        // must not be taken for the end of the file.
        for (atom rv = send(x, "readline"); rv.type == AT_SYMBOL; rv = send(x, "readline"))
            lines.push_back(atom_getsym(&rv)->name);
        EXPECT_EQ(lines, c.lines) << c.bytes;
    }
    const std::string crlf = "first\r\nsecond\r\n";
    object *x = open_on("crlf.txt", "read", &crlf);
    send(x, "readline");
    // "first" and its two break characters take 7 bytes, so the position is past the whole break
    // and the next line does not start with a line feed.
    EXPECT_EQ(position(x), 7);
    // The argument limits the characters taken, cutting "second" to "sec". A limit of 0 answers
    // nothing at all, not an empty symbol.
    EXPECT_STREQ(sym_of(send(x, "readline", {num(3)}))->name, "sec");
    EXPECT_EQ(send(x, "readline", {num(0)}).type, AT_NONE);
}

TEST_F(FileObject, WritesLinesWithTheLineBreakAskedFor)
{
    struct Case {
        const char *linebreak;
        const char *text;
        std::string bytes;
        // Counts the characters of the text without the break: "abc" with a dos break is 5 bytes
        // in the file and answers 3, and an empty line answers 0 though its break is written.
        long answer;
    };
    const Case cases[] = {
        {"dos", "abc", "abc\r\n", 3}, {"mac", "abc", "abc\r", 3},     {"unix", "abc", "abc\n", 3},
        {"native", "abc", "abc\n", 3}, {"dos", "", "\r\n", 0},
    };
    int n = 0;
    for (const Case &c : cases) {
        const std::string file = "out/" + std::to_string(n++) + ".txt";
        object *x = open_on(file, "write");
        object_attr_setsym(x, gensym("linebreak"), gensym(c.linebreak));
        EXPECT_EQ(long_of(send(x, "writeline", {sym(c.text)})), c.answer);
        send(x, "close");
        EXPECT_EQ(bytes_of(file), c.bytes) << c.linebreak;
    }
}

TEST_F(FileObject, ReadsTheRestAsText)
{
    const std::string bytes = "skip\r\nthe rest\r\n";
    object *x = open_on("text.txt", "read", &bytes);
    send(x, "readline");
    // The text starts where readline stopped, after "skip" and its break. Each carriage return and
    // line feed pair becomes a single line feed, so 10 bytes come back as 9 characters.
    const atom rv = send(x, "readtext");
    ASSERT_EQ(rv.type, AT_OBJECT);
    auto *text = reinterpret_cast<_string *>(rv.value.obj);
    EXPECT_STREQ(string_getptr(text), "the rest\n");
    // The string object belongs to the receiver and is not recorded in made_, so it is freed here.
    object_free(text);
}

TEST_F(FileObject, AClosedObjectTransfersNothing)
{
    // With no arguments the object is made but has no file, so every transfer below must give 0 or
    // nothing and must not crash.
    object *x = make({});
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(object_attr_getlong(x, gensym("isopen")), 0);
    // The text "1" can be written as a number, a character or a string, so a zero answer comes
    // from the closed state and not from an unusable argument.
    for (const char *message : {"writebytes", "writeint16", "writefloat64", "writestring", "writeline"})
        EXPECT_EQ(long_of(send(x, message, {sym("1")})), 0) << message;
    for (const char *message : {"readbytes", "readint32", "readstring", "readline"})
        EXPECT_EQ(send(x, message, {num(4)}).type, AT_NONE) << message;
    atom rv{};
    // Called directly because send() would lose the return code, and readtext reports a closed
    // object through it with -1.
    EXPECT_EQ(object_method_typed(x, gensym("readtext"), 0, nullptr, &rv), -1);
    EXPECT_EQ(rv.type, AT_NONE);
    EXPECT_EQ(position(x), 0);
    EXPECT_EQ(object_attr_getlong(x, gensym("eof")), 0);
}

TEST_F(FileObject, BadNumbersWarnAndCountAsZero)
{
    object *x = open_on("out/n.bin", "write");
    // "12" is converted to the byte 0C. "abc" posts a warning but is still written as a zero byte
    // and counted, so the bytes of later arguments would keep their places.
    EXPECT_EQ(long_of(send(x, "writebytes", {sym("12"), sym("abc")})), 2);
    send(x, "close");
    EXPECT_EQ(bytes_of("out/n.bin"), std::string("\x0C\0", 2));
    EXPECT_TRUE(was_posted("abc: bad number"));
}

TEST_F(FileObject, SymbolAttributesKeepOnlyTheirValues)
{
    object *x = make({});
    struct Case {
        const char *attribute;
        const char *value;
        const char *stored;
    };
    // An unknown value sets the attribute's default and does not keep the previous one: "append"
    // arrives while the access is "readwrite", and "read" is stored. In the same way "huge"
    // follows "little" and gives "native".
    const Case cases[] = {
        {"access", "write", "write"},     {"access", "readwrite", "readwrite"}, {"access", "append", "read"},
        {"byteorder", "big", "big"},      {"byteorder", "little", "little"},    {"byteorder", "huge", "native"},
        {"linebreak", "dos", "dos"},      {"linebreak", "mac", "mac"},          {"linebreak", "unix", "unix"},
        {"linebreak", "crlf", "native"},
    };
    for (const Case &c : cases) {
        object_attr_setsym(x, gensym(c.attribute), gensym(c.value));
        EXPECT_STREQ(object_attr_getsym(x, gensym(c.attribute))->name, c.stored) << c.attribute << " " << c.value;
    }
}

TEST_F(FileObject, TheTypeListIsAlwaysAnArrayOfItsRecords)
{
    // The arguments after the access are file types. The number 3 is skipped, leaving two records,
    // and filetype shows the first of them.
    object *x = make({sym(""), sym("read"), sym(".txt"), num(3), sym("TEXT")});
    EXPECT_STREQ(object_attr_getsym(x, gensym("filetype"))->name, ".txt");
    long ac = 0;
    atom *av = nullptr;
    // A count of 0 and a null pointer ask the getter to allocate the array, which the caller then
    // frees with sysmem_freeptr.
    ASSERT_EQ(object_attr_getvalueof(x, gensym("typelist"), &ac, &av), 0);
    ASSERT_EQ(ac, 2);
    EXPECT_STREQ(atom_getsym(av)->name, ".txt");
    EXPECT_STREQ(atom_getsym(av + 1)->name, "TEXT");
    sysmem_freeptr(av);
    atom none = sym("x");
    // Setting with a count of 0 empties the list; the atom only supplies a pointer that is not
    // null, and its "x" must not be stored.
    object_attr_setvalueof(x, gensym("typelist"), 0, &none);
    // The old array is already freed, so both variables are reset before the getter is asked
    // again.
    ac = 0;
    av = nullptr;
    object_attr_getvalueof(x, gensym("typelist"), &ac, &av);
    EXPECT_EQ(ac, 0);
    sysmem_freeptr(av);
}

TEST_F(FileObject, BareNamesAreFoundOnTheSearchPathOrCreatedInTheDefaultFolder)
{
    make_file("search/found.txt", "here");
    path_addpath(folder_id("search"), 0, 0);
    make_folder("default");
    path_setdefault(folder_id("default"), 0);
    struct Case {
        const char *name;
        const char *access;
        long open;
        const char *created;  // where the file is made, or null
    };
    // Reading never creates: a missing name leaves the object closed. Write and readwrite make a
    // missing file in the default folder, not in the folder on the search path.
    const Case cases[] = {
        {"found.txt", "read", 1, nullptr},
        {"missing.txt", "read", 0, nullptr},
        {"made.txt", "write", 1, "default/made.txt"},
        {"made2.txt", "readwrite", 1, "default/made2.txt"},
    };
    for (const Case &c : cases) {
        object *x = make({sym(c.name), sym(c.access)});
        EXPECT_EQ(object_attr_getlong(x, gensym("isopen")), c.open) << c.name;
        if (c.created) {
            EXPECT_TRUE(std::filesystem::exists(native(c.created))) << c.name;
        }
    }
    // A name without an access is still opened. The length of 4, that of "here", shows that the
    // found file is the one in use.
    object *found = make({sym("found.txt")});
    char folder[VORL_PATH_CHARS];
    // An empty name gives the path text of the folder itself, in the same form that the foldername
    // attribute reports.
    ASSERT_EQ(path_topotentialname(folder_id("search"), "", folder, 0), 0);
    EXPECT_STREQ(object_attr_getsym(found, gensym("foldername"))->name, folder);
    EXPECT_EQ(object_attr_getlong(found, gensym("eof")), 4);
}

TEST_F(FileObject, ANewFileNameIsLookedForAfreshNotInTheLastFolder)
{
    make_folder("one");
    make_folder("two");
    object *x = make({sym(native("one/a.txt").c_str()), sym("write")});
    ASSERT_EQ(object_attr_getlong(x, gensym("isopen")), 1);
    // The object still remembers folder one from its first file. Setting a new name has to drop
    // that folder, or the full path into folder two would be looked for in the wrong place.
    object_attr_setsym(x, gensym("filename"), gensym(native("two/b.txt").c_str()));
    send(x, "open");
    EXPECT_EQ(object_attr_getlong(x, gensym("isopen")), 1);
    // isopen could still speak of the first file, so the new file on disk is what shows that open
    // took the new name.
    EXPECT_TRUE(std::filesystem::exists(native("two/b.txt")));
    // Opening again keeps the folder the file was found in.
    send(x, "open");
    EXPECT_EQ(object_attr_getlong(x, gensym("isopen")), 1);
}

TEST_F(FileObject, PositionAndLengthFollowTheFile)
{
    const std::string bytes = "0123456789";
    object *x = open_on("p.bin", "readwrite", &bytes);
    EXPECT_EQ(object_attr_getlong(x, gensym("eof")), 10);
    // Reading three characters from position 4 gives "456" and leaves the position at 7, which the
    // next step puts beyond the end of the file.
    object_attr_setlong(x, gensym("position"), 4);
    EXPECT_STREQ(sym_of(send(x, "readstring", {num(3)}))->name, "456");
    // Setting the length to 6 cuts the file on disk to "012345". The negative length that follows
    // is ignored, so the length stays 6.
    object_attr_setlong(x, gensym("eof"), 6);
    object_attr_setlong(x, gensym("eof"), -3);
    EXPECT_EQ(object_attr_getlong(x, gensym("eof")), 6);
    send(x, "close");
    EXPECT_EQ(bytes_of("p.bin"), "012345");
}

}  // namespace
}  // namespace vorl::test

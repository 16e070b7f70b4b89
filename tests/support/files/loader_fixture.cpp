// loader_fixture.cpp: the loader tests' common start and their stand-in patchers.
#include "support/files/loader_fixture.h"

#include <cstddef>

#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"

namespace vorl::test {

namespace {

// The object header comes first, so an instance and its ob share one address and the pointer
// object_alloc returns can be cast to this type.
struct stand_in_patcher {
    object ob;
    void *obex;
    object *top;
};

vorlclass *patcher_class()
{
    // Built on the first call and kept for the whole program, so the class is registered once
    // however many patchers the tests make.
    static vorlclass *c = [] {
        vorlclass *made = class_new("jpatcher", nullptr, nullptr, sizeof(stand_in_patcher), nullptr, 0);
        class_obexoffset_set(made, offsetof(stand_in_patcher, obex));
        // The attribute reads top straight from the instance at its offset, so whatever
        // new_patcher stores there is what "toppatcher" answers.
        class_addattr(made, static_cast<object *>(attr_offset_new("toppatcher", _common_symbols->s_object, 0, nullptr,
                                                                   nullptr, offsetof(stand_in_patcher, top))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

}  // namespace

void Loader::SetUp()
{
    obex_init();
    qnew_init();  // boxes are made through the constructor object
    // Shut down before starting, so that formats registered before this test do not carry over
    // into it.
    fileformat_shutdown();
    fileformat_init();
    external_loadfailclear();
    external_validator_set(nullptr);
    core_double().clear();
}

void Loader::TearDown()
{
    external_validator_set(nullptr);
    external_loadfailclear();
    fileformat_shutdown();
}

short Loader::folder_of(const std::string &native, std::string *name)
{
    short path = 0;
    char file[VORL_PATH_CHARS];
    // A failed lookup marks the test as failed but does not end it, so the caller still gets a
    // value back.
    EXPECT_EQ(path_frompathname(native.c_str(), &path, file), 0) << native;
    if (name)
        *name = file;
    return path;
}

// The external's file serves only to find its folder; its name is dropped.
short Loader::externals_folder() { return folder_of(VORL_TEST_EXTERNALS_DIR "/loader.counter.qjl_x86_64"); }

short Loader::make_file(const std::string &name, std::string_view bytes) const
{
    return folder_of(scratch_.write(name, bytes));
}

object *Loader::new_patcher(object *top)
{
    auto *p = static_cast<stand_in_patcher *>(object_alloc(patcher_class()));
    // A patcher made without a top names itself, so the attribute is never null: new_patcher()
    // answers itself, new_patcher(a) answers a.
    p->top = top ? top : &p->ob;
    return &p->ob;
}

std::string elf_header(unsigned char elf_class, unsigned char data, uint16_t machine)
{
    std::string header = {'\x7f', 'E', 'L', 'F', static_cast<char>(elf_class), static_cast<char>(data), 1, 0};
    header.resize(16, '\0');
    // Appended as a list of two characters, because a string literal would stop at the zero byte.
    header += {3, 0};  // a shared object
    // Low byte first: machine 62 is written as 0x3E, 0x00. With the 16 bytes of identification and
    // the two of the type this makes 20, and the 44 zeros below fill up the 64 bytes of a 64-bit
    // header.
    header += {static_cast<char>(machine & 0xFF), static_cast<char>(machine >> 8)};
    return header + std::string(44, '\0');
}

}  // namespace vorl::test

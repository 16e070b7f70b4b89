// atom_text_target.cpp: the fuzz target of the atom lexers and the atoms' printing.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "kernel/atoms/atomtext.h"
#include "vorl/atomformat.h"
#include "vorl/atomprint.h"
#include "vorl/object.h"
#include "vorl/sysmem.h"

namespace vorl::fuzz {

namespace {

constexpr unsigned char lexer_flag_bits = 0x1F;
constexpr unsigned char old_lexer_bit = 0x20;

// Flag sets of the display printer, which together take each of its flags.
constexpr long display_flags[] = {0, ATOMTEXT_FORCE_QUOTE | ATOMTEXT_COMMAS | ATOMTEXT_PRECISION_2,
                                  ATOMTEXT_NO_QUOTE | ATOMTEXT_KEEP_ZEROS | ATOMTEXT_PRECISION_12,
                                  ATOMTEXT_NO_ESCAPE | ATOMTEXT_LINE_BREAKS | ATOMTEXT_QUOTE_NUMERIC};

// The atoms of the text printed as message text, after printing them for display with each flag set;
// the atoms freed.
std::string parsed_and_printed(const std::string &text, long lexer_flags)
{
    long ac = 0;
    atom *av = nullptr;
    atom_setparse_flags(&ac, &av, text.c_str(), lexer_flags);
    for (const long flags : display_flags) {
        char *shown = nullptr;
        long size = 0;
        atom_gettext(ac, av, &size, &shown, flags);
        sysmem_freeptr(shown);
    }
    std::string printed;
    write_atoms({av, static_cast<std::size_t>(ac)}, 0, [&](std::string_view piece) { printed += piece; });
    free_objects({av, static_cast<std::size_t>(ac)});
    sysmem_freeptr(av);
    return printed;
}

}  // namespace

std::string atom_text(Bytes input)
{
    kernel_up();
    const unsigned char head = input.empty() ? 0 : input[0];
    const std::string text = as_text(input.empty() ? input : input.subspan(1));
    const long flags = head & lexer_flag_bits;
    const long previous = cmdlex_setoldreadatom(head & old_lexer_bit);

    const std::string printed = parsed_and_printed(text, flags);
    std::vector<atom> atoms(static_cast<std::size_t>(text_toatomcount(text.c_str())));
    short count = 0;
    text_toatoms(text.c_str(), &count, atoms.data());

    std::string failure;
    if (!(head & (old_lexer_bit | lexer_flag_bits)))
        failure = settles(printed, [](const std::string &t) { return std::optional(parsed_and_printed(t, 0)); },
                          "printed atoms read back");
    cmdlex_setoldreadatom(previous);
    return failure;
}

}  // namespace vorl::fuzz

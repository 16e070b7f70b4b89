// File type lists: filling them from codes and atoms, reading them back, matching names against them,
// and the record of types and suffixes.
#include <string>
#include <vector>

#include "filetypes_fixture.h"
#include "kernel/object/object_test_support.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using vorl::fourcc;
using vorl::test::code;
using vorl::test::FileTypes;

namespace {

using TypeLists = FileTypes;

atom sym(const char *text)
{
    return vorl::test::sym_atom(text);
}

// A list from symbol texts: ".x" suffixes, others types.
filetypelist make_list(const std::vector<const char *> &texts)
{
    // The list must start zeroed, since its count is read when entries are added. It is returned
    // by value, so nothing needs freeing.
    filetypelist list{};
    std::vector<atom> atoms;
    for (const char *text : texts)
        atoms.push_back(sym(text));
    filetypelist_addtypes(&list, static_cast<long>(atoms.size()), atoms.data(), 1);
    return list;
}

TEST_F(TypeLists, AddingAtomsKeepsAtMost128Entries)
{
    std::vector<atom> atoms;
    // Even positions hold a type and odd ones a suffix, 130 in all, two more than fit. The surplus
    // is dropped without being reported: the result is still 1.
    for (int i = 0; i < 130; ++i)
        atoms.push_back(sym(i % 2 ? ".txt" : "TEXT"));
    filetypelist list{};
    EXPECT_EQ(filetypelist_addtypes(&list, 130, atoms.data(), 1), 1);
    EXPECT_EQ(list.count, 128);
    // A full list looks at no more atoms; replacing empties it first.
    EXPECT_EQ(filetypelist_addtypes(&list, 2, atoms.data(), 0), 1);
    EXPECT_EQ(list.count, 128);
    EXPECT_EQ(filetypelist_addtypes(&list, 2, atoms.data(), 1), 1);
    EXPECT_EQ(list.count, 2);
}

TEST_F(TypeLists, AddingAtomsTellsSuffixesFromTypesAndSkipsNonSymbols)
{
    std::vector<atom> atoms = {sym("TEXT"), sym(".vorlpat"), sym("ab")};
    // The number lands between TEXT and .vorlpat. It is skipped without leaving a gap, so .vorlpat
    // becomes entry 1, and the result of 0 tells the caller that an atom was not a symbol.
    atoms.insert(atoms.begin() + 1, vorl::test::long_atom(5));
    filetypelist list{};
    EXPECT_EQ(filetypelist_addtypes(&list, static_cast<long>(atoms.size()), atoms.data(), 0), 0);
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(list.entries[0].kind, FILETYPELIST_TYPE);
    EXPECT_EQ(list.entries[0].value.type, fourcc("TEXT"));
    EXPECT_EQ(list.entries[1].kind, FILETYPELIST_SUFFIX);
    EXPECT_EQ(list.entries[1].value.suffix, gensym(".vorlpat"));
    // Codes are four characters wide, so a shorter text is filled up with spaces. Reading it back
    // drops them again and gives the symbol ab.
    EXPECT_EQ(list.entries[2].value.type, fourcc("ab  "));
    EXPECT_EQ(filetypelist_gettypesym(&list, 0), gensym("TEXT"));
    EXPECT_EQ(filetypelist_gettypesym(&list, 1), gensym(".vorlpat"));
    EXPECT_EQ(filetypelist_gettypesym(&list, 2), gensym("ab"));
    // Indexes on either side of the valid range, here 3 and -1, give null.
    EXPECT_EQ(filetypelist_gettypesym(&list, 3), nullptr);
    EXPECT_EQ(filetypelist_gettypesym(&list, -1), nullptr);
}

TEST_F(TypeLists, FromTypesKeepsAtMost128)
{
    // Only the first code differs, so finding TEXT at entry 0 shows that the cut to 128 drops
    // codes from the end. The list is allocated, and the caller frees it.
    std::vector<uint32_t> types(130, fourcc("JSON"));
    types[0] = fourcc("TEXT");
    filetypelist *list = filetypelist_from_types(types.data(), 130);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count, 128);
    EXPECT_EQ(list->entries[0].value.type, fourcc("TEXT"));
    EXPECT_EQ(list->entries[127].kind, FILETYPELIST_TYPE);
    sysmem_freeptr(list);
}

TEST_F(TypeLists, GettingTypesMarksEntriesWithoutAValue)
{
    filetypelist list = make_list({"TEXT", ".txt", "JSON"});
    // A type code of 0 counts as no value and is written out as four question marks.
    list.entries[2].value.type = 0;
    atom atoms[3];
    // The result tells whether each entry read had a value. Reading three includes the zeroed one
    // and gives 0; reading two stops after .txt and gives 1.
    EXPECT_EQ(filetypelist_gettypes(&list, 3, atoms), 0);
    EXPECT_EQ(atom_getsym(atoms + 0), gensym("TEXT"));
    EXPECT_EQ(atom_getsym(atoms + 1), gensym(".txt"));
    EXPECT_EQ(atom_getsym(atoms + 2), gensym("????"));
    EXPECT_EQ(filetypelist_gettypes(&list, 2, atoms), 1);
    EXPECT_EQ(filetypelist_gettypes(&list, 3, nullptr), 0);
    // A kind that is neither type nor suffix is also marked as having no value, even though the
    // entry still holds the code for TEXT.
    list.entries[0].kind = 7;
    EXPECT_EQ(filetypelist_gettypes(&list, 1, atoms), 0);
    EXPECT_EQ(atom_getsym(atoms), gensym("????"));
    filetypelist empty{};
    // With nothing to read, because the list is empty or the limit is 0, no entry lacks a value
    // and the result is 1.
    EXPECT_EQ(filetypelist_gettypes(&empty, 3, atoms), 1);
    EXPECT_EQ(filetypelist_gettypes(&list, 0, atoms), 1);
}

TEST_F(TypeLists, FileMatches)
{
    const filetypelist list = make_list({"TEXT", ".Pat", ".txt"});
    struct Case {
        const char *name;
        const char *type;  // "" for 0
        long answer;
        long index;
    };
    // The index is that of the first entry that fits: a.txt with TEXT fits entries 0 and 2 and
    // gives 0, while without a type only the suffix at 2 is left. Suffixes are compared with their
    // case, so a.pat does not fit .Pat. On a miss the index keeps its preset 99.
    const Case cases[] = {
        {"a.txt", "TEXT", 1, 0}, {"a.txt", "", 1, 2},  {"a.Pat", "", 1, 1},    {"a.pat", "", 0, 99},
        {"a.pat", "JSON", 0, 99}, {"noext", "TEXT", 1, 0}, {"a.json", "JSON", 0, 99},
    };
    for (const Case &c : cases) {
        long index = 99;
        EXPECT_EQ(filetypelist_file_matches(&list, c.name, *c.type ? code(c.type) : 0, &index), c.answer)
            << c.name << " " << c.type;
        EXPECT_EQ(index, c.index) << c.name << " " << c.type;
    }
    filetypelist empty{};
    long index = 99;
    // An empty list accepts any file, and the index of -1 says that no entry was responsible.
    EXPECT_EQ(filetypelist_file_matches(&empty, "a.x", 0, &index), 1);
    EXPECT_EQ(index, -1);
}

TEST_F(TypeLists, ContainsFileType)
{
    const filetypelist list = make_list({"JSON", ".help", "TEXT"});
    struct Case {
        const char *name;
        short answer;
        char kind;
        const char *value;  // the type's text or the suffix
    };
    // Here the suffix is first turned into the type it stands for, so a.vorlpat is found through
    // JSON. Case is ignored, unlike in the matching above: a.HELP fits .help. The suffix .qjf is
    // known, but its type is not in the list.
    const Case with_list[] = {
        {"a.vorlpat", 1, FILETYPELIST_TYPE, "JSON"}, {"a.HELP", 1, FILETYPELIST_SUFFIX, ".help"},
        {"a.txt", 1, FILETYPELIST_TYPE, "TEXT"},     {"a.qjf", 0, 0, nullptr},
        {"noext", 0, 0, nullptr},
    };
    // With no list to search, a known suffix gives its type, and an unknown one is given back
    // itself in lower case. A name without a suffix still fails.
    const Case without_list[] = {
        {"a.Vorlpat", 1, FILETYPELIST_TYPE, "JSON"}, {"a.Unknown", 1, FILETYPELIST_SUFFIX, ".unknown"},
        {"noext", 0, 0, nullptr},
    };
    auto check = [](const Case &c, const filetypelist *l) {
        filetypelist_entry entry{};
        // The preset 9 is neither of the two kinds, so a successful call that forgot to set the
        // kind would be noticed.
        entry.kind = 9;
        EXPECT_EQ(fileformat_filetypelist_containsfiletype(c.name, &entry, l), c.answer) << c.name;
        if (!c.value)
            return;
        EXPECT_EQ(entry.kind, c.kind) << c.name;
        // The kind decides which member of the value may be read, so only that one is compared.
        if (c.kind == FILETYPELIST_TYPE)
            EXPECT_EQ(entry.value.type, code(c.value)) << c.name;
        else
            EXPECT_EQ(entry.value.suffix, gensym(c.value)) << c.name;
    };
    for (const Case &c : with_list)
        check(c, &list);
    filetypelist empty{};
    for (const Case &c : without_list) {
        check(c, &empty);
        check(c, nullptr);
    }
}

TEST_F(TypeLists, TypesAndSuffixesBothWays)
{
    // Types and suffixes alternate here on purpose. Splitting keeps the order within each group
    // but not between them, so the list built back from the record reads TEXT, JSON, .txt, .pat.
    const filetypelist list = make_list({"TEXT", ".txt", "JSON", ".pat"});
    types_and_suffixes *record = nullptr;
    ASSERT_EQ(filetypelist_to_types_and_suffixes(&list, &record), 1);
    ASSERT_EQ(record->typecount, 2);
    ASSERT_EQ(record->suffixcount, 2);
    EXPECT_EQ(record->types[0], fourcc("TEXT"));
    EXPECT_EQ(record->types[1], fourcc("JSON"));
    EXPECT_EQ(record->suffixes[0], gensym(".txt"));
    EXPECT_EQ(record->suffixes[1], gensym(".pat"));
    // The array is sized to the types found, two codes, and not to the full length of the list.
    EXPECT_EQ(sysmem_ptrsize(record->types), 2 * sizeof(uint32_t));

    filetypelist *back = nullptr;
    ASSERT_EQ(filetypelist_from_types_and_suffixes(record, &back), 1);
    ASSERT_EQ(back->count, 4);
    EXPECT_EQ(filetypelist_gettypesym(back, 0), gensym("TEXT"));
    EXPECT_EQ(filetypelist_gettypesym(back, 1), gensym("JSON"));
    EXPECT_EQ(filetypelist_gettypesym(back, 2), gensym(".txt"));
    EXPECT_EQ(filetypelist_gettypesym(back, 3), gensym(".pat"));
    // The rebuilt list is a single block, while the record holds arrays of its own and needs its
    // own release function.
    sysmem_freeptr(back);
    EXPECT_EQ(filetypelist_from_types_and_suffixes(record, nullptr), 0);
    types_and_suffixes_free(record);

    // This record lives on the stack, so only its arrays are set up and cleaned up; it must not go
    // to the function that frees a whole record.
    types_and_suffixes big{};
    types_and_suffixes_setup(&big, 100);
    big.typecount = 100;
    big.suffixcount = 29;
    for (int i = 0; i < 100; ++i) {
        big.types[i] = fourcc("TEXT");
        big.suffixes[i] = gensym(".txt");
    }
    // Together 100 types and 29 suffixes make 129, one too many. Unlike the conversion from bare
    // codes, this one refuses and leaves the pointer null instead of cutting the list short; with
    // 28 suffixes the total is exactly 128 and it succeeds.
    back = nullptr;
    EXPECT_EQ(filetypelist_from_types_and_suffixes(&big, &back), 0);
    EXPECT_EQ(back, nullptr);
    big.suffixcount = 28;
    EXPECT_EQ(filetypelist_from_types_and_suffixes(&big, &back), 1);
    EXPECT_EQ(back->count, 128);
    sysmem_freeptr(back);
    types_and_suffixes_cleanup(&big);
    EXPECT_EQ(big.types, nullptr);
    EXPECT_EQ(big.typecount, 0);

    filetypelist empty{};
    // An empty list still produces a record, with both counts at 0, and the caller must free it
    // like any other.
    ASSERT_EQ(filetypelist_to_types_and_suffixes(&empty, &record), 1);
    EXPECT_EQ(record->typecount, 0);
    EXPECT_EQ(record->suffixcount, 0);
    types_and_suffixes_free(record);
}

}  // namespace

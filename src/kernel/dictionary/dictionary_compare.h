// dictionary_compare.h: the deep comparison of dictionaries and of atoms holding dictionaries, atom
// arrays and strings, by content.
#pragma once

#include "vorl/dictionary.h"

// Deep equality: 0 when equivalent, 1 when different. The low byte of unordered set compares lists
// as multisets, in nested values too. Values are read converting, so "string" objects stored in
// either dictionary become symbols.
long dictionary_compare(_dictionary *a, _dictionary *b, long unordered);
long dictionary_atoms_compare(long na, atom *a, long nb, atom *b, long unordered);
// 0 when every atom of a has its own equivalent in b.
long dictionary_atoms_compare_unordered(long na, atom *a, long nb, atom *b);
// Two object atoms: strings by text, atom arrays and dictionaries by content, other objects of one
// class always equivalent.
long dictionary_atoms_compare_objatom(atom *a, atom *b, long unordered);

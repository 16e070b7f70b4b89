// class_typelist.cpp: lists of four-character file types, made from flag bits, that searches for
// externals and documents take.
#include "kernel/system/fourcc.h"
#include "vorl/class.h"

namespace {

using vorl::fourcc;

struct TypeGroup {
    long flag;
    uint32_t codes[8];
    int count;
};

constexpr TypeGroup type_groups[] = {
    {0x2, {fourcc("iLaX")}, 1},
    {0x1,
     {fourcc("JSON"), fourcc("vrlb"), fourcc("TEXT"), fourcc("JoxX"), fourcc("mPrj"), fourcc("mZip"), fourcc("mLsn"),
      fourcc("mPak")},
     8},
    {0x4, {fourcc("qj@c")}, 1},
    {0x8, {fourcc("kvxd")}, 1},
    {0x10, {fourcc("qj@s")}, 1},
    {0x20, {fourcc("gDSP"), fourcc("gPLQ")}, 2},
    {0x40, {fourcc("vSnp")}, 1},
};

}  // namespace

void typelist_make(uint32_t *types, long flags, short *count)
{
    short n = 0;
    for (const TypeGroup &group : type_groups)
        if (flags & group.flag)
            for (int i = 0; i < group.count; ++i)
                types[n++] = group.codes[i];
    *count = n;
}

short typelist_included(uint32_t type, uint32_t *types, short count)
{
    if (count <= 0)
        return 1;
    for (short i = 0; i < count; ++i)
        if (types[i] == type)
            return 1;
    return 0;
}

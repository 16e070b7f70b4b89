// jsonwriter_output.cpp: where the JSON writer's text goes. A small text grows in the output handle,
// which doubles as it fills. Past a megabyte the text goes on in blocks of its own and the handle is
// grown once, to the whole text, when the output is taken: doubling a large handle copied the whole
// text at every step and touched fresh memory each time, which cost large documents most of their
// writing time whenever the allocator could not grow the block where it lay.
#include <algorithm>
#include <new>
#include <vector>

#include "files/json/jsonwriter_internal.h"
#include "vorl/sysmem.h"

namespace vorl::json {

namespace {

// The size the handle stops doubling at, and the least size of every further block.
constexpr int64_t piece_size = int64_t{1} << 20;

}  // namespace

struct Pieces {
    struct Piece {
        char *block;
        int64_t used;
    };
    int64_t in_handle = 0;      // the bytes of text in the handle, before the first piece
    std::vector<Piece> blocks;  // the last one's used is counted when the next starts or the text is taken
};

char *grow_output(t_jsonwriter *x, int64_t n)
{
    if (!x->pieces) {
        const int64_t length = x->at - *x->output;
        const int64_t needed = length + n + 1;
        if (needed <= piece_size) {
            const int64_t room = std::min(needed * 2, piece_size);
            if (sysmem_resizehandle(x->output, static_cast<long>(room)) != 0)
                return nullptr;
            x->at = *x->output + length;
            x->end = *x->output + room;
            return x->at;
        }
        x->pieces = new (std::nothrow) Pieces;
        if (!x->pieces)
            return nullptr;
        x->pieces->in_handle = length;
    } else if (!x->pieces->blocks.empty()) {
        Pieces::Piece &last = x->pieces->blocks.back();
        last.used = x->at - last.block;
    }
    const int64_t size = std::max(piece_size, n + 1);
    auto *block = static_cast<char *>(sysmem_newptr(static_cast<size_t>(size)));
    if (!block)
        return nullptr;
    try {
        x->pieces->blocks.push_back({block, 0});
    } catch (const std::bad_alloc &) {
        sysmem_freeptr(block);
        return nullptr;
    }
    x->at = block;
    x->end = block + size;
    return x->at;
}

bool gather_output(t_jsonwriter *x)
{
    Pieces *pieces = x->pieces;
    if (!pieces)
        return true;
    if (!pieces->blocks.empty())
        pieces->blocks.back().used = x->at - pieces->blocks.back().block;
    int64_t total = pieces->in_handle;
    for (const Pieces::Piece &p : pieces->blocks)
        total += p.used;
    // Nothing is lost when the handle cannot grow: the pieces stay, and writing may go on.
    if (sysmem_resizehandle(x->output, static_cast<long>(total + 1)) != 0)
        return false;
    char *out = *x->output + pieces->in_handle;
    for (const Pieces::Piece &p : pieces->blocks) {
        std::memcpy(out, p.block, static_cast<size_t>(p.used));
        out += p.used;
        sysmem_freeptr(p.block);
    }
    *out = '\0';
    delete pieces;
    x->pieces = nullptr;
    x->at = out;
    x->end = out + 1;
    return true;
}

void free_pieces(t_jsonwriter *x)
{
    if (!x->pieces)
        return;
    for (const Pieces::Piece &p : x->pieces->blocks)
        sysmem_freeptr(p.block);
    delete x->pieces;
    x->pieces = nullptr;
}

}  // namespace vorl::json

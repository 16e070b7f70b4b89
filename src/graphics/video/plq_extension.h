// plq_extension.h: what passes between the drawing interface and the video extension, a separate
// component that holds named matrices and plays movies. The extension registers its matrices in its
// own namespace and its functions on the object it binds to "pallox" (obex_plq_init); matrices answer
// the messages wrapped here, and its movie object gives a frame of a file as an image surface
// (jgraphics_image_surface_create_from_plq_movie). Without the extension every call gives nothing.
#pragma once

#include <cstdint>

#include "vorl/jgraphics.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

// A matrix's shape, as "getinfo" fills it and "setinfo" reads it: 69 words of 64 bits. A cell of a
// 4-plane "char" matrix holds alpha, red, green and blue, in that order and not premultiplied.
struct t_plq_matrix_info {
    int64_t unused_word0;   // the extension's own; never read or written here
    symbol *type;           // the element type: "char" for 8-bit planes
    int64_t unused_word2;   // the extension's own; never read or written here
    int64_t dimcount;       // the number of dimensions
    int64_t dim[32];        // the size of each dimension: 0 the columns, 1 the rows
    int64_t dimstride[32];  // the bytes between steps in each dimension: 1 the row stride
    int64_t planecount;     // the number of planes
};
static_assert(sizeof(t_plq_matrix_info) == 69 * sizeof(int64_t));

namespace vorl::graphics::plq {

// The matrix registered under the name by the extension, or null.
object *find_matrix(symbol *name);
// The matrix's pixels as a new surface the caller destroys after one use ("get_image_surface").
t_jsurface *matrix_image_surface(object *matrix);
// "lock" with 1 locks the matrix and answers its previous state; "lock" with that state restores it.
long matrix_lock(object *matrix, long state);
void matrix_getinfo(object *matrix, t_plq_matrix_info *info);
// Sets the matrix from the record, resized to the sizes given.
void matrix_setinfo(object *matrix, t_plq_matrix_info *info);
// The address of the matrix's cells, or null.
unsigned char *matrix_getdata(object *matrix);

}  // namespace vorl::graphics::plq

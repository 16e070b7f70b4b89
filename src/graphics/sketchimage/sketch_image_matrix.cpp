// sketch_image_matrix.cpp: exchanging an Image's pixels with a named matrix of the video extension,
// whose 4-plane "char" cells hold alpha, red, green and blue, not premultiplied.
#include <algorithm>

#include "graphics/mgraphics/mgraphics_atoms.h"
#include "graphics/sketchimage/sketch_image.h"
#include "graphics/video/plq_extension.h"
#include "kernel/base/method_cast.h"
#include "vorl/obex.h"

namespace vorl::graphics::sketch {
namespace {

namespace plq = vorl::graphics::plq;

object *matrix_named(long argc, atom *argv)
{
    // The extension is initialised last, so a missing or non-symbol argument is turned away
    // without touching it, and no plq function is called unless that succeeds.
    if (argc < 1 || atom_gettype(argv) != AT_SYMBOL || !obex_plq_init())
        return nullptr;
    return plq::find_matrix(atom_getsym(argv));
}

// The matrix locked while the lock lives, with its shape and cells read under the lock.
class MatrixLock {
public:
    // The lock is taken before the shape and data are read, so both describe the same state. The
    // value it returns is the earlier lock state, which the destructor puts back, so locks can
    // nest.
    explicit MatrixLock(object *matrix) : matrix_(matrix), previous_(plq::matrix_lock(matrix, 1))
    {
        plq::matrix_getinfo(matrix, &info_);
        data_ = plq::matrix_getdata(matrix);
    }
    ~MatrixLock() { plq::matrix_lock(matrix_, previous_); }
    MatrixLock(const MatrixLock &) = delete;
    MatrixLock &operator=(const MatrixLock &) = delete;

    // Cells of 4 byte planes, or null.
    unsigned char *cells() const { return data_ && info_.type == gensym("char") && info_.planecount == 4 ? data_ : nullptr; }
    // Rows are stepped by the matrix's own byte stride, which may be larger than 4 times the
    // width. Call it only after cells() has returned non-null.
    unsigned char *row(long y) const { return data_ + y * info_.dimstride[1]; }
    const t_plq_matrix_info &info() const { return info_; }

private:
    object *matrix_;
    long previous_;
    t_plq_matrix_info info_{};
    unsigned char *data_ = nullptr;
};

long sketch_image_fromnamedmatrix(t_sketch_image *x, symbol *, long argc, atom *argv, atom *)
{
    object *matrix = matrix_named(argc, argv);
    if (!matrix)
        return VORL_ERR_GENERIC;
    const MatrixLock lock(matrix);
    // Two dimensions are required because dim[1] and the stride between rows are used below. The
    // test comes before the rebuild, so a refused matrix leaves the image as it was.
    if (!lock.cells() || lock.info().dimcount < 2)
        return VORL_ERR_GENERIC;
    x->width = bounded_side(lock.info().dim[0]);
    x->height = bounded_side(lock.info().dim[1]);
    sketch_image_rebuild(x);
    const PixelLock pixels(x->surface);
    if (!pixels)
        return VORL_ERR_GENERIC;
    // The matrix may be smaller than the bounded sides it was asked for: only its cells are read.
    const long width = std::min<long>(pixels->width, lock.info().dim[0]);
    const long height = std::min<long>(pixels->height, lock.info().dim[1]);
    for (long y = 0; y < height; ++y) {
        const unsigned char *cell = lock.row(y);
        for (long px = 0; px < width; ++px, cell += 4) {
            unsigned char *p = pixels->at(px, y);
            p[alpha] = cell[0];
            p[red] = cell[1];
            p[green] = cell[2];
            p[blue] = cell[3];
        }
    }
    // The cells hold straight colours while the image is kept premultiplied, so this runs once all
    // four bytes are in place. Red 200 at alpha 128 becomes (200 * 128 + 127) >> 8 = 100.
    premultiply(*pixels);
    return VORL_ERR_NONE;
}

long sketch_image_tonamedmatrix(t_sketch_image *x, symbol *, long argc, atom *argv, atom *)
{
    object *matrix = matrix_named(argc, argv);
    if (!matrix)
        return VORL_ERR_GENERIC;
    t_plq_matrix_info info{};
    // The present description is read first so that the fields not set below go back unchanged.
    plq::matrix_getinfo(matrix, &info);
    info.dimcount = 2;
    info.dim[0] = x->width;
    info.dim[1] = x->height;
    info.type = gensym("char");
    plq::matrix_setinfo(matrix, &info);
    // Locking follows the reshaping, so the strides and data pointer read by the lock belong to
    // the new shape.
    const MatrixLock lock(matrix);
    const PixelLock pixels(x->surface, true);
    if (!lock.cells() || !pixels)
        return VORL_ERR_GENERIC;
    // The matrix may not have taken the requested shape, so the loops keep to the smaller of the
    // two sizes.
    const long width = std::min<long>(pixels->width, lock.info().dim[0]);
    const long height = std::min<long>(pixels->height, lock.info().dim[1]);
    for (long y = 0; y < height; ++y) {
        unsigned char *cell = lock.row(y);
        for (long px = 0; px < width; ++px, cell += 4) {
            const unsigned char *p = pixels->at(px, y);
            cell[0] = p[alpha];
            // The reverse of the step in fromnamedmatrix: red 100 at alpha 128 goes out as 200. At
            // alpha 0 the stored colour goes out unchanged.
            cell[1] = unpremultiplied(p[red], p[alpha]);
            cell[2] = unpremultiplied(p[green], p[alpha]);
            cell[3] = unpremultiplied(p[blue], p[alpha]);
        }
    }
    return VORL_ERR_NONE;
}

}  // namespace

void add_matrix_methods(vorlclass *c)
{
    using vorl::as_method;
    script::add_script_methods(c, {{"fromnamedmatrix", as_method(sketch_image_fromnamedmatrix)},
                                   {"tonamedmatrix", as_method(sketch_image_tonamedmatrix)}});
}

}  // namespace vorl::graphics::sketch

// mgraphics_image.cpp: resolving the image argument of the drawing object's messages.
#include "graphics/mgraphics/mgraphics_image.h"

#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/registry.h"

namespace vorl::graphics::mgraphics {

// Turns the first atom of a drawing message into a surface for one call, then frees what the
// lookup created. The count and list are references, so the caller goes on reading from the atom
// that named the image.
ImageArgument::ImageArgument(long &argc, atom *&argv)
{
    if (argc < 1)
        return;
    if (atom_gettype(argv) == AT_SYMBOL && atom_getsym(argv) == gensym("plq_matrix")) {
        --argc;
        ++argv;
        if (argc < 1)
            return;
    }
    object *source = nullptr;
    if (atom_gettype(argv) == AT_SYMBOL) {
        source = object_findregistered(gensym("pallox"), atom_getsym(argv));
        if (source) {
            owns_surface_ = true;
        } else {
            temporary_ = object_new_typed(_common_symbols->s_nobox, gensym("sketch_image"), 1, argv);
            source = temporary_;
        }
    } else if (atom_gettype(argv) == AT_OBJECT) {
        source = static_cast<object *>(atom_getobj(argv));
    }
    // With no source the surface stays null, which the callers test.
    if (source)
        surface_ = static_cast<t_jsurface *>(object_method(source, gensym("get_image_surface")));
}

ImageArgument::~ImageArgument()
{
    // A surface from an object passed directly, or from the temporary Image, is not destroyed
    // here.
    if (owns_surface_)
        jgraphics_surface_destroy(surface_);
    if (temporary_)
        object_free(temporary_);
}

}  // namespace vorl::graphics::mgraphics

// interface_textfield_impl.cpp: the boxes' text fields are the views' own (textfield.h); a field of
// another class, a stand-in of a test, keeps the patcher layer's answers.
#include "views/textfield/interface_textfield_impl.h"

#include "views/textfield/textfield.h"

namespace vorl::views {

namespace {

_textfield *as_field(object *tf) { return reinterpret_cast<_textfield *>(tf); }

class vorlapp_textfield final : public interface_textfield {
public:
    long settext(object *tf, const char *text) override
    {
        return textfield_is(tf) ? textfield_settext(as_field(tf), text) : interface_textfield::settext(tf, text);
    }
    void getlayoutinfo(object *tf, long blanks, double *width, double *height, long *lines, double *emwidth,
                       double *emheight) override
    {
        if (textfield_is(tf))
            textfield_getlayoutinfo(as_field(tf), blanks, width, height, lines, emwidth, emheight);
        else
            interface_textfield::getlayoutinfo(tf, blanks, width, height, lines, emwidth, emheight);
    }
    long sizeboxtofittext(object *tf, symbol *name, double min_width, double max_width) override
    {
        return textfield_is(tf) ? textfield_sizeboxtofittext(as_field(tf), name, min_width, max_width)
                                : interface_textfield::sizeboxtofittext(tf, name, min_width, max_width);
    }
};

}  // namespace

interface_textfield &textfield_interface()
{
    static vorlapp_textfield table;
    return table;
}

}  // namespace vorl::views

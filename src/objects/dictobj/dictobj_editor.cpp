// dictobj_editor.cpp: the text editor window of a dictionary box: "edit" (and the double-click) shows
// the contents as JSON in a "jed" window the box owns; the window's text replaces the contents when it
// is saved or closed, and text that does not parse is never taken: the user fixes it or drops it.
#include "kernel/base/method_cast.h"
#include "files/interface/interface_wind.h"
#include "objects/common/box_conventions.h"
#include "objects/dictobj/dictobj_box.h"
#include "objects/dictobj/dictobj_files.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jsonwriter.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::dictobj::DictBox;

// The editor's answers to "okclose".
constexpr short close_at_once = 3;
constexpr short close_refused = 4;

constexpr const char *parse_failed = "Cannot Parse JSON: Please Fix The Errors";
constexpr const char *fix_button = "Stop and Fix Problem";
constexpr const char *discard_button = "Discard Changes and Continue";
constexpr const char *not_taken = "unable to parse dictionary from the editor window";

// The contents as indented JSON, owned by the writer.
class JsonText {
public:
    explicit JsonText(_dictionary *d) : writer_(jsonwriter_new())
    {
        if (writer_ && jsonwriter_writedictionary(writer_, &d->ob) == VORL_ERR_NONE)
            jsonwriter_getoutput(writer_, &handle_);
    }
    ~JsonText()
    {
        if (writer_)
            object_free(writer_);
    }
    JsonText(const JsonText &) = delete;
    JsonText &operator=(const JsonText &) = delete;

    char *text() const { return handle_ && *handle_ && **handle_ ? *handle_ : nullptr; }

private:
    t_jsonwriter *writer_;
    char **handle_ = nullptr;
};

void open_editor(DictBox *x, symbol *, long, atom *)
{
    const JsonText json(x->dictionary);
    if (x->editor) {
        object_attr_setchar(x->editor, gensym("visible"), 1);
    } else {
        atom owner;
        atom_setobj(&owner, x);
        x->editor = object_new_typed(_common_symbols->s_nobox, gensym("jed"), 1, &owner);
        if (!x->editor)
            return;
        object_attr_setsym(x->editor, gensym("title"), gensym("Dictionary Editor"));
        object_attr_setchar(x->editor, gensym("scratch"), 1);
        if (char *text = json.text())
            object_method(x->editor, gensym("settext"), text, gensym("utf-8"));
    }
    if (x->file_folder && x->file_name)
        object_method(x->editor, gensym("filename"), x->file_name->name, reinterpret_cast<void *>(long{x->file_folder}));
    object_method(x->editor, gensym("openwindow"));
}

void close_editor(DictBox *x, symbol *, long, atom *)
{
    if (x->editor)
        object_method(x->editor, gensym("wclose"));
}

// The text parsed as JSON replaces the contents: true, or false with the parser's explanation.
bool take_text(DictBox *x, const char *text, symbol *&explanation)
{
    _dictionary *parsed = nullptr;
    atom error;
    atom_setsym(&error, gensym(""));
    if (dictobj_dictionaryfromstring(&parsed, text, 1, &error) != VORL_ERR_NONE || !parsed) {
        explanation = atom_getsym(&error);
        return false;
    }
    dictionary_clone_to_existing(parsed, x->dictionary);
    object_free(&parsed->ob);
    vorl::dictobj::notify_modified(x, nullptr);
    return true;
}

// The alert over the editor's window: 1 when the user chose to go back and fix the text.
long ask_about(DictBox *x, symbol *explanation, const char *second)
{
    object *window = x->editor ? object_attr_getobj(x->editor, gensym("wind")) : nullptr;
    return interface_wind_advise_explain(window, parse_failed, explanation->name, fix_button, second, nullptr, 0);
}

void dict_edit(DictBox *x) { vorl::dictobj::on_main_thread(x, open_editor, gensym("edit"), 0, nullptr); }
void dict_dblclick(DictBox *x) { dict_edit(x); }
void dict_wclose(DictBox *x) { vorl::dictobj::on_main_thread(x, close_editor, gensym("wclose"), 0, nullptr); }

void dict_getsyntax(DictBox *, symbol **syntax)
{
    if (syntax)
        *syntax = gensym(".json");
}

// Before the editor saves its text to a file: only text that parses is saved, and it becomes the contents.
long dict_edcansave(DictBox *x, char **text, long, const char *, short)
{
    symbol *explanation = nullptr;
    if (text && *text && take_text(x, *text, explanation))
        return 1;
    if (!explanation)
        explanation = gensym("");
    if (ask_about(x, explanation, nullptr) != 1)
        object_error(&x->ob, "%s", not_taken);
    return 0;
}

void dict_eddidsave(DictBox *x, const char *name, short folder)
{
    vorl::dictobj::cache_filepath(x, folder, name);
    if (x->file_path)
        vorl::dictobj::watch_begin(x, folder, name);
}

void dict_okclose(DictBox *x, char *, short *answer)
{
    char *text = nullptr;
    if (x->editor)
        object_method(x->editor, gensym("gettext"), &text);
    if (text && text[0] && answer) {
        symbol *explanation = nullptr;
        if (take_text(x, text, explanation)) {
            *answer = close_at_once;
        } else if (ask_about(x, explanation, discard_button) == 1) {
            *answer = close_refused;
        } else {
            object_error(&x->ob, "%s", not_taken);
            *answer = close_at_once;
        }
    }
    sysmem_freeptr(text);
}

void dict_edclose(DictBox *x, void *, void *)
{
    const bool dirty = x->editor && object_attr_getchar(x->editor, gensym("dirty"));
    x->editor = nullptr;
    object_notify(x, gensym("editor_closed"), x->name);
    if (dirty)
        vorl::dictobj::notify_modified(x, nullptr);
}

}  // namespace

void vorl::dictobj::add_editor_methods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(dict_edit), "edit", 0);
    vorl::objects::add_dblclick(c, as_method(dict_dblclick), "Edit");
    class_addmethod(c, as_method(dict_wclose), "wclose", 0);
    class_addmethod(c, as_method(dict_getsyntax), "getsyntax", AT_DIRECT, 0);
    class_addmethod(c, as_method(dict_edcansave), "edcansave", AT_DIRECT, 0);
    class_addmethod(c, as_method(dict_eddidsave), "eddidsave", AT_DIRECT, 0);
    class_addmethod(c, as_method(dict_okclose), "okclose", AT_DIRECT, 0);
    class_addmethod(c, as_method(dict_edclose), "edclose", AT_DIRECT, 0);
}

void vorl::dictobj::forget_editor(DictBox *x)
{
    object *editor = x->editor;
    x->editor = nullptr;
    if (editor)
        object_free(editor);
}

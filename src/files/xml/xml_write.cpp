// xml_write.cpp: a document written as indented XML text: an optional declaration and processing
// instruction, then one node per line, a tab per level, a line per line of text, and " />" for
// elements without children (the indentation stops growing past a deep level). Everything passes through the document's converter when it is not
// written in UTF-8, and collects in memory before it goes to the file in large pieces.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "files/xml/xmltree_internal.h"
#include "files/xml/xmltree_value.h"
#include "vorl/charset.h"
#include "vorl/dialog.h"
#include "vorl/fileformat.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using namespace vorl::xml;

namespace {

constexpr std::size_t flush_size = 1 << 16;

// Where the text goes: converted piece by piece into memory, then into the file when there is one.
class Sink {
public:
    Sink(t_xmltree_node *x, sysfile_handle file) : doc_(document_of(x)), file_(file) {}

    // A piece the converter cannot convert is left out; a character the document's encoding lacks
    // goes as a character reference, which reads back as the character (the converter would put its
    // substitute in its place).
    void put(std::string_view bytes)
    {
        auto *converter = doc_ ? reinterpret_cast<charset_converter *>(doc_->converter) : nullptr;
        if (!converter || bytes.empty()) {
            out_.append(bytes);
        } else {
            std::size_t run = 0;
            for (std::size_t i = 0; i < bytes.size();) {
                const std::size_t length = sequence_length(bytes, i);
                if (length == 1 || convertible(converter, bytes.substr(i, length))) {
                    i += length;
                    continue;
                }
                convert(converter, bytes.substr(run, i - run));
                convert(converter, "&#" + std::to_string(code_point(bytes.substr(i, length))) + ";");
                i += length;
                run = i;
            }
            convert(converter, bytes.substr(run));
        }
        if (file_ && out_.size() >= flush_size)
            flush();
    }

    bool flush()
    {
        uint64_t count = out_.size();
        if (file_ && count && sysfile_write(file_, &count, out_.data()))
            failed_ = true;
        out_.clear();
        return !failed_;
    }

    std::string &text() { return out_; }

private:
    void convert(charset_converter *converter, std::string_view bytes)
    {
        char *converted = nullptr;
        long n = 0;
        if (!bytes.empty() && !charset_converter_convert(converter, bytes.data(), static_cast<long>(bytes.size()), &converted, &n))
            out_.append(converted, static_cast<std::size_t>(n));
        sysmem_freeptr(converted);
    }

    // Whether the encoding has the character: the converter gives something for it, and other than its
    // substitute (a character it leaves out, as it does the ones meant to be ignored, is not had either).
    static bool convertible(charset_converter *converter, std::string_view character)
    {
        char *converted = nullptr;
        long n = 0;
        const bool failed = charset_converter_convert(converter, character.data(), static_cast<long>(character.size()), &converted, &n) != 0;
        const bool substituted = !failed && n == 1 && converted[0] == '\x1a';
        sysmem_freeptr(converted);
        return !failed && n > 0 && !substituted;
    }

    // The length of the UTF-8 sequence at i (1 for a byte that starts none or a sequence cut short).
    static std::size_t sequence_length(std::string_view bytes, std::size_t i)
    {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
        if (i + length > bytes.size())
            return 1;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xc0) != 0x80)
                return 1;
        return length;
    }

    static uint32_t code_point(std::string_view sequence)
    {
        static constexpr unsigned char lead_bits[] = {0, 0x7f, 0x1f, 0x0f, 0x07};
        uint32_t value = static_cast<unsigned char>(sequence[0]) & lead_bits[sequence.size()];
        for (std::size_t k = 1; k < sequence.size(); ++k)
            value = (value << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3f);
        return value;
    }

    t_xmltree_document *doc_;
    sysfile_handle file_;
    std::string out_;
    bool failed_ = false;
};

bool is_blank(char c) { return charset_isspace(static_cast<unsigned char>(c)) != 0; }

// Each line of the text, trimmed, on a line of its own; blank lines and white space between lines go.
void write_text(Sink &sink, std::string_view text, const std::string &tabs)
{
    std::size_t i = 0;
    std::string line;
    while (true) {
        while (i < text.size() && is_blank(text[i]))
            ++i;
        if (i >= text.size())
            return;
        std::size_t end = i;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        std::size_t last = end;
        while (last > i && is_blank(text[last - 1]))
            --last;
        line = tabs;
        append_escaped(line, text.substr(i, last - i));
        line += '\n';
        sink.put(line);
        i = end;
    }
}

std::string tabs_for(long level) { return std::string(indent_levels(level), '\t'); }

void write_charnode(Sink &sink, t_xmltree_node *x, const std::string &tabs)
{
    t_xmltree_charnode *c = charnode(x);
    if (!c)
        return;
    const std::string_view data = c->data ? std::string_view(c->data, static_cast<std::size_t>(c->length)) : "";
    if (x->nodetype == types().text) {
        write_text(sink, data, tabs);
        return;
    }
    const bool cdata = x->nodetype == types().cdata;
    std::string piece = tabs + (cdata ? "<![CDATA[" : "<!--");
    piece.append(data);
    piece += cdata ? "]]>\n" : "-->\n";
    sink.put(piece);
}

void write_node(Sink &sink, t_xmltree_node *root, long level)
{
    const symbol *element = types().element;
    walk(
        root, level,
        [&](t_xmltree_node *x, long at) {
            if (x->nodetype != element) {
                write_charnode(sink, x, tabs_for(at));
                return false;
            }
            std::string line = tabs_for(at) + "<" + x->nodename->name;
            append_attributes(line, x, AttributeText::written);
            line += x->firstchild ? ">\n" : " />\n";
            sink.put(line);
            return true;
        },
        [&](t_xmltree_node *x, long at) {
            if (x->nodetype == element && x->firstchild)
                sink.put(tabs_for(at) + "</" + x->nodename->name + ">\n");
        });
}

// How many levels of elements the subtree holds below the node.
long depth_below(t_xmltree_node *root)
{
    long deepest = 0;
    walk(
        root, 0,
        [&](t_xmltree_node *, long at) {
            deepest = std::max(deepest, at);
            return true;
        },
        [](t_xmltree_node *, long) {});
    return deepest;
}

// Whether the subtree may be written: one deeper than reading takes would not read back.
bool writable(t_xmltree_node *x)
{
    if (depth_below(x) <= max_depth)
        return true;
    object_error(nullptr, "xmltree_document: cannot write a tree nested deeper than %ld levels", max_depth);
    return false;
}

// The converter of a write: from UTF-8 to the document's encoding, when that is another.
void start_converter(t_xmltree_document *x)
{
    if (x->converter)
        object_free(x->converter);
    x->converter = nullptr;
    symbol *utf8 = gensym("utf-8");
    if (x->encoding && x->encoding != utf8)
        x->converter = reinterpret_cast<object *>(charset_converter_new(utf8, x->encoding));
}

void end_converter(t_xmltree_document *x)
{
    if (x->converter)
        object_free(x->converter);
    x->converter = nullptr;
}

void write_document(Sink &sink, t_xmltree_document *x)
{
    if (x->header)
        sink.put(std::string("<?xml version=\"1.0\" encoding=\"") + x->encoding->name + "\" standalone=\"yes\"?>\n\n");
    if (x->instruction)
        sink.put(std::string("<?") + x->instruction_target->name + " " + x->instruction_data->name + "?>\n\n");
    for (t_xmltree_node *child = x->n.firstchild; child; child = child->nextsibling)
        write_node(sink, child, 0);
}

}  // namespace

long xmltree_document_do_write_tofilehandle(t_xmltree_document *x, sysfile_handle file, long)
{
    if (!x || !file || !writable(&x->n))
        return -1;
    start_converter(x);
    Sink sink(&x->n, file);
    write_document(sink, x);
    const bool written = sink.flush();
    end_converter(x);
    int64_t position = 0;
    sysfile_getpos(file, &position);
    sysfile_seteof(file, position);
    return written ? 0 : -1;
}

long xmltree_document_write_tobuffer(t_xmltree_document *x, char **block, long *size, long flags)
{
    if (!x || !block || !writable(&x->n))
        return -1;
    start_converter(x);
    Sink sink(&x->n, nullptr);
    write_document(sink, x);
    end_converter(x);
    std::string &text = sink.text();
    if (flags & XMLTREE_WRITE_ZERO)
        text += '\0';
    *block = static_cast<char *>(sysmem_newptr(text.size() ? text.size() : 1));
    if (!*block)
        return -1;
    std::memcpy(*block, text.data(), text.size());
    if (size)
        *size = static_cast<long>(text.size());
    return 0;
}

long xmltree_document_write_buffer(t_xmltree_document *x, _string *text)
{
    char *block = nullptr;
    if (!text || xmltree_document_write_tobuffer(x, &block, nullptr, XMLTREE_WRITE_ZERO))
        return -1;
    string_replace(text, block);
    sysmem_freeptr(block);
    return 0;
}

long xmltree_document_do_write(t_xmltree_document *x, symbol *, long ac, atom *av, long flags)
{
    if (!x)
        return -1;
    // A name given is cut to 511 bytes; one chosen in the save dialog may be as long as any file name.
    char name[VORL_PATH_CHARS] = "untitled.xml";
    short path = 0;
    if (ac > 0 && av && av[0].type == AT_SYMBOL) {
        strncpy_zero(name, av[0].value.sym->name, 512);
    } else {
        const uint32_t types[] = {FILETYPE_TEXT};
        uint32_t type = FILETYPE_TEXT;
        if (saveasdialog_extended_impl(name, &path, &type, types, 1))
            return 0;
    }
    sysfile_handle file = nullptr;
    if (path_createsysfile(name, path, FILETYPE_TEXT, &file) || !file) {
        object_error(nullptr, "xmltree_document_write: could not open file %s", name);
        return -1;
    }
    x->filename = gensym(name);
    x->path = path;
    const long result = xmltree_document_do_write_tofilehandle(x, file, flags);
    sysfile_close(file);
    return result;
}

long xmltree_document_write(t_xmltree_document *x, symbol *s, long ac, atom *av)
{
    return xmltree_document_do_write(x, s, ac, av, 0);
}

long xmltree_node_write(t_xmltree_node *x, sysfile_handle file, long level)
{
    return xml_tree_node_dowrite(x, file, level, 0);
}

long xml_tree_node_dowrite(t_xmltree_node *x, sysfile_handle file, long level, long)
{
    if (!x || !file || !writable(x))
        return -1;
    Sink sink(x, file);
    write_node(sink, x, level);
    return sink.flush() ? 0 : -1;
}

long xmltree_node_encode_and_write(t_xmltree_node *x, sysfile_handle file, uint64_t *count, const char *bytes)
{
    if (!x || !file || !count || !bytes)
        return -1;
    Sink sink(x, file);
    sink.put(std::string_view(bytes, static_cast<std::size_t>(*count)));
    return sink.flush() ? 0 : -1;
}

char *xmltree_convert_entities(const char *text, long *length)
{
    if (!text || !length || *length <= 0)
        return nullptr;
    const std::string_view in(text, static_cast<std::size_t>(*length));
    if (in.find_first_of("\"&<>") == std::string_view::npos)
        return nullptr;
    std::string out;
    append_escaped(out, in);
    auto *block = static_cast<char *>(sysmem_newptrclear(out.size() + 1));
    if (!block)
        return nullptr;
    std::memcpy(block, out.data(), out.size());
    *length = static_cast<long>(out.size());
    return block;
}

// xml_read.cpp: XML text turned into a document's tree by Expat, fed the whole text in one call, with
// callbacks that append elements, attributes, text, comments and CDATA sections under the node being
// built. Expat hands every name and text over in UTF-8 whatever the document's encoding, so the
// tree takes them as they come. Every node made is new and Expat refuses a name repeated among an
// element's attributes, so nodes and attributes join their parents directly, under one hold of the
// document's lock for the whole text. A node is built whole (attributes, children, their subtrees)
// before it joins its parent at its end, so that no other thread can reach the lists being filled
// (until the document's own children join it) and they take no lock. Expat cuts character data at
// every line break and reference: the pieces of one run are gathered and become a text node (or a
// CDATA section's data) in one go when the run ends, rather than growing the node's data piece by
// piece. A syntax error is posted with the byte offset and the line it is on; so is a document nested
// deeper than the tree takes, where reading stops.
#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>

#include "files/xml/xml_encoding.h"
#include "files/xml/xmltree_internal.h"
#include "kernel/symbols/name_cache.h"
#include "vorl/commonsyms.h"
#include "vorl/dialog.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using namespace vorl::xml;

namespace {

// What the callbacks share: the document being built and the character data not yet in it.
struct Reader {
    t_xmltree_document *doc;
    XML_Parser parser;    // for the callbacks that stop it
    std::string run;      // the pieces of character data met since the last node was made
    bool pending = false; // a piece was met (an empty one included)
    vorl::symtab::NameCache names;  // of the tags and attributes met so far
};

// The callbacks are handed the reader.
Reader &reader_of(void *user) { return *static_cast<Reader *>(user); }
t_xmltree_document *doc_of(void *user) { return reader_of(user).doc; }

// Links a node the reader made last among the children of the parent: without the list's lock below
// the document, where no other thread reaches yet.
void join(t_xmltree_document *doc, t_xmltree_node *parent, t_xmltree_node *made)
{
    link_last(parent, made, parent == &doc->n ? Reach::shared : Reach::unshared);
}

// Consecutive pieces of character data make one text node; inside a CDATA section they are its data.
// The run so far goes into the tree before any node is made or closed, and at the end of the text.
void flush_run(Reader &r)
{
    if (!r.pending)
        return;
    r.pending = false;
    t_xmltree_node *current = r.doc->currentnode;
    if (current->nodetype == types().cdata) {
        append_data(charnode(current), r.run.data(), r.run.size());
    } else if (current->lastchild && current->lastchild->nodetype == types().text) {
        append_data(charnode(current->lastchild), r.run.data(), r.run.size());
    } else if (t_xmltree_text *text = xmltree_document_createtextnode(r.doc, nullptr)) {
        append_data(text, r.run.data(), r.run.size());
        join(r.doc, current, &text->n);
    }
    r.run.clear();
}

// An element or CDATA section being built becomes the node the next ones go into; it joins its parent
// when it ends.
void enter(t_xmltree_document *doc, t_xmltree_node *made)
{
    made->parentnode = doc->currentnode;
    doc->currentnode = made;
    ++doc->depth;
}

// The node being built is whole: it joins its parent, which the next nodes go into. False at the
// document, which nothing encloses.
bool leave(t_xmltree_document *doc)
{
    t_xmltree_node *done = doc->currentnode;
    t_xmltree_node *parent = done->parentnode;
    if (!parent)
        return false;
    --doc->depth;
    done->parentnode = nullptr;
    join(doc, parent, done);
    doc->currentnode = parent;
    return true;
}

void XMLCALL on_declaration(void *user, const XML_Char *, const XML_Char *encoding, int)
{
    set_declared_encoding(doc_of(user), gensym(encoding ? encoding : ""));
}

void XMLCALL on_element_start(void *user, const XML_Char *name, const XML_Char **attributes)
{
    Reader &r = reader_of(user);
    t_xmltree_document *doc = r.doc;
    if (doc->depth >= max_depth) {
        XML_StopParser(r.parser, XML_FALSE);
        return;
    }
    flush_run(r);
    t_xmltree_element *element = xmltree_document_createelement(doc, r.names.get(name));
    if (!element)
        return;
    for (const XML_Char **pair = attributes; pair && pair[0] && pair[1]; pair += 2) {
        t_xmltree_attribute *attr = xmltree_document_createattribute(doc, r.names.get(pair[0]));
        if (!attr)
            continue;
        xmltree_node_setnodevalasstring(&attr->n, pair[1]);
        attr->specified = 1;
        add_attribute(element, attr, Reach::unshared);
    }
    enter(doc, &element->n);
}

void XMLCALL on_end(void *user, const XML_Char * = nullptr)
{
    flush_run(reader_of(user));
    leave(doc_of(user));
}

void XMLCALL on_cdata_end(void *user) { on_end(user); }

void XMLCALL on_characters(void *user, const XML_Char *bytes, int length)
{
    Reader &r = reader_of(user);
    r.run.append(bytes, static_cast<std::size_t>(std::max(length, 0)));
    r.pending = true;
}

void XMLCALL on_comment(void *user, const XML_Char *data)
{
    flush_run(reader_of(user));
    t_xmltree_document *doc = doc_of(user);
    if (t_xmltree_comment *comment = xmltree_document_createcomment(doc, data))
        join(doc, doc->currentnode, &comment->n);
}

void XMLCALL on_cdata_start(void *user)
{
    flush_run(reader_of(user));
    t_xmltree_document *doc = doc_of(user);
    if (t_xmltree_cdata *cdata = xmltree_document_createcdatasection(doc, nullptr))
        enter(doc, &cdata->n);
}

void XMLCALL on_instruction(void *user, const XML_Char *target, const XML_Char *data)
{
    xmltree_document_createprocessinginstruction(doc_of(user), gensym(target), gensym(data ? data : ""));
}

// References to entities of a document type declaration go here and vanish; so does the declaration.
void XMLCALL on_default(void *, const XML_Char *, int) {}
void XMLCALL on_doctype_start(void *, const XML_Char *, const XML_Char *, const XML_Char *, int) {}
void XMLCALL on_doctype_end(void *) {}

void install_callbacks(XML_Parser parser, Reader &reader)
{
    XML_SetUserData(parser, &reader);
    XML_SetXmlDeclHandler(parser, on_declaration);
    XML_SetElementHandler(parser, on_element_start, on_end);
    XML_SetDefaultHandler(parser, on_default);
    XML_SetCharacterDataHandler(parser, on_characters);
    XML_SetCommentHandler(parser, on_comment);
    XML_SetDoctypeDeclHandler(parser, on_doctype_start, on_doctype_end);
    XML_SetCdataSectionHandler(parser, on_cdata_start, on_cdata_end);
    XML_SetProcessingInstructionHandler(parser, on_instruction);
}

// The two error lines: where, and the rest of the line the error is on.
void report(XML_Parser parser, const char *text, long length, const char *filename)
{
    const long at = std::clamp(static_cast<long>(XML_GetCurrentByteIndex(parser)), 0L, length);
    // Only the depth limit stops the parser.
    const bool stopped = XML_GetErrorCode(parser) == XML_ERROR_ABORTED;
    const std::string deep = "elements nested deeper than " + std::to_string(max_depth) + " levels";
    const char *why = stopped ? deep.c_str() : XML_ErrorString(XML_GetErrorCode(parser));
    if (filename)
        object_error(nullptr, "xmltree_document: error reading file %s at byte offset %ld / %s", filename, at, why);
    else
        object_error(nullptr, "xmltree_document: error reading buffer at byte offset %ld / %s", at, why);
    const std::string_view before(text, static_cast<std::size_t>(at));
    const long line = 1 + static_cast<long>(std::count(before.begin(), before.end(), '\n'));
    std::string rest;
    for (long i = at; i < length && rest.size() < 255 && text[i] && text[i] != '\n' && text[i] != '\r'; ++i)
        rest += text[i];
    object_error(nullptr, "line (%ld): %s", line, rest.c_str());
}

// The file named by the first atom, located on the search path with no type filter.
bool locate(const char *name, char *filename, short *path)
{
    strncpy_zero(filename, name, VORL_PATH_CHARS);
    uint32_t type = 0;
    return locatefile_extended(filename, path, &type, nullptr, 0) == 0;
}

}  // namespace

long xmltree_document_parse(t_xmltree_document *x, const char *text, long length, const char *filename)
{
    if (!x || (!text && length > 0) || length < 0 || length > INT_MAX)
        return -1;
    x->currentnode = &x->n;
    x->depth = 0;
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser) {
        object_error(nullptr, "xmltree_document: could not allocate memory for parser");
        return -4;
    }
    Reader reader{x, parser};
    install_callbacks(parser, reader);
    long result = 0;
    bool failed = false;
    {
        // The new nodes are appended under one hold of the document's lock for the whole text.
        TreeLock lock(&x->n);
        failed = XML_Parse(parser, text, static_cast<int>(length), 1) == XML_STATUS_ERROR;
        // The text read before an error or the depth limit stays in the tree, as the nodes before it
        // do, and so do the nodes left open.
        flush_run(reader);
        while (leave(x)) {
        }
    }
    if (failed) {
        report(parser, text, length, filename);
        result = -1;
    }
    XML_ParserFree(parser);
    x->currentnode = nullptr;
    return result;
}

long xmltree_document_read_frombuffer(t_xmltree_document *x, const char *text, long length)
{
    if (!x)
        return -1;
    xmltree_node_removeallchildren(&x->n);
    return xmltree_document_parse(x, text, length, nullptr);
}

long xmltree_document_readfile(const char *filename, short path, t_xmltree_document **context)
{
    if (!filename || !context)
        return -1;
    sysfile_handle file = nullptr;
    if (path_opensysfile(filename, path, &file, READ_PERM) || !file)
        return -1;
    t_xmltree_document *doc = *context ? *context : xmltree_document_new();
    char **bytes = doc ? sysmem_newhandle(0) : nullptr;
    if (!bytes) {
        object_error(nullptr, "xmltree_document: could not allocate buffer for reading file");
        sysfile_close(file);
        if (doc && doc != *context)
            object_free(doc);
        return -1;
    }
    doc->filename = gensym(filename);
    doc->path = path;
    char fullname[VORL_PATH_CHARS] = "";
    if (path_topathname(path, filename, fullname))
        strncpy_zero(fullname, filename, VORL_PATH_CHARS);
    xmltree_node_removeallchildren(&doc->n);
    long result = sysfile_readtextfile(file, bytes, 0, TEXT_LB_UNIX | TEXT_ENCODING_RAW) ? -1 : 0;
    if (!result)
        result = xmltree_document_parse(doc, *bytes, sysmem_handlesize(bytes), fullname);
    sysmem_freehandle(bytes);
    sysfile_close(file);
    *context = doc;
    return result;
}

long xmltree_document_read(t_xmltree_document *x, symbol *, long ac, atom *av)
{
    if (!x)
        return -1;
    char filename[VORL_PATH_CHARS] = "";
    short path = 0;
    if (ac > 0 && av && av[0].type == AT_SYMBOL) {
        if (!locate(av[0].value.sym->name, filename, &path))
            return -1;
    } else {
        uint32_t type = 0;
        if (open_dialog_impl(filename, &path, &type, nullptr, 0))
            return -1;
    }
    return xmltree_document_readfile(filename, path, &x);
}

long xmltree_document_createheader(t_xmltree_document *x, symbol *encoding)
{
    if (!x)
        return -1;
    set_declared_encoding(x, encoding);
    return 0;
}

long xmltree_document_createprocessinginstruction(t_xmltree_document *x, symbol *target, symbol *data)
{
    if (!x)
        return -1;
    x->instruction = 1;
    x->instruction_target = target ? target : _common_symbols->s_empty;
    x->instruction_data = data ? data : _common_symbols->s_empty;
    return 0;
}

long xmltree_document_filename(t_xmltree_document *x, void *, long ac, atom *av)
{
    if (!x)
        return -1;
    x->filename = ac > 0 && av && av[0].type == AT_SYMBOL ? av[0].value.sym : _common_symbols->s_empty;
    return 0;
}

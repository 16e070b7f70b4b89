/* xmltree.h: XML documents held as trees of node objects (a document owning elements, text, comments
   and CDATA sections; elements owning attribute nodes), the operations on them, and their reading from
   XML text and writing back as indented XML text. The six node classes live in "nobox"; each node is
   reachable by these functions and by object_method with the method names given beside them.
   Blocks handed out are freed by the receiver with sysmem_freeptr.
   Implemented by the files layer. */
#ifndef VORL_XMLTREE_H
#define VORL_XMLTREE_H

#include "vorl/atom.h"
#include "vorl/linklist.h"
#include "vorl/string_object.h"
#include "vorl/sysfile.h"
#include "vorl/systhread.h"

VORL_BEGIN_C

/* Kinds of a node's value. */
enum { XMLTREE_VALUE_NONE = 0, XMLTREE_VALUE_ATOMS = 1, XMLTREE_VALUE_TEXT = 2 };

/* Write flags: a zero byte after the text (buffers). */
enum { XMLTREE_WRITE_ZERO = 0x200 };

/* The fields every node starts with. Children and attributes are lists that own their nodes. */
typedef struct _xmltree_node {
    object ob;
    symbol *nodename;             /* tag, attribute name, "text", "comment", "cdata"; "" for documents */
    atom *nodevalue;              /* the value held as atoms */
    long nodevalue_count;
    char *nodevalue_text;         /* the value held as text */
    symbol *nodetype;             /* "document", "element", "attribute", "text", "comment", "cdata" */
    struct _xmltree_node *parentnode;
    _linklist *childnodes;
    struct _xmltree_node *firstchild;
    struct _xmltree_node *lastchild;
    struct _xmltree_node *previoussibling;
    struct _xmltree_node *nextsibling;
    _linklist *attributes;
    struct _xmltree_node *ownerdocument;
    char valuekind;               /* XMLTREE_VALUE_... */
} t_xmltree_node;

typedef struct _xmltree_element {
    t_xmltree_node n;
    long reserved;
} t_xmltree_element;

typedef struct _xmltree_attribute {
    t_xmltree_node n;
    long specified;               /* 1 when read from a file */
} t_xmltree_attribute;

/* Text, comments and CDATA sections. */
typedef struct _xmltree_charnode {
    t_xmltree_node n;
    long length;                  /* bytes of data */
    char *data;                   /* zero-terminated, null while empty */
} t_xmltree_charnode;

typedef t_xmltree_charnode t_xmltree_text;
typedef t_xmltree_charnode t_xmltree_comment;
typedef t_xmltree_charnode t_xmltree_cdata;

typedef struct _xmltree_document {
    t_xmltree_node n;
    symbol *filename;
    short path;
    t_xmltree_node *currentnode;  /* while parsing */
    long depth;                   /* while parsing */
    char header;                  /* 1: written with an XML declaration */
    symbol *encoding;             /* "utf-8" at creation */
    char instruction;             /* 1: one processing instruction is kept */
    symbol *instruction_target;
    symbol *instruction_data;
    object *converter;            /* a "charset_converter" while writing */
    systhread_mutex lock;         /* recursive; serialises changes to children lists */
} t_xmltree_document;

/* Compares two children while sorting: nonzero when a may stand before b. */
typedef long (*xmltree_cmp_fn)(void *a, void *b);

/* Registers the six classes (once; later calls do nothing). */
void xmltree_init(void);

/* Plug-in node classes: the common methods and attributes, and those plus the character-data ones. */
void xmltree_node_addinterface(vorlclass *c);
void xmltree_charnode_addinterface(vorlclass *c);
/* Initialisers and releasers of the common fields (and of the character data). */
void xmltree_node_new(t_xmltree_node *x, symbol *type);
void xmltree_charnode_new(t_xmltree_charnode *x, symbol *type);
void xmltree_node_free(t_xmltree_node *x);
void xmltree_charnode_free(t_xmltree_charnode *x);

/* Constructors (objects of the classes in "nobox") and destructors. */
t_xmltree_document *xmltree_document_new(void);
t_xmltree_element *xmltree_element_new(void);
t_xmltree_attribute *xmltree_attribute_new(void);
t_xmltree_text *xmltree_text_new(void);
t_xmltree_comment *xmltree_comment_new(void);
t_xmltree_cdata *xmltree_cdata_new(void);
void xmltree_document_free(t_xmltree_document *x);
void xmltree_element_free(t_xmltree_element *x);
void xmltree_attribute_free(t_xmltree_attribute *x);
void xmltree_text_free(t_xmltree_text *x);
void xmltree_comment_free(t_xmltree_comment *x);
void xmltree_cdata_free(t_xmltree_cdata *x);

/* Document factory: new nodes owned by the document, not yet inserted. */
t_xmltree_element *xmltree_document_createelement(t_xmltree_document *x, symbol *tagname);
t_xmltree_attribute *xmltree_document_createattribute(t_xmltree_document *x, symbol *name);
t_xmltree_text *xmltree_document_createtextnode(t_xmltree_document *x, const char *data);
t_xmltree_comment *xmltree_document_createcomment(t_xmltree_document *x, const char *data);
t_xmltree_cdata *xmltree_document_createcdatasection(t_xmltree_document *x, const char *data);
/* Every node of the subtree named name (the node first, then depth first), in a list that does not
   own them (dispose of it with linklist_chuck); null when none is. */
_linklist *xmltree_document_getelementsbytagname(t_xmltree_document *x, symbol *name);
_linklist *xmltree_element_getelementsbytagname(t_xmltree_element *x, symbol *name);
/* Posts the tree to the console. */
void xmltree_document_print(t_xmltree_document *x);
void xmltree_node_print(t_xmltree_node *x, long depth);

/* Tree operations: 0, or -1 as described. */
long xmltree_node_appendchild(t_xmltree_node *x, t_xmltree_node *child);
long xmltree_node_insertbefore(t_xmltree_node *x, t_xmltree_node *newchild, t_xmltree_node *refchild);
long xmltree_node_replacechild(t_xmltree_node *x, t_xmltree_node *newchild, t_xmltree_node *oldchild);
long xmltree_node_removechild(t_xmltree_node *x, t_xmltree_node *child);
long xmltree_node_removeallchildren(t_xmltree_node *x);
long xmltree_node_haschildnodes(t_xmltree_node *x);
long xmltree_node_sortchildlist(t_xmltree_node *x, xmltree_cmp_fn cmp);
long xmltree_node_clonenode(t_xmltree_node *x);
long xmltree_text_splittext(t_xmltree_text *x);
long xmltree_cdata_splittext(t_xmltree_cdata *x);

/* Values. */
long xmltree_node_nodevalue(t_xmltree_node *x, long ac, atom *av);
long xmltree_node_getnodevalue(t_xmltree_node *x, long *ac, atom **av);
long xmltree_node_setnodevalasstring(t_xmltree_node *x, const char *text);
long xmltree_node_getnodevalasstring(t_xmltree_node *x, long *size, char **text);
long xmltree_node_nodevalue_sym(t_xmltree_node *x, symbol *s);
long xmltree_node_nodevalue_long(t_xmltree_node *x, long n);
long xmltree_node_nodevalue_float(t_xmltree_node *x, float f);
symbol *xmltree_node_getnodevalue_sym(t_xmltree_node *x);
long xmltree_node_getnodevalue_long(t_xmltree_node *x);
float xmltree_node_getnodevalue_float(t_xmltree_node *x);
long xmltree_node_nodevalue_sym_array(t_xmltree_node *x, long count, symbol **values);
long xmltree_node_nodevalue_long_array(t_xmltree_node *x, long count, long *values);
long xmltree_node_nodevalue_float_array(t_xmltree_node *x, long count, float *values);
long xmltree_node_getnodevalue_sym_array(t_xmltree_node *x, long count, symbol **values);
long xmltree_node_getnodevalue_long_array(t_xmltree_node *x, long count, long *values);
long xmltree_node_getnodevalue_float_array(t_xmltree_node *x, long count, float *values);
/* Appends the atom's text and a blank to the zero-terminated text in *text (a block grown as needed,
   *size its capacity; both may start null and 0). */
void xmltree_appendatom(const atom *a, char **text, long *size);

/* Element attributes. */
t_xmltree_attribute *xmltree_element_getattributenode(t_xmltree_element *x, symbol *name);
long xmltree_element_setattributenode(t_xmltree_element *x, t_xmltree_attribute *attr);
long xmltree_element_removeattributenode(t_xmltree_element *x, t_xmltree_attribute *attr);
long xmltree_element_removeattribute(t_xmltree_element *x, symbol *name);
long xmltree_element_getattribute(t_xmltree_element *x, symbol *name, long *ac, atom **av);
long xmltree_element_setattribute(t_xmltree_element *x, symbol *name, long ac, atom *av);
symbol *xmltree_element_getattribute_sym(t_xmltree_element *x, symbol *name);
long xmltree_element_getattribute_long(t_xmltree_element *x, symbol *name);
float xmltree_element_getattribute_float(t_xmltree_element *x, symbol *name);
long xmltree_element_setattribute_sym(t_xmltree_element *x, symbol *name, symbol *value);
long xmltree_element_setattribute_long(t_xmltree_element *x, symbol *name, long value);
long xmltree_element_setattribute_float(t_xmltree_element *x, symbol *name, float value);
long xmltree_element_getattribute_sym_array(t_xmltree_element *x, symbol *name, long count, symbol **values);
long xmltree_element_getattribute_long_array(t_xmltree_element *x, symbol *name, long count, long *values);
long xmltree_element_getattribute_float_array(t_xmltree_element *x, symbol *name, long count, float *values);
long xmltree_element_setattribute_sym_array(t_xmltree_element *x, symbol *name, long count, symbol **values);
long xmltree_element_setattribute_long_array(t_xmltree_element *x, symbol *name, long count, long *values);
long xmltree_element_setattribute_float_array(t_xmltree_element *x, symbol *name, long count, float *values);
void xmltree_element_attributes_funall(t_xmltree_element *x, linklist_item_fn fn, void *arg);
long xmltree_attr_symcompare(void *node, void *name);
long xmltree_element_symcompare(void *node, void *name);

/* Character data; offsets and counts in bytes, kept inside the data. */
long xmltree_charnode_appenddata(t_xmltree_charnode *x, const char *text);
long xmltree_charnode_insertdata(t_xmltree_charnode *x, long offset, const char *text);
long xmltree_charnode_deletedata(t_xmltree_charnode *x, long offset, long count);
long xmltree_charnode_replacedata(t_xmltree_charnode *x, long offset, long count, const char *text);
char *xmltree_charnode_substringdata(t_xmltree_charnode *x, long offset, long count);

/* Reading. Results 0, -1 (syntax error, file error), -4 (no parser). */
long xmltree_document_read(t_xmltree_document *x, symbol *s, long ac, atom *av);
long xmltree_document_readfile(const char *filename, short path, t_xmltree_document **context);
long xmltree_document_read_frombuffer(t_xmltree_document *x, const char *text, long length);
long xmltree_document_parse(t_xmltree_document *x, const char *text, long length, const char *filename);
long xmltree_document_createheader(t_xmltree_document *x, symbol *encoding);
long xmltree_document_createprocessinginstruction(t_xmltree_document *x, symbol *target, symbol *data);
long xmltree_document_filename(t_xmltree_document *x, void *attr, long ac, atom *av);

/* Writing. */
long xmltree_document_write(t_xmltree_document *x, symbol *s, long ac, atom *av);
long xmltree_document_do_write(t_xmltree_document *x, symbol *s, long ac, atom *av, long flags);
long xmltree_document_do_write_tofilehandle(t_xmltree_document *x, sysfile_handle file, long flags);
/* A new block of *size bytes (the zero byte of XMLTREE_WRITE_ZERO included). */
long xmltree_document_write_tobuffer(t_xmltree_document *x, char **block, long *size, long flags);
long xmltree_document_write_buffer(t_xmltree_document *x, _string *text);
long xmltree_node_write(t_xmltree_node *x, sysfile_handle file, long level);
long xml_tree_node_dowrite(t_xmltree_node *x, sysfile_handle file, long level, long flags);
long xmltree_node_encode_and_write(t_xmltree_node *x, sysfile_handle file, uint64_t *count, const char *bytes);
/* The text with '"', '&', '<' and '>' as entity references in a new block (its length stored), or
   null when nothing needs converting. */
char *xmltree_convert_entities(const char *text, long *length);

VORL_END_C

#endif

/* yaml.h: dictionaries read from and written to YAML files by the "yaml" class that an extension
   registers; without it these calls answer -1 and do nothing.
   Implemented by the files layer. */
#ifndef VORL_YAML_H
#define VORL_YAML_H

#include "vorl/dictionary.h"

VORL_BEGIN_C

void dictionary_yaml_init(void);
vorl_err dictionary_read_yaml(const char *filename, short path, _dictionary **dictionary);
vorl_err dictionary_write_yaml(const _dictionary *dictionary, const char *filename, short path);

VORL_END_C

#endif

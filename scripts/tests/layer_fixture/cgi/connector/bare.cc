// By its bare name, as through an include folder of its own.
#include "statement_nodes.h"

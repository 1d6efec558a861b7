// By its path from the root.
#include "cgi/template/statement_nodes.h"

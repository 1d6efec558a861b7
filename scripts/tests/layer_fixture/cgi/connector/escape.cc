// Out of the tree and back into it.
#include "../../../../elsewhere/cgi/template/statement_nodes.h"

// By a path relative to the including file.
#include "../template/statement_nodes.h"

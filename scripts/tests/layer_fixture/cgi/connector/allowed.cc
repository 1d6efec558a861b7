// Everything here is allowed.
#include <vector>

#include "../expression/expression_nodes.h"
#include "cgi/expression/expression_nodes.h"
#include "expression_nodes.h"
#include "sqlite3.h"

// In angle brackets.
#  include <cgi/template/statement_nodes.h>

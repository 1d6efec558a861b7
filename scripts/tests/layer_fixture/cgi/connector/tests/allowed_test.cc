// A test may include test support.
#include "cgi/values/tests/values_test_support.h"

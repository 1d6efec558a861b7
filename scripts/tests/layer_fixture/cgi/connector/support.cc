// Test support in a file that is not a test.
#include "cgi/values/tests/values_test_support.h"

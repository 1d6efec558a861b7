// Test support of the values.

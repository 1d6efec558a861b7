// An expression header both engines may include.

# The SQL evaluation of DVC connectors in dvcgi: the pieces of a statement's text, the ";"
# split, host parameters, cursor reading into answers, the read-back after a named INSERT,
# and the connector's citation lookup. Included by cgi/connector/CMakeLists.txt.

add_library(dv_cgi_sql STATIC
  connector_resolver.cc
  sql_command_kind.cc
  sql_cursor_reader.cc
  sql_evaluator.cc
  sql_non_code.cc
  sql_parameters.cc
  sql_pieces.cc
  sql_splitter.cc)
target_include_directories(dv_cgi_sql PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(dv_cgi_sql PUBLIC dv_cgi_expression dv_cgi_run dv_cgi_values dv_cgi_diag
                                        dv_connector_text dvkernel)

# The scanner and splitter tables, without a database.
dv_test(sql_text_test
  SOURCES tests/sql_text_test.cc
  LIBS dv_cgi_sql)

# Binding, cursor reading, paging, read-back, #ifexists and the citation lookup against a
# server of the test's own in DV_TEST_TMPDIR.
dv_test(sql_evaluation_test
  SOURCES
    tests/sql_evaluation_test.cc
    tests/sql_resolver_test.cc
    tests/sql_test_support.cc
    ${PROJECT_SOURCE_DIR}/cgi/values/tests/values_test_support.cc
  LIBS dv_cgi_sql dv_platform dvkernel_testing)

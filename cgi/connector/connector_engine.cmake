# The connector engine of dvcgi: the connector run (load, preprocessor, statement loop,
# blocks, its own answer, the RunProgram bridge) and the statements. Included by
# cgi/connector/CMakeLists.txt after the SQL evaluation.

add_library(dv_cgi_connector STATIC
  citation_context.cc
  citation_rule.cc
  connector_engine.cc
  connector_line.cc
  connector_preprocessor.cc
  connector_run.cc
  connector_run_blocks.cc
  connector_run_dispatch.cc
  disk_file_policy.cc
  header_statements.cc
  html_escape.cc
  program_statements.cc
  relogin_statement.cc
  run_program_bridge.cc
  sql_statement.cc
  transaction_statement.cc
  variable_statements.cc)
target_include_directories(dv_cgi_connector PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(dv_cgi_connector PUBLIC dv_cgi_sql dv_cgi_expression dv_cgi_run
                                              dv_connector_text dv_cgi_diag dv_cgi_values
                                              dv_platform dv_common dvprezen dvinet dvkernel)

# The engine without a database server: the preprocessor, citations and their rule, #if,
# the block readers and the dispatch errors.
dv_test(connector_engine_test
  SOURCES
    tests/citation_rule_test.cc
    tests/connector_run_test.cc
    tests/connector_preprocessor_test.cc
    tests/disk_file_policy_test.cc
    tests/engine_test_support.cc
  LIBS dv_cgi_connector dvkernel_testing)

# The citation places agree with the kernel's SQL lexer and the program language's lexer,
# compiled in from their libraries' sources.
dv_test(lexer_agreement_test
  SOURCES
    tests/lexer_agreement_test.cc
    ${PROJECT_SOURCE_DIR}/outside/dvkernel/src/sql_lexer.cc
    ${PROJECT_SOURCE_DIR}/outside/dvprezen/src/program_lexer.cc
  LIBS dv_cgi_connector)
if(TARGET lexer_agreement_test)
  target_include_directories(lexer_agreement_test PRIVATE
                             ${PROJECT_SOURCE_DIR}/outside/dvkernel/src
                             ${PROJECT_SOURCE_DIR}/outside/dvprezen/src)
endif()

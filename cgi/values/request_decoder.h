// The decoding of a request into its variables: the query string or form body, the CGI
// environment values, the names that locate the request, and the cookies.
#pragma once

#include "cgi/values/request_environment.h"

namespace dv {

// Fills `target.variables` from `request`, once per request (the request object delegates
// to it). In order, later steps replacing the values of variables of the same name:
//  1. all variables deleted; QUERY_STRING;
//  2. the input: URL-encoded pairs (QUERY_STRING then holds the decoded input), or for
//     multipart/form-data the parts of the body (QUERY_STRING a NULL String);
//  3. the name index rebuilt: QUERY_STRING and the form's names;
//  4. REMOTE_ADDR, REMOTE_HOST, HTTP_USER_AGENT and SERVER_NAME from the environment;
//  5-8. dv_client (the script path, URL-encoded; empty with the script-path flag),
//     dv_database, dv_application (URL-encoded names; the plain names also go to the error
//     record), dv_url (dv_client "/" dv_database "/" dv_application) and dv_www_object;
//  9. the cookies as HTTP_COOKIE_ + name;
//  10. the list of the variables in the log.
// Every variable made is flagged as from the request. A malformed form stops the form's
// decoding with error 41 (the variables decoded so far stay) and the later steps still run.
// Answers 1, or 0 when an error was reported.
[[nodiscard]] int DecodeRequestVariables(RequestEnvironment& request, const DecodeTarget& target);

}  // namespace dv

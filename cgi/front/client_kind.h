// The kind of client this program is: the number that the log and the error page name.
#pragma once

namespace dv {

// Client kind 1: CGI on Windows (the only kind there is; the log's head line and the
// standard error page print its names "CGI(Windows)" and "DVCGI(Windows)").
inline constexpr int kClientKindCgi = 1;

// The kind of this client: kClientKindCgi.
int GetClientKind();

}  // namespace dv

// Tests of the request decoding: URL-encoded pairs and their errors, multipart bodies with
// fields, files and multipart/mixed parts, cookies, the environment and dv_* variables,
// their precedence, and the request flag on every variable.
#include "cgi/values/request_decoder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cgi/values/multipart_form.h"
#include "cgi/values/tests/values_test_support.h"
#include "cgi/values/variable_set.h"

namespace dv {
namespace {

using test::BytesOf;
using test::Diagnostics;

// A request with fixed values.
class FakeRequest : public RequestEnvironment {
 public:
  // A name that isn't in this map reads as an empty string through GetEnv, so a test sets just the
  // entries it cares about.
  std::map<std::string, std::string> env;
  std::string input;
  // False makes Input() return null, which the decoder must tell apart from an empty input.
  bool has_input = true;
  std::string content_type;
  bool has_content_type = false;
  std::string script = "/cgi-bin/dvcgi";
  bool has_script = true;
  bool script_path = false;
  std::string database = "srv";
  std::string application = "app";
  std::string object = "page";

  // Unknown names give "" and not null. The pointer refers to the map's own string, so it holds
  // until that entry is changed or erased.
  const char* GetEnv(const char* name) override {
    auto found = env.find(name);
    return found != env.end() ? found->second.c_str() : "";
  }
  const char* Input() override { return has_input ? input.c_str() : nullptr; }
  // The length comes from the string and not from a terminator, so a body with a NUL inside is
  // passed whole. It ignores has_input; tests that clear the flag leave input empty, which makes
  // the length 0.
  uint32_t InputLength() override { return static_cast<uint32_t>(input.size()); }
  const char* ContentType() override { return has_content_type ? content_type.c_str() : nullptr; }
  const char* ScriptName() override { return has_script ? script.c_str() : nullptr; }
  bool ScriptPathFlag() override { return script_path; }
  const char* DatabaseName() override { return database.c_str(); }
  const char* ApplicationName() override { return application.c_str(); }
  const char* WwwObjectName() override { return object.c_str(); }

  // Turns the request into a form upload. The caller supplies the raw parameter text, quotes
  // included, and a body already framed with its boundary lines. Both replace what an earlier call
  // set, so a loop can reuse one request.
  void Multipart(const std::string& boundary_parameter, const std::string& body) {
    content_type = "multipart/form-data; " + boundary_parameter;
    has_content_type = true;
    input = body;
  }
};

// GoogleTest builds a new fixture for each test, so the request, the variables and the diagnostics
// start out fresh. Within one test they persist from one Decode() to the next.
class RequestDecoderTest : public ::testing::Test {
 protected:
  // Decodes into the fixture's own set and returns the decoder's result: 1 on success, 0 after a
  // malformed form. Tests that loop over cases build their own target instead, so one case can't
  // leave variables or an error code for the next.
  int Decode() {
    DecodeTarget target{&variables, &d.errors, &d.log};
    return DecodeRequestVariables(request, target);
  }
  // The values of a variable as texts ("<missing>" when there is no such variable).
  std::vector<std::string> Values(const char* name) {
    Variable* variable = variables.Find(name, 0, false, 0);
    if (variable == nullptr) return {"<missing>"};
    std::vector<std::string> out;
    // One variable holds a chain of values; the position in the chain becomes the position in the
    // returned vector.
    int count = variable->value().CountValues();
    for (int i = 0; i < count; ++i) out.push_back(test::TextOf(variable->value(), i));
    return out;
  }
  // Checks the count along with the text: a variable with two values gives "<2 values>", so a
  // comparison with the expected text fails. A missing variable gives "<missing>", because
  // Values() returns that marker as a single element.
  std::string One(const char* name) {
    std::vector<std::string> values = Values(name);
    return values.size() == 1 ? values[0] : "<" + std::to_string(values.size()) + " values>";
  }
  // Null when the set has no such variable; the set keeps ownership of the result.
  Variable* Get(const char* name) { return variables.Find(name, 0, false, 0); }

  Diagnostics d;
  FakeRequest request;
  VariableSet variables;
};

using Strings = std::vector<std::string>;

// ---- URL-encoded forms ----

TEST_F(RequestDecoderTest, QueryStringPairs) {
  // Values of one name, in any case and between others, join its chain in their order.
  request.input = "a=1&b=&a=x%41&A=3&b=4";
  ASSERT_EQ(Decode(), 1);
  // "%41" is the byte 0x41, "A", so "x%41" becomes "xA". The pair "A=3" lands here as the third
  // value because names match without regard to case.
  EXPECT_EQ(Values("a"), (Strings{"1", "xA", "3"}));
  // "b=" is a valid pair with an empty value and still takes a place in the chain.
  EXPECT_EQ(Values("b"), (Strings{"", "4"}));
  EXPECT_EQ(Get("b")->value().CountValues(), 2);
  // The stored query string is the unescaped text, "xA" where the input had "x%41", while the
  // names keep their case and the pairs their order.
  EXPECT_EQ(One("QUERY_STRING"), "a=1&b=&a=xA&A=3&b=4");
  EXPECT_EQ(d.errors.code(), 0);
  // The index lists each name once, in order of first appearance, with a blank on both sides. "A"
  // adds no entry of its own, and the environment and dv_* variables aren't listed.
  EXPECT_EQ(variables.index(), " QUERY_STRING a b ");
}

// A malformed pair ends the form decoding at that point: the pairs before it stay, the pair itself
// and those after it are dropped, and the result is 0 with error code 41.
TEST_F(RequestDecoderTest, MalformedPairsStopDecodingWithError41) {
  struct Case {
    const char* input;
    const char* decoded;  // the variables that stay, "name=value" joined by blanks
  };
  // The last row shows what a name may contain: "." is accepted, and "%C4%8D" decodes to the two
  // UTF-8 bytes of "č". Decoding then stops at "z", which has no "=", so two variables remain.
  const Case cases[] = {
      {"a&b=1", ""},          // no "=" after the name
      {"x=1&a+b=2", "x=1"},   // "+" is no name character
      {"x=1&=2&y=3", "x=1"},  // an empty name
      {"x=1&&y=2", "x=1"},   {"x=1&y", "x=1"},
      {"x=1&a-b=2", "x=1"},  {"x.y=1&%C4%8D=2&z", "x.y=1 č=2"},
  };
  // Each case gets a new set and new diagnostics; only the request is shared, and its input is
  // overwritten.
  for (const Case& c : cases) {
    Diagnostics diagnostics;
    VariableSet set;
    request.input = c.input;
    DecodeTarget target{&set, &diagnostics.errors, &diagnostics.log};
    EXPECT_EQ(DecodeRequestVariables(request, target), 0) << c.input;
    EXPECT_EQ(diagnostics.errors.code(), 41) << c.input;
    // Rebuilds the surviving pairs from the set. Index 0 is QUERY_STRING, so the walk starts at 1;
    // for "a&b=1" it meets REMOTE_ADDR right there and the text stays empty.
    std::string decoded;
    // The form's variables sit between QUERY_STRING and REMOTE_ADDR.
    for (int i = 1; i < set.Count() && std::string(set.At(i)->name()) != "REMOTE_ADDR"; ++i) {
      if (!decoded.empty()) decoded += " ";
      decoded += std::string(set.At(i)->name()) + "=" + test::TextOf(set.At(i)->value());
    }
    EXPECT_EQ(decoded, c.decoded) << c.input;
    // The later steps still ran.
    EXPECT_NE(set.Find("dv_url", 0, false, 0), nullptr) << c.input;
  }
}

// Missing input is no error: decoding succeeds and QUERY_STRING exists with a null value.
TEST_F(RequestDecoderTest, NoInputGivesANullQueryString) {
  request.has_input = false;
  ASSERT_EQ(Decode(), 1);
  ASSERT_NE(Get("QUERY_STRING"), nullptr);
  EXPECT_TRUE(Get("QUERY_STRING")->value().IsNull());
  // A null value still has a kind, so code must test IsNull() and not infer it from the kind.
  EXPECT_EQ(Get("QUERY_STRING")->value().kind(), ValueKind::kString);
}

// ---- Precedence and the environment ----

TEST_F(RequestDecoderTest, EnvironmentAndPathValuesWinOverFields) {
  // The form tries to set names that the environment and the path also supply. For REMOTE_ADDR and
  // dv_url the field's value is replaced and not chained, which is why exactly one value is
  // expected below.
  request.input = "REMOTE_ADDR=1.2.3.4&dv_url=evil&QUERY_STRING=more";
  request.env["REMOTE_ADDR"] = "10.0.0.7";
  request.env["HTTP_USER_AGENT"] = "Tester/1";
  ASSERT_EQ(Decode(), 1);
  EXPECT_EQ(Values("REMOTE_ADDR"), (Strings{"10.0.0.7"}));
  // The environment has no REMOTE_HOST here, yet the variable is created with one empty value.
  EXPECT_EQ(Values("REMOTE_HOST"), (Strings{""}));
  EXPECT_EQ(One("HTTP_USER_AGENT"), "Tester/1");
  // Built as script name, "/", database, "/", application: "/cgi-bin/dvcgi" + "/srv" + "/app".
  EXPECT_EQ(One("dv_url"), "/cgi-bin/dvcgi/srv/app");
  // A field named QUERY_STRING adds its value after the query string.
  EXPECT_EQ(Values("QUERY_STRING"),
            (Strings{"REMOTE_ADDR=1.2.3.4&dv_url=evil&QUERY_STRING=more", "more"}));
}

TEST_F(RequestDecoderTest, UrlWithAndWithoutTheScriptPathFlag) {
  // The names hold characters that URL escaping treats differently: in the script name a blank
  // becomes "%20" while "/" and "+" stay.
  request.script = "/cgi bin/dv+cgi";
  request.database = "my db";
  request.application = "app/x";
  request.object = "page one";
  request.has_input = false;
  ASSERT_EQ(Decode(), 1);
  EXPECT_EQ(One("dv_client"), "/cgi%20bin/dv+cgi");
  EXPECT_EQ(One("dv_database"), "my%20db");
  // A slash inside the application name is escaped to "%2F", as a plain one would read as another
  // path segment in dv_url.
  EXPECT_EQ(One("dv_application"), "app%2Fx");
  EXPECT_EQ(One("dv_url"), "/cgi%20bin/dv+cgi/my%20db/app%2Fx");
  // The object name is stored as given, with no escaping.
  EXPECT_EQ(One("dv_www_object"), "page one");
  // The error state receives the raw names, not the escaped forms that the variables hold.
  EXPECT_STREQ(d.errors.database_name(), "my db");
  EXPECT_STREQ(d.errors.application_name(), "app/x");

  request.script_path = true;
  // Decodes again into the same set. The checks below expect single values, so the dv_* variables
  // must be replaced and not extended.
  ASSERT_EQ(Decode(), 1);
  EXPECT_EQ(One("dv_client"), "");
  EXPECT_EQ(One("dv_url"), "/my%20db/app%2Fx");
  // The flag is cleared first, so the null script name alone accounts for the missing prefix in
  // the next result.
  request.script_path = false;
  request.has_script = false;
  ASSERT_EQ(Decode(), 1);
  EXPECT_EQ(One("dv_url"), "/my%20db/app%2Fx");
}

// ---- Cookies ----

TEST_F(RequestDecoderTest, CookiesBecomeTheirOwnVariables) {
  request.input = "s=field&HTTP_COOKIE_t=forged";
  request.env["REMOTE_ADDR"] = "10.0.0.7";
  // The header mixes the awkward forms: "flag" and "novalue" have no "=", "s" comes twice, one
  // pair follows its semicolon without a blank and another after two blanks, and one cookie bears
  // the name of an environment variable.
  request.env["HTTP_COOKIE"] = "flag; s=abc; t=x%20y;REMOTE_ADDR=6.6.6.6; s=again;  novalue";
  ASSERT_EQ(Decode(), 1);
  // A repeated cookie extends the chain in header order, as repeated form fields do.
  EXPECT_EQ(Values("HTTP_COOKIE_s"), (Strings{"abc", "again"}));
  EXPECT_EQ(Values("HTTP_COOKIE_t"), (Strings{"x y"}));  // the cookie, not the field
  EXPECT_EQ(Values("HTTP_COOKIE_REMOTE_ADDR"), (Strings{"6.6.6.6"}));
  // A cookie never adds to or renames another variable.
  EXPECT_EQ(Values("REMOTE_ADDR"), (Strings{"10.0.0.7"}));
  EXPECT_EQ(Values("s"), (Strings{"field"}));
  // A cookie without a value is skipped; it does not swallow the next name.
  for (int i = 0; i < variables.Count(); ++i) {
    // If the search for "=" ran past the semicolon after "flag", the name would come out as "flag;
    // s". A semicolon in any name would reveal that.
    EXPECT_EQ(std::string(variables.At(i)->name()).find(';'), std::string::npos);
  }
  // The log shows the cookie header without its values.
  std::string lines = d.Lines();
  EXPECT_NE(lines.find("HTTP_COOKIE="), std::string::npos);
  EXPECT_EQ(lines.find("abc"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("6.6.6.6"), std::string::npos) << lines;
  EXPECT_NE(lines.find("the list of the input variables:\n"), std::string::npos);
  EXPECT_NE(lines.find("the end of the list of the input variables\n"), std::string::npos);
}

// ---- The request flag ----

TEST_F(RequestDecoderTest, EveryVariableIsFlaggedAsFromTheRequest) {
  request.Multipart("boundary=B",
                    "--B\r\nContent-Disposition: form-data; name=\"f\"\r\n\r\nv\r\n"
                    "--B\r\nContent-Disposition: form-data; name=\"up\"; filename=\"a.txt\"\r\n"
                    "Content-Type: text/plain\r\n\r\nfile\r\n--B--\r\n");
  request.env["HTTP_COOKIE"] = "c=1";
  request.env["REMOTE_ADDR"] = "1.1.1.1";
  ASSERT_EQ(Decode(), 1);
  // The exact count proves that the loop below covers the whole set, form, file, cookie,
  // environment and path values alike. A change that makes the decoder create one more variable
  // has to update it.
  ASSERT_EQ(variables.Count(), 15);
  for (int i = 0; i < variables.Count(); ++i) {
    EXPECT_TRUE(variables.At(i)->from_request()) << variables.At(i)->name();
  }
}

// ---- Multipart ----

TEST_F(RequestDecoderTest, MultipartFieldAndFileWithAWindowsPath) {
  const char raw[] = "bin\0ary\r\nline\r\n--not-the-boundary\r\n";
  // The explicit size keeps the NUL in the middle and drops just the literal's terminator;
  // building from the pointer alone would stop after "bin".
  std::string data(raw, sizeof raw - 1);
  // The delimiter line is two dashes plus the boundary, so "----XyZ" gives six dashes in the body.
  // The data has a line that starts with "--" too, which must not end the part.
  request.Multipart("boundary=\"----XyZ\"; charset=utf-8",
                    "------XyZ\r\nContent-Disposition: form-data; name=\"title\"\r\n\r\n"
                    "Hello\r\nworld\r\n"
                    "------XyZ\r\nContent-Disposition: form-data; name=\"doc\"; "
                    "filename=\"C:\\dir\\a.txt\"\r\nContent-Type: application/octet-stream\r\n"
                    "X-Other: skipped\r\n\r\n" +
                        data + "\r\n------XyZ--\r\n");
  ASSERT_EQ(Decode(), 1) << d.Lines();
  // The line break inside the text is kept; the one just before the delimiter belongs to the
  // delimiter and is removed.
  EXPECT_EQ(One("title"), "Hello\r\nworld");
  Variable* doc = Get("doc");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->value().kind(), ValueKind::kBlob);
  // The data itself ends in a line break and the body adds another before the delimiter. Just the
  // added one may go, so the comparison covers every byte, the NUL included.
  EXPECT_EQ(BytesOf(doc->value()), data);
  // The directory is cut off at the last backslash.
  EXPECT_EQ(One("doc_filename"), "a.txt");
  EXPECT_EQ(One("doc_content_type"), "application/octet-stream");
  EXPECT_TRUE(Get("QUERY_STRING")->value().IsNull());
  // A file adds its companions right after itself, and the X-Other header leaves no variable.
  EXPECT_EQ(variables.index(), " QUERY_STRING title doc doc_filename doc_content_type ");
}

TEST_F(RequestDecoderTest, MultipartEmptyFileAndEmptyFileField) {
  // This body uses bare "\n" line ends and has nothing after the closing delimiter; both must be
  // accepted.
  request.Multipart("boundary=B",
                    "--B\nContent-Disposition: form-data; name=\"empty\"; filename=\"/tmp/e.bin\"\n"
                    "\n\n--B\nContent-Disposition: form-data; name=\"none\"; filename=\"\"\n"
                    "Content-Type: application/octet-stream\n\n\n--B--");
  ASSERT_EQ(Decode(), 1) << d.Lines();
  ASSERT_NE(Get("empty"), nullptr);
  EXPECT_EQ(Get("empty")->value().kind(), ValueKind::kBlob);
  EXPECT_EQ(Get("empty")->value().CountValues(), 1);
  // A named file with no bytes is a null blob that still counts as one value, so it stays in step
  // with its name and type.
  EXPECT_TRUE(Get("empty")->value().IsNull());
  EXPECT_EQ(One("empty_filename"), "e.bin");
  // The part has no Content-Type, yet the companion variable exists and is empty; One() would
  // return "<missing>" otherwise.
  EXPECT_EQ(One("empty_content_type"), "");
  EXPECT_EQ(Get("none"), nullptr);  // a file field left empty adds nothing
  EXPECT_EQ(Get("none_filename"), nullptr);
}

TEST_F(RequestDecoderTest, MultipartMixedWithTwoFiles) {
  // The inner parts carry just a file name, so they take the field name "files" from the outer
  // part. After "--BbC04y--" the decoder has to go back to the outer boundary to find the end of
  // the form.
  request.Multipart("boundary=AaB03x",
                    "--AaB03x\r\nContent-Disposition: form-data; name=\"submitter\"\r\n\r\nJoe\r\n"
                    "--AaB03x\r\nContent-Disposition: form-data; name=\"files\"\r\n"
                    "Content-Type: multipart/mixed; boundary=BbC04y\r\n\r\n"
                    "--BbC04y\r\nContent-Disposition: file; filename=\"file1.txt\"\r\n"
                    "Content-Type: text/plain\r\n\r\n... contents of file1.txt ...\r\n"
                    "--BbC04y\r\nContent-Disposition: file; filename=\"file2.gif\"\r\n"
                    "Content-Type: image/gif\r\nContent-Transfer-Encoding: binary\r\n\r\n"
                    "GIF89a\r\n--BbC04y--\r\n--AaB03x--\r\n");
  ASSERT_EQ(Decode(), 1) << d.Lines();
  EXPECT_EQ(One("submitter"), "Joe");
  Variable* files = Get("files");
  ASSERT_NE(files, nullptr);
  ASSERT_EQ(files->value().CountValues(), 2);
  EXPECT_EQ(BytesOf(*files->value().NthValue(0)), "... contents of file1.txt ...");
  EXPECT_EQ(BytesOf(*files->value().NthValue(1)), "GIF89a");
  // The three chains run in parallel: position 1 is "GIF89a" in the data, "file2.gif" here and
  // "image/gif" in the types.
  EXPECT_EQ(Values("files_filename"), (Strings{"file1.txt", "file2.gif"}));
  EXPECT_EQ(Values("files_content_type"), (Strings{"text/plain", "image/gif"}));
}

TEST_F(RequestDecoderTest, MalformedMultipartBodies) {
  struct Case {
    const char* name;
    const char* content_type;
    // A std::string and not a C string, because one case has a NUL inside its body.
    std::string body;
    // Matched as a substring, so a row may give just part of the line.
    const char* reason;  // the line the log gets
    const char* kept;    // a field decoded before the fault, or null
  };
  // A complete, valid part. Rows that put it before the fault check that fields already decoded
  // survive the error.
  const std::string field = "--B\r\nContent-Disposition: form-data; name=\"f\"\r\n\r\nv\r\n";
  // In the NUL row the length 59 counts the whole literal, with the NUL as one byte; without it
  // the string would end after "u" and the row would test a truncated body instead.
  const Case cases[] = {
      {"missing closing boundary", "boundary=B", field + "--B\r\n", "ends before", "f"},
      {"body ends inside data", "boundary=B",
       field + "--B\r\nContent-Disposition: form-data; "
               "name=\"g\"\r\n\r\nno end",
       "ends before", "f"},
      {"no boundary value", "charset=x", field, "there is no boundary value in Content-type\n",
       nullptr},
      {"empty boundary", "boundary=\"\"", field, "there is no boundary value", nullptr},
      {"no start boundary", "boundary=B", "preamble\r\n" + field,
       "there is no boundary at the start of multipart part\n", nullptr},
      {"junk after boundary", "boundary=B", "--Bx\r\n",
       "there is no new-line character after boundary\n", nullptr},
      {"no disposition", "boundary=B", "--B\r\nContent-Type: text/plain\r\n\r\nx\r\n--B--",
       "there is no Content-disposition at the start of multipart part\n", nullptr},
      {"unquoted name", "boundary=B", "--B\r\nContent-Disposition: form-data; name=f\r\n",
       "there are no double quotes in value of name parameter of Content-disposition\n", nullptr},
      {"empty name", "boundary=B", "--B\r\nContent-Disposition: form-data; name=\"\"\r\n",
       "there is zero length name in Content-disposition\n", nullptr},
      {"unquoted filename", "boundary=B",
       "--B\r\nContent-Disposition: form-data; name=\"f\"; filename=a\r\n",
       "there are no double quotes in value of filename parameter of Content-disposition\n",
       nullptr},
      {"unknown parameter", "boundary=B", "--B\r\nContent-Disposition: form-data; size=\"3\"\r\n",
       "unknown parameter of Content-disposition (neither name nor filename)\n", nullptr},
      {"junk after parameters", "boundary=B",
       "--B\r\nContent-Disposition: form-data; name=\"f\" x\r\n",
       "there is no new-line character after parameters of Content-disposition\n", nullptr},
      {"mixed without boundary", "boundary=B",
       "--B\r\nContent-Disposition: form-data; name=\"f\"\r\nContent-Type: multipart/mixed\r\n\r\n",
       "there is no boundary in Content-type: multipart/mixed\n", nullptr},
      {"file part without name", "boundary=B",
       "--B\r\nContent-Disposition: form-data; filename=\"a\"\r\n\r\nx\r\n--B--",
       "there was no name parameter or filename parameter in multipart part\n", nullptr},
      {"mixed inside mixed", "boundary=B",
       "--B\r\nContent-Disposition: form-data; name=\"f\"\r\n"
       "Content-Type: multipart/mixed; boundary=C\r\n\r\n"
       "--C\r\nContent-Disposition: file; name=\"g\"\r\n"
       "Content-Type: multipart/mixed; boundary=D\r\n\r\n"
       "--D\r\nContent-Disposition: file; filename=\"x\"\r\n\r\nx\r\n--D--\r\n--C--\r\n--B--",
       "nested more than one level", nullptr},
      {"CR in a content type", "boundary=B",
       field + "--B\r\nContent-Disposition: form-data; name=\"u\"; filename=\"a\"\r\n"
               "Content-Type: text/plain\rX-Evil: 1\r\n\r\nx\r\n--B--",
       "control character in a header", "f"},
      {"CR in a file name", "boundary=B",
       field + "--B\r\nContent-Disposition: form-data; name=\"u\"; filename=\"a\rb\"\r\n"
               "\r\nx\r\n--B--",
       "control character in a header", "f"},
      {"NUL in a field name", "boundary=B",
       field + std::string("--B\r\nContent-Disposition: form-data; name=\"u\0v\"\r\n\r\nx"
                           "\r\n--B--", 59),
       "control character in a header", "f"},
      {"escape in another header", "boundary=B",
       field + "--B\r\nContent-Disposition: form-data; name=\"u\"; filename=\"a\"\r\n"
               "X-Note: \x1b[2J\r\n\r\nx\r\n--B--",
       "control character in a header", "f"},
  };
  for (const Case& c : cases) {
    Diagnostics diagnostics;
    VariableSet set;
    request.Multipart(c.content_type, c.body);
    DecodeTarget target{&set, &diagnostics.errors, &diagnostics.log};
    EXPECT_EQ(DecodeRequestVariables(request, target), 0) << c.name;
    EXPECT_EQ(diagnostics.errors.code(), 41) << c.name;
    // The code is 41 for every fault, so the log line is what shows that the intended check fired.
    EXPECT_NE(diagnostics.Lines().find(c.reason), std::string::npos) << c.name << "\n"
                                                                     << diagnostics.Lines();
    if (c.kept != nullptr) {
      EXPECT_NE(set.Find(c.kept, 0, false, 0), nullptr) << c.name;
    }
    // The path values are set even after a multipart error, as with malformed pairs.
    EXPECT_NE(set.Find("dv_www_object", 0, false, 0), nullptr) << c.name;
  }
}

TEST(ParseBoundary, QuotedOrEndingAtSemicolonOrBlank) {
  struct Case {
    const char* text;
    const char* boundary;
  };
  // Leading dashes are dropped, so "----abc" gives "abc" and "---" leaves nothing and gives null.
  // Quotes let a boundary hold blanks and semicolons, where an unquoted one ends; an unclosed
  // quote gives null. The parameter name matches in any case.
  const Case cases[] = {
      {"; boundary=abc", "abc"},
      {"; BOUNDARY=----abc", "abc"},
      {"; boundary=\"--a b;c\"; charset=x", "a b;c"},
      {"; boundary=abc; charset=x", "abc"},
      {"; boundary=abc charset", "abc"},
      {"; boundary=abc\r\nx", "abc"},
      {"; charset=x", nullptr},
      {"; boundary=", nullptr},
      {"; boundary=---", nullptr},
      {"; boundary=\"unclosed", nullptr},
  };
  for (const Case& c : cases) {
    // The result is a heap string that the caller owns and releases with free().
    char* boundary = ParseBoundary(c.text);
    if (c.boundary == nullptr) {
      EXPECT_EQ(boundary, nullptr) << c.text;
    } else {
      // The fatal form is needed, since the comparison after it expects a real string.
      ASSERT_NE(boundary, nullptr) << c.text;
      EXPECT_STREQ(boundary, c.boundary);
    }
    // Runs for the null results too, where free() does nothing.
    std::free(boundary);
  }
}

}  // namespace
}  // namespace dv

// Golden pages through the dvcgi program: a template request runs from the CGI environment
// to the page (citations of request values, conditions, loops, includes through selectors),
// and its failures end in the application's error template or the standard error page.
#include <gtest/gtest.h>

#include <string>

#include "e2e_fixture.h"

namespace dv::e2e {
namespace {

class DvcgiTemplateTest : public DvcgiTest {
 protected:
  void SetUp() override {
    DvcgiTest::SetUp();
    MakeServer();
    WriteConfig("debug", 0);
  }

  Response Get(const std::string& object, const std::string& query = "") {
    Request request;
    request.path_info = "/" + server() + "/shop/" + object;
    request.query = query;
    return Run(request);
  }
};

TEST_F(DvcgiTemplateTest, TemplatePageFromTheRequest) {
  PutObject("page",
            "<html><%name%>/<%n + 1%>/<%if n > 2%>big<%else%>small<%endif%>/"
            "<%for i := 1 to 3%><%i%><%endfor%>/<%dv_www_object%></html>",
            "template");
  Response response = Get("page.htd", "name=Eva&n=3");
  EXPECT_EQ(response.StatusLine(), "Status: 200 OK");
  EXPECT_EQ(response.body, "<html>Eva/4/big/123/page</html>");
  EXPECT_NE(LogText().find("analysing HTD template page ..."), std::string::npos);
}

TEST_F(DvcgiTemplateTest, PostedFormAndEscaping) {
  // Escaped as a call over a name and as a call over an expression: the same text.
  PutObject("form",
            "<p><%Str2HTMLConstStr(text)%>|<%Str2HTMLConstStr(text + '')%>|<%text%></p>",
            "template");
  Request request;
  request.method = "POST";
  request.path_info = "/" + server() + "/shop/form.htd";
  request.content_type = "application/x-www-form-urlencoded";
  request.body = "text=%3Cb%3E%27%22%26";
  Response response = Run(request);
  EXPECT_EQ(response.body,
            "<p>&lt;b&gt;&#39;&quot;&amp;|&lt;b&gt;&#39;&quot;&amp;|<b>'\"&</p>");
}

TEST_F(DvcgiTemplateTest, ErrorsEndInTheStandardErrorPageWithoutDeferr) {
  PutObject("page", "partial <%missing%>", "template");
  Response response = Get("page.htd");
  EXPECT_EQ(response.PageErrorCode(), 77);
  EXPECT_EQ(response.body.find("partial"), std::string::npos);
}

TEST_F(DvcgiTemplateTest, ErrorsEndInDeferr) {
  PutObject("deferr",
            "E<%HTDErrorCode%>@<%HTDErrorLineNumber%>:<%Str2HTMLConstStr(HTDErrorMessage)%>"
            " in <%HTDErrorWWWObjectName%>",
            "template");
  PutObject("page", "x\n<%missing%>", "template");
  EXPECT_EQ(Get("page.htd").body, "E77@2:unknown identifier MISSING in page");
  PutObject("conn", "SQLStatement: s\n+ SELECT 1\nbogus statement\n", "connector");
  EXPECT_EQ(Get("conn.dvc").body, "E9@3:unknown DVC statement in conn");
  EXPECT_EQ(Get("absent.htd").body.substr(0, 2), "E1");
}

TEST_F(DvcgiTemplateTest, IncludesThroughSelectors) {
  PutObject("inner", "[<%button%>]", "template");
  PutObject("choose", "[Submit]\nSubmitName=button\n[DVClist]\nGo=inner\n", "selector");
  PutObject("page", "a<%include choose%>b", "template");
  EXPECT_EQ(Get("page.htd", "button=Go").body, "a[Go]b");
}

}  // namespace
}  // namespace dv::e2e

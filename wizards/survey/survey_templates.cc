// The two templates of the survey: the list of questions and the question with its voting
// form. Every value from the request reaches SQL as a host parameter; the question's id
// is cited only in the cookie's name, where nothing but a number may stand. Texts from the
// database are written escaped.
#include "wizards/survey/survey_generation.h"

namespace dv {
namespace {

// The templates as written here, with LF line ends; the stored text has CR LF.
std::string WithCrlf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

constexpr std::string_view kQuestionList = R"t(<html>
<head>
  <meta http-equiv="Content-Type" content="text/html; charset=utf-8">
  <title>Seznam anket</title>
</head>
<%dvc%>
SQLStatement: list
+ SELECT * FROM Fw_questions ORDER BY title
<%/dvc%>

<body>
<h1>Seznam anket</h1>

Vyberte anketu, na kterou chcete odpovědět:
<p>
<%begindetail list%>
<b><a href="<%dv_url%>/fw_question.htd?qid=<%id%>"><%Str2HTMLConstStr(title)%></a></b>&nbsp;<%Str2HTMLConstStr(question)%><br>
<%enddetail%>

</body>
</html>
)t";

// A vote inserts one row into Fw_answers and gives its id to the browser in the cookie
// "fw_qid" + the question's id for 365 days; a vote with that cookie changes the same row,
// and only while it answers the same question. The cookie's name cites qnum, the id of the
// question found (a number of the database): the citation rule refuses a request value
// that runs into the name before it. A qid that names no question votes nothing.
constexpr std::string_view kQuestion = R"t(<HTML>
<HEAD>
  <TITLE>Anketa - <%Str2HTMLConstStr(question.title)%></TITLE>
  <meta http-equiv="Content-Type" content="text/html; charset=utf-8">
</HEAD>
<%DVC%>
RequiredValues: qid
SQLStatement: question
+ SELECT * FROM Fw_questions WHERE id=:qid
EndSQLStatement;
#if question.TotalCount > 0
DeclareVar: qnum:=question.id
#if exists HTTP_COOKIE_fw_qid%qnum%
; pokud existuje cookie pro tuto anketu, zkopirujeme jej do promenne 'qcookie'
DeclareVar: qcookie:=HTTP_COOKIE_fw_qid%qnum%
#endif
#if exists vote
#if exists qcookie
SQLStatement: action
+ UPDATE Fw_answers
+ SET alternative_value=:value,ip_address="%REMOTE_ADDR%"
+ WHERE id=:qcookie AND question_id=:qid;
#else
SQLStatement: action
+ START TRANSACTION;
+ INSERT INTO Fw_answers(ip_address,alternative_value,question_id)
+ VALUES ("%REMOTE_ADDR%",:value,:qid);
SQLStatement: answer_id
+ SELECT id FROM Fw_answers WHERE id=fw_answer_id.CURRVAL;
+ COMMIT;
EndSQLStatement;
DeclareVar: qcookie:=answer_id.id
#endif
Set-cookie: fw_qid%qnum% = ToString(qcookie); expires = CURRENT_TIMESTAMP + 31536000
#endif
#endif
SQLStatement: alternatives
+ SELECT Fw_alternatives.value,Fw_alternatives.title,COUNT(Fw_answers.id) AS answer_count
#if exists qcookie
+ ,(Fw_alternatives.value IN (SELECT alternative_value FROM Fw_answers WHERE id=:qcookie AND question_id=:qid) ) AS selected_alternative
#endif
+ FROM Fw_alternatives LEFT OUTER JOIN Fw_answers ON (Fw_answers.alternative_value=Fw_alternatives.value)
+   AND(Fw_alternatives.question_id=Fw_answers.question_id)
+ WHERE Fw_alternatives.question_id=:qid
+ GROUP BY Fw_alternatives.value, Fw_alternatives.title
+ ORDER BY Fw_alternatives.value
SQLStatement: PollSum
+ SELECT Count(*) AS poll_sum FROM Fw_answers
+ WHERE question_id=:qid
<%/DVC%>
<BODY BGCOLOR="#FFFFFF" BACKGROUND="">
<H1>Anketa - <%Str2HTMLConstStr(question.title)%></H1>
<A HREF="<%dv_url%>/fw_question_list.htd">Seznam anket.</A>
<FORM METHOD=POST ACTION="<%dv_url%>/fw_question.htd">
<INPUT TYPE="HIDDEN" NAME="qid" VALUE="<%question.id%>">
<INPUT TYPE="HIDDEN" NAME="vote" VALUE="true">
<P><B><%Str2HTMLConstStr(question.question)%></B></P>
<%begindetail alternatives%>
<%if exists qcookie%>
<INPUT TYPE="RADIO" NAME="value" VALUE="<%value%>"<%if selected_alternative%> CHECKED <%endif%>><%if selected_alternative%><B><%Str2HTMLConstStr(title)%></B><%else%><%Str2HTMLConstStr(title)%><%endif%>&nbsp;(<%answer_count%>)<BR>
<%else%>
<INPUT TYPE="RADIO" NAME="value" VALUE="<%value%>"<%if CurrentRecord==1%> CHECKED <%endif%>><%Str2HTMLConstStr(title)%>&nbsp;(<%answer_count%>)<BR>
<%endif%>
<%enddetail%>
<P>Dosud hlasovalo <%PollSum.poll_sum%> lidí.</P>
<INPUT NAME=BUTT TYPE="SUBMIT" VALUE="Hlasuj">
</FORM>
</BODY>
</HTML>
)t";

}  // namespace

std::string QuestionListTemplate() {
  return WithCrlf(kQuestionList);
}
std::string QuestionTemplate() {
  return WithCrlf(kQuestion);
}

}  // namespace dv

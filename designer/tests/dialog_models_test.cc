// Tests of the rules behind the new object dialog, the template editing dialog and the
// connector text window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/connector.h"
#include "designer/connector_text_window.h"
#include "designer/help_topics.h"
#include "designer/new_object_dialog.h"
#include "designer/template_mode_dialog.h"
#include "designer_test_support.h"

namespace dv {
namespace {

TEST(NewObjectDialogTest, ChoiceOnOk) {
  struct Case {
    NewObjectButton button;
    bool text_editor;
    bool wizard;
    int kind;
    int result_kind;
  } cases[] = {
      {NewObjectButton::kConnector, false, false, 1, 1},
      {NewObjectButton::kTemplate, true, false, 0, 0},
      {NewObjectButton::kSelector, false, false, 2, 2},
      {NewObjectButton::kNone, false, false, -1, -1},
      // The wizard makes a template whichever kind was set.
      {NewObjectButton::kSelector, true, true, 0, 0},
  };
  for (const Case& c : cases) {
    NewObjectDialog dialog(NewObjectChoice{});
    dialog.SelectKind(c.button);
    dialog.SetTextEditor(c.text_editor);
    dialog.SetFormWizard(c.wizard);
    EXPECT_EQ(dialog.KindControlsEnabled(), !c.wizard);
    NewObjectChoice choice = dialog.Result();
    EXPECT_EQ(choice.kind, c.kind);
    EXPECT_EQ(choice.text_editor, c.text_editor);
    EXPECT_EQ(choice.form_wizard, c.wizard);
    EXPECT_EQ(choice.ResultKind(), c.result_kind);
  }
  // It opens on the connector, with the remembered text-editor flag and no wizard.
  NewObjectDialog remembered(NewObjectChoice{2, true, true});
  EXPECT_EQ(remembered.kind_button(), NewObjectButton::kConnector);
  EXPECT_TRUE(remembered.text_editor());
  EXPECT_FALSE(remembered.form_wizard());
  remembered.SetFormWizard(true);
  remembered.SetFormWizard(false);
  EXPECT_TRUE(remembered.KindControlsEnabled());
}

TEST(TemplateModeDialogTest, ChoicesAndHint) {
  EXPECT_TRUE(TemplateModeDialog(1).text_editor());
  for (int remembered : {0, 2, 7}) EXPECT_FALSE(TemplateModeDialog(remembered).text_editor());
  struct Case {
    CheckState box;
    bool hint;
    int save;
  } cases[] = {{CheckState::kUndecided, false, -1},
               {CheckState::kTicked, true, 1},
               {CheckState::kClear, false, 0}};
  for (const Case& c : cases) {
    TemplateModeDialog dialog(0);
    EXPECT_EQ(dialog.do_not_ask(), CheckState::kUndecided);
    dialog.SetDoNotAsk(c.box);
    EXPECT_EQ(dialog.HintVisible(), c.hint);
    EXPECT_EQ(dialog.SaveChoice(), c.save);
  }
  TemplateModeDialog dialog(0);
  EXPECT_EQ(dialog.DefaultChoice(), kTemplateInDesigner);
  dialog.SelectTextEditor(true);
  EXPECT_EQ(dialog.DefaultChoice(), kTemplateInTextEditor);
}

TEST(ConnectorTextWindowTest, ShowsCrLfPastesCitationsAndMarksSaved) {
  Connector connector;
  connector.SetFormVariables(dvtest::DoubleNul({"jmeno", "mesto"}).c_str());
  connector.connector_text() = "\nSQLStatement: a\r\n+ SELECT 1\nEnd";
  ConnectorTextWindow window(connector);
  EXPECT_EQ(window.ShownText(), "\r\nSQLStatement: a\r\n+ SELECT 1\r\nEnd");
  EXPECT_EQ(window.FormVariables(), (std::vector<std::string>{"jmeno", "mesto"}));
  EXPECT_EQ(ConnectorTextWindow::Citation("mesto"), "%mesto%");
  EXPECT_EQ(ConnectorTextWindow::Citation(""), "");
  EXPECT_EQ(connector.IsModified(), 0);
  // "Uložit" without an edit still marks the connector.
  window.Take(connector.connector_text());
  EXPECT_EQ(connector.IsModified(), 1);
  window.Take("Template: x\r\n");
  EXPECT_EQ(connector.connector_text(), "Template: x\r\n");
}

TEST(HelpTopicsTest, CommonButtonsShareTheirTopicsEverywhere) {
  for (int control : {1, 2, 1107}) {
    int topic = PopupTopic(kCommonButtonTopics, control);
    EXPECT_EQ(PopupTopic(kConnectorTextTopics, control), topic);
    EXPECT_EQ(PopupTopic(kDesignerTopics, control), topic);
  }
  EXPECT_EQ(PopupTopic(kCommonButtonTopics, 1), 3050);
  EXPECT_EQ(PopupTopic(kConnectorTextTopics, 1069), 3066);
  EXPECT_EQ(PopupTopic(kDesignerTopics, 1068), 3082);
  EXPECT_EQ(PopupTopic(kDesignerTopics, 1047), 0);
}

}  // namespace
}  // namespace dv

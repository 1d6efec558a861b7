// The rules of dialog "Editace šablony": which way of editing a template is set, the
// three-state "do not ask again" box and its hint, and the answer on OK.
#pragma once

namespace dv {

// The states of a three-state check box (the values of BST_UNCHECKED, BST_CHECKED and
// BST_INDETERMINATE).
enum class CheckState : int { kClear = 0, kTicked = 1, kUndecided = 2 };

// Default choices: the template in the text editor, its connector in the designer.
inline constexpr int kTemplateInTextEditor = 1;
inline constexpr int kTemplateInDesigner = 2;

class TemplateModeDialog {
 public:
  // Starts from the remembered default choice (1 the text editor, anything else the
  // designer); the box starts undecided.
  explicit TemplateModeDialog(int default_choice)
      : text_editor_(default_choice == kTemplateInTextEditor) {}

  bool text_editor() const { return text_editor_; }
  CheckState do_not_ask() const { return do_not_ask_; }
  // The hint on how to bring the question back shows while the box is ticked.
  bool HintVisible() const { return do_not_ask_ == CheckState::kTicked; }

  void SelectTextEditor(bool text_editor) { text_editor_ = text_editor; }
  void SetDoNotAsk(CheckState state) { do_not_ask_ = state; }

  // On OK: the default choice (1 or 2) and the save choice (1 ticked, 0 clear, -1 undecided).
  int DefaultChoice() const { return text_editor_ ? kTemplateInTextEditor : kTemplateInDesigner; }
  int SaveChoice() const;

 private:
  bool text_editor_;
  CheckState do_not_ask_ = CheckState::kUndecided;
};

}  // namespace dv

// The context help numbers of dvcedit's windows: the topic a dialog's help button opens,
// and the pop-up topic of each control that F1 or the context menu ask about. OK, Storno
// and Nápověda are 3050, 3051 and 3052 in every dialog.
#pragma once

#include <cstddef>

namespace dv {

struct ControlTopic {
  int control;
  int topic;
};

// Help buttons.
inline constexpr int kHelpNewObject = 3016;     // "Vyberte druh nového objektu"
inline constexpr int kHelpTemplateMode = 3042;  // "Editace šablony"
inline constexpr int kHelpConnectorText = 3006;  // "DVC konektor"
inline constexpr int kHelpDesigner = 3008;      // the designer's "Kontextová nápověda"

// Pop-up topics of the dialogs with only the three common buttons.
inline constexpr ControlTopic kCommonButtonTopics[] = {{1, 3050}, {2, 3051}, {1107, 3052}};
// The connector text window.
inline constexpr ControlTopic kConnectorTextTopics[] = {
    {1, 3050}, {2, 3051}, {1107, 3052}, {1069, 3066}, {1047, 3056}, {1049, 3057}};
// The designer window (and the comment dialog).
inline constexpr ControlTopic kDesignerTopics[] = {
    {1, 3050},    {2, 3051},    {1107, 3052}, {1016, 3053}, {1006, 3076}, {1007, 3077},
    {1008, 3078}, {1009, 3079}, {1017, 3080}, {1018, 3081}, {1068, 3082}};

// The pop-up topic of `control` in `table`, 0 when the table has none.
template <size_t N>
constexpr int PopupTopic(const ControlTopic (&table)[N], int control) {
  for (const ControlTopic& entry : table) {
    if (entry.control == control) return entry.topic;
  }
  return 0;
}

}  // namespace dv

// Help of the component dialogs, the connector parameters dialog and the sample values
// dialog: each dialog's topic and the pop-up topics of its controls.
#pragma once

#include "designer/help_topics.h"

namespace dv {

// Constant tables that pair the control numbers of a dialog with their pop-up help topics, next to
// the topic number of each dialog as a whole. Every table starts with the same three pairs, for
// controls 1, 2 and 1107, and a control number used in two tables keeps its topic, as 1047 does
// with 3056.
inline constexpr int kHelpComment = 3001;
inline constexpr int kHelpGetVariable = 3002;
inline constexpr int kHelpSqlText = 3003;
inline constexpr int kHelpProgram = 3004;
inline constexpr int kHelpSelectProperties = 3005;
inline constexpr int kHelpConnectorParameters = 3007;
inline constexpr int kHelpSampleValues = 3013;
inline constexpr int kHelpSqlProperties = 3015;

// The tables have no closing entry, so code that walks one needs its array length.
inline constexpr ControlTopic kGetVariableTopics[] = {
    {1, 3050}, {2, 3051}, {1107, 3052}, {1039, 3054}, {1040, 3055}};
inline constexpr ControlTopic kSqlTextTopics[] = {
    {1, 3050}, {2, 3051}, {1107, 3052}, {1047, 3056}, {1049, 3057}};
inline constexpr ControlTopic kProgramTopics[] = {
    {1, 3050}, {2, 3051}, {1107, 3052}, {1043, 3058}, {1047, 3056}, {1049, 3057}};
inline constexpr ControlTopic kSelectPropertiesTopics[] = {
    {1, 3050},    {2, 3051},    {1107, 3052}, {1050, 3059}, {1051, 3060},
    {1052, 3061}, {1053, 3062}, {1054, 3063}, {1055, 3064}, {1056, 3065}};
inline constexpr ControlTopic kSqlPropertiesTopics[] = {
    {1, 3050}, {2, 3051}, {1107, 3052}, {1137, 3096}, {1138, 3097}, {1139, 3098}};
// The pairs are not sorted by control number (1157 stands before 1026), so a lookup has to scan
// them and cannot search by halves.
inline constexpr ControlTopic kConnectorParametersTopics[] = {
    {1, 3050},    {2, 3051},    {1107, 3052}, {1156, 3067}, {1157, 3068}, {1026, 3069},
    {1027, 3070}, {1028, 3071}, {1041, 3072}, {1029, 3073}, {1061, 3074}, {1021, 3075}};
inline constexpr ControlTopic kSampleValuesTopics[] = {
    {1, 3050}, {2, 3051}, {1107, 3052}, {1119, 3091}};

}  // namespace dv

#pragma once
// The numbered texts of the quick text, DMR status message, DDA template and
// encryption key pages (resources/language(005).sys).
namespace MessageText {
inline constexpr int HelpTopicQuickTexts = 92014;
inline constexpr int HelpTopicStatusMessages = 92015;
inline constexpr int HelpTopicEncryption = 92040;
inline constexpr int QuickTextColumn = 3801;
inline constexpr int StatusTextColumn = 3901;
inline constexpr int StatusNumberColumn = 2051;
inline constexpr int StatusEntryEmpty = 80052;
inline constexpr int StatusNumberTaken = 80053;
inline constexpr int StatusNumberTooHigh = 80071;
inline constexpr int NewStatusMessage = 3909;
inline constexpr int DdaNoCurrentRow = 7501;
inline constexpr int DdaChoiceLabel = 7502;
inline constexpr int DdaTemplateTooLong = 93620;
// Every id above, for the language file check.
inline constexpr int kAll[] = {HelpTopicQuickTexts, HelpTopicStatusMessages, HelpTopicEncryption, QuickTextColumn,
                               StatusTextColumn, StatusNumberColumn, StatusEntryEmpty, StatusNumberTaken,
                               StatusNumberTooHigh, NewStatusMessage, DdaNoCurrentRow, DdaChoiceLabel,
                               DdaTemplateTooLong};
} // namespace MessageText

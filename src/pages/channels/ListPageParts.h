#pragma once
// What the zone, scan list, roam list and leader priority call pages share
// beyond the list pair: their buttons, the name text of a record, and the
// check of a record's name when its box is left.
#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "common/FixedText.h"
#include "pages/base/GridPageParts.h"
#include "pages/base/NameChecks.h"

struct CHANNEL_DATA;
class QLineEdit;
class CEntryList;
class QPushButton;
class QWidget;

namespace ListPageParts {

// The search text of a channel's column: 0 its name, 1 its number (empty
// for a number outside the table).
QString ChannelColumnText(const CHANNEL_DATA& ch, int column);

// Fills a pair's available list with the channels of the table that the page
// offers (offered(slot)), in table order, except the numbers in skip; each
// entry carries its channel number.
void FillOfferedChannels(CEntryList* list, const std::vector<int>& skip, const std::function<bool(int slot)>& offered);

// A push button with its control id and language text.
using GridPageParts::MakeButton;

// The name of a record: up to the end mark (0, or a never written 0xFFFF).
template <std::size_t N>
QString NameText(const char16_t (&name)[N])
{
    return QStringView(fixed_text::View(name, N, fixed_text::End::ZeroOrFree)).toString();
}

// Writes at most 16 characters and the end mark, 0xFFFF units after it (as a
// load leaves a name); a name left as it was keeps its field.
template <std::size_t N>
void SetNameText(char16_t (&name)[N], const QString& text)
{
    static_assert(N >= 17, "a record name holds 16 characters and its end mark");
    fixed_text::WriteChanged(name, text.toStdU16String(), fixed_text::Pad::MarkThenFree, 16);
}

// The record page's name rules and table.
struct RECORD_NAMES
{
    BlankNames blanks = BlankNames::CountAsText;
    int emptyTextId = 0;   // message of an empty name
    int wordTextId = 0;    // record word of the duplicate message
    int count = 0;         // records of the table (all of them, shown or not)
    std::function<bool(int index)> inUse;
    std::function<QString(int index)> nameOf;
    std::function<void(int index, const QString& name)> setName;  // a record in use
};

// The name box was left. An empty name puts the remembered one back with the
// empty-name message. Otherwise the shown record is written back first
// (storeShown, when the box still shows the remembered record) and the whole
// table is searched for a pair of equal names among the records in use: at
// the first pair the remembered record gets its remembered name back (in the
// box too when it is shown) and the message names the later record. True
// when the name stands.
bool CheckLeftName(const RECORD_NAMES& names, QLineEdit* box, int rememberedIndex, const QString& remembered,
                   bool shown, const std::function<void()>& storeShown);

// Watches a record page's name box: when the box takes the focus it
// remembers the shown record and its name, and when the box is left it checks
// the name (CheckLeftName), writing the remembered record back through
// storeRecord while it is still shown. The page tells it which record it
// loads (SetRecord) and when the box's text becomes the name to fall back on
// (RememberName) or there is none (ForgetName).
class CRecordNameWatch : public QObject
{
public:
    CRecordNameWatch(QLineEdit* box, RECORD_NAMES names, std::function<int()> currentRecord,
                     std::function<bool()> pageLive, std::function<void(int index)> storeRecord);

    void SetRecord(int index) { m_nRecord = index; }
    void RememberName();
    void ForgetName() { m_Remembered.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnLeft();

    QLineEdit* m_pBox;
    RECORD_NAMES m_Names;
    std::function<int()> m_CurrentRecord;
    std::function<bool()> m_PageLive;
    std::function<void(int)> m_StoreRecord;
    int m_nRecord = 0;
    QString m_Remembered;
};

} // namespace ListPageParts

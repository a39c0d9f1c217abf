/*
 * Supplies channel texts, fills available lists and checks a record's name when its box loses the
 * focus. CRecordNameWatch filters the box's events: focus in notes the record and its name, focus
 * out passes both to CheckLeftName. An accepted name becomes the next one to fall back on, while a
 * refused one gives way to the remembered name. Records are reached through the page's callbacks,
 * so no page type is needed here.
 */
#include "pages/channels/ListPageParts.h"

#include "common/controls/ComboHelpers.h"

#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/ListPair.h"
#include "pages/base/PageHelpers.h"
#include "model/ChannelTable.h"

#include <utility>

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace ListPageParts {

QString ChannelColumnText(const CHANNEL_DATA& ch, int column)
{
    if (column == 1)
        return ch.number >= 1 && ch.number <= kChannelCapacity ? QString::number(ch.number) : QString();
    if (column == 0)
        return PageHelpers::RecordName(ch.name);
    return {};
}

void FillOfferedChannels(CEntryList* list, const std::vector<int>& skip, const std::function<bool(int slot)>& offered)
{
    // Indexed by channel number, with place 0 unused; numbers outside the table are ignored
    // because they would index past the end.
    std::vector<bool> skipped(kChannelCapacity + 1, false);
    for (int n : skip)
        if (n >= 1 && n <= kChannelCapacity)
            skipped[static_cast<std::size_t>(n)] = true;
    std::vector<CEntryList::Entry> entries;
    for (int slot = 0; slot < kChannelCapacity; ++slot) {
        const CHANNEL_DATA& ch = g_pMachineData->m_Channels[slot];
        // The range tests must come first, as the number then serves as an index into skipped.
        if (ch.number < 1 || ch.number > kChannelCapacity || skipped[ch.number] || !offered(slot))
            continue;
        entries.push_back({PageHelpers::RecordName(ch.name), ch.number});
    }
    list->SetEntries(std::move(entries));
}

bool CheckLeftName(const RECORD_NAMES& names, QLineEdit* box, int rememberedIndex, const QString& remembered,
                   bool shown, const std::function<void()>& storeShown)
{
    const std::u16string name = box->text().toStdU16String();
    if (!ReportNameCheck(CheckRecordNameEmpty(name, names.blanks), {}, names.emptyTextId)) {
        box->setText(remembered);
        return false;
    }
    if (shown && storeShown)
        storeShown();
    // Searched after the store, so the typed name is already in the table and is compared like the
    // others.
    const DuplicateNamePair pair = FindDuplicateNames(
        names.count, names.inUse, [&names](int i) { return names.nameOf(i).toStdU16String(); });
    if (!pair.Found())
        return true;
    if (names.inUse(rememberedIndex))
        names.setName(rememberedIndex, remembered);
    if (shown)
        box->setText(remembered);
    // Records are counted from 1 in the message: index 4 is reported as 5.
    ReportNameCheck(NameCheck::Duplicate, DuplicateRecordMessage(pair.later + 1, names.wordTextId));
    return false;
}

// The box is the parent and deletes the watch with itself, so the callbacks must stay valid as
// long as the box lives.
CRecordNameWatch::CRecordNameWatch(QLineEdit* box, RECORD_NAMES names, std::function<int()> currentRecord,
                                   std::function<bool()> pageLive, std::function<void(int index)> storeRecord)
    : QObject(box),
      m_pBox(box),
      m_Names(std::move(names)),
      m_CurrentRecord(std::move(currentRecord)),
      m_PageLive(std::move(pageLive)),
      m_StoreRecord(std::move(storeRecord))
{
    box->installEventFilter(this);
}

void CRecordNameWatch::RememberName()
{
    m_Remembered = m_pBox->text();
}

bool CRecordNameWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pBox) {
        if (event->type() == QEvent::FocusIn) {
            // Noted now because the page may show another record by the time the box is left.
            m_nRecord = m_CurrentRecord();
            m_Remembered = m_pBox->text();
        } else if (event->type() == QEvent::FocusOut) {
            OnLeft();
        }
    }
    return QObject::eventFilter(watched, event);
}

void CRecordNameWatch::OnLeft()
{
    if (!m_PageLive())
        return;
    // A local copy, so a SetRecord call during the store cannot change which record is being
    // checked.
    const int record = m_nRecord;
    const bool shown = m_CurrentRecord() == record;
    if (CheckLeftName(m_Names, m_pBox, record, m_Remembered, shown, [this, record] { m_StoreRecord(record); }))
        m_Remembered = m_pBox->text();
}

} // namespace ListPageParts

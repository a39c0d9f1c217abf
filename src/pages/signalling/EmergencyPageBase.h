#pragma once
// CEmergencyPageBase: the tabbed emergency-system page that the digital,
// MDC1200, 5-tone and analog emergency pages are built on. The records (32
// on every kind) are shown eight at a time as tabs on CRecordPager (paging
// buttons, go-to box, the in-use box 1015, Escape closes the page), one
// record at a time in one form built by the kind. Every field has a form
// row; rows the kind does not show are hidden but load and store like the
// others, so their fields keep what the file holds.
//
// The record shown is stored when the tab, the page of tabs or the go-to
// choice changes and when the page is deactivated; a record out of use is
// 0xFF in every byte and is shown with every row disabled and empty, so
// nothing can be typed into it and leaving it stores nothing over it.
// Switching a record on puts the kind's new-system
// values into it (the kind may refuse first) and runs the kind's upkeep
// (AfterSwitchOn); switching it off deletes it with the model's operation
// (SignallingRefs::DeleteEmergencySystem: the record and the channels'
// references to it). Either way the tables changed are notified, so the
// pages showing them reload. A kind may keep one record in use. The name row is checked when it loses the focus: an empty
// name takes back the text it had when it got the focus (text 90029); a
// name that makes two systems in use equal gives the edited system its old
// name back, with the message "<later number> " + text 90020 + text 80020.
// ReloadCurrentSystem rebuilds the kind's lists and shows the current
// record again without storing.
//
// A kind supplies: the KIND setup (records, in-use test, the marks every
// store writes, the name field, tab text, caption, help anchor, the tables
// whose changes reload the page), its form, and overrides FillKindLists
// (lists built from other tables), ApplyKindRules (enabling after a change
// or a record shown), CanSwitchOn, NewSystem, AfterStore and AfterSwitchOn.
#include "common/FixedText.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/ComboHelpers.h"
#include "model/MachineData.h"
#include "model/ModelChanges.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageForm.h"
#include "pages/base/RecordPager.h"
#include "shell/PageBase.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;

// Form rows the emergency kinds share, over a byte field of their record.
namespace EmergencyRows {

// A number edit with its arrows, snapped to the range's steps.
template <class Record>
FORM_FIELD_DATA SpinRow(int id, int spinId, int labelId, int textId, std::uint8_t Record::*field, FORM_NUMBER n,
                        int chars)
{
    return FormRow(FormKind::Spin, id, textId, FormMember(field)).SpinId(spinId).Label(labelId).Range(n).MaxLength(chars).Snap();
}

template <class Record>
FORM_FIELD_DATA CheckRow(int id, int textId, std::uint8_t Record::*field)
{
    return FormRow(FormKind::Check, id, textId, FormMember(field));
}

// A list filled from a language list text; the item's position is the value.
// As every list of these pages, hidden ones included: a stored value the
// list does not offer shows its first entry, which every store writes.
template <class Record>
FORM_FIELD_DATA LangList(int id, int labelId, int textId, int listTextId, std::uint8_t Record::*field)
{
    return FormRow(FormKind::List, id, textId, FormMember(field))
        .Label(labelId)
        .Fill([listTextId](QComboBox* combo) { ComboFillFromLangList(combo, listTextId); })
        .RepairUnlisted();
}

// The alarm type list (its label 1127) without the types whose data the
// kind leaves out.
template <class Record>
FORM_FIELD_DATA AlarmTypeRow(int id, std::uint8_t Record::*field, std::initializer_list<int> leftOut)
{
    return FormRow(FormKind::List, id, TextId::EmerAlarmType, FormMember(field))
        .Label(1127)
        .Fill([dropped = std::vector<int>(leftOut)](QComboBox* combo) {
            ComboFillFromLangList(combo, TextId::EmerAlarmTypeItems);
            for (int data : dropped)
                ComboDeleteByData(combo, data);
        })
        .RepairUnlisted();
}

// A count shown as its number, or as the "unlimited" text (2250) for its
// value off; a text that reads no number in 1..maximum stores as off.
template <class Record>
FORM_BINDING UnlimitedCount(std::uint8_t Record::*field, int off, int maximum)
{
    return FormTextGetSet<Record>(
        [field, off](const Record& r) {
            return r.*field == off ? Form::Lang(TextId::AccCountUnlimited) : QString::number(r.*field);
        },
        [field, off, maximum](Record& r, const QString& text) {
            bool ok = false;
            const int v = text.trimmed().toInt(&ok);
            r.*field = static_cast<std::uint8_t>(!ok || v < 1 || v > maximum ? off : v);
        });
}

} // namespace EmergencyRows

class CEmergencyPageBase : public CPageBase, public IFormPage, public IRecordPagerHost
{
    Q_OBJECT
public:
    static constexpr int kIdFrame = 1928;
    static constexpr int kIdName = 1124;
    static constexpr int kIdOk = 1066;
    static constexpr int kIdHelp = 1043;
    static constexpr int kIdCancel = 1088;
    // The rows every kind's form has (a kind hides those it does not show;
    // the seconds rows are the kind's own).
    static constexpr int kIdRevert = 1126;
    static constexpr int kIdAlarmType = 1128;
    static constexpr int kIdOptionA = 1129;
    static constexpr int kIdAlarmMode = 1131;
    static constexpr int kIdChoiceA = 1133;
    static constexpr int kIdOptionB = 1134;
    static constexpr int kIdCountA = 1137;  // spin 1135
    static constexpr int kIdCountB = 1139;  // arrows 1140 where the kind has them
    static constexpr int kIdCountC = 1142;  // arrows 1143
    static constexpr int kIdOptionC = 1152;
    static constexpr int kIdOptionD = 1153;
    static constexpr int kIdOptionE = 1154;
    static constexpr int kIdOptionF = 1155;
    static constexpr int kIdOptionG = 1156;
    static constexpr int kIdTelegram = 1160;
    static constexpr int kIdChoiceB = 1162;
    static constexpr int kIdOptionI = 1163;
    static constexpr int kIdOptionH = 1180;
    static constexpr int kIdPttIdFlag = 1181;
    static constexpr int kIdPttId = 1183;

    struct KIND
    {
        int count = 32;
        QString tabFormat = Form::Lang(TextId::TabSys);  // %1: the record number
        int captionTextId = 0;                          // caption and frame text
        ModelTable table = ModelTable::Count;           // the table of the records
        std::function<void*(int index)> record;
        std::function<bool(const void* record)> inUse;
        std::function<void(void* record, int index)> stamp;  // in-use mark and number, every store
        std::function<std::u16string(const void* record)> name;
        std::function<void(void* record, const std::u16string& name)> setName;
        // Switching off the last record in use is refused (text 940).
        bool keepOneInUse = false;
        // The tables whose changes show the current record again
        // (ReloadCurrentSystem).
        TableSet reloadOn;
    };

    explicit CEmergencyPageBase(QWidget* parent = nullptr);
    ~CEmergencyPageBase() override;

    CRecordPager* Pager() const { return m_pPager; }
    CPageFormBase* PageFormBase() const { return m_pForm.get(); }
    int CurrentIndex() const { return m_pPager ? m_pPager->Current() : 0; }

    // Controls to record index and back.
    void StoreSystem(int index);
    void ShowSystem(int index);
    void StoreCurrentSystem() { StoreSystem(CurrentIndex()); }
    // The kind's lists again, then the current record shown; nothing stored.
    void ReloadCurrentSystem();

    // IFormPage / CPageBase
    std::vector<Bound> PageForms() override;
    void StoreControls() override { StoreCurrentSystem(); }

    // IRecordPagerHost
    int PagerRecordCount() const override { return m_Kind.count; }
    bool PagerRecordInUse(int index) const override;
    QString PagerTabCaption(int index) const override { return m_Kind.tabFormat.arg(index + 1); }
    void PagerStoreRecord(int index) override { StoreSystem(index); }
    void PagerLoadRecord(int index) override { ShowSystem(index); }
    bool PagerInUseClicked(int index, bool checked) override;

    // The KIND parts every emergency table shares (the caption, help and
    // tab format stay the kind's): the records of the configuration's
    // table, in use while unusedFlag is 0, every store marking unusedFlag 0
    // and number index + 1, and the name field, read up to its end mark or
    // the end of its array (a full-length name from a file has no end mark),
    // written with its end mark. The table is the page's snapshot record;
    // `id` names it in change notifications and model operations.
    template <typename R, std::size_t N>
    void SetTableKind(KIND& kind, R (CMachineData::*table)[N], ModelTable id)
    {
        AddSnapshotRecord(g_pMachineData->*table);
        kind.table = id;
        kind.count = static_cast<int>(N);
        kind.record = [table](int index) -> void* { return &(g_pMachineData->*table)[index]; };
        kind.inUse = [](const void* r) { return static_cast<const R*>(r)->unusedFlag == 0; };
        kind.stamp = [](void* r, int index) {
            auto* e = static_cast<R*>(r);
            e->unusedFlag = 0;
            e->number = static_cast<std::uint8_t>(index + 1);
        };
        kind.name = [](const void* r) { return NameOf(static_cast<const R*>(r)->name); };
        kind.setName = [](void* r, const std::u16string& name) { PutName(static_cast<R*>(r)->name, name); };
    }
    // The revert channel list of a page: none, then every analog channel
    // in slot order (the item data is the channel number).
    static void FillAnalogRevertList(QWidget* page);
    // A name field's text, bounded by its array.
    template <std::size_t M>
    static std::u16string NameOf(const char16_t (&field)[M])
    {
        return fixed_text::Text(field, fixed_text::End::ZeroOrFree);
    }
    // Writes a name, cut to leave room for its end mark, 0xFFFF behind it (as
    // every text of the configuration).
    template <std::size_t M>
    static void PutName(char16_t (&field)[M], const std::u16string& name)
    {
        fixed_text::Write(field, name, fixed_text::Pad::MarkThenFree);
    }

protected:
    // Builds the page: pager, frame with the form, buttons; shows record 0.
    // The kind has named its snapshot blocks before. With readOnly (the file
    // has no place for the table on the selected model) the page shows its
    // records but takes no edit: every record control and the in-use box stay
    // disabled, the memory-only notice stands above the records, and nothing
    // is stored.
    void BuildPage(KIND kind, std::unique_ptr<CPageFormBase> form, bool readOnly = false);

    // Hides every row of the form but those listed; the hidden ones still
    // load and store their fields.
    template <std::size_t K>
    void ShowOnlyRows(const int (&shown)[K])
    {
        ShowOnlyRows(shown, K);
    }
    void ShowOnlyRows(const int* shown, std::size_t count);

    virtual void FillKindLists() {}
    // After the user changed row id, and with id 0 after a record is shown.
    virtual void ApplyKindRules(int /*id*/) {}
    // Shows in a text row's box the text its store writes (run before the
    // kind's rules after each change).
    void ShowStoredText(int id);
    // Before a record is switched on; false refuses (the kind tells why).
    virtual bool CanSwitchOn(int /*index*/) { return true; }
    virtual void NewSystem(void* record, int index) = 0;
    // After the form wrote a record in use; before holds its earlier bytes.
    virtual void AfterStore(void* /*record*/, const void* /*before*/) {}
    // After a record was switched on and stored: the kind's upkeep, answering
    // the tables it changed.
    virtual TableSet AfterSwitchOn(int /*index*/) { return {}; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls of a record out of use: emptied and disabled.
    void ShowOutOfUse();
    void CheckSystemName();
    void* Record(int index) const;
    bool Valid(int index) const { return index >= 0 && index < m_Kind.count && m_Kind.record; }

    KIND m_Kind;
    std::unique_ptr<CPageFormBase> m_pForm;
    CRecordPager* m_pPager = nullptr;
    QGroupBox* m_pFrame = nullptr;
    QLineEdit* m_pName = nullptr;
    bool m_bReadOnly = false;
    // The name edit's memory: the system it showed and its text when it got
    // the focus.
    int m_nNameIndex = -1;
    QString m_strNameBefore;
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};

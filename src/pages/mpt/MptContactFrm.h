#pragma once
// CMptContactFrm: the 512 contacts of the MPT1327 system in the working set
// (m_MptWork.contacts) in a grid of name, type and the dialled number in the
// form of the system's dial scheme ("Zep" or MPT 1343). New contacts are
// groups named "Group %d" with the first free number (MptContactRules). A
// contact deleted, made an individual or a broadcast group leaves the group
// lists and the group-list selection; the last member of the group lists
// cannot leave. A contact of a type above 6 shows and is stored as a group,
// a group's option above 2 as the first option; the types 1 and 3 to 6 show
// in the type list as kept entries. Every accepted cell reaches its record at once (StoreRow),
// and every row at every store, a visit's included: the record written whole
// from its row, 0xFF where its type has no field;
// a cell edit is checked when its editor is left, by Enter or by a scroll
// of the grid alike.
#include "model/ModelChanges.h"
#include "pages/mpt/MptContactRules.h"
#include "pages/pdt/TrunkGridPage.h"

#include <QStringList>

#include <memory>

class QPushButton;

class CMptContactFrm : public CTrunkGridPage
{
    Q_OBJECT
public:
    static constexpr int kCols = 8;
    static constexpr std::uint32_t kGreyCell = 0xFF8080;
    static constexpr std::uint32_t kWhiteCell = 0xFFFFFF;

    explicit CMptContactFrm(QWidget* parent = nullptr);

    QPushButton* AddButton() const { return m_pAdd; }
    QPushButton* DeleteButton() const { return m_pDelete; }
    int ContactCount() const { return m_nCount; }

    void FillGrid();
    void OnGridClick(int row, int col) override;
    void OnAdd();
    void OnDelete();
    void StoreControls() override;

    // The open pages that show the contacts, refreshed in order: the RX
    // group list page, the group-list selection page, the personality page.
    static void RefreshDependentPages();

protected:
    void OnInitialUpdate() override;
    void OnPageActivated() override { m_bActive = true; }

private:
    MptContactRules::PLAN Plan() const;
    QString TypeText(int type) const;
    int TypeOfText(const QString& text) const;
    int OptionOfText(const QString& text) const;
    void FillRow(int slot, int row);
    void PaintRow(int row);
    bool IsGreyCell(int row, int col) const;
    void StoreRow(int row);
    // The row into its contact, whole; answers the tables that changed.
    TableSet WriteRow(int row);
    bool CommitCell(const CGridCellEditors::Commit& commit) override;
    bool CommitName(int row, const QString& text);
    bool CommitNumber(int row, int col, const QString& text);
    void ChangeType(int row, const QString& text);
    void ChangeOption(int row, const QString& text);
    void SelectRow(int row);
    void UpdateButtons();

    void PaintRow(int row, int type);

    QStringList m_TypeTexts;    // texts 7255..7261
    QStringList m_OptionTexts;  // texts 6619..6621
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pDelete = nullptr;
    int m_nCount = 0;
    bool m_bActive = true;
};

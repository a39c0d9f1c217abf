#pragma once
// C2TContactFrm: up to 512 2-tone contacts in a grid list (CGridListPage) in
// their display order. A row keeps its contact's system by number: the
// system list's entries carry the system numbers, and a store never looks a
// system up by name (names are shown afresh at the next reload). Deleting a
// contact moves the keys that call it to the lowest contact still in use.
#include "pages/base/GridListPage.h"
#include "pages/base/GridNamedFields.h"

class C2TContactFrm : public CGridListPage, public IGridNamedFields
{
    Q_OBJECT

public:
    static constexpr int kColName = 1;
    static constexpr int kColTone1 = 2;
    static constexpr int kColTone2 = 3;
    static constexpr int kColMode = 4;
    static constexpr int kColOption = 5;
    static constexpr int kColSystem = 6;
    static constexpr int kColNumber = 7;

    C2TContactFrm();

    void StoreRow(int row) override;
    // IGridNamedFields: the tone mode and option columns name each
    // contact's `toneMode` and `optionFlag`.
    std::vector<GRID_NAMED_FIELD> NamedFields(const CMSHFlexGrid* grid) const override;

protected:
    void OnInitialUpdate() override;
    bool RecordInUse(int record) const override;
    void ShowRecord(int record, int row) override;
    QString FilterText(int record, int col) const override;
    void OpenCellEditor(int row, int col) override;
    bool CommitCell(int row, int col, const QString& text, bool list) override;
    void WriteNewRecord(int record, int row) override;
    void EraseRecord(int record) override;
    void RenumberRecords() override;
    void RestyleRow(int row) override;
    void AfterAdd(int row) override;
    void AfterLeave() override;

private:
    bool CheckName(int row, const QString& text);
    QString SystemText(int number) const;
    // Whether a system in use has the number.
    static bool SystemUsed(int number);
    // The names of the tone mode and option columns, by value; a value
    // without one shows as its kept entry and stays as stored.
    static QStringList ModeNames();
    static QStringList OptionNames();
    void RefreshDependentPages();
};

#pragma once
// CCharacterStringDlg: replacement texts for the radio's character strings.
// The reference strings come from "CharacterString.csv" in the program
// folder (UTF-16, TAB-separated: string, longest replacement); the user types
// replacements into the grid's second column (at most the string's length,
// 30 when it gives none; TAB and line breaks never enter a cell), saves them
// as a string table file and opens such files again. Each opened file's rows
// go over the rows of the files opened before in the same run, so rows a
// later, shorter file lacks keep the earlier text. The dialog works on files
// only; the configuration is never touched.
#include "pages/general/GeneralRules2.h"

#include <QDialog>

#include <memory>
#include <vector>

class CGridCellEditors;
class CMSHFlexGrid;
class QPushButton;

class CCharacterStringDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kIdGrid = 1189;
    static constexpr int kIdEditor = 1047;
    static constexpr int kIdOpen = 1521;
    static constexpr int kIdSave = 1522;
    static constexpr int kIdCancel = 2;
    static constexpr int kIdHelp = 1043;

    explicit CCharacterStringDlg(QWidget* parent = nullptr);
    ~CCharacterStringDlg() override;

    CMSHFlexGrid* Grid() const { return m_pGrid; }
    CGridCellEditors* Editors() const { return m_pEditors.get(); }
    const std::vector<CharStrings::SHOWN_STRING>& Strings() const { return m_Strings; }

    // The buttons' work: the chooser, then the file.
    void OnOpen();
    void OnSave();
    // A click on a grid cell: the editor over a replacement cell.
    void OnGridClick(int row, int col);

protected:
    // Tab and Shift+Tab follow the dialog's reading order.
    bool focusNextPrevChild(bool next) override;

private:
    void LoadReferenceTable();
    void ApplyImportedTable();

    CMSHFlexGrid* m_pGrid = nullptr;
    std::unique_ptr<CGridCellEditors> m_pEditors;
    std::vector<CharStrings::SHOWN_STRING> m_Strings;
    CharStrings::ImportedRows m_Imported;
};

#pragma once
// CPdtDial1343eRuleFrm: the fifteen 1343-E dial rule values
// (m_PdtDialTables.dial_rules), three groups of five edits with arrows that
// step 1..9999 and wrap. Leaving an edit brings its number into 1..9999; the
// values reach the block on deactivation. The block lives for the program
// run only; the page says so in one line.
#include "pages/pdt/PdtPageBase.h"

#include <array>

#include <QString>

class CSubSpin;
class QLineEdit;

class CPdtDial1343eRuleFrm : public CPdtPageBase
{
    Q_OBJECT
public:
    static constexpr int kRules = 15;
    static constexpr int kIdHelp = 1040;
    // Rule value k (0-based): label 1934 + 3k, edit 1935 + 3k, arrows 1936 + 3k.
    static constexpr int EditId(int k) { return 1935 + 3 * k; }
    static constexpr int SpinId(int k) { return 1936 + 3 * k; }

    explicit CPdtDial1343eRuleFrm(QWidget* parent = nullptr);
    ~CPdtDial1343eRuleFrm() override;

    QLineEdit* Edit(int k) const { return m_edits[static_cast<std::size_t>(k)]; }
    CSubSpin* Spin(int k) const { return m_spins[static_cast<std::size_t>(k)]; }
    void StoreControls() override;

protected:
    void OnInitialUpdate() override;

private:
    void LoadControls();
    void OnEditLeft(int k);

    std::array<QLineEdit*, kRules> m_edits{};
    std::array<CSubSpin*, kRules> m_spins{};
    // The text each edit showed when loaded: an edit still showing it keeps
    // the stored value (0 before any edit, or a value the edit cannot hold).
    std::array<QString, kRules> m_loaded{};
};

#pragma once
// CAccessoriesFrm: the accessory connector of the mobile radios
// (ACCESSORY_DATA): the function, option and flag of pins 17, 19, 20, 21,
// 22, 24 and 26 and the auxiliary settings. One form over the record; the
// count's box has a list spin (the unlimited entry, "1" .. "32"). Byte 2
// and the last byte are never written. The rules are AccessoryRules.h. On a
// model whose file has no place for the block (not a mobile) the page is
// read-only under the memory-only notice.
#include "model/Records.h"
#include "pages/base/PageForm.h"
#include "shell/PageBase.h"

#include <array>
#include <memory>

class CSubSpin;
class QLineEdit;

class CAccessoriesFrm : public CRecordFormPage<CPageBase, ACCESSORY_DATA>
{
    Q_OBJECT
public:
    static constexpr int kIdValue = 1773;
    static constexpr int kIdValueSpin = 1770;
    static constexpr int kIdValueLabel = 1772;
    static constexpr std::array<int, 7> kIdPinGroup = {2015, 2016, 2017, 2018, 2019, 2020, 2021};
    static constexpr std::array<int, 7> kIdPinFunction = {1776, 1779, 1784, 1797, 1814, 1819, 1824};
    static constexpr std::array<int, 7> kIdPinFunctionLabel = {1775, 1778, 1783, 1788, 1813, 1818, 1823};
    static constexpr std::array<int, 7> kIdPinOption = {1771, 1781, 1786, 1806, 1816, 1821, 1826};
    static constexpr std::array<int, 7> kIdPinOptionLabel = {1777, 1780, 1785, 1805, 1815, 1820, 1825};
    static constexpr std::array<int, 7> kIdPinFlag = {1774, 1782, 1787, 1809, 1817, 1822, 1827};
    static constexpr int kIdAuxChoice1 = 1069;
    static constexpr int kIdAuxChoice1Label = 1798;
    static constexpr int kIdCount = 1386;
    static constexpr int kIdCountSpin = 1789;
    static constexpr int kIdCountLabel = 1799;
    static constexpr int kIdAuxValue = 1790;
    static constexpr int kIdAuxValueSpin = 1791;
    static constexpr int kIdAuxValueLabel = 1800;
    static constexpr int kIdAuxChoice2 = 1792;
    static constexpr int kIdAuxChoice2Label = 1802;
    static constexpr int kIdHours = 1793;
    static constexpr int kIdHoursSpin = 1794;
    static constexpr int kIdHoursLabel = 1803;
    static constexpr int kIdMinutes = 1795;
    static constexpr int kIdMinutesSpin = 1796;
    static constexpr int kIdMinutesLabel = 1804;
    static constexpr int kIdSeconds = 1801;
    static constexpr int kIdSecondsSpin = 1808;
    static constexpr int kIdSecondsLabel = 1807;
    static constexpr int kIdOk = 1066;
    static constexpr int kIdCancel = 1088;
    static constexpr int kIdHelp = 1043;

    explicit CAccessoriesFrm(QWidget* parent = nullptr);

    void StoreControls() override;

protected:
    void OnInitialUpdate() override;

private:
    void BuildControls();
    // A typed duration part that makes the whole exceed the file's count of
    // seconds is refused; returns false after restoring the last one accepted.
    bool CheckDuration(bool showMessage);
    void ShowNormalDuration();
    void AcceptDuration();

    QLineEdit* m_pCount = nullptr;
    CSubSpin* m_pCountSpin = nullptr;
    std::array<QString, 3> m_Duration;  // the hours, minutes and seconds last accepted
    QString m_ShownCount;                // the count as loaded or last stored
    // The file of the selected model has no place for the block: the page
    // shows it disabled, with the memory-only notice, and stores nothing.
    bool m_bReadOnly = false;
};

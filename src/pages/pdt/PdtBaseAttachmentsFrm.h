#pragma once
// CPdtBaseAttachmentsFrm: the GPIO settings of the trunking radio's
// accessories (m_PdtGpio): a time 0..750 in steps of 50 (byte 0 in steps,
// written at every change of the time), the pin function, the active level
// and a switch. Function entry 6 locks the other three. The page compares
// the 40 bytes and the byte after them on close. The block lives for the
// program run only; the page says so in one line.
#include "pages/pdt/PdtPageBase.h"

class CSubSpin;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CPdtBaseAttachmentsFrm : public CPdtPageBase
{
    Q_OBJECT
public:
    static constexpr int kIdTime = 1954;
    static constexpr int kIdTimeSpin = 1948;
    static constexpr int kIdFunction = 1958;
    static constexpr int kIdLevel = 1951;
    static constexpr int kIdSwitch = 1957;
    static constexpr int kIdGroup = 1947;
    static constexpr int kIdHelp = 1040;

    explicit CPdtBaseAttachmentsFrm(QWidget* parent = nullptr);
    ~CPdtBaseAttachmentsFrm() override;

    QLineEdit* TimeEdit() const { return m_time; }
    CSubSpin* TimeSpin() const { return m_spin; }
    QComboBox* Function() const { return m_function; }
    QComboBox* Level() const { return m_level; }
    QCheckBox* Switch() const { return m_switch; }

    void StoreControls() override;

protected:
    void OnInitialUpdate() override;

private:
    void LoadControls();
    void UpdateEnabling();
    void OnTimeLeft();
    void OnTimeStepped();

    QLineEdit* m_time = nullptr;
    CSubSpin* m_spin = nullptr;
    QComboBox* m_function = nullptr;
    QComboBox* m_level = nullptr;
    QCheckBox* m_switch = nullptr;
};

#pragma once
// CMptHuntFrm: the hunt parameters of the MPT1327 system in the working set:
// its bytes of the parameter block (m_MptWork.parameters: the two channel
// plan frequencies, spacing, channel number bounds, system identity code,
// level and value) and of the options block (m_MptWork.options: control
// channel type of Tier III, the flexible channel plan, options, level,
// voting). Frequencies are kept within 10 MHz of the radio's band and stored
// rounded to 10 Hz; the highest channel number may not fall below a control
// channel in use and is written at once; a typed number outside its range is
// refused with the range message. A choice or control channel type its list
// lacks shows none and is written as none (0xFF) at every store.
#include "model/Records.h"
#include "pages/base/PageForm.h"
#include "pages/pdt/PdtPageBase.h"

#include <QString>

#include <memory>

namespace MptHuntRules {
// A typed frequency (MHz) kept within 10 MHz of the band minMhz..maxMhz:
// beyond, it becomes the band edge on that side.
double ClampFrequency(double mhz, double minMhz, double maxMhz);
// The largest control channel number 0..1023 in use (0 when none is).
int HighestControlChannel(const MPT_CTRL_CHANNEL_DATA (&list)[128]);
// The most a system identity code may be: 0x0FFF on Tier III, else 0x7FFF.
int SystemCodeLimit(bool tierThree);
// A typed hexadecimal system identity code, its low 16 bits, kept at the
// model's limit.
int ClampSystemCode(const QString& hex, bool tierThree);
// Model codes whose page offers no flexible channel plan option.
bool HidesFlexibleOption(int subType);
// A frequency in Hz to the nearest multiple of 10 Hz (5 rounds up), at most
// the highest multiple of 10 a dword holds.
std::uint32_t RoundHz10(std::uint32_t hz);
} // namespace MptHuntRules

class CMptHuntFrm : public CPdtPageBase, public IFormPage
{
    Q_OBJECT
public:
    static constexpr int kIdFrequency1 = 1927;
    static constexpr int kIdFrequency2 = 1926;
    static constexpr int kIdSpacing = 3554;
    static constexpr int kIdLevelMode = 1997;
    static constexpr int kIdOption7023 = 3483;
    static constexpr int kIdChoice = 3490;
    static constexpr int kIdLowestChannel = 1929;
    static constexpr int kIdHighestChannel = 1931;
    static constexpr int kIdSystemCode = 1942;
    static constexpr int kIdLevel = 1948;
    static constexpr int kIdValue = 1944;
    static constexpr int kIdValueSpin = 3650;
    static constexpr int kIdCtrlType = 3732;
    static constexpr int kIdCtrlTypeLabel = 3731;
    static constexpr int kIdFlexible = 3739;
    static constexpr int kIdOptionA = 3633;
    static constexpr int kIdOptionB = 3634;
    static constexpr int kIdLevel2 = 1932;
    static constexpr int kIdHuntChoice = 3492;
    static constexpr int kIdVoting = 3644;
    static constexpr int kIdNVote = 1950;
    static constexpr int kIdLMVote = 1946;
    static constexpr int kIdLMVoteSpin = 3645;
    static constexpr int kIdTVote = 1952;
    static constexpr int kIdPlanGroup = 3551;
    static constexpr int kIdVotingGroup = 3485;
    static constexpr int kIdIdentityGroup = 3482;
    static constexpr int kIdHelp = 1043;

    explicit CMptHuntFrm(QWidget* parent = nullptr);
    ~CMptHuntFrm() override;

    void StoreControls() override;
    std::vector<Bound> PageForms() override;

    CPageForm<MPT_PARAM_DATA>* ParamForm() const { return m_pParams.get(); }
    CPageForm<MPT_EXTRA_PARAM_DATA>* OptionForm() const { return m_pOptions.get(); }

protected:
    void OnInitialUpdate() override;

private:
    void LoadControls();
    void OnFrequencyKillFocus(int id);
    void OnHighestChannelKillFocus();
    void OnSystemCodeKillFocus();
    void OnLevelModeChange();
    void OnVotingClick();

    std::unique_ptr<CPageForm<MPT_PARAM_DATA>> m_pParams;
    std::unique_ptr<CPageForm<MPT_EXTRA_PARAM_DATA>> m_pOptions;
    // The two blocks as the controls stood for them when loaded or last
    // stored: while they still do, the blocks keep their bytes.
    void ShownBlocks(MPT_PARAM_DATA& params, MPT_EXTRA_PARAM_DATA& options) const;
    bool m_bShownValid = false;
    MPT_PARAM_DATA m_ShownParams{};
    MPT_EXTRA_PARAM_DATA m_ShownOptions{};
};

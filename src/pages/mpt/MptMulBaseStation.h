#pragma once
// CMptMulBaseStation: the six MPT1327 networks (m_MptNetworks): which are
// enabled, their names, and the network whose system sits in the working
// set. A network switched off keeps its name, shown greyed, and gets it back
// when switched on again. Choosing a network in the list (every choice, also of the entry
// shown) moves byte 198 to it; another system than the current one closes
// the open MPT pages (the dial scheme page stays) and is switched in by
// CMachineData::SwitchMptSystem. The boxes and names reach the block when
// the page stores; unchecking a network moves byte 198 to the lowest other
// enabled one and switches that system in as a choice in the list does, so
// the list, the pages and the file always name one network.
// Rules: MptNetworkRules.
#include "model/Records.h"
#include "pages/base/PageForm.h"
#include "pages/pdt/PdtPageBase.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;

namespace MptNetworkRules {

inline constexpr int kNetworks = 6;
// The lowest-numbered enabled network (index 0..5) other than index n.
std::optional<int> FindOtherEnabledNetwork(const std::array<bool, kNetworks>& enabled, int n);
// The entries of the network list: the indexes of the enabled networks.
std::vector<int> ComboEntries(const std::array<bool, kNetworks>& enabled);
// "Network 1" .. "Network 6" for index 0..5: the name a network switched on
// without a name takes (a network switched off keeps its name).
QString DefaultName(int n);

// What a click on box n (already toggled) does.
struct CHECK_RESULT
{
    bool recheck = false;             // the last enabled network: box n is checked again, nothing else
    std::optional<int> selected;      // the new byte 198 (unchecking, not while loading)
};
CHECK_RESULT OnCheck(const std::array<bool, kNetworks>& enabled, int n, bool loading);

} // namespace MptNetworkRules

class CMptMulBaseStation : public CPdtPageBase, public IFormPage
{
    Q_OBJECT
public:
    static constexpr int kIdChecks[6] = {1283, 1284, 1285, 1286, 1287, 1288};
    static constexpr int kIdNames[6] = {3620, 3621, 3623, 3625, 3627, 3629};
    static constexpr int kIdNameLabels[6] = {3619, 3622, 3624, 3626, 3628, 3630};
    static constexpr int kIdCombo = 3632;
    static constexpr int kIdComboLabel = 3631;
    static constexpr int kIdHelp = 1043;

    explicit CMptMulBaseStation(QWidget* parent = nullptr);
    ~CMptMulBaseStation() override;

    // Closes the open MPT pages, in order (not the dial scheme page).
    static void CloseMptPages();
    // The page commands whose pages CloseMptPages closes, in its order.
    static const std::vector<unsigned>& MptPageCommands();

    void StoreControls() override;
    std::vector<Bound> PageForms() override;
    void OnNetworkSelChange(int index);
    void OnNetworkCheck(int n);

protected:
    void OnInitialUpdate() override;

private:
    void LoadControls();
    void FillNetworkCombo();
    void ShowSelectedNetwork();
    // Byte 198 := slot; another system than the current one closes the MPT
    // pages and is switched into the working set.
    void SwitchTo(int slot);
    std::array<bool, MptNetworkRules::kNetworks> Enabled() const;

    std::unique_ptr<CPageForm<MPT_NETWORKS_DATA>> m_pForm;
    QComboBox* m_pCombo = nullptr;
    bool m_bLoading = false;
};

#pragma once
// The programmable keys page for portable models: TK, SK1, SK2, SK3 on the
// railway model, the channel of function 73 and a picture of the radio.
#include "model/ModelChanges.h"
#include "pages/general/KeyButtonPage.h"

#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QWidget;

class CKeySetButtonFrm : public CKeyButtonPage
{
    Q_OBJECT
public:
    static constexpr int kIdSk1Function1 = 1069;
    static constexpr int kIdSk1Function2 = 1232;
    static constexpr int kIdSk2Function1 = 1235;
    static constexpr int kIdSk2Function2 = 1238;
    static constexpr int kIdSk3Function1 = 1239;
    static constexpr int kIdSk3Function2 = 1240;
    static constexpr int kIdSk1Channel = 3717;
    static constexpr int kIdSk2Channel = 3718;
    static constexpr int kIdSk1ChannelLabel = 3719;
    static constexpr int kIdSk2ChannelLabel = 3720;

    explicit CKeySetButtonFrm(QWidget* parent = nullptr);

    // The picture file the page drew (its full path); empty when it drew
    // none. The picture is chosen when the page opens.
    const std::u16string& DrawnPicture() const { return m_DrawnPicture; }
    // The picture file of a model (empty for none), before the marker check.
    static std::u16string PictureOf(std::u16string_view model);

protected:
    std::vector<FORM_FIELD_DATA> Rows() const override;
    void AfterBuild() override;

private:
    void ShowChannelChoices();
    void ReloadChannelChoices();
    std::u16string m_DrawnPicture;
    CModelChanges::Watch m_channelsWatch;
    // The channel box filled first while the form is built.
    mutable QComboBox* m_pChannelSource = nullptr;
};

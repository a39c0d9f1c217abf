#pragma once
// CTrunkKeyPage: the one key page of trunking operation, on which the
// portable and mobile PDT / Tier III keys pages and the MPT keys page are
// built. A form over a 48-byte TRUNK_KEY_DATA block: the long-press time
// (an edit with a CSubSpin, 0.1 .. 6.3 s in steps of 0.1, snapped when the
// edit is left) and one sorted function list per key row whose item data is
// the function code (PdtBaseKeyRules). A stored code a row does not offer
// shows the row's alphabetically first entry, whose code is stored. Rows the
// page does not have are never written. The portable and MPT pages draw the
// radio picture of the program folder's "pic" folder when the model's row
// asks for it and the marker "OEM.txt" is absent.
#include "model/Records.h"
#include "pages/base/PageForm.h"
#include "pages/pdt/PdtBaseKeyRules.h"
#include "pages/pdt/PdtPageBase.h"

#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;

class CTrunkKeyPage : public CPdtPageBase, public IFormPage
{
    Q_OBJECT
public:
    static constexpr int kIdLongPress = 2021;
    static constexpr int kIdLongPressSpin = 2022;
    static constexpr int kIdLongPressLabel = 2020;
    static constexpr int kIdGroup = 1913;
    static constexpr int kIdHelp = 1040;
    static constexpr int kIdPicture = 1896;
    static constexpr const char16_t* kPictureFile = u"Velko005.jpg";

    ~CTrunkKeyPage() override;

    // The list and label control ids of a row.
    static int ListId(PdtBaseKeyRules::KeyRow row);
    static int LabelId(PdtBaseKeyRules::KeyRow row);

    void StoreControls() override;
    std::vector<Bound> PageForms() override;

    QComboBox* List(PdtBaseKeyRules::KeyRow row) const;
    QLineEdit* LongPressEdit() const;
    // The picture file drawn (full path); empty when none was drawn.
    const std::u16string& DrawnPicture() const { return m_DrawnPicture; }
    PdtBaseKeyRules::KeyPage Kind() const { return m_Kind; }
    // The rows the page has (the MPT page's TK rows exist but stay hidden
    // and are never stored).
    bool HasRow(PdtBaseKeyRules::KeyRow row) const;

protected:
    CTrunkKeyPage(PdtBaseKeyRules::KeyPage kind, QWidget* parent);
    void OnInitialUpdate() override;
    // The block the page edits; null without a configuration.
    TRUNK_KEY_DATA* Block() const;

private:
    std::vector<FORM_FIELD_DATA> Rows() const;
    int RowLabelText(PdtBaseKeyRules::KeyRow row) const;
    bool RowVisible(PdtBaseKeyRules::KeyRow row) const;
    void ShowPicture();

    PdtBaseKeyRules::KeyPage m_Kind;
    std::unique_ptr<CPageForm<TRUNK_KEY_DATA>> m_pForm;
    QWidget* m_pPicture = nullptr;
    std::u16string m_DrawnPicture;
};

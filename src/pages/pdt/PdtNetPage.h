#pragma once
// CPdtNetPage: what the two trunking network pages share (CPdtNetFrm, the
// standard block, and CPdtNetPellavorFrm, the regional block): the form in
// one group with Close and Help below it, the model list, the number edits
// with their spins, the two-way choice and the read-only system code. The
// code shown is what is stored, one digit per nibble; a two-way choice
// other than 1 and 2 is stored as 2 ("B", as shown). Numbers are corrected
// into their spin's range when their box is left, so the store's cut to the
// field's width never changes a value.
#include "common/TextIdsPdt.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/FormPage.h"
#include "pages/pdt/PdtNetRules.h"
#include "pages/pdt/PdtPageBase.h"

#include <QLineEdit>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class QGridLayout;
class QGroupBox;

namespace PdtNetPageParts {

constexpr int kIdGroup = 1884;
constexpr int kIdSystemCode = 1046;
constexpr int kIdTwoWay = 1013;

// The system code bytes, one digit per nibble, shown up to the first 0xFF.
QString CodeText(const std::uint8_t (&code)[7]);
void StoreCode(const QString& text, std::uint8_t (&code)[7]);

std::vector<FORM_OPTION> ModelEntries();

// A number edit with its spin: corrected into the spin's range when left.
template <typename M, typename R>
FORM_ROW<R> Number(int id, int spinId, int labelId, int textId, M R::*member, double lo, double hi, int row)
{
    return FormRow(FormKind::Spin, id, textId, FormMember(member))
        .SpinId(spinId).Label(labelId).Range({.minimum = lo, .maximum = hi, .step = 1}).Snap().Width(5).At(row);
}

template <typename R, typename M>
FORM_ROW<R> TwoWay(M R::*member, int row)
{
    // "A" is 1; any other value shows "B" and is stored as 2.
    auto bind = FormGetSet<R>([member](const R& r) { return static_cast<std::int64_t>(r.*member == 1 ? 0 : 1); },
                              [member](R& r, std::int64_t v) { r.*member = static_cast<std::uint8_t>(v + 1); });
    return FormRow(FormKind::List, kIdTwoWay, TextId::PdtNetTwoWay, std::move(bind))
        .Label(1026).Entries({{0, "A"}, {0, "B"}}).Positions().At(row);
}

template <typename R>
FORM_ROW<R> SystemCodeRow(std::uint8_t (R::*member)[7], int row)
{
    auto bind = FormTextGetSet<R>([member](const R& r) { return CodeText(r.*member); });
    return FormRow(FormKind::ReadOnly, kIdSystemCode, TextId::PdtNetSystemCode, std::move(bind))
        .Label(1025).MaxLength(14).Width(16).At(row);
}

QGroupBox* MakeGroup(QWidget* parent, QGridLayout** grid);
void DigitsOnly(QWidget* control);
// Close and Help below the group, the group on top.
void LayOut(CPdtPageBase* page, QGroupBox* group, QHBoxLayout* buttons);

} // namespace PdtNetPageParts

template <typename R>
class CPdtNetPage : public CRecordFormPage<CPdtPageBase, R>
{
public:
    static constexpr int kIdGroup = PdtNetPageParts::kIdGroup;
    static constexpr int kIdModel = 1892;
    static constexpr int kIdIdentifier = 1889;
    static constexpr int kIdSystemCode = PdtNetPageParts::kIdSystemCode;
    static constexpr int kIdTwoWay = PdtNetPageParts::kIdTwoWay;
    static constexpr int kIdHelp = 1040;

    void StoreControls() override
    {
        R* record = this->FormRecord();
        if (record == nullptr || this->Form() == nullptr)
            return;
        R& block = *record;
        this->Form()->Store(block);
        // Whatever code is shown is stored, one digit per nibble.
        PdtNetPageParts::StoreCode(Form::Ctl<QLineEdit>(this, kIdSystemCode)->text(), block.system_code);
        // A two-way choice other than "A" (1) shows "B" and is written so.
        PdtNetRules::RepairTwoWay(block.two_way_choice);
    }

protected:
    using CRecordFormPage<CPdtPageBase, R>::CRecordFormPage;

    // The page's form of rows, built in the network group; the number boxes
    // named take digits only.
    QGroupBox* BuildGroup(const FormPageRows<R>& rows, std::initializer_list<int> digitIds)
    {
        CPageForm<R>& form = this->MakeRecordForm(rows);
        QGridLayout* grid = nullptr;
        QGroupBox* group = PdtNetPageParts::MakeGroup(this, &grid);
        form.Build(group, grid);
        for (int id : digitIds)
            PdtNetPageParts::DigitsOnly(form.Control(id));
        return group;
    }
    // The group on top, Help (made first) and Close below it.
    void LayOutPage(QGroupBox* group)
    {
        PdtNetPageParts::LayOut(this, group, this->MakeCloseRow(kIdHelp, CPdtPageBase::CloseRow::HelpFirst));
    }
};

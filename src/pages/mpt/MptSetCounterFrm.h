#pragma once
// The MPT1327 counters page: the 16-byte block m_MptWork.counters, one byte
// per value in an edit with a spin (see MptBlockTables.h), in two groups.
#include "model/Records.h"
#include "pages/base/PageForm.h"
#include "pages/pdt/PdtPageBase.h"

class CMptSetCounterFrm : public CRecordFormPage<CPdtPageBase, MPT_COUNTER_DATA>
{
    Q_OBJECT
public:
    static constexpr int kIdGroup1 = 3549;
    static constexpr int kIdGroup2 = 3550;
    static constexpr int kIdHelp = 1043;

    explicit CMptSetCounterFrm(QWidget* parent = nullptr);

protected:
    void OnInitialUpdate() override;
};

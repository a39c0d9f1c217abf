#include "pages/base/PageButtonRow.h"

#include "common/TextIds.h"
#include "pages/base/FormHelpers.h"
#include "shell/PageBase.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace PageButtonRow {

QHBoxLayout* Make(CPageBase* page, const BUTTON_IDS& ids)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto add = [page, row](int id, int textId) {
        auto* button = new QPushButton(Form::Lang(textId), page);
        button->setObjectName(QString::number(id));
        row->addWidget(button);
        return button;
    };
    QPushButton* ok = add(ids.okId, TextId::AboutOk);
    if (ids.okCloses)
        QObject::connect(ok, &QPushButton::clicked, page, [page] { page->CloseParentFrame(); });
    if (ids.cancelId != 0) {
        QPushButton* cancel = add(ids.cancelId, TextId::ButtonCancel);
        cancel->setVisible(false);
        QObject::connect(cancel, &QPushButton::clicked, page, [page] { page->CloseParentFrame(); });
    }
    page->BindHelpButton(add(ids.helpId, TextId::ButtonHelp));
    return row;
}

} // namespace PageButtonRow

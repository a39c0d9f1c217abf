#include "pages/base/PageButtonRow.h"

#include "common/TextIdsShared.h"
#include "pages/base/FormHelpers.h"
#include "shell/PageBase.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace PageButtonRow {

QHBoxLayout* Make(CPageBase* page, const BUTTON_IDS& ids, BUTTONS* made)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto add = [page, row](int id, int textId) {
        auto* button = new QPushButton(Form::Lang(textId), page);
        button->setObjectName(QString::number(id));
        row->addWidget(button);
        return button;
    };
    BUTTONS buttons;
    buttons.ok = add(ids.okId, TextId::AboutOk);
    if (ids.okCloses)
        QObject::connect(buttons.ok, &QPushButton::clicked, page, [page] { page->CloseParentFrame(); });
    if (ids.cancelId != 0) {
        buttons.cancel = add(ids.cancelId, TextId::ButtonCancel);
        buttons.cancel->setVisible(false);
        QObject::connect(buttons.cancel, &QPushButton::clicked, page, [page] { page->CloseParentFrame(); });
    }
    buttons.help = add(ids.helpId, TextId::ButtonHelp);
    page->BindHelpButton(buttons.help);
    if (made != nullptr)
        *made = buttons;
    return row;
}

} // namespace PageButtonRow

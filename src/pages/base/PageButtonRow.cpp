/*
 * Builds a page's closing buttons and the layout that holds them. Creation and placement are
 * separate steps, because creation sets the tab order while the layout sets the position. The page
 * is parent of the buttons and receives their close and help actions.
 */
#include "pages/base/PageButtonRow.h"

#include "common/TextIdsShared.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/MemoryOnlyNotice.h"
#include "shell/PageBase.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace PageButtonRow {

QHBoxLayout* Make(CPageBase* page, const BUTTON_IDS& ids, BUTTONS* made)
{
    auto* row = new QHBoxLayout;
    auto make = [page](int id, int textId) {
        auto* button = new QPushButton(Form::Lang(textId), page);
        button->setObjectName(QString::number(id));
        return button;
    };
    BUTTONS buttons;
    if (ids.helpFirst)
        buttons.help = make(ids.helpId, TextId::ButtonHelp);
    if (ids.memoryOnlyNotice)
        row->addWidget(PageHelpers::MakeMemoryOnlyNotice(page));
    // The stretch takes the spare width, keeping the notice left and the buttons right.
    row->addStretch(1);
    buttons.ok = make(ids.okId, TextId::AboutOk);
    row->addWidget(buttons.ok);
    if (ids.okCloses)
        QObject::connect(buttons.ok, &QPushButton::clicked, page, [page] { page->CloseParentFrame(); });
    if (ids.cancelId != 0) {
        buttons.cancel = make(ids.cancelId, TextId::ButtonCancel);
        row->addWidget(buttons.cancel);
        // A hidden widget takes no room in the layout, so OK and Help stay adjacent until the page
        // shows Cancel.
        buttons.cancel->setVisible(false);
        QObject::connect(buttons.cancel, &QPushButton::clicked, page, [page] { page->CloseParentFrame(); });
    }
    if (!ids.helpFirst)
        buttons.help = make(ids.helpId, TextId::ButtonHelp);
    row->addWidget(buttons.help);
    page->BindHelpButton(buttons.help);
    if (made != nullptr)
        *made = buttons;
    return row;
}

} // namespace PageButtonRow

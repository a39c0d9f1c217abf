#pragma once
// CPendingEditor: an editor a page opens over its controls (the in-place
// editors of a grid) that may hold a value not yet handed to the page. The
// page base commits every open one among the page's children before the page
// stores (CPageBase::StoreShown), so closing a page or saving with a cell
// editor open keeps what was typed into it.
#include <QObject>

class CPendingEditor : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Hands the open editor's value over as leaving the editor would; an
    // editor refused by its page stays open and answers false. True when
    // nothing was open.
    virtual bool CommitOpen() = 0;
};

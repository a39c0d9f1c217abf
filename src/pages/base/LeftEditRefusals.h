#pragma once
// What a grid page refuses of an edit left open in its grid when the page is
// left or stored (closed, saved, written): the page keeps the cell as it was
// and goes on, and the user is told afterwards, in one warning box, which
// row's typed text was not kept and why. A refusal is never dropped without
// a word, wherever it comes from.
#include <QString>
#include <QStringList>

class QWidget;

class CLeftEditRefusals
{
public:
    // The edit of row (from 1) with the typed text was refused for why (a
    // sentence in the interface language).
    void Keep(int row, const QString& typed, const QString& why);
    // Shows what was kept since the last call over parent and forgets it;
    // nothing when nothing was refused.
    void Tell(QWidget* parent);
    bool Empty() const { return m_Lines.isEmpty(); }

private:
    QStringList m_Lines;
};

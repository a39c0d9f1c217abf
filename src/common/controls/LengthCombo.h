#pragma once
// CLengthCombo: a drop-down list that can take its width from a length in
// characters instead of from its entries. That is what Qt's
// AdjustToMinimumContentsLengthWithIcon policy gives, but setting that policy
// makes the box's drop-down (its list view and frame) at once, and a page
// with a dozen boxes of long lists paid more for those drop-downs than for
// the rest of the page. This box answers its size itself and leaves the
// drop-down to be made when the user opens it.
//
// Until SetLengthSized is called it sizes itself as any QComboBox does, from
// its widest entry, but it measures each text once per font: a page of ten
// boxes offering the same sixty functions measured all six hundred texts
// for each hint Qt asked of them (a third of that page's opening).
#include <QComboBox>
#include <QList>
#include <QPointer>
#include <QSize>

class CLengthCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit CLengthCombo(QWidget* parent = nullptr);

    // Sizes the box for `chars` characters (the width of as many 'X') and
    // room for an icon, however long its entries are; 0 returns the box to
    // Qt's own sizing.
    void SetLengthSized(int chars);
    bool IsLengthSized() const { return m_bLengthSized; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    QSize LengthHint() const;
    // The hint Qt gives a box sized to its contents; `measure` false leaves
    // the entries' texts out (Qt's minimum hint with a contents length).
    QSize ContentsHint(bool measure) const;
    bool SizedByContents() const;

    // The widest entry, measured once for the entries in the box until they
    // change: Qt asks a box for its hints several times while a page is laid
    // out, and a list of a thousand channels costs a millisecond a pass.
    struct ENTRIES_WIDTH
    {
        int widest = -1;  // -1: not measured
        bool hasIcon = false;
        int dpi = 0;
        int iconRoom = 0;
    };
    const ENTRIES_WIDTH& MeasuredEntries() const;
    void WatchModel() const;

    bool m_bLengthSized = false;
    mutable QSize m_Hint;
    mutable ENTRIES_WIDTH m_Entries;
    mutable QPointer<QAbstractItemModel> m_pWatched;
    mutable QList<QMetaObject::Connection> m_Watch;
};

// Sizes a combo for `chars` characters: through CLengthCombo when the combo
// is one, else through Qt's length policy.
void SizeComboByLength(QComboBox* combo, int chars);

#pragma once
// CIpAddressCtrl: the IPv4 address box: four fields of 0..255 between dots,
// read and set as one 32-bit number in host order (the first field is the
// most significant byte).
//  - A field takes digits only, at most three; a typed value above 255 is
//    brought down to 255 at once.
//  - A "." (or a third digit) moves the caret to the next field; Backspace
//    in an empty field goes back to the previous one.
//  - A pasted dotted address fills all four fields.
//  - addressChanged is sent after every change the user makes (never for
//    SetAddress / ClearAddress).
// A blank control (every field empty) reads as 0 and IsBlank answers true.
#include <QWidget>

#include <array>
#include <cstdint>

class QLineEdit;

class CIpAddressCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CIpAddressCtrl(QWidget* parent = nullptr);
    ~CIpAddressCtrl() override;

    // The address in host order; an empty field counts as 0.
    std::uint32_t GetAddress() const;
    void SetAddress(std::uint32_t address);
    void ClearAddress();
    bool IsBlank() const;
    // "a.b.c.d"; empty when blank.
    QString Text() const;
    // Takes dotted text (four fields of 0..255); false, nothing changed, for
    // any other text.
    bool SetText(const QString& text);

    // The edit of field 0..3 (null outside).
    QLineEdit* Field(int index) const;

signals:
    void addressChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnFieldEdited(int index);
    void FocusField(int index, bool selectAll);

    std::array<QLineEdit*, 4> m_Fields{};
};

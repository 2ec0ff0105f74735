// The date-entry, decimal and money-entry fields of every editor.
#pragma once

#include "platform/money.h"

#include <QDateEdit>
#include <QLineEdit>
#include <optional>

class QRadioButton;

// A date field with a drop-down calendar, shown as "yyyy-MM-dd", for the years Dates reads.
// Typed from the start (the whole text or the year selected, or the field blank), "yyyy-M-d"
// (the parts parted by "-", "/" or ".") or "yyyymmdd" is the date typed, year and all; "yyyy" or
// "yyyy-M" keeps the rest of the date shown. Text that gives no date is kept as typed and
// refused with a message when the field is left, the focus staying in it to mend it.
class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);
    // "yyyy-MM-dd", the text the windows hand to the database; empty while the field is blank.
    // A date still being typed counts once it reads as one.
    QString isoText() const;
    // Typed text that gives no date is waiting in the field.
    bool holdsUnreadableText() const;
    // The first date field of the window holding such text gets the message and the focus;
    // false then, for a save to stop with nothing written.
    static bool refuseUnreadable(QWidget *window);
    // A stored date. One that cannot be read (empty, garbage, out of range) leaves the field
    // blank: nothing shown, isoText() empty, never the date shown before.
    void setIsoText(const QString &text);
    bool isBlank() const;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    std::optional<QDate> typedDate() const;
    void showTyped();
    // False when the typed text gives no date: it stays, with the message and the focus.
    bool finishTyping();
    void refuse();

    bool m_typing = false;
    QString m_typed;
    // The text last refused on leaving the field.
    QString m_refused;
};

// A field for an exact decimal with a given number of places (two unless told): digits, one point,
// a minus sign where allowed. Whatever is typed or pasted stays as it is, marked red while it is
// no such number; value() then gives nothing, and the save refuses it with a message.
class DecimalEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DecimalEdit(QWidget *parent = nullptr);
    void setPlaces(int places);
    int places() const { return m_places; }
    void setAllowNegative(bool allow);
    // Only digits, the point and (where allowed) the minus sign can be typed; a pasted text is
    // still kept as it is and marked.
    void limitKeys();
    // Nothing when the text is not a number of the field's form.
    std::optional<Money> value() const;
    // Shown with the field's places ("1.200"), more places rounded halves to even; "######" for
    // an invalid amount.
    void setValue(Money value);
    // Whether the text is marked as no number.
    bool isMarked() const { return m_marked; }

private:
    void mark();
    void setKeys();

    int m_places = 2;
    bool m_allowNegative = false;
    bool m_keysLimited = false;
    bool m_marked = false;
};

// A money field: a decimal field of two places, right-aligned, showing "0.00" when made.
class CurrencyEdit : public DecimalEdit {
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget *parent = nullptr);
    std::optional<Money> money() const { return value(); }
    void setMoney(Money value) { setValue(value); }
};

// The "男" and "女" buttons of an editor side by side, named RadioButton1 and RadioButton2.
QWidget *SexChoice(QWidget *parent, QRadioButton *&male, QRadioButton *&female);

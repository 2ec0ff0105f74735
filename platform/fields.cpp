#include "platform/fields.h"

#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/messages.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace {
// The blank state: the minimum, shown as the special value text.
const QDate kBlank(Dates::kFirstYear - 1, 12, 31);
}

DateEdit::DateEdit(QWidget *parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setDateRange(kBlank, QDate(Dates::kLastYear, 12, 31));
    setSpecialValueText(QStringLiteral(" "));
    setDate(Clock::today());
}

bool DateEdit::isBlank() const
{
    return date() == kBlank;
}

QString DateEdit::isoText() const
{
    if (m_typing)
        if (const auto typed = typedDate())
            return Dates::isoDate(*typed);
    return isBlank() ? QString() : Dates::isoDate(date());
}

bool DateEdit::holdsUnreadableText() const
{
    return m_typing && !typedDate();
}

bool DateEdit::refuseUnreadable(QWidget *window)
{
    for (DateEdit *field : window->findChildren<DateEdit *>())
        if (field->isEnabled() && field->holdsUnreadableText()) {
            field->refuse();
            return false;
        }
    return true;
}

void DateEdit::refuse()
{
    m_refused = m_typed;
    Messages::refuse(this, QStringLiteral("“") + m_typed + QStringLiteral("”不是日期，请按“年-月-日”输入，如2027-1-5！"),
                     Messages::Kind::Warning);
    showTyped();
}

void DateEdit::setIsoText(const QString &text)
{
    m_typing = false;
    setDate(Dates::parseDate(text).value_or(kBlank));
}

void DateEdit::showTyped()
{
    // Unseen by the field, which would otherwise take a part typed ("2010-02-3") for its date.
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(m_typed);
    lineEdit()->setCursorPosition(int(m_typed.size()));
}

// "yyyy[-M[-d]]" with "-", "/" or "." between the parts, or "yyyymmdd": the parts typed, the
// rest from the date shown (the day cut to the month's length).
std::optional<QDate> DateEdit::typedDate() const
{
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral("([0-9]{4})(?:[-/.]([0-9]{1,2})(?:[-/.]([0-9]{1,2}))?)?[-/.]?|([0-9]{4})([0-9]{2})([0-9]{2})")));
    QRegularExpressionMatch m = form.match(m_typed);
    if (!m.hasMatch())
        return std::nullopt;
    if (m.hasCaptured(4)) {
        const QDate typed(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        return Dates::inRange(typed) ? std::optional(typed) : std::nullopt;
    }
    const QDate shown = isBlank() ? Clock::today() : date();
    const int year = m.captured(1).toInt();
    const int month = m.hasCaptured(2) ? m.captured(2).toInt() : shown.month();
    if (month < 1 || month > 12)
        return std::nullopt;
    const int day = m.hasCaptured(3) ? m.captured(3).toInt() : std::min(shown.day(), QDate(year, month, 1).daysInMonth());
    const QDate typed(year, month, day);
    return Dates::inRange(typed) ? std::optional(typed) : std::nullopt;
}

bool DateEdit::finishTyping()
{
    if (!m_typing)
        return true;
    const auto day = typedDate();
    if (!day) {
        refuse();
        return false;
    }
    m_typing = false;
    // Also redraws the text in the field's own form.
    setDate(*day);
    return true;
}

bool DateEdit::event(QEvent *event)
{
    // Tab moves between the sections before a key press is seen. After a date typed whole it
    // leaves the field, as from any other field; text that gives no date keeps the focus here.
    if (event->type() == QEvent::KeyPress && m_typing) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            if (finishTyping())
                QWidget::focusNextPrevChild(key == Qt::Key_Tab);
            event->accept();
            return true;
        }
    }
    return QDateEdit::event(event);
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    // Section editing would keep the year of the date shown when a whole date is typed over it.
    // Typing from the start (the whole text or the year selected, as on entering the field)
    // is read as a date instead.
    const QString t = event->text();
    const bool digit = t.size() == 1 && t[0] >= u'0' && t[0] <= u'9';
    if (!m_typing && digit && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        && (isBlank() || (lineEdit()->selectionStart() == 0 && lineEdit()->selectedText().size() >= 4))) {
        m_typing = true;
        m_typed.clear();
        m_refused.clear();
    }
    if (m_typing) {
        // Whatever else is typed stays too, to be refused as a whole rather than lost.
        if (!t.isEmpty() && t[0].isPrint()) {
            m_typed += t;
            showTyped();
            return;
        }
        if (event->key() == Qt::Key_Backspace) {
            m_typed.chop(1);
            showTyped();
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            m_typing = false;
            setDate(date());
            return;
        }
        // Enter and the other keys that leave the text: the typed date first.
        if (!finishTyping())
            return;
    }
    QDateEdit::keyPressEvent(event);
}

void DateEdit::focusOutEvent(QFocusEvent *event)
{
    // Another window coming to the front (the calendar, a message box, another program) is no
    // end of typing: unreadable text waits there until the operator is back.
    const bool away = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (m_typing && typedDate())
        finishTyping();
    // The field's own leaving redraws the date it holds; the refusal comes after it, so that
    // the focus comes back to a field that is done leaving.
    QDateEdit::focusOutEvent(event);
    if (!m_typing)
        return;
    // Told once, the operator may leave the field by the mouse, to "取消" above all; the text
    // stays, and a save still refuses it.
    if (away || (event->reason() == Qt::MouseFocusReason && m_typed == m_refused))
        showTyped();
    else
        refuse();
}

DecimalEdit::DecimalEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &DecimalEdit::mark);
}

void DecimalEdit::setPlaces(int places)
{
    m_places = qBound(0, places, 4);
    mark();
}

void DecimalEdit::setAllowNegative(bool allow)
{
    m_allowNegative = allow;
    setKeys();
    mark();
}

void DecimalEdit::limitKeys()
{
    m_keysLimited = true;
    setKeys();
}

void DecimalEdit::setKeys()
{
    if (!m_keysLimited)
        return;
    delete validator();
    const QString keys = m_allowNegative ? QStringLiteral("-?[0-9.]*") : QStringLiteral("[0-9.]*");
    setValidator(new QRegularExpressionValidator(QRegularExpression(keys), this));
}

std::optional<Money> DecimalEdit::value() const
{
    const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("-?[0-9]{0,12}(\\.[0-9]{0,%1})?").arg(m_places)));
    const QString t = text().trimmed();
    if (!form.match(t).hasMatch() || (!m_allowNegative && t.startsWith(u'-')))
        return std::nullopt;
    return Money::parse(t);
}

void DecimalEdit::setValue(Money value)
{
    if (!value.isValid()) {
        setText(value.toString());
        return;
    }
    std::int64_t step = 1;
    for (int i = m_places; i < 4; ++i)
        step *= 10;
    std::int64_t q = value.units() / step;
    const std::int64_t r = value.units() % step;
    const std::int64_t a = r < 0 ? -r : r;
    if (2 * a > step || (2 * a == step && q % 2 != 0))
        q += value.units() < 0 ? -1 : 1;
    std::int64_t unit = 1;
    for (int i = 0; i < m_places; ++i)
        unit *= 10;
    const std::int64_t magnitude = q < 0 ? -q : q;
    QString text = (q < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / unit);
    if (m_places > 0)
        text += u'.' + QStringLiteral("%1").arg(magnitude % unit, m_places, 10, QLatin1Char('0'));
    setText(text);
}

void DecimalEdit::mark()
{
    const bool marked = !text().trimmed().isEmpty() && !value();
    if (marked == m_marked)
        return;
    m_marked = marked;
    setStyleSheet(marked ? QStringLiteral("color: red;") : QString());
}

CurrencyEdit::CurrencyEdit(QWidget *parent) : DecimalEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(QStringLiteral("0.00"));
}

QWidget *SexChoice(QWidget *parent, QRadioButton *&male, QRadioButton *&female)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    male = new QRadioButton(QStringLiteral("男"), row);
    male->setObjectName(QStringLiteral("RadioButton1"));
    female = new QRadioButton(QStringLiteral("女"), row);
    female->setObjectName(QStringLiteral("RadioButton2"));
    layout->addWidget(male);
    layout->addWidget(female);
    return row;
}

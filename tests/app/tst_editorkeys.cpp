// Every editor of the program, as the start-up made it: it opens with the cursor in a field
// that takes typing, each time it opens, and Enter and Tab go through its fields as they are
// laid out, reaching its buttons only after the fields. Walked from the windows themselves, so
// that an editor added later is walked too.
#include "core/startup.h"
#include "platform/entryfilter.h"
#include "platform/forms/recordeditor.h"
#include "platform/modal.h"
#include "tests/harness/program/programharness.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

namespace {
QString describe(const QWidget *w)
{
    if (!w)
        return QStringLiteral("nothing");
    return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
}

// Where Enter keeps the focus by design (a memo, a grid), the walk moves on as Tab does.
QWidget *nextFocusable(QWidget *from)
{
    QWidget *next = from->nextInFocusChain();
    while (next != from
           && (!next->isEnabled() || !next->isVisible() || !(next->focusPolicy() & Qt::TabFocus) || from->isAncestorOf(next)
               || next->window() != from->window()))
        next = next->nextInFocusChain();
    return next;
}

bool insideField(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    return parent && (qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent));
}

// The buttons at the foot that end an editor, by their captions (an editor's own buttons
// inside its form, such as a bed or a resident choice, are no end).
bool closes(const QPushButton *button)
{
    static const QStringList captions{"确定", "取消", "保存返回", "取消返回", "放弃返回", "登录"};
    return captions.contains(button->text());
}

// Before: above, or on the same line to the left.
bool readsBefore(const QWidget *a, const QWidget *b)
{
    const QRect ra(a->mapTo(a->window(), QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(b->window(), QPoint(0, 0)), b->size());
    const bool sameLine = rb.top() < ra.bottom() && ra.top() < rb.bottom();
    return sameLine ? ra.left() < rb.left() : ra.top() < rb.top();
}
}

class TestEditorKeys : public QObject {
    Q_OBJECT
private slots:
    void everyEditorTakesTypingAtOnce();
};

void TestEditorKeys::everyEditorTakesTypingAtOnce()
{
    ProgramHarness h;
    QVERIFY2(h.ok(), qPrintable(h.error()));
    QVERIFY(h.startAndLoginWithoutReminders());
    QStringList walked;
    QStringList wrong;
    for (const QString &name : CreatedWindows()) {
        auto *editor = qobject_cast<QDialog *>(ProgramWindow(name));
        if (!editor)
            continue;
        if (qobject_cast<RecordEditor *>(editor) && !EnterMovesFocus::isInstalled(editor))
            wrong << name + QStringLiteral(": a record editor without the Enter rule");
        if (!EnterMovesFocus::isInstalled(editor))
            continue;
        walked << name;
        QWidget *opened = nullptr;
        QList<QWidget *> visited;
        h.onWindow(name, [&](QDialog *d) {
            opened = d->focusWidget();
            QWidget *first = EnterMovesFocus::firstField(d);
            if (!first)
                return;
            if (!EnterMovesFocus::takesTyping(opened))
                wrong << name + QStringLiteral(": opens in ") + describe(opened);
            // Enter from the first field, up to the buttons that close the editor.
            first->setFocus();
            for (int step = 0; step < 100; ++step) {
                QWidget *at = d->focusWidget();
                if (!at || visited.contains(at))
                    break;
                auto *button = qobject_cast<QPushButton *>(at);
                if (button && closes(button))
                    break;
                visited << at;
                // A button inside the form would do its work on Enter: the walk steps over it.
                if (!button && !qobject_cast<QAbstractItemView *>(at) && !qobject_cast<QPlainTextEdit *>(at)
                    && !qobject_cast<QTextEdit *>(at)) {
                    QTest::keyClick(at, Qt::Key_Return);
                    if (d->focusWidget() != at)
                        continue;
                    wrong << name + QStringLiteral(": Enter stays in ") + describe(at);
                }
                nextFocusable(at)->setFocus();
            }
            // Every field that takes typing was reached before the closing buttons.
            for (QWidget *w : d->findChildren<QWidget *>())
                if (EnterMovesFocus::takesTyping(w) && !insideField(w) && !visited.contains(w))
                    wrong << name + QStringLiteral(": ") + describe(w) + QStringLiteral(" comes after the buttons");
        });
        Modal::exec(editor);
        if (!opened || visited.isEmpty())
            continue;
        // Opened again after the walk left the cursor elsewhere: the first field again.
        h.onWindow(name, [&](QDialog *d) {
            if (d->focusWidget() != opened)
                wrong << name + QStringLiteral(": opens again in ") + describe(d->focusWidget());
        });
        Modal::exec(editor);
        // The fields that take typing come in reading order within each box.
        QWidget *previous = nullptr;
        for (QWidget *w : visited) {
            if (!EnterMovesFocus::takesTyping(w))
                continue;
            if (previous && previous->parentWidget() == w->parentWidget() && !readsBefore(previous, w))
                wrong << name + QStringLiteral(": ") + describe(previous) + QStringLiteral(" before ") + describe(w);
            previous = w;
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    // The settings editors and the resident record among them, so that the walk is no empty one.
    for (const char *name : {"lyszForm", "lcszForm", "fjszForm", "hljbszForm", "sjzdsForm", "xjxmsForm", "lrxxForm", "qsxxForm"})
        QVERIFY2(walked.contains(QString::fromLatin1(name)), name);
}

QTEST_MAIN(TestEditorKeys)
#include "tst_editorkeys.moc"

// Every window of the program shown at its own size with the fonts of this machine: no
// control that a person can see is squeezed below the least size it needs for its content.
#include "core/startup.h"
#include "tests/harness/program/programharness.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QApplication>
#include <QLayout>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QtTest>

namespace {
// A control's own parts (a grid's header, a date field's text) are the control's business.
bool insideScrollArea(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
            || qobject_cast<const QComboBox *>(p))
            return true;
    return false;
}

QString describe(const QWidget *w)
{
    QString name = w->objectName();
    if (name.isEmpty())
        if (const QVariant text = w->property("text"); text.isValid())
            name = text.toString();
    if (name.isEmpty())
        if (const QVariant title = w->property("title"); title.isValid())
            name = title.toString();
    return QStringLiteral("%1 \"%2\" %3x%4 < %5x%6")
        .arg(QString::fromLatin1(w->metaObject()->className()), name)
        .arg(w->width())
        .arg(w->height())
        .arg(w->minimumSizeHint().width())
        .arg(w->minimumSizeHint().height());
}

// The visible controls of a window that are narrower or lower than their least size.
QStringList squeezed(QWidget *window)
{
    QStringList found;
    const auto children = window->findChildren<QWidget *>();
    for (QWidget *w : children) {
        if (!w->isVisibleTo(window) || w->isWindow() || insideScrollArea(w, window)
            || qobject_cast<QScrollBar *>(w))
            continue;
        const QSize least = w->minimumSizeHint();
        const QSizePolicy policy = w->sizePolicy();
        const bool narrow = least.width() > 0 && w->width() < least.width()
                            && policy.horizontalPolicy() != QSizePolicy::Ignored;
        const bool low = least.height() > 0 && w->height() < least.height()
                         && policy.verticalPolicy() != QSizePolicy::Ignored;
        if (narrow || low)
            found << describe(w);
    }
    return found;
}
}

class TestWindowsFit : public QObject {
    Q_OBJECT
private slots:
    void everyWindowFitsItsContent();
};

void TestWindowsFit::everyWindowFitsItsContent()
{
    ProgramHarness h;
    QVERIFY2(h.ok(), qPrintable(h.error()));
    QVERIFY(h.startAndLogin());
    QVERIFY(CreatedWindows().contains(QStringLiteral("spjthForm"))); // the subsystems' windows too
    QStringList faults;
    for (const QString &name : CreatedWindows()) {
        QWidget *window = ProgramWindow(name);
        if (!window || !window->isWindow())
            continue;
        window->show();
        QSet<QString> found;
        auto look = [&] {
            if (window->layout())
                window->layout()->activate();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            for (const QString &fault : squeezed(window))
                found << fault;
        };
        look();
        // Every page of a tabbed window (the settings, the dashboard's tabs), each in turn.
        for (QStackedWidget *pages : window->findChildren<QStackedWidget *>()) {
            const int shownPage = pages->currentIndex();
            for (int page = 0; page < pages->count(); ++page) {
                pages->setCurrentIndex(page);
                look();
            }
            pages->setCurrentIndex(shownPage);
        }
        for (const QString &fault : std::as_const(found))
            faults << name + QStringLiteral(": ") + fault;
        window->hide();
    }
    for (const QString &fault : faults)
        qInfo().noquote() << fault;
    QVERIFY2(faults.isEmpty(), "controls squeezed below their least size, listed above");
}

QTEST_MAIN(TestWindowsFit)
#include "tst_windowsfit.moc"

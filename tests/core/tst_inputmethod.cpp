// Switching the desktop's input method while a Chinese text field has the focus.
#include "core/inputmethodswitch.h"
#include "core/srfform.h"
#include "platform/modal.h"
#include "tests/harness/harness.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {
QTemporaryDir g_bin;

// Before the application starts: an "ibus" of our own that records what it is asked.
void fakeIbus()
{
    const QString script = g_bin.filePath(QStringLiteral("ibus"));
    QFile f(script);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n"
            "echo \"$@\" >> \"$(dirname \"$0\")/calls.log\"\n"
            "[ $# -eq 1 ] && echo xkb:us::eng\n"
            "exit 0\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", g_bin.path().toLocal8Bit() + ':' + qgetenv("PATH"));
    qputenv("IBUS_ADDRESS", "unix:path=/nonexistent");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

void forgetCalls()
{
    QFile::remove(g_bin.filePath(QStringLiteral("calls.log")));
}

QString calls()
{
    QFile f(g_bin.filePath(QStringLiteral("calls.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
}

class TestInputMethod : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Harness::failOnWarnings(); }
    void ibusEngineFollowsTheFocus();
    void windowSaysWhenNoFrameworkRuns();
};

void TestInputMethod::ibusEngineFollowsTheFocus()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *chinese = new QLineEdit;
    chinese->setProperty("inputMethod", QStringLiteral("rime"));
    auto *plain = new QLineEdit;
    layout->addWidget(chinese);
    layout->addWidget(plain);
    InputMethodSwitch::watch(chinese);
    InputMethodSwitch::watch(plain);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(InputMethodSwitch::available());

    plain->setFocus();
    QTest::qWait(300); // whatever the first activation switched settles
    forgetCalls();

    // In: the engine in use is noted and the field's engine set; out: the noted one is back.
    chinese->setFocus();
    QTRY_COMPARE(calls(), QStringLiteral("engine\nengine rime\n"));
    forgetCalls();
    plain->setFocus();
    QTRY_COMPARE(calls(), QStringLiteral("engine xkb:us::eng\n"));
    forgetCalls();
    // A field without a name of its own switches nothing.
    plain->clearFocus();
    QTest::qWait(200);
    QCOMPARE(calls(), QString());
}

void TestInputMethod::windowSaysWhenNoFrameworkRuns()
{
    // Neither IBus (no bus address) nor fcitx5 (no session bus) answers.
    const QByteArray address = qgetenv("IBUS_ADDRESS");
    qputenv("IBUS_ADDRESS", "");
    QVERIFY(!InputMethodSwitch::available());
    TsrfForm form;
    QCOMPARE(form.ComboBox1->count(), 0);
    QVERIFY(!form.Label3->isHidden());
    QCOMPARE(form.Label3->text(), kNoInputMethodFramework);

    // IBus has started since: the window, opened again, asks again and says nothing.
    qputenv("IBUS_ADDRESS", address);
    bool hidden = false;
    Modal::setHandler([&](QDialog *d) {
        hidden = form.Label3->isHidden();
        d->reject();
        return true;
    });
    form.runCommand();
    Modal::setHandler(nullptr);
    QVERIFY(hidden);
}

int main(int argc, char **argv)
{
    fakeIbus();
    QApplication app(argc, argv);
    TestInputMethod test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_inputmethod.moc"

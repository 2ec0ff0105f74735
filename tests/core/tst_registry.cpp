// The window registry's typed look-up and the named hooks, on their own.
#include "core/corewindows.h"
#include "core/hooks.h"
#include "core/windowregistry.h"
#include "tests/harness/harness.h"

#include <QDialog>
#include <QLabel>
#include <QtTest>

// The registry is reached through static calls and shared by all the tests, so cleanup empties it
// each time. Two tests register the same name, "aLabel".
class TestRegistry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Harness::failOnWarnings(); }
    void cleanup() { WindowRegistry::clear(); }
    void typedLookUp();
    void windowCommandNeedsItsWindow();
    void coreRegistersLikeASubsystem();
    void hooksRunInOrder();
};

// Follows one window through its life: registered, created, looked up, destroyed. Registering
// alone creates nothing, and a second create returns the same widget.
void TestRegistry::typedLookUp()
{
    WindowRegistry::registerWindow<QLabel>(QStringLiteral("aLabel"));
    QCOMPARE(WindowRegistry::get<QLabel>(QStringLiteral("aLabel")), nullptr); // not made yet
    QWidget *made = WindowRegistry::create(QStringLiteral("aLabel"));
    QVERIFY(made);
    QCOMPARE(made->objectName(), QStringLiteral("aLabel"));
    QCOMPARE(WindowRegistry::create(QStringLiteral("aLabel")), made); // once only
    QCOMPARE(WindowRegistry::get<QLabel>(QStringLiteral("aLabel")), made);
    // Asked as another class, or by an unknown name: nothing rather than a wrong cast.
    QCOMPARE(WindowRegistry::get<QDialog>(QStringLiteral("aLabel")), nullptr);
    QCOMPARE(WindowRegistry::get<QLabel>(QStringLiteral("noSuchForm")), nullptr);
    // Destroys the widgets but keeps the registrations, so instance gives null while isRegistered
    // stays true.
    WindowRegistry::destroyAll();
    QCOMPARE(WindowRegistry::instance(QStringLiteral("aLabel")), nullptr);
    QVERIFY(WindowRegistry::isRegistered(QStringLiteral("aLabel")));
}

void TestRegistry::windowCommandNeedsItsWindow()
{
    WindowRegistry::registerWindow<QLabel>(QStringLiteral("aLabel"));
    // QLabel::clear serves as the command because its effect is easy to see: the text "x" becomes
    // empty.
    WindowRegistry::registerWindowCommand<QLabel>(QStringLiteral("显示"), QStringLiteral("aLabel"), &QLabel::clear);
    // The result tells whether the command is known, not whether it did anything. It is true here
    // with no window made, and false below for a name that was never registered.
    QVERIFY(WindowRegistry::run(QStringLiteral("显示"))); // no window: nothing happens
    auto *label = static_cast<QLabel *>(WindowRegistry::create(QStringLiteral("aLabel")));
    label->setText(QStringLiteral("x"));
    QVERIFY(WindowRegistry::run(QStringLiteral("显示")));
    QCOMPARE(label->text(), QString());
    QVERIFY(!WindowRegistry::run(QStringLiteral("未注册")));
}

void TestRegistry::coreRegistersLikeASubsystem()
{
    RegisterCoreWindows();
    // Each name doubles as the failure message, so a failed run says which registration is absent.
    for (const char *name : {"LoginForm", "mainForm", "DorvPreview", "bqxxForm", "xtjsForm", "userinfoForm",
                             "changemmForm", "reloginForm", "mrtxForm", "srfForm"})
        QVERIFY2(WindowRegistry::isRegistered(QString::fromLatin1(name)), name);
    for (const char *command : {"输入法", "软件帮助", "更改密码", "用户信息", "换班登录", "关于本系统", "系统介绍"})
        QVERIFY2(WindowRegistry::hasCommand(QString::fromUtf8(command)), command);
}

void TestRegistry::hooksRunInOrder()
{
    // The hooks hold this local by reference, so they must not run after the test returns.
    QStringList ran;
    // With no hook under the name, run returns false.
    QVERIFY(!Hooks::run(QStringLiteral("p")));
    Hooks::add(QStringLiteral("p"), [&] { ran << QStringLiteral("a"); });
    Hooks::add(QStringLiteral("p"), [&] { ran << QStringLiteral("b"); });
    Hooks::add(QStringLiteral("q"), [&] { ran << QStringLiteral("q"); });
    Hooks::add(QStringLiteral("p"), nullptr); // an empty hook is not kept
    QVERIFY(Hooks::run(QStringLiteral("p")));
    // Running "p" calls its two hooks in the order they were added and leaves the one under "q"
    // alone.
    QCOMPARE(ran, (QStringList{"a", "b"}));
    // One call drops both hooks under "p"; "q" is unaffected.
    Hooks::remove(QStringLiteral("p"));
    QVERIFY(!Hooks::has(QStringLiteral("p")));
    QVERIFY(Hooks::has(QStringLiteral("q")));
    // The registry's reset forgets the hooks too: a test's hook never reaches the next test.
    WindowRegistry::clear();
    QVERIFY(!Hooks::has(QStringLiteral("q")));
}

QTEST_MAIN(TestRegistry)
#include "tst_registry.moc"

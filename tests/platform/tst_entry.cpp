#include "platform/entryfilter.h"
#include "platform/fields.h"
#include "platform/files.h"
#include "platform/modal.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

class TestEntry : public QObject {
    Q_OBJECT
private slots:
    void enterMovesToNextField();
    void currencyEditTakesOnlyMoney_data();
    void currencyEditTakesOnlyMoney();
    void dateEditText();
    void modalHandlerRunsInPlaceOfTheLoop();
    void fileCreationFallsBack();
};

void TestEntry::enterMovesToNextField()
{
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    auto *a = new QLineEdit;
    auto *disabled = new QLineEdit;
    disabled->setEnabled(false);
    auto *memo = new QPlainTextEdit;
    auto *combo = new QComboBox;
    combo->addItems({QStringLiteral("男"), QStringLiteral("女")});
    auto *b = new QLineEdit;
    auto *ok = new QPushButton(QStringLiteral("确定"));
    ok->setAutoDefault(false);
    layout->addWidget(ok);
    for (QWidget *w : {static_cast<QWidget *>(a), static_cast<QWidget *>(disabled), static_cast<QWidget *>(memo),
                       static_cast<QWidget *>(combo), static_cast<QWidget *>(b)})
        layout->addWidget(w);
    EnterMovesFocus::install(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), memo); // the disabled field is passed over

    // Inside a memo Enter is a line break and the focus stays.
    QTest::keyClick(memo, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), memo);
    QCOMPARE(memo->toPlainText(), QStringLiteral("\n"));

    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), b);

    // From the last field Enter reaches the OK button, and Enter there presses it.
    int pressed = 0;
    connect(ok, &QPushButton::clicked, [&pressed] { ++pressed; });
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Return);
    QCOMPARE(pressed, 1);
}

void TestEntry::currencyEditTakesOnlyMoney_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("value");
    QTest::newRow("cents") << "12.34" << false << "12.34" << "12.34";
    QTest::newRow("third decimal refused") << "1.234" << false << "1.23" << "1.23";
    QTest::newRow("letters refused") << "1a2" << false << "12" << "12.00";
    QTest::newRow("minus refused") << "-5" << false << "5" << "5.00";
    QTest::newRow("minus allowed") << "-5" << true << "-5" << "-5.00";
    QTest::newRow("nothing typed") << "" << false << "" << "";
}

void TestEntry::currencyEditTakesOnlyMoney()
{
    QFETCH(QString, typed);
    QFETCH(bool, negative);
    QFETCH(QString, shown);
    QFETCH(QString, value);
    CurrencyEdit edit;
    edit.setAllowNegative(negative);
    edit.clear();
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), shown);
    QCOMPARE(edit.money() ? edit.money()->toString() : QString(), value);
}

void TestEntry::dateEditText()
{
    DateEdit edit;
    edit.setIsoText(QStringLiteral("2010-02-03 00:00:00"));
    QCOMPARE(edit.isoText(), QStringLiteral("2010-02-03"));
    edit.setIsoText(QStringLiteral("garbage"));
    QCOMPARE(edit.isoText(), QStringLiteral("2010-02-03"));
}

void TestEntry::modalHandlerRunsInPlaceOfTheLoop()
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("someForm"));
    bool wasVisible = false;
    Modal::setHandler([&](QDialog *d) {
        wasVisible = d->isVisible();
        d->accept();
        return true;
    });
    QCOMPARE(Modal::exec(&dialog), int(QDialog::Accepted));
    QVERIFY(wasVisible);
    QVERIFY(!dialog.isVisible());
    Modal::setHandler(nullptr);
}

void TestEntry::fileCreationFallsBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(Files::creationTime(path).isValid());
    QVERIFY(!Files::copy(path, path, false));
    QVERIFY(Files::copy(path, dir.filePath(QStringLiteral("b.txt")), false));
    QVERIFY(Files::rename(dir.filePath(QStringLiteral("b.txt")), path, true));
    QVERIFY(Files::exists(path));
    QVERIFY(!Files::exists(dir.filePath(QStringLiteral("b.txt"))));
}

QTEST_MAIN(TestEntry)
#include "tst_entry.moc"

// The twenty dictionaries: the page, its two editors, and FillDictionaryList.
#include "settingsfixture.h"

#include "settings/dictionaries.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

// Exercises the dictionary page, its two editors and the filling of a combo box from a dictionary
// named by its table. The page's state is dictIndex with dictCaption: a mouse click in TreeView2
// sets them, and they decide what DBGrid8 shows and which table the add, modify and delete buttons
// write to. Node 9 opens xjxmsForm, the other nodes tried here open sjzdsForm. Tests that use
// click show the real window and hide it again when they finish.
class TestDictionaries : public QObject {
    Q_OBJECT
private slots:
    void init() { f = new SettingsFixture; }
    void cleanup() { delete f; }

    void pageStartsOnFirstDictionary();
    void clickChoosesDictionary();
    void keyboardDoesNotChoose();
    void addTrimsAndAllowsTwins();
    void blankItemRefused_data();
    void blankItemRefused();
    void cashBookItems_data();
    void cashBookItems();
    void deleteItem_data();
    void deleteItem();
    void fillDictionaryList_data();
    void fillDictionaryList();

private:
    void click(TxtszForm *w, int node);
    SettingsFixture *f = nullptr;
};

// Selects a dictionary with a real mouse event instead of setting the current item, since the page
// reacts to the click and not to a change of the current node.
void TestDictionaries::click(TxtszForm *w, int node)
{
    w->PageControl1->setCurrentIndex(6);
    w->show();
    // A failure here leaves this helper only. The calling test carries on with the dictionary that
    // was chosen before.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTreeWidgetItem *item = w->TreeView2->topLevelItem(node);
    // visualItemRect is measured in the viewport's coordinates, so the event goes to the viewport
    // and not to the tree itself.
    QTest::mouseClick(w->TreeView2->viewport(), Qt::LeftButton, {}, w->TreeView2->visualItemRect(item).center());
}

void TestDictionaries::pageStartsOnFirstDictionary()
{
    f->harness->exec("insert into [本人成分]([内容]) values('工人'),('农民')");
    TxtszForm *w = f->open();
    QCOMPARE(w->TreeView2->topLevelItemCount(), 20);
    // Other tests reach the cash-book dictionary by this position, so a change in the order of the
    // nodes breaks them too.
    QCOMPARE(w->TreeView2->topLevelItem(9)->text(0), QStringLiteral("现金记账项目"));
    // A node shows one image, the selected node a second.
    const QIcon image = w->TreeView2->topLevelItem(0)->icon(0);
    QVERIFY(!image.availableSizes(QIcon::Selected).isEmpty());
    // Having a size for the selected mode is not enough, so the rendered pictures are compared to
    // prove that they differ.
    QVERIFY(image.pixmap(16, QIcon::Selected).toImage() != image.pixmap(16, QIcon::Normal).toImage());
    QCOMPARE(w->dictIndex, 0);
    QCOMPARE(w->dictCaption, QStringLiteral("本人成分"));
    QCOMPARE(w->DBGrid8->model()->rowCount(), 2);
    QVERIFY(w->DBGrid8->isColumnHidden(0));
    QCOMPARE(w->DBGrid8->columnWidth(1), 584);
    // All the dictionary datasets are open once the window is prepared, not just the one on show,
    // and the button that closes the window closes them all again.
    for (Dataset *d : settingsData()->dictionaries())
        QVERIFY(d->isOpen());
    w->BitBtn12->click();
    for (Dataset *d : settingsData()->dictionaries())
        QVERIFY(!d->isOpen());
}

void TestDictionaries::clickChoosesDictionary()
{
    f->harness->exec("insert into [事故类别]([内容]) values('跌倒')");
    TxtszForm *w = f->open();
    click(w, 8);
    QCOMPARE(w->dictIndex, 8);
    QCOMPARE(w->dictCaption, QStringLiteral("事故类别"));
    QCOMPARE(w->DBGrid8->model()->index(0, 1).data().toString(), QStringLiteral("跌倒"));
    // Choosing another dictionary puts other data into the grid, so the hidden state of the first
    // column is checked again after the switch.
    QVERIFY(w->DBGrid8->isColumnHidden(0));
    f->harness->onWindow("sjzdsForm", [](QDialog *) {
        QCOMPARE(sjzdsForm->Label1->text(), QStringLiteral("事故类别"));
        sjzdsForm->Edit1->setText(QStringLiteral("烫伤"));
        sjzdsForm->BitBtn1->click();
    });
    w->BitBtn25->click();
    QCOMPARE(f->harness->scalar("select group_concat([内容]) from [事故类别]").toString(), QStringLiteral("跌倒,烫伤"));
    // The page shows the new entry at once.
    QCOMPARE(w->DBGrid8->model()->rowCount(), 2);
    w->hide();
}

void TestDictionaries::keyboardDoesNotChoose()
{
    TxtszForm *w = f->open();
    click(w, 6); // 民族
    w->TreeView2->setFocus();
    // Moves the highlight from node 6 to node 7 while dictIndex stays at 6. The add that follows
    // must write to 民族, the dictionary last clicked, and leave the highlighted 神智情况 empty.
    QTest::keyClick(w->TreeView2, Qt::Key_Down);
    QCOMPARE(w->TreeView2->currentItem()->text(0), QStringLiteral("神智情况"));
    QCOMPARE(w->dictIndex, 6);
    f->harness->onWindow("sjzdsForm", [](QDialog *) {
        sjzdsForm->Edit1->setText(QStringLiteral("汉族"));
        sjzdsForm->BitBtn1->click();
    });
    w->BitBtn25->click();
    QCOMPARE(f->harness->count("[民族]"), 1);
    QCOMPARE(f->harness->count("[神智情况]"), 0);
    w->hide();
}

void TestDictionaries::addTrimsAndAllowsTwins()
{
    TxtszForm *w = f->open();
    for (int i = 0; i < 2; ++i) {
        f->harness->onWindow("sjzdsForm", [](QDialog *) {
            Harness::typeText(sjzdsForm->Edit1, QStringLiteral("  工人 "));
            sjzdsForm->BitBtn1->click();
        });
        w->BitBtn25->click();
    }
    // Shows two rules at once: the blanks around the typed text are dropped, and the same text may
    // be stored twice in one dictionary.
    QCOMPARE(f->harness->count("[本人成分]", "[内容]='工人'"), 2);
    // Modifying writes the row selected on the page.
    w->DS_sjzd()->setCurrentRow(1);
    f->harness->onWindow("sjzdsForm", [](QDialog *) {
        QCOMPARE(sjzdsForm->Edit1->text(), QStringLiteral("工人"));
        sjzdsForm->Edit1->setText(QStringLiteral("干部"));
        sjzdsForm->BitBtn1->click();
    });
    w->BitBtn26->click();
    // The inner query puts the rows in key order before they are joined, so the result shows which
    // of the twins was changed.
    QCOMPARE(f->harness->scalar("select group_concat([内容]) from (select [内容] from [本人成分] order by [编号])").toString(),
             QStringLiteral("工人,干部"));
}

void TestDictionaries::blankItemRefused_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("editor");
    QTest::newRow("generic editor") << 0 << "sjzdsForm";
    QTest::newRow("cash-book editor") << 9 << "xjxmsForm";
}

void TestDictionaries::blankItemRefused()
{
    QFETCH(int, node);
    QFETCH(QString, editor);
    TxtszForm *w = f->open();
    click(w, node);
    // The fields are found by object name, so one handler serves both editors.
    f->harness->onWindow(editor, [](QDialog *d) {
        auto *edit = d->findChild<QLineEdit *>("Edit1");
        edit->setText(QStringLiteral("   "));
        d->findChild<QPushButton *>("BitBtn1")->click();
        QVERIFY(d->isVisible());
        QCOMPARE(d->focusWidget(), edit);
    });
    w->BitBtn25->click();
    QCOMPARE(f->messageTexts(), QStringList{"项目名称不能为空！"});
    // Adds up both tables, so one line covers whichever dictionary the data row has chosen.
    QCOMPARE(f->harness->count("[本人成分]") + f->harness->count("[现金记账项目]"), 0);
    w->hide();
}

void TestDictionaries::cashBookItems_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("name");
    // An index into the category box, 0 for 收入 and 1 for 支出. The value -2 means leave the box
    // alone: it lies below -1, which Qt takes as clearing the selection.
    QTest::addColumn<int>("chooseCategory");
    QTest::addColumn<QString>("saved");
    // The stored text is split at the dash into 支出 and 水电费. Choosing index 0 and saving joins the
    // parts again as 收入-水电费.
    QTest::newRow("change the category") << "支出-水电费" << "支出" << "水电费" << 0 << "收入-水电费";
    QTest::newRow("keep as it is") << "收入-捐赠" << "收入" << "捐赠" << -2 << "收入-捐赠";
    // An entry of another shape opens whole with no category and is kept whole, unless a
    // category is chosen for it.
    QTest::newRow("no category kept whole") << "其他费用" << "" << "其他费用" << -2 << "其他费用";
    QTest::newRow("no category, one chosen") << "其他费用" << "" << "其他费用" << 1 << "支出-其他费用";
    // Starting with a category is not enough. Without the dash the text is not split, and the
    // whole of it lands in the name field.
    QTest::newRow("category without the dash") << "收入捐赠" << "" << "收入捐赠" << -2 << "收入捐赠";
}

void TestDictionaries::cashBookItems()
{
    QFETCH(QString, stored);
    QFETCH(QString, category);
    QFETCH(QString, name);
    QFETCH(int, chooseCategory);
    QFETCH(QString, saved);
    f->harness->exec("insert into [现金记账项目]([内容]) values(:v)", {{"v", stored}});
    TxtszForm *w = f->open();
    click(w, 9);
    f->harness->onWindow("xjxmsForm", [&](QDialog *) {
        QCOMPARE(xjxmsForm->ComboBox1->currentText(), category);
        QCOMPARE(xjxmsForm->Edit1->text(), name);
        if (chooseCategory >= -1)
            xjxmsForm->ComboBox1->setCurrentIndex(chooseCategory);
        xjxmsForm->BitBtn1->click();
    });
    w->BitBtn26->click();
    // The table holds one row at this point, so the joined text is that entry alone, and a save
    // that added a row instead of changing one would show.
    QCOMPARE(f->harness->scalar("select group_concat([内容]) from [现金记账项目]").toString(), saved);

    // Adding under "支出": the category, "-", the trimmed item.
    f->harness->onWindow("xjxmsForm", [&](QDialog *) {
        // The editor must start afresh when adding: 收入 is preselected even if the entry just
        // modified had 支出 or no category.
        QCOMPARE(xjxmsForm->ComboBox1->currentText(), QStringLiteral("收入"));
        xjxmsForm->ComboBox1->setCurrentIndex(1);
        xjxmsForm->Edit1->setText(QStringLiteral(" 水电费 "));
        xjxmsForm->BitBtn1->click();
    });
    w->BitBtn25->click();
    QCOMPARE(f->harness->count("[现金记账项目]", "[内容]='支出-水电费'"), 1);
    QCOMPARE(w->DBGrid8->model()->rowCount(), 2);
    w->hide();
}

void TestDictionaries::deleteItem_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("left");
    QTest::newRow("OK") << true << 0;
    QTest::newRow("Cancel") << false << 1;
}

void TestDictionaries::deleteItem()
{
    QFETCH(bool, confirm);
    QFETCH(int, left);
    f->harness->exec("insert into [本人成分]([内容]) values('工人')");
    // The resident holds the entry as plain text, so deleting it from the dictionary must leave
    // this record unchanged.
    f->harness->exec("insert into [老人信息]([合同号],[成分]) values('010001','工人')");
    TxtszForm *w = f->open();
    f->harness->answers = {confirm};
    w->BitBtn27->click();
    QCOMPARE(f->messageTexts(), QStringList{"确定删除该项目吗？"});
    QCOMPARE(f->harness->count("[本人成分]"), left);
    QCOMPARE(f->harness->scalar("select [成分] from [老人信息]").toString(), QStringLiteral("工人"));
    // An empty dictionary: nothing asked.
    f->harness->clearMessages();
    // The dictionary is empty only in the confirmed row. Modify and delete then have no row to act
    // on, so neither an editor nor a question may appear.
    if (left == 0) {
        w->BitBtn26->click();
        w->BitBtn27->click();
        QVERIFY(f->harness->messages.isEmpty());
        QVERIFY(f->harness->shownWindows.isEmpty());
    }
}

void TestDictionaries::fillDictionaryList_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("condition");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("filled");
    QTest::newRow("entries in [编号] order") << "民族" << false << QStringList{"汉族", "回族", "满族"} << true;
    QTest::newRow("a condition starts with 所有") << "民族" << true << QStringList{"所有", "汉族", "回族", "满族"} << true;
    // The table exists and has a row, but it is not one of the dictionaries. A refused name leaves
    // the list empty, without even the 所有 entry that the condition asks for.
    QTest::newRow("not a dictionary") << "老人信息" << true << QStringList{} << false;
    // The name is matched as a whole against the dictionaries, so text that would close the
    // bracket and continue the statement is refused like any other unknown name.
    QTest::newRow("no SQL through the name") << "民族] union select [合同号] from [老人信息" << false << QStringList{} << false;
}

void TestDictionaries::fillDictionaryList()
{
    QFETCH(QString, table);
    QFETCH(bool, condition);
    QFETCH(QStringList, items);
    QFETCH(bool, filled);
    // Inserted as 3, 1, 2, so that the expected order differs from the order of insertion.
    f->harness->exec("insert into [民族]([编号],[内容]) values(3,'满族'),(1,'汉族'),(2,'回族')");
    f->harness->exec("insert into [老人信息]([合同号]) values('010001')");
    QComboBox list;
    QCOMPARE(FillDictionaryList(&list, table, condition), filled);
    QStringList got;
    for (int i = 0; i < list.count(); ++i)
        got << list.itemText(i);
    QCOMPARE(got, items);
    // The dataset is shared through the data module, so it must be closed again after a filled
    // list and after a refused name alike.
    QVERIFY(!nurvoDMForm->ADODS_list->isOpen());
}

QTEST_MAIN(TestDictionaries)
#include "tst_dictionaries.moc"

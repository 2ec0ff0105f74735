// The settings window: buildings, rooms, tariffs, dictionaries and the system parameters,
// each on a page of its own.
#pragma once

#include "settings/editorframe.h"

#include <QString>
#include <functional>

class Dataset;
class DigitsEdit;
class QCheckBox;
class QFrame;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

class TxtszForm : public FormDialog {
    Q_OBJECT
public:
    explicit TxtszForm(QWidget *parent = nullptr);
    ~TxtszForm() override;

    // The toolbar command once its rights check has passed: fills every page from the
    // database and shows the window modally.
    void Open();
    // Everything Open does before showing the window.
    void Prepare();
    void FormClose();

    // Page "楼宇设置"
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    // Page "房间设置"
    void BitBtn8Click();
    void BitBtn9Click();
    void BitBtn10Click();
    void TreeView1Click();
    // Page "系统参数"
    void BitBtn11Click();
    void BitBtn12Click();
    // Page "月收费标准设置"
    void BitBtn13Click();
    void BitBtn14Click();
    void BitBtn15Click();
    // Pages of the initial, special-service and stage fees
    void BitBtn16Click();
    void BitBtn17Click();
    void BitBtn18Click();
    void BitBtn19Click();
    void BitBtn20Click();
    void BitBtn21Click();
    void BitBtn22Click();
    void BitBtn23Click();
    void BitBtn24Click();
    // Page "数据字典"
    void TreeView2MouseUp();
    void BitBtn25Click();
    void BitBtn26Click();
    void BitBtn27Click();

    // Reopening a page's list after its editor saved.
    void OpenBuildingGrid();
    void OpenLevelGrid();
    void OpenInitialFeeGrid();
    void OpenServiceFeeGrid();
    void OpenStageFeeGrid();
    void LayOutDictionaryGrid();

    QFrame *Panel1;
    QTabWidget *PageControl1;
    QTableView *DBGrid1, *DBGrid2, *DBGrid3, *DBGrid4, *DBGrid5, *DBGrid6, *DBGrid7, *DBGrid8;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6;
    QPushButton *BitBtn8, *BitBtn9, *BitBtn10, *BitBtn11, *BitBtn12;
    QPushButton *BitBtn13, *BitBtn14, *BitBtn15;
    QPushButton *BitBtn16, *BitBtn17, *BitBtn18, *BitBtn19, *BitBtn20, *BitBtn21, *BitBtn22, *BitBtn23, *BitBtn24;
    QPushButton *BitBtn25, *BitBtn26, *BitBtn27;
    QTreeWidget *TreeView1, *TreeView2;
    QSplitter *Splitter1;
    DigitsEdit *Edit1, *Edit2;
    QCheckBox *CheckBox1;

    // The dictionary shown on the page "数据字典".
    int dictIndex = 0;
    QString dictCaption = QStringLiteral("本人成分");
    // The dataset behind DBGrid8 (DS_sjzd).
    Dataset *DS_sjzd() const { return m_sjzd; }

protected:
    void done(int result) override;

private:
    void buildBuildingPage();
    void buildRoomPage();
    void buildTariffPages();
    void buildDictionaryPage();
    void buildParameterPage();
    void pointDictionaryGrid(int index);
    // Adding, or changing the current row of rows when there is one; refresh follows a save.
    void openEditor(RecordEditor *editor, Dataset *rows, bool adding, std::function<void()> refresh);
    void reopenFloors();
    void reopenRooms();
    void deleteCurrentRow(Dataset *rows, const QString &question);

    Dataset *m_sjzd = nullptr;
};

extern TxtszForm *xtszForm;

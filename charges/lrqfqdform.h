// The arrears window "老人欠费清单": the rebuilt list, its search, print and export.
#pragma once

#include <QDialog>

class Dataset;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class TlrqfqdForm : public QDialog {
    Q_OBJECT
public:
    explicit TlrqfqdForm(QWidget *parent = nullptr);
    ~TlrqfqdForm() override;

    // ADODS_lrqfqd of the data module (a dataset of the window's own when there is none).
    Dataset *list() const;
    // Titles centred, the row number hidden, the widths of the list.
    void layoutGrid();
    // Writes the rows shown as UTF-8 CSV; false with a message when the file cannot be written.
    bool exportTo(const QString &path);

    QPushButton *SpeedButton1; // 打印
    QPushButton *SpeedButton2; // 导出
    QPushButton *SpeedButton3; // 退出
    QLabel *Label1;
    QLineEdit *Edit1;
    QTableView *DBGrid1;

    void Edit1Change();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void done(int result) override;

private:
    Dataset *m_ownList = nullptr;
};

extern TlrqfqdForm *lrqfqdForm;

// The menu entry and navigation item "老人欠费清单" once the caller's rights check has passed:
// rebuild the list under the wait window, then show the window (made on demand) modally.
// Returns false, the window not shown, when the rebuild failed.
bool OpenArrearsList();

// The wait window: a small borderless window shown while a long operation runs on the GUI thread.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;

class TysgcForm : public QDialog {
    Q_OBJECT
public:
    explicit TysgcForm(QWidget *parent = nullptr);
    ~TysgcForm() override;

    QLabel *Panel1;
};

// The one instance; ShowWaitWindow makes it when the start-up has not.
extern TysgcForm *ysgcForm;

// Shows the window with the two texts, paints it once, runs the work (under the hourglass when
// asked) and hides the window again, also when the work fails or throws. Returns the work's result.
bool ShowWaitWindow(const QString &caption, const QString &text, bool hourglass, const std::function<bool()> &work);

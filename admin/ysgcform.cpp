/*
 * Shows a small frameless window while a piece of work runs in the same thread. ShowWaitWindow
 * sets the texts, paints the window once, calls the work and passes on its result, and a guard
 * hides the window on the way out. The window is kept in ysgcForm and reused by later calls.
 */
#include "admin/ysgcform.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TysgcForm *ysgcForm = nullptr;

TysgcForm::TysgcForm(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("ysgcForm"));
    setWindowTitle(QStringLiteral("压缩数据"));
    setFixedSize(292, 46);
    Panel1 = new QLabel(QStringLiteral("正在压缩，请稍候......"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Left alone by the application style: the panel keeps its own colours.
    Panel1->setProperty("tag", 99);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setAutoFillBackground(true);
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::Window, QColor(192, 220, 192));
    palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
    Panel1->setPalette(palette);
    QFont font(QStringLiteral("华文中宋"));
    font.setPixelSize(20);
    Panel1->setFont(font);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    if (!ysgcForm)
        ysgcForm = this;
}

TysgcForm::~TysgcForm()
{
    if (ysgcForm == this)
        ysgcForm = nullptr;
}

namespace {
// Steps that must run however the work ends: the arrow back, the window away.
struct WaitWindowGuard {
    TysgcForm *window;
    bool hourglass;
    // Runs after the return value is computed, and also when the work throws and the stack
    // unwinds. The cursor is restored only if one was set: Qt keeps override cursors on a stack,
    // and an extra restore would take off someone else's.
    ~WaitWindowGuard()
    {
        if (hourglass)
            QApplication::restoreOverrideCursor();
        window->hide();
    }
};
}

bool ShowWaitWindow(const QString &caption, const QString &text, bool hourglass, const std::function<bool()> &work)
{
    // A new window registers itself in ysgcForm from its constructor, so the next call finds it.
    TysgcForm *window = ysgcForm ? ysgcForm : new TysgcForm;
    window->setWindowTitle(caption);
    window->Panel1->setText(text);
    // Screen centre less window centre gives the corner: with 1920x1040 free at the origin,
    // (959,519) less (145,22) is (814,497).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    window->show();
    window->raise();
    // Painted once before the work; no click may re-enter a handler meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    WaitWindowGuard guard{window, hourglass};
    // Empty work counts as done.
    return work ? work() : true;
}

// The program's own start-up in a process of its own, on the program folder named first on the
// command line. Each message box is printed ("message: ...") and answered, each window shown
// is printed ("shown: <name>"), and "ready" once every window exists; with "close" the login
// window is closed then.
#include "app/registerall.h"
#include "core/startup.h"
#include "platform/files.h"
#include "platform/messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {
bool g_close = false;

class ShownWindows : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow() && !widget->objectName().isEmpty()) {
            std::printf("shown: %s\n", qPrintable(widget->objectName()));
            std::fflush(stdout);
        }
        return false;
    }
};

void watchWindows()
{
    QCoreApplication::instance()->installEventFilter(new ShownWindows);
    auto *ready = new QTimer(QCoreApplication::instance());
    QObject::connect(ready, &QTimer::timeout, ready, [ready] {
        if (!StartUpComplete())
            return;
        ready->stop();
        std::printf("ready\n");
        std::fflush(stdout);
        if (g_close)
            ProgramWindow(QStringLiteral("LoginForm"))->close();
    });
    ready->start(20);
}
Q_COREAPP_STARTUP_FUNCTION(watchWindows)
}

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    Files::setProgramFolder(QString::fromLocal8Bit(argv[1]));
    g_close = argc > 2 && QByteArray(argv[2]) == "close";
    Messages::setScript([](const Messages::Shown &shown) {
        std::printf("message: %s\n", qUtf8Printable(shown.text));
        std::fflush(stdout);
        return true;
    });
    RegisterAllSubsystems();
    return StartUp(1, argv);
}

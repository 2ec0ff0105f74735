// Child processes of the benchmarks run on the headless platform unless one was chosen.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

namespace Bench {
// The clock is started just before the process, once its environment is made.
inline void startHeadless(QProcess &process, const QString &program, const QStringList &arguments, QElapsedTimer &clock)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    clock.start();
    process.start(program, arguments);
}

inline void startHeadless(QProcess &process, const QString &program, const QStringList &arguments)
{
    QElapsedTimer unused;
    startHeadless(process, program, arguments, unused);
}
}

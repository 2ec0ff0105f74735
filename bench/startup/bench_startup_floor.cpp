// The floor of the start-up figure: a bare Qt program that opens the file, runs the login's
// one operator query, fills a combo box in a dialog and shows it. Started by bench_startup.
#include "bench/common/rows.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <cstdio>

int main(int argc, char **argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (argc < 2)
        return 1;
    QApplication app(argc, argv);
    QSqlDatabase db = Bench::openFile(argv[1]);
    if (!db.isOpen())
        return 2;
    QDialog dialog;
    auto *names = new QComboBox(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(names);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select [操作人员] from [操作人员]")))
        return 2;
    while (q.next())
        names->addItem(q.value(0).toString());
    dialog.show();
    QCoreApplication::processEvents();
    std::printf("login %lld\n", static_cast<long long>(sinceMain.nsecsElapsed() / 1000));
    std::fflush(stdout);
    return names->count() > 0 ? 0 : 3;
}

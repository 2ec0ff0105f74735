// The floor of the start-up figure: a bare Qt program that puts the splash picture on the
// screen, opens the file, runs the login's one operator query and shows the login window's
// controls (the operators in a combo box, the password box, the two buttons) in a dialog.
// Started by bench_startup and bench_fullsize.
#include "bench/common/programfont.h"
#include "bench/common/rows.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>
#include <jpeglib.h>

namespace {
// The picture the program shows, decoded the least way (the file is known to be sound).
QImage picture()
{
    QFile file(QStringLiteral(SPLASH_PATH));
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray data = file.readAll();
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    QImage image(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    for (JSAMPROW row; info.output_scanline < info.output_height;) {
        row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}
}

int main(int argc, char **argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (argc < 2)
        return 1;
    QApplication app(argc, argv);
    Bench::useProgramFont();
    QLabel splash(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    splash.setPixmap(QPixmap::fromImage(picture()));
    splash.show();
    splash.repaint();
    QSqlDatabase db = Bench::openFile(argv[1]);
    if (!db.isOpen())
        return 2;
    QDialog dialog;
    auto *names = new QComboBox(&dialog);
    auto *password = new QLineEdit(&dialog);
    password->setEchoMode(QLineEdit::Password);
    auto *form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("操作人员"), names);
    form->addRow(QStringLiteral("用户密码"), password);
    auto *in = new QPushButton(QStringLiteral("用户登录"), &dialog);
    form->addRow(in, new QPushButton(QStringLiteral("关闭系统"), &dialog));
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select [操作人员] from [操作人员]")))
        return 2;
    while (q.next())
        names->addItem(q.value(0).toString());
    dialog.show();
    QCoreApplication::processEvents();
    std::printf("login %lld\n", static_cast<long long>(sinceMain.nsecsElapsed() / 1000));
    std::fflush(stdout);
    return names->count() > 0 && !splash.pixmap().isNull() ? 0 : 3;
}

/*
 * Shows the start-up picture: the built-in JPEG is read from the resources, decoded with libjpeg
 * into a QImage when the window is constructed, and drawn by paintEvent. A failed read or decode
 * gives a null image, which is painted as a plain colour instead. FreeSplash ends the window
 * through the global pointer.
 */
#include "core/splashform.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

TsplashForm *splashForm = nullptr;

// Resources of a static library are registered by hand, outside any namespace.
static void initCoreResources()
{
    Q_INIT_RESOURCE(core);
}

QByteArray SplashPictureData()
{
    initCoreResources();
    QFile file(QStringLiteral(":/core/splash.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

namespace {
// `base` must stay the first member: libjpeg hands back a pointer to it, and onJpegError casts
// that to the whole structure.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void onJpegError(j_common_ptr info)
{
    // libjpeg does not expect error_exit to return, and its default handler ends the program; the
    // jump leads back into DecodeJpeg instead.
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->jump, 1);
}

void ignoreJpegMessage(j_common_ptr) {}
}

QImage DecodeJpeg(const QByteArray &data)
{
    if (data.isEmpty())
        return QImage();
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onJpegError;
    errors.base.output_message = ignoreJpegMessage;
    // Declared before setjmp so that a longjmp leaves nothing half-built behind.
    QImage image;
    // setjmp gives 0 on the first pass; a decoding error jumps back here with 1, which frees the
    // decoder and yields a null image.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return QImage();
    }
    jpeg_create_decompress(&info);
    // The source reads straight from this memory without copying it, so `data` must live until
    // decoding is finished.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // Must stand between reading the header, which sets a default, and the start. It makes each
    // pixel three bytes, as Format_RGB888 expects.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        // Each row's address is asked from the image because QImage pads rows to four bytes: 501
        // pixels need 1503 bytes but occupy 1504. jpeg_read_scanlines advances output_scanline,
        // which ends the loop.
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

TsplashForm::TsplashForm(QWidget *parent)
    // Not kept on top: the login window opens centred over it.
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    splashForm = this;
    setObjectName(QStringLiteral("splashForm"));
    setFixedSize(500, 228);
    m_picture = DecodeJpeg(SplashPictureData());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

TsplashForm::~TsplashForm()
{
    if (splashForm == this)
        splashForm = nullptr;
}

void TsplashForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_picture.isNull())
        painter.fillRect(rect(), QColor(40, 110, 160));
    else
        painter.drawImage(rect(), m_picture);
}

void FreeSplash()
{
    if (!splashForm)
        return;
    splashForm->hide();
    // The destructor resets splashForm, so a further call returns at the test above.
    delete splashForm;
}

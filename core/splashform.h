// The picture that stands on the screen while the start-up creates the windows.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

// The splash picture as built into the program (a JPEG).
QByteArray SplashPictureData();
// Decodes a JPEG with libjpeg; a null image when the data is not a JPEG it can read.
QImage DecodeJpeg(const QByteArray &data);

class TsplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TsplashForm(QWidget *parent = nullptr);
    ~TsplashForm() override;

    QImage picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};

extern TsplashForm *splashForm;

// The first successful login hides the splash and frees it.
void FreeSplash();

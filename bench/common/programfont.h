// The program draws every text in a Chinese face of its own choosing, bold titles in that
// face's bold: a floor that shows the same texts uses the same font.
#pragma once

#include <QApplication>
#include <QFont>

namespace Bench {
inline void useProgramFont()
{
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans"), font.family()});
    font.setPointSize(10);
    QApplication::setFont(font);
}
}

// The installed font that stands in for a layout's font family.
#pragma once

#include "platform/report/reportlayout.h"

#include <QFont>

namespace ReportFonts {
// The family if installed, else the CJK serif or sans face that replaces it (宋体 and the
// other Ming faces become Noto Serif CJK SC, 黑体 and the like Noto Sans CJK SC), else any
// installed family with Chinese glyphs. Point size and weight are left for the caller.
QString family(const QString &requested);
// At pixelsPerMm device pixels per millimetre.
QFont font(const ReportFont &font, double pixelsPerMm);
}

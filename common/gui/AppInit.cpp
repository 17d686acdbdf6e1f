#include "gui/AppInit.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qorva::gui {

void initApplication(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto *tr = new QTranslator(&app);
    if (tr->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(tr);
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPointSize(10);
    QApplication::setFont(f);
}

QFont fixedPitchCjkFont(int pixelSize)
{
    QFont f(QStringLiteral("WenQuanYi Zen Hei Mono"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPixelSize(std::max(2, pixelSize - pixelSize % 2));
    return f;
}

} // namespace qorva::gui

// Writes the program icon into an icon-theme tree (hicolor layout): scalable/apps/pinaro.svg
// and NxN/apps/pinaro.png, drawn by the same code as the tray and window icon.
//   pinaro_icons <output directory>
#include "TNQImageList.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool write(const QString &APath, const QByteArray &AData)
{
    QFile f(APath);
    return QDir().mkpath(QFileInfo(APath).path()) && f.open(QIODevice::WriteOnly) &&
           f.write(AData) == AData.size();
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pinaro_icons <output directory>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen"); // drawing only; no display needed at build time
    QGuiApplication app(argc, argv);
    const QString root = QFile::decodeName(argv[1]);
    if (!write(root + QStringLiteral("/scalable/apps/pinaro.svg"), TNQImageList::AppIconSvg()))
        return 1;
    for (int size : kSizes) {
        const QString dir = root + QStringLiteral("/%1x%1/apps").arg(size);
        if (!QDir().mkpath(dir) ||
            !TNQImageList::AppIconImage(size).save(dir + QStringLiteral("/pinaro.png"), "PNG"))
            return 1;
    }
    return 0;
}

// Pictures drawn in code on a screen scaled to 200%: each is drawn with the screen's device
// pixels, not drawn at 1x and blown up. Runs with QT_SCALE_FACTOR=2 in the test desktop and
// leaves screenshots of each dialog.
#include "TNQColorButton.h"
#include "TfrmAutoHide.h"
#include "TfrmBackground.h"
#include "TfrmParaBorder.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

namespace {
// Every check below compares against this ratio; initTestCase confirms the screen really has it,
// since main only asks for it through QT_SCALE_FACTOR.
constexpr qreal dRatio = 2;

QByteArray pngBytes()
{
    // A ring with fine edges, which a picture drawn at 1x and blown up blurs.
    QImage image(150, 120, QImage::Format_RGB32);
    // The fill comes first because an RGB32 image starts with undefined pixels, and the
    // antialiased edge would blend into them.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(QColor(220, 40, 40));
    p.drawEllipse(QRect(15, 10, 120, 100));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A label's picture has the screen's device pixels for each of the label's pixels.
QString fcSharpness(const QLabel *ALabel, const QSize &ALogical)
{
    const QPixmap pm = ALabel->pixmap();
    // Returns a short reason instead of a bool, so a failed QCOMPARE shows what was wrong, for
    // example "ratio 1" for a picture drawn at 1x and blown up.
    if (pm.devicePixelRatio() != dRatio)
        return QStringLiteral("ratio %1").arg(pm.devicePixelRatio());
    // A label 100 by 60 logical pixels needs a 200 by 120 pixmap; any other size means the picture
    // was drawn at another size and scaled.
    if (pm.size() != ALogical * dRatio)
        return QStringLiteral("%1x%2 device pixels").arg(pm.width()).arg(pm.height());
    return QStringLiteral("sharp");
}

// Gives the mean difference per colour channel, from 0 to 255. B is read at A's coordinates, so B
// must be at least as large as A.
int fcMeanDifference(const QImage &A, const QImage &B)
{
    const QImage a = A.convertToFormat(QImage::Format_RGB32);
    const QImage b = B.convertToFormat(QImage::Format_RGB32);
    // The sum is a qint64 because it grows by up to 765 per pixel and would overflow an int on
    // large images.
    qint64 nSum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y);
            const QRgb pb = b.pixel(x, y);
            nSum += qAbs(qRed(pa) - qRed(pb)) + qAbs(qGreen(pa) - qGreen(pb)) +
                    qAbs(qBlue(pa) - qBlue(pb));
        }
    // Divides by three channels per pixel. A 2 by 1 image whose pixels differ by 30 in red only
    // gives 60 / 6 = 10.
    return int(nSum / (3 * qint64(a.width()) * a.height()));
}

// Shows the widget and waits until it is on screen, so sizes and pixmaps read afterwards are those
// of the shown dialog. The file is saved only when PINARO_SHOTS_DIR is defined.
void shot(QWidget *AWidget, const QString &AName)
{
    AWidget->show();
    QVERIFY(QTest::qWaitForWindowExposed(AWidget));
    QTest::qWait(300);
#ifdef PINARO_SHOTS_DIR
    QDir().mkpath(PINARO_SHOTS_DIR);
    const QRect frame = AWidget->frameGeometry();
    QGuiApplication::primaryScreen()
        ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
        .save(QStringLiteral(PINARO_SHOTS_DIR "/") + AName);
#else
    Q_UNUSED(AName);
#endif
}
} // namespace

class TestMemoScaled : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void autoHidePictures();
    void paraBorderPreview();
    void backgroundPreview_data();
    void backgroundPreview();
    void colorButton();
};

void TestMemoScaled::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs the X test desktop");
    // Fails early if the scale factor set in main did not take effect, since every later check
    // depends on a ratio of 2.
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), dRatio);
}

void TestMemoScaled::autoHidePictures()
{
    TfrmAutoHide dialog;
    shot(&dialog, QStringLiteral("autohide-2x.png"));
    QCOMPARE(fcSharpness(dialog.imgInfo, dialog.imgInfo->size()), QStringLiteral("sharp"));
    QCOMPARE(fcSharpness(dialog.imgExplain, dialog.imgExplain->size()), QStringLiteral("sharp"));
    // The same pictures as at 1x, only finer: brought down to 1x they differ little.
    for (const auto &draw : {&TfrmAutoHide::fcInfoPicture, &TfrmAutoHide::fcExplainPicture}) {
        const QSize size(200, 150);
        // Drawn at ratio 2, then smoothly scaled down to 200 by 150 real pixels, so it can be
        // compared pixel by pixel with the same picture drawn at 1x.
        const QImage fine = draw(size, dRatio)
                                .toImage()
                                .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // A mean channel difference under 12 of 255 allows for finer, smoother edges but not for a
        // different drawing.
        QCOMPARE(fcMeanDifference(fine, draw(size, 1).toImage()) < 12, true);
    }
}

void TestMemoScaled::paraBorderPreview()
{
    TfrmParaBorder dialog;
    TrvParaCommands::TParaBorder border;
    border.Style = QTextFrameFormat::BorderStyle_Solid;
    border.Color = QColor(Qt::red);
    border.Background = QColor(Qt::yellow);
    dialog.SetBorder(border);
    shot(&dialog, QStringLiteral("paraborder-2x.png"));
    QCOMPARE(fcSharpness(dialog.lblPreview, dialog.lblPreview->minimumSize()),
             QStringLiteral("sharp"));
    // The box stands 20 logical pixels in from the left: about 40 device pixels.
    const QImage preview = dialog.lblPreview->pixmap().toImage();
    // Samples the middle row, so the sample crosses the box rather than its top or bottom border.
    const int y = preview.height() / 2;
    // Samples 4 device pixels on either side of x 40, so a pixel of antialiasing at the box edge
    // does not affect the result.
    QCOMPARE(preview.pixelColor(36, y), QColor(Qt::white));
    QCOMPARE(preview.pixelColor(44, y), QColor(Qt::yellow));
}

void TestMemoScaled::backgroundPreview_data()
{
    QTest::addColumn<QString>("mode");
    // Each row's string is the name of the radio button that picks the mode; backgroundPreview
    // maps it back to that button and falls back to rbTiled.
    QTest::newRow("tiled") << "rbTiled";
    QTest::newRow("stretched") << "rbStretched";
    QTest::newRow("centred") << "rbCentered";
}

void TestMemoScaled::backgroundPreview()
{
    QFETCH(QString, mode);
    TfrmBackground dialog;
    dialog.SetPicture(pngBytes());
    (mode == "rbStretched"  ? dialog.rbStretched
     : mode == "rbCentered" ? dialog.rbCentered
                            : dialog.rbTiled)
        ->setChecked(true);
    shot(&dialog, QStringLiteral("background-%1-2x.png").arg(mode));
    QCOMPARE(fcSharpness(dialog.lblPreview, dialog.lblPreview->size()), QStringLiteral("sharp"));
}

void TestMemoScaled::colorButton()
{
    QWidget host;
    auto *color = new TNQColorButton(&host);
    color->SetColor(QColor(0, 128, 0));
    // SetColor gets an invalid QColor here, so the ratio and size checks below also cover a button
    // with no valid colour.
    auto *none = new TNQColorButton(&host, true);
    none->SetColor(QColor());
    none->move(0, 40);
    host.resize(160, 80);
    shot(&host, QStringLiteral("colorbutton-2x.png"));
    for (TNQColorButton *button : {color, none}) {
        const QPixmap pm = button->icon().pixmap(button->iconSize(), dRatio);
        QCOMPARE(pm.devicePixelRatio(), dRatio);
        QCOMPARE(pm.size(), button->iconSize() * dRatio);
    }
    // A grey frame at the edge, the colour inside.
    const QImage swatch = color->icon().pixmap(color->iconSize(), dRatio).toImage();
    const int y = swatch.height() / 2;
    // Column 0 is the frame and column 4, 2 logical pixels in, already has the colour, so the
    // frame is at most 4 device pixels wide.
    QCOMPARE(swatch.pixelColor(0, y), QColor(Qt::darkGray));
    QCOMPARE(swatch.pixelColor(4, y), QColor(0, 128, 0));
}

int main(int argc, char *argv[])
{
    // This must be set before QApplication is constructed, because Qt reads the scale factor at
    // startup.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestMemoScaled test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_memoscaled.moc"

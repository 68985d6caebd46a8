// What a memo's editor pays per repaint with and without a background picture: a caret-sized
// repaint (the caret's blink) and a whole-view repaint, over memos of growing size. The picture
// is drawn under the text by the editor itself, which has Qt's layout draw the text of the
// whole document (its root frame's colour would cover the picture otherwise); this prints what
// that costs against the plain memo.
#include "TNQDocumentBackground.h"
#include "TNQRichEdit.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
QByteArray picturePng()
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(QColor(200, 220, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString memoText(int AnBytes)
{
    const QString line = QStringLiteral("메모 한 줄에 들어가는 글과 Latin words 0123456789\n");
    QString text;
    while (text.toUtf8().size() < AnBytes)
        text += line;
    return text;
}

// Median milliseconds of ARounds repaints of AArea.
double repaintMs(TNQRichEdit &AEditor, const QRect &AArea, int ARounds)
{
    std::vector<double> times;
    QElapsedTimer clock;
    for (int i = 0; i < ARounds; ++i) {
        clock.start();
        AEditor.viewport()->repaint(AArea);
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::printf("%10s %9s %14s %14s\n", "memo", "picture", "caret (ms)", "view (ms)");
    for (const int nBytes : {10'000, 100'000, 1'000'000}) {
        for (const bool isPicture : {false, true}) {
            TNQRichEdit editor;
            editor.resize(400, 300);
            editor.setPlainText(memoText(nBytes));
            TNQDocumentBackground::pcSetColor(editor.document(), QColor(255, 255, 200));
            if (isPicture)
                TNQDocumentBackground::pcSetPicture(editor.document(), picturePng());
            editor.show();
            if (!QTest::qWaitForWindowExposed(&editor))
                return 1;
            // Somewhere in the middle, as a person reading a long memo would be.
            editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum() / 2);
            QApplication::processEvents();
            const double caret = repaintMs(editor, QRect(40, 40, 2, 18), 30);
            const double view = repaintMs(editor, editor.viewport()->rect(), 30);
            std::printf("%8d B %9s %14.2f %14.2f\n", nBytes, isPicture ? "tiled" : "none", caret,
                        view);
        }
    }
    return 0;
}

/*
 * Lays out the auto-hide notice as a fixed-size dialog: two picture labels side by side above a
 * strip holding the never-show check box and the OK button. The pictures are drawn here by the
 * static picture functions, which paint into a pixmap of logical size times the device pixel
 * ratio, so they can also be called without a dialog. The constructor draws them once. showEvent
 * draws them again once the dialog's screen is known, then centres the window on the primary
 * screen. The explain picture is three scenes built from the helpers in the unnamed namespace: the
 * memo, the pointer, a key cap and a dotted motion line.
 */
#include "TfrmAutoHide.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Used for the memo's fill, its title gradient and the top of the info picture's background.
const QColor kMemoColor(212, 255, 0); // the colour of a new memo
const QColor kDesktop(214, 226, 240);
const QColor kInk(40, 40, 40);
const QColor kAccent(0, 102, 204);

// Sized in pixels, not points, so the text keeps its place inside the pictures' fixed geometry.
QFont uiFont(int APixels, bool AisBold = false)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(APixels);
    font.setBold(AisBold);
    return font;
}

// A small memo as it stands on the desktop: gradient title bar, text lines, a shadow border.
void drawMemo(QPainter &APainter, const QRect &ARect, qreal AOpacity, bool AisDashed)
{
    APainter.save();
    APainter.setOpacity(AOpacity);
    // A memo that has stepped aside is only a dashed outline; restore() must run before this early
    // return to balance the save().
    if (AisDashed) {
        APainter.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
        APainter.setBrush(Qt::NoBrush);
        // Shrunk by one so the outline's right and bottom pixels fall inside ARect.
        APainter.drawRect(ARect.adjusted(0, 0, -1, -1));
        APainter.restore();
        return;
    }
    APainter.fillRect(ARect, kMemoColor);
    // A 9-pixel title bar, lightest in its middle.
    const QRect title(ARect.left(), ARect.top(), ARect.width(), 9);
    QLinearGradient gradient(title.topLeft(), title.bottomLeft());
    gradient.setColorAt(0, kMemoColor);
    gradient.setColorAt(0.5, Qt::white);
    gradient.setColorAt(1, kMemoColor);
    APainter.fillRect(title, gradient);
    APainter.setPen(QColor(90, 110, 0));
    // Lines every 6 pixels. As y steps by 6, y % 4 takes two values in turn, so the line ends
    // alternate. With top 26 and height 46, y runs 41, 47, 53, 59, 65, and the ends pull in by 3
    // and 9 pixels in turn.
    for (int y = ARect.top() + 15; y < ARect.bottom() - 4; y += 6)
        APainter.drawLine(ARect.left() + 5, y, ARect.right() - 5 - (y % 4) * 3, y);
    APainter.setPen(QColor(60, 60, 60));
    // Dark right and bottom edges give the shadow border.
    APainter.drawLine(ARect.topRight(), ARect.bottomRight());
    APainter.drawLine(ARect.bottomLeft(), ARect.bottomRight());
    APainter.restore();
}

// The usual arrow pointer with its tip at APoint.
void drawPointer(QPainter &APainter, const QPointF &APoint)
{
    // Offsets are from the tip: the shaft runs 17 down, and the tail reaches 20 down and about 10
    // across.
    QPainterPath arrow;
    const QPointF p = APoint;
    arrow.moveTo(p);
    arrow.lineTo(p + QPointF(0, 17));
    arrow.lineTo(p + QPointF(4.5, 13));
    arrow.lineTo(p + QPointF(8, 20));
    arrow.lineTo(p + QPointF(10.5, 19));
    arrow.lineTo(p + QPointF(7, 12));
    arrow.lineTo(p + QPointF(12, 12));
    arrow.closeSubpath();
    APainter.save();
    APainter.setRenderHint(QPainter::Antialiasing);
    APainter.setPen(QPen(Qt::black, 1));
    APainter.setBrush(Qt::white);
    APainter.drawPath(arrow);
    APainter.restore();
}

void drawKeyCap(QPainter &APainter, const QRect &ARect, const QString &AText)
{
    APainter.save();
    APainter.setRenderHint(QPainter::Antialiasing);
    APainter.setPen(QPen(QColor(90, 90, 90), 1));
    QLinearGradient gradient(ARect.topLeft(), ARect.bottomLeft());
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, QColor(200, 200, 200));
    APainter.setBrush(gradient);
    // The half-pixel inset puts the 1-pixel antialiased pen on whole pixels inside ARect.
    APainter.drawRoundedRect(QRectF(ARect).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    APainter.setPen(kInk);
    APainter.setFont(uiFont(11, true));
    APainter.drawText(ARect, Qt::AlignCenter, AText);
    APainter.restore();
}

// A picture of ASize logical pixels with ARatio device pixels to each.
QPixmap fcCanvas(const QSize &ASize, qreal ARatio)
{
    // Allocated in device pixels while painting stays in logical ones; for example, 402×206 at
    // ratio 1.5 becomes 603×309.
    QPixmap pm(ASize * ARatio);
    pm.setDevicePixelRatio(ARatio);
    return pm;
}

void drawMotion(QPainter &APainter, const QPointF &AFrom, const QPointF &ATo)
{
    APainter.save();
    APainter.setRenderHint(QPainter::Antialiasing);
    // A dotted line tracing where the pointer went.
    APainter.setPen(QPen(kAccent, 1.5, Qt::DotLine));
    APainter.drawLine(AFrom, ATo);
    APainter.restore();
}
} // namespace

TfrmAutoHide::TfrmAutoHide(QWidget *AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmAutoHide"));
    setWindowTitle(QStringLiteral("자동 숨기기 정보"));
    // A fixed dialog: a title and a close box, nothing to minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(kClientWidth, kClientHeight);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *pictures = new QHBoxLayout;
    pictures->setSpacing(0);
    // The pictures take the height above the strip: 246 − 40 = 206.
    const int pictureHeight = kClientHeight - kStripHeight;
    imgInfo = new QLabel(this);
    imgInfo->setObjectName(QStringLiteral("imgInfo"));
    imgInfo->setFixedSize(kInfoWidth, pictureHeight);
    imgExplain = new QLabel(this);
    imgExplain->setObjectName(QStringLiteral("imgExplain"));
    imgExplain->setFixedSize(kClientWidth - kInfoWidth, pictureHeight);
    // Drawn at the ratio known before showing; showEvent redraws them for the actual screen.
    pcDrawPictures();
    pictures->addWidget(imgInfo);
    pictures->addWidget(imgExplain);
    outer->addLayout(pictures);

    auto *strip = new QWidget(this);
    strip->setFixedHeight(kStripHeight);
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(10, 6, 10, 6);
    chkNeverShow = new QCheckBox(QStringLiteral("다음부터 메시지를 보이지 않기"), strip);
    chkNeverShow->setObjectName(QStringLiteral("chkNeverShow"));
    btnOK = new QPushButton(QStringLiteral("확인"), strip);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Enter accepts the dialog.
    btnOK->setDefault(true);
    stripLayout->addWidget(chkNeverShow);
    stripLayout->addStretch(1);
    stripLayout->addWidget(btnOK);
    outer->addWidget(strip);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmAutoHide::pcDrawPictures()
{
    const qreal ratio = devicePixelRatioF();
    imgInfo->setPixmap(fcInfoPicture(imgInfo->size(), ratio));
    imgExplain->setPixmap(fcExplainPicture(imgExplain->size(), ratio));
}

void TfrmAutoHide::showEvent(QShowEvent *AEvent)
{
    QDialog::showEvent(AEvent);
    // Shown, the dialog knows its screen and that screen's scale.
    pcDrawPictures();
    // frameGeometry includes the window frame, so the whole window is centred; with no primary
    // screen the position is left as it is.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
}

QPixmap TfrmAutoHide::fcInfoPicture(const QSize &ASize, qreal ARatio)
{
    QPixmap pm = fcCanvas(ASize, ARatio);
    QPainter p(&pm);
    // Memo colour at the top fading to white at the bottom.
    QLinearGradient back(0, 0, 0, ASize.height());
    back.setColorAt(0, kMemoColor);
    back.setColorAt(1, Qt::white);
    p.fillRect(QRect(QPoint(), ASize), back);
    p.setRenderHint(QPainter::Antialiasing);
    // A 64-pixel circle centred across the width, 40 pixels from the top; at width 132 its left
    // edge is 34.
    const QRectF circle(ASize.width() / 2.0 - 32, 40, 64, 64);
    // The focal point sits up and to the left of centre, so the ball looks lit from there.
    QRadialGradient ball(circle.center() - QPointF(10, 12), 52);
    ball.setColorAt(0, QColor(120, 180, 255));
    ball.setColorAt(1, kAccent);
    p.setPen(QPen(QColor(0, 70, 150), 1.5));
    p.setBrush(ball);
    p.drawEllipse(circle);
    p.setPen(Qt::white);
    QFont serif(QStringLiteral("DejaVu Serif"));
    serif.setPixelSize(44);
    serif.setBold(true);
    p.setFont(serif);
    p.drawText(circle, Qt::AlignCenter, QStringLiteral("i"));
    p.setPen(kInk);
    p.setFont(uiFont(13, true));
    // Caption below the circle, which ends at 104.
    p.drawText(QRect(0, 118, ASize.width(), 24), Qt::AlignCenter, QStringLiteral("자동 숨기기"));
    p.setPen(QColor(200, 200, 200));
    // A light line on the right edge separates this picture from the explain picture beside it.
    p.drawLine(ASize.width() - 1, 0, ASize.width() - 1, ASize.height());
    return pm;
}

QPixmap TfrmAutoHide::fcExplainPicture(const QSize &ASize, qreal ARatio)
{
    QPixmap pm = fcCanvas(ASize, ARatio);
    // A new pixmap's content is undefined, so it is filled before drawing.
    pm.fill(Qt::white);
    QPainter p(&pm);
    const int columns = 3;
    const int gap = 8;
    // Three columns with four gaps: (402 − 32) / 3 = 123 after integer division.
    const int columnWidth = (ASize.width() - gap * (columns + 1)) / columns;
    const int sceneHeight = 100;
    const QString texts[] = {
        QStringLiteral(
            "마우스가 메모 위로 오면 메모가 잠시 사라져, 아래에 있는 창을 쓸 수 있습니다."),
        QStringLiteral("마우스가 메모가 있던 자리를 벗어나면 메모가 다시 나타납니다."),
        QStringLiteral(
            "Ctrl 키를 누른 채 마우스를 메모 위로 가져가면 메모가 그대로 보여 쓸 수 있습니다."),
    };
    for (int i = 0; i < columns; ++i) {
        // Columns start at 8, 139 and 270; the last ends at 393, leaving 9 pixels on the right.
        const int x = gap + i * (columnWidth + gap);
        const QRect scene(x, 12, columnWidth, sceneHeight);
        p.fillRect(scene, kDesktop);
        p.setPen(QColor(170, 185, 205));
        p.drawRect(scene.adjusted(0, 0, -1, -1));
        // Something of another program under the memo, to show what the user gets to.
        p.fillRect(QRect(scene.left() + 8, scene.top() + 30, 54, 40), QColor(250, 250, 250));
        p.setPen(QColor(150, 150, 150));
        p.drawRect(QRect(scene.left() + 8, scene.top() + 30, 54, 40).adjusted(0, 0, -1, -1));
        const QRect memo(scene.left() + 30, scene.top() + 14, 58, 46);
        // over is a point inside the memo where the pointer rests; away is near the scene's lower
        // right, outside the memo.
        const QPointF over(memo.left() + 26, memo.top() + 22);
        const QPointF away(scene.right() - 16, scene.bottom() - 24);
        switch (i) {
        case 0: // the pointer came over it: the memo has stepped aside
            drawMemo(p, memo, 1.0, true);
            // The line ends just below and right of the tip, on the arrow's body, so the arrow is
            // drawn over it.
            drawMotion(p, away, over + QPointF(4, 8));
            drawPointer(p, over);
            break;
        case 1: // the pointer left: the memo is back
            drawMemo(p, memo, 1.0, false);
            drawMotion(p, over + QPointF(4, 8), away);
            drawPointer(p, away);
            break;
        default: // with Ctrl held it stays
            drawMemo(p, memo, 1.0, false);
            drawKeyCap(p, QRect(scene.left() + 6, scene.bottom() - 24, 34, 18),
                       QStringLiteral("Ctrl"));
            drawPointer(p, over);
            break;
        }
        p.setPen(kAccent);
        p.setFont(uiFont(12, true));
        // The step number in the scene's top-left corner.
        p.drawText(QRect(scene.left() + 4, scene.top() + 2, 20, 14), Qt::AlignLeft,
                   QString::number(i + 1));
        p.setPen(kInk);
        p.setFont(uiFont(12));
        // The text starts 8 pixels below the scene (y 119) and is 206 − 100 − 24 = 82 pixels tall,
        // wrapped to the column width.
        p.drawText(QRect(x, scene.bottom() + 8, columnWidth, ASize.height() - sceneHeight - 24),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, texts[i]);
    }
    return pm;
}

/*
 * A paragraph border dialog. arrStyles maps each combo item to a frame border style and to the pen
 * used to draw that style in the preview. SetBorder loads a TParaBorder into the controls and
 * Border reads them back. pcPreview draws a pixmap from Border() on every control change and again
 * in showEvent.
 */
#include "TfrmParaBorder.h"

#include "TNQColorButton.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
struct TStyleChoice
{
    const char *strCaption;
    QTextFrameFormat::BorderStyle Style;
    Qt::PenStyle Pen;
};
// The row order is the combo order, and both Border and pcPreview index this array by the combo's
// current index.
const TStyleChoice arrStyles[] = {
    {"없음", QTextFrameFormat::BorderStyle_None, Qt::NoPen},
    {"실선", QTextFrameFormat::BorderStyle_Solid, Qt::SolidLine},
    {"점선", QTextFrameFormat::BorderStyle_Dotted, Qt::DotLine},
    {"파선", QTextFrameFormat::BorderStyle_Dashed, Qt::DashLine},
    {"일점 쇄선", QTextFrameFormat::BorderStyle_DotDash, Qt::DashDotLine},
    {"이중선", QTextFrameFormat::BorderStyle_Double, Qt::SolidLine},
    {"홈", QTextFrameFormat::BorderStyle_Groove, Qt::SolidLine},
    {"돌출", QTextFrameFormat::BorderStyle_Ridge, Qt::SolidLine},
    {"안쪽", QTextFrameFormat::BorderStyle_Inset, Qt::SolidLine},
    {"바깥쪽", QTextFrameFormat::BorderStyle_Outset, Qt::SolidLine},
};
} // namespace

TfrmParaBorder::TfrmParaBorder(QWidget *AParent)
    : TrvDialog(AParent, QStringLiteral("단락선과 배경"))
{
    setObjectName(QStringLiteral("frmParaBorder"));
    auto *form = new QFormLayout;
    cboStyle = new QComboBox;
    for (const TStyleChoice &choice : arrStyles)
        cboStyle->addItem(QString::fromUtf8(choice.strCaption));
    form->addRow(QStringLiteral("선 종류(&S):"), cboStyle);
    edtWidth = new QSpinBox;
    edtWidth->setRange(1, 20);
    edtWidth->setSuffix(QStringLiteral(" 픽셀"));
    form->addRow(QStringLiteral("선 굵기(&W):"), edtWidth);
    btnColor = new TNQColorButton;
    form->addRow(QStringLiteral("선 색(&C):"), btnColor);
    edtPadding = new QSpinBox;
    edtPadding->setRange(0, 100);
    edtPadding->setSuffix(QStringLiteral(" 픽셀"));
    form->addRow(QStringLiteral("안쪽 여백(&P):"), edtPadding);
    btnBackground = new TNQColorButton(nullptr, true);
    form->addRow(QStringLiteral("배경 색(&B):"), btnBackground);
    lblPreview = new QLabel;
    lblPreview->setMinimumSize(260, 90);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("미리 보기")));
    layout->addWidget(lblPreview);
    pcAddButtons(layout);
    connect(cboStyle, &QComboBox::currentIndexChanged, this, &TfrmParaBorder::pcPreview);
    for (QSpinBox *s : {edtWidth, edtPadding})
        connect(s, &QSpinBox::valueChanged, this, &TfrmParaBorder::pcPreview);
    for (TNQColorButton *b : {btnColor, btnBackground})
        connect(b, &TNQColorButton::colorChanged, this, &TfrmParaBorder::pcPreview);
    // Loads a default TParaBorder so that the controls and the preview start out consistent.
    SetBorder({});
}

void TfrmParaBorder::SetBorder(const TrvParaCommands::TParaBorder &ABorder)
{
    // A style that is not in the table falls back to "없음", index 0.
    int n = 0;
    for (int i = 0; i < int(std::size(arrStyles)); ++i)
        if (arrStyles[i].Style == ABorder.Style)
            n = i;
    cboStyle->setCurrentIndex(n);
    edtWidth->setValue(qMax(1, qRound(ABorder.dWidth)));
    // An invalid line colour is shown as black, so the colour button always holds a colour.
    btnColor->SetColor(ABorder.Color.isValid() ? ABorder.Color : QColor(Qt::black));
    edtPadding->setValue(qRound(ABorder.dPadding));
    btnBackground->SetColor(ABorder.Background);
    pcPreview();
}

TrvParaCommands::TParaBorder TfrmParaBorder::Border() const
{
    TrvParaCommands::TParaBorder border;
    border.Style =
        arrStyles[qBound(0, cboStyle->currentIndex(), int(std::size(arrStyles)) - 1)].Style;
    border.dWidth = edtWidth->value();
    border.Color = btnColor->Color();
    border.dPadding = edtPadding->value();
    border.Background = btnBackground->Color();
    return border;
}

void TfrmParaBorder::pcPreview()
{
    const TrvParaCommands::TParaBorder border = Border();
    // Uses the same bounded index as Border, so the pen matches the style that is returned.
    const TStyleChoice &choice =
        arrStyles[qBound(0, cboStyle->currentIndex(), int(std::size(arrStyles)) - 1)];
    // Drawn at the screen's scale, so that the lines stay sharp on a scaled screen.
    const QSize size = lblPreview->minimumSize();
    const qreal ratio = lblPreview->devicePixelRatioF();
    QPixmap pm(size * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::white);
    QPainter p(&pm);
    const QRect box = QRect(QPoint(), size).adjusted(20, 12, -20, -12);
    if (border.Background.isValid())
        p.fillRect(box, border.Background);
    p.setPen(Qt::gray);
    // Padding above 20 is drawn as 20, so the sample lines still fit inside the 66-pixel-high box
    // (90 − 2 × 12).
    const int pad = qMin(border.dPadding, 20.0);
    // Grey lines every 8 pixels inside the padding stand for the paragraph's text.
    for (int y = box.top() + pad + 6; y < box.bottom() - pad; y += 8)
        p.drawLine(box.left() + pad + 4, y, box.right() - pad - 4, y);
    if (choice.Pen != Qt::NoPen) {
        p.setPen(QPen(border.Color, border.dWidth, choice.Pen));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        // Double borders get a second rectangle inset by 3 plus the width; for example, a width of
        // 2 gives an inset of 5 on each side. Groove, ridge, inset and outset are drawn as plain
        // solid lines.
        if (border.Style == QTextFrameFormat::BorderStyle_Double)
            p.drawRect(box.adjusted(3 + int(border.dWidth), 3 + int(border.dWidth),
                                    -3 - int(border.dWidth), -3 - int(border.dWidth)));
    }
    lblPreview->setPixmap(pm);
}

void TfrmParaBorder::showEvent(QShowEvent *AEvent)
{
    TrvDialog::showEvent(AEvent);
    pcPreview(); // shown, the dialog knows its screen's scale
}

/*
 * A dialog that edits a memo background: a colour, an encoded picture held as its raw file bytes,
 * and how the picture is placed. Every change of colour, mode or picture redraws a preview label,
 * and the clear button is enabled only while the held bytes decode as an image. Pictures come from
 * an open-file dialog through pcLoadFile, which refuses files that are too big or do not decode,
 * or directly through SetPicture.
 */
#include "TfrmBackground.h"

#include "NQMessageBox.h"
#include "TNQColorButton.h"

#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Files over 64 MiB are not read at all, so they fail as no picture.
constexpr qint64 nMaxPictureFile = 64 * 1024 * 1024;
}

TfrmBackground::TfrmBackground(QWidget *AParent) : TrvDialog(AParent, QStringLiteral("배경"))
{
    setObjectName(QStringLiteral("frmBackground"));
    auto *form = new QFormLayout;
    btnColor = new TNQColorButton;
    form->addRow(QStringLiteral("배경 색(&C):"), btnColor);
    auto *picture = new QGroupBox(QStringLiteral("배경 그림"));
    auto *pictureLayout = new QVBoxLayout(picture);
    auto *buttons = new QHBoxLayout;
    btnBrowse = new QPushButton(QStringLiteral("그림 열기(&O)..."));
    btnClear = new QPushButton(QStringLiteral("그림 없음(&N)"));
    buttons->addWidget(btnBrowse);
    buttons->addWidget(btnClear);
    buttons->addStretch();
    pictureLayout->addLayout(buttons);
    auto *modes = new QHBoxLayout;
    rbTiled = new QRadioButton(QStringLiteral("바둑판식(&T)"));
    rbStretched = new QRadioButton(QStringLiteral("늘이기(&S)"));
    rbCentered = new QRadioButton(QStringLiteral("가운데(&E)"));
    for (QRadioButton *rb : {rbTiled, rbStretched, rbCentered})
        modes->addWidget(rb);
    rbTiled->setChecked(true);
    pictureLayout->addLayout(modes);
    lblPreview = new QLabel;
    lblPreview->setFixedSize(240, 150);
    lblPreview->setFrameShape(QFrame::StyledPanel);
    pictureLayout->addWidget(lblPreview);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(picture);
    pcAddButtons(layout);
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmBackground::pcBrowse);
    // Clearing stores empty bytes, which decode to no image.
    connect(btnClear, &QPushButton::clicked, this, [this] { SetPicture({}); });
    connect(btnColor, &TNQColorButton::colorChanged, this, &TfrmBackground::pcPreview);
    for (QRadioButton *rb : {rbTiled, rbStretched, rbCentered})
        connect(rb, &QRadioButton::toggled, this, &TfrmBackground::pcPreview);
    pcPreview();
}

void TfrmBackground::SetPicture(const QByteArray &AEncoded)
{
    FPicture = AEncoded;
    pcPreview();
}

// Any mode other than stretched or centred checks the tiled button.
void TfrmBackground::SetMode(TNQDocumentBackground::TPictureMode AMode)
{
    (AMode == TNQDocumentBackground::pmStretched  ? rbStretched
     : AMode == TNQDocumentBackground::pmCentered ? rbCentered
                                                  : rbTiled)
        ->setChecked(true);
}

TNQDocumentBackground::TPictureMode TfrmBackground::Mode() const
{
    return rbStretched->isChecked()  ? TNQDocumentBackground::pmStretched
           : rbCentered->isChecked() ? TNQDocumentBackground::pmCentered
                                     : TNQDocumentBackground::pmTiled;
}

bool TfrmBackground::pcLoadFile(const QString &APath)
{
    QFile file(APath);
    QByteArray bytes;
    // A file that is too large or cannot be opened leaves bytes empty, and empty bytes fail the
    // decode check below just as a non-picture file does.
    if (file.size() <= nMaxPictureFile && file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (QImage::fromData(bytes).isNull()) {
        NQMessageBox::MessageBoxNQ(QStringLiteral("그림 파일을 읽을 수 없습니다.\n%1").arg(APath),
                                   QStringLiteral("배경"),
                                   NQMessageBox::MB_OK | NQMessageBox::MB_ICONWARNING);
        return false;
    }
    // The bytes are kept as read, not re-encoded.
    SetPicture(bytes);
    return true;
}

void TfrmBackground::pcBrowse()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("배경 그림 열기"), QString(),
        QStringLiteral("그림 파일 (*.png *.jpg *.jpeg *.bmp *.gif *.webp);;모든 파일 (*)"));
    if (!path.isEmpty())
        pcLoadFile(path);
}

void TfrmBackground::pcPreview()
{
    // Drawn at the screen's scale, so that the picture stays sharp on a scaled screen.
    const QRect area(QPoint(), lblPreview->size());
    const qreal ratio = lblPreview->devicePixelRatioF();
    // E.g. at scale 2 the 240x150 label gets a 480x300 pixmap.
    QPixmap pm(area.size() * ratio);
    pm.setDevicePixelRatio(ratio);
    // An invalid colour shows as white.
    pm.fill(btnColor->Color().isValid() ? btnColor->Color() : QColor(Qt::white));
    QPainter p(&pm);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage image = QImage::fromData(FPicture);
    btnClear->setEnabled(!image.isNull());
    if (!image.isNull()) {
        // The preview shows a memo at a third of its size: a third in logical pixels, with
        // the device pixels of the screen.
        const QSize third(qMax(1, image.width() / 3), qMax(1, image.height() / 3));
        QImage small = image.scaled(third * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        small.setDevicePixelRatio(ratio);
        switch (Mode()) {
        case TNQDocumentBackground::pmStretched:
            // Stretched ignores the third and fills the whole preview.
            p.drawImage(area, image);
            break;
        case TNQDocumentBackground::pmCentered: {
            // Centred on the preview; a third larger than the label is cut off at its edges.
            QRect place(QPoint(), third);
            place.moveCenter(area.center());
            p.drawImage(place.topLeft(), small);
            break;
        }
        case TNQDocumentBackground::pmTiled:
            // Tiled repeats the third-size copy from the preview's top-left corner.
            p.drawTiledPixmap(area, QPixmap::fromImage(small));
            break;
        }
    }
    lblPreview->setPixmap(pm);
}

void TfrmBackground::showEvent(QShowEvent *AEvent)
{
    TrvDialog::showEvent(AEvent);
    pcPreview(); // shown, the dialog knows its screen's scale
}

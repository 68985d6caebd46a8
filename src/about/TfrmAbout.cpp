/*
 * Builds the About dialog, whose whole client area is one TmtVisualization surface carrying up to
 * three white labels: title, author line and home page line. The author, mail and home values live
 * in a single static record shared by every dialog and by the static helpers, so pcSetLinks
 * changes what the next dialog built shows. pcShowAbout reuses the dialog it opened while that
 * dialog is still alive, and otherwise creates, centres and shows a new one. On each show,
 * showEvent sets the title caption again from FstrTitleLabel and sets the movement, which rebuilds
 * the surface's vector map.
 */
#include "TfrmAbout.h"

#include "NQWindowHints.h"
#include "TmtVisualization.h"
#include "TmtVisualizationLabelItem.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

namespace {
const QString kTitle = QStringLiteral("Pinaro");

// Placement of one label: its vertical offset in pixels, its alignment, its font families (tried
// in order) and its pixel size.
struct TLabelLayout
{
    int top;
    TmtVisualizationAlign align;
    QStringList families;
    int pixelSize;
};

// The fonts the box was drawn with, then families a Linux desktop has (Hangul included).
const QStringList kSerif = {QStringLiteral("Times New Roman"), QStringLiteral("NanumMyeongjo"),
                            QStringLiteral("DejaVu Serif")};
const QStringList kSans = {QStringLiteral("MS Sans Serif"), QStringLiteral("NanumGothic"),
                           QStringLiteral("DejaVu Sans")};

// The first family becomes the primary face and setFamilies makes the rest fallbacks in list
// order. AFamilies must not be empty, because first() is taken from it.
QFont fontOf(const QStringList &AFamilies, int APixelSize)
{
    QFont font(AFamilies.first());
    font.setFamilies(AFamilies);
    font.setPixelSize(APixelSize);
    return font;
}

// Initialised once from the build-time macros and returned by reference, so pcSetLinks can
// overwrite it and every static accessor sees the change.
TfrmAbout::TLinks &links()
{
    static TfrmAbout::TLinks value{QStringLiteral(PINARO_ABOUT_AUTHOR),
                                   QStringLiteral(PINARO_ABOUT_MAIL),
                                   QStringLiteral(PINARO_ABOUT_HOMEPAGE)};
    return value;
}
} // namespace

TfrmAbout::TfrmAbout(QWidget *AParent)
    : QDialog(AParent), FmtVisualization(new TmtVisualization(this))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("정보"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Closing the dialog deletes it, which also nulls the QPointer held in pcShowAbout, so the
    // next call builds a fresh dialog.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(fontOf(kSans, 11));
    setFixedSize(kClientWidth, kClientHeight);

    FmtVisualization->setObjectName(QStringLiteral("mtVisualization"));
    FmtVisualization->setGeometry(0, 0, kClientWidth, kClientHeight);
    // Mouse effects are off but caption move is on: a left press that hits no item lets the user
    // drag the window by any part of the surface.
    FmtVisualization->setEnabledMouseEvent(false);
    FmtVisualization->setEnabledCaptionMove(true);
    // Labels are added before the surface starts, so pcStart's resize pass positions them and the
    // first frame already shows them.
    pcAddLabels();
    FmtVisualization->setEnabledVisualization(true);
}

void TfrmAbout::pcAddLabels()
{
    // Entries in layouts and captions match by index. The title is never empty, and the author
    // line always has its prefix, so labels 0 and 1 always exist. Label 2 exists only when a home
    // page is set.
    const TLabelLayout layouts[] = {
        {50, mtAlCenter, kSerif, 20}, {100, mtALLeft, kSans, 11}, {120, mtALLeft, kSans, 11}};
    const QString captions[] = {kTitle, fcAuthorLine(), fcHomeLine()};
    for (int i = 0; i < 3; ++i) {
        if (captions[i].isEmpty())
            continue;
        TmtVisualizationLabelItem *label = FmtVisualization->AddLabel();
        label->setAlign(layouts[i].align);
        label->setLeft(0);
        label->setTop(layouts[i].top);
        label->setWidth(kClientWidth);
        label->setHeight(20);
        label->setVisible(true);
        label->setInBox(false);
        label->setVAlign(mtVAMiddle);
        label->setHAlign(mtHACenter);
        label->setFont(fontOf(layouts[i].families, layouts[i].pixelSize));
        label->setFontColor(Qt::white);
        label->setCaption(captions[i]);
    }
    // The mail link sits on label 1, the author line, because that line carries the address in
    // parentheses.
    if (!fcMailUrl().isEmpty())
        connect(FmtVisualization->GetLabel(1), &TmtVisualizationItem::OnClick, this, [this] {
            pcOpenLink(fcMailUrl(), QStringLiteral("메일 프로그램을 열 수 없습니다."));
        });
    // fcHomeUrl is empty exactly when fcHomeLine is empty, so label 2 exists whenever this connect
    // runs.
    if (!fcHomeUrl().isEmpty())
        connect(FmtVisualization->GetLabel(2), &TmtVisualizationItem::OnClick, this,
                [this] { pcOpenLink(fcHomeUrl(), QStringLiteral("홈페이지를 열 수 없습니다.")); });
}

TfrmAbout *TfrmAbout::pcShowAbout(const QString &ATitleLabel, QWidget *AParent)
{
    // Null until the first call, and null again once the dialog has deleted itself on close.
    static QPointer<TfrmAbout> open;
    if (open) {
        open->setTitleLabel(ATitleLabel);
        open->raise();
        open->activateWindow();
        return open;
    }
    open = new TfrmAbout(AParent);
    open->setTitleLabel(ATitleLabel);
    open->setWindowModality(Qt::ApplicationModal);
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // Moves the dialog's centre onto the centre of the available area. For example, an area of
        // 1920x1040 at the origin has its centre at (959,519), and the dialog's 235x153 rect has
        // its centre at (117,76), so the dialog moves to (842,443).
        open->move(area.center() - open->rect().center());
    }
    NQWindowHints::setSkipTaskbar(open);
    open->show();
    NQWindowHints::activate(open);
    return open;
}

void TfrmAbout::showEvent(QShowEvent *AEvent)
{
    QDialog::showEvent(AEvent);
    // Runs on every show, which is why setTitleLabel takes effect from the next show. An empty
    // title falls back to the program name. setMovementType rebuilds the vector map each time.
    FmtVisualization->GetLabel(0)->setCaption(FstrTitleLabel.isEmpty() ? kTitle : FstrTitleLabel);
    FmtVisualization->setMovementType(elMovement8);
}

void TfrmAbout::pcOpenLink(const QUrl &AUrl, const QString &AFailure)
{
    // openUrl returns false when no handler could open the URL; the user then gets the given
    // warning.
    if (!QDesktopServices::openUrl(AUrl))
        QMessageBox::warning(this, QStringLiteral("정보"), AFailure);
}

TfrmAbout::TLinks TfrmAbout::fcLinks()
{
    return links();
}

void TfrmAbout::pcSetLinks(const TLinks &ALinks)
{
    links() = ALinks;
}

QUrl TfrmAbout::fcMailUrl()
{
    if (links().mail.isEmpty())
        return {};
    // For example, a mail value of "a@b" becomes the URL mailto:a@b.
    return QUrl(QStringLiteral("mailto:") + links().mail);
}

QUrl TfrmAbout::fcHomeUrl()
{
    if (links().home.isEmpty())
        return {};
    // fromUserInput also accepts a bare host name and turns it into an http URL.
    return QUrl::fromUserInput(links().home);
}

QString TfrmAbout::fcAuthorLine()
{
    // Never empty, even with an empty author, so label 1 always exists.
    QString line = QStringLiteral("만든이 : ") + links().author;
    if (!links().mail.isEmpty())
        line += QStringLiteral(" (") + links().mail + QStringLiteral(")");
    return line;
}

QString TfrmAbout::fcHomeLine()
{
    // An empty result makes pcAddLabels skip label 2.
    if (links().home.isEmpty())
        return {};
    return QStringLiteral("홈페이지 : ") + links().home;
}

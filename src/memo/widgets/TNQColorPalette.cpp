/*
 * A colour picker that can sit inside a menu. It shows a grid of standard colours, an optional
 * "자동" button above the grid and a "다른 색..." button below it that opens a colour dialog. The
 * layout is computed from the constants below, and the grid moves down when the automatic button
 * is shown. FnHover is the highlighted cell for both mouse and keyboard, and FcolCurrent marks the
 * chosen colour. A choice closes any enclosing menus and then emits colorSelected.
 */
#include "TNQColorPalette.h"

#include <QColorDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolTip>

namespace {

// These are pixel sizes: cell side, gap between cells, outer margin and button height. Inside each
// cell, the swatch is inset 3 pixels on every side.
constexpr int nCell = 18;
constexpr int nGap = 2;
constexpr int nMargin = 4;
constexpr int nButtonHeight = 22;

} // namespace

const QList<TNQColorPalette::TNamedColor> &TNQColorPalette::fcStandardColors()
{
    // Built once, on first use. The order is the grid's row-major order, so an index here is also
    // the cell number used by fcCellRect, fcCellAt and FnHover.
    static const QList<TNamedColor> lst = {
        {QColor(0x00, 0x00, 0x00), QStringLiteral("검정")},
        {QColor(0x99, 0x33, 0x00), QStringLiteral("갈색")},
        {QColor(0x33, 0x33, 0x00), QStringLiteral("올리브색")},
        {QColor(0x00, 0x33, 0x00), QStringLiteral("진한 녹색")},
        {QColor(0x00, 0x33, 0x66), QStringLiteral("진한 청록")},
        {QColor(0x00, 0x00, 0x80), QStringLiteral("진한 파랑")},
        {QColor(0x33, 0x33, 0x99), QStringLiteral("남색")},
        {QColor(0x33, 0x33, 0x33), QStringLiteral("회색 80%")},
        {QColor(0x80, 0x00, 0x00), QStringLiteral("진한 빨강")},
        {QColor(0xFF, 0x66, 0x00), QStringLiteral("주황")},
        {QColor(0x80, 0x80, 0x00), QStringLiteral("진한 노랑")},
        {QColor(0x00, 0x80, 0x00), QStringLiteral("녹색")},
        {QColor(0x00, 0x80, 0x80), QStringLiteral("청록")},
        {QColor(0x00, 0x00, 0xFF), QStringLiteral("파랑")},
        {QColor(0x66, 0x66, 0x99), QStringLiteral("청회색")},
        {QColor(0x80, 0x80, 0x80), QStringLiteral("회색 50%")},
        {QColor(0xFF, 0x00, 0x00), QStringLiteral("빨강")},
        {QColor(0xFF, 0x99, 0x00), QStringLiteral("밝은 주황")},
        {QColor(0x99, 0xCC, 0x00), QStringLiteral("라임")},
        {QColor(0x33, 0x99, 0x66), QStringLiteral("바다색")},
        {QColor(0x33, 0xCC, 0xCC), QStringLiteral("아쿠아")},
        {QColor(0x33, 0x66, 0xFF), QStringLiteral("밝은 파랑")},
        {QColor(0x80, 0x00, 0x80), QStringLiteral("보라")},
        {QColor(0x96, 0x96, 0x96), QStringLiteral("회색 40%")},
        {QColor(0xFF, 0x00, 0xFF), QStringLiteral("분홍")},
        {QColor(0xFF, 0xCC, 0x00), QStringLiteral("금색")},
        {QColor(0xFF, 0xFF, 0x00), QStringLiteral("노랑")},
        {QColor(0x00, 0xFF, 0x00), QStringLiteral("밝은 녹색")},
        {QColor(0x00, 0xFF, 0xFF), QStringLiteral("옥색")},
        {QColor(0x00, 0xCC, 0xFF), QStringLiteral("하늘색")},
        {QColor(0x99, 0x33, 0x66), QStringLiteral("자주")},
        {QColor(0xC0, 0xC0, 0xC0), QStringLiteral("회색 25%")},
        {QColor(0xFF, 0x99, 0xCC), QStringLiteral("장미색")},
        {QColor(0xFF, 0xCC, 0x99), QStringLiteral("황갈색")},
        {QColor(0xFF, 0xFF, 0x99), QStringLiteral("연한 노랑")},
        {QColor(0xCC, 0xFF, 0xCC), QStringLiteral("연한 녹색")},
        {QColor(0xCC, 0xFF, 0xFF), QStringLiteral("연한 옥색")},
        {QColor(0x99, 0xCC, 0xFF), QStringLiteral("연한 파랑")},
        {QColor(0xCC, 0x99, 0xFF), QStringLiteral("라벤더")},
        {QColor(0xFF, 0xFF, 0xFF), QStringLiteral("흰색")},
    };
    return lst;
}

TNQColorPalette::TNQColorPalette(QWidget *AParent)
    : QWidget(AParent), FbtnAutomatic(new QPushButton(QStringLiteral("자동"), this)),
      FbtnMore(new QPushButton(QStringLiteral("다른 색..."), this))
{
    // Mouse tracking delivers mouseMoveEvent without a pressed button, which the hover highlight
    // needs.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    FbtnAutomatic->setObjectName(QStringLiteral("btnAutomatic"));
    FbtnMore->setObjectName(QStringLiteral("btnMoreColors"));
    for (QPushButton *btn : {FbtnAutomatic, FbtnMore}) {
        btn->setFlat(true);
        btn->setFocusPolicy(Qt::NoFocus);
    }
    FbtnAutomatic->hide();
    connect(FbtnAutomatic, &QPushButton::clicked, this, [this] { pcSelect(FcolAutomatic); });
    connect(FbtnMore, &QPushButton::clicked, this, &TNQColorPalette::pcChooseMoreColors);
    resize(sizeHint());
    // Lays out both buttons and fixes the widget's size; until this runs the buttons have no
    // geometry.
    SetAutomaticChoice(false);
}

void TNQColorPalette::SetCurrentColor(const QColor &AValue)
{
    FcolCurrent = AValue;
    update();
}

void TNQColorPalette::SetAutomaticChoice(bool AisShown, const QColor &AColor)
{
    FcolAutomatic = AColor;
    // Visibility is set first because fcGridTop reads it. With the button shown, the grid starts
    // at 4 + 22 + 2 * 2 = 30 instead of 4, and the lower button and the fixed height grow by 26.
    FbtnAutomatic->setVisible(AisShown);
    const int nWidth = sizeHint().width() - 2 * nMargin;
    FbtnAutomatic->setGeometry(nMargin, nMargin, nWidth, nButtonHeight);
    FbtnMore->setGeometry(nMargin, fcGridBottom() + nGap * 2, nWidth, nButtonHeight);
    setFixedSize(sizeHint());
    updateGeometry();
    update();
}

bool TNQColorPalette::fcHasAutomaticChoice() const
{
    // isHidden reflects the explicit setVisible even before the palette itself is shown, when
    // isVisible would still be false.
    return !FbtnAutomatic->isHidden();
}

int TNQColorPalette::fcGridTop() const
{
    return nMargin + (fcHasAutomaticChoice() ? nButtonHeight + nGap * 2 : 0);
}

int TNQColorPalette::fcGridBottom() const
{
    // The last row has no gap after it, hence one gap is subtracted.
    return fcGridTop() + nRows * (nCell + nGap) - nGap;
}

QSize TNQColorPalette::sizeHint() const
{
    return {2 * nMargin + nColumns * (nCell + nGap) - nGap,
            fcGridBottom() + nGap * 2 + nButtonHeight + nMargin};
}

QRect TNQColorPalette::fcCellRect(int AnIndex) const
{
    const int nRow = AnIndex / nColumns;
    const int nCol = AnIndex % nColumns;
    // Cells run row by row. Cell 0 sits at x 4, y fcGridTop(), and each step along a row or down a
    // column adds 18 + 2 = 20 pixels.
    return {nMargin + nCol * (nCell + nGap), fcGridTop() + nRow * (nCell + nGap), nCell, nCell};
}

int TNQColorPalette::fcCellAt(const QPoint &APoint) const
{
    // A point in a gap or a margin lies in no cell and gives -1.
    for (int i = 0; i < fcStandardColors().size(); ++i)
        if (fcCellRect(i).contains(APoint))
            return i;
    return -1;
}

void TNQColorPalette::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QList<TNamedColor> &lst = fcStandardColors();
    for (int i = 0; i < lst.size(); ++i) {
        const QRect cell = fcCellRect(i);
        // A cell is marked only when the current colour equals its colour exactly, so a dialog
        // colour that matches no standard colour marks nothing.
        const bool isCurrent = FcolCurrent.isValid() && lst.at(i).color == FcolCurrent.toRgb();
        if (i == FnHover || isCurrent) {
            painter.fillRect(cell,
                             palette().color(QPalette::Highlight).lighter(isCurrent ? 100 : 150));
        }
        const QRect swatch = cell.adjusted(3, 3, -3, -3);
        painter.fillRect(swatch, lst.at(i).color);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    }
}

void TNQColorPalette::mouseMoveEvent(QMouseEvent *AEvent)
{
    const int nHover = fcCellAt(AEvent->position().toPoint());
    if (nHover != FnHover) {
        FnHover = nHover;
        update();
    }
}

void TNQColorPalette::leaveEvent(QEvent *)
{
    FnHover = -1;
    update();
}

void TNQColorPalette::mouseReleaseEvent(QMouseEvent *AEvent)
{
    const int nCell = fcCellAt(AEvent->position().toPoint());
    // Only a left-button release over a cell chooses a colour; a release in a gap does nothing.
    if (AEvent->button() == Qt::LeftButton && nCell >= 0)
        pcSelect(fcStandardColors().at(nCell).color);
}

void TNQColorPalette::keyPressEvent(QKeyEvent *AEvent)
{
    const int nCount = int(fcStandardColors().size());
    int nNext = FnHover < 0 ? 0 : FnHover;
    switch (AEvent->key()) {
    case Qt::Key_Left:
        // Moves wrap around the whole list: Left from cell 0 gives (0 + 40 - 1) % 40 = 39, and
        // with nothing hovered the moves start from cell 0.
        nNext = (nNext + nCount - 1) % nCount;
        break;
    case Qt::Key_Right:
        nNext = (nNext + 1) % nCount;
        break;
    case Qt::Key_Up:
        nNext = (nNext + nCount - nColumns) % nCount;
        break;
    case Qt::Key_Down:
        nNext = (nNext + nColumns) % nCount;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Enter or Space chooses only a hovered cell. With no hovered cell the key is consumed and
        // nothing happens.
        if (FnHover >= 0)
            pcSelect(fcStandardColors().at(FnHover).color);
        return;
    default:
        // Other keys go to the base class, which passes them on to the parent.
        QWidget::keyPressEvent(AEvent);
        return;
    }
    FnHover = nNext;
    update();
}

bool TNQColorPalette::event(QEvent *AEvent)
{
    if (AEvent->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(AEvent);
        const int nCell = fcCellAt(help->pos());
        if (nCell >= 0)
            QToolTip::showText(help->globalPos(), fcStandardColors().at(nCell).strName, this,
                               fcCellRect(nCell));
        else
            QToolTip::hideText();
        // The event is consumed even outside a cell, so no other tooltip appears. Passing the cell
        // rectangle hides the tip once the pointer leaves that cell.
        return true;
    }
    return QWidget::event(AEvent);
}

void TNQColorPalette::pcSelect(const QColor &AColor)
{
    FcolCurrent = AColor;
    // Menus are closed before the signal, so receivers run with the popup gone.
    pcClosePopups();
    emit colorSelected(AColor);
}

// Walks every ancestor and closes each QMenu, so a palette in a submenu closes the whole chain.
void TNQColorPalette::pcClosePopups()
{
    // A widget in a menu does not close it by itself the way a clicked action does.
    for (QWidget *w = parentWidget(); w != nullptr; w = w->parentWidget())
        if (auto *menu = qobject_cast<QMenu *>(w))
            menu->close();
}

void TNQColorPalette::pcChooseMoreColors()
{
    QWidget *owner = window();
    pcClosePopups();
    // Inside a menu, the dialog's parent becomes the window of the menu's parent, or none if the
    // menu has none, so the closing popup does not own it.
    if (qobject_cast<QMenu *>(owner) != nullptr)
        owner = owner->parentWidget() != nullptr ? owner->parentWidget()->window() : nullptr;
    QColorDialog dialog(FcolCurrent.isValid() ? FcolCurrent : QColor(Qt::white), owner);
    dialog.setObjectName(QStringLiteral("dlgMoreColors"));
    dialog.setWindowTitle(QStringLiteral("다른 색"));
    // The pointer becomes null if this widget is deleted while exec() runs its nested event loop.
    const QPointer<TNQColorPalette> self(this);
    const bool isAccepted = dialog.exec() == QDialog::Accepted;
    // The menu that held the palette may have been destroyed meanwhile.
    if (self.isNull())
        return;
    // Only an accepted, valid colour is kept. The menus are already closed, so the signal is
    // emitted here rather than through pcSelect.
    if (isAccepted && dialog.selectedColor().isValid()) {
        FcolCurrent = dialog.selectedColor();
        emit colorSelected(FcolCurrent);
    }
}

/*
 * A symbol picker that lists Unicode blocks and fills a 16-column grid with the characters of the
 * chosen block that the grid's font can draw, plus one row of recently used symbols. Choosing a
 * cell in either grid stores its text in FstrSymbol, shows it large with its U+ code and enables
 * Insert; a double-click accepts. The recent list and the last block are statics shared by every
 * dialog in the process, so a new dialog opens on the block used last. pcRemember is the only code
 * here that changes the recent list, and a dialog reads it only when it is built. SetSymbolFont
 * refills the grid because the set of drawable characters depends on the font.
 */
#include "TfrmSymbol.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The size in pixels of each row and column in both grids, also used to fix the grids' outer size.
constexpr int nCellSize = 30;
constexpr int nGridRows = 8;
// The preview label is a square of twice this, 72 pixels.
constexpr int nPreviewPointSize = 36;

// The block chosen last, so the dialog opens where the user left it.
int gnLastBlock = 0;

// A function-local static, built on first use and shared by all dialogs.
QStringList &fcRecent()
{
    static QStringList recent;
    return recent;
}

// The fixed size fits exactly nColumns cells plus the frame and room for a vertical scroll bar. A
// block longer than AnRows rows then scrolls only vertically, and a grid of 16 columns at 30
// pixels is 480 pixels plus the frame and the bar.
QTableWidget *fcNewGrid(int AnRows)
{
    auto *grid = new QTableWidget(AnRows, TfrmSymbol::nColumns);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultSectionSize(nCellSize);
    grid->horizontalHeader()->setMinimumSectionSize(nCellSize);
    grid->verticalHeader()->setDefaultSectionSize(nCellSize);
    grid->verticalHeader()->setMinimumSectionSize(nCellSize);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the grid instead of stepping from cell to cell.
    grid->setTabKeyNavigation(false);
    const int nFrame = 2 * grid->frameWidth();
    grid->setFixedWidth(TfrmSymbol::nColumns * nCellSize + nFrame +
                        grid->verticalScrollBar()->sizeHint().width());
    grid->setFixedHeight(AnRows * nCellSize + nFrame);
    return grid;
}

// Rows are max(AnMinRows, ceil(size / nColumns)): 40 symbols give (40 + 15) / 16 = 3 rows, but the
// main grid keeps at least 8. Cells past the last symbol hold no item.
void pcFill(QTableWidget *AGrid, const QStringList &ASymbols, int AnMinRows)
{
    // This clears the items left by a longer block shown earlier, which would otherwise stay in
    // the rows that are kept.
    AGrid->clearContents();
    const int nRows = std::max<int>(AnMinRows, (ASymbols.size() + TfrmSymbol::nColumns - 1) /
                                                   TfrmSymbol::nColumns);
    AGrid->setRowCount(nRows);
    for (qsizetype i = 0; i < ASymbols.size(); ++i) {
        auto *item = new QTableWidgetItem(ASymbols.at(i));
        item->setTextAlignment(Qt::AlignCenter);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        AGrid->setItem(int(i / TfrmSymbol::nColumns), int(i % TfrmSymbol::nColumns), item);
    }
}

// Gives the first code point in at least four upper-case hex digits: 0x2192 gives "U+2192" and
// 0xA9 gives "U+00A9"; an empty string gives an empty text.
QString fcCodeText(const QString &ASymbol)
{
    const QList<uint> ucs4 = ASymbol.toUcs4();
    return ucs4.isEmpty()
               ? QString()
               : QStringLiteral("U+%1").arg(ucs4.first(), 4, 16, QLatin1Char('0')).toUpper();
}
} // namespace

// The ranges include both ends. The list order is the combo order, and gnLastBlock indexes into
// it.
const QList<TfrmSymbol::TBlock> &TfrmSymbol::Blocks()
{
    // Korean symbol blocks first, then the general ones a memo is most likely to want.
    static const QList<TBlock> blocks = {
        {"CJK 기호 및 구두점", 0x3000, 0x303F},
        {"한글 호환 자모", 0x3130, 0x318F},
        {"괄호·원 문자 (한글, 한자, 월)", 0x3200, 0x32FF},
        {"CJK 호환 문자 (단위)", 0x3300, 0x33FF},
        {"반각 및 전각 문자", 0xFF00, 0xFFEF},
        {"일반 구두점", 0x2000, 0x206F},
        {"위 첨자와 아래 첨자", 0x2070, 0x209F},
        {"통화 기호", 0x20A0, 0x20CF},
        {"문자형 기호", 0x2100, 0x214F},
        {"숫자 형태", 0x2150, 0x218F},
        {"화살표", 0x2190, 0x21FF},
        {"수학 연산자", 0x2200, 0x22FF},
        {"기타 기술 기호", 0x2300, 0x23FF},
        {"괄호·원 영숫자", 0x2460, 0x24FF},
        {"상자 그리기", 0x2500, 0x257F},
        {"블록 요소", 0x2580, 0x259F},
        {"도형", 0x25A0, 0x25FF},
        {"기타 기호", 0x2600, 0x26FF},
        {"딩뱃", 0x2700, 0x27BF},
        {"라틴-1 보충", 0x00A0, 0x00FF},
        {"그리스 문자", 0x0370, 0x03FF},
        {"키릴 문자", 0x0400, 0x04FF},
        {"히라가나", 0x3040, 0x309F},
        {"가타카나", 0x30A0, 0x30FF},
    };
    return blocks;
}

// Walks every code point from nFirst to nLast and keeps it, as a one-character string, unless its
// category is unassigned, control, format, surrogate or private use.
QStringList TfrmSymbol::fcSymbols(const TBlock &ABlock)
{
    QStringList symbols;
    for (char32_t c = ABlock.nFirst; c <= ABlock.nLast; ++c) {
        switch (QChar::category(c)) {
        case QChar::Other_NotAssigned:
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
            continue;
        default:
            symbols.append(QString::fromUcs4(&c, 1));
        }
    }
    return symbols;
}

QStringList TfrmSymbol::fcShownSymbols(const TBlock &ABlock) const
{
    // Asks the grid's current font, so the result changes with SetSymbolFont.
    const QFontMetrics metrics(grdSymbols->font());
    QStringList shown;
    for (const QString &symbol : fcSymbols(ABlock))
        if (metrics.inFontUcs4(symbol.toUcs4().value(0)))
            shown << symbol;
    return shown;
}

const QStringList &TfrmSymbol::Recent()
{
    return fcRecent();
}

// The symbol moves to the front without duplicates and the list is cut to nMaxRecent, one grid
// row. Remembering B in [A, B, C] gives [B, A, C]; an empty string is ignored.
void TfrmSymbol::pcRemember(const QString &ASymbol)
{
    if (ASymbol.isEmpty())
        return;
    QStringList &recent = fcRecent();
    recent.removeAll(ASymbol);
    recent.prepend(ASymbol);
    while (recent.size() > nMaxRecent)
        recent.removeLast();
}

TfrmSymbol::TfrmSymbol(QWidget *AParent) : TrvDialog(AParent, QStringLiteral("기호"))
{
    setObjectName(QStringLiteral("frmSymbol"));
    cboBlock = new QComboBox;
    cboBlock->setObjectName(QStringLiteral("cboBlock"));
    // The drop-down shows every block without scrolling.
    cboBlock->setMaxVisibleItems(int(Blocks().size()));
    for (const TBlock &block : Blocks())
        cboBlock->addItem(QString::fromUtf8(block.strName));
    grdSymbols = fcNewGrid(nGridRows);
    grdSymbols->setObjectName(QStringLiteral("grdSymbols"));
    grdRecent = fcNewGrid(1);
    grdRecent->setObjectName(QStringLiteral("grdRecent"));
    // The recent list never exceeds one row of nColumns, so this grid needs no scroll bar.
    grdRecent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lblPreview = new QLabel;
    lblPreview->setAlignment(Qt::AlignCenter);
    lblPreview->setFixedSize(2 * nPreviewPointSize, 2 * nPreviewPointSize);
    lblPreview->setFrameShape(QFrame::StyledPanel);
    lblCode = new QLabel;
    lblCode->setAlignment(Qt::AlignCenter);

    auto *blockRow = new QFormLayout;
    blockRow->addRow(QStringLiteral("문자 집합(&B):"), cboBlock);
    auto *recentLabel = new QLabel(QStringLiteral("최근 사용한 기호(&R):"));
    recentLabel->setBuddy(grdRecent);
    auto *preview = new QVBoxLayout;
    preview->addWidget(lblPreview);
    preview->addWidget(lblCode);
    preview->addStretch();
    auto *body = new QHBoxLayout;
    body->addWidget(grdSymbols);
    body->addLayout(preview);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(blockRow);
    layout->addLayout(body);
    layout->addWidget(recentLabel);
    layout->addWidget(grdRecent, 0, Qt::AlignLeft);
    QDialogButtonBox *buttons = pcAddButtons(layout);
    // The box's first button becomes Insert and its second becomes Close; Insert is enabled by
    // pcChoose once a symbol is chosen.
    FbtnInsert = qobject_cast<QPushButton *>(buttons->buttons().value(0));
    FbtnInsert->setText(QStringLiteral("삽입(&I)"));
    if (QAbstractButton *close = buttons->buttons().value(1))
        close->setText(QStringLiteral("닫기"));

    connect(cboBlock, &QComboBox::currentIndexChanged, this, &TfrmSymbol::SetBlock);
    for (QTableWidget *grid : {grdSymbols, grdRecent}) {
        // currentItemChanged also passes the previous item; only the new one is used.
        connect(grid, &QTableWidget::currentItemChanged, this,
                [this](QTableWidgetItem *AItem) { pcChoose(AItem); });
        connect(grid, &QTableWidget::itemDoubleClicked, this, &TfrmSymbol::pcInsertChosen);
        // Enter on a cell: the dialog's default button inserts it.
        connect(grid, &QTableWidget::itemActivated, this, &TfrmSymbol::pcChoose);
    }
    // The recent row is filled before the block. SetBlock's first cell becomes the choice, and
    // then, when recent symbols exist, cell (0, 0) of the recent row takes over the choice and the
    // focus.
    pcFillRecent();
    // qBound keeps the shared index valid.
    const int nBlock = qBound(0, gnLastBlock, int(Blocks().size()) - 1);
    // The combo was filled before the connect, so it already sits at 0 and setting 0 emits
    // nothing. The direct SetBlock call covers that case; for other blocks the grid is simply
    // filled twice.
    cboBlock->setCurrentIndex(nBlock);
    SetBlock(nBlock);
    if (!Recent().isEmpty()) {
        grdRecent->setCurrentCell(0, 0);
        grdRecent->setFocus();
    } else {
        grdSymbols->setFocus();
    }
}

void TfrmSymbol::SetSymbolFont(const QFont &AFont)
{
    // Only the typeface: underline, strikeout, weight or slant of the text at the caret (a
    // link, say) are no part of the symbols.
    QFont font = this->font();
    // families() can be empty, and the single family() is used then. Starting from the dialog's
    // own font drops every other attribute of AFont.
    font.setFamilies(AFont.families().isEmpty() ? QStringList{AFont.family()} : AFont.families());
    font.setPointSize(14);
    grdSymbols->setFont(font);
    grdRecent->setFont(font);
    font.setPointSize(nPreviewPointSize);
    lblPreview->setFont(font);
    SetBlock(cboBlock->currentIndex()); // what this font can draw
}

void TfrmSymbol::SetBlock(int AnIndex)
{
    // -1, which an empty combo reports, and stale indexes are ignored.
    if (AnIndex < 0 || AnIndex >= Blocks().size())
        return;
    gnLastBlock = AnIndex;
    // Setting the combo emits currentIndexChanged, which calls SetBlock again; the check keeps
    // that nested call from setting the combo once more.
    if (cboBlock->currentIndex() != AnIndex)
        cboBlock->setCurrentIndex(AnIndex);
    FlstShown = fcShownSymbols(Blocks().at(AnIndex));
    pcFill(grdSymbols, FlstShown, nGridRows);
    grdSymbols->scrollToTop();
    // This makes the first symbol the choice through currentItemChanged. A block that shows
    // nothing has no item there, so the previous choice stays.
    grdSymbols->setCurrentCell(0, 0);
}

// Only a single code point is accepted. The blocks do not overlap, so at most one block matches.
// That block is switched to even when the font cannot draw the symbol, and false is returned then.
bool TfrmSymbol::fcSelectSymbol(const QString &ASymbol)
{
    const QList<uint> ucs4 = ASymbol.toUcs4();
    if (ucs4.size() != 1)
        return false;
    for (int i = 0; i < Blocks().size(); ++i) {
        const TBlock &block = Blocks().at(i);
        if (ucs4.first() < block.nFirst || ucs4.first() > block.nLast)
            continue;
        SetBlock(i);
        const int nAt = int(FlstShown.indexOf(ASymbol));
        if (nAt < 0)
            return false;
        // Index 37 gives row 2, column 5.
        grdSymbols->setCurrentCell(nAt / nColumns, nAt % nColumns);
        grdSymbols->setFocus();
        return true;
    }
    return false;
}

void TfrmSymbol::pcFillRecent()
{
    pcFill(grdRecent, Recent(), 1);
}

void TfrmSymbol::pcChoose(QTableWidgetItem *AItem)
{
    // Empty cells and a cleared grid give a null item, which leaves the current choice alone.
    if (!AItem)
        return;
    // One choice at a time: the other grid lets go of its own.
    (AItem->tableWidget() == grdSymbols ? grdRecent : grdSymbols)->clearSelection();
    FstrSymbol = AItem->text();
    lblPreview->setText(FstrSymbol);
    lblCode->setText(fcCodeText(FstrSymbol));
    FbtnInsert->setEnabled(true);
}

// A double-click chooses the cell and closes the dialog as accepted, with Symbol() holding it.
void TfrmSymbol::pcInsertChosen(QTableWidgetItem *AItem)
{
    pcChoose(AItem);
    if (AItem)
        accept();
}

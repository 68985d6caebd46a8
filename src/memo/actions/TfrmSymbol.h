#pragma once

#include "TrvDialog.h"

#include <QList>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// "기호": a grid of characters by Unicode block, the Korean symbol blocks first, with the
// symbols used lately on top. Double-click or Enter inserts the chosen one.
class TfrmSymbol : public TrvDialog
{
    Q_OBJECT
public:
    struct TBlock
    {
        const char *strName; // Korean
        char32_t nFirst;
        char32_t nLast;
    };
    static const QList<TBlock> &Blocks();
    // The characters of a block that are assigned and can be shown (no controls, no
    // private use).
    static QStringList fcSymbols(const TBlock &ABlock);
    // Those of them the grid's font (or a font the system falls back to) can draw: the rest
    // would show as empty boxes.
    QStringList fcShownSymbols(const TBlock &ABlock) const;

    explicit TfrmSymbol(QWidget *AParent = nullptr);
    // The typeface the grid shows the characters in: the one at the caret.
    void SetSymbolFont(const QFont &AFont);
    void SetBlock(int AnIndex);
    // Selects ASymbol in its block; false when no block has it.
    bool fcSelectSymbol(const QString &ASymbol);
    QString Symbol() const { return FstrSymbol; }

    // Symbols inserted in this run, latest first.
    static const QStringList &Recent();
    static void pcRemember(const QString &ASymbol);

    QComboBox *cboBlock = nullptr;
    QTableWidget *grdSymbols = nullptr;
    QTableWidget *grdRecent = nullptr;
    QLabel *lblPreview = nullptr;
    QLabel *lblCode = nullptr;

    static constexpr int nColumns = 16;
    static constexpr int nMaxRecent = nColumns;

private:
    void pcFillRecent();
    void pcChoose(QTableWidgetItem *AItem);
    void pcInsertChosen(QTableWidgetItem *AItem);

    QString FstrSymbol;
    QStringList FlstShown; // the grid's symbols, in order
    QPushButton *FbtnInsert = nullptr;
};

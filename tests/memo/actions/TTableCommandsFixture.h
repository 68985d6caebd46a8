#pragma once

#include "TMemoActionsFixture.h"
#include "TrvActionsResource.h"
#include "TrvTableCommands.h"

#include <QObject>
#include <QString>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>

#include <memory>

// What the table-command tests share: a plain editor bound to its own action set, the 3 x 3
// table they start from, and how a test reads a table and the editor's selection.
// A test class derives from it; QtTest runs the slots below around each of its functions.
class TTableCommandsFixture : public QObject
{
    Q_OBJECT
public:
    using T = TrvTableCommands;

    // The cells pcStartTable() fills, read as structure() reads them.
    static constexpr const char *kStart = "a b c|d e f|g h i";
    static const QString strStart;

    static QTextTable *firstTable(const QTextDocument *ADoc);
    static int tableCount(const QTextDocument *ADoc);
    // The first table as text: rows split by '|', cells by ' ', each cell its text ('_' when
    // empty, paragraphs joined by '/'), its span when merged and its own settings in braces.
    static QString structure(const QTextDocument *ADoc);
    // The editor's selection: the selected cells, the selected text, or where the caret is.
    static QString selection(const QTextEdit *AEditor);
    // Selects the cells from one to the other; the same cell twice puts the caret in it.
    static void selectCells(QTextEdit *AEditor, int ARow0, int ACol0, int ARow1, int ACol1);
    static constexpr auto reloaded = &TMemoActionsFixture::reloaded;

protected:
    // A paragraph, a 3 x 3 table holding a to i (borderless unless ABorder), a paragraph; no
    // undo history.
    void pcStartTable(double ABorder = 0);

    std::unique_ptr<TrvActionsResource> FrvAR;
    std::unique_ptr<QTextEdit> FEditor;

private slots:
    void init();
    void cleanup();
};

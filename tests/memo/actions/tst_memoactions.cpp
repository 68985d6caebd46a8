// The editing-command module and the memo menu: the shortcut table and its clashes, the
// commands' states following the editor, the commands following the active memo, the font
// entries, and the menu's entries, pictures and access keys.
#include "TMemoActionsFixture.h"

#include "TMemoActionBinder.h"
#include "TMemoDocToolsMenu.h"
#include "TMemoMenuImages.h"
#include "TMemoPopupMenu.h"
#include "TRVStyle.h"
#include "TfrmMemo.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontComboBox>
#include <QHash>
#include <QMap>
#include <QMenu>
#include <QSpinBox>
#include <QTest>

class TestMemoActions : public TMemoActionsFixture
{
    Q_OBJECT
private slots:
    void shortcutTable_data();
    void shortcutTable();
    void shortcutClashAndMenuKeys();
    void statesFollowTheEditor();
    void readOnlyMemoTakesNoEdits();
    void retargetingFollowsTheActiveMemo();
    void fontEntries();
    void menuHasEveryEntry();
    void accessKeysOfEachLevel();
};

// ---------------------------------------------------------------- shortcuts

void TestMemoActions::shortcutTable_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("key");
    // Every row of the editing shortcut table, written out as a person reads it.
    const char *rows[][2] = {
        {"rvActionPrintPreview1", "Ctrl+Alt+Q"},
        {"rvActionPrint1", "Ctrl+P"},
        {"rvActionPageSetup1", "Ctrl+Alt+Shift+P"},
        {"rvActionFind1", "Ctrl+F"},
        {"rvActionFindNext1", "F3"},
        {"rvActionReplace1", "Ctrl+H"},
        {"rvActionCut1", "Ctrl+X"},
        {"rvActionCopy1", "Ctrl+C"},
        {"rvActionPaste1", "Ctrl+V"},
        {"rvActionPasteSpecial1", "Ctrl+Alt+Q"},
        {"rvActionUndo1", "Ctrl+Z"},
        {"rvActionRedo1", "Ctrl+Shift+Z"},
        {"rvActionShowSpecialCharacters1", "Ctrl+Alt+Shift+S"},
        {"rvActionCharCase1", "Ctrl+Alt+Shift+K"},
        {"rvActionInsertPageBreak1", "Ctrl+Return"},
        {"rvActionSelectAll1", "Ctrl+A"},
        {"rvActionFontEx1", "Ctrl+Alt+F"},
        {"rvActionFontBold1", "Ctrl+B"},
        {"rvActionFontItalic1", "Ctrl+I"},
        {"rvActionFontUnderline1", "Ctrl+U"},
        {"rvActionFontGrowOnePoint1", "Ctrl+Alt+Up"},
        {"rvActionFontShrinkOnePoint1", "Ctrl+Alt+Down"},
        {"rvActionLineSpacing1001", "Ctrl+Alt+1"},
        {"rvActionLineSpacing1501", "Ctrl+Alt+2"},
        {"rvActionLineSpacing2001", "Ctrl+Alt+3"},
        {"rvActionFontColor1", "Ctrl+Alt+C"},
        {"rvActionFontBackColor1", "Ctrl+Alt+D"},
        {"rvActionParagraph1", "Ctrl+Alt+P"},
        {"rvActionParaBorder1", "Ctrl+Alt+B"},
        {"rvActionAlignLeft1", "Ctrl+1"},
        {"rvActionAlignCenter", "Ctrl+2"},
        {"rvActionAlignRight1", "Ctrl+3"},
        {"rvActionAlignJustify1", "Ctrl+4"},
        {"rvActionParaList1", "Ctrl+Alt+L"},
        {"rvActionParaBullets1", "Ctrl+Alt+U"},
        {"rvActionParaNumbering1", "Ctrl+Alt+N"},
        {"rvActionWordWrap1", "Ctrl+Alt+W"},
        {"rvActionIndentDec1", "Ctrl+Alt+Left"},
        {"rvActionIndentInc1", "Ctrl+Alt+Right"},
        {"rvActionParaColor1", "Ctrl+R"},
        {"rvActionBackground1", "Ctrl+Alt+G"},
        {"rvActionColor1", "Ctrl+G"},
        {"rvActionFillColor1", "Ctrl+Alt+O"},
        {"rvActionInsertPicture1", "Ctrl+Alt+I"},
        {"rvActionInsertHLine1", "Ctrl+Alt+H"},
        {"rvActionInsertHyperlink1", "Ctrl+L"},
        {"rvActionInsertSymbol1", "Ctrl+Alt+Y"},
        {"rvActionInsertTable1", "Ctrl+T"},
        {"rvActionTableInsertColLeft1", "Ctrl+Alt+Shift+Left"},
        {"rvActionTableInsertColRight1", "Ctrl+Alt+Shift+Right"},
        {"rvActionTableInsertRowsAbove1", "Ctrl+Alt+Shift+Up"},
        {"rvActionTableInsertRowsBelow1", "Ctrl+Alt+Shift+Down"},
        {"rvActionTableDeleteRows1", "Ctrl+Del"},
        {"rvActionTableDeleteCols1", "Shift+Del"},
        {"rvActionTableDeleteTable1", "Ctrl+Shift+Del"},
        {"rvActionTableSelectTable1", "Ctrl+Alt+Shift+F5"},
        {"rvActionTableSelectCols1", "Ctrl+Shift+F5"},
        {"rvActionTableSelectRows1", "Ctrl+Alt+F5"},
        {"rvActionTableSelectCell1", "F5"},
        {"rvActionTableCellVAlignTop1", "Ctrl+Alt+Shift+1"},
        {"rvActionTableCellVAlignMiddle1", "Ctrl+Alt+Shift+2"},
        {"rvActionTableCellVAlignBottom1", "Ctrl+Alt+Shift+3"},
        {"rvActionTableCellVAlignDefault1", "Ctrl+Alt+Shift+4"},
        {"rvActionTableCellLeftBorder1", "Ctrl+Alt+Shift+5"},
        {"rvActionTableCellTopBorder1", "Ctrl+Alt+Shift+6"},
        {"rvActionTableCellRightBorder1", "Ctrl+Alt+Shift+7"},
        {"rvActionTableCellBottomBorder1", "Ctrl+Alt+Shift+8"},
        {"rvActionTableCellAllBorders1", "Ctrl+Alt+Shift+9"},
        {"rvActionTableCellNoBorders1", "Ctrl+Alt+Shift+0"},
        {"rvActionTableSplitCells1", "Ctrl+Alt+Shift+D"},
        {"rvActionTableMergeCells1", "Ctrl+Alt+Shift+M"},
        {"rvActionTableGrid1", "Ctrl+Alt+Shift+V"},
        {"rvActionTableProperties1", "Ctrl+Alt+Shift+T"},
        // Not in the table: keeps its own key.
        {"rvActionItemProperties1", "Alt+Return"},
    };
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void TestMemoActions::shortcutTable()
{
    QFETCH(QString, action);
    QFETCH(QString, key);
    QAction *a = FrvAR->fcAction(action);
    QVERIFY2(a, qPrintable(action));
    QCOMPARE(a->shortcut(), QKeySequence::fromString(key, QKeySequence::PortableText));
}

void TestMemoActions::shortcutClashAndMenuKeys()
{
    // Ctrl+Alt+Q belongs to two commands; a memo answers it with paste special.
    const QList<QAction *> live = FrvAR->WindowShortcutActions();
    QVERIFY(live.contains(FrvAR->rvActionPasteSpecial1));
    QVERIFY(!live.contains(FrvAR->rvActionPrintPreview1));
    // No other key is given to two live commands, nor to a command and a memo option.
    QHash<QKeySequence, QString> owners;
    for (QAction *a : live) {
        QVERIFY2(!owners.contains(a->shortcut()),
                 qPrintable(a->objectName() + " and " + owners.value(a->shortcut())));
        owners.insert(a->shortcut(), a->objectName());
    }
    TMemoPopupMenu menu(nullptr);
    for (QAction *option : menu.ShortcutActions())
        QVERIFY2(!owners.contains(option->shortcut()), qPrintable(option->text()));
}

// ---------------------------------------------------------------- states

void TestMemoActions::statesFollowTheEditor()
{
    FEditor->setHtml("<p>plain <b>bold</b></p>");
    FEditor->document()->clearUndoRedoStacks();
    QTextCursor c(FEditor->document());
    c.setPosition(3);
    FEditor->setTextCursor(c);
    QCoreApplication::processEvents(); // states are read once the editor is done
    QVERIFY(!FrvAR->rvActionFontBold1->isChecked());
    c.setPosition(9);
    FEditor->setTextCursor(c);
    QCoreApplication::processEvents();
    QVERIFY(FrvAR->rvActionFontBold1->isChecked());
    QVERIFY(!FrvAR->rvActionUndo1->isEnabled());
    QVERIFY(!FrvAR->rvActionCut1->isEnabled());   // nothing selected
    QVERIFY(!FrvAR->rvActionPaste1->isEnabled()); // empty clipboard
    QVERIFY(!FrvAR->rvActionIndentDec1->isEnabled());
    FEditor->insertPlainText("x");
    QCoreApplication::processEvents();
    QVERIFY(FrvAR->rvActionUndo1->isEnabled());
    QGuiApplication::clipboard()->setText("text");
    QCoreApplication::processEvents();
    QVERIFY(FrvAR->rvActionPaste1->isEnabled());
    FrvAR->rvActionAlignCenter->trigger();
    QVERIFY(FrvAR->rvActionAlignCenter->isChecked());
    QVERIFY(!FrvAR->rvActionAlignLeft1->isChecked());
    // "단락기호" is a view of this editor, shown with the marks Qt draws.
    FrvAR->rvActionShowSpecialCharacters1->trigger();
    QVERIFY(FrvAR->rvActionShowSpecialCharacters1->isChecked());
    QVERIFY(FEditor->document()->defaultTextOption().flags() &
            QTextOption::ShowLineAndParagraphSeparators);
}

void TestMemoActions::readOnlyMemoTakesNoEdits()
{
    FEditor->setPlainText("fixed");
    FEditor->setReadOnly(true);
    FEditor->selectAll();
    FrvAR->pcUpdateStates();
    QVERIFY(!FrvAR->rvActionFontBold1->isEnabled());
    QVERIFY(!FrvAR->rvActionCut1->isEnabled());
    QVERIFY(FrvAR->rvActionCopy1->isEnabled());
    QVERIFY(FrvAR->rvActionFind1->isEnabled());
    // Even a command that was enabled when read-only came on changes nothing.
    FrvAR->rvActionFontBold1->setEnabled(true);
    FrvAR->rvActionFontBold1->trigger();
    QCOMPARE(charAt(FEditor->document(), 0), QString());
}

// ---------------------------------------------------------------- memo windows

void TestMemoActions::retargetingFollowsTheActiveMemo()
{
    auto main = startWithMemos(2);
    TfrmMemo *a = main->Memo(0)->frmMemo;
    TfrmMemo *b = main->Memo(1)->frmMemo;
    QVERIFY(a && b);
    QCOMPARE(main->fcActions(), main->rvAR);
    a->rve()->setPlainText("memo A");
    b->rve()->setPlainText("memo B");
    a->rve()->selectAll();
    b->rve()->selectAll();
    QApplication::setActiveWindow(a);
    QApplication::setActiveWindow(b);
    QCOMPARE(main->rvAR->Control(), b->rve());
    // Through the menu entry of either window: the command works on the active memo...
    main->rvAR->rvActionCut1->trigger();
    QCOMPARE(b->rve()->toPlainText(), QString());
    QCOMPARE(a->rve()->toPlainText(), QStringLiteral("memo A"));
    // ...and opening a memo's own menu points the commands at it.
    emit a->popMemo()->aboutToShow();
    QCOMPARE(main->rvAR->Control(), a->rve());
    a->popMemo()->mnuCut->trigger();
    QCOMPARE(a->rve()->toPlainText(), QString());
    // Page setup (and sub- and superscript, the table grid) act on the focused editor.
    QApplication::setActiveWindow(b);
    b->rve()->setFocus();
    QCOMPARE(main->rvAR->fcTarget(main->rvAR->rvActionPageSetup1), b->rve());
    main->rvAR->SetControl(a->rve());
    QCOMPARE(main->rvAR->fcTarget(main->rvAR->rvActionPageSetup1), b->rve());
    QCOMPARE(main->rvAR->fcTarget(main->rvAR->rvActionCut1), a->rve());
    b->rve()->setPlainText("sub");
    b->rve()->selectAll();
    main->rvAR->rvActionSubscript1->trigger();
    QCOMPARE(b->rve()->textCursor().charFormat().verticalAlignment(),
             QTextCharFormat::AlignSubScript);
    // A command's change is saved by the memo like typed text.
    QTRY_VERIFY(b->IsModified() || b->SaveCount() > 0);
}

void TestMemoActions::fontEntries()
{
    auto main = startWithMemos(1);
    TfrmMemo *memo = main->Memo(0)->frmMemo;
    TMemoDocToolsMenu *tools = memo->popMemo()->DocTools;
    QTextEdit *editor = memo->rve();
    // Normal text is the style sheet's: 굴림 10.
    QCOMPARE(editor->document()->defaultFont().family(), QStringLiteral("굴림"));
    editor->setPlainText("body ");
    QTextCursor c(editor->document());
    c.movePosition(QTextCursor::End);
    c.insertText("Title", TRVStyle::fcTextFormat(1)); // "Heading"
    const QString before = editor->toHtml();
    c.setPosition(c.position() - 2);
    editor->setTextCursor(c);
    emit tools->mnuFont->aboutToShow();
    QCOMPARE(tools->cboFontName->currentText(), QStringLiteral("Arial"));
    QCOMPARE(tools->edtFontSize->value(), TRVStyle::nDefaultFontSize);
    QCOMPARE(editor->toHtml(), before); // looking changes nothing

    // A font chosen while the editor has no focus changes nothing.
    editor->selectAll();
    editor->clearFocus();
    QVERIFY(!memo->focusWidget());
    emit tools->cboFontName->textActivated("DejaVu Serif");
    tools->edtFontSize->setValue(30);
    QCOMPARE(editor->toHtml(), before);
    // With the focus in the editor the name alone, then the size alone, reach the selection.
    QApplication::setActiveWindow(memo);
    editor->setFocus();
    QVERIFY(memo->focusWidget() == editor);
    emit tools->cboFontName->textActivated("DejaVu Serif");
    QCOMPARE(charAt(editor->document(), 0), QStringLiteral("DejaVu Serif"));
    QCOMPARE(charAt(editor->document(), 6), QStringLiteral("B 10pt DejaVu Serif fg#0000ff"));
    tools->edtFontSize->setValue(31);
    QCOMPARE(charAt(editor->document(), 0), QStringLiteral("31pt DejaVu Serif"));
    // The font dialog still opens afterwards.
    QVERIFY(main->rvAR->ShowDialog());
}

// ---------------------------------------------------------------- the menu

void TestMemoActions::menuHasEveryEntry()
{
    auto main = startWithMemos(1);
    TMemoPopupMenu *menu = main->Memo(0)->frmMemo->popMemo();
    TMemoDocToolsMenu *tools = menu->DocTools;
    QCOMPARE(menu->mnuCut, tools->mnuCut);
    // All but 편집 fill themselves when first opened.
    QVERIFY(!tools->mnuFontBold && tools->mnuFont->isEmpty());
    QCOMPARE(tools->Bindings().size(), 13);
    tools->pcBuildAll();
    // Every entry shows its command's caption, picture, key and state.
    for (const TMemoDocToolsMenu::TBinding &b : tools->Bindings()) {
        QAction *command = main->rvAR->fcAction(QString::fromLatin1(b.strCommand));
        QVERIFY2(command, b.strCommand);
        QCOMPARE(b.Entry->text(), command->text());
        QCOMPARE(b.Entry->shortcut(), command->shortcut());
        QCOMPARE(b.Entry->property("ImageIndex"), command->property("ImageIndex"));
        QVERIFY(!b.Entry->text().isEmpty());
        const int nImage = command->property("ImageIndex").toInt();
        QCOMPARE(b.Entry->icon().isNull(), nImage < 0);
    }
    QCOMPARE(tools->Bindings().size(), 80);
    // The captions the Part leaves to the commands.
    QCOMPARE(tools->mnuFontLineSpacing15->text(), QStringLiteral("줄 간격 1.5줄(&5)"));
    QCOMPARE(tools->mnuPrintNow->text(), QStringLiteral("바로 인쇄(&Q)"));
    QCOMPARE(main->rvAR->rvActionColor1->statusTip(), QStringLiteral("문서의 배경 색 변경"));
    // The top-level order of the document tools.
    QStringList top;
    for (QAction *a : menu->actions())
        if (a->menu())
            top << a->text();
    QCOMPARE(top.mid(0, 7), (QStringList{"편집(&O)", "폰트(&F)", "단락(&P)", "배경(&F)", "표(&T)",
                                         "삽입(&I)", "인쇄(&S)"}));
    // Every top-level entry the Part gives a picture has one.
    for (QAction *a : menu->actions())
        if (TMemoActionBinder::fcMenuImageIndex(a->text()) >= 0)
            QVERIFY2(!a->icon().isNull(), qPrintable(a->text()));
    for (int n : {0, 1, 2, 3, 4, 7, 9, 10, 11, 13, 14, 20, 21, 22, 23, 24, 25})
        QVERIFY(!TMemoMenuImages::imlMenu(n).isNull());
    // A command toggled from one window's menu shows in the other's.
    main->rvAR->SetControl(main->Memo(0)->frmMemo->rve());
    main->Memo(0)->frmMemo->rve()->setPlainText("abc");
    main->Memo(0)->frmMemo->rve()->selectAll();
    tools->mnuFontBold->trigger();
    QVERIFY(tools->mnuFontBold->isChecked());
    QVERIFY(main->rvAR->rvActionFontBold1->isChecked());
}

// The entries of one menu level that share an access key, as "key: caption | caption".
QStringList fcAccessKeyClashes(const QMenu *AMenu)
{
    QMap<QChar, QStringList> byKey;
    for (const QAction *a : AMenu->actions()) {
        const QString text = a->text();
        for (qsizetype i = text.indexOf('&'); i >= 0 && i + 1 < text.size();
             i = text.indexOf('&', i + 2))
            if (text.at(i + 1) != '&') {
                byKey[text.at(i + 1).toUpper()] << text;
                break;
            }
    }
    QStringList clashes;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        if (it.value().size() > 1)
            clashes << QString(it.key()) + ": " + it.value().join(" | ");
    return clashes;
}

void TestMemoActions::accessKeysOfEachLevel()
{
    auto main = startWithMemos(1);
    TMemoPopupMenu *menu = main->Memo(0)->frmMemo->popMemo();
    menu->DocTools->pcBuildAll();
    QList<const QMenu *> levels{menu};
    for (const QMenu *sub : menu->findChildren<QMenu *>())
        levels << sub;
    // Only the captions the design itself gives share a key; Qt then moves between those
    // entries at each press and Enter chooses. Captions of our own add no clash.
    const QMap<QString, QStringList> expected = {
        {QString(),
         {"F: 폰트(&F) | 배경(&F)", "N: 새 메모(&N) | 기본 메모 설정(&N)",
          "R: 읽기 전용(&R) | 알림설정...(&R)",
          "T: 표(&T) | 항상 위에 표시(&T) | 캡션 보이기(&T)"}},
        {"편집(&O)", {"R: 다시하기(&R) | 찾아 바꾸기(&R)... | 페이지 나눔 취소(&R)"}},
        {"단락(&P)",
         {"B: 단락선과 배경(&B)... | 블렛과 넘버링(&B)... | 블렛(&B) | 단락 배경 색(&B)...",
          "N: 단락기호(&N) | 넘버링(&N)"}},
        {"삽입(&I)", {"P: 그림(&P)... | 객체 속성(&P)..."}},
    };
    QCOMPARE(levels.size(), 15);
    for (const QMenu *level : levels)
        QCOMPARE(fcAccessKeyClashes(level), expected.value(level->title()));
}

QTEST_MAIN(TestMemoActions)
#include "tst_memoactions.moc"

/*
 * A find and replace dialog plus static helpers that run the search on a QTextEdit. The dialog
 * only holds the search text, the replacement and the options. Flags turns the options into
 * QTextDocument find flags, and SetReplaceMode hides the replace row and buttons for plain find.
 * fcFind searches from the caret and wraps once to the other end; fcReplace replaces the current
 * selection only if it is the text sought, then finds the next match; fcReplaceAll replaces every
 * match forward from the start in one undo step.
 */
#include "TfrmFindReplace.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
bool fcIsMatch(const QString &ASelected, const QString &AText, QTextDocument::FindFlags AFlags)
{
    // The whole selection must equal the text sought, ignoring case unless the search is
    // case-sensitive; the whole-word flag plays no part here.
    return ASelected.compare(AText, AFlags & QTextDocument::FindCaseSensitively
                                        ? Qt::CaseSensitive
                                        : Qt::CaseInsensitive) == 0;
}
} // namespace

TfrmFindReplace::TfrmFindReplace(QWidget *AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmFindReplace"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("찾을 내용(&N):")), 0, 0);
    edtFind = new QLineEdit;
    edtFind->setObjectName(QStringLiteral("edtFind"));
    edtFind->setMinimumWidth(220);
    grid->addWidget(edtFind, 0, 1);
    lblReplace = new QLabel(QStringLiteral("바꿀 내용(&P):"));
    grid->addWidget(lblReplace, 1, 0);
    edtReplace = new QLineEdit;
    edtReplace->setObjectName(QStringLiteral("edtReplace"));
    grid->addWidget(edtReplace, 1, 1);
    // The find label is reached again through the grid to give it its buddy, so its mnemonic
    // focuses the find field.
    qobject_cast<QLabel *>(grid->itemAtPosition(0, 0)->widget())->setBuddy(edtFind);
    lblReplace->setBuddy(edtReplace);

    auto *options = new QHBoxLayout;
    auto *checks = new QVBoxLayout;
    chkWholeWord = new QCheckBox(QStringLiteral("단어 단위로(&W)"));
    chkCase = new QCheckBox(QStringLiteral("대/소문자 구분(&C)"));
    checks->addWidget(chkWholeWord);
    checks->addWidget(chkCase);
    checks->addStretch();
    options->addLayout(checks);
    auto *direction = new QGroupBox(QStringLiteral("방향"));
    auto *dirLayout = new QVBoxLayout(direction);
    rbUp = new QRadioButton(QStringLiteral("위로(&U)"));
    rbDown = new QRadioButton(QStringLiteral("아래로(&D)"));
    rbDown->setChecked(true);
    dirLayout->addWidget(rbUp);
    dirLayout->addWidget(rbDown);
    options->addWidget(direction);

    auto *left = new QVBoxLayout;
    left->addLayout(grid);
    left->addLayout(options);

    auto *buttons = new QVBoxLayout;
    btnFindNext = new QPushButton(QStringLiteral("다음 찾기(&F)"));
    btnReplace = new QPushButton(QStringLiteral("바꾸기(&R)"));
    btnReplaceAll = new QPushButton(QStringLiteral("모두 바꾸기(&A)"));
    btnClose = new QPushButton(QStringLiteral("닫기"));
    btnFindNext->setDefault(true);
    for (QPushButton *b : {btnFindNext, btnReplace, btnReplaceAll, btnClose})
        buttons->addWidget(b);
    buttons->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(btnFindNext, &QPushButton::clicked, this, &TfrmFindReplace::findNext);
    connect(btnReplace, &QPushButton::clicked, this, &TfrmFindReplace::replaceOne);
    connect(btnReplaceAll, &QPushButton::clicked, this, &TfrmFindReplace::replaceAll);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    connect(edtFind, &QLineEdit::textChanged, this, &TfrmFindReplace::pcUpdateButtons);
    // Starts in find mode, which also sets the title and the button states.
    SetReplaceMode(false);
}

void TfrmFindReplace::SetReplaceMode(bool AisReplace)
{
    FisReplace = AisReplace;
    setWindowTitle(AisReplace ? QStringLiteral("찾아 바꾸기") : QStringLiteral("찾기"));
    for (QWidget *w : {static_cast<QWidget *>(lblReplace), static_cast<QWidget *>(edtReplace),
                       static_cast<QWidget *>(btnReplace), static_cast<QWidget *>(btnReplaceAll)})
        w->setVisible(AisReplace);
    // Resizes the dialog to its visible widgets after the replace row is hidden or shown.
    adjustSize();
    pcUpdateButtons();
}

void TfrmFindReplace::SetFindText(const QString &AText)
{
    edtFind->setText(AText);
    edtFind->selectAll();
}

QString TfrmFindReplace::FindText() const
{
    return edtFind->text();
}

QString TfrmFindReplace::ReplaceText() const
{
    return edtReplace->text();
}

QTextDocument::FindFlags TfrmFindReplace::Flags() const
{
    QTextDocument::FindFlags flags;
    if (chkWholeWord->isChecked())
        flags |= QTextDocument::FindWholeWords;
    if (chkCase->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (rbUp->isChecked())
        flags |= QTextDocument::FindBackward;
    return flags;
}

void TfrmFindReplace::SetFlags(QTextDocument::FindFlags AFlags)
{
    chkWholeWord->setChecked(AFlags & QTextDocument::FindWholeWords);
    chkCase->setChecked(AFlags & QTextDocument::FindCaseSensitively);
    (AFlags & QTextDocument::FindBackward ? rbUp : rbDown)->setChecked(true);
}

void TfrmFindReplace::pcUpdateButtons()
{
    const bool hasText = !edtFind->text().isEmpty();
    // All three search buttons stay disabled while the find field is empty.
    for (QPushButton *b : {btnFindNext, btnReplace, btnReplaceAll})
        b->setEnabled(hasText);
}

bool TfrmFindReplace::fcFind(QTextEdit *AEditor, const QString &AText,
                             QTextDocument::FindFlags AFlags)
{
    if (AText.isEmpty())
        return false;
    const QTextDocument *doc = AEditor->document();
    // The search starts from the caret, so a match that is already selected is passed over for the
    // next one.
    QTextCursor found = doc->find(AText, AEditor->textCursor(), AFlags);
    if (found.isNull()) {
        // Once more from the other end of the memo.
        QTextCursor from(AEditor->document());
        // Backward searches restart at the end, forward ones at the start.
        if (AFlags & QTextDocument::FindBackward)
            from.movePosition(QTextCursor::End);
        found = doc->find(AText, from, AFlags);
    }
    if (found.isNull())
        return false;
    // The match is selected, so a following fcReplace sees it as the selection.
    AEditor->setTextCursor(found);
    AEditor->ensureCursorVisible();
    return true;
}

bool TfrmFindReplace::fcReplace(QTextEdit *AEditor, const QString &AText, const QString &AWith,
                                QTextDocument::FindFlags AFlags)
{
    QTextCursor cursor = AEditor->textCursor();
    // With no selection, or with one that is not the text sought, nothing is replaced and this
    // works as find next.
    if (cursor.hasSelection() && fcIsMatch(cursor.selectedText(), AText, AFlags)) {
        cursor.insertText(AWith);
        AEditor->setTextCursor(cursor);
    }
    return fcFind(AEditor, AText, AFlags);
}

int TfrmFindReplace::fcReplaceAll(QTextEdit *AEditor, const QString &AText, const QString &AWith,
                                  QTextDocument::FindFlags AFlags)
{
    if (AText.isEmpty())
        return 0;
    // Replace all always runs forward from the start, whatever direction is chosen.
    AFlags &= ~QTextDocument::FindBackward;
    QTextDocument *doc = AEditor->document();
    // This cursor only brackets the edits, so the whole run is undone in one step.
    QTextCursor edit(doc);
    int nCount = 0;
    QTextCursor at(doc);
    edit.beginEditBlock();
    for (;;) {
        at = doc->find(AText, at, AFlags);
        if (at.isNull())
            break;
        at.insertText(AWith); // the cursor stands after the new text: no match is found twice
        ++nCount;
    }
    edit.endEditBlock();
    // Zero when nothing matched; the editor's caret is not set here.
    return nCount;
}

QString TfrmFindReplace::fcNotFoundText(const QString &AText)
{
    // The message quotes the text sought.
    return QStringLiteral("\"%1\"을(를) 찾을 수 없습니다.").arg(AText);
}

/*
 * A list style dialog. arrChoices pairs each item of the icon grid with a QTextListFormat style,
 * and row i of lstStyles is entry i. SetStyle selects the row for a style and Style maps the
 * current row back. Double-clicking an item accepts the dialog, and the level spin box takes
 * values from 1 to 9.
 */
#include "TfrmParaList.h"

#include <QFormLayout>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
struct TListChoice
{
    const char *strCaption;
    QTextListFormat::Style Style;
};
// "없음" is paired with ListStyleUndefined, which Style also returns when no row is current.
const TListChoice arrChoices[] = {
    {"없음", QTextListFormat::ListStyleUndefined},
    {"●  블렛", QTextListFormat::ListDisc},
    {"○  빈 원", QTextListFormat::ListCircle},
    {"■  사각형", QTextListFormat::ListSquare},
    {"1.  2.  3.", QTextListFormat::ListDecimal},
    {"a.  b.  c.", QTextListFormat::ListLowerAlpha},
    {"A.  B.  C.", QTextListFormat::ListUpperAlpha},
    {"i.  ii.  iii.", QTextListFormat::ListLowerRoman},
    {"I.  II.  III.", QTextListFormat::ListUpperRoman},
};
} // namespace

TfrmParaList::TfrmParaList(QWidget *AParent) : TrvDialog(AParent, QStringLiteral("블렛과 넘버링"))
{
    setObjectName(QStringLiteral("frmParaList"));
    lstStyles = new QListWidget;
    lstStyles->setViewMode(QListView::IconMode);
    lstStyles->setFlow(QListView::LeftToRight);
    lstStyles->setWrapping(true);
    lstStyles->setGridSize(QSize(104, 44));
    lstStyles->setMovement(QListView::Static);
    lstStyles->setMinimumSize(340, 160);
    for (const TListChoice &choice : arrChoices)
        lstStyles->addItem(QString::fromUtf8(choice.strCaption));
    auto *form = new QFormLayout;
    edtLevel = new QSpinBox;
    edtLevel->setRange(1, 9);
    form->addRow(QStringLiteral("수준(&L):"), edtLevel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstStyles);
    layout->addLayout(form);
    pcAddButtons(layout);
    // A double-click makes the item current and accepts the dialog in one step.
    connect(lstStyles, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // Selects row 0, "없음", so the dialog starts with a current row.
    SetStyle(QTextListFormat::ListStyleUndefined);
}

void TfrmParaList::SetStyle(QTextListFormat::Style AStyle)
{
    // A style that is not in the table leaves the current row unchanged.
    for (int i = 0; i < int(std::size(arrChoices)); ++i)
        if (arrChoices[i].Style == AStyle)
            lstStyles->setCurrentRow(i);
}

QTextListFormat::Style TfrmParaList::Style() const
{
    const int n = lstStyles->currentRow();
    // An index of -1 (no current row) or any out-of-range index gives ListStyleUndefined.
    return n >= 0 && n < int(std::size(arrChoices)) ? arrChoices[n].Style
                                                    : QTextListFormat::ListStyleUndefined;
}
